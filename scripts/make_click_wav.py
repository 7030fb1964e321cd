#!/usr/bin/env python3
"""Writes resources/click.wav, the push button's click: 25 ms of a soft
tick (a 2.2 kHz tone with a fast decay over a little noise), 22050 Hz,
mono, 16 bit. Run it again only to change the sound."""
import math
import random
import struct
import sys
import wave

rate = 22050
samples = int(rate * 0.025)
random.seed(7)
frames = bytearray()
for i in range(samples):
    t = i / rate
    envelope = math.exp(-t * 260.0)
    value = 0.55 * math.sin(2 * math.pi * 2200 * t) + 0.15 * (random.random() * 2 - 1)
    frames += struct.pack('<h', int(max(-1.0, min(1.0, value * envelope)) * 20000))
out = sys.argv[1] if len(sys.argv) > 1 else 'resources/click.wav'
with wave.open(out, 'wb') as w:
    w.setnchannels(1)
    w.setsampwidth(2)
    w.setframerate(rate)
    w.writeframes(bytes(frames))
