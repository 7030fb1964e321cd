// A box that shows a text cut is read-only while it does: typing anywhere
// in it changes nothing, select all and type replaces the whole text, and a
// box given another text is editable again. Driven as a user does: the
// window shown and active, clicks and keys.
#include "controls/cut_text_box.h"
#include "platform/shown_text.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QTest>
#include <QToolTip>
#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>

namespace {

// The whole text the boxes stand for, and its cut form.
const QString &whole()
{
    static const QString text = QStringLiteral("word ").repeated(20000);
    return text;
}

QString cut()
{
    return platform::shownText(whole());
}

struct Box {
    const char *what;
    std::function<QWidget *(QWidget *parent)> make;
    std::function<void(QWidget *, const QString &)> set;
    std::function<QString(QWidget *)> text;
    std::function<QWidget *(QWidget *)> typing; // what takes the keys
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
        // Filled with its signals blocked, as some dialogs fill their boxes.
        {
            const QSignalBlocker quiet(widget);
            box.set(widget, cut());
        }
        cutTextBox::watch(typing, [this] { return box.text(widget) == cut() ? whole().size() : -1; });
    }

    void click() { QTest::mouseClick(typing, Qt::LeftButton, Qt::NoModifier, QPoint(20, 10)); }

    Box box;
    std::unique_ptr<QWidget> window;
    QWidget *widget = nullptr;
    QWidget *typing = nullptr;
    QLineEdit *other = nullptr;
};

TEST_P(CutTextBoxTest, TypingIntoACutChangesNothingAndTheBoxSaysHowLongTheTextIs)
{
    click();
    EXPECT_TRUE(cutTextBox::isGuarded(typing));
    EXPECT_EQ(typing->toolTip(), cutTextBox::note(whole().size()));
    for (const auto &[key, modifiers] : {std::pair{Qt::Key_End, Qt::ControlModifier}, {Qt::Key_Home, Qt::NoModifier}}) {
        QTest::keyClick(typing, key, modifiers);
        QTest::keyClicks(typing, QStringLiteral(" END"));
        QTest::keyClick(typing, Qt::Key_Backspace);
        QTest::keyClick(typing, Qt::Key_Delete);
        EXPECT_EQ(box.text(widget), cut());
    }
    // A part selected and typed over changes nothing either.
    QTest::keyClick(typing, Qt::Key_Right, Qt::ShiftModifier);
    QTest::keyClicks(typing, QStringLiteral("x"));
    EXPECT_EQ(box.text(widget), cut());
    // The note says why, where the user types.
    EXPECT_TRUE(QToolTip::isVisible());
    EXPECT_EQ(QToolTip::text(), cutTextBox::note(whole().size()));
    QToolTip::hideText();
}

TEST_P(CutTextBoxTest, SelectAllAndTypeReplacesTheWholeText)
{
    struct Row {
        const char *what;
        std::function<void(QWidget *)> keys;
        QString expected;
    };
    const Row rows[] = {
        {"typed", [](QWidget *t) { QTest::keyClicks(t, QStringLiteral("new")); }, QStringLiteral("new")},
        {"Delete, then typed",
         [](QWidget *t) {
             QTest::keyClick(t, Qt::Key_Delete);
             QTest::keyClicks(t, QStringLiteral("ab"));
         },
         QStringLiteral("ab")},
        {"Backspace", [](QWidget *t) { QTest::keyClick(t, Qt::Key_Backspace); }, QString()},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        box.set(widget, cut());
        click();
        ASSERT_TRUE(cutTextBox::isGuarded(typing));
        QTest::keyClick(typing, Qt::Key_A, Qt::ControlModifier);
        row.keys(typing);
        EXPECT_EQ(box.text(widget), row.expected);
        EXPECT_FALSE(cutTextBox::isGuarded(typing));
        // Editable from then on, its own tooltip back.
        QTest::keyClicks(typing, QStringLiteral("z"));
        EXPECT_EQ(box.text(widget), row.expected + u'z');
        EXPECT_EQ(typing->toolTip(), QString());
    }
}

TEST_P(CutTextBoxTest, ABoxGivenAnotherTextIsEditableAgain)
{
    click();
    ASSERT_TRUE(cutTextBox::isGuarded(typing));
    QTest::mouseClick(other, Qt::LeftButton);
    box.set(widget, QStringLiteral("short"));
    click();
    QTest::keyClick(typing, Qt::Key_End);
    QTest::keyClicks(typing, QStringLiteral("er"));
    EXPECT_EQ(box.text(widget), QStringLiteral("shorter"));
}

INSTANTIATE_TEST_SUITE_P(Boxes, CutTextBoxTest, ::testing::Range(0, 3), [](const auto &info) {
    QString name = QString::fromLatin1(boxes()[info.param].what);
    name.replace(u' ', u'_').replace(u'-', u'_');
    return name.toStdString();
});

} // namespace
