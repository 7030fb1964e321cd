#include "controls/cut_text_box.h"
#include "controls/key_note.h"

#include <QClipboard>
#include <QComboBox>
#include <QDrag>
#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScopedValueRollback>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTimer>
#include <algorithm>
#include <limits>
#include <optional>

namespace cutTextBox {

namespace {

const char *const kWatchName = "cutTextWatch";

class Watch;

// Puts the whole text on the clipboard in place of a copy of a cut form
// with a mark in it. Every copy reaches the clipboard, whatever route it
// took (a key, the context menu, a selection by the mouse), so the copy is
// mended there rather than on each of its routes.
class ClipboardWatch : public QObject {
public:
    static void add(Watch *watch)
    {
        if (!one())
            one() = new ClipboardWatch(QCoreApplication::instance());
        one()->mWatches.push_back(watch);
    }
    static void remove(Watch *watch)
    {
        if (ClipboardWatch *clipboardWatch = one())
            std::erase(clipboardWatch->mWatches, watch);
    }

private:
    explicit ClipboardWatch(QObject *parent) : QObject(parent)
    {
        connect(QGuiApplication::clipboard(), &QClipboard::changed, this, &ClipboardWatch::changed);
    }

    // The one watch, made with the first box and gone with the program.
    static QPointer<ClipboardWatch> &one()
    {
        static QPointer<ClipboardWatch> watch;
        return watch;
    }

    void changed(QClipboard::Mode mode);

    std::vector<Watch *> mWatches;
    bool mBusy = false;
};

// The watch over one box: a child of the box, so it goes with it.
class Watch : public QObject {
public:
    Watch(QWidget *box, GivenCut givenCut) : QObject(box), mBox(box), mGivenCut(std::move(givenCut))
    {
        setObjectName(QLatin1String(kWatchName));
        box->installEventFilter(this);
        if (auto *area = qobject_cast<QPlainTextEdit *>(box)) {
            area->viewport()->installEventFilter(this); // its clicks, drops and drags arrive there
            // The document tells of every change, also one made with the
            // box's signals blocked, and after the box's owner has heard of
            // it (a MultiLineTextBox forgets the string it was given).
            connect(area->document(), &QTextDocument::contentsChanged, this, [this] {
                mChanged = true;
                textChanged();
            });
        } else if (auto *line = qobject_cast<QLineEdit *>(box)) {
            connect(line, &QLineEdit::textChanged, this, &Watch::textChanged);
            // An editable combo box takes the focus and the keys, and hands
            // them to its line edit past the line edit's event filters.
            auto *combo = qobject_cast<QComboBox *>(box->parentWidget());
            if (combo && combo->lineEdit() == line) {
                mCombo = combo;
                combo->installEventFilter(this);
            }
        }
        ClipboardWatch::add(this);
    }

    ~Watch() override { ClipboardWatch::remove(this); }

    void stop()
    {
        ClipboardWatch::remove(this);
        if (mBox) {
            letGo();
            mBox->removeEventFilter(this);
            disconnect(mBox, nullptr, this, nullptr);
            if (auto *area = qobject_cast<QPlainTextEdit *>(mBox.data())) {
                area->viewport()->removeEventFilter(this);
                disconnect(area->document(), nullptr, this, nullptr);
            }
        }
        if (mCombo)
            mCombo->removeEventFilter(this);
        mGivenCut = nullptr;
        setParent(nullptr);
        deleteLater();
    }

    bool guarded() const { return mGuarded; }

    void refresh()
    {
        if (!mBox)
            return;
        update();
        if (mHeld)
            guard(mHeld->whole.size());
        else
            letGo();
    }

    // The cut the box holds now, asked anew.
    CutPtr held()
    {
        update();
        return mHeld;
    }

    bool hasFocus() const { return (mBox && mBox->hasFocus()) || (mCombo && mCombo->hasFocus()); }

    // Whether the box's selection takes in a part of a mark: a copy of it
    // would carry the mark.
    bool selectsAMark() { return markedSelection().has_value(); }

    // What a copy of the box's selection gives in place of `copied` (which
    // the box's copy of it is): the characters the selection stands for.
    std::optional<QString> copiedWhole(const QString &copied)
    {
        const std::optional<MarkedSelection> selected = markedSelection();
        if (!selected || selectedAsCopied() != copied)
            return std::nullopt;
        return platform::textShownAt(selected->cut->whole, selected->cut->leftOut, selected->from, selected->to);
    }

    // The drag's data as a copy of the selection gives it.
    void mendDrag(QDrag *drag)
    {
        QMimeData *data = drag->mimeData();
        if (!data)
            return;
        if (const std::optional<QString> whole = copiedWhole(data->text())) {
            data->setText(*whole);
            // A rich copy of the selection would carry the mark too.
            for (const QString &format : data->formats()) {
                if (format != QLatin1String("text/plain"))
                    data->removeFormat(format);
            }
        }
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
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
        case QEvent::ChildAdded:
            // A drag out of the box is made with the box (or its viewport)
            // as its parent, and carries the selection as the box copies
            // it; its data is mended once it is set, as the drag starts.
            if (watched != mCombo && selectsAMark())
                mendDragOf(static_cast<QChildEvent *>(event)->child());
            return false;
        case QEvent::ShortcutOverride: {
            // The box takes the keys that edit or undo before any shortcut
            // of its window does, read-only as it is.
            refresh();
            auto *key = static_cast<QKeyEvent *>(event);
            if (mGuarded && (edits(*key) || undoes(*key))) {
                key->accept();
                return true;
            }
            return false;
        }
        case QEvent::KeyPress: {
            refresh();
            auto *key = static_cast<QKeyEvent *>(event);
            if (!mGuarded && mReplaced && key->matches(QKeySequence::Undo) && masked())
                return putReplacedBack();
            return mGuarded && keyPressed(watched, *key);
        }
        default:
            return false;
        }
    }

private:
    // Works out which cut the box holds: the one its owner gave it, else
    // the one it held while nothing has changed it since, else the one the
    // user replaced when an undo has taken the box back to where it held it.
    void update()
    {
        if (CutPtr given = mBox && mGivenCut ? mGivenCut() : nullptr) {
            hold(std::move(given));
            return;
        }
        if (mHeld && unchangedSinceHeld())
            return;
        mHeld.reset();
        if (mReplaced && !editedSinceFilled(mBox)) {
            if (redoAvailable())
                hold(mReplaced); // an undo took the box back to its cut
            else
                mReplaced.reset(); // given a new text: its history starts anew
        }
    }

    void hold(CutPtr cut)
    {
        mHeld = std::move(cut);
        mReplaced.reset();
        mChanged = false;
        if (auto *line = qobject_cast<QLineEdit *>(mBox.data()))
            mHeldAs = line->text();
    }

    bool unchangedSinceHeld() const
    {
        if (auto *line = qobject_cast<const QLineEdit *>(mBox.data()))
            return isTheText(line->text(), mHeldAs);
        return !mChanged;
    }

    // Whether an edit can be redone: an undo, not a new text, left the box
    // where it is. A one-line box answers only while editable, as it is
    // after a replace.
    bool redoAvailable() const
    {
        if (auto *line = qobject_cast<const QLineEdit *>(mBox.data()))
            return line->isRedoAvailable();
        if (auto *area = qobject_cast<const QPlainTextEdit *>(mBox.data()))
            return area->document()->isRedoAvailable();
        return false;
    }

    bool masked() const
    {
        auto *line = qobject_cast<const QLineEdit *>(mBox.data());
        return line && line->echoMode() != QLineEdit::Normal;
    }

    // A masked box's own undo only clears it: an undo after a replace puts
    // the cut back itself, as the owner gave it.
    bool putReplacedBack()
    {
        auto *line = qobject_cast<QLineEdit *>(mBox.data());
        const CutPtr cut = mReplaced;
        widenFor(line, cut->whole.size());
        line->setText(cut->shown);
        hold(cut);
        guard(cut->whole.size());
        return true;
    }

    // A box with a length limit below the whole text takes a text as long
    // as the whole, so that a paste over the cut is never cut short. The
    // limit is widened only while the box is where it was filled: setting
    // it clears the box's history.
    static void widenFor(QLineEdit *line, qsizetype whole)
    {
        if (line && line->maxLength() < whole)
            line->setMaxLength(static_cast<int>(std::min<qsizetype>(whole, std::numeric_limits<int>::max())));
    }

    void textChanged()
    {
        // Given another text, or an undo back to the cut after a replace.
        if (mGuarded || mReplaced)
            refresh();
    }

    // A key in a guarded box; true when it has done its work.
    bool keyPressed(QObject *watched, QKeyEvent &key)
    {
        const bool edit = edits(key);
        if (!edit && !undoes(key))
            return false; // moves, selects and copies: the read-only box does them
        if (edit && !wholeSelected()) {
            // Refused; the note says why, where the user is typing.
            keyNote::show(mBox, mBox->mapToGlobal(cursorPoint()), mBox->toolTip());
            return true;
        }
        // Select all, then an edit: the box takes the key over its whole
        // selection as an editable box does, one step of its undo; an
        // undo or a redo the same way. The cut it leaves is remembered
        // once the key is done (a cut copies before it deletes, and the
        // copy asks which cut is held); then it is asked again, since an
        // undo may have brought the cut back.
        const CutPtr left = mHeld;
        letGo();
        watched->event(&key);
        mReplaced = left;
        refresh();
        return true;
    }

    static bool edits(const QKeyEvent &key)
    {
        return key.key() == Qt::Key_Backspace || key.key() == Qt::Key_Delete || insertsText(key)
               || key.matches(QKeySequence::Paste) || key.matches(QKeySequence::Cut);
    }

    static bool undoes(const QKeyEvent &key)
    {
        return key.matches(QKeySequence::Undo) || key.matches(QKeySequence::Redo);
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

    // The box's selection, from and to as the cut's shown text counts, when
    // it takes in a part of a mark of the cut the box holds.
    struct MarkedSelection {
        CutPtr cut;
        qsizetype from, to;
    };
    std::optional<MarkedSelection> markedSelection()
    {
        const CutPtr cut = held();
        if (!cut)
            return std::nullopt;
        MarkedSelection selected{cut, 0, 0};
        if (auto *line = qobject_cast<const QLineEdit *>(mBox.data())) {
            if (line->text().size() != cut->shown.size())
                return std::nullopt;
            selected.from = line->selectionStart();
            selected.to = selected.from + line->selectionLength();
        } else if (auto *area = qobject_cast<const QPlainTextEdit *>(mBox.data())) {
            if (area->document()->characterCount() - 1 != cut->shown.size())
                return std::nullopt;
            selected.from = area->textCursor().selectionStart();
            selected.to = area->textCursor().selectionEnd();
        }
        const bool marked = std::any_of(cut->leftOut.begin(), cut->leftOut.end(), [&](const platform::LeftOut &place) {
            return selected.from < place.at + place.markChars && place.at < selected.to;
        });
        return marked ? std::optional(selected) : std::nullopt;
    }

    // The selection as the box's own copy gives it.
    QString selectedAsCopied() const
    {
        if (auto *line = qobject_cast<const QLineEdit *>(mBox.data()))
            return line->selectedText();
        if (auto *area = qobject_cast<const QPlainTextEdit *>(mBox.data()))
            return area->textCursor().selection().toPlainText();
        return {};
    }

    void mendDragOf(QObject *child);

    void guard(qsizetype whole)
    {
        if (!mGuarded) {
            mGuarded = true;
            mOldToolTip = mBox->toolTip();
            if (auto *line = qobject_cast<QLineEdit *>(mBox.data())) {
                widenFor(line, whole);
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
    QPointer<QComboBox> mCombo;
    GivenCut mGivenCut;
    // The cut the box holds, and (a one-line box) the very string it holds
    // it as, by which a text given with the box's signals blocked is seen.
    CutPtr mHeld;
    QString mHeldAs;
    // A multi-line box's document changed since it held its cut.
    bool mChanged = false;
    bool mGuarded = false;
    // The cut the user replaced: an undo may bring it back.
    CutPtr mReplaced;
    QString mOldToolTip;
    bool mWasReadOnly = false;
    Qt::TextInteractionFlags mOldFlags;
};

// Mends the data of a drag that a box starts. The box makes the drag with
// itself (or its viewport) as the parent and sets its data after that; the
// drag then runs a loop of its own until the drop. The data is mended at the
// first drag event within this program (the drag enters the box itself at
// once) or the first pass of that loop, whichever comes first, so that no
// drop, here or in another program, takes the mark.
class DragMender : public QObject {
public:
    DragMender(Watch *watch, QObject *child) : QObject(watch), mWatch(watch), mChild(child)
    {
        QCoreApplication::instance()->installEventFilter(this);
        QTimer::singleShot(0, this, [this] { mend(); });
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        const QEvent::Type type = event->type();
        if (type == QEvent::DragEnter || type == QEvent::DragMove || type == QEvent::Drop)
            mend();
        return false;
    }

private:
    void mend()
    {
        if (mDone)
            return;
        mDone = true;
        QCoreApplication::instance()->removeEventFilter(this);
        if (auto *drag = qobject_cast<QDrag *>(mChild.data()))
            mWatch->mendDrag(drag);
        deleteLater();
    }

    Watch *mWatch;
    QPointer<QObject> mChild; // still being made when it was added
    bool mDone = false;
};

void Watch::mendDragOf(QObject *child)
{
    new DragMender(this, child);
}

void ClipboardWatch::changed(QClipboard::Mode mode)
{
    if (mBusy)
        return;
    // A copy comes from the box with the focus: a key, its context menu
    // (the box keeps the focus under its menu) or a selection by keys or
    // the mouse in it. It is mended only when that box's selection takes
    // in a mark, and only with that box's own text; the clipboard is read
    // only then (another program's data would be fetched from it).
    const auto from = std::find_if(mWatches.begin(), mWatches.end(), [](const Watch *watch) { return watch->hasFocus(); });
    if (from == mWatches.end() || !(*from)->selectsAMark())
        return;
    QClipboard *clipboard = QGuiApplication::clipboard();
    if (const std::optional<QString> whole = (*from)->copiedWhole(clipboard->text(mode))) {
        const QScopedValueRollback busy(mBusy, true);
        clipboard->setText(*whole, mode);
    }
}

Watch *watchOf(const QWidget *box)
{
    // Looked up by name and type: the watch has no meta-object of its own,
    // so findChild<Watch *> would take any child. An editable combo box
    // stands for its line edit.
    if (auto *combo = qobject_cast<const QComboBox *>(box); combo && combo->lineEdit())
        box = combo->lineEdit();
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

void watch(QWidget *box, GivenCut givenCut)
{
    if (!box)
        return;
    if (Watch *old = watchOf(box))
        old->stop();
    (new Watch(box, std::move(givenCut)))->refresh();
}

void refresh(QWidget *box)
{
    if (Watch *w = watchOf(box))
        w->refresh();
}

bool editedSinceFilled(const QWidget *box)
{
    if (auto *line = qobject_cast<const QLineEdit *>(box))
        return line->isModified();
    if (auto *area = qobject_cast<const QPlainTextEdit *>(box))
        return area->document()->isModified();
    return false;
}

CutPtr heldCut(QWidget *box)
{
    Watch *w = watchOf(box);
    return w ? w->held() : nullptr;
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
