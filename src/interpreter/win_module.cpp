/*
 * Reads window and object descriptions from "|"-separated text, and converts screen resolution to
 * twips per pixel. NextToken removes each token it returns, so NextGuiObjectRecord moves through
 * the text by calling it in field order, and repeated calls give successive records.
 */
#include "interpreter/win_module.h"

#include "model/numbers.h"

#include <QGuiApplication>
#include <QScreen>

namespace {

const QString kBar = QStringLiteral("|");

// Twips a logical inch.
constexpr double kTwipsPerInch = 1440.0;
// Without a screen the program behaves as at 96 DPI.
constexpr double kDefaultTwipsPerPixel = 15.0;

std::int16_t coordinate(QString &spec)
{
    return ToInt16(ReadNumber(NextToken(spec, kBar)));
}

double twipsPerPixel(qreal dotsPerInch)
{
    // 96 dots per inch give 1440 / 96 = 15 twips, 144 give 10.
    return dotsPerInch > 0 ? kTwipsPerInch / dotsPerInch : kDefaultTwipsPerPixel;
}

} // namespace

QString NextToken(QString &text, const QString &delimiter)
{
    const qsizetype at = text.indexOf(delimiter);
    // A last piece without a delimiter is not returned and stays in the text: "a|b" yields "a",
    // then "" with "b" left.
    if (at < 0 || delimiter.isEmpty())
        return {};
    const QString token = text.left(at);
    text.remove(0, at + delimiter.size());
    return token;
}

std::optional<GuiObjectRecord> NextGuiObjectRecord(QString &spec)
{
    GuiObjectRecord record;
    record.TYPE = NextToken(spec, kBar);
    // An empty type ends the list, whether the text has run out or the field is blank.
    if (record.TYPE.isEmpty())
        return std::nullopt;
    record.ID = NextToken(spec, kBar);
    record.TEXT = NextToken(spec, kBar);
    record.X = coordinate(spec);
    record.Y = coordinate(spec);
    record.W = coordinate(spec);
    record.H = coordinate(spec);
    record.FUNCTION1 = NextToken(spec, kBar);
    record.FUNCTION2 = NextToken(spec, kBar);
    return record;
}

// The text is taken by value, so the caller's copy keeps its tokens.
QSizeF ReadClientSize(QString spec)
{
    const double w = ReadNumber(NextToken(spec, kBar));
    const double h = ReadNumber(NextToken(spec, kBar));
    return {w, h};
}

double TwipsPerPixelX()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    return twipsPerPixel(screen ? screen->logicalDotsPerInchX() : 0);
}

double TwipsPerPixelY()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    return twipsPerPixel(screen ? screen->logicalDotsPerInchY() : 0);
}
