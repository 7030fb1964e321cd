// The variable, stack and message windows over their data.
#include "controls/xp_button.h"
#include "interpreter/message_window.h"
#include "interpreter/stack_window.h"
#include "interpreter/vars_window.h"
#include "model/helpers.h"
#include "model/message_log.h"
#include "support/peak_memory.h"
#include "run_fixture.h"

#include <QMainWindow>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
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
    // The box holds the same lines and nothing beside them.
    QPlainTextEdit *text = box.txtMessage();
    QString shown = kept;
    shown.replace("\r\n", "\n").chop(1);
    EXPECT_EQ(text->toPlainText(), shown);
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
    ShowMessage(state, "");
    for (int i = 0; i < 400; ++i) {
        ShowMessage(state, QString::number(i) + piece);
        if (i % 97 == 0) {
            platform::pumpEvents();
            ASSERT_EQ(box.txtMessage()->toPlainText(), asShown(state.messages.text())) << i;
        }
    }
    EXPECT_EQ(box.txtMessage()->toPlainText(), asShown(state.messages.text()));
    EXPECT_LE(state.messages.text().size(), MessageLog::kMaxChars);
    EXPECT_FALSE(state.messages.text().startsWith("\r\n0")); // the oldest lines went

    // A window made afresh shows what the log kept.
    frm_mBox again(state);
    EXPECT_EQ(again.txtMessage()->toPlainText(), asShown(state.messages.text()));

    // A message longer than the whole bound leaves its end (without a
    // window: laying out one line of a megabyte is the box's own affair).
    ProgramState other;
    ShowMessage(other, "before");
    ShowMessage(other, QString(MessageLog::kMaxChars + 10, QLatin1Char('z')));
    EXPECT_EQ(other.messages.text(), QString(MessageLog::kKeptChars - 2, QLatin1Char('z')) + "\r\n");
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
