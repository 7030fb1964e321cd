/*
 * Manages the property dialogs of block editing by form name: load() creates or reuses an
 * instance, and showModal() activates it, runs it and unloads it on request. The steps that can
 * throw run inside guarded(), which turns an exception into a message line and puts a changed
 * block back. An edit discards the instance before and after use, while a new block takes the
 * loaded one; this is how values pre-filled for a duplicate can reach the block placed next. Row
 * tables choose the form, edit kind and keyword for a block type, and the code here acts on the
 * row found.
 */
#include "blockedit/block_dialogs.h"

#include "blockedit/core_dialogs.h"
#include "blockedit/display_dialog.h"
#include "blockedit/edit_tables.h"
#include "blockedit/frm_media.h"
#include "blockedit/math_dialogs.h"
#include "blockedit/math_expression_dialog.h"
#include "blockedit/property_dialog.h"
#include "blockedit/timer_dialogs.h"
#include "blockedit/variable_dialogs.h"
#include "board/board_link.h"
#include "editor/creation_defaults.h"
#include "editor/dialog_host.h"
#include "editor/editor_controls.h"
#include "model/block.h"
#include "model/canvas.h"
#include "model/helpers.h"
#include "model/program_state.h"
#include "model/run_error.h"
#include "platform/ui.h"

#include <QLabel>
#include <QVBoxLayout>

namespace {

QString describe(const std::exception &e)
{
    // The pointer form of dynamic_cast gives null for other exceptions, so the check itself cannot
    // throw inside a handler. A RunError's own description is preferred over what().
    if (const auto *run = dynamic_cast<const RunError *>(&e))
        return run->description();
    // what() delivers narrow bytes, which are read in the local 8-bit encoding.
    return QString::fromLocal8Bit(e.what());
}

// Runs a step of a dialog; a failure is reported and the block put back.
template <class Body>
bool guarded(BlockDialogs &host, const QString &formName, cBlock *block, Body &&body)
{
    // Taken before the body runs, because afterwards the old values may be overwritten. Callers
    // that only read a block, or have none yet, pass nullptr and get the report without a
    // rollback.
    std::optional<BlockSnapshot> before;
    if (block)
        before.emplace(*block);
    try {
        body();
        return true;
    } catch (const std::exception &e) {
        // The block is put back first, so it already has its old values when the message appears.
        if (before)
            before->restore(*block);
        host.reportFailure(formName, describe(e));
    } catch (...) {
        if (before)
            before->restore(*block);
        host.reportFailure(formName, QStringLiteral("unknown error"));
    }
    // False tells mnukil_Click() not to arm a tool; the other callers ignore the result.
    return false;
}

// The stand-in of a dialog that is not built yet: it says so. On a new
// block OK keeps the type the tool keyword stands for (so the flowchart can
// still be drawn) and Exit removes the block; an edited block is left as it
// is either way.
class NotBuiltDialog : public PropertyDialog {
public:
    NotBuiltDialog(BlockDialogs &host, const QString &formName)
        : PropertyDialog(host, formName, TranslateText(QStringLiteral("Not built yet")))
    {
        auto *layout = new QVBoxLayout(this);
        Label1 = new QLabel(this);
        Label1->setObjectName(QStringLiteral("Label1"));
        Label1->setWordWrap(true);
        layout->addWidget(Label1);
        layout->addWidget(buttonRow());
        // Has to follow the creation of Label1, whose text the setter writes. The empty keyword
        // starts the dialog with its editing text.
        setNewBlockKeyword({});
    }

    // The keyword of the new block being placed; "" while editing.
    void setNewBlockKeyword(const QString &keyword)
    {
        mKeyword = keyword;
        // Both values go into a single arg() call, so a percent sequence inside the form name is
        // not mistaken for the place of the second value.
        const QString text =
            keyword.isEmpty()
                ? TranslateText(QStringLiteral("The property dialog %1 is not built yet; the block is left as it is."))
                      .arg(formName())
                : TranslateText(QStringLiteral("The property dialog %1 is not built yet. OK places the block as %2 "
                                               "without parameters; Exit removes it."))
                      .arg(formName(), defaultTypeForKeyword(keyword));
        Label1->setText(text);
    }

    QLabel *Label1;

protected:
    void writeBlock(cBlock &block) override
    {
        // Fills in a type only where the block has none; a type already set survives OK.
        if (!mKeyword.isEmpty() && block.zAction.isEmpty())
            block.zAction = defaultTypeForKeyword(mKeyword);
    }

public:
    void cmdOK_click() override
    {
        // accept() closes the dialog without the base class's OK handling, which is used only for
        // a new block.
        if (mKeyword.isEmpty()) { // editing: nothing changes
            accept();
            return;
        }
        PropertyDialog::cmdOK_click();
    }

private:
    QString mKeyword;
};

} // namespace

// ---- BlockSnapshot ----

BlockSnapshot::BlockSnapshot(const cBlock &block)
    : zAction(block.zAction), zParam(block.zParam), sCaptionUp(block.sCaptionUp), sCaption(block.sCaption)
{
    // A block can be without a shape element. hasElement records this, so that restore() does not
    // take the zero defaults for a real size.
    if (const ShapeElement *e = block.element()) {
        hasElement = true;
        width = e->width;
        height = e->height;
    }
}

void BlockSnapshot::restore(cBlock &block) const
{
    block.zAction = zAction;
    block.zParam = zParam;
    block.sCaptionUp = sCaptionUp;
    block.sCaption = sCaption;
    // The element is fetched again instead of being kept in the snapshot. Its size is written only
    // if it exists now and existed at capture; otherwise a shape gained in between would shrink to
    // 0 by 0.
    if (ShapeElement *e = block.element(); e && hasElement) {
        e->width = width;
        e->height = height;
    }
}

// ---- BlockDialogs ----

BlockDialogs::BlockDialogs(DialogHost &window) : QObject(&window.dialogParent()), mWindow(&window)
{
    // showModal() calls this without a check, and calling an empty std::function throws, so it
    // needs a value from the start.
    runModal = [](PropertyDialog &dialog) { dialog.exec(); };
    registerCoreDialogs(*this);
    registerVariableDialogs(*this);
    registerMathFunctionDialogs(*this);
    registerExpressionDialogs(*this);
    registerTimerDialogs(*this);
    registerMediaDialogs(*this);
    registerDisplayDialog(*this);
}

BlockDialogs::~BlockDialogs()
{
    // A QPointer turns null once its dialog has been destroyed elsewhere, for example by a parent
    // widget. Deleting null does nothing, so no dialog is deleted twice.
    for (auto &[name, dialog] : mLoaded)
        delete dialog.data();
}

void BlockDialogs::registerDialog(const QString &formName, Factory factory)
{
    // Assignment replaces: if a form name is registered twice, the later factory wins. An instance
    // already loaded stays as it is.
    mFactories[formName] = std::move(factory);
}

bool BlockDialogs::isBuilt(const QString &formName) const
{
    return mFactories.count(formName) != 0;
}

PropertyDialog *BlockDialogs::loaded(const QString &formName) const
{
    const auto it = mLoaded.find(formName);
    // Null has two causes: no entry under this name, or an entry whose dialog was destroyed and
    // whose QPointer was cleared. load() treats both alike and creates a new instance.
    return it == mLoaded.end() ? nullptr : it->second.data();
}

PropertyDialog &BlockDialogs::load(const QString &formName)
{
    if (PropertyDialog *d = loaded(formName))
        return *d;
    const auto it = mFactories.find(formName);
    PropertyDialog *d = it != mFactories.end() ? it->second(*this) : new NotBuiltDialog(*this, formName);
    // Stored before Form_Load(), so a lookup made while that runs finds this instance and does not
    // create a second one.
    mLoaded[formName] = d;
    d->setWindowIcon(mWindow->dialogParent().windowIcon());
    d->Form_Load();
    return *d;
}

void BlockDialogs::unload(const QString &formName)
{
    const auto it = mLoaded.find(formName);
    if (it == mLoaded.end())
        return;
    PropertyDialog *d = it->second.data();
    // The entry goes before the dialog does, so code running during the destruction cannot reach
    // it through loaded().
    mLoaded.erase(it);
    delete d;
}

void BlockDialogs::showModal(PropertyDialog &dialog)
{
    const QString name = dialog.formName();
    // The guard turns null if the dialog is destroyed while it is shown. Only a living dialog may
    // be asked whether it wants to be unloaded.
    QPointer<PropertyDialog> guard(&dialog);
    // Runs at every showing, whereas Form_Load() runs once per instance. Work that must be fresh
    // each time, such as refilling the recent values, belongs here.
    dialog.Form_Activate();
    runModal(dialog);
    if (guard && guard->unloadRequested())
        unload(name);
}

void BlockDialogs::reportFailure(const QString &formName, const QString &what)
{
    QString line = TranslateText(QStringLiteral("Block edit failed in %1: %2")).arg(formName, what);
    // The pair is replaced before the single line feed, so a Windows line end becomes one space.
    // In the other order the carriage return would stay in the line.
    line.replace(QLatin1String("\r\n"), QLatin1String(" "));
    line.replace(QLatin1Char('\n'), QLatin1Char(' '));
    ShowMessage(mWindow->state(), line);
}

void BlockDialogs::toolArmed(frmMain &, const QString &keyword)
{
    const CreationRow *row = findCreationRow(keyword);
    if (!row || !row->dialog || !isBuilt(QString::fromLatin1(row->dialog)))
        return;
    const QString name = QString::fromLatin1(row->dialog);
    guarded(*this, name, nullptr, [&] { load(name).toolArmed(keyword); });
}

void BlockDialogs::showNewBlockDialog(frmMain &, const CreationRow &row, const QString &keyword, cBlock &block)
{
    if (!row.dialog)
        return;
    const QString name = QString::fromLatin1(row.dialog);
    guarded(*this, name, &block, [&] {
        PropertyDialog &dialog = load(name);
        if (auto *standIn = dynamic_cast<NotBuiltDialog *>(&dialog))
            standIn->setNewBlockKeyword(keyword);
        dialog.setOpener(DialogOpener::NewBlock);
        // The dialog gets the block as the collection holds it, looked up by TagID, so the block
        // must be in the collection before this call.
        dialog.setTarget(mWindow->state().theBlockCollection.Item(block.TagID()));
        showModal(dialog);
    });
}

void BlockDialogs::openForEdit(const BlockPtr &block, const QString &formName)
{
    // Every edit starts from the dialog's design and the block.
    unload(formName);
    guarded(*this, formName, block.get(), [&] {
        PropertyDialog &dialog = load(formName);
        dialog.setOpener(DialogOpener::Edit);
        dialog.prefillShown(*block);
        dialog.setTarget(block);
        showModal(dialog);
    });
    // Leaves no edited values behind for the next new block, which would reuse a kept instance.
    // This also runs after a failure, since guarded() lets no exception out, and does nothing if
    // showModal() has already unloaded the dialog.
    unload(formName);
}

namespace {

// The selected block; without one, the user is told and nothing is returned.
BlockPtr selectedBlockOrSay(DialogHost &window)
{
    BlockPtr block = window.selectedBlock();
    if (!block)
        ShowMessage(window.state(), TranslateText(QStringLiteral("Block not selected!")));
    return block;
}

} // namespace

void BlockDialogs::EditSelectedBlock(frmMain &)
{
    DialogHost &window = *mWindow;
    ProgramState &state = window.state();
    const BlockPtr block = selectedBlockOrSay(window);
    if (!block)
        return;
    // Ctrl+E works during a run: the run keeps this flowchart on view until
    // the edit is over, so OK writes into a block of the flowchart shown.
    const BlockEditScope editing(state);
    const QString type = block->zAction;
    const EditRow *row = findEditRow(type);
    // A type without a row counts as NotSupported, so the two cases that read row->form are
    // reached only with a row.
    const EditKind kind = row ? row->kind : EditKind::NotSupported;
    switch (kind) {
    case EditKind::Dialog:
        openForEdit(block, QString::fromLatin1(row->form));
        break;
    case EditKind::NeedsBoard:
        if (window.board().boardConnected()) {
            openForEdit(block, QString::fromLatin1(row->form));
        } else {
            platform::ui().messageBox(
                QStringLiteral("NO Communication with Arduino Established.... Click 'OPEN' to open the displayed Port"),
                platform::MsgButtons::OK, platform::MsgIcon::Exclamation, QStringLiteral("Communication Error"));
        }
        break;
    case EditKind::NotEditable:
        ShowMessage(state, type + QStringLiteral(" can not be edited!"));
        break;
    case EditKind::Nothing:
        break;
    case EditKind::NotSupported:
        ShowMessage(state, QStringLiteral("Edit not supported yet for function: ") + type + QStringLiteral(". sorry"));
        break;
    }
    // Reached from every case, also when no dialog was opened. An edit may have changed the size
    // of the shape, so the lines are updated before the canvas is touched.
    state.theLineCollection.updateAllLines();
    window.setSelector(block.get());
    state.canvas.touch();
}

void BlockDialogs::mnukil_Click(frmMain &)
{
    DialogHost &window = *mWindow;
    ProgramState &state = window.state();
    const BlockPtr block = selectedBlockOrSay(window);
    if (!block)
        return;
    const QString type = block->zAction;
    const DuplicateRow *row = findDuplicateRow(type);
    if (!row)
        return;
    const QString keyword = duplicateKeyword(*row, type);
    // An empty keyword, like a missing row, ends the request without a message and before any
    // dialog is loaded.
    if (keyword.isEmpty())
        return;
    // Rows without a form have nothing to pre-fill and go on to arming the tool.
    if (row->form) {
        const QString name = QString::fromLatin1(row->form);
        if (!isBuilt(name)) {
            ShowMessage(state, TranslateText(QStringLiteral("The property dialog %1 is not built yet; %2 blocks "
                                                            "cannot be duplicated."))
                                   .arg(name, type));
            return;
        }
        // The source block is only read; a failing pre-fill arms nothing.
        const bool filled = guarded(*this, name, nullptr, [&] {
            PropertyDialog &dialog = load(name);
            dialog.setOpener(DialogOpener::Duplicate);
            dialog.prefillShown(*block);
        });
        // A partly filled instance would be reused by the next new block of this form, so it is
        // dropped.
        if (!filled) {
            unload(name);
            return;
        }
    }
    if (!state.gLoadGui)
        return;
    showPaletteMarker(window.editor(), row->marker);
    // The pre-filled dialog stays loaded. When the placed block opens the same form, load()
    // returns that instance, still holding what was taken from the source block.
    window.armTool(keyword, row->cursor);
}

BlockDialogs &installBlockDialogs(DialogHost &window)
{
    auto *dialogs = new BlockDialogs(window);
    window.setPropertyDialogs(dialogs);
    return *dialogs;
}
