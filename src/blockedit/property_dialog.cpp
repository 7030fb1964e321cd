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
        shown.zParam[i] = remembered(static_cast<int>(i), block.zParam[i]);
    prefill(shown);
    // Most boxes hold a parameter on one line; a multi-line box lays out
    // only the lines it shows, and holds a text of many lines whole up to
    // the larger bound.
    for (MultiLineTextBox *box : findChildren<MultiLineTextBox *>()) {
        const QString text = box->text();
        for (const ShownCut &remembered : mCuts) {
            if (remembered.cut.shown == text && platform::isEditableWhole(remembered.cut.whole)) {
                box->setText(remembered.cut.whole);
                break;
            }
        }
    }
    guardShownCuts();
}

QString PropertyDialog::remembered(int index, const QString &whole)
{
    if (platform::isEditableInOneLine(whole))
        return whole;
    platform::LeftOuts leftOut;
    const QString shown = platform::editableOneLineText(whole, &leftOut);
    // The cut's signature: the shown text from its first mark on.
    const qsizetype at = leftOut.front().at;
    mCuts.push_back({index, {shown, whole, leftOut},
                     shown.sliced(at, std::min<qsizetype>(kSignatureChars, shown.size() - at)), std::nullopt});
    return shown;
}

bool PropertyDialog::ShownCut::heldIn(const QString &text) const
{
    return text == cut.shown || (!signature.isEmpty() && text.contains(signature));
}

namespace {

// A position in `text` once each CR LF in it is one character.
qsizetype withLineBreaksOfOne(const QString &text, qsizetype position)
{
    return position - QStringView(text).first(position).count(u"\r\n");
}

} // namespace

const cutTextBox::Cut &PropertyDialog::ShownCut::heldBy(bool inLines) const
{
    if (!inLines)
        return cut;
    if (!multiLine) {
        // MultiLineTextBox::setText makes each CR LF one line break; a
        // mark never stands between a CR and its LF.
        cutTextBox::Cut lines = cut;
        for (platform::LeftOut &place : lines.leftOut) {
            place.at = withLineBreaksOfOne(cut.shown, place.at);
            place.from = withLineBreaksOfOne(cut.whole, place.from);
            place.to = withLineBreaksOfOne(cut.whole, place.to);
        }
        lines.shown.replace(QLatin1String("\r\n"), QLatin1String("\n"));
        lines.whole.replace(QLatin1String("\r\n"), QLatin1String("\n"));
        multiLine = std::move(lines);
    }
    return *multiLine;
}

const PropertyDialog::ShownCut *PropertyDialog::cutHeldIn(const QString &text, int index) const
{
    const ShownCut *found = nullptr;
    for (const ShownCut &cut : mCuts) {
        if (!cut.heldIn(text))
            continue;
        if (cut.index == index)
            return &cut;
        if (!found)
            found = &cut;
    }
    return found;
}

void PropertyDialog::guardShownCuts()
{
    if (mCuts.empty())
        return;
    // Each box is asked whether it holds a cut whenever the user is about
    // to touch it: a dialog may fill a box after prefill (on showing, on
    // switching its page), with its signals blocked.
    for (QLineEdit *box : findChildren<QLineEdit *>())
        cutTextBox::watch(box, [this, box] { return heldCutIn(box); });
    for (QPlainTextEdit *box : findChildren<QPlainTextEdit *>())
        cutTextBox::watch(box, [this, box] { return heldCutIn(box); });
}

const cutTextBox::Cut *PropertyDialog::heldCutIn(QWidget *box) const
{
    if (mCuts.empty())
        return nullptr;
    QString text;
    if (auto *line = qobject_cast<QLineEdit *>(box))
        text = line->text();
    else if (auto *lines = qobject_cast<MultiLineTextBox *>(box))
        text = lines->text(); // a parameter's CR LF are its own line breaks
    else if (auto *area = qobject_cast<QPlainTextEdit *>(box))
        text = area->toPlainText();
    const ShownCut *cut = cutHeldIn(text, -1);
    return cut ? &cut->heldBy(qobject_cast<MultiLineTextBox *>(box) != nullptr) : nullptr;
}

void PropertyDialog::writeBlockWhole(cBlock &block)
{
    writeBlock(block);
    // A box the user left holding a parameter's cut form (read-only while
    // it does) gives back the whole text: by the parameter it was filled
    // from first, so that two parameters alike as far as they are shown
    // each keep their own. A text that still holds a cut's mark never
    // becomes the parameter.
    for (std::size_t i = 1; i < block.zParam.size() && !mCuts.empty(); ++i) {
        if (const ShownCut *cut = cutHeldIn(block.zParam[i], static_cast<int>(i)))
            block.zParam[i] = cut->cut.whole;
    }
}

QString PropertyDialog::wholeText(const QString &shown) const
{
    for (const ShownCut &remembered : mCuts) {
        if (remembered.cut.shown == shown)
            return remembered.cut.whole;
    }
    return shown;
}

QString PropertyDialog::shownRemembered(const QString &whole)
{
    return remembered(-1, whole);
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

TextBox::TextBox(QWidget *parent, const QString &name, int limit) : QLineEdit(parent), mLimit(limit > 0 ? limit : 0)
{
    setObjectName(name);
    QLineEdit::setMaxLength(mLimit > 0 ? mLimit : std::numeric_limits<int>::max());
    // Once the user has shortened a longer stored text to the limit, the
    // limit holds again (for this text and for what the box shows next).
    if (mLimit > 0)
        connect(this, &QLineEdit::textEdited, this, [this](const QString &now) {
            if (now.size() <= mLimit)
                QLineEdit::setMaxLength(mLimit);
        });
}

void TextBox::setText(const QString &text)
{
    // The toolkit's limit is both the typing limit and a cut of every text
    // set: widened to the text first, a stored text longer than the typing
    // limit stays whole and typing cannot make it longer.
    if (mLimit > 0)
        QLineEdit::setMaxLength(std::max(mLimit, static_cast<int>(text.size())));
    QLineEdit::setText(text);
}

MultiLineTextBox::MultiLineTextBox(QWidget *parent) : QPlainTextEdit(parent)
{
    setTabChangesFocus(true);
}

QString MultiLineTextBox::text() const
{
    // The raw text keeps every character as typed (no-break spaces too);
    // only the paragraph breaks become CR LF.
    QString t = document()->toRawText();
    t.replace(QChar::ParagraphSeparator, QLatin1String("\r\n"));
    return t;
}

void MultiLineTextBox::setText(const QString &text)
{
    QString t = text;
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    setPlainText(t);
}
