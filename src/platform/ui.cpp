/*
 * Puts questions to the user through one replaceable interface, reached by ui() and swapped by
 * setUi, which keeps only a pointer and deletes nothing. The silent interface answers at once with
 * fixed results. The Qt one translates buttons, icons and results between the program's enums and
 * Qt's, cuts long texts for display and blocks in a modal dialog until the user answers. Both file
 * dialogs share one path and differ only in a save flag.
 */
#include "platform/ui.h"

#include "platform/shown_text.h"

#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>

namespace platform {
namespace {

SilentUserInterface gSilent;
UserInterface *gCurrent = &gSilent;

QMessageBox::StandardButtons toQt(MsgButtons b)
{
    switch (b) {
    case MsgButtons::OK: return QMessageBox::Ok;
    case MsgButtons::OKCancel: return QMessageBox::Ok | QMessageBox::Cancel;
    case MsgButtons::AbortRetryIgnore: return QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore;
    case MsgButtons::YesNoCancel: return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case MsgButtons::YesNo: return QMessageBox::Yes | QMessageBox::No;
    case MsgButtons::RetryCancel: return QMessageBox::Retry | QMessageBox::Cancel;
    }
    // Reached only by a value outside the enumerators; the box then still has a button to close
    // it.
    return QMessageBox::Ok;
}

QMessageBox::Icon toQt(MsgIcon i)
{
    switch (i) {
    case MsgIcon::None: return QMessageBox::NoIcon;
    case MsgIcon::Critical: return QMessageBox::Critical;
    case MsgIcon::Question: return QMessageBox::Question;
    case MsgIcon::Exclamation: return QMessageBox::Warning;
    case MsgIcon::Information: return QMessageBox::Information;
    }
    return QMessageBox::NoIcon;
}

MsgResult fromQt(int button)
{
    switch (button) {
    case QMessageBox::Ok: return MsgResult::OK;
    case QMessageBox::Cancel: return MsgResult::Cancel;
    case QMessageBox::Abort: return MsgResult::Abort;
    case QMessageBox::Retry: return MsgResult::Retry;
    case QMessageBox::Ignore: return MsgResult::Ignore;
    case QMessageBox::Yes: return MsgResult::Yes;
    case QMessageBox::No: return MsgResult::No;
    // An unknown code counts as a refusal, not as consent.
    default: return MsgResult::Cancel;
    }
}

QWidget *owner()
{
    // Null when none of the program's windows is active; the dialog then opens without a parent.
    return QApplication::activeWindow();
}

} // namespace

QString defaultTitle()
{
    return QStringLiteral("Quellon 6");
}

MsgResult SilentUserInterface::messageBox(const QString &, MsgButtons buttons, MsgIcon, const QString &)
{
    // Where neither OK nor Yes is offered, the answer gives up (Abort or Cancel). Retry is never
    // returned, so a caller that repeats on Retry does not go round endlessly with nobody there to
    // answer.
    switch (buttons) {
    case MsgButtons::YesNo:
    case MsgButtons::YesNoCancel: return MsgResult::Yes;
    case MsgButtons::AbortRetryIgnore: return MsgResult::Abort;
    case MsgButtons::RetryCancel: return MsgResult::Cancel;
    default: return MsgResult::OK;
    }
}

std::optional<QString> SilentUserInterface::inputBox(const QString &, const QString &, const QString &)
{
    return std::nullopt;
}

MsgResult QtUserInterface::messageBox(const QString &text, MsgButtons buttons, MsgIcon icon,
                                      const QString &title)
{
    // A text may quote a flowchart's value of any length: the box shows its
    // start (shown_text.h).
    QMessageBox box(toQt(icon), title.isEmpty() ? defaultTitle() : shownText(title, kShownLineChars, kShownLineChars),
                    shownText(text), toQt(buttons), owner());
    // Texts may come from outside (a web service's error description): they
    // are shown as they are, never read as markup.
    box.setTextFormat(Qt::PlainText);
    return fromQt(box.exec());
}

std::optional<QString> QtUserInterface::inputBox(const QString &prompt, const QString &title,
                                                 const QString &defaultText)
{
    bool ok = false;
    // Prompt and title are cut for display, but the default text goes in whole: it is a value the
    // user may accept, and a cut would come back as the answer.
    const QString text = QInputDialog::getText(
        owner(), title.isEmpty() ? defaultTitle() : shownText(title, kShownLineChars, kShownLineChars),
        shownText(prompt), QLineEdit::Normal, defaultText, &ok);
    // Keeps a cancelled box (no value) apart from an empty text confirmed with OK (an empty
    // string).
    if (!ok)
        return std::nullopt;
    return text;
}

std::unique_ptr<QFileDialog> makeFileDialog(QWidget *owner, bool save, const QString &title, const QString &folder,
                                            const QString &filter)
{
    auto dialog = std::make_unique<QFileDialog>(owner, title, folder, filter);
    dialog->setOption(QFileDialog::DontUseNativeDialog, true);
    dialog->setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // AnyFile lets the user type the name of a file that does not exist yet, which saving needs.
    dialog->setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    return dialog;
}

namespace {

QString runFileDialog(bool save, const QString &title, const QString &folder, const QString &filter)
{
    const std::unique_ptr<QFileDialog> dialog = makeFileDialog(owner(), save, title, folder, filter);
    if (dialog->exec() != QDialog::Accepted)
        return {};
    // The dialog's file modes allow one file, so the first entry is the answer; value(0) gives an
    // empty string, the same as cancelling, should the list be empty.
    return dialog->selectedFiles().value(0);
}

} // namespace

QString QtUserInterface::openFileName(const QString &title, const QString &folder, const QString &filter)
{
    return runFileDialog(false, title, folder, filter);
}

QString QtUserInterface::saveFileName(const QString &title, const QString &folder, const QString &filter)
{
    return runFileDialog(true, title, folder, filter);
}

UserInterface &ui()
{
    return *gCurrent;
}

void setUi(UserInterface *impl)
{
    gCurrent = impl ? impl : &gSilent;
}

} // namespace platform
