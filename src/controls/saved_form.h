#pragma once
// Reading a control's saved properties (a window's stored layout): each
// reader takes the value stored under a key and falls back to the default
// when the key is missing or its value cannot be read, so a damaged layout
// gives defaults and never an exception. Pictures may be stored as an
// image, a pixmap or the bytes of an image file.
#include <QFont>
#include <QImage>
#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <cstdint>

namespace savedform {

using Entries = QList<QPair<QString, QVariant>>;

std::int32_t readInt(const QVariantMap &saved, const QString &key, std::int32_t fallback);
std::int16_t readShort(const QVariantMap &saved, const QString &key, std::int16_t fallback);
// Colours: Windows RGB values or system colour references, also when stored
// as the negative 32-bit numbers the Windows program wrote.
std::uint32_t readColour(const QVariantMap &saved, const QString &key, std::uint32_t fallback);
// True for -1, 1, true and "True"; false for 0 and false.
bool readBool(const QVariantMap &saved, const QString &key, bool fallback);
QString readText(const QVariantMap &saved, const QString &key, const QString &fallback);
QFont readFont(const QVariantMap &saved, const QString &key, const QFont &fallback);
// No picture (a null image) for a missing key, an unreadable value or one
// that holds no picture.
QImage readPicture(const QVariantMap &saved, const QString &key);

// Appends key = value unless it equals the default.
template <class T>
void write(Entries &out, const QString &key, const T &value, const T &fallback)
{
    if (!(value == fallback))
        out.append({key, QVariant::fromValue(value)});
}

inline void writePicture(Entries &out, const QString &key, const QImage &picture)
{
    if (!picture.isNull())
        out.append({key, picture});
}

} // namespace savedform
