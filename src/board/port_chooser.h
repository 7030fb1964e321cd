#pragma once
// The main window's choice of the board's port, without widgets: what the
// port combo box lists and shows, whether the connect button is enabled, and
// the status texts of the port listing and the board detection.
//
// The main window binds it to its controls: on `changed` it refills the
// combo box from `portList()`, shows `portText()` and enables the connect
// button by `connectEnabled()`; `statusText` goes to the status label; when
// the user picks or types a port it calls `setPortText`. The connect
// handshake uses `setPortText` ("Verifying...") and `setConnectEnabled`.
// The main window shows the hourglass around `cport_click`.
#include "platform/win_color.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <cstdint>

class PortChooser : public QObject {
    Q_OBJECT
public:
    // Status colours (also the board link's), Windows RGB values.
    static constexpr std::uint32_t kBlack = RGB(0, 0, 0);
    static constexpr std::uint32_t kRed = RGB(255, 0, 0);

    explicit PortChooser(QObject *parent = nullptr);

    const QStringList &portList() const { return mPortList; }
    const QString &portText() const { return mPortText; }
    bool connectEnabled() const { return mConnectEnabled; }
    // The port the last detection found ("" when none).
    const QString &detectedPort() const { return mDetectedPort; }
    // The last status this chooser reported.
    const QString &lastStatusText() const { return mStatusText; }
    std::uint32_t lastStatusColour() const { return mStatusColour; }

    void setPortText(const QString &text);
    void setConnectEnabled(bool enabled);

    // Lists the serial ports present, without duplicates, by number, and
    // selects the first; "No Board" and the connect button disabled when
    // there is none.
    void ScanComPorts();
    // Looks for a device whose name shows a USB-serial chip or an Arduino and
    // makes its port the chosen one (adding it to the list). True when found;
    // otherwise the list, the text and the button stay as they were.
    bool DetectBoardPort();
    // The "?" button: detection, then "Port found" or "No Arduino UNO".
    void cport_click();
    // The main window's first activation: detection; when nothing is found
    // the text becomes "No Board" and the list and the button stay.
    void detectOnFirstActivation();

    // Whether a list entry equals the text, both in upper case.
    bool ComPortListed(const QString &text) const;
    // Orders the list by port number (the number after "COM").
    void SortComPortList();
    // The text before its first NUL; with no NUL, the text without leading
    // and trailing spaces.
    static QString TrimAtNull(const QString &text);

signals:
    // The list, the text or the connect button's state changed.
    void changed();
    // A text for the main window's status label, in a Windows RGB colour.
    void statusText(const QString &text, std::uint32_t colour);

private:
    void report(const QString &text, std::uint32_t colour);

    QStringList mPortList;
    QString mPortText;
    bool mConnectEnabled = false;
    QString mDetectedPort;
    QString mStatusText;
    std::uint32_t mStatusColour = kBlack;
};
