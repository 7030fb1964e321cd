// The note a box shows where the user types when it refuses a key: a
// tooltip's face where it is asked, kept on the screen; never the active
// window, the box keeps the focus; gone at a press, a key, when its box or
// the box's window goes, and after a tooltip's time; and a click on a
// button under it clicks the button, through the window system's own
// finding of the window under the pointer (under the window manager).
#include "controls/key_note.h"
#include "support/window_manager.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QToolTip>
#include <QVBoxLayout>
#include <QWindow>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

const QString kNote = QStringLiteral("This box cannot take a key.\nSelect all and type to replace its text.");

// A box that refuses every letter, as a read-only box holding a cut does,
// and says so with the note where the user types.
class RefusingBox : public QLineEdit {
public:
    explicit RefusingBox(QWidget *parent) : QLineEdit(QStringLiteral("kept as it is"), parent)
    {
        setReadOnly(true);
        installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const QString typed = static_cast<QKeyEvent *>(event)->text();
            if (!typed.isEmpty() && typed.front().isLetter())
                keyNote::show(this, mapToGlobal(inputMethodQuery(Qt::ImCursorRectangle).toRect().bottomLeft()),
                              kNote);
        }
        return false;
    }
};

// A window as a run-time window is: a dialog of text boxes and buttons,
// shown and active.
struct Form {
    std::unique_ptr<QWidget> window = std::make_unique<QWidget>(nullptr, Qt::Dialog);
    RefusingBox *box = new RefusingBox(window.get());
    QPushButton *button = new QPushButton(QStringLiteral("Go"), window.get());
    int clicks = 0;

    Form()
    {
        auto *layout = new QVBoxLayout(window.get());
        layout->addWidget(box);
        layout->addWidget(button);
        QObject::connect(button, &QPushButton::clicked, [this] { ++clicks; });
        window->resize(320, 160);
        window->show();
        window->activateWindow();
    }

    bool ready() { return QTest::qWaitForWindowActive(window.get()) && waitForFrame(window.get()); }

    QPoint centreOf(QWidget *w) const { return w->mapTo(window.get(), w->rect().center()); }

    // As a user does: a click into the box, then a key to its window.
    void typeIntoTheBox(Qt::Key key)
    {
        QTest::mouseClick(window->windowHandle(), Qt::LeftButton, Qt::NoModifier, centreOf(box));
        QTest::keyClick(window->windowHandle(), key);
    }
};

QLabel *shownNote()
{
    return qobject_cast<QLabel *>(keyNote::shown());
}

TEST(KeyNote, ShowsWhereAskedKeptWholeOnTheScreenAndReplacesTheLast)
{
    Form form;
    ASSERT_TRUE(form.ready());
    const QRect area = form.box->screen()->availableGeometry();
    keyNote::show(form.box, area.topLeft(), kNote);
    ASSERT_NE(shownNote(), nullptr);
    const QSize size = shownNote()->size();
    // Both lines, one below the other.
    EXPECT_EQ(shownNote()->text(), kNote);
    EXPECT_GE(size.height(), 2 * shownNote()->fontMetrics().height());
    EXPECT_LT(size.width(), shownNote()->fontMetrics().horizontalAdvance(kNote));

    struct Row {
        const char *what;
        QPoint asked;
        QPoint expected;
    };
    const QPoint inside = area.topLeft() + QPoint(40, 50);
    const Row rows[] = {
        {"inside", inside, inside},
        {"past the right edge", {area.right() - 10, inside.y()}, {area.right() + 1 - size.width(), inside.y()}},
        {"past the bottom edge", {inside.x(), area.bottom()}, {inside.x(), area.bottom() + 1 - size.height()}},
        {"left of and above the screen", area.topLeft() - QPoint(30, 40), area.topLeft()},
    };
    QPointer<QWidget> last = keyNote::shown();
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        keyNote::show(form.box, row.asked, kNote);
        ASSERT_NE(keyNote::shown(), nullptr);
        EXPECT_TRUE(keyNote::shown()->isVisible());
        EXPECT_EQ(keyNote::shown()->geometry(), QRect(row.expected, size));
        // The note before it is gone.
        EXPECT_TRUE(!last || !last->isVisible());
        last = keyNote::shown();
    }
    keyNote::hide();
    EXPECT_EQ(keyNote::shown(), nullptr);
}

TEST(KeyNote, LooksLikeTheToolkitsTooltip)
{
    Form form;
    ASSERT_TRUE(form.ready());
    const QPoint at = form.window->mapToGlobal(QPoint(10, 10));
    keyNote::show(form.box, at, kNote);
    ASSERT_NE(shownNote(), nullptr);
    EXPECT_EQ(shownNote()->font(), QToolTip::font());
    const QImage note = shownNote()->grab().toImage();
    keyNote::hide();
    // The toolkit's own tooltip of the same text, drawn beside it.
    QToolTip::showText(at, kNote, form.box);
    QWidget *tip = nullptr;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->inherits("QTipLabel") && w->isVisible())
            tip = w;
    ASSERT_NE(tip, nullptr);
    const QImage tooltip = tip->grab().toImage();
    QToolTip::hideText();
    EXPECT_EQ(note.size(), tooltip.size());
    EXPECT_TRUE(note == tooltip) << "the note's face differs from the tooltip's";
}

TEST(KeyNote, GoesAfterAsLongAsATooltipOfItsLengthStays)
{
    Form form;
    ASSERT_TRUE(form.ready());
    struct Row {
        qsizetype length;
        int ms;
    };
    const Row rows[] = {{20, 10000}, {100, 10000}, {150, 12000}};
    for (const Row &row : rows) {
        SCOPED_TRACE(row.length);
        keyNote::show(form.box, form.window->mapToGlobal(QPoint()), QString(row.length, u'x'));
        ASSERT_NE(keyNote::shown(), nullptr);
        auto *expiry = keyNote::shown()->findChild<QTimer *>();
        ASSERT_NE(expiry, nullptr);
        EXPECT_TRUE(expiry->isActive());
        EXPECT_TRUE(expiry->isSingleShot());
        EXPECT_EQ(expiry->interval(), row.ms);
        // Its time up (at once, for the test), it goes.
        expiry->setInterval(0);
        EXPECT_TRUE(QTest::qWaitFor([] { return keyNote::shown() == nullptr; }));
    }
}

TEST(KeyNote, NeverTheActiveWindowTheBoxKeepsTheKeysAndARefusedKeyShowsItAgain)
{
    Form form;
    ASSERT_TRUE(form.ready());
    form.typeIntoTheBox(Qt::Key_A);
    ASSERT_NE(keyNote::shown(), nullptr);
    ASSERT_TRUE(waitForFrame(keyNote::shown()));
    EXPECT_EQ(QApplication::activeWindow(), form.window.get());
    EXPECT_EQ(QGuiApplication::focusWindow(), form.window->windowHandle());
    EXPECT_EQ(QApplication::focusWidget(), form.box);
    EXPECT_FALSE(keyNote::shown()->isActiveWindow());
    // A letter refused again shows the note again; a key the box takes
    // takes the note and goes to the box.
    QTest::keyClick(form.window->windowHandle(), Qt::Key_B);
    ASSERT_NE(keyNote::shown(), nullptr);
    EXPECT_TRUE(keyNote::shown()->isVisible());
    form.box->setCursorPosition(0);
    QTest::keyClick(form.window->windowHandle(), Qt::Key_End);
    EXPECT_EQ(keyNote::shown(), nullptr);
    EXPECT_EQ(form.box->cursorPosition(), form.box->text().size());
    EXPECT_EQ(form.box->text(), QStringLiteral("kept as it is"));
}

TEST(KeyNote, GoesAtAPressAKeyOrWhenItsBoxOrWindowGoes)
{
    struct Row {
        const char *what;
        std::function<void(Form &)> act;
    };
    const Row rows[] = {
        {"a click on the button",
         [](Form &f) {
             QTest::mouseClick(f.window->windowHandle(), Qt::LeftButton, Qt::NoModifier, f.centreOf(f.button));
             EXPECT_EQ(f.clicks, 1);
         }},
        {"a click on the note itself",
         [](Form &) {
             QTest::mouseClick(keyNote::shown()->windowHandle(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
         }},
        {"a key the box takes", [](Form &f) { QTest::keyClick(f.window->windowHandle(), Qt::Key_Home); }},
        {"the window hidden", [](Form &f) { f.window->hide(); }},
        {"the window closed", [](Form &f) { f.window->close(); }},
        {"another window made active",
         [](Form &) {
             auto *other = new QWidget;
             other->setAttribute(Qt::WA_DeleteOnClose);
             other->show();
             other->activateWindow();
             EXPECT_TRUE(QTest::qWaitForWindowActive(other));
             other->close();
         }},
        {"the box hidden", [](Form &f) { f.box->hide(); }},
        {"the box gone", [](Form &f) { delete f.box; }},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        Form form;
        ASSERT_TRUE(form.ready());
        form.typeIntoTheBox(Qt::Key_A);
        ASSERT_NE(keyNote::shown(), nullptr);
        QPointer<QWidget> note = keyNote::shown();
        row.act(form);
        EXPECT_TRUE(QTest::qWaitFor([] { return keyNote::shown() == nullptr; }));
        EXPECT_TRUE(QTest::qWaitFor([&] { return !note || !note->isVisible(); }));
    }
}

// Under the window manager: a real click, through the X server, on a
// button the note lies over. A tooltip there takes the click.
TEST(KeyNote, ARealClickOnAButtonUnderTheNoteClicksIt)
{
    if (!underWindowManager())
        GTEST_SKIP() << "the click through the window system needs the window manager's display";
    Form form;
    ASSERT_TRUE(form.ready());
    ASSERT_TRUE(clickThroughServer(form.window->mapToGlobal(form.centreOf(form.box))));
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == form.box; }));
    // The pointer rests on the button as the user types.
    const QPoint onButton = form.window->mapToGlobal(form.centreOf(form.button));
    ASSERT_TRUE(movePointerThroughServer(onButton));
    ASSERT_TRUE(QTest::qWaitFor([&] { return form.button->underMouse(); }));
    keyNote::show(form.box, onButton - QPoint(10, 10), kNote);
    ASSERT_NE(keyNote::shown(), nullptr);
    ASSERT_TRUE(keyNote::shown()->geometry().contains(onButton));
    // At once: the note is on the screen for the click, as the server takes
    // the program's requests in order.
    ASSERT_TRUE(clickThroughServer(onButton));
    EXPECT_TRUE(QTest::qWaitFor([&] { return form.clicks == 1; })) << "the note took the click";
    EXPECT_TRUE(QTest::qWaitFor([] { return keyNote::shown() == nullptr; }));
}

} // namespace
