#include "interpreter/message_window.h"

#include "controls/window_placement.h"

#include "controls/xp_button.h"
#include "model/program_state.h"
#include "interpreter/shown_in_box.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// More lines than the log can hold: the box never drops a line by itself.
constexpr int kNoBlockLimit = static_cast<int>(MessageLog::kMaxChars) + 1;

// Where the text after its first `breaks` line breaks starts.
qsizetype afterLineBreaks(const QString &text, qsizetype breaks)
{
    qsizetype i = 0;
    while (i < text.size() && breaks > 0) {
        const qsizetype end = MessageLog::lineBreakEnd(text, i);
        if (end < 0) {
            ++i;
        } else {
            --breaks;
            i = end;
        }
    }
    return i;
}

// The box's first line when it does not show every line of the messages.
QString hiddenLinesMark(qsizetype lines)
{
    return lines == 1 ? QStringLiteral("\u2026 (1 earlier line not shown)")
                      : QStringLiteral("\u2026 (%1 earlier lines not shown)").arg(lines);
}

} // namespace

frm_mBox::frm_mBox(ProgramState &state, QWidget *parent)
    : QWidget(parent, kOwnedWindowFlags), mState(state),
      mText(new QPlainTextEdit(this)), mOk(new XpBs(this))
{
    setObjectName(QStringLiteral("frm_mBox"));
    setWindowTitle(QStringLiteral("Message"));
    if (parent)
        setWindowIcon(parent->window()->windowIcon());
    resize(460, 240);
    mText->setReadOnly(true);
    // Read-only, the box still selects all and copies with Ctrl+A and
    // Ctrl+C. It claims both keys before any window shortcut may take them
    // (eventFilter): a read-only box claims none, and Qt lets the owner's
    // window shortcuts fire in a tool window.
    mText->installEventFilter(this);
    mText->setFont(QFont(QStringLiteral("Arial"), 10));
    mOk->setObjectName(QStringLiteral("cmdOK"));
    mOk->setCaption(QStringLiteral("OK"));
    mOk->setButtonStyle(3); // the rounded look of the dialogs' OK
    mOk->setFixedSize(81, 27);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(mOk);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(mText);
    layout->addLayout(buttons);

    // The box holds what the log holds, each message on lines of its own
    // and each line cut to what a screen shows (the log keeps it whole),
    // and follows the log's bound: lines the log drops go from the box too.
    // Without undo, so the box keeps nothing beside its text.
    mText->document()->setUndoRedoEnabled(false);
    mText->setMaximumBlockCount(kNoBlockLimit);
    mHiddenLines = mState.messages.droppedLines();
    if (!mState.messages.text().isEmpty())
        appendLines(mState.messages.text());
    connect(&mState.messages, &MessageLog::appended, this, &frm_mBox::appendLines);
    connect(&mState.messages, &MessageLog::dropped, this, &frm_mBox::dropLines);
    connect(&mState.messages, &MessageLog::cleared, this, [this] {
        mText->clear();
        mHasText = false;
        mHiddenLines = 0;
        mLogLinesHidden = 0;
        mMarked = false;
    });
    connect(&mState.messages, &MessageLog::showRequested, this, [this] {
        show();
        raise();
    });
    connect(mOk, &XpBs::click, this, &frm_mBox::cmdOK_click);
}

void frm_mBox::appendLines(const QString &text)
{
    // Each message ends with CR LF; the box starts each one on a line of
    // its own and adds no empty line after the last.
    // Each line is cut to what a screen shows (interpreter/shown_in_box.h):
    // laying out one unbroken run of hundreds of thousands of letters held
    // the program for tens of seconds. A cut keeps every line break, so the
    // box's lines stay the log's lines and dropLines drops the right ones.
    QString message = text;
    const qsizetype breaks = MessageLog::lineBreaks(text);
    if (breaks > kShownLines) {
        // More lines than the box shows: only the message's last ones, and
        // none of those before it.
        hideLogLines((mHasText ? logLinesInBox() : 0) + breaks - kShownLines);
        mText->clear();
        mHasText = false;
        mMarked = false;
        message = text.sliced(afterLineBreaks(text, breaks - kShownLines));
    }
    QString lines = shownInPlainTextBox(message);
    if (lines.endsWith(QLatin1String("\r\n")))
        lines.chop(2);
    if (mHasText && mText->document()->isEmpty()) {
        // Only empty messages so far: the box would not start a new line.
        QTextCursor end(mText->document());
        end.movePosition(QTextCursor::End);
        end.insertBlock();
        end.insertText(lines);
    } else {
        mText->appendPlainText(lines);
    }
    mHasText = true;
    // The oldest lines go from view once there are more than the box shows.
    if (logLinesInBox() > kShownLines) {
        hideLogLines(logLinesInBox() - kShownLines);
        keepNewestLines(kShownLines);
    }
    markHiddenLines();
    showNewestLine();
}

void frm_mBox::dropLines(qsizetype lines)
{
    // The log's first lines went: those the box no longer holds first; the
    // box's oldest lines go for the rest, and the mark counts them all the
    // same, since no line of them is shown.
    const qsizetype hidden = std::min(lines, mLogLinesHidden);
    mLogLinesHidden -= hidden;
    if (lines > hidden) {
        keepNewestLines(logLinesInBox() - (lines - hidden));
        mHiddenLines += lines - hidden;
    }
    markHiddenLines();
    showNewestLine();
}

void frm_mBox::hideLogLines(qsizetype lines)
{
    mLogLinesHidden += lines;
    mHiddenLines += lines;
}

qsizetype frm_mBox::logLinesInBox() const
{
    return mText->document()->blockCount() - (mMarked ? 1 : 0);
}

void frm_mBox::keepNewestLines(qsizetype lines)
{
    lines = std::max<qsizetype>(lines, 1);
    const qsizetype drop = logLinesInBox() - lines;
    if (drop <= 0)
        return;
    QTextDocument *document = mText->document();
    if (mMarked) {
        // The lines below the mark go and the mark stays where it is: the
        // box's widest line, removed and put back with every message, would
        // have the layout measure every line anew.
        QTextCursor oldest(document->firstBlock().next());
        oldest.setPosition(document->findBlockByNumber(static_cast<int>(drop + 1)).position(), QTextCursor::KeepAnchor);
        oldest.removeSelectedText();
        return;
    }
    // The document's own block limit removes the first blocks, which also
    // frees the text they held.
    document->setMaximumBlockCount(static_cast<int>(lines));
    document->setMaximumBlockCount(kNoBlockLimit);
}

void frm_mBox::markHiddenLines()
{
    QTextCursor first(mText->document());
    if (mHiddenLines == 0) {
        if (mMarked) {
            first.movePosition(QTextCursor::NextBlock, QTextCursor::KeepAnchor);
            first.removeSelectedText();
            mMarked = false;
        }
        return;
    }
    const QString mark = hiddenLinesMark(mHiddenLines);
    if (mMarked) {
        first.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
        if (first.selectedText() != mark)
            first.insertText(mark);
    } else {
        first.insertBlock();
        first.movePosition(QTextCursor::Start);
        first.insertText(mark);
        mMarked = true;
    }
}

void frm_mBox::showNewestLine()
{
    mText->verticalScrollBar()->setValue(mText->verticalScrollBar()->maximum());
}

void frm_mBox::cmdOK_click()
{
    mState.messages.clear();
    hide();
}

bool frm_mBox::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == mText && event->type() == QEvent::ShortcutOverride) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->matches(QKeySequence::SelectAll) || key->matches(QKeySequence::Copy)) {
            key->accept(); // the key press comes to the box
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void frm_mBox::closeEvent(QCloseEvent *event)
{
    // Closing the window discards what it held; the next message starts afresh.
    mState.messages.clear();
    QWidget::closeEvent(event);
}

void frm_mBox::showEvent(QShowEvent *event)
{
    if (!mPlaced) {
        mPlaced = true;
        // Without a window manager a new window would stand at the screen's
        // top-left corner, over the owner's menus.
        const QWidget *owner = parentWidget() ? parentWidget()->window() : nullptr;
        const QScreen *screen = owner ? owner->screen() : this->screen();
        const QRect area = owner && owner->isVisible() ? owner->geometry()
                           : screen                   ? screen->availableGeometry()
                                                      : QRect(0, 0, 1024, 768);
        // Clear of a menu bar and a toolbar strip at the top of the owner.
        constexpr int kBelowMenus = 110;
        QPoint topLeft(area.center().x() - width() / 2, area.center().y() - height() / 2);
        topLeft.setY(std::max(topLeft.y(), area.top() + kBelowMenus));
        placeWindow(this, topLeft); // the whole frame on the screen
    }
    QWidget::showEvent(event);
}
