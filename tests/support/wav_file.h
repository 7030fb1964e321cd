/*
 * Computes the samples first, because two sizes in the header depend on their length, then builds
 * the header with two little-endian helpers and writes both together.
 */
#pragma once
// Writes a short sound file for media tests: a 440 Hz tone as a WAV file of
// 16-bit mono samples.
#include <QByteArray>
#include <QFile>
#include <QString>
#include <QtEndian>
#include <cmath>

inline bool writeToneWav(const QString &path, double seconds = 1.0, int rate = 8000)
{
    // A fraction of a frame is dropped; the defaults give 8000 frames, so 16000 bytes.
    const int frames = static_cast<int>(seconds * rate);
    QByteArray samples(frames * 2, '\0');
    for (int i = 0; i < frames; ++i) {
        const auto v = static_cast<qint16>(8000 * std::sin(2 * 3.14159265358979 * 440 * i / rate));
        qToLittleEndian<qint16>(v, samples.data() + 2 * i);
    }
    QByteArray header;
    const auto u32 = [&](quint32 v) {
        char b[4];
        qToLittleEndian<quint32>(v, b);
        header.append(b, 4);
    };
    const auto u16 = [&](quint16 v) {
        char b[2];
        qToLittleEndian<quint16>(v, b);
        header.append(b, 2);
    };
    header.append("RIFF");
    // This size counts what follows it, the other 36 header bytes and the samples: 16036 with the
    // defaults.
    u32(36 + static_cast<quint32>(samples.size()));
    header.append("WAVEfmt ");
    u32(16);
    u16(1); // PCM
    u16(1); // mono
    u32(static_cast<quint32>(rate));
    u32(static_cast<quint32>(rate * 2));
    u16(2);
    u16(16);
    header.append("data");
    u32(static_cast<quint32>(samples.size()));
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(header + samples) == header.size() + samples.size();
}
