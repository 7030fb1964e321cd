#pragma once
// The one seam through which the core asks the user something: message
// boxes, input boxes and the open and save file dialogs. The program uses
// the Qt implementation; tests install a recording fake that answers from a
// script.
#include <QString>
#include <memory>
#include <optional>

class QFileDialog;
class QWidget;

namespace platform {

enum class MsgIcon { None, Critical, Question, Exclamation, Information };
enum class MsgButtons { OK, OKCancel, AbortRetryIgnore, YesNoCancel, YesNo, RetryCancel };
enum class MsgResult { OK, Cancel, Abort, Retry, Ignore, Yes, No };

// The program's default message-box title.
QString defaultTitle();

class UserInterface {
public:
    virtual ~UserInterface() = default;

    // A modal message box; an empty title means the program's default title.
    virtual MsgResult messageBox(const QString &text, MsgButtons buttons = MsgButtons::OK,
                                 MsgIcon icon = MsgIcon::None, const QString &title = {}) = 0;

    // A modal text input; nothing when the user cancels.
    virtual std::optional<QString> inputBox(const QString &prompt, const QString &title = {},
                                            const QString &defaultText = {}) = 0;

    // File dialogs; "" when cancelled. `filter` is in Qt's form
    // ("Tarnwick Program (*.wkz)").
    virtual QString openFileName(const QString &title, const QString &folder,
                                 const QString &filter) = 0;
    virtual QString saveFileName(const QString &title, const QString &folder,
                                 const QString &filter) = 0;
};

// Answers without asking: OK, Yes where there is no OK, nothing for inputs
// and dialogs. The core uses it until a real interface is installed.
class SilentUserInterface : public UserInterface {
public:
    MsgResult messageBox(const QString &, MsgButtons buttons, MsgIcon, const QString &) override;
    std::optional<QString> inputBox(const QString &, const QString &, const QString &) override;
    QString openFileName(const QString &, const QString &, const QString &) override { return {}; }
    QString saveFileName(const QString &, const QString &, const QString &) override { return {}; }
};

// Real dialogs, owned by the active window.
class QtUserInterface : public UserInterface {
public:
    MsgResult messageBox(const QString &text, MsgButtons buttons, MsgIcon icon,
                         const QString &title) override;
    std::optional<QString> inputBox(const QString &prompt, const QString &title,
                                    const QString &defaultText) override;
    QString openFileName(const QString &title, const QString &folder, const QString &filter) override;
    QString saveFileName(const QString &title, const QString &folder, const QString &filter) override;
};

// The file dialog QtUserInterface shows: Qt's own dialog rather than the
// desktop's, so that names match the filter's patterns in any letter case
// as the Windows program's dialogs did; the first filter is selected, an
// open dialog takes only an existing file. Tests look into it unshown.
std::unique_ptr<QFileDialog> makeFileDialog(QWidget *owner, bool save, const QString &title,
                                            const QString &folder, const QString &filter);

// The interface the program uses now (never null).
UserInterface &ui();
// Installs another interface (a test's fake); nullptr goes back to silent.
void setUi(UserInterface *impl);

} // namespace platform
