#include "blockedit/property_dialog.h"

#include "blockedit/block_dialogs.h"
#include "controls/cut_text_box.h"
#include "controls/xp_button.h"
#include "editor/dialog_host.h"
#include "model/block.h"
#include "model/helpers.h"
#include "model/program_state.h"
#include "model/run_error.h"
#include "platform/shown_text.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QTextDocument>
#include <QValidator>
#include <algorithm>
#include <limits>

PropertyDialog::PropertyDialog(BlockDialogs &host, const QString &formName, const QString &caption)
    : QDialog(&host.window().dialogParent()), mHost(host), mFormName(formName)
{
    setObjectName(formName);
    setWindowTitle(caption);
    setModal(true);
}

DialogHost &PropertyDialog::mainWindow() const
{
    return mHost.window();
}

ProgramState &PropertyDialog::state() const
{
    return mHost.window().state();
}

frmLists &PropertyDialog::lists() const
{
    return mHost.lists;
}

QWidget *PropertyDialog::buttonRow(bool withExit)
{
    auto *row = new QWidget(this);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 6, 0, 0);
    layout->addStretch(1);
    cmdOK = new XpBs(row);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setCaption(TranslateText(QStringLiteral("OK")));
    cmdOK->setButtonStyle(3);
    cmdOK->setFixedSize(81, 27);
    layout->addWidget(cmdOK);
    connect(cmdOK, &XpBs::click, this, [this] { cmdOK_click(); });
    if (withExit) {
        Command1 = new XpBs(row);
        Command1->setObjectName(QStringLiteral("Command1"));
        Command1->setCaption(TranslateText(QStringLiteral("Exit")));
        Command1->setButtonStyle(3);
        Command1->setFixedSize(81, 27);
        layout->addWidget(Command1);
        connect(Command1, &XpBs::click, this, [this] { Command1_click(); });
    }
    return row;
}

BlockPtr PropertyDialog::targetBlock() const
{
    // The block the dialog was shown for, even when a run has selected
    // another one meanwhile; gone, it is not replaced by another.
    return mHasTarget ? mTarget.lock() : mainWindow().selectedBlock();
}

void PropertyDialog::prefillShown(const cBlock &block)
{
    cBlock shown = block;
    mCuts.clear();
    for (std::size_t i = 1; i < shown.zParam.size(); ++i)
        shown.zParam[i] = remembered(block.zParam[i]);
    prefill(shown);
    // Most boxes hold a parameter on one line; a multi-line box lays out
    // only the lines it shows, and holds a text of many lines whole up to
    // the larger bound.
    for (MultiLineTextBox *box : findChildren<MultiLineTextBox *>()) {
        const QString text = box->text();
        for (ShownCut &cut : mCuts) {
            if (cutTextBox::isTheText(text, cut.oneLine->shown)) {
                fillLines(*box, cut);
                break;
            }
        }
    }
    guardShownCuts();
}

QString PropertyDialog::remembered(const QString &whole)
{
    if (platform::isEditableInOneLine(whole))
        return whole;
    platform::LeftOuts leftOut;
    QString shown = platform::editableOneLineText(whole, &leftOut);
    mCuts.push_back({std::make_shared<const cutTextBox::Cut>(cutTextBox::Cut{std::move(shown), whole, std::move(leftOut)}),
                     nullptr});
    return mCuts.back().oneLine->shown;
}

void PropertyDialog::fillLines(MultiLineTextBox &box, ShownCut &cut)
{
    // The box's line breaks are one character each (setText makes each
    // CR LF one); its cut is made from the text as it holds it, so that
    // its marks count what they leave out as the box and its note count.
    QString lines = cut.whole();
    lines.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    if (platform::isEditableWhole(lines)) {
        box.setText(cut.whole());
        return;
    }
    platform::LeftOuts leftOut;
    QString shown = platform::editableOneLineText(lines, &leftOut);
    cut.lines = std::make_shared<const cutTextBox::Cut>(cutTextBox::Cut{std::move(shown), lines, std::move(leftOut)});
    box.setText(cut.lines->shown);
}

void PropertyDialog::guardShownCuts()
{
    if (mCuts.empty())
        return;
    // Each box is asked whether it holds a cut whenever the user is about
    // to touch it: a dialog may fill a box after prefill (on showing, on
    // switching its page), with its signals blocked.
    for (QLineEdit *box : findChildren<QLineEdit *>())
        cutTextBox::watch(box, [this, box] { return givenCutIn(box); });
    for (MultiLineTextBox *box : findChildren<MultiLineTextBox *>())
        cutTextBox::watch(box, [this, box] { return givenCutIn(box); });
}

cutTextBox::CutPtr PropertyDialog::givenCutIn(QWidget *box) const
{
    if (auto *line = qobject_cast<QLineEdit *>(box)) {
        const QString text = line->text();
        for (const ShownCut &cut : mCuts) {
            if (cutTextBox::isTheText(text, cut.oneLine->shown))
                return cut.oneLine;
        }
    } else if (auto *lines = qobject_cast<MultiLineTextBox *>(box)) {
        const QString text = lines->text();
        for (const ShownCut &cut : mCuts) {
            if (cut.lines && cutTextBox::isTheText(text, cut.lines->shown))
                return cut.lines;
        }
    }
    return nullptr;
}

const PropertyDialog::ShownCut *PropertyDialog::cutOf(const QString &text) const
{
    if (mCuts.empty() || text.isEmpty())
        return nullptr;
    for (const ShownCut &cut : mCuts) {
        if (cutTextBox::isTheText(text, cut.oneLine->shown) || (cut.lines && cutTextBox::isTheText(text, cut.lines->shown)))
            return &cut;
    }
    // A box an undo took back to its cut holds it as a string of its own.
    const auto heldBy = [&](QWidget *box, const QString &boxText) -> const ShownCut * {
        if (!cutTextBox::isTheText(text, boxText))
            return nullptr;
        const cutTextBox::CutPtr held = cutTextBox::heldCut(box);
        const auto owner = std::find_if(mCuts.begin(), mCuts.end(), [&](const ShownCut &cut) { return cut.owns(held); });
        return owner == mCuts.end() ? nullptr : &*owner;
    };
    for (QLineEdit *box : findChildren<QLineEdit *>()) {
        if (const ShownCut *cut = heldBy(box, box->text()))
            return cut;
    }
    for (MultiLineTextBox *box : findChildren<MultiLineTextBox *>()) {
        if (const ShownCut *cut = heldBy(box, box->text()))
            return cut;
    }
    return nullptr;
}

void PropertyDialog::writeBlockWhole(cBlock &block)
{
    writeBlock(block);
    // A parameter written from a box the user left holding a cut (read-only
    // while it does) is the box's string itself: it gets that box's whole
    // text back, so the cut's mark never becomes the parameter.
    for (std::size_t i = 1; i < block.zParam.size() && !mCuts.empty(); ++i) {
        if (const ShownCut *cut = cutOf(block.zParam[i]))
            block.zParam[i] = cut->whole();
    }
}

QString PropertyDialog::wholeText(const QString &shown) const
{
    const ShownCut *cut = cutOf(shown);
    return cut ? cut->whole() : shown;
}

QString PropertyDialog::shownRemembered(const QString &whole)
{
    return remembered(whole);
}

void PropertyDialog::cmdOK_click()
{
    const BlockPtr block = targetBlock();
    if (!block) {
        mHost.reportFailure(mFormName, RunError::objectRequired().description());
        Command1_click();
        return;
    }
    const BlockSnapshot before(*block);
    try {
        writeBlockWhole(*block);
        block->setCaptionToAction();
    } catch (const RunError &e) {
        before.restore(*block);
        mHost.reportFailure(mFormName, e.description());
        Command1_click();
        return;
    } catch (const std::exception &e) {
        before.restore(*block);
        mHost.reportFailure(mFormName, QString::fromLocal8Bit(e.what()));
        Command1_click();
        return;
    }
    accept(); // hides; the dialog stays loaded with what it shows
    RememberRecent();
    state().gModified = true;
}

void PropertyDialog::Command1_click()
{
    mUnloadRequested = true;
    QDialog::reject();
}

void PropertyDialog::reject()
{
    Command1_click();
}

QComboBox *makeEditableCombo(QWidget *parent, const QString &name, const QStringList &entries)
{
    auto *combo = new QComboBox(parent);
    combo->setObjectName(name);
    combo->setEditable(true);
    // Without a completer the box neither completes what is typed nor, when
    // the focus leaves it, matches the text against its entries ignoring case.
    combo->setCompleter(nullptr);
    combo->lineEdit()->setMaxLength(std::numeric_limits<int>::max());
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->addItems(entries);
    combo->setCurrentIndex(-1);
    combo->setEditText(QString());
    return combo;
}

QComboBox *makeDropDownList(QWidget *parent, const QString &name, const QStringList &entries)
{
    auto *combo = new QComboBox(parent);
    combo->setObjectName(name);
    combo->setEditable(false);
    combo->addItems(entries);
    combo->setCurrentIndex(-1);
    return combo;
}

namespace {

// Refuses an edit that takes a text within a box's typing limit beyond it.
// The toolkit undoes such an edit at once and keeps the box's history.
class WithinLimit : public QValidator {
public:
    WithinLimit(QObject *parent, int limit, const bool &within) : QValidator(parent), mLimit(limit), mWithin(within) {}
    State validate(QString &input, int &) const override
    {
        return mWithin && input.size() > mLimit ? Invalid : Acceptable;
    }

private:
    int mLimit;
    const bool &mWithin;
};

} // namespace

TextBox::TextBox(QWidget *parent, const QString &name, int limit) : QLineEdit(parent), mLimit(limit > 0 ? limit : 0)
{
    setObjectName(name);
    QLineEdit::setMaxLength(mLimit > 0 ? mLimit : std::numeric_limits<int>::max());
    if (mLimit > 0) {
        // Once the user has shortened a longer stored text to the limit,
        // the limit holds again (for this text and for what the box shows
        // next); an undo back to the longer text lets it be shortened again.
        // The validator sees each edit before the text changes.
        setValidator(new WithinLimit(this, mLimit, mWithinLimit));
        connect(this, &QLineEdit::textChanged, this, [this](const QString &now) { mWithinLimit = now.size() <= mLimit; });
    }
}

void TextBox::setText(const QString &text)
{
    // The toolkit's limit is both the typing limit and a cut of every text
    // set: widened to the text first, a stored text longer than the typing
    // limit stays whole and typing cannot make it longer.
    if (mLimit > 0) {
        QLineEdit::setMaxLength(std::max(mLimit, static_cast<int>(text.size())));
        mWithinLimit = text.size() <= mLimit;
    }
    QLineEdit::setText(text);
}

MultiLineTextBox::MultiLineTextBox(QWidget *parent) : QPlainTextEdit(parent)
{
    setTabChangesFocus(true);
    // Told before anyone hears of the change (contentsChanged and the box's
    // textChanged follow), so no one is handed the old string.
    connect(document(), &QTextDocument::contentsChange, this, [this] { mTextKnown = false; });
}

QString MultiLineTextBox::text() const
{
    if (!mTextKnown) {
        // The raw text keeps every character as typed (no-break spaces
        // too); only the paragraph breaks become CR LF.
        mText = document()->toRawText();
        mText.replace(QChar::ParagraphSeparator, QLatin1String("\r\n"));
        mTextKnown = true;
    }
    return mText;
}

void MultiLineTextBox::setText(const QString &text)
{
    QString t = text;
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    setPlainText(t);
    mText = text;
    mTextKnown = true;
}
