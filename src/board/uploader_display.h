#pragma once
// What the firmware uploader shows, as a seam: the uploader's logic
// (firmware_uploader.h) and the avrdude runner (avrdude_runner.h) write
// every text, colour and bar value through it, and never touch a widget.
//
// The uploader window implements it over its controls:
//   SetUploadStatus      lblStatus   status line ("> ..."), its colour
//   setProgressCaption   lblProgress spinner, success and failure captions
//   DrawProgress         aProgress   bar value out of 100, drawn in a colour
//   setProgressVisible   lblProgress and aProgress together
//   setHintText/Colour   Label1      the hint under the status line
//   setPortResult        lblPort     the detection's result line
//   setPortName          Label2      the found port ("COM5")
//   setUploadEnabled     the UPLOAD button, setRefreshEnabled REFRESH
//   setBusy              the wait cursor
// Colours are Windows RGB values (red in the low byte). A call only sets;
// the logic pumps events itself where the screen must catch up. Tests
// record the calls (bar values in order, every caption) and check them.
#include <QString>
#include <cstdint>

class UploaderDisplay {
public:
    virtual ~UploaderDisplay() = default;

    virtual void SetUploadStatus(std::uint32_t colour, const QString &text) = 0;
    virtual void setProgressCaption(const QString &text, std::uint32_t colour) = 0;
    virtual void DrawProgress(int value, std::uint32_t colour) = 0;
    virtual void setProgressVisible(bool visible) = 0;
    virtual void setHintText(const QString &text) = 0;
    virtual void setHintColour(std::uint32_t colour) = 0;
    virtual void setPortResult(const QString &text, std::uint32_t colour) = 0;
    virtual void setPortName(const QString &text) = 0;
    virtual void setUploadEnabled(bool enabled) = 0;
    virtual void setRefreshEnabled(bool enabled) = 0;
    virtual void setBusy(bool busy) = 0;
};

// Shows nothing: the uploader's default until a window (or a test) gives it
// a display of its own.
class NoUploaderDisplay : public UploaderDisplay {
public:
    void SetUploadStatus(std::uint32_t, const QString &) override {}
    void setProgressCaption(const QString &, std::uint32_t) override {}
    void DrawProgress(int, std::uint32_t) override {}
    void setProgressVisible(bool) override {}
    void setHintText(const QString &) override {}
    void setHintColour(std::uint32_t) override {}
    void setPortResult(const QString &, std::uint32_t) override {}
    void setPortName(const QString &) override {}
    void setUploadEnabled(bool) override {}
    void setRefreshEnabled(bool) override {}
    void setBusy(bool) override {}
};
