/*
 * Both entry points share one rounding helper and differ in bad input: one returns nothing, the
 * other falls back to a limit or 0.
 */
#include "model/slider_text.h"

#include "model/helpers.h"
#include "model/numbers.h"
#include "model/run_error.h"

#include <algorithm>
#include <cmath>

namespace {

bool startsWithNumber(const QString &text)
{
    qsizetype i = 0;
    while (i < text.size() && text[i] == u' ')
        ++i;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-'))
        ++i;
    if (i < text.size() && text[i] == u'.')
        ++i;
    // isDigit also accepts digits of other scripts, hence the ASCII bound; "-.5" passes, "." and
    // "- 5" do not.
    return i < text.size() && text[i].isDigit() && text[i].unicode() < 128;
}

// The leading number rounded, halves to even (the default rounding mode);
// a number too large for a double is an infinity of its sign.
double roundedLeadingNumber(const QString &text)
{
    try {
        const double x = std::nearbyint(ReadNumber(text));
        // A NaN would slip through both range comparisons and reach the cast to int.
        return std::isnan(x) ? 0.0 : x;
    } catch (const RunError &) {
        return TrimBlanks(text).startsWith(u'-') ? -HUGE_VAL : HUGE_VAL;
    }
}

} // namespace

std::optional<int> sliderValueIn(const QString &text, int min, int max)
{
    if (!startsWithNumber(text))
        return std::nullopt;
    const double x = roundedLeadingNumber(text);
    if (x < min || x > max)
        return std::nullopt;
    return static_cast<int>(x);
}

int sliderValueClamped(const QString &text, int min, int max)
{
    // Clamping happens while still a double, because casting an infinity to int is undefined; min
    // must not exceed max.
    const double x = std::clamp(roundedLeadingNumber(text), static_cast<double>(min), static_cast<double>(max));
    return static_cast<int>(x);
}
