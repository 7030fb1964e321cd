// The three URL encoders side by side, and the console's text routines.
#include "internet/url_encoding.h"

#include "support/printers.h"

#include <gtest/gtest.h>

using namespace internet;

// The plain encoder keeps - _ . ~, while the other two encode them and keep only letters and
// digits. The form encoder alone writes a blank as a plus.
TEST(UrlEncoding, TheThreeEncodersDifferInWhatTheyKeepAndHowTheyWriteABlank)
{
    struct Row {
        QString text;
        const char *plain, *gs, *form;
    };
    // In the date row the plain form keeps the hyphens, and the others turn each into %2D. Only
    // the blank itself may become a plus: a tab is %09 in all three. A plus in the text is always
    // %2B, so it cannot be mistaken for a blank.
    const Row rows[] = {
        {"a~b", "a~b", "a%7Eb", "a%7Eb"},
        {"a b", "a%20b", "a%20b", "a+b"},
        {"\t", "%09", "%09", "%09"},
        {"2026-12-14 21:05", "2026-12-14%2021%3A05", "2026%2D12%2D14%2021%3A05", "2026%2D12%2D14+21%3A05"},
        {QStringLiteral("\u00e9"), "%C3%A9", "%C3%A9", "%C3%A9"},
        {"a.b_c-d", "a.b_c-d", "a%2Eb%5Fc%2Dd", "a%2Eb%5Fc%2Dd"},
        {"x&y=z?/#+%", "x%26y%3Dz%3F%2F%23%2B%25", "x%26y%3Dz%3F%2F%23%2B%25", "x%26y%3Dz%3F%2F%23%2B%25"},
        {"Hi there!", "Hi%20there%21", "Hi%20there%21", "Hi+there%21"},
        {"AZaz09", "AZaz09", "AZaz09", "AZaz09"},
        {"", "", "", ""},
    };
    for (const Row &r : rows) {
        EXPECT_EQ(UrlEncode(r.text), r.plain) << r.text.toStdString();
        EXPECT_EQ(UrlEncodeGS(r.text), r.gs) << r.text.toStdString();
        EXPECT_EQ(UrlEncodeForm(r.text), r.form) << r.text.toStdString();
    }
}

// The second argument is a set of single characters, not a word to look for: brackets and quotes
// are all removed from the reading, wherever they stand. An empty set changes nothing.
TEST(UrlEncoding, StripOutRemovesEveryCharacterOfTheSet)
{
    EXPECT_EQ(StripOut("a-b-c", "-"), "abc");
    EXPECT_EQ(StripOut("[\"23.5\"]", "[]\""), "23.5");
    EXPECT_EQ(StripOut("abc", ""), "abc");
    EXPECT_EQ(StripOut("", "x"), "");
}

TEST(UrlEncoding, GetBetweenSkipsTheWholeStartMarker)
{
    struct Row {
        QString source, start, end;
        const char *expected;
    };
    // The result starts after the full length of the start marker, so "<<" leaves no stray
    // bracket. A missing marker gives an empty text, the same as two markers with nothing between
    // them, so callers cannot tell these cases apart.
    const Row rows[] = {
        {"x[abc]y", "[", "]", "abc"},
        {"x<<abc>>y", "<<", ">>", "abc"},
        {"a]b[c]", "[", "]", "c"},     // the end is looked for after the start
        {"x[abc", "[", "]", ""},        // no end
        {"xabc]", "[", "]", ""},        // no start
        {"[]", "[", "]", ""},
        {"\"ok\":true,\"id\":7}", "\"id\":", "}", "7"},
    };
    for (const Row &r : rows)
        EXPECT_EQ(GetBetween(r.source, r.start, r.end), r.expected) << r.source.toStdString();

    // No length limit.
    const QString longText = "<" + QString(40000, 'x') + ">";
    EXPECT_EQ(GetBetween(longText, "<", ">").size(), 40000);
}
