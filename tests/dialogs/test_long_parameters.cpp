// A long parameter edited in its dialog keeps every character: a box shows
// an ordinary long text (a pasted page) whole, so that an edit anywhere is
// stored with the rest of the text; a text too long for that is shown cut
// and read-only, and OK stores it whole. Two parameters alike as far as they
// are shown each keep their own text. Driven as a user does: a click into
// the box, keys, a click on OK.
#include "blockedit/core_dialogs.h"
#include "blockedit/variable_dialogs.h"
#include "device_dialog_fixture.h"
#include "controls/cut_text_box.h"
#include "controls/key_note.h"
#include "platform/shown_text.h"
#include "support/user_input.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTest>

namespace {

// One paragraph of words on one line, exactly `length` characters long.
QString paragraph(qsizetype length, QChar last = u'.')
{
    QString text = QStringLiteral("The water level rose past the mark, so the pump ran again. ").repeated(length / 59 + 1);
    text.truncate(length - 1);
    return text + last;
}

struct LongParameters : DeviceDialogTest {};

// Lines of a log, CR LF between them, about `length` characters in all.
QString logLines(qsizetype length)
{
    QString text;
    for (int n = 1; text.size() < length; ++n)
        text += QStringLiteral("pump run %1\r\n").arg(n);
    return text + QStringLiteral("last line");
}

TEST_F(LongParameters, AMessageEditedAtItsEndKeepsEveryCharacter)
{
    struct Row {
        QString message;
        bool editedWhole; // else shown cut, and left as it was
    };
    // A multi-line box lays out only the lines it shows: many lines are
    // edited whole far beyond what one line may hold.
    const Row rows[] = {{paragraph(2500), true}, {paragraph(30000), true}, {logLines(200000), true},
                        {paragraph(1 << 20), false}};
    for (const Row &row : rows) {
        SCOPED_TRACE(row.message.size());
        const QString &message = row.message;
        const BlockPtr b = placed(QStringLiteral("OUTPUT"), {message, QString(), QStringLiteral("0")});
        onShow<frmDlgOutput>([](frmDlgOutput &d) {
            clickWidget(d.txtText);
            QTest::keyClick(d.txtText, Qt::Key_End, Qt::ControlModifier);
            QTest::keyClicks(d.txtText, QStringLiteral(" END"));
            ok(d);
        });
        edit(b);
        EXPECT_TRUE(scripts.empty());
        const QString expected = row.editedWhole ? message + QStringLiteral(" END") : message;
        EXPECT_EQ(b->zParam[1].size(), expected.size());
        EXPECT_TRUE(b->zParam[1] == expected) << "stored: \"…" << b->zParam[1].right(60).toStdString() << '"';
    }
}

TEST_F(LongParameters, ParametersAlikeAsFarAsTheyAreShownKeepTheirOwnTexts)
{
    for (const qsizetype alike : {qsizetype(2000), qsizetype(40000)}) {
        SCOPED_TRACE(alike);
        // The same first `alike` characters and the same length.
        const QString first = paragraph(alike) + QString(1000, u'A');
        const QString second = paragraph(alike) + QString(1000, u'B');
        const BlockPtr b = placed(QStringLiteral("JOIN"), {first, second, QStringLiteral("both")});
        onShow<frmString>([](frmString &d) { ok(d); });
        edit(b);
        EXPECT_TRUE(b->zParam[1] == first) << "String 1 is now String 2's: " << (b->zParam[1] == second);
        EXPECT_TRUE(b->zParam[2] == second) << "String 2 is now String 1's: " << (b->zParam[2] == first);

        onShow<frmString>([](frmString &d) { ok(d); });
        const BlockPtr copy = duplicated(b);
        ASSERT_NE(copy, nullptr);
        EXPECT_TRUE(copy->zParam[1] == first);
        EXPECT_TRUE(copy->zParam[2] == second);
        EXPECT_EQ(copy->zParam[3], QStringLiteral("both"));
        EXPECT_TRUE(scripts.empty());
    }
}

// A one-line box lays out all its text as one line: a parameter of many
// short lines beyond the line bound is shown cut there, and kept whole.
TEST_F(LongParameters, ManyLinesInAOneLineBoxAreShownCutAndKeptWhole)
{
    const QString lines = logLines(100000);
    const BlockPtr b = placed(QStringLiteral("JOIN"), {lines, QStringLiteral("b"), QStringLiteral("both")});
    onShow<frmString>([&](frmString &d) {
        QLineEdit *box = d.cboxString1->lineEdit();
        EXPECT_LE(box->text().size(), platform::kEditableLineChars + 64);
        clickWidget(box);
        QTest::keyClick(box, Qt::Key_End);
        QTest::keyClicks(box, QStringLiteral(" END"));
        ok(d);
    });
    edit(b);
    EXPECT_TRUE(b->zParam[1] == lines);
    EXPECT_EQ(b->zParam[2], QStringLiteral("b"));
    EXPECT_TRUE(scripts.empty());
}

// A text too long to edit whole: typing over a part of it stores nothing of
// the cut; select all and type replaces it.
TEST_F(LongParameters, ACutShownMessageIsReplacedOnlyWhole)
{
    const QString message = paragraph(1 << 20);
    const BlockPtr b = placed(QStringLiteral("OUTPUT"), {message, QString(), QStringLiteral("0")});
    onShow<frmDlgOutput>([](frmDlgOutput &d) {
        clickWidget(d.txtText);
        EXPECT_TRUE(d.txtText->isReadOnly());
        EXPECT_TRUE(d.txtText->toolTip().contains(QStringLiteral("1048576 characters")));
        QTest::keyClick(d.txtText, Qt::Key_Home, Qt::ControlModifier);
        QTest::keyClick(d.txtText, Qt::Key_Right, Qt::ShiftModifier);
        QTest::keyClicks(d.txtText, QStringLiteral("X"));
        QTest::keyClick(d.txtText, Qt::Key_Delete);
        ok(d);
    });
    edit(b);
    EXPECT_TRUE(b->zParam[1] == message);

    onShow<frmDlgOutput>([](frmDlgOutput &d) {
        clickWidget(d.txtText);
        QTest::keyClick(d.txtText, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(d.txtText, QStringLiteral("Short again"));
        ok(d);
    });
    edit(b);
    EXPECT_EQ(b->zParam[1], QStringLiteral("Short again"));
    EXPECT_TRUE(scripts.empty());
}

// A click into the box near its start, as the window system sends it; the
// keys for it then go to its dialog (userInput::key).
void clickInto(QWidget *box)
{
    userInput::click(box, Qt::LeftButton, QPoint(10, 8));
}

// One run of letters, `length` long.
QString letters(qsizetype length, QChar letter = u'x')
{
    return QString(length, letter);
}

// The cut form is replaced only whole, in every kind of box: typing into
// it is refused with a note where the user types; select all, then a key,
// replaces it.
TEST_F(LongParameters, ACutIsReplacedWholeByTheKeysAUserPresses)
{
    // Two strings alike in their first 45 000 letters: the second replaced.
    const QString first = letters(45000, u'a') + letters(5000, u'1');
    const QString second = letters(45000, u'a') + letters(5000, u'2');
    const BlockPtr join = placed(QStringLiteral("JOIN"), {first, second, QStringLiteral("both")});
    onShow<frmString>([](frmString &d) {
        QWidget *box = d.cboxString2->lineEdit();
        clickInto(box);
        userInput::key(box, Qt::Key_A, Qt::ControlModifier);
        userInput::type(box, QStringLiteral("two"));
        ok(d);
    });
    edit(join);
    EXPECT_EQ(join->zParam[2], QStringLiteral("two"));
    EXPECT_TRUE(join->zParam[1] == first) << join->zParam[1].size();

    // A value: typed at its end, refused with the note beside the caret;
    // select all, Backspace and a new value.
    const QString value = letters(40000);
    const BlockPtr definition = placed(QStringLiteral("DEFINITION"), {QStringLiteral("n"), value});
    onShow<frmSET>([&](frmSET &d) {
        QLineEdit *box = d.txtVarValue->lineEdit();
        clickInto(box);
        userInput::key(box, Qt::Key_End);
        userInput::type(box, QStringLiteral("7"));
        EXPECT_TRUE(box->text() == platform::editableOneLineText(value));
        // The note says why, right below the caret.
        auto *note = qobject_cast<QLabel *>(keyNote::shown());
        ASSERT_NE(note, nullptr);
        EXPECT_EQ(note->text(), cutTextBox::note(value.size()));
        const QRect caret = box->inputMethodQuery(Qt::ImCursorRectangle).toRect();
        const QPoint below = box->mapToGlobal(caret.bottomLeft());
        EXPECT_LE(std::abs(note->geometry().top() - below.y()), 4) << note->geometry().top() << " " << below.y();
        EXPECT_LE(note->geometry().left(), below.x());
        EXPECT_GE(note->geometry().right(), below.x());
        userInput::key(box, Qt::Key_A, Qt::ControlModifier);
        userInput::key(box, Qt::Key_Backspace);
        userInput::type(box, QStringLiteral("7"));
        ok(d);
    });
    edit(definition);
    EXPECT_EQ(definition->zParam[2], QStringLiteral("7"));
    EXPECT_TRUE(scripts.empty());
}

// A slip is taken back as in any box: one undo after select all and typing
// brings the cut back, and OK keeps the whole parameter.
TEST_F(LongParameters, OneUndoAfterAReplaceKeepsTheWholeParameter)
{
    const QString message = letters(40000);
    const BlockPtr output = placed(QStringLiteral("OUTPUT"), {message, QString(), QStringLiteral("0")});
    onShow<frmDlgOutput>([](frmDlgOutput &d) {
        clickInto(d.txtText);
        userInput::key(d.txtText, Qt::Key_A, Qt::ControlModifier);
        userInput::type(d.txtText, QStringLiteral("short"));
        EXPECT_EQ(d.txtText->text(), QStringLiteral("short"));
        userInput::key(d.txtText, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_TRUE(d.txtText->isReadOnly());
        ok(d);
    });
    edit(output);
    EXPECT_TRUE(output->zParam[1] == message) << output->zParam[1].size();

    const QString first = letters(50000, u'a');
    const BlockPtr join = placed(QStringLiteral("JOIN"), {first, QStringLiteral("b"), QStringLiteral("both")});
    onShow<frmString>([](frmString &d) {
        QWidget *box = d.cboxString1->lineEdit();
        clickInto(box);
        userInput::key(box, Qt::Key_A, Qt::ControlModifier);
        userInput::type(box, QStringLiteral("short"));
        userInput::key(box, Qt::Key_Z, Qt::ControlModifier);
        ok(d);
    });
    edit(join);
    EXPECT_TRUE(join->zParam[1] == first) << join->zParam[1].size();
    EXPECT_EQ(join->zParam[2], QStringLiteral("b"));
    EXPECT_TRUE(scripts.empty());
}

// Select all and copy gives the whole parameter, never its cut form.
TEST_F(LongParameters, ACopyOfACutBoxIsTheWholeParameter)
{
    const QString first = letters(50000, u'a');
    const BlockPtr join = placed(QStringLiteral("JOIN"), {first, QStringLiteral("b"), QStringLiteral("both")});
    QClipboard *clipboard = QGuiApplication::clipboard();
    QString copied;
    // A message of words; one whose lines come before the long one, copied
    // with its line breaks as the box gives them.
    for (const QString &message : {paragraph(40000), "first line\r\nsecond line\r\n" + paragraph(40000)}) {
        const BlockPtr output = placed(QStringLiteral("OUTPUT"), {message, QString(), QStringLiteral("0")});
        onShow<frmDlgOutput>([&](frmDlgOutput &d) {
            clickInto(d.txtText);
            userInput::key(d.txtText, Qt::Key_A, Qt::ControlModifier);
            userInput::key(d.txtText, Qt::Key_C, Qt::ControlModifier);
            copied = clipboard->text();
            exit(d);
        });
        edit(output);
        const QString expected = QString(message).replace("\r\n", "\n");
        EXPECT_EQ(copied.size(), expected.size());
        EXPECT_TRUE(copied == expected);
    }

    onShow<frmString>([&](frmString &d) {
        QWidget *box = d.cboxString1->lineEdit();
        clickInto(box);
        userInput::key(box, Qt::Key_A, Qt::ControlModifier);
        userInput::key(box, Qt::Key_C, Qt::ControlModifier);
        copied = clipboard->text();
        exit(d);
    });
    edit(join);
    EXPECT_EQ(copied.size(), first.size());
    EXPECT_TRUE(copied == first);
    EXPECT_TRUE(scripts.empty());
}

// A copy is the text of the box it was made in: two boxes of one dialog
// holding cuts of texts alike where the boxes cut them (the same length, the
// same letters after the cut) each copy their own, and a cut and paste of
// the whole text (nothing changed for the user) keeps each its own.
TEST_F(LongParameters, ACopyIsTheTextOfTheBoxItWasMadeIn)
{
    struct Row {
        QString type;
        QString first, second;
        std::function<QWidget *(PropertyDialog &)> box1, box2;
    };
    const QString x = letters(25000, u'a'), y = letters(24999, u'z');
    const QString shared = letters(30000, u'c');
    const auto joinBox = [](int n) {
        return [n](PropertyDialog &d) -> QWidget * {
            auto &join = static_cast<frmString &>(d);
            return (n == 1 ? join.cboxString1 : join.cboxString2)->lineEdit();
        };
    };
    const auto outputMessage = [](PropertyDialog &d) -> QWidget * { return static_cast<frmDlgOutput &>(d).txtText; };
    const auto outputName = [](PropertyDialog &d) -> QWidget * {
        return static_cast<frmDlgOutput &>(d).cboxVarName->lineEdit();
    };
    const Row rows[] = {
        {"JOIN", x + "A" + y, x + "B" + y, joinBox(1), joinBox(2)},
        {"JOIN", letters(20000, u'p') + shared, letters(20000, u'q') + shared, joinBox(1), joinBox(2)},
        {"OUTPUT", x + "A" + y, x + "B" + y, outputMessage, outputName},
    };
    QClipboard *clipboard = QGuiApplication::clipboard();
    for (const Row &row : rows) {
        SCOPED_TRACE(row.type.toStdString() + " " + row.first.first(1).toStdString());
        const BlockPtr b = placed(row.type, {row.first, row.second, row.type == "JOIN" ? "both" : "0"});
        QString copied1, copied2;
        const auto script = [&](PropertyDialog &d) {
            ASSERT_EQ(d.formName(), row.type == "JOIN" ? "frmString" : "frmDlgOutput");
            QWidget *box1 = row.box1(d), *box2 = row.box2(d);
            clickInto(box1);
            userInput::key(box1, Qt::Key_A, Qt::ControlModifier);
            userInput::key(box1, Qt::Key_C, Qt::ControlModifier);
            copied1 = clipboard->text();
            clickInto(box2);
            userInput::key(box2, Qt::Key_A, Qt::ControlModifier);
            // The window system's selection (X11), where there is one.
            if (clipboard->supportsSelection())
                EXPECT_TRUE(clipboard->text(QClipboard::Selection) == row.second);
            userInput::key(box2, Qt::Key_Insert, Qt::ControlModifier);
            copied2 = clipboard->text();
            userInput::key(box2, Qt::Key_A, Qt::ControlModifier);
            userInput::key(box2, Qt::Key_X, Qt::ControlModifier);
            userInput::key(box2, Qt::Key_V, Qt::ControlModifier);
            ok(d);
        };
        onShow<PropertyDialog>(script);
        edit(b);
        EXPECT_TRUE(copied1 == row.first) << "the second's: " << (copied1 == row.second);
        EXPECT_TRUE(copied2 == row.second) << "the first's: " << (copied2 == row.first);
        EXPECT_TRUE(b->zParam[1] == row.first) << b->zParam[1].size();
        EXPECT_TRUE(b->zParam[2] == row.second) << "the first's: " << (b->zParam[2] == row.first);
    }
    EXPECT_TRUE(scripts.empty());
}

// A box with a typing limit below the length of the text it holds takes a
// paste over it whole and undoes a replace with one undo, a masked box too;
// it undoes the edits of a short text as well.
TEST_F(LongParameters, ABoxWithATypingLimitTakesAPasteOverALongTextWholeAndUndoes)
{
    struct Row {
        QString type;
        int param;
        const char *box;
        bool masked;
    };
    const Row rows[] = {{"BlynkREAD", 2, "bReadVar", false}, {"GS", 1, "cboxDIDName", true}};
    QClipboard *clipboard = QGuiApplication::clipboard();
    for (const Row &row : rows) {
        SCOPED_TRACE(row.type.toStdString());
        const BlockPtr b = placed(row.type);
        b->zParam[row.param] = letters(40000, u'k');
        const QString other = letters(40000, u'o');
        const auto run = [&](const std::function<void(QLineEdit *)> &keys) {
            const auto script = [&](PropertyDialog &d) {
                auto *box = d.findChild<QLineEdit *>(QString::fromLatin1(row.box));
                ASSERT_NE(box, nullptr);
                clickInto(box);
                keys(box);
                ok(d);
            };
            onShow<PropertyDialog>(script);
            edit(b);
        };
        clipboard->setText(other);
        run([](QLineEdit *box) {
            userInput::key(box, Qt::Key_A, Qt::ControlModifier);
            userInput::key(box, Qt::Key_V, Qt::ControlModifier);
        });
        EXPECT_EQ(b->zParam[row.param].size(), other.size());
        EXPECT_TRUE(b->zParam[row.param] == other);

        run([](QLineEdit *box) {
            userInput::key(box, Qt::Key_A, Qt::ControlModifier);
            userInput::type(box, QStringLiteral("x"));
            userInput::key(box, Qt::Key_Z, Qt::ControlModifier);
            EXPECT_TRUE(box->isReadOnly());
        });
        EXPECT_EQ(b->zParam[row.param].size(), other.size());
        EXPECT_TRUE(b->zParam[row.param] == other);

        if (row.masked)
            continue; // the toolkit undoes a masked box's short text by clearing it
        b->zParam[row.param] = QStringLiteral("level");
        run([](QLineEdit *box) {
            userInput::key(box, Qt::Key_End);
            userInput::type(box, QStringLiteral("s2"));
            userInput::key(box, Qt::Key_Z, Qt::ControlModifier);
            userInput::key(box, Qt::Key_Z, Qt::ControlModifier);
            EXPECT_EQ(box->text(), QStringLiteral("level"));
            userInput::type(box, QStringLiteral("0123456789abcdefgh"));
            EXPECT_EQ(box->text().size(), 16); // the limit holds
        });
        EXPECT_EQ(b->zParam[row.param], QStringLiteral("level0123456789a"));
    }
    EXPECT_TRUE(scripts.empty());
}

// A text of many lines beyond what a multi-line box holds whole: its mark
// counts what it leaves out as the box counts, each line break once, so the
// characters shown and the mark's number add up to the length in the note.
TEST_F(LongParameters, TheMarkOfACutMultiLineTextCountsAsTheBoxCounts)
{
    QString message;
    for (int n = 1; n <= 72000; ++n)
        message += QStringLiteral("pump run %1, level high and rising\r\n").arg(n, 6, 10, QLatin1Char('0'));
    ASSERT_GT(message.size(), platform::kEditableChars);
    const BlockPtr output = placed(QStringLiteral("OUTPUT"), {message, QString(), QStringLiteral("0")});
    onShow<frmDlgOutput>([&](frmDlgOutput &d) {
        const QString shown = d.txtText->toPlainText();
        const QRegularExpression mark(QStringLiteral("\u2026 \\((\\d+) more characters\\)( \u2026)?"));
        qsizetype counted = shown.size();
        for (auto it = mark.globalMatch(shown); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            counted += m.captured(1).toLongLong() - m.capturedLength();
        }
        const qsizetype length = QString(message).replace("\r\n", "\n").size();
        EXPECT_EQ(d.txtText->toolTip(), cutTextBox::note(length));
        EXPECT_EQ(counted, length);
        exit(d);
    });
    edit(output);
    EXPECT_TRUE(scripts.empty());
}

} // namespace
