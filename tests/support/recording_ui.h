#pragma once
// A user interface for tests: records every question the program asks and
// answers from a script (or with a default when the script is empty).
#include "platform/ui.h"

#include <QString>
#include <QStringList>
#include <deque>
#include <optional>
#include <vector>

struct RecordedBox {
    QString text;
    platform::MsgButtons buttons;
    platform::MsgIcon icon;
    QString title;
};

class RecordingUi : public platform::UserInterface {
public:
    RecordingUi() { platform::setUi(this); }
    ~RecordingUi() override { platform::setUi(nullptr); }

    std::vector<RecordedBox> boxes;
    std::deque<platform::MsgResult> boxAnswers;       // answers in order
    std::vector<QString> inputPrompts;
    std::vector<QString> inputTitles;
    std::deque<std::optional<QString>> inputAnswers;  // nullopt = Cancel
    QStringList fileDialogs;                          // titles asked
    QStringList fileFolders, fileFilters;             // and their folders and filters
    std::deque<QString> fileAnswers;                  // "" = Cancel

    platform::MsgResult messageBox(const QString &text, platform::MsgButtons buttons,
                                   platform::MsgIcon icon, const QString &title) override;
    std::optional<QString> inputBox(const QString &prompt, const QString &title,
                                    const QString &defaultText) override;
    QString openFileName(const QString &title, const QString &folder, const QString &filter) override;
    QString saveFileName(const QString &title, const QString &folder, const QString &filter) override;
};
