// The variable, stack and message windows over their data.
#include "controls/xp_button.h"
#include "interpreter/message_window.h"
#include "interpreter/stack_window.h"
#include "interpreter/vars_window.h"
#include "model/helpers.h"
#include "run_fixture.h"

#include <QMainWindow>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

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
