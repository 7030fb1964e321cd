// The console: its 37 lines and scrolling, the input line with its blinking
// cursor, keys typed into the window, Clear Screen and closing.
#include "interpreter/console.h"
#include "interpreter/console_window.h"
#include "platform/shown_text.h"
#include "support/printers.h"
#include "support/shown_bounds.h"
#include "support/wait.h"

#include <QAction>
#include <QElapsedTimer>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Runs `during` once the input waits, then answers nothing more itself.
QString inputWith(Console &console, const QString &prompt, std::function<void()> during)
{
    // The timer has to be set before inputLine, which does not return until the input ends. Its
    // zero delay fires once the wait inside inputLine lets events run. `during` must therefore end
    // the input itself, by key 13, a Return key or endInput.
    QTimer::singleShot(0, [during = std::move(during)] { during(); });
    return console.inputLine(prompt);
}

// Lets events run until the condition holds (or 5 s pass).
bool waitFor(const std::function<bool()> &condition)
{
    // The callers in these tests drop the result, so a wait that runs out shows up as a failed
    // expectation after it.
    return waitUntil(condition, 5000);
}

// Whether any pixel of the row (between y0 and y1) is lit.
bool rowHasText(const QImage &image, int y0, int y1)
{
    // y1 is exclusive, and rows past the image's bottom count as dark, so a caller may pass 211
    // whatever the image's height.
    for (int y = y0; y < y1 && y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != qRgb(0, 0, 0))
                return true;
    return false;
}

} // namespace

TEST(Console, RowsFitTheDesignedLayout)
{
    Console console;
    // The tests that work with the unresized console rely on this height of 211. With rows of 12
    // to 15 pixels it holds 17 down to 14 whole rows.
    EXPECT_EQ(console.clientSize(), QSize(310, 211));
    EXPECT_LE(console.rowHeight(), 15);
    EXPECT_GE(console.rowHeight(), 12);
    EXPECT_TRUE(Console::consoleFont().fixedPitch());
}

TEST(Console, KeepsTheLast37LinesWhenTallEnough)
{
    Console console;
    // Room for 40 rows, so that the limit of 37 kept lines decides what scrolls away and not the
    // height of the window.
    console.setClientSize(QSize(310, 40 * console.rowHeight() + 10));
    for (int i = 1; i <= 40; ++i)
        console.printLine(QString::number(i));
    // Of 40 printed lines the first three are gone: row 0 holds "4" and row 36 holds "40".
    for (int row = 0; row < Console::kLines; ++row)
        EXPECT_EQ(console.line(row), QString::number(row + 4));
    EXPECT_EQ(console.currentLine(), 37);
}

TEST(Console, ScrollsByOneRowWhenTheNextRowWouldNotFit)
{
    Console console;
    // Whole rows that fit: at 15 pixels a row, 211 / 15 gives 14, and the pixel left over stays
    // dark.
    const int fit = 211 / console.rowHeight();
    for (int i = 1; i <= fit; ++i)
        console.printLine(QString::number(i));
    EXPECT_EQ(console.line(0), "1");
    // Filling the last row does not scroll yet. The current line then stands one past the last
    // visible row, and the next print makes the room.
    EXPECT_EQ(console.currentLine(), fit);
    console.printLine("next");
    EXPECT_EQ(console.line(0), "2");
    EXPECT_EQ(console.line(fit - 1), "next");
    EXPECT_EQ(console.line(fit), "");
    EXPECT_EQ(console.currentLine(), fit);
    // The drawing followed: the last row is drawn, nothing below it.
    const int h = console.rowHeight();
    EXPECT_TRUE(rowHasText(console.surface(), (fit - 1) * h, fit * h));
    EXPECT_FALSE(rowHasText(console.surface(), fit * h, 211));
}

TEST(Console, AScrolledScreenLooksAsIfItsLinesWerePrintedAfresh)
{
    Console scrolled;
    const int fit = 211 / scrolled.rowHeight();
    // The letters reach below the base line, so pixels cut off or left behind at a row's edge by
    // scrolling would make the two pictures differ.
    for (int i = 1; i <= fit + 6; ++i)
        scrolled.printLine("line " + QString::number(i) + " gjpqy");
    Console fresh;
    for (int i = 7; i <= fit + 6; ++i)
        fresh.printLine("line " + QString::number(i) + " gjpqy");
    EXPECT_EQ(scrolled.surface(), fresh.surface());

    // An open row is kept in its line but not drawn again.
    Console open;
    // Fills all rows but the last, which the open row then takes. Closing it with "y" leaves the
    // screen full, and "z" scrolls by one: fit - 2 rows of "x" remain above "openy" and "z".
    for (int i = 1; i < fit; ++i)
        open.printLine("x");
    open.printLine("open", true);
    open.printLine("y");
    EXPECT_EQ(open.line(fit - 1), "openy");
    open.printLine("z");
    Console expected;
    for (int i = 2; i < fit; ++i)
        expected.printLine("x");
    expected.printLine("openy");
    expected.printLine("z");
    EXPECT_EQ(open.surface(), expected.surface());
}

// Rows printed while nobody looks are drawn when the drawing is looked at:
// it is the drawing that looking after every print gives.
TEST(Console, PrintingUnseenDrawsWhatPrintingSeenDraws)
{
    // With `look` set, surface() is called after the prints in the loops, which forces the drawing
    // to catch up each time. Without it the rows pile up undrawn through several screens of
    // scrolling, an open row and a resize, and are first drawn at the final comparison.
    const auto print = [](Console &console, bool look) {
        const int fit = 211 / console.rowHeight();
        for (int i = 1; i <= 3 * fit; ++i) {
            console.printLine("row " + QString::number(i) + " gjpqy");
            if (look)
                (void)console.surface();
        }
        console.printLine("open ", true);
        console.printLine("then closed");
        for (int i = 0; i < fit; ++i) {
            console.printLine(QString(i, QLatin1Char('#')));
            if (look)
                (void)console.surface();
        }
        console.setClientSize(QSize(400, 300));
        console.printLine("wider");
    };
    Console unseen, seen;
    print(unseen, false);
    print(seen, true);
    for (int row = 0; row < Console::kLines; ++row)
        EXPECT_EQ(unseen.line(row), seen.line(row)) << row;
    EXPECT_EQ(unseen.surface(), seen.surface());

    // Rows still waiting to be drawn must go with the clearing. If they were kept, they would
    // appear at the next look at the surface.
    Console cleared;
    for (int i = 0; i < 40; ++i)
        cleared.printLine("gone");
    cleared.clearScreen();
    EXPECT_EQ(cleared.surface(), Console().surface());
}

// An input that scrolls a screen whose rows are not its lines (an open
// row, an input after it) draws its lines afresh above the input line.
TEST(Console, AnInputThatScrollsRedrawsTheLinesAboveIt)
{
    // Key 13 alone ends the input with nothing typed, so the row holds just the prompt and its
    // mark.
    const auto enter = [](Console &console, const QString &prompt) {
        return inputWith(console, prompt, [&console] { console.processKey(13); });
    };
    Console scrolled;
    const int fit = 211 / scrolled.rowHeight();
    // Leaves one visible row free for the open row. The two inputs after it then scroll the screen
    // once in all, which is why "x2" is on top.
    for (int i = 1; i < fit; ++i)
        scrolled.printLine("x" + QString::number(i));
    scrolled.printLine("open ", true);
    enter(scrolled, "first");
    enter(scrolled, "second");
    EXPECT_EQ(scrolled.line(0), "x2");

    // Builds the same screen without scrolling: the fit - 1 lines above the input are printed as
    // closed rows, then the same input is made on the last row.
    Console fresh;
    for (int row = 0; row < fit - 1; ++row)
        fresh.printLine(scrolled.line(row));
    enter(fresh, "second");
    EXPECT_EQ(scrolled.surface(), fresh.surface());
}

TEST(Console, PrintsClosedAndOpenRowsAndClears)
{
    Console console;
    // An open print does not move the current line, so three prints build one row, and the closing
    // one moves on to row 1.
    console.printLine("Total:", true);
    console.printLine(" 12", true);
    EXPECT_EQ(console.currentLine(), 0);
    console.printLine("!");
    EXPECT_EQ(console.line(0), "Total: 12!");
    EXPECT_EQ(console.currentLine(), 1);
    EXPECT_TRUE(rowHasText(console.surface(), 0, console.rowHeight()));
    EXPECT_FALSE(rowHasText(console.surface(), console.rowHeight(), 211));

    console.clearScreen();
    EXPECT_EQ(console.line(0), "");
    EXPECT_EQ(console.currentLine(), 0);
    EXPECT_FALSE(rowHasText(console.surface(), 0, 211));
}

TEST(Console, InputShowsThePromptAtTheFirstTickAndReturnsTheTypedText)
{
    Console console;
    frmScreen window(console);
    window.show();
    console.printLine("Hello");
    // A start value that differs from the expected empty text, so the check cannot pass unless the
    // callback has run.
    QString atStart = "unset";
    QString atFirstTick;
    qint64 firstTickAfter = 0;
    QString blinked;
    const QString typed = inputWith(console, "Name?", [&] {
        // Read before the first tick: the input already waits, but its line is not drawn yet.
        atStart = console.drawnInputLine();
        QElapsedTimer t;
        t.start();
        waitFor([&] { return !console.drawnInputLine().isEmpty(); });
        firstTickAfter = t.elapsed();
        atFirstTick = console.drawnInputLine();
        // The cursor's next change swaps the underscore for a blank, so the drawn line keeps its
        // length.
        waitFor([&] { return console.drawnInputLine() != atFirstTick; });
        blinked = console.drawnInputLine();
        // The keys go to the window, which hands them to the console: "ab", Backspace and "c"
        // leave "ac". The kept line holds the prompt, " >" and this text, without the cursor.
        QTest::keyClicks(&window, "ab");
        QTest::keyClick(&window, Qt::Key_Backspace);
        QTest::keyClicks(&window, "c");
        QTest::keyClick(&window, Qt::Key_Return);
    });
    EXPECT_EQ(atStart, "");
    EXPECT_GE(firstTickAfter, 150);
    EXPECT_EQ(atFirstTick, "Name? >_");
    EXPECT_EQ(blinked, "Name? > ");
    EXPECT_EQ(typed, "ac");
    EXPECT_EQ(console.line(1), "Name? >ac");
    EXPECT_EQ(console.currentLine(), 2);
    EXPECT_FALSE(console.inputWaiting());
}

TEST(Console, EnterOnAnEmptyInputAndBackspaceWithoutOne)
{
    Console console;
    // Keys that arrive while no input waits are dropped and not saved up: the input that follows
    // starts empty and returns "".
    console.processKey(8); // nothing waits: nothing happens
    console.processKey('x');
    EXPECT_EQ(console.typedText(), "");
    const QString typed = inputWith(console, "?", [&] { console.processKey(13); });
    EXPECT_EQ(typed, "");
    EXPECT_EQ(console.line(0), "? >");
}

TEST(Console, EndingTheWaitReturnsWhatWasTyped)
{
    Console console;
    const QString typed = inputWith(console, "Age", [&] {
        console.processKey('4');
        // Ends the wait without an Enter key. What was typed so far is returned, and the row is
        // kept as after Enter.
        console.endInput();
    });
    EXPECT_EQ(typed, "4");
    EXPECT_EQ(console.line(0), "Age >4");
}

TEST(Console, ControlKeysAreCharactersOfTheInput)
{
    Console console;
    const QString typed = inputWith(console, "", [&] {
        // Tab and Escape neither end nor cancel the input but join its text, in the order typed.
        // Here it is 13 that ends it.
        console.processKey(9);
        console.processKey(27);
        console.processKey(0xE9); // é
        console.processKey(13);
    });
    EXPECT_EQ(typed, QString("\t\x1b") + QChar(0xE9));
}

TEST(Console, ClearScreenDuringAnInputKeepsTheInputAtItsPlace)
{
    Console console;
    frmScreen window(console);
    console.printLine("one");
    console.printLine("two");
    const QString typed = inputWith(console, "Go", [&] {
        // Clears while the input waits on row 2, below the two printed lines. The current line
        // goes back to 0, yet the input stays on row 2, so rows 0 and 1 must be dark and row 2
        // lit.
        window.mnuClearScreen()->trigger();
        EXPECT_EQ(console.line(0), "");
        EXPECT_EQ(console.currentLine(), 0);
        // The input line comes back on its old row at the next tick.
        waitFor([&] { return !console.drawnInputLine().isEmpty(); });
        const int h = console.rowHeight();
        EXPECT_FALSE(rowHasText(console.surface(), 0, 2 * h));
        EXPECT_TRUE(rowHasText(console.surface(), 2 * h, 3 * h));
        console.processKey(13);
    });
    EXPECT_EQ(typed, "");
    EXPECT_EQ(window.popupMenu()->actions().size(), 1);
    EXPECT_EQ(window.mnuClearScreen()->text(), "Clear Screen");
}

TEST(Console, ClosingTheWindowHidesItAndTheInputKeepsWaiting)
{
    Console console;
    frmScreen window(console);
    EXPECT_EQ(window.windowTitle(), "Screen Console");
    window.showConsole();
    ASSERT_TRUE(window.isVisible());
    bool waitedAfterClose = false;
    const QString typed = inputWith(console, "Name?", [&] {
        // Closing hides the window without ending the input. Were the wait ended here, inputLine
        // would return "" and not the "Bo" typed after the window is shown again.
        window.close();
        waitedAfterClose = console.inputWaiting() && !window.isVisible();
        window.showConsole();
        QTest::keyClicks(&window, "Bo");
        // The keypad's Enter, a key code of its own beside Key_Return, has to end the input too.
        QTest::keyClick(&window, Qt::Key_Enter);
    });
    EXPECT_TRUE(waitedAfterClose);
    EXPECT_EQ(typed, "Bo");
    console.printLine("kept");
    window.close();
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(console.line(1), "kept");
}

TEST(Console, AWiderWindowKeepsTheDrawing)
{
    Console console;
    frmScreen window(console);
    window.show();
    console.printLine("kept");
    // The console takes its client size from the window, and the drawing must grow with it without
    // losing the row already printed.
    window.resize(500, 400);
    EXPECT_EQ(console.clientSize(), QSize(500, 400));
    EXPECT_GE(console.surface().height(), 400);
    EXPECT_TRUE(rowHasText(console.surface(), 0, console.rowHeight()));
}

// A row shows its start only: the console keeps and draws the first
// characters of a long line and a mark counting the rest.
TEST(Console, ALongRowKeepsWhatTheScreenCanShow)
{
    constexpr qsizetype kRow = platform::kShownLineChars;
    const QString letters(524288, QLatin1Char('a'));
    // The emoji takes two QChars, at kRow - 1 and kRow, so a plain cut at kRow would split the
    // pair. The whole pair is left out, and the mark counts 3: the pair's two and the "b".
    const QString aroundAPair = QString(kRow - 1, QLatin1Char('p')) + QString::fromUtf8("\U0001F600") + "b";
    const struct Row {
        const char *what;
        std::function<void(Console &)> print;
        QString kept;
    } rows[] = {
        {"a closed row", [&](Console &c) { c.printLine(letters); },
         QString(kRow, QLatin1Char('a')) + platform::shownTextMark(letters.size() - kRow)},
        {"a long open row and its end",
         [&](Console &c) {
             // Closing the row has to count anew: the four characters of "tail" are added to those
             // already left out.
             c.printLine(letters, true);
             c.printLine("tail");
         },
         QString(kRow, QLatin1Char('a')) + platform::shownTextMark(letters.size() - kRow + 4)},
        {"a short open row and a long end",
         [&](Console &c) {
             // "abc" uses three of the kRow places, so kRow - 3 letters are kept and three more
             // are counted as left out.
             c.printLine("abc", true);
             c.printLine(letters);
         },
         "abc" + QString(kRow - 3, QLatin1Char('a')) + platform::shownTextMark(letters.size() - kRow + 3)},
        {"a surrogate pair at the cut", [&](Console &c) { c.printLine(aroundAPair); },
         QString(kRow - 1, QLatin1Char('p')) + platform::shownTextMark(3)},
        {"an input's prompt",
         [&](Console &c) {
             // The prompt already fills the row, so " >" and "ok" just add four to the count. The
             // typed text must still be returned whole.
             const QString typed = inputWith(c, letters, [&] {
                 c.processKey('o');
                 c.processKey('k');
                 c.processKey(13);
             });
             EXPECT_EQ(typed, "ok");
         },
         QString(kRow, QLatin1Char('a')) + platform::shownTextMark(letters.size() - kRow + 4)},
    };
    // Each case closes exactly one row, however it is printed, so the current line must end at 1.
    for (const Row &r : rows) {
        Console console;
        frmScreen window(console);
        window.show();
        r.print(console);
        EXPECT_EQ(console.line(0), r.kept) << r.what;
        EXPECT_TRUE(withinShownBound(console.line(0))) << r.what;
        EXPECT_EQ(console.currentLine(), 1) << r.what;
        EXPECT_TRUE(rowHasText(console.surface(), 0, console.rowHeight())) << r.what;
    }

    // What shows is what printing the row's start shows.
    Console longRow;
    longRow.printLine(letters);
    longRow.printLine("next");
    Console shortRow;
    // For the pictures to match, 200 letters must already reach the right edge, with the long
    // row's mark out of view. "next" shows that the long row takes up one row's height.
    shortRow.printLine(QString(200, QLatin1Char('a')));
    shortRow.printLine("next");
    EXPECT_EQ(longRow.surface(), shortRow.surface());
}
