#include "model/numbers.h"

#include "model/run_error.h"

#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <iterator>
#include <limits>
#include <string>

namespace {

// 10^0 .. 10^17, each exact in a double.
constexpr double kPowersOfTen[] = {1e0, 1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,
                                   1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15, 1e16, 1e17};

bool isSkipped(QChar c)
{
    return c == ' ' || c == '\t' || c == '\n';
}

// The letters that start an exponent ("D" as well as "E").
bool isExponentMark(char16_t c)
{
    return c == u'e' || c == u'E' || c == u'd' || c == u'D';
}

// The text without the characters the reading skips, as Latin-1 bytes (any
// other character stops a number anyway).
std::string compact(QStringView text)
{
    std::string s;
    s.reserve(text.size());
    for (QChar c : text) {
        if (isSkipped(c))
            continue;
        s.push_back(c.unicode() < 128 ? static_cast<char>(c.unicode()) : '\x7f');
    }
    return s;
}

// The value of a digit of the base, -1 for a character that is none.
int digitValue(char c, int base)
{
    int d = -1;
    if (c >= '0' && c <= '9')
        d = c - '0';
    else if (c >= 'a' && c <= 'f')
        d = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F')
        d = c - 'A' + 10;
    return d < base ? d : -1;
}

double readBase(const std::string &s, size_t pos, int base)
{
    double value = 0;
    bool any = false;
    for (; pos < s.size(); ++pos) {
        const int d = digitValue(s[pos], base);
        if (d < 0)
            break;
        value = value * base + d;
        any = true;
        if (!std::isfinite(value))
            throw RunError::overflow();
    }
    return any ? value : 0.0;
}

// How many digits of the base follow in s from pos on.
size_t baseDigitsLength(const std::string &s, size_t pos, int base)
{
    size_t n = 0;
    while (pos + n < s.size() && digitValue(s[pos + n], base) >= 0)
        ++n;
    return n;
}

// The length of the number at the start of s (sign, digits, one ".",
// exponent); 0 when there is none.
size_t numberLength(const std::string &s)
{
    size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-'))
        ++i;
    size_t digits = 0;
    bool point = false;
    while (i < s.size()) {
        if (s[i] >= '0' && s[i] <= '9') {
            ++digits;
            ++i;
        } else if (s[i] == '.' && !point) {
            point = true;
            ++i;
        } else {
            break;
        }
    }
    if (digits == 0)
        return 0;
    if (i < s.size() && isExponentMark(static_cast<unsigned char>(s[i]))) {
        size_t j = i + 1;
        if (j < s.size() && (s[j] == '+' || s[j] == '-'))
            ++j;
        size_t expDigits = 0;
        while (j < s.size() && s[j] >= '0' && s[j] <= '9') {
            ++j;
            ++expDigits;
        }
        if (expDigits > 0)
            i = j;
    }
    return i;
}

QString formatG(double x, int precision)
{
    if (x == 0 || std::isnan(x))
        return QStringLiteral("0");
    // A whole number below 10^precision prints as its digits alone (%G then
    // uses no exponent and drops the point and the zeros after it): the
    // common case of counters and results, without printf.
    if (precision >= 1 && precision <= 17 && std::fabs(x) < kPowersOfTen[precision] && x == std::trunc(x)) {
        // The digits from the last, into one text made once.
        const auto whole = static_cast<std::int64_t>(x);
        std::uint64_t rest = whole < 0 ? 0 - static_cast<std::uint64_t>(whole) : static_cast<std::uint64_t>(whole);
        char16_t digits[24];
        char16_t *const end = digits + std::size(digits);
        char16_t *first = end;
        do {
            *--first = static_cast<char16_t>(u'0' + rest % 10);
            rest /= 10;
        } while (rest != 0);
        if (whole < 0)
            *--first = u'-';
        return QString(reinterpret_cast<const QChar *>(first), end - first);
    }
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*G", precision, x);
    QString s = QString::fromLatin1(buf);
    // printf writes "0.5" already; "-0.25" likewise. Exponent digits stay two or more.
    return s;
}

// The common case of ReadNumber without copying the text: an optional sign
// and at most 15 digits with at most one point among them (blanks, tabs and
// line feeds skipped anywhere), then a character that cannot continue a
// number, or the end. Such a number is its digits as a whole number over a
// power of ten, both exact in a double, and one division rounds the
// quotient as the full reading does. False for anything else (a second
// point, an exponent, a "&" prefix, more digits, no digits), which the full
// reading handles.
bool readPlainNumber(QStringView text, double &value)
{
    const QChar *p = text.data();
    const QChar *const end = p + text.size();
    const auto skipBlanks = [&p, end] {
        while (p < end && isSkipped(*p))
            ++p;
    };
    skipBlanks();
    bool negative = false;
    if (p < end && (*p == u'+' || *p == u'-')) {
        negative = *p == u'-';
        ++p;
    }
    std::int64_t digitsValue = 0;
    int digits = 0;
    int decimals = 0;
    bool point = false;
    for (;;) {
        skipBlanks();
        if (p == end)
            break;
        if (*p >= u'0' && *p <= u'9') {
            if (++digits > 15)
                return false;
            digitsValue = digitsValue * 10 + (p->unicode() - u'0');
            if (point)
                ++decimals;
        } else if (*p == u'.' && !point) {
            point = true;
        } else {
            break;
        }
        ++p;
    }
    if (digits == 0)
        return false;
    if (p < end && (*p == u'.' || isExponentMark(p->unicode())))
        return false;
    double v = static_cast<double>(digitsValue);
    if (decimals > 0)
        v /= kPowersOfTen[decimals];
    value = negative ? -v : v;
    return true;
}

} // namespace

double ReadNumber(QStringView text)
{
    double plain = 0;
    if (readPlainNumber(text, plain))
        return plain;
    const std::string s = compact(text);
    if (s.size() >= 2 && s[0] == '&') {
        if (s[1] == 'H' || s[1] == 'h')
            return readBase(s, 2, 16);
        if (s[1] == 'O' || s[1] == 'o')
            return readBase(s, 2, 8);
        return 0.0;
    }
    const size_t len = numberLength(s);
    if (len == 0)
        return 0.0;
    std::string num = s.substr(0, len);
    bool negative = false;
    if (num[0] == '+' || num[0] == '-') {
        negative = num[0] == '-';
        num.erase(0, 1);
    }
    for (char &c : num) {
        if (c == 'd' || c == 'D')
            c = 'E';
    }
    if (num[0] == '.')
        num.insert(0, "0");
    double value = 0;
    const auto res = std::from_chars(num.data(), num.data() + num.size(), value, std::chars_format::general);
    if (res.ec == std::errc::result_out_of_range) {
        // Too small reads as 0; too large is an overflow.
        const auto epos = num.find_first_of("Ee");
        if (epos != std::string::npos && num.find('-', epos) != std::string::npos)
            return 0.0;
        throw RunError::overflow();
    }
    if (!std::isfinite(value))
        throw RunError::overflow();
    return negative ? -value : value;
}

QString NumberText(double x)
{
    return formatG(x, 15);
}

QString SingleText(float x)
{
    return formatG(static_cast<double>(x), 7);
}

std::int16_t ToInt16(double x)
{
    const double r = std::nearbyint(x);
    if (!(r >= -32768.0 && r <= 32767.0))
        throw RunError::overflow();
    return static_cast<std::int16_t>(r);
}

std::int32_t ToInt32(double x)
{
    const double r = std::nearbyint(x);
    if (!(r >= -2147483648.0 && r <= 2147483647.0))
        throw RunError::overflow();
    return static_cast<std::int32_t>(r);
}

bool IsNumericText(const QString &text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return false;
    const std::string s = t.toStdString();
    if (s.size() >= 2 && s[0] == '&' && (s[1] == 'H' || s[1] == 'h' || s[1] == 'O' || s[1] == 'o')) {
        // "&H" and "&O" take only digits of their base after them, at least one.
        const int base = (s[1] == 'H' || s[1] == 'h') ? 16 : 8;
        return s.size() > 2 && baseDigitsLength(s, 2, base) == s.size() - 2;
    }
    return numberLength(s) == s.size();
}

float pulseSeconds(const QString &text)
{
    if (!IsNumericText(text))
        throw RunError::typeMismatch();
    const double value = ReadNumber(text);
    if (std::fabs(value) > static_cast<double>(FLT_MAX))
        throw RunError::overflow();
    return static_cast<float>(value);
}
