// A box that shows a text cut is read-only while it does: typing anywhere
// in it changes nothing and says why, select all and type replaces the
// whole text as one edit that undo takes back, a copy gives what the box
// stands for, and a box given another text is editable again. The same for
// every kind of box. Driven as a user does: the window shown and active, a
// click into the box, keys sent to the window.
#include "controls/cut_text_box.h"
#include "controls/key_note.h"
#include "platform/shown_text.h"
#include "support/user_input.h"
#include "support/window_manager.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDrag>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>

namespace {

// The whole text the boxes stand for, and its cut form: its first 1 500
// characters, the mark and its last 500.
const QString &whole()
{
    static const QString text = QStringLiteral("word ").repeated(20000);
    return text;
}

const cutTextBox::CutPtr &theCut()
{
    static const cutTextBox::CutPtr held = [] {
        cutTextBox::Cut c{{}, whole(), {}};
        c.shown = platform::shownText(whole(), platform::kShownLineChars, platform::kShownChars, &c.leftOut);
        return std::make_shared<const cutTextBox::Cut>(std::move(c));
    }();
    return held;
}

const cutTextBox::Cut &cut()
{
    return *theCut();
}

struct Box {
    const char *what;
    std::function<QWidget *(QWidget *parent)> make;
    std::function<void(QWidget *, const QString &)> set;
    std::function<QString(QWidget *)> text;
    std::function<QWidget *(QWidget *)> typing; // the text box proper
};

std::vector<Box> boxes()
{
    const auto line = [](QWidget *w) { return static_cast<QLineEdit *>(w); };
    const auto area = [](QWidget *w) { return static_cast<QPlainTextEdit *>(w); };
    const auto combo = [](QWidget *w) { return static_cast<QComboBox *>(w); };
    return {
        {"one-line box", [](QWidget *p) -> QWidget * { auto *b = new QLineEdit(p); b->setMaxLength(1 << 30); return b; },
         [=](QWidget *w, const QString &t) { line(w)->setText(t); }, [=](QWidget *w) { return line(w)->text(); },
         [](QWidget *w) { return w; }},
        {"multi-line box", [](QWidget *p) -> QWidget * { return new QPlainTextEdit(p); },
         [=](QWidget *w, const QString &t) { area(w)->setPlainText(t); },
         [=](QWidget *w) { return area(w)->toPlainText(); }, [](QWidget *w) { return w; }},
        {"editable combo box",
         [](QWidget *p) -> QWidget * {
             auto *c = new QComboBox(p);
             c->setEditable(true);
             c->lineEdit()->setMaxLength(1 << 30);
             c->addItems({QStringLiteral("listed")});
             return c;
         },
         [=](QWidget *w, const QString &t) { combo(w)->setEditText(t); },
         [=](QWidget *w) { return combo(w)->currentText(); }, [=](QWidget *w) { return combo(w)->lineEdit(); }},
    };
}

class CutTextBoxTest : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override
    {
        box = boxes()[GetParam()];
        window = std::make_unique<QWidget>();
        auto *layout = new QVBoxLayout(window.get());
        widget = box.make(window.get());
        other = new QLineEdit(window.get());
        layout->addWidget(widget);
        layout->addWidget(other);
        window->resize(400, 200);
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        typing = box.typing(widget);
        fill(cut().shown);
        // The owner fills the box itself: the box holds the cut while it
        // is not edited since (an undo back to it counts as not edited).
        cutTextBox::watch(typing, [this] { return givenCut && !cutTextBox::editedSinceFilled(typing) ? theCut() : nullptr; });
    }

    void TearDown() override { keyNote::hide(); }

    // Filled with its signals blocked, as some dialogs fill their boxes.
    void fill(const QString &text)
    {
        const QSignalBlocker quiet(widget);
        give(text);
    }
    void give(const QString &text)
    {
        givenCut = cutTextBox::isTheText(text, cut().shown);
        box.set(widget, text);
    }

    // A click into the box, near its top left, and keys, through the window.
    void click(Qt::MouseButton button = Qt::LeftButton) { userInput::click(typing, button, QPoint(20, 10)); }
    void key(Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier) { userInput::key(typing, k, modifiers); }
    void type(const QString &text) { userInput::type(typing, text); }
    // To the end (the start) of the text: a one-line box knows no Ctrl+End.
    void toEnd()
    {
        key(Qt::Key_End, Qt::ControlModifier);
        key(Qt::Key_End);
    }
    void toStart()
    {
        key(Qt::Key_Home, Qt::ControlModifier);
        key(Qt::Key_Home);
    }
    void repeat(int times, Qt::Key k, Qt::KeyboardModifiers modifiers)
    {
        for (int i = 0; i < times; ++i)
            key(k, modifiers);
    }

    QString text() const { return box.text(widget); }

    Box box;
    std::unique_ptr<QWidget> window;
    QWidget *widget = nullptr;
    QWidget *typing = nullptr;
    QLineEdit *other = nullptr;
    bool givenCut = false;
};

TEST_P(CutTextBoxTest, TypingIntoACutChangesNothingAndTheBoxSaysHowLongTheTextIs)
{
    click();
    EXPECT_TRUE(cutTextBox::isGuarded(typing));
    EXPECT_EQ(typing->toolTip(), cutTextBox::note(whole().size()));
    for (const auto &[to, modifiers] : {std::pair{Qt::Key_End, Qt::ControlModifier}, {Qt::Key_Home, Qt::NoModifier}}) {
        key(to, modifiers);
        type(QStringLiteral(" END"));
        key(Qt::Key_Backspace);
        key(Qt::Key_Delete);
        key(Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(text(), cut().shown);
    }
    // A part selected and typed over changes nothing either.
    key(Qt::Key_Right, Qt::ShiftModifier);
    type(QStringLiteral("x"));
    EXPECT_EQ(text(), cut().shown);
    // The note says why, where the user types.
    auto *shown = qobject_cast<QLabel *>(keyNote::shown());
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->text(), cutTextBox::note(whole().size()));
}

TEST_P(CutTextBoxTest, SelectAllAndTypeReplacesTheWholeText)
{
    struct Row {
        const char *what;
        std::function<void()> keys;
        QString expected;
    };
    const Row rows[] = {
        {"typed", [this] { type(QStringLiteral("new")); }, QStringLiteral("new")},
        {"Delete, then typed",
         [this] {
             key(Qt::Key_Delete);
             type(QStringLiteral("ab"));
         },
         QStringLiteral("ab")},
        {"Backspace", [this] { key(Qt::Key_Backspace); }, QString()},
        {"pasted",
         [this] {
             QGuiApplication::clipboard()->setText(QStringLiteral("from the clipboard"));
             key(Qt::Key_V, Qt::ControlModifier);
         },
         QStringLiteral("from the clipboard")},
        // Cut: the clipboard takes the whole text, never the cut form.
        {"cut out",
         [this] {
             key(Qt::Key_X, Qt::ControlModifier);
             EXPECT_TRUE(QGuiApplication::clipboard()->text() == whole());
         },
         QString()},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        fill(cut().shown);
        click();
        ASSERT_TRUE(cutTextBox::isGuarded(typing));
        key(Qt::Key_A, Qt::ControlModifier);
        row.keys();
        EXPECT_EQ(text(), row.expected);
        EXPECT_FALSE(cutTextBox::isGuarded(typing));
        // Editable from then on, its own tooltip back.
        type(QStringLiteral("z"));
        EXPECT_EQ(text(), row.expected + u'z');
        EXPECT_EQ(typing->toolTip(), QString());
    }
}

TEST_P(CutTextBoxTest, OneUndoBringsTheCutBackGuardedAndRedoTheReplacement)
{
    struct Row {
        const char *what;
        std::function<void()> replace;
        QString replaced;
    };
    const Row rows[] = {
        {"typed", [this] { type(QStringLiteral("short")); }, QStringLiteral("short")},
        {"Backspace", [this] { key(Qt::Key_Backspace); }, QString()},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        fill(cut().shown);
        click();
        key(Qt::Key_A, Qt::ControlModifier);
        row.replace();
        ASSERT_EQ(text(), row.replaced);
        key(Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(text(), cut().shown);
        // Guarded again at once: read-only, and typing is refused.
        EXPECT_EQ(typing->toolTip(), cutTextBox::note(whole().size()));
        key(Qt::Key_End);
        type(QStringLiteral("x"));
        EXPECT_EQ(text(), cut().shown);
        EXPECT_TRUE(cutTextBox::isGuarded(typing));
        // Redo takes the replacement again, and the box is editable.
        key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        EXPECT_EQ(text(), row.replaced);
        EXPECT_FALSE(cutTextBox::isGuarded(typing));
    }
}

TEST_P(CutTextBoxTest, ACopyGivesWhatTheBoxStandsForAndNeverTheMark)
{
    const platform::LeftOut &mark = cut().leftOut.at(0);
    QClipboard *clipboard = QGuiApplication::clipboard();
    click();
    // All of it: the whole text.
    key(Qt::Key_A, Qt::ControlModifier);
    // The window system's selection (X11), where there is one, too.
    if (clipboard->supportsSelection())
        EXPECT_TRUE(clipboard->text(QClipboard::Selection) == whole()) << clipboard->text(QClipboard::Selection).size();
    key(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(clipboard->text().size(), whole().size());
    EXPECT_TRUE(clipboard->text() == whole());

    // From within the mark to the end: all the mark leaves out, and the end.
    toEnd();
    repeat(cut().shown.size() - mark.at - mark.markChars + 5, Qt::Key_Left, Qt::ShiftModifier);
    key(Qt::Key_C, Qt::ControlModifier);
    EXPECT_TRUE(clipboard->text() == whole().sliced(mark.from)) << clipboard->text().size();

    // A part shown as it is: as it is.
    toStart();
    repeat(10, Qt::Key_Right, Qt::ShiftModifier);
    key(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(clipboard->text(), whole().first(10));

    // The context menu's Copy with all selected.
    key(Qt::Key_A, Qt::ControlModifier);
    clipboard->clear();
    click(Qt::RightButton);
    QMenu *menu = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())); }));
    QAction *copy = nullptr;
    for (QAction *item : menu->actions()) {
        if (item->text().remove(u'&').startsWith(QStringLiteral("Copy")))
            copy = item;
    }
    ASSERT_NE(copy, nullptr);
    ASSERT_TRUE(copy->isEnabled());
    copy->trigger();
    menu->close();
    EXPECT_TRUE(clipboard->text() == whole()) << clipboard->text().size();
    EXPECT_EQ(text(), cut().shown);
}

// A drag of the selection out of a multi-line box (one-line boxes do not
// drag) carries what the box stands for: dropped into another box, the
// whole text.
class CutTextBoxDragTest : public CutTextBoxTest {};

TEST_P(CutTextBoxDragTest, ADragOfAllOfACutDropsTheWholeText)
{
    if (!underWindowManager())
        GTEST_SKIP() << "offscreen windows do not drag: this runs under the window manager";
    auto *area = qobject_cast<QPlainTextEdit *>(typing);
    ASSERT_NE(area, nullptr);
    click();
    key(Qt::Key_A, Qt::ControlModifier);
    ASSERT_TRUE(cutTextBox::isGuarded(typing));
    other->clear();
    other->setMaxLength(1 << 30);
    QWindow *handle = window->windowHandle();
    QTextCursor third(area->document());
    third.setPosition(3);
    const QPoint from = area->viewport()->mapTo(window.get(), area->cursorRect(third).center());
    const QPoint to = other->mapTo(window.get(), other->rect().center());
    // The drag runs a loop of its own until the drop: the drop comes from
    // within it, once the drag is there (or, failing that, after a while,
    // so that the test ends).
    QTimer drop;
    QElapsedTimer waited;
    waited.start();
    QObject::connect(&drop, &QTimer::timeout, [&] {
        if (!area->viewport()->findChild<QDrag *>() && waited.elapsed() < 5000)
            return;
        drop.stop();
        QTest::mouseMove(handle, to);
        QTest::mouseRelease(handle, Qt::LeftButton, Qt::NoModifier, to);
    });
    drop.start(10);
    QTest::mousePress(handle, Qt::LeftButton, Qt::NoModifier, from);
    QTest::mouseMove(handle, from + QPoint(QApplication::startDragDistance() + 20, 0));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !other->text().isEmpty(); }));
    EXPECT_EQ(other->text().size(), whole().size());
    EXPECT_TRUE(other->text() == whole());
    EXPECT_EQ(text(), cut().shown);
}

TEST_P(CutTextBoxTest, ABoxGivenAnotherTextIsEditableAgain)
{
    click();
    ASSERT_TRUE(cutTextBox::isGuarded(typing));
    QTest::mouseClick(other, Qt::LeftButton);
    give(QStringLiteral("short"));
    click();
    key(Qt::Key_End);
    type(QStringLiteral("er"));
    EXPECT_EQ(text(), QStringLiteral("shorter"));
}

std::string boxName(const ::testing::TestParamInfo<int> &info)
{
    QString name = QString::fromLatin1(boxes()[info.param].what);
    name.replace(u' ', u'_').replace(u'-', u'_');
    return name.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Boxes, CutTextBoxTest, ::testing::Range(0, 3), boxName);
INSTANTIATE_TEST_SUITE_P(Boxes, CutTextBoxDragTest, ::testing::Values(1), boxName);

} // namespace
