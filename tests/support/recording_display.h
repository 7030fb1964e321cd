/*
 * Overrides of the display interface overwrite a "now" field, and those for status, caption, port
 * result and hint text also extend a history, so a test can check both the final state and what
 * was shown on the way. The two sets differ: a drawn bar goes only into `bars`, while hint colour,
 * port name, visibility and the enabled flags keep just their last value. Each history is
 * separate, so the order between a status and a caption, for example, is not kept.
 */
#pragma once
// An uploader display for tests: records every call in order, and keeps
// the current state of each control as the window would show it.
#include "board/uploader_display.h"
#include "platform/win_color.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <ostream>
#include <utility>
#include <vector>

class RecordingDisplay : public UploaderDisplay {
public:
    // Text and colour are compared together, so the right text in a wrong colour counts as
    // different. GoogleTest finds PrintTo through the argument's type and prints the colour in hex
    // when a comparison fails.
    struct Shown {
        QString text;
        std::uint32_t colour = 0;
        bool operator==(const Shown &) const = default;
        friend void PrintTo(const Shown &s, std::ostream *os)
        {
            *os << '"' << s.text.toStdString() << "\" in " << std::hex << s.colour << std::dec;
        }
    };

    // ---- History ----
    std::vector<Shown> statuses;  // lblStatus, in order
    std::vector<Shown> captions;  // lblProgress, in order
    std::vector<std::pair<int, std::uint32_t>> bars; // aProgress: value, colour
    QStringList hints;            // Label1
    std::vector<Shown> portResults; // lblPort
    int busyCalls = 0;

    // ---- Now ----
    Shown status, caption, portResult;
    QString hint, portName;
    std::uint32_t hintColour = 0;
    bool progressVisible = false;
    bool uploadEnabled = true;
    bool refreshEnabled = true;
    bool busy = false;

    void SetUploadStatus(std::uint32_t colour, const QString &text) override
    {
        status = {text, colour};
        statuses.push_back(status);
    }
    void setProgressCaption(const QString &text, std::uint32_t colour) override
    {
        caption = {text, colour};
        captions.push_back(caption);
    }
    void DrawProgress(int value, std::uint32_t colour) override { bars.emplace_back(value, colour); }
    void setProgressVisible(bool visible) override { progressVisible = visible; }
    void setHintText(const QString &text) override
    {
        hint = text;
        hints << text;
    }
    void setHintColour(std::uint32_t colour) override { hintColour = colour; }
    void setPortResult(const QString &text, std::uint32_t colour) override
    {
        portResult = {text, colour};
        portResults.push_back(portResult);
    }
    void setPortName(const QString &text) override { portName = text; }
    void setUploadEnabled(bool enabled) override { uploadEnabled = enabled; }
    void setRefreshEnabled(bool enabled) override { refreshEnabled = enabled; }
    void setBusy(bool b) override
    {
        busy = b;
        ++busyCalls;
    }

    // Searches the history rather than `status`, so a text still counts after a later one has
    // replaced it; the match is exact and ignores the colour.
    bool statusShown(const QString &text) const
    {
        for (const Shown &s : statuses)
            if (s.text == text)
                return true;
        return false;
    }
    bool captionShown(const QString &text) const
    {
        for (const Shown &s : captions)
            if (s.text == text)
                return true;
        return false;
    }
};
