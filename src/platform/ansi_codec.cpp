#include "platform/ansi_codec.h"

#include <QStringDecoder>

namespace platform {
namespace {

// Characters of the bytes 0x80..0x9F; 0 marks the undefined bytes.
constexpr char16_t kHigh[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

} // namespace

void fromAnsi(QByteArrayView bytes, QString &into)
{
    // One character per byte, written in place: a flowchart file of
    // megabytes decodes in about the time it takes to copy.
    into.resize(bytes.size());
    char16_t *to = reinterpret_cast<char16_t *>(into.data());
    for (char ch : bytes) {
        const auto b = static_cast<unsigned char>(ch);
        if (b >= 0x80 && b < 0xA0 && kHigh[b - 0x80] != 0)
            *to++ = kHigh[b - 0x80];
        else
            *to++ = char16_t(b);
    }
}

QString fromAnsi(QByteArrayView bytes)
{
    QString out;
    fromAnsi(bytes, out);
    return out;
}

int ansiCode(QChar c)
{
    const char16_t u = c.unicode();
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
        return u;
    for (int i = 0; i < 32; ++i) {
        if (kHigh[i] == u && u != 0)
            return 0x80 + i;
    }
    // The undefined bytes round-trip through their C1 controls.
    if (u == 0x81 || u == 0x8D || u == 0x8F || u == 0x90 || u == 0x9D)
        return u;
    return -1;
}

QByteArray toAnsi(const QString &text, bool *lossless)
{
    QByteArray out;
    out.reserve(text.size());
    bool ok = true;
    for (QChar c : text) {
        const int code = ansiCode(c);
        if (code < 0) {
            ok = false;
            out.append('?');
        } else {
            out.append(static_cast<char>(code));
        }
    }
    if (lossless)
        *lossless = ok;
    return out;
}

bool ansiCanEncode(const QString &text)
{
    for (QChar c : text) {
        if (ansiCode(c) < 0)
            return false;
    }
    return true;
}

namespace {

const QByteArray kUtf8Bom("\xEF\xBB\xBF");

// The UTF-8 text after a byte-order mark, when there is a mark and the rest
// is valid UTF-8.
bool decodeMarkedUtf8(const QByteArray &bytes, QString *text)
{
    if (!bytes.startsWith(kUtf8Bom))
        return false;
    QStringDecoder decoder(QStringDecoder::Utf8,
                           QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    QString decoded = decoder.decode(QByteArrayView(bytes).sliced(kUtf8Bom.size()));
    if (decoder.hasError())
        return false;
    if (text)
        *text = std::move(decoded);
    return true;
}

} // namespace

QString fromFileText(const QByteArray &bytes)
{
    QString text;
    if (decodeMarkedUtf8(bytes, &text))
        return text;
    return fromAnsi(bytes);
}

bool markedButNotUtf8(const QByteArray &bytes)
{
    return bytes.startsWith(kUtf8Bom) && !decodeMarkedUtf8(bytes, nullptr);
}

QByteArray toFileText(const QString &text)
{
    if (ansiCanEncode(text))
        return toAnsi(text);
    return kUtf8Bom + text.toUtf8();
}

} // namespace platform
