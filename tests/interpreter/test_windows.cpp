// The variable, stack and message windows over their data.
#include "controls/xp_button.h"
#include "interpreter/call_stack.h"
#include "interpreter/message_window.h"
#include "interpreter/stack_window.h"
#include "interpreter/vars_window.h"
#include "model/helpers.h"
#include "model/message_log.h"
#include "platform/shown_text.h"
#include "support/peak_memory.h"
#include "support/shown_bounds.h"
#include "support/temporary_data_root.h"
#include "support/test_settings.h"
#include "run_fixture.h"

#include <QMainWindow>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>

class WindowTest : public RunFixture {};

TEST_F(WindowTest, TheVariableWindowShowsTheStoreAndClosingOnlyHidesIt)
{
    frmVars window(run.vars);
    window.show();
    run.setVar("Count", "3");
    platform::pumpEvents();
    QTableWidget *grid = window.grid();
    ASSERT_EQ(grid->columnCount(), 3);
    EXPECT_EQ(grid->item(0, 1)->text(), "RETURN");
    EXPECT_EQ(grid->item(0, 2)->text(), "Count");
    EXPECT_EQ(grid->item(1, 2)->text(), "3");
    window.close();
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(run.getVar("Count"), "3");
    window.show();
    EXPECT_EQ(window.windowTitle(), "Variables");
}

TEST_F(WindowTest, TheStackWindowMarksTheTop)
{
    frmStack window(run.stack);
    window.show();
    run.PUSH("a");
    run.PUSH("b");
    platform::pumpEvents();
    QTableWidget *grid = window.grid();
    ASSERT_EQ(grid->rowCount(), 250);
    EXPECT_EQ(grid->item(247, 0)->text(), "247");
    EXPECT_EQ(grid->item(247, 1)->text(), "SP >");
    EXPECT_EQ(grid->item(247, 2)->text(), "b");
    EXPECT_EQ(grid->item(248, 1)->text(), "");
    EXPECT_EQ(grid->item(0, 2)->text(), "?");
    window.close();
    EXPECT_FALSE(window.isVisible());
}

TEST_F(WindowTest, TheVariableAndStackWindowsShowLongTextsCutAndTheRunKeepsThemWhole)
{
    // A sub-program called with an argument of 524 288 letters, beside a
    // variable whose name is 600 000 letters.
    QTemporaryDir dir;
    writeFlowchart(dir.path(), "pass.wkz", [](FlowBuilder &f) { f.chain({f.block("START"), f.block("STOP")}); });
    state.gCurrentFile = dir.filePath("main.wkz");
    state.gCurrentDir = dir.path() + "/";
    frmVars vars(run.vars);
    vars.show();
    frmStack stack(run.stack);
    stack.show();
    stack.activateWindow();
    const QString value(524288, QLatin1Char('v'));
    const QString name(600000, QLatin1Char('n'));
    flow.chain({flow.block("START"), flow.block("TEST_SET", {"s", value}), flow.block("TEST_SET", {name, "1"}),
                flow.block("FUNCTION", {"pass", "s", "y"}), flow.block("TEST_SET", {"end", "1"}),
                flow.block("STOP")});
    runToEnd();
    ASSERT_EQ(run.getVar("end"), "1") << state.messages.text().left(200).toStdString();
    platform::pumpEvents();

    EXPECT_EQ(run.getVar("s"), value);
    EXPECT_EQ(run.getVar(name), "1");
    EXPECT_EQ(overlongTexts(&vars), QStringList());
    EXPECT_EQ(overlongTexts(&stack), QStringList());
    // The variables' cells show the start of the value and of the name.
    QTableWidget *grid = vars.grid();
    QStringList names;
    for (int c = 0; c < grid->columnCount(); ++c)
        names << grid->item(0, c)->text();
    const int valueColumn = static_cast<int>(names.indexOf("s"));
    ASSERT_GE(valueColumn, 0);
    EXPECT_EQ(grid->item(1, valueColumn)->text(), platform::shownText(value));
    EXPECT_TRUE(grid->item(1, valueColumn)->text().startsWith(QString(1000, QLatin1Char('v'))));
    const int nameColumn = static_cast<int>(names.indexOf(platform::shownText(name)));
    ASSERT_GE(nameColumn, 0);
    EXPECT_EQ(grid->item(1, nameColumn)->text(), "1");
    // The stack keeps the argument whole (a popped row keeps its text); its
    // row shows it cut.
    int argumentRow = -1;
    for (int row = 0; row < CallStack::kRows; ++row)
        if (run.stack.entry(row) == value)
            argumentRow = row;
    ASSERT_GE(argumentRow, 0);
    EXPECT_EQ(stack.grid()->item(argumentRow, 2)->text(), platform::shownText(value));
    // No cell can be edited, so none is ever written back.
    for (QTableWidget *g : {vars.grid(), stack.grid()}) {
        EXPECT_EQ(g->editTriggers(), QAbstractItemView::NoEditTriggers);
        EXPECT_FALSE(g->item(1, 1)->flags() & Qt::ItemIsEditable);
    }
}

// The log's text as the box shows it: each of the box's lines cut as one
// line to what a screen shows (the box's text reads the line separator
// within a line as a line break).
QString asShownInTheBox(QString log)
{
    log.replace("\r\n", "\n").replace('\r', '\n').replace(QChar(QChar::ParagraphSeparator), '\n');
    log.replace(QChar(0xfdd0), '\n').replace(QChar(0xfdd1), '\n');
    log.chop(1);
    QStringList lines = log.split('\n');
    for (QString &line : lines)
        line = platform::shownText(line, platform::kShownLineChars, platform::kShownLineChars);
    return lines.join('\n').replace(QChar(QChar::LineSeparator), '\n');
}

// The box's first line when it does not show every line of the messages.
QString earlierLinesMark(qsizetype lines)
{
    return lines == 1 ? QStringLiteral("\u2026 (1 earlier line not shown)")
                      : QStringLiteral("\u2026 (%1 earlier lines not shown)").arg(lines);
}

// What the box shows of a log shown as `shown` (lines ended by LF) when the
// log dropped `dropped` lines before it: its newest lines, after the mark
// of all the others.
QString newestLinesInBox(const QString &shown, qsizetype dropped)
{
    const QStringList lines = shown.split('\n');
    const qsizetype hidden = std::max<qsizetype>(lines.size() - frm_mBox::kShownLines, 0);
    QStringList inBox = lines.mid(hidden);
    if (hidden + dropped > 0)
        inBox.prepend(earlierLinesMark(hidden + dropped));
    return inBox.join('\n');
}

// How many lines the box's mark says it does not show (0 without a mark).
qsizetype markedLines(const QPlainTextEdit *box)
{
    static const QRegularExpression mark(QStringLiteral("^\u2026 \\((\\d+) earlier lines? not shown\\)$"));
    const QRegularExpressionMatch found = mark.match(box->document()->firstBlock().text());
    return found.hasMatch() ? found.captured(1).toLongLong() : 0;
}

// How many lines of the messages the box shows (its mark not counted).
qsizetype linesShown(const QPlainTextEdit *box)
{
    return box->document()->blockCount() - (markedLines(box) > 0 ? 1 : 0);
}

TEST_F(WindowTest, MessagesAccumulateUntilOk)
{
    frm_mBox box(state);
    EXPECT_FALSE(box.isVisible());
    ShowMessage(state, "one");
    ShowMessage(state, "two\r\nlines");
    ShowMessage(state, "three");
    EXPECT_TRUE(box.isVisible());
    EXPECT_EQ(box.txtMessage()->toPlainText(), "one\ntwo\nlines\nthree");
    EXPECT_EQ(box.cmdOK()->Caption(), "OK");
    QTest::mouseClick(box.cmdOK(), Qt::LeftButton);
    EXPECT_FALSE(box.isVisible());
    EXPECT_EQ(state.messages.text(), "");
    ShowMessage(state, "fresh");
    EXPECT_EQ(box.txtMessage()->toPlainText(), "fresh");
    // The close box discards the list as well.
    box.close();
    EXPECT_FALSE(box.isVisible());
    ShowMessage(state, "again");
    EXPECT_EQ(box.txtMessage()->toPlainText(), "again");
    EXPECT_EQ(state.messages.text(), "again\r\n");
}

TEST_F(WindowTest, AMessageOnEveryPassKeepsABoundedTailWithTheNewestLineInView)
{
    // A loop at delay 0 whose OUTPUT names a misspelt variable.
    frm_mBox box(state);
    const std::size_t before = residentKiB();
    constexpr int kMessages = 300000;
    for (int i = 0; i < kMessages; ++i) {
        ShowMessage(state, QStringLiteral("Variable: zz - not defined! %1").arg(i));
        // The run turns the event loop between its steps.
        if (i % 1000 == 0)
            platform::pumpEvents();
    }
    ASSERT_TRUE(box.isVisible());
    platform::pumpEvents();

    // The log keeps the newest lines, whole, within its bound.
    const QString &kept = state.messages.text();
    EXPECT_LE(kept.size(), MessageLog::kMaxChars);
    EXPECT_GE(kept.size(), MessageLog::kKeptChars - 40);
    EXPECT_TRUE(kept.startsWith("Variable: zz - not defined! ")) << kept.left(40).toStdString();
    EXPECT_TRUE(kept.endsWith(QStringLiteral("defined! %1\r\n").arg(kMessages - 1)));
    // The box holds the same lines and nothing beside them but the mark
    // of the lines that went.
    QPlainTextEdit *text = box.txtMessage();
    QString shown = kept;
    shown.replace("\r\n", "\n").chop(1);
    EXPECT_EQ(text->toPlainText(), newestLinesInBox(shown, state.messages.droppedLines()));
    EXPECT_EQ(markedLines(text) + linesShown(text), kMessages);
    EXPECT_LE(text->document()->characterCount(), MessageLog::kMaxChars);
    EXPECT_EQ(text->document()->availableUndoSteps(), 0);
    EXPECT_LT(residentKiB() - std::min(before, residentKiB()), 48u * 1024) << "KiB more than before";
    // The newest line is in view.
    QTextCursor end(text->document());
    end.movePosition(QTextCursor::End);
    const QRect caret = text->cursorRect(end);
    EXPECT_TRUE(text->viewport()->rect().contains(caret.center())) << caret.y() << " of " << text->viewport()->height();

    // OK still empties both.
    QTest::mouseClick(box.cmdOK(), Qt::LeftButton);
    EXPECT_EQ(state.messages.text(), "");
    ShowMessage(state, "fresh");
    EXPECT_EQ(text->toPlainText(), "fresh");
    EXPECT_EQ(text->document()->availableUndoSteps(), 0);
}

TEST_F(WindowTest, TheBoxDropsTheSameLinesAsTheLogWhateverLineBreaksTheMessagesHold)
{
    frm_mBox box(state);
    // Lines ended by CR LF, CR, LF and the paragraph mark, an empty message
    // first, and one message longer than the whole bound.
    const QString piece = QString(1000, QLatin1Char('a')) + QStringLiteral("\r") + QString(1000, QLatin1Char('b'))
                          + QStringLiteral("\n") + QString(1000, QLatin1Char('c')) + QChar(QChar::ParagraphSeparator)
                          + QStringLiteral("d\r\n\r\n") + QChar(0xfdd0) + QStringLiteral("e") + QChar(0xfdd1);
    const auto asShown = [](QString log) {
        log.replace("\r\n", "\n").replace('\r', '\n').replace(QChar(QChar::ParagraphSeparator), '\n');
        log.replace(QChar(0xfdd0), '\n').replace(QChar(0xfdd1), '\n');
        log.chop(1);
        return log;
    };
    const auto inBox = [&] { return newestLinesInBox(asShown(state.messages.text()), state.messages.droppedLines()); };
    ShowMessage(state, "");
    for (int i = 0; i < 400; ++i) {
        ShowMessage(state, QString::number(i) + piece);
        if (i % 97 == 0) {
            platform::pumpEvents();
            ASSERT_EQ(box.txtMessage()->toPlainText(), inBox()) << i;
        }
    }
    EXPECT_EQ(box.txtMessage()->toPlainText(), inBox());
    EXPECT_LE(state.messages.text().size(), MessageLog::kMaxChars);
    EXPECT_FALSE(state.messages.text().startsWith("\r\n0")); // the oldest lines went
    EXPECT_GT(state.messages.droppedLines(), 0);
    // Each piece makes seven lines, and its message ends the eighth.
    EXPECT_EQ(markedLines(box.txtMessage()) + linesShown(box.txtMessage()), 1 + 400 * 8);

    // A window made afresh shows what the log kept.
    frm_mBox again(state);
    EXPECT_EQ(again.txtMessage()->toPlainText(), inBox());

    // A message longer than the whole bound keeps its start and its end
    // as the screen shows them, and the lines before it (without a window:
    // the log alone).
    ProgramState other;
    ShowMessage(other, "before");
    const QString letters(MessageLog::kMaxChars + 10, QLatin1Char('z'));
    ShowMessage(other, letters);
    EXPECT_EQ(other.messages.text(), "before\r\n" + platform::lineCutWithin(letters) + "\r\n");
    EXPECT_EQ(other.messages.droppedLines(), 0);
}

TEST_F(WindowTest, LongMessagesOfARunAreShownCutWhileTheLogKeepsThemWhole)
{
    TemporaryDataRoot root;
    QTemporaryDir data;
    writeSetting("DataFiles/folder", data.path());
    frm_mBox box(state);
    box.show();
    box.activateWindow();
    // OUTPUT naming an undefined variable of 600 000 letters, then WRDATA
    // to a file whose name is 524 288 letters (too long for the system).
    // TEST_LOOK looks at the window between the two.
    const QString undefined(600000, QLatin1Char('u'));
    const QString name(524288, QLatin1Char('n'));
    QString logThen, boxThen;
    QStringList overlongThen{"not looked"};
    run.blocks().replaceBlock("TEST_LOOK", [&](Interpreter &r, cBlock &) {
        platform::pumpEvents();
        logThen = state.messages.text();
        boxThen = box.txtMessage()->toPlainText();
        overlongThen = overlongTexts(&box);
        r.leaveBy();
    });
    flow.chain({flow.block("START"), flow.block("TEST_SET", {"s", name}), flow.block("OUTPUT", {"x", undefined, "0"}),
                flow.block("TEST_LOOK"), flow.block("WRDATA", {"s", "1", "2", "3", "4", "5"}),
                flow.block("TEST_SET", {"end", "1"}), flow.block("STOP")});
    runToEnd();
    ASSERT_EQ(run.getVar("end"), "1");
    ASSERT_TRUE(box.isVisible());
    platform::pumpEvents();

    // The first message: the log keeps it whole, the box shows its start
    // and its end.
    const QString notDefined = "Variable: " + undefined + " - not defined!";
    EXPECT_EQ(logThen, notDefined + "\r\n");
    EXPECT_EQ(boxThen, platform::shownLines(notDefined));
    EXPECT_TRUE(boxThen.startsWith("Variable: uuu")) << boxThen.left(40).toStdString();
    EXPECT_TRUE(boxThen.contains(platform::shownLineCutMark(notDefined.size() - platform::kShownLineChars)));
    EXPECT_TRUE(boxThen.endsWith("uuu - not defined!")) << boxThen.right(40).toStdString();
    EXPECT_EQ(overlongThen, QStringList());

    // The second: both together are more than the log's bound, so the
    // first went from the log and from the box, whose first line says so;
    // the second is whole in the log and cut in the box.
    const QString &log = state.messages.text();
    EXPECT_TRUE(log.startsWith("Data file not written: " + QDir(data.path()).filePath(name) + ".csv ("))
        << log.left(40).toStdString();
    EXPECT_EQ(log.count("\r\n"), 1);
    EXPECT_TRUE(log.endsWith(")\r\n"));
    EXPECT_EQ(box.txtMessage()->toPlainText(), earlierLinesMark(1) + "\n" + platform::shownLines(log.chopped(2)));
    EXPECT_EQ(overlongTexts(&box), QStringList());
    EXPECT_EQ(run.getVar("s"), name);
    // Why it was not written is in sight, after the name.
    const QString why = log.sliced(log.lastIndexOf(".csv (")).chopped(2);
    EXPECT_TRUE(box.txtMessage()->toPlainText().endsWith("nnn" + why)) << why.toStdString();

    // OK still empties the log and the box.
    QTest::mouseClick(box.cmdOK(), Qt::LeftButton);
    EXPECT_EQ(state.messages.text(), "");
    EXPECT_EQ(box.txtMessage()->toPlainText(), "");
}

TEST_F(WindowTest, TheBoxDropsTheSameLinesAsTheLogWhenItCutsThem)
{
    frm_mBox box(state);
    box.show();
    // Lines longer than the box shows, with line breaks of every kind both
    // where the box cuts and where it does not.
    const QString letters(platform::kShownLineChars + 500, QLatin1Char('a'));
    const QString piece = letters + QStringLiteral("\r") + letters + QChar(0xfdd0) + letters + QStringLiteral("\n")
                          + QString(100, QLatin1Char('b')) + QChar(QChar::ParagraphSeparator) + letters
                          + QChar(QChar::LineSeparator) + letters + QChar(0xfdd1) + QStringLiteral("c\r\n\r\nd");
    const auto inBox = [&] {
        return newestLinesInBox(asShownInTheBox(state.messages.text()), state.messages.droppedLines());
    };
    for (int i = 0; i < 200; ++i) {
        ShowMessage(state, QString::number(i) + piece);
        if (i % 37 == 0) {
            platform::pumpEvents();
            ASSERT_EQ(box.txtMessage()->toPlainText(), inBox()) << i;
        }
    }
    EXPECT_FALSE(state.messages.text().startsWith("0")); // the oldest lines went
    EXPECT_EQ(box.txtMessage()->toPlainText(), inBox());
    EXPECT_EQ(overlongTexts(&box), QStringList());

    // A window made afresh shows what the log kept, cut the same way.
    frm_mBox again(state);
    EXPECT_EQ(again.txtMessage()->toPlainText(), inBox());

    // A message longer than the log's whole bound: the log keeps its start
    // and its end as the screen shows them, and the box shows that line as
    // it is, after the lines the log kept.
    const QString zs(MessageLog::kMaxChars + 10, QLatin1Char('z'));
    ShowMessage(state, zs);
    EXPECT_TRUE(state.messages.text().endsWith("\r\n" + platform::lineCutWithin(zs) + "\r\n"));
    platform::pumpEvents();
    for (const frm_mBox *window : {&box, &again}) {
        EXPECT_EQ(window->txtMessage()->toPlainText(), inBox());
        EXPECT_EQ(markedLines(window->txtMessage()) + linesShown(window->txtMessage()), 200 * 8 + 1);
        EXPECT_EQ(window->txtMessage()->document()->lastBlock().text(), platform::lineCutWithin(zs));
        EXPECT_EQ(overlongTexts(window), QStringList());
    }
}

TEST_F(WindowTest, TheBoxHoldsTheNewestLinesOfAMessageOfManyLineBreaks)
{
    TemporaryDataRoot root;
    QTemporaryDir data;
    writeSetting("DataFiles/folder", data.path());
    frm_mBox box(state);
    box.show();
    // WRDATA quotes a file name that is no plain name: 500 000 line breaks.
    const QString name = "x/" + QString(500000, QLatin1Char('\n'));
    flow.chain({flow.block("START"), flow.block("TEST_SET", {"s", name}),
                flow.block("WRDATA", {"s", "1", "2", "3", "4", "5"}), flow.block("TEST_SET", {"end", "1"}),
                flow.block("STOP")});
    runToEnd();
    ASSERT_EQ(run.getVar("end"), "1");
    EXPECT_EQ(state.messages.text(), "Data file not written: \"" + name + "\" is not a plain file name\r\n");
    // The newest lines, after the mark of those not shown.
    const auto newestLines = [&](const QString &shown) { return newestLinesInBox(shown, state.messages.droppedLines()); };
    QPlainTextEdit *text = box.txtMessage();
    EXPECT_EQ(text->document()->blockCount(), frm_mBox::kShownLines + 1);
    EXPECT_EQ(text->document()->firstBlock().text(), earlierLinesMark(500001 - frm_mBox::kShownLines));
    EXPECT_EQ(text->toPlainText(), newestLines(asShownInTheBox(state.messages.text())));

    // Later messages: the log drops its oldest lines, those the box no
    // longer holds first, and the box follows; its mark counts them all.
    for (int i = 0; i < 400; ++i) {
        ShowMessage(state, QString::number(i) + QString(3000, QLatin1Char('m')));
        if (i % 50 == 0) {
            platform::pumpEvents();
            ASSERT_EQ(text->toPlainText(), newestLines(asShownInTheBox(state.messages.text()))) << i;
        }
    }
    EXPECT_FALSE(state.messages.text().startsWith("Data file"));
    EXPECT_EQ(text->toPlainText(), newestLines(asShownInTheBox(state.messages.text())));
    EXPECT_EQ(overlongTexts(&box), QStringList());
    frm_mBox again(state);
    EXPECT_EQ(again.txtMessage()->toPlainText(), newestLines(asShownInTheBox(state.messages.text())));
}

TEST_F(WindowTest, TheBoxSaysHowManyEarlierLinesItDoesNotShow)
{
    frm_mBox box(state);
    QPlainTextEdit *text = box.txtMessage();
    QTextDocument *document = text->document();
    // A short message alone: no mark.
    ShowMessage(state, "short");
    ASSERT_TRUE(box.isVisible());
    box.activateWindow();
    platform::pumpEvents();
    EXPECT_EQ(text->toPlainText(), "short");
    QTest::mouseClick(box.cmdOK(), Qt::LeftButton);

    // A message of 200 000 short lines: the box shows its newest lines
    // after a mark of how many come before them.
    ShowMessage(state, QStringLiteral("row\n").repeated(199999) + "the last row");
    ASSERT_TRUE(box.isVisible());
    platform::pumpEvents();
    EXPECT_EQ(document->blockCount(), frm_mBox::kShownLines + 1);
    EXPECT_EQ(document->firstBlock().text(), earlierLinesMark(200000 - frm_mBox::kShownLines));
    EXPECT_EQ(document->firstBlock().next().text(), "row");
    EXPECT_EQ(document->lastBlock().text(), "the last row");
    QTextCursor end(document);
    end.movePosition(QTextCursor::End);
    EXPECT_TRUE(text->viewport()->rect().contains(text->cursorRect(end).center()));

    // One more line takes one more out of view; a window made afresh says
    // the same.
    ShowMessage(state, "second");
    platform::pumpEvents();
    EXPECT_EQ(document->blockCount(), frm_mBox::kShownLines + 1);
    EXPECT_EQ(document->firstBlock().text(), earlierLinesMark(200001 - frm_mBox::kShownLines));
    EXPECT_EQ(document->lastBlock().text(), "second");
    {
        frm_mBox again(state);
        EXPECT_EQ(again.txtMessage()->toPlainText(), text->toPlainText());
    }

    // A message long enough that the log drops most of the many lines:
    // the box did not show them and still says so; the mark never goes
    // down until OK.
    const QString letters(600000, QLatin1Char('z'));
    ShowMessage(state, letters);
    platform::pumpEvents();
    ASSERT_GT(state.messages.droppedLines(), 100000);
    ASSERT_TRUE(state.messages.text().startsWith("row\n")); // whole lines went
    EXPECT_EQ(document->firstBlock().text(), earlierLinesMark(200002 - frm_mBox::kShownLines));
    EXPECT_EQ(document->lastBlock().text(), platform::shownLines(letters));
    EXPECT_EQ(document->lastBlock().previous().text(), "second");
    {
        frm_mBox again(state);
        EXPECT_EQ(again.txtMessage()->toPlainText(), text->toPlainText());
    }

    // OK empties the box, the mark too.
    ShowMessage(state, QStringLiteral("row\n").repeated(40000));
    platform::pumpEvents();
    EXPECT_EQ(document->firstBlock().text(), earlierLinesMark(200002 + 40001 - frm_mBox::kShownLines));
    QTest::mouseClick(box.cmdOK(), Qt::LeftButton);
    ShowMessage(state, "short");
    platform::pumpEvents();
    EXPECT_EQ(text->toPlainText(), "short");
}

// A message of more lines than the log can hold (WRDATA quoting a file name
// of 200 000 short lines): the box shows its newest lines and its mark
// counts all the others, those the log dropped too, among them the line
// that says what failed; so do later messages, and a window made afresh.
TEST_F(WindowTest, TheMarkCountsEveryLineTheBoxDoesNotShowThoseTheLogDroppedToo)
{
    TemporaryDataRoot root;
    QTemporaryDir data;
    writeSetting("DataFiles/folder", data.path());
    frm_mBox box(state);
    box.show();
    const QString name = "x/" + QStringLiteral("abcdefgh\n").repeated(200000);
    flow.chain({flow.block("START"), flow.block("TEST_SET", {"s", name}),
                flow.block("WRDATA", {"s", "1", "2", "3", "4", "5"}), flow.block("TEST_SET", {"end", "1"}),
                flow.block("STOP")});
    runToEnd();
    ASSERT_EQ(run.getVar("end"), "1");
    platform::pumpEvents();
    QPlainTextEdit *text = box.txtMessage();
    const auto inBox = [&] {
        return newestLinesInBox(asShownInTheBox(state.messages.text()), state.messages.droppedLines());
    };
    ASSERT_GT(state.messages.droppedLines(), 0) << "more lines than the log holds";
    EXPECT_EQ(markedLines(text) + linesShown(text), 200001);
    EXPECT_EQ(text->toPlainText(), inBox());
    EXPECT_EQ(text->document()->lastBlock().text(), "\" is not a plain file name");

    // Later messages: every line since the last OK is shown or counted.
    struct Row {
        const char *what;
        QString message;
        qsizetype lines;
    };
    const Row rows[] = {
        {"a short one", "second", 1},
        {"more lines than the log holds", QStringLiteral("row\n").repeated(300000), 300001},
        {"one line longer than the log's bound", QString(1200000, QLatin1Char('z')), 1},
        {"lines of every break", QStringLiteral("a\rb\nc") + QChar(QChar::ParagraphSeparator) + "d" + QChar(0xfdd0) + "e"
                                     + QChar(0xfdd1) + "f",
         6},
        {"a short one again", "last", 1},
    };
    qsizetype lines = 200001;
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        const qsizetype markedBefore = markedLines(text);
        ShowMessage(state, row.message);
        lines += row.lines;
        platform::pumpEvents();
        EXPECT_GE(markedLines(text), markedBefore) << "the mark never goes down";
        EXPECT_EQ(markedLines(text) + linesShown(text), lines);
        EXPECT_EQ(text->toPlainText(), inBox());
        frm_mBox again(state);
        EXPECT_EQ(again.txtMessage()->toPlainText(), text->toPlainText());
    }
    EXPECT_EQ(overlongTexts(&box), QStringList());
}

// One message line longer than the log's bound ("Data file not written: ",
// a name of 1.2 million letters, and why): the window shows its start, what
// failed at its end and a mark counting exactly the characters between, as
// the message arrives and in a window made afresh from the log.
TEST_F(WindowTest, AMessageLineLongerThanTheLogsBoundShowsItsStartItsEndAndAnExactMark)
{
    const QString line = "Data file not written: " + QString(1200018, QLatin1Char('n')) + " (File name too long)";
    ASSERT_EQ(line.size(), 1200062);
    const QString variable = QStringLiteral("Variable: zz - not defined!");
    struct Row {
        const char *what;
        QStringList before;
    };
    const Row rows[] = {
        {"alone", {}},
        {"after a short message", {"first"}},
        // The log is then just within its bound: the line's cut still
        // takes it past that, and its oldest lines go.
        {"after messages filling the log", QStringList(MessageLog::kMaxChars / (variable.size() + 2), variable)},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        state.messages.clear();
        frm_mBox box(state);
        box.show();
        for (const QString &message : row.before)
            ShowMessage(state, message);
        ShowMessage(state, line);
        platform::pumpEvents();
        frm_mBox again(state);
        for (const frm_mBox *window : {&box, &again}) {
            const QPlainTextEdit *text = window->txtMessage();
            const QString shown = text->document()->lastBlock().text();
            EXPECT_TRUE(shown.startsWith("Data file not written: nnn")) << shown.left(40).toStdString();
            EXPECT_TRUE(shown.endsWith("nnn (File name too long)")) << shown.right(40).toStdString();
            const qsizetype leftOut = leftOutByLineCutMark(shown);
            EXPECT_EQ(leftOut + shown.size() - platform::shownLineCutMark(leftOut).size(), line.size());
            EXPECT_EQ(markedLines(text) + linesShown(text), row.before.size() + 1);
            EXPECT_EQ(overlongTexts(window), QStringList());
        }
    }
}

TEST_F(WindowTest, AMessageDuringARunDoesNotPauseIt)
{
    frm_mBox box(state);
    flow.chain({flow.block("START"), flow.block("TEST_SET", {"a", "1"}), flow.block("TEST_INC", {"undefined"}),
                flow.block("TEST_SET", {"b", "1"}), flow.block("STOP")});
    run.blocks().replaceBlock("TEST_INC", [](Interpreter &r, cBlock &b) {
        r.getVar(b.zParam[1]); // "not defined!"
        r.leaveBy();
    });
    runToEnd();
    EXPECT_TRUE(box.isVisible());
    EXPECT_EQ(run.getVar("b"), "1");
}

TEST_F(WindowTest, TheMessageWindowStandsClearOfItsOwnersMenus)
{
    QMainWindow owner;
    owner.menuBar()->addMenu(QStringLiteral("File"));
    owner.setGeometry(0, 0, 1600, 1000);
    owner.show();
    auto *box = new frm_mBox(state, &owner);
    ShowMessage(state, "one");
    ASSERT_TRUE(box->isVisible());
    const QRect placed = box->geometry();
    EXPECT_GE(placed.top(), owner.geometry().top() + 100);
    EXPECT_TRUE(owner.geometry().contains(placed)) << placed.x() << "," << placed.y();
    // Where the user moves it, it stays, also after OK.
    box->move(40, 300);
    box->cmdOK_click();
    ShowMessage(state, "two");
    EXPECT_EQ(box->pos(), QPoint(40, 300));
}
