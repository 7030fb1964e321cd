#pragma once
// The pattern every block property dialog follows. A dialog is a single
// instance, created ("loaded") on first use by BlockDialogs and kept hidden
// between uses, so its controls keep what they show; Exit, and every Edit
// when it ends, unload it, and the next use starts from the design.
//
//   Form_Load      once, when the dialog is created (the main window's icon
//                  is copied before it runs)
//   Form_Activate  every time the dialog is shown (recent lists into combos)
//   prefill        Edit and Duplicate copy a block's parameters into the
//                  controls; `opener()` tells which of them is filling
//   OK             the target block is the one the dialog was shown for (a
//                  run may select other blocks meanwhile; without one, the
//                  selected block), writeBlock stores the controls' texts,
//                  the caption is rebuilt, the dialog hides, RememberRecent,
//                  gModified
//   Exit           unloads the dialog; the block is not touched
//
// A failure inside OK puts the block back as it was, writes one line to the
// message window and closes the dialog as Exit does.
//
// The boxes hold what they stand for: Edit and Duplicate fill them through
// prefillShown, which hands prefill the block with every parameter as a
// one-line box shows it (platform::editableOneLineText): whole within the
// editable bounds, so that a pasted page is edited whole; beyond them cut
// and marked, with the parameter's whole text remembered. A multi-line box
// then takes a text of many lines whole up to its larger bound, else its
// own cut, marked as it counts (each line break one character). A box that
// holds a cut is read-only while it does (controls/cut_text_box.h): select
// all and type replaces the whole text. OK writes the controls through
// writeBlockWhole: a parameter written from a box that still holds its cut
// gets the box's whole text back, so that OK never shortens a parameter or
// stores a mark; what the user typed over a cut is stored as typed.
//
// Which cut a box holds, and which box a written parameter came from, is
// known by the very string handed over (cutTextBox::isTheText): prefill
// gives a box the remembered cut form itself, a box hands that string back
// until it is edited, and writeBlock copies it into the parameter. Texts
// are never compared for it: two parameters may be cut to look alike.
#include "controls/cut_text_box.h"
#include "platform/shown_text.h"

#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QString>
#include <memory>
#include <vector>

class BlockDialogs;
class DialogHost;
class ProgramState;
class XpBs;
class cBlock;
class MultiLineTextBox;
class frmLists;

// Who prepared the dialog last: the placing of a new block (the dialog shows
// whatever it holds), Edit (pre-filled, then shown for that block) or
// Duplicate (pre-filled and kept hidden until the copy is placed, when the
// new-block path shows it).
enum class DialogOpener { NewBlock, Edit, Duplicate };

class PropertyDialog : public QDialog {
    Q_OBJECT
public:
    PropertyDialog(BlockDialogs &host, const QString &formName, const QString &caption);

    const QString &formName() const { return mFormName; }
    BlockDialogs &host() const { return mHost; }
    // The main window as far as a dialog may reach it (editor/dialog_host.h).
    DialogHost &mainWindow() const;
    ProgramState &state() const;
    frmLists &lists() const;

    virtual void Form_Load() {}
    virtual void Form_Activate() {}
    // Copies the block's parameters into the controls (Edit, Duplicate).
    virtual void prefill(const cBlock &) {}
    // prefill with the block as the controls show it: each parameter through
    // platform::editableOneLineText, a cut one's whole text remembered for
    // OK; the boxes then holding a cut are guarded.
    void prefillShown(const cBlock &block);
    // The palette armed a tool keyword whose new block opens this dialog
    // (the timer dialog takes its mode from it). Nothing by default.
    virtual void toolArmed(const QString &) {}

    // The opener, set by the host before it calls prefill (Edit, Duplicate)
    // or shows the dialog for a new block; NewBlock after loading.
    DialogOpener opener() const { return mOpener; }
    void setOpener(DialogOpener opener) { mOpener = opener; }

    // The buttons; cmdOK always, Command1 (Exit) in most dialogs.
    XpBs *cmdOK = nullptr;
    XpBs *Command1 = nullptr;
    // Presses OK / Exit as the user would.
    virtual void cmdOK_click();
    void Command1_click();

    // The block OK writes into, set when the dialog is shown for it.
    void setTarget(const std::shared_ptr<cBlock> &block)
    {
        mTarget = block;
        mHasTarget = true;
    }

    // Exit (or a failure) asked for the dialog to be unloaded.
    bool unloadRequested() const { return mUnloadRequested; }

    // The window's close box and Escape are Exit.
    void reject() override;

protected:
    // The block OK writes into: the one the dialog was shown for (null when
    // it is gone), else the selected block. Dialogs with an OK of their own
    // look it up here.
    std::shared_ptr<cBlock> targetBlock() const;
    // Writes the controls into the target block (type and parameters).
    virtual void writeBlock(cBlock &block) = 0;
    // writeBlock, then every parameter that holds the text a cut parameter
    // was shown as gets the whole text back. Every OK writes through here.
    void writeBlockWhole(cBlock &block);
    // The whole text of what a box shows: the remembered parameter when the
    // text is the string of a box holding a cut (or the cut form itself),
    // else the text itself (for checks on OK that look at the value, not at
    // its shown form).
    QString wholeText(const QString &shown) const;
    // The text a dialog builds from a parameter as a box shows it; OK gives
    // the whole text back where the box still holds the shown one.
    QString shownRemembered(const QString &whole);
    // Passes the confirmed texts to the recent lists.
    virtual void RememberRecent() {}
    // The OK and Exit buttons at the bottom right, in a row the dialog adds
    // to its layout.
    QWidget *buttonRow(bool withExit = true);

private:
    BlockDialogs &mHost;
    QString mFormName;
    bool mUnloadRequested = false;
    DialogOpener mOpener = DialogOpener::NewBlock;
    std::weak_ptr<cBlock> mTarget;
    bool mHasTarget = false;
    // A parameter shown cut: the cut as a one-line box holds it, and, when
    // a multi-line box took it, as that box holds it (each line break one
    // character, its marks counting so).
    struct ShownCut {
        cutTextBox::CutPtr oneLine;
        cutTextBox::CutPtr lines;
        const QString &whole() const { return oneLine->whole; }
        bool owns(const cutTextBox::CutPtr &cut) const { return cut && (cut == oneLine || cut == lines); }
    };
    // Shows the parameter as a one-line box does and remembers it when that
    // is cut; the text to show (the remembered cut form itself).
    QString remembered(const QString &whole);
    // A multi-line box given a cut form takes the whole text when it can
    // hold it, else its own cut of it.
    void fillLines(MultiLineTextBox &box, ShownCut &cut);
    // Watches every box, so that it is read-only whenever it holds a
    // remembered cut.
    void guardShownCuts();
    // The cut the box was given (its text is the cut form itself), or null.
    cutTextBox::CutPtr givenCutIn(QWidget *box) const;
    // The remembered cut the text is the string of: a cut form itself, or
    // the text of a box holding a cut. Null for any other text.
    const ShownCut *cutOf(const QString &text) const;
    std::vector<ShownCut> mCuts;
};

// An editable drop-down combo box as the dialogs use it: it keeps the typed
// or pre-filled text byte for byte, of any length. Its list is only offered
// to pick from: nothing typed is completed from it, and leaving the box
// never swaps the text for an entry that differs only in letter case (the
// toolkit's own completer would do both). It never adds what is typed to
// its list, and starts with an empty text even when it has entries of its
// own.
QComboBox *makeEditableCombo(QWidget *parent, const QString &name, const QStringList &entries = {});
// A drop-down list without typing, with its entries; nothing selected.
QComboBox *makeDropDownList(QWidget *parent, const QString &name, const QStringList &entries);

// A one-line text box as the dialogs use it: any length unless it has a
// typing limit. The limit stops the user from typing (or pasting) beyond it;
// a longer text put in by a pre-fill is shown and kept whole, and the user
// may shorten it but not lengthen it; once shortened to the limit, the limit
// holds again. Fill it through this class's setText (QLineEdit's own would
// cut the text at the box's current length limit). The limit never clears
// the box's undo history: a longer text is not held by narrowing the
// toolkit's length limit again (that would clear it) but by refusing an
// edit that takes a text within the limit beyond it.
class TextBox : public QLineEdit {
    Q_OBJECT
public:
    // limit 0: no typing limit.
    explicit TextBox(QWidget *parent = nullptr, const QString &name = {}, int limit = 0);

    void setText(const QString &text);

private:
    int mLimit;
    // The text is within the limit: an edit may not take it beyond.
    bool mWithinLimit = true;
};

// A multi-line text box whose text has CR LF line breaks, as blocks store
// them (the toolkit itself uses LF).
//
// Until its text changes, text() hands back the very string setText was
// given (as a QLineEdit does), so that its owner knows the text for its
// own; after a change it is worked out once and handed back alike until
// the next change.
class MultiLineTextBox : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit MultiLineTextBox(QWidget *parent = nullptr);
    QString text() const;
    void setText(const QString &text);

private:
    mutable QString mText;
    mutable bool mTextKnown = false;
};
