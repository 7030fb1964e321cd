/*
 * Turns the variants of a saved property map into typed values. The integer readers and readBool
 * share readNumber, which brings booleans, numbers and numeric text to one 64-bit integer; the
 * integer readers then apply the range of their own type. Fonts and pictures are recognised by the
 * type of the stored variant.
 */
#include "controls/saved_form.h"

#include <QPixmap>
#include <limits>

namespace savedform {
namespace {

bool readNumber(const QVariantMap &saved, const QString &key, qlonglong &out)
{
    const auto it = saved.find(key);
    if (it == saved.end() || !it->isValid())
        return false;
    if (it->typeId() == QMetaType::Bool) {
        // A stored true reads as -1, not as the 1 Qt would give, so readInt returns -1 for it.
        out = it->toBool() ? -1 : 0;
        return true;
    }
    bool ok = false;
    const qlonglong n = it->toLongLong(&ok);
    if (ok) {
        out = n;
        return true;
    }
    // Whole numbers written as text with a fraction ("12.0").
    const double d = it->toDouble(&ok);
    if (!ok || d < static_cast<double>(std::numeric_limits<qlonglong>::min())
        || d > static_cast<double>(std::numeric_limits<qlonglong>::max()))
        return false;
    // Text loses its fraction toward zero: "12.9" gives 12 and "-12.9" gives -12.
    out = static_cast<qlonglong>(d);
    return true;
}

} // namespace

std::int32_t readInt(const QVariantMap &saved, const QString &key, std::int32_t fallback)
{
    qlonglong n = 0;
    if (!readNumber(saved, key, n) || n < std::numeric_limits<std::int32_t>::min()
        || n > std::numeric_limits<std::int32_t>::max())
        return fallback;
    return static_cast<std::int32_t>(n);
}

std::int16_t readShort(const QVariantMap &saved, const QString &key, std::int16_t fallback)
{
    qlonglong n = 0;
    // A number out of range gives the fallback and is not clamped: 40000 is treated as unreadable.
    if (!readNumber(saved, key, n) || n < std::numeric_limits<std::int16_t>::min()
        || n > std::numeric_limits<std::int16_t>::max())
        return fallback;
    return static_cast<std::int16_t>(n);
}

std::uint32_t readColour(const QVariantMap &saved, const QString &key, std::uint32_t fallback)
{
    qlonglong n = 0;
    // The range runs from the signed minimum to the unsigned maximum, so both spellings of a
    // colour pass. The cast wraps -2147483632 to 2147483664, which is 0x80000010.
    if (!readNumber(saved, key, n) || n < std::numeric_limits<std::int32_t>::min()
        || n > std::numeric_limits<std::uint32_t>::max())
        return fallback;
    return static_cast<std::uint32_t>(n);
}

bool readBool(const QVariantMap &saved, const QString &key, bool fallback)
{
    const auto it = saved.find(key);
    if (it == saved.end() || !it->isValid())
        return fallback;
    // The words are tried first because readNumber cannot read them. Other text falls through, so
    // "-1" gives true and "abc" the fallback.
    if (it->typeId() == QMetaType::QString) {
        const QString s = it->toString().trimmed();
        if (s.compare(QStringLiteral("true"), Qt::CaseInsensitive) == 0)
            return true;
        if (s.compare(QStringLiteral("false"), Qt::CaseInsensitive) == 0)
            return false;
    }
    qlonglong n = 0;
    if (!readNumber(saved, key, n))
        return fallback;
    return n != 0;
}

QString readText(const QVariantMap &saved, const QString &key, const QString &fallback)
{
    const auto it = saved.find(key);
    if (it == saved.end() || !it->isValid() || !it->canConvert<QString>())
        return fallback;
    return it->toString();
}

QFont readFont(const QVariantMap &saved, const QString &key, const QFont &fallback)
{
    const auto it = saved.find(key);
    if (it == saved.end() || !it->isValid())
        return fallback;
    if (it->typeId() == QMetaType::QFont)
        return it->value<QFont>();
    QFont font;
    // Reads the form QFont::toString writes, as cProcessbar saves it; a font that fails to parse
    // is dropped for the fallback.
    if (it->canConvert<QString>() && font.fromString(it->toString()))
        return font;
    return fallback;
}

QImage readPicture(const QVariantMap &saved, const QString &key)
{
    const auto it = saved.find(key);
    if (it == saved.end() || !it->isValid())
        return {};
    switch (it->typeId()) {
    case QMetaType::QImage:
        return it->value<QImage>();
    case QMetaType::QPixmap:
        return it->value<QPixmap>().toImage();
    case QMetaType::QByteArray: {
        QImage image;
        // No format is named, so Qt detects it from the bytes themselves.
        if (image.loadFromData(it->toByteArray()))
            return image;
        return {};
    }
    default:
        return {};
    }
}

} // namespace savedform
