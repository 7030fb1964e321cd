/*
 * Walks a window and the widgets below it, reads the texts each one holds according to its Qt
 * class, and reports those over a limit. Each window gets its own Checker, whose `found` list
 * gathers the findings: single texts go through check(), multi-line documents through
 * checkDocument() block by block. Whether a box counts as editable decides which limits apply to
 * it. The long texts that tests feed to windows are made here too.
 */
#include "support/shown_bounds.h"

#include "controls/cut_text_box.h"
#include "platform/shown_text.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTabBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>

namespace {

// Room for a cut's mark beyond the bounds.
constexpr qsizetype kMarkRoom = 64;

// Counts UTF-16 units between line ends; LF, CR and the Unicode line and paragraph separators each
// set the run back to 0. For "ab", CR, LF, "cde" the run goes 1, 2, 0, 0, 1, 2, 3, so the result
// is 3.
qsizetype longestLine(const QString &text)
{
    qsizetype longest = 0, run = 0;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        run = u == u'\n' || u == u'\r' || u == u'\x2028' || u == u'\x2029' ? 0 : run + 1;
        longest = std::max(longest, run);
    }
    return longest;
}

QString nameOf(const QObject *object)
{
    QString name = QString::fromLatin1(object->metaObject()->className());
    if (!object->objectName().isEmpty())
        name += ' ' + object->objectName();
    return name;
}

class Checker {
public:
    explicit Checker(const QWidget *window) : mWindow(nameOf(window)) {}

    // With `editable` set, the editable bound decides and `wholeBound` has no effect.
    void check(const QObject *where, const QString &what, const QString &text, bool wholeBound = true,
               bool editable = false)
    {
        if (editable ? withinEditableBound(text) : withinShownBound(text, wholeBound))
            return;
        // Reports the lengths and not the text itself, which may be hundreds of thousands of
        // characters long.
        found << QStringLiteral("%1 (%2) of %3: %4 characters, %5 in its longest line")
                     .arg(nameOf(where), what, mWindow)
                     .arg(text.size())
                     .arg(longestLine(text));
    }

    // Stops at the first finding, so a document adds at most one line to `found`. The total length
    // is checked only for editable boxes; a read-only display is held to the line bound alone,
    // however many lines it has.
    void checkDocument(const QObject *where, const QTextDocument *document, bool editable)
    {
        const qsizetype lineBound = (editable ? platform::kEditableLineChars : platform::kShownLineChars) + kMarkRoom;
        if (editable && document->characterCount() > platform::kEditableChars + kMarkRoom) {
            found << QStringLiteral("%1 (its text) of %2: %3 characters").arg(nameOf(where), mWindow).arg(document->characterCount());
            return;
        }
        for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
            // A block's length includes its separator, so a line of 100 characters counts as 101;
            // the room left for a cut's mark absorbs the difference.
            if (block.length() > lineBound) {
                found << QStringLiteral("%1 (a line of its text) of %2: %3 characters in one line")
                             .arg(nameOf(where), mWindow)
                             .arg(block.length());
                return;
            }
        }
    }

    void checkView(const QAbstractItemView *view)
    {
        const QAbstractItemModel *model = view->model();
        if (!model)
            return;
        // The caps keep a huge model from stalling the test; cells beyond them are not looked at.
        const int rows = std::min(model->rowCount(), 2000);
        const int columns = std::min(model->columnCount(), 200);
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < columns; ++c) {
                const QModelIndex index = model->index(r, c);
                check(view, QStringLiteral("cell %1,%2").arg(r).arg(c), model->data(index).toString());
                check(view, QStringLiteral("tooltip of cell %1,%2").arg(r).arg(c),
                      model->data(index, Qt::ToolTipRole).toString());
            }
        for (int c = 0; c < columns; ++c)
            check(view, QStringLiteral("heading %1").arg(c), model->headerData(c, Qt::Horizontal).toString());
    }

    void checkWidget(const QWidget *widget)
    {
        check(widget, QStringLiteral("title"), widget->windowTitle());
        check(widget, QStringLiteral("tooltip"), widget->toolTip());
        if (const auto *label = qobject_cast<const QLabel *>(widget))
            check(label, QStringLiteral("text"), label->text());
        if (const auto *button = qobject_cast<const QAbstractButton *>(widget))
            check(button, QStringLiteral("text"), button->text());
        // displayText() is what the box really lays out: in a password box that is the mask
        // characters, not the value.
        if (const auto *box = qobject_cast<const QLineEdit *>(widget))
            check(box, QStringLiteral("text"), box->displayText(), true, editableBox(box, box->isReadOnly()));
        if (const auto *combo = qobject_cast<const QComboBox *>(widget)) {
            for (int i = 0; i < std::min(combo->count(), 2000); ++i)
                check(combo, QStringLiteral("entry %1").arg(i), combo->itemText(i));
        }
        if (const auto *box = qobject_cast<const QPlainTextEdit *>(widget))
            checkDocument(box, box->document(), editableBox(box, box->isReadOnly()));
        if (const auto *box = qobject_cast<const QTextEdit *>(widget))
            checkDocument(box, box->document(), editableBox(box, box->isReadOnly()));
        if (const auto *group = qobject_cast<const QGroupBox *>(widget))
            check(group, QStringLiteral("title"), group->title());
        if (const auto *tabs = qobject_cast<const QTabBar *>(widget)) {
            for (int i = 0; i < tabs->count(); ++i)
                check(tabs, QStringLiteral("tab %1").arg(i), tabs->tabText(i));
        }
        if (const auto *view = qobject_cast<const QAbstractItemView *>(widget))
            checkView(view);
        // Covers the entries of a QMenu, which are its actions, and also actions attached to other
        // widgets.
        for (const QAction *action : widget->actions()) {
            check(action, QStringLiteral("menu entry"), action->text());
            check(action, QStringLiteral("menu entry's tooltip"), action->toolTip());
        }
    }

    QStringList found;

private:
    QString mWindow;
};

} // namespace

// isGuarded() is asked only for a read-only box, since a writable one is editable anyway. The cast
// only fits the pointer to the type that call is given.
bool editableBox(const QWidget *box, bool readOnly)
{
    return !readOnly || cutTextBox::isGuarded(const_cast<QWidget *>(box));
}

bool withinEditableBound(const QString &text)
{
    return longestLine(text) <= platform::kEditableLineChars + kMarkRoom
           && text.size() <= platform::kEditableChars + kMarkRoom;
}

bool withinShownBound(const QString &text, bool wholeBound)
{
    return longestLine(text) <= platform::kShownLineChars + kMarkRoom
           && (!wholeBound || text.size() <= platform::kShownChars + kMarkRoom);
}

// A text holding "… (120 more characters) …" gives 120. Only the first mark is read, even when
// several lines were cut.
qsizetype leftOutByLineCutMark(const QString &shown)
{
    static const QRegularExpression mark(QStringLiteral("\u2026 \\((\\d+) more characters\\) \u2026"));
    const QRegularExpressionMatch found = mark.match(shown);
    return found.hasMatch() ? found.captured(1).toLongLong() : -1;
}

QStringList overlongTexts(const QWidget *window)
{
    Checker checker(window);
    checker.checkWidget(window);
    // findChildren() goes down through all levels but leaves out the window itself, hence the
    // separate call before it.
    for (const QWidget *child : window->findChildren<QWidget *>())
        checker.checkWidget(child);
    return checker.found;
}

QStringList overlongTextsOfAllWindows()
{
    QStringList found;
    // Hidden windows are included. A dialog with a parent window is both a top-level widget and a
    // child of that parent, so one long text in it can be reported twice, under each window's
    // name.
    for (const QWidget *window : QApplication::topLevelWidgets())
        found += overlongTexts(window);
    return found;
}

std::vector<LongText> longTexts(bool manyLines)
{
    std::vector<LongText> texts{{"one word of 524288 letters", QString(524288, u'a')},
                                {"one word of 600000 letters", QString(600000, u'x')}};
    // 60 000 lines of 9 characters and a line feed make 600 000 characters: each line is short, so
    // it is the bound on the whole text that this value puts to the test.
    if (manyLines)
        texts.push_back({"many short lines", QStringLiteral("port gone\n").repeated(60000)});
    return texts;
}
