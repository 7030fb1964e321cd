#include "controls/cut_text_box.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextCursor>
#include <QTextDocument>
#include <QToolTip>

namespace cutTextBox {

namespace {

const char *const kWatchName = "cutTextWatch";

// The watch over one box: a child of the box, so it goes with it.
class Watch : public QObject {
public:
    Watch(QWidget *box, CutLength cutLength) : QObject(box), mBox(box), mCutLength(std::move(cutLength))
    {
        setObjectName(QLatin1String(kWatchName));
        box->installEventFilter(this);
        if (auto *area = qobject_cast<QPlainTextEdit *>(box))
            area->viewport()->installEventFilter(this); // its clicks and drops arrive there
    }

    void stop()
    {
        if (mBox) {
            letGo();
            mBox->removeEventFilter(this);
            if (auto *area = qobject_cast<QPlainTextEdit *>(mBox.data()))
                area->viewport()->removeEventFilter(this);
        }
        setParent(nullptr);
        deleteLater();
    }

    bool guarded() const { return mGuarded; }

    void refresh()
    {
        if (!mBox)
            return;
        const qsizetype whole = mCutLength();
        if (whole >= 0)
            guard(whole);
        else
            letGo();
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::Show:
        case QEvent::FocusIn:
        case QEvent::MouseButtonPress:
        case QEvent::ContextMenu:
        case QEvent::DragEnter:
        case QEvent::InputMethod:
            refresh();
            return false;
        case QEvent::KeyPress:
            refresh();
            return mGuarded && keyPressed(*static_cast<QKeyEvent *>(event));
        default:
            return false;
        }
    }

private:
    // A key in a guarded box; true when it has done its work.
    bool keyPressed(const QKeyEvent &key)
    {
        const bool erases = key.key() == Qt::Key_Backspace || key.key() == Qt::Key_Delete;
        if (!erases && !insertsText(key) && !key.matches(QKeySequence::Paste) && !key.matches(QKeySequence::Cut))
            return false;
        if (!wholeSelected()) {
            // The read-only box refuses it; the note says why, where the
            // user is typing.
            QToolTip::showText(mBox->mapToGlobal(cursorPoint()), mBox->toolTip(), mBox);
            return false;
        }
        // Select all, then an edit: the whole text goes, and the box takes
        // the key as typed into an empty box.
        letGo();
        if (auto *line = qobject_cast<QLineEdit *>(mBox.data())) {
            line->clear();
            line->setModified(true);
        } else if (auto *area = qobject_cast<QPlainTextEdit *>(mBox.data())) {
            area->clear();
            area->document()->setModified(true);
        }
        // Backspace and Delete have done their work; a letter, a paste or a
        // cut goes on to the now editable box.
        return erases;
    }

    static bool insertsText(const QKeyEvent &key)
    {
        if (key.modifiers() & (Qt::ControlModifier | Qt::MetaModifier))
            return false;
        const QString text = key.text();
        // Tab and Enter move on or press a button; they replace nothing.
        return !text.isEmpty() && text.front().isPrint();
    }

    QPoint cursorPoint() const
    {
        if (auto *line = qobject_cast<const QLineEdit *>(mBox.data()))
            return line->inputMethodQuery(Qt::ImCursorRectangle).toRect().bottomLeft();
        if (auto *area = qobject_cast<const QPlainTextEdit *>(mBox.data()))
            return area->viewport()->mapTo(mBox, area->cursorRect().bottomLeft());
        return {};
    }

    bool wholeSelected() const
    {
        if (auto *line = qobject_cast<const QLineEdit *>(mBox.data()))
            return line->selectedText().size() == line->text().size();
        if (auto *area = qobject_cast<const QPlainTextEdit *>(mBox.data())) {
            const QTextCursor cursor = area->textCursor();
            return cursor.selectionStart() == 0 && cursor.selectionEnd() == area->document()->characterCount() - 1;
        }
        return false;
    }

    void guard(qsizetype whole)
    {
        if (!mGuarded) {
            mGuarded = true;
            mOldToolTip = mBox->toolTip();
            if (auto *line = qobject_cast<QLineEdit *>(mBox.data())) {
                mWasReadOnly = line->isReadOnly();
                line->setReadOnly(true);
            } else if (auto *area = qobject_cast<QPlainTextEdit *>(mBox.data())) {
                mWasReadOnly = area->isReadOnly();
                mOldFlags = area->textInteractionFlags();
                area->setReadOnly(true);
                // Read-only, the box would select by mouse only: Ctrl+A and
                // Shift with the arrows select too, so that the whole can
                // be chosen and replaced from the keyboard.
                area->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
            }
        }
        mBox->setToolTip(note(whole));
    }

    // The box as it was before the guard.
    void letGo()
    {
        if (!mGuarded || !mBox)
            return;
        mGuarded = false;
        if (auto *line = qobject_cast<QLineEdit *>(mBox.data())) {
            line->setReadOnly(mWasReadOnly);
        } else if (auto *area = qobject_cast<QPlainTextEdit *>(mBox.data())) {
            area->setReadOnly(mWasReadOnly);
            area->setTextInteractionFlags(mOldFlags);
        }
        mBox->setToolTip(mOldToolTip);
    }

    QPointer<QWidget> mBox;
    CutLength mCutLength;
    bool mGuarded = false;
    QString mOldToolTip;
    bool mWasReadOnly = false;
    Qt::TextInteractionFlags mOldFlags;
};

Watch *watchOf(const QWidget *box)
{
    // Looked up by name and type: the watch has no meta-object of its own,
    // so findChild<Watch *> would take any child.
    if (!box)
        return nullptr;
    for (QObject *child : box->children()) {
        if (child->objectName() == QLatin1String(kWatchName))
            if (auto *w = dynamic_cast<Watch *>(child))
                return w;
    }
    return nullptr;
}

} // namespace

QString note(qsizetype wholeLength)
{
    // Two short lines: one wide line would not fit a small screen beside
    // the box.
    return QStringLiteral("This text holds %1 characters, more than a box can show to edit.\n"
                          "It is shown cut and kept whole. Select all (Ctrl+A) and type to replace it.")
        .arg(wholeLength);
}

void watch(QWidget *box, CutLength cutLength)
{
    if (!box)
        return;
    if (Watch *old = watchOf(box))
        old->stop();
    (new Watch(box, std::move(cutLength)))->refresh();
}

void refresh(QWidget *box)
{
    if (Watch *w = watchOf(box))
        w->refresh();
}

bool isGuarded(QWidget *box)
{
    Watch *w = watchOf(box);
    if (!w)
        return false;
    w->refresh();
    return w->guarded();
}

} // namespace cutTextBox
