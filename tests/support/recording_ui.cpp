/*
 * Each dialog call is recorded first and then takes the front answer from the queue of its kind,
 * so a test must queue answers in the order the program will ask.
 */
#include "support/recording_ui.h"

platform::MsgResult RecordingUi::messageBox(const QString &text, platform::MsgButtons buttons,
                                            platform::MsgIcon icon, const QString &title)
{
    boxes.push_back({text, buttons, icon, title});
    if (!boxAnswers.empty()) {
        const auto answer = boxAnswers.front();
        boxAnswers.pop_front();
        return answer;
    }
    return platform::SilentUserInterface().messageBox(text, buttons, icon, title);
}

std::optional<QString> RecordingUi::inputBox(const QString &prompt, const QString &title, const QString &)
{
    inputPrompts.push_back(prompt);
    inputTitles.push_back(title);
    // An empty queue acts as Cancel, the same as a queued nullopt.
    if (inputAnswers.empty())
        return std::nullopt;
    auto answer = inputAnswers.front();
    inputAnswers.pop_front();
    return answer;
}

QString RecordingUi::openFileName(const QString &title, const QString &folder, const QString &filter)
{
    fileDialogs << title;
    fileFolders << folder;
    fileFilters << filter;
    if (fileAnswers.empty())
        return {};
    QString answer = fileAnswers.front();
    fileAnswers.pop_front();
    return answer;
}

QString RecordingUi::saveFileName(const QString &title, const QString &folder, const QString &filter)
{
    // Shares records and answers with openFileName, so a script that mixes open and save dialogs
    // lists their answers in one sequence.
    return openFileName(title, folder, filter);
}
