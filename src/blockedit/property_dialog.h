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
// then takes a text of many lines whole up to its larger bound. A box that holds
// a cut is read-only while it does (controls/cut_text_box.h): select all
// and type replaces the whole text. OK writes the controls through
// writeBlockWhole: a parameter that still holds its cut form gets its whole
// text back, matched by the parameter it was filled from, so that OK never
// shortens a parameter or stores a mark; what the user typed over a cut is
// stored as typed.
#include "controls/cut_text_box.h"
#include "platform/shown_text.h"

#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

class BlockDialogs;
class DialogHost;
class ProgramState;
class XpBs;
class cBlock;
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
    // text is one shown cut, else the text itself (for checks on OK that
    // look at the value, not at its shown form).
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
    // A parameter shown cut: the parameter it came from (-1: remembered by
    // shownRemembered), the cut as a one-line box holds it (its cut form,
    // its whole text and where the one leaves characters of the other out),
    // and the cut form from its first mark on, by which a box or a written
    // parameter that holds it (or a text built around it) is known.
    struct ShownCut {
        int index;
        cutTextBox::Cut cut;
        QString signature;
        bool heldIn(const QString &text) const;
        // The cut as a box holds it: a one-line box as it is, a multi-line
        // box with each CR LF one line break (made when first asked).
        const cutTextBox::Cut &heldBy(bool inLines) const;
        mutable std::optional<cutTextBox::Cut> multiLine; // made by heldBy
    };
    static constexpr qsizetype kSignatureChars = 40;
    // Shows the parameter as a one-line box does and remembers it when that
    // is cut; the text to show.
    QString remembered(int index, const QString &whole);
    // Watches every box, so that it is read-only whenever it holds a
    // remembered cut.
    void guardShownCuts();
    // The cut a box holds, or null.
    const cutTextBox::Cut *heldCutIn(QWidget *box) const;
    // The cut the text holds: the one from parameter `index` first.
    const ShownCut *cutHeldIn(const QString &text, int index) const;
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
// may shorten it but not lengthen it. Fill it through this class's setText
// (QLineEdit's own would cut the text at the box's current length limit).
class TextBox : public QLineEdit {
    Q_OBJECT
public:
    // limit 0: no typing limit.
    explicit TextBox(QWidget *parent = nullptr, const QString &name = {}, int limit = 0);

    void setText(const QString &text);

private:
    int mLimit;
};

// A multi-line text box whose text has CR LF line breaks, as blocks store
// them (the toolkit itself uses LF).
class MultiLineTextBox : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit MultiLineTextBox(QWidget *parent = nullptr);
    QString text() const;
    void setText(const QString &text);
};
