#!/usr/bin/env python3
"""Writes media/Sounds/warning1.wav, the Home Automation alarm: 1.2 s of a
two-tone warning (six beeps alternating 880 Hz and 660 Hz, each with a soft
start and end, a little of the third harmonic for an edge), 22050 Hz,
mono, 16 bit. The build copies it to "Tarnwick/Media Files/Sounds/" beside
the program. Run it again only to change the sound."""
import math
import os
import struct
import sys
import wave

rate = 22050
beep = 0.17   # seconds of tone
gap = 0.03    # seconds of silence after it
ramp = 0.01   # fade in and out
frames = bytearray()
for k in range(6):
    freq = 880.0 if k % 2 == 0 else 660.0
    for i in range(int(rate * beep)):
        t = i / rate
        envelope = min(1.0, t / ramp, (beep - t) / ramp)
        value = 0.8 * math.sin(2 * math.pi * freq * t) + 0.2 * math.sin(2 * math.pi * 3 * freq * t)
        frames += struct.pack('<h', int(value * envelope * 16000))
    frames += b'\x00\x00' * int(rate * gap)
out = sys.argv[1] if len(sys.argv) > 1 else 'media/Sounds/warning1.wav'
os.makedirs(os.path.dirname(out) or '.', exist_ok=True)
with wave.open(out, 'wb') as w:
    w.setnchannels(1)
    w.setsampwidth(2)
    w.setframerate(rate)
    w.writeframes(bytes(frames))
