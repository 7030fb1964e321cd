// The expression builder: its line model key by key, and the window and the
// math expression dialog it hands the expression back to.
#include "blockedit/core_dialogs.h"
#include "blockedit/expression_builder.h"
#include "blockedit/math_expression_dialog.h"
#include "blockedit/variable_dialogs.h"
#include "dialog_fixture.h"

#include "editor/main_window.h"
#include "interpreter/interpreter.h"
#include "model/flowchart_file.h"
#include "support/wait.h"

#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using KeyAction = CalcModel::KeyAction;

// ---- The model ----

TEST(CalcModelTest, LoadsWithASelectedZeroThatTheFirstDigitReplaces)
{
    // The fresh line is a selected "0" with mNewEntry set, so 5 replaces it, whereas 6 is
    // appended.
    CalcModel m;
    EXPECT_EQ(m.line(), "0");
    EXPECT_EQ(m.selectedText(), "0");
    EXPECT_TRUE(m.mNewEntry);
    EXPECT_EQ(m.mMemory, "0");
    EXPECT_EQ(m.cmdFuncsCaption(), "&Abs");
    m.cmdNum_Click(5);
    EXPECT_EQ(m.line(), "5");
    m.cmdNum_Click(6);
    EXPECT_EQ(m.line(), "56");
    // Key 10 is the decimal point: "56" becomes "56." and then "56.1".
    m.cmdNum_Click(10);
    m.cmdNum_Click(1);
    EXPECT_EQ(m.line(), "56.1");
}

TEST(CalcModelTest, OperatorKeysOnAnEmptyOrZeroLine)
{
    struct Row {
        const char *line;
        int op;
        const char *expected;
    };
    // Operators 0 to 3 are +, -, * and /. On "0" the minus replaces the zero as a sign while the
    // other three are ignored; an empty line likewise takes the minus and ignores the plus. After
    // a minus another one is simply appended, hence "--".
    const Row rows[] = {
        {"0", 1, "-"}, {"0", 0, "0"}, {"0", 2, "0"}, {"0", 3, "0"}, {"", 1, "-"},
        {"", 0, ""},   {"7", 0, "7+"}, {"7", 3, "7/"}, {"-", 1, "--"},
    };
    for (const Row &r : rows) {
        CalcModel m;
        // setLine takes the text, the start of the selection and its length; here the caret stands
        // at the end with nothing selected.
        m.setLine(r.line, static_cast<int>(strlen(r.line)), 0);
        m.cmdOp_Click(r.op);
        EXPECT_EQ(m.line(), r.expected) << r.line << " op " << r.op;
    }
    // An operator replaces the selection.
    CalcModel m;
    // Position 2 with length 1 selects the "+". The caret ends behind the new "*", at 3, so typing
    // goes on from there.
    m.setLine("12+3", 2, 1);
    m.cmdOp_Click(2);
    EXPECT_EQ(m.line(), "12*3");
    EXPECT_EQ(m.selStart(), 3);
}

TEST(CalcModelTest, TheSignKeyNegatesTheWholeLineAndBack)
{
    CalcModel m;
    // The key edits the text: it removes a leading minus or puts one in front. No parentheses are
    // added, so in -12+3 the minus belongs to the 12 alone.
    m.setLine("-12+3", 0, 0);
    m.cmdRevSign_Click();
    EXPECT_EQ(m.line(), "12+3");
    EXPECT_EQ(m.selStart(), 4); // caret at the end
    m.cmdRevSign_Click();
    EXPECT_EQ(m.line(), "-12+3");
}

TEST(CalcModelTest, FunctionsFromTheMenuAndTheFunctionKey)
{
    CalcModel m;
    // Without a selection there is no argument to take over, and as the line still counts as a new
    // entry, the function replaces the "0" instead of following it.
    m.setCaret(1); // a click into the fresh line: no selection
    // Key 1 opens the menu, and the second argument is the entry chosen there. The caption of key
    // 0 is the entry's name with the ampersand moved to the front: "S&in" becomes "&Sin".
    m.cmdFuncs_Click(1, 7); // "S&in"
    EXPECT_EQ(m.line(), "Sin()");
    EXPECT_EQ(m.selStart(), 4); // between the parentheses
    EXPECT_EQ(m.selLength(), 0);
    EXPECT_EQ(m.cmdFuncsCaption(), "&Sin");
    EXPECT_EQ(m.mCheckedFunction, 7);
    EXPECT_FALSE(m.mNewEntry);

    // With a selection the function takes it as its argument.
    m.setLine("30", 0, 2);
    // Key 0 repeats the function chosen last, so no menu entry is passed.
    m.cmdFuncs_Click(0);
    EXPECT_EQ(m.line(), "Sin(30)");
    // Closing the menu without choosing inserts nothing.
    m.setLine("1+", 2, 0);
    // nullopt stands for a menu closed without a choice. The ticked function stays 7, while
    // mChosenFunction is -1 because this call chose nothing.
    m.cmdFuncs_Click(1, std::nullopt);
    EXPECT_EQ(m.line(), "1+");
    EXPECT_EQ(m.mCheckedFunction, 7);
    EXPECT_EQ(m.mChosenFunction, -1);
    // Not on a new entry: inserted at the caret.
    m.cmdFuncs_Click(1, 1); // "At&n"
    EXPECT_EQ(m.line(), "1+Atn()");
    EXPECT_EQ(m.cmdFuncsCaption(), "&Atn");
    // The selected "0" of a fresh line is an argument like any other.
    CalcModel fresh;
    // Here the "0" is still selected and so gets wrapped, unlike in the first case, where a click
    // had removed the selection. Abs is what key 0 holds at the start.
    fresh.cmdFuncs_Click(0);
    EXPECT_EQ(fresh.line(), "Abs(0)");
}

TEST(CalcModelTest, MemoryKeys)
{
    CalcModel m;
    m.setLine("42", 2, 0);
    // Store begins a new entry, which is why the next digit gives "7" and not "427".
    m.cmdMem_Click(0); // Store
    m.cmdNum_Click(7); // a new line
    EXPECT_EQ(m.line(), "7");
    m.cmdOp_Click(0);
    // Recall depends on how the line ends: after an operator the memory becomes the next operand,
    // after a digit it would run into the number and so replaces the line.
    m.cmdMem_Click(1); // Recall after "+": appended
    EXPECT_EQ(m.line(), "7+42");
    m.setLine("7+5", 3, 0);
    m.cmdMem_Click(1); // after a digit: in place of the line
    EXPECT_EQ(m.line(), "42");
    m.setLine("0", 0, 1);
    m.cmdMem_Click(1);
    EXPECT_EQ(m.line(), "42");
    m.setLine("9", 1, 0);
    // Line and memory change places, and the caret goes behind the two characters of "42".
    m.cmdMem_Click(2); // Exch
    EXPECT_EQ(m.line(), "42");
    EXPECT_EQ(m.mMemory, "9");
    EXPECT_EQ(m.selStart(), 2);
}

TEST(CalcModelTest, UndoReachesNineteenStatesAndStopsAtBothEnds)
{
    CalcModel m;
    // Undo and redo on a fresh builder change nothing.
    m.cmdUndoRedo_Click(0);
    EXPECT_EQ(m.line(), "0");
    m.cmdUndoRedo_Click(1);
    EXPECT_EQ(m.line(), "0");

    // 30 states: "1", "1+", "1+1", "1+1+", ...
    m.cmdNum_Click(1);
    QStringList states;
    // Fifteen rounds make a line of 31 characters, 16 ones with 15 plus signs between them. Each
    // earlier state is one character shorter, so the length tells which state was reached.
    for (int i = 0; i < 15; ++i) {
        m.cmdOp_Click(0); // saves the line before and after
        m.cmdNum_Click(1);
    }
    const QString newest = m.line();
    QStringList reached{newest};
    // 40 steps are more than there are states, so the loop surely runs into the lower end; a step
    // that changes nothing is not counted.
    for (int i = 0; i < 40; ++i) {
        m.cmdUndoRedo_Click(0);
        if (reached.last() != m.line())
            reached << m.line();
    }
    // The newest line and 18 steps back make 19. The last one reached has 31 - 18 = 13 characters,
    // that is 1+1+1+1+1+1+1.
    EXPECT_EQ(reached.size(), 19);
    EXPECT_FALSE(reached.contains("0"));
    // The oldest reached is the 19th newest state.
    EXPECT_EQ(reached.last(), newest.left(newest.size() - 18));
    // Redo walks back to the newest and no further.
    for (int i = 0; i < 40; ++i)
        m.cmdUndoRedo_Click(1);
    EXPECT_EQ(m.line(), newest);

    // A new state after undo cuts off the redo states.
    m.cmdUndoRedo_Click(0);
    // Two steps back leave states ahead to redo. The operator key saves a new line in their place,
    // so redo finds nothing and keeps the line.
    m.cmdUndoRedo_Click(0);
    m.cmdOp_Click(2);
    const QString branched = m.line();
    m.cmdUndoRedo_Click(1);
    EXPECT_EQ(m.line(), branched);
}

TEST(CalcModelTest, TypedKeys)
{
    CalcModel m;
    // 13 is Enter and 27 is Escape. The result tells the window what to do: Discard swallows the
    // key, Type lets the text box insert it, Calc runs the check and Unload closes the builder.
    // Enter on "0" or on an empty line is swallowed, as there is nothing to check.
    EXPECT_EQ(m.txtCalc_KeyPress(13), KeyAction::Discard); // Enter on "0"
    m.setLine("", 0, 0);
    EXPECT_EQ(m.txtCalc_KeyPress(13), KeyAction::Discard);
    m.setLine("2", 1, 0);
    EXPECT_EQ(m.txtCalc_KeyPress(13), KeyAction::Calc);
    EXPECT_EQ(m.txtCalc_KeyPress(27), KeyAction::Unload);
    // Operators are put in by the model (also on "0"), with undo states.
    m.setLine("0", 0, 1);
    // A typed operator differs from its button: cmdOp_Click(2) leaves "0" alone, whereas the typed
    // "*" replaces the zero. Discard comes back because the model has already put the character
    // in; typing it as well would double it.
    EXPECT_EQ(m.txtCalc_KeyPress('*'), KeyAction::Discard);
    EXPECT_EQ(m.line(), "*");
    m.cmdUndoRedo_Click(0);
    EXPECT_EQ(m.line(), "*"); // "0" is no state: nothing before it
    // Other keys are typed by the text box, without an undo state.
    m.setLine("*5", 2, 0);
    // The model leaves these keys to the text box, which is absent here, so setLine below brings
    // in the typed characters.
    EXPECT_EQ(m.txtCalc_KeyPress('('), KeyAction::Type);
    EXPECT_EQ(m.txtCalc_KeyPress('x'), KeyAction::Type);
    m.setLine("*5x", 3, 0);
    m.cmdUndoRedo_Click(0);
    EXPECT_EQ(m.line(), "*"); // the typed text was not a state of its own
    // A blank saves a state and ends a new entry.
    CalcModel b;
    b.setLine("1", 1, 0);
    // The result is Type, so the box still inserts the blank itself.
    EXPECT_EQ(b.txtCalc_KeyPress(' '), KeyAction::Type);
    EXPECT_FALSE(b.mNewEntry);
}

TEST(CalcModelTest, TheCheckAcceptsExpressionsAndNamesWhatIsWrong)
{
    struct Row {
        const char *line, *failure;
    };
    // An empty failure means accepted. Function names are matched without regard to case, as SIN
    // and sqr show. 1/0 fails because the check evaluates the expression and does not just parse
    // it. A bare name such as x must be followed by a parenthesis, so variables are refused.
    const Row rows[] = {
        {"2+3", ""},
        {"2*(3+4)", ""},
        {"SIN(1) + sqr(4)", ""},
        {"1/0", "Sorry, you cannot divide by zero."},
        {"x+1", "Expected (, got '+'"},
        {"2+", "Syntax error, token = ''"},
        {"foo(1)", "foo() error: Undefined function 'foo'"},
    };
    for (const Row &r : rows) {
        CalcModel m;
        m.setLine(r.line, 0, 0);
        // Cleared first, so that true afterwards can come from the check alone: an accepted line
        // starts a new entry, a refused one stays open for correction.
        m.mNewEntry = false;
        EXPECT_EQ(m.cmdCalc_Click(), r.failure) << r.line;
        // The line is not replaced by its value: 2+3 stays 2+3 and does not become 5.
        EXPECT_EQ(m.line(), r.line);
        EXPECT_EQ(m.mNewEntry, *r.failure == '\0') << r.line;
    }
}

TEST(CalcModelTest, TheHelpTextIsTheOperatorListJoinedByCrLf)
{
    const QString text = CalcModel::helpText();
    const QStringList lines = text.split("\r\n");
    ASSERT_EQ(lines.size(), 17);
    EXPECT_EQ(lines[0], " This calculator recognizes the following operators and sub-    ");
    EXPECT_EQ(lines[1], "  expressions, listed by precedence from highest to lowest:");
    EXPECT_EQ(lines[2], "");
    EXPECT_EQ(lines[3], "        - Math functions,  parentheses  ( )");
    EXPECT_EQ(lines[7], "        - Integer division  \\");
    EXPECT_EQ(lines[10], "        - Relational operators  =   <>   <   >   <=   >=");
    EXPECT_EQ(lines[16], "        - IMP");
    EXPECT_FALSE(text.endsWith("\n"));
    // Equal counts mean that no line feed stands without its carriage return.
    EXPECT_EQ(text.count('\n'), text.count("\r\n"));
}

// ---- The window and the dialog ----

namespace {

// Records what the builder does with its notification icon, so the tests need no real notification
// area.
struct FakeNotifyIcon : NotifyIcon {
    // The answer of available(); a test clears it to act as a desktop without a notification area.
    bool tray = true;
    bool isShown = false;
    QString tooltip;
    // Points to the caller's menu, which is not deleted here; remove() resets isShown and leaves
    // this as it was.
    QMenu *menu = nullptr;
    bool available() const override { return tray; }
    void add(const QIcon &, const QString &tip, QMenu *m) override
    {
        isShown = true;
        tooltip = tip;
        menu = m;
    }
    void remove() override { isShown = false; }
    bool shown() const override { return isShown; }
    void leftClick() { emit leftClicked(); }
};

struct BuilderTest : DialogTest {
    // Owned by the builder once setNotifyIcon has taken it, so the pointer holds just as long as
    // that builder lives.
    FakeNotifyIcon *icon = nullptr;

    // Opens the math expression dialog of a new block; `inDialog` works it.
    BlockPtr newExpressionBlock(const std::function<void(frmMathExpression &)> &inDialog)
    {
        // Queued first, because create returns after the dialog has been closed.
        onShow<frmMathExpression>(inDialog);
        return create("MATHEXPRESSION", {200, 100});
    }
    // Presses "Expression Builder" and works the builder with `inBuilder`.
    void openBuilder(frmMathExpression &d, const std::function<void(frmCalc &)> &inBuilder)
    {
        // The click below calls this hook with the builder. It holds inBuilder by reference, so it
        // is set anew for each press.
        d.showBuilder = [&](frmCalc &calc) {
            // The fake is handed over once per test: a builder that was merely hidden comes back
            // with the one it has.
            if (!icon) {
                auto fake = std::make_unique<FakeNotifyIcon>();
                icon = fake.get();
                calc.setNotifyIcon(std::move(fake));
            }
            // Unless a test calls choose, a menu closes without a choice, so no real popup waits
            // for the mouse.
            calc.popupMenu = [](QMenu &) -> QAction * { return nullptr; };
            inBuilder(calc);
        };
        d.Command2->performClick();
    }
    static void choose(frmCalc &calc, QAction *action)
    {
        // The answer holds for each menu from now on, until choose is called again or openBuilder
        // resets it.
        calc.popupMenu = [action](QMenu &) { return action; };
    }
    // Null once the builder is closed; a hidden builder is still found.
    frmCalc *builder() { return frmCalc::loaded(w()); }
};

} // namespace

TEST_F(BuilderTest, TheDialogStoresItsTextsUncheckedAndRemembersOnlyTheVariable)
{
    const BlockPtr b = newExpressionBlock([](frmMathExpression &d) {
        EXPECT_EQ(d.windowTitle(), "Math Expression");
        EXPECT_EQ(d.Command2->Caption(), "Expression Builder");
        d.cboxVarMathExp->setEditText("y");
        // The open parenthesis makes this no valid expression and the dialog still stores it: the
        // check belongs to the builder.
        d.txtmathExp->setText("a*b + c(");
        ok(d);
    });
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->zAction, "MATHEXPRESSION");
    EXPECT_EQ(b->zParam[1], "y");
    EXPECT_EQ(b->zParam[2], "a*b + c(");
    EXPECT_EQ(host->lists.ListBox_vars_vals, QStringList{"y"});

    // Edit shows both; Exit keeps the block.
    onShow<frmMathExpression>([](frmMathExpression &d) {
        EXPECT_EQ(d.cboxVarMathExp->currentText(), "y");
        EXPECT_EQ(d.txtmathExp->text(), "a*b + c(");
        exit(d);
    });
    edit(b);
    EXPECT_EQ(b->zParam[2], "a*b + c(");
}

TEST_F(BuilderTest, KeysComposeTheExpressionAndEqualsHandsItBack)
{
    const BlockPtr b = newExpressionBlock([&](frmMathExpression &d) {
        // Differs from both "0" and the result, so it shows whether the builder picks the text up
        // and whether "=" replaces it.
        d.txtmathExp->setText("old");
        openBuilder(d, [](frmCalc &calc) {
            EXPECT_EQ(calc.lblCaption->text(), " Maths Expression Builder");
            EXPECT_EQ(calc.txtCalc->text(), "0"); // never the dialog's text
            calc.cmdNum[2]->click();
            calc.cmdOp[0]->click();
            calc.cmdNum[3]->click();
            EXPECT_EQ(calc.txtCalc->text(), "2+3");
            calc.cmdCalc->click();
        });
        EXPECT_EQ(d.txtmathExp->text(), "2+3");
        EXPECT_EQ(builder(), nullptr); // closed and gone
        ok(d);
    });
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->zParam[2], "2+3");
    EXPECT_TRUE(ui.boxes.empty());
}

TEST_F(BuilderTest, TypedKeysGoThroughTheModelAndEnterChecks)
{
    newExpressionBlock([&](frmMathExpression &d) {
        openBuilder(d, [](frmCalc &calc) {
            // The button replaces the "0". Of the typed keys, operators go in through the model
            // and the parenthesis through the text box, and they must still land in the right
            // order.
            calc.cmdNum[2]->click();
            QTest::keyClicks(calc.txtCalc, "*(3+4)");
            EXPECT_EQ(calc.txtCalc->text(), "2*(3+4)");
            QTest::keyClick(calc.txtCalc, Qt::Key_Return);
        });
        EXPECT_EQ(d.txtmathExp->text(), "2*(3+4)");
        exit(d);
    });
}

TEST_F(BuilderTest, AFailedCheckSaysWhyAndKeepsTheBuilderAndTheDialogText)
{
    newExpressionBlock([&](frmMathExpression &d) {
        d.txtmathExp->setText("keep");
        openBuilder(d, [&](frmCalc &calc) {
            QTest::keyClicks(calc.txtCalc, "1/0");
            calc.cmdCalc->click();
            ASSERT_EQ(ui.boxes.size(), 1u);
            EXPECT_EQ(ui.boxes[0].text, "Sorry, you cannot divide by zero.");
            EXPECT_EQ(ui.boxes[0].icon, platform::MsgIcon::Information);
            EXPECT_EQ(ui.boxes[0].title, ""); // the program's default title
            EXPECT_EQ(calc.txtCalc->text(), "1/0");
            EXPECT_FALSE(calc.unloadRequested());
            // setText goes round the key handling. Key_Enter is the keypad's key, Key_Return the
            // main one; both run the check.
            calc.txtCalc->setText("x+1");
            QTest::keyClick(calc.txtCalc, Qt::Key_Enter);
            ASSERT_EQ(ui.boxes.size(), 2u);
            EXPECT_EQ(ui.boxes[1].text, "Expected (, got '+'");
            calc.cmdExit->click(); // "X"
        });
        EXPECT_EQ(d.txtmathExp->text(), "keep");
        EXPECT_EQ(builder(), nullptr);
        // Escape leaves the text too, and a new builder starts from "0".
        openBuilder(d, [](frmCalc &calc) {
            // The "x+1" is gone: closing the builder drops its state, while hiding it would keep
            // the line.
            EXPECT_EQ(calc.txtCalc->text(), "0");
            calc.cmdNum[9]->click();
            QTest::keyClick(calc.txtCalc, Qt::Key_Escape);
        });
        EXPECT_EQ(d.txtmathExp->text(), "keep");
        EXPECT_EQ(builder(), nullptr);
        exit(d);
    });
}

TEST_F(BuilderTest, TheFunctionMenuInsertsAroundTheSelectionAndTicksTheChoice)
{
    newExpressionBlock([&](frmMathExpression &d) {
        openBuilder(d, [](frmCalc &calc) {
            calc.txtCalc->setCursorPosition(1); // no selection on the fresh line
            // The answer is set before the click, because the click opens the menu at once.
            choose(calc, calc.mnuFuncs[7]);
            calc.cmdFuncs[1]->click();
            EXPECT_EQ(calc.txtCalc->text(), "Sin()");
            EXPECT_EQ(calc.txtCalc->cursorPosition(), 4);
            EXPECT_EQ(calc.cmdFuncs[0]->text(), "&Sin");
            EXPECT_TRUE(calc.mnuFuncs[7]->isChecked());
            EXPECT_FALSE(calc.mnuFuncs[0]->isChecked());
            // The caret stands between the parentheses, so typing gives Sin(30). Key 0 then wraps
            // the whole selected line in the same function again.
            QTest::keyClicks(calc.txtCalc, "30");
            calc.txtCalc->selectAll();
            calc.cmdFuncs[0]->click();
            EXPECT_EQ(calc.txtCalc->text(), "Sin(Sin(30))");
            calc.cmdExit->click();
        });
        exit(d);
    });
}

TEST_F(BuilderTest, DetailsShowsTheHelpTextAndTheBoxIsNotBehindATopmostBuilder)
{
    // Notes while each box is up whether the builder is topmost, then lets RecordingUi record the
    // box. Reading the flag afterwards would be too late, since it has been set again by then.
    struct TopmostUi : RecordingUi {
        QPointer<frmCalc> calc;
        std::vector<bool> topmostDuringBox;
        platform::MsgResult messageBox(const QString &text, platform::MsgButtons buttons, platform::MsgIcon i,
                                       const QString &title) override
        {
            topmostDuringBox.push_back(calc->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
            return RecordingUi::messageBox(text, buttons, i, title);
        }
    } topmostUi;
    newExpressionBlock([&](frmMathExpression &d) {
        openBuilder(d, [&](frmCalc &calc) {
            // Set before the first box, since messageBox reads the window flags through this
            // pointer.
            topmostUi.calc = &calc;
            EXPECT_TRUE(calc.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
            EXPECT_TRUE(calc.mnuOnTop->isChecked());
            choose(calc, calc.mnuInfo);
            calc.cmdInfo->click();
            ASSERT_EQ(topmostUi.boxes.size(), 1u);
            EXPECT_EQ(topmostUi.boxes[0].text, CalcModel::helpText());
            EXPECT_EQ(topmostUi.boxes[0].icon, platform::MsgIcon::Information);
            EXPECT_EQ(topmostUi.topmostDuringBox, std::vector<bool>{false});
            EXPECT_TRUE(calc.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
            // "Always On Top" off: it stays off, also around a box.
            choose(calc, calc.mnuOnTop);
            calc.cmdInfo->click();
            EXPECT_FALSE(calc.alwaysOnTop());
            EXPECT_FALSE(calc.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
            // The builder goes back to the state it had before the box; setting the flag
            // regardless would make it topmost again here.
            calc.DisplayMessage("x");
            EXPECT_FALSE(calc.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
            choose(calc, calc.mnuExit);
            calc.cmdInfo->click();
        });
        EXPECT_EQ(builder(), nullptr);
        exit(d);
    });
}

TEST_F(BuilderTest, MinimisedTheBuilderKeepsItsLineAndHandsNothingToAClosedDialog)
{
    newExpressionBlock([&](frmMathExpression &d) {
        openBuilder(d, [&](frmCalc &calc) {
            QTest::keyClicks(calc.txtCalc, "12");
            calc.cmdMem[0]->click();
            choose(calc, calc.mnuMin);
            // Minimising returns control to the dialog while the builder stays loaded.
            calc.cmdInfo->click();
        });
        // Back in the dialog; the builder is hidden with a notification icon.
        ASSERT_NE(builder(), nullptr);
        EXPECT_TRUE(icon->shown());
        EXPECT_EQ(icon->tooltip, "Calculator");
        EXPECT_EQ(icon->menu, builder()->mnuTray);
        EXPECT_FALSE(builder()->isVisible());
        exit(d);
    });
    // The dialog is gone; the builder is not, and "=" now reaches nothing.
    frmCalc *calc = builder();
    ASSERT_NE(calc, nullptr);
    EXPECT_EQ(calc->target(), nullptr);
    icon->leftClick();
    EXPECT_FALSE(icon->shown());
    // Shows the real deletion, which builder() cannot: it is null as soon as the builder is
    // closed, even while the object waits to be deleted.
    QPointer<frmCalc> guard(calc);
    calc->cmdCalc->click();
    EXPECT_EQ(builder(), nullptr);
    // Carries out pending deferred deletions now, as the test does not return to an event loop
    // before the next line.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(guard.isNull());
}

TEST_F(BuilderTest, TheBuilderComesBackThroughExpressionBuilderWithItsState)
{
    newExpressionBlock([&](frmMathExpression &d) {
        openBuilder(d, [&](frmCalc &calc) {
            QTest::keyClicks(calc.txtCalc, "7*");
            // The button does the same as the menu's minimise entry: it hides the builder and
            // shows the icon.
            calc.cmdHide->click();
        });
        ASSERT_TRUE(icon->shown());
        // The icon menu's "&Show" only removes the icon.
        icon->menu->findChild<QAction *>("mnuTrayShow")->trigger();
        EXPECT_FALSE(icon->shown());
        openBuilder(d, [&](frmCalc &calc) {
            // It is the same builder, so the unfinished "7*" is still there and 6 completes it.
            EXPECT_EQ(calc.txtCalc->text(), "7*");
            calc.cmdNum[6]->click();
            calc.cmdCalc->click();
        });
        EXPECT_EQ(d.txtmathExp->text(), "7*6");
        ok(d);
    });
}

TEST_F(BuilderTest, WithoutANotificationAreaMinimiseOnlyHides)
{
    newExpressionBlock([&](frmMathExpression &d) {
        openBuilder(d, [&](frmCalc &calc) {
            // Cleared before the click, because the answer counts at the moment of hiding.
            icon->tray = false;
            calc.cmdHide->click();
        });
        EXPECT_FALSE(icon->shown());
        ASSERT_NE(builder(), nullptr);
        EXPECT_FALSE(builder()->unloadRequested());
        exit(d);
    });
}

// START, x = 5, y = 2*(3+4) from the builder, z = x + y, OUTPUT z, STOP:
// built through the dialogs, run, saved, opened again and edited.
TEST_F(BuilderTest, AFlowchartBuiltThroughTheDialogsRunsSavesAndEditsAsTyped)
{
    // Kept in the order of the flow, because the lines are drawn between neighbours further down.
    std::vector<BlockPtr> chain;
    chain.push_back(block("id1", 200, 20, "START"));
    onShow<frmSET>([](frmSET &d) {
        d.cboxVarName->setEditText("x");
        d.txtVarValue->setEditText("5");
        ok(d);
    });
    chain.push_back(create("DEFINITION", {240, 100}));
    onShow<frmMathExpression>([&](frmMathExpression &d) {
        d.cboxVarMathExp->setEditText("y");
        // Buttons and typed keys take turns: 2, *, (3, +, 4 and ) give 2*(3+4). This needs the
        // caret to stay at the end after each button.
        openBuilder(d, [](frmCalc &calc) {
            calc.cmdNum[2]->click();
            calc.cmdOp[2]->click();
            QTest::keyClicks(calc.txtCalc, "(3");
            calc.cmdOp[0]->click();
            calc.cmdNum[4]->click();
            QTest::keyClicks(calc.txtCalc, ")");
            calc.cmdCalc->click();
        });
        ok(d);
    });
    chain.push_back(create("MATHEXPRESSION", {240, 180}));
    onShow<frmMathOP>([](frmMathOP &d) {
        d.cboxResult->setEditText("z");
        d.cboxOperand1->setEditText("x");
        // Entry 0 is the plus, as the caption and the reopened dialog show below.
        d.cboxOperation->setCurrentIndex(0);
        d.cboxOperand2->setEditText("y");
        ok(d);
    });
    chain.push_back(create("ARITHMETIC", {240, 260}));
    onShow<frmDlgOutput>([](frmDlgOutput &d) {
        d.cboxVarName->setEditText("z");
        ok(d);
    });
    chain.push_back(create("OUTPUT", {240, 340}));
    // STOP has no dialog, so nothing is queued for it.
    chain.push_back(create("STOP", {240, 420}));
    for (const BlockPtr &b : chain)
        ASSERT_NE(b, nullptr);
    // Six blocks give five lines. Writing i + 1 < size avoids size - 1, which would wrap round for
    // an empty list.
    for (std::size_t i = 0; i + 1 < chain.size(); ++i)
        state.theLineCollection.AddLine(chain[i]->TagID(), chain[i + 1]->TagID(), "");

    // Saved first, as Run asks for; then run.
    QTemporaryDir dir;
    const QString path = dir.filePath("sum.wkz");
    ASSERT_TRUE(SAVE_FILE(state, path));
    EXPECT_FALSE(state.gModified);
    Interpreter &run = w().interpreter();
    w().Image11->performClick(); // Run
    // The click returns while the flowchart may still be running, so the console is read after the
    // run has ended.
    ASSERT_TRUE(waitUntil([&] { return !run.isRunActive(); }, 10000));
    EXPECT_TRUE(ui.boxes.empty());
    EXPECT_EQ(state.messages.text(), "");
    // x is 5 and y is 2*(3+4) = 14, so z is 19.
    EXPECT_EQ(run.console.line(0), " 19"); // the message is empty, the value follows a blank

    ASSERT_TRUE(load_FILE(state, path));
    // The blanks belong to the captions: the first ends with two, the others with one.
    const char *captions[] = {" SET x = 5  ", " y = 2*(3+4) ", " z = x + y "};
    for (int i = 0; i < 3; ++i) {
        // Item counts from 1 and START is item 1, so i from 0 to 2 gives items 2 to 4, the three
        // blocks that set x, y and z.
        const BlockPtr b = state.theBlockCollection.Item(i + 2);
        EXPECT_EQ(b->sCaption, captions[i]) << i;
    }
    // Each dialog is opened on the loaded block and confirmed unchanged. OK writes the block again
    // from the dialog's fields, so a mistake in reading or in writing would show in the captions
    // compared at the end.
    onShow<frmSET>([](frmSET &d) {
        EXPECT_EQ(d.cboxVarName->currentText(), "x");
        EXPECT_EQ(d.txtVarValue->currentText(), "5");
        ok(d);
    });
    edit(state.theBlockCollection.Item(2));
    onShow<frmMathExpression>([](frmMathExpression &d) {
        EXPECT_EQ(d.cboxVarMathExp->currentText(), "y");
        EXPECT_EQ(d.txtmathExp->text(), "2*(3+4)");
        ok(d);
    });
    edit(state.theBlockCollection.Item(3));
    onShow<frmMathOP>([](frmMathOP &d) {
        EXPECT_EQ(d.cboxOperation->currentText(), "+");
        EXPECT_EQ(d.cboxOperand1->currentText(), "x");
        EXPECT_EQ(d.cboxOperand2->currentText(), "y");
        EXPECT_EQ(d.cboxResult->currentText(), "z");
        ok(d);
    });
    edit(state.theBlockCollection.Item(4));
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(state.theBlockCollection.Item(i + 2)->sCaption, captions[i]) << i;
}
