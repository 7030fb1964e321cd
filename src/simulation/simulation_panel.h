#pragma once
// The frame of every virtual-project panel: a fixed-size window owned by
// the main window (it stays above it and is shown modeless), with its
// caption and client size, and the panel's open flag, which closing the
// window clears. A closed panel is destroyed; the chooser makes a fresh
// one, in its design state, the next time.
//
// Panels that animate (their scan steps wait between frames while events
// run) wait with `animationWait`, which tells them when the user closed the
// panel meanwhile: the animation then stops at once, and the window is
// destroyed only after the last wait has returned.
#include <QSize>
#include <QString>
#include <QWidget>

class SimulationPanel : public QWidget {
    Q_OBJECT
public:
    // `openFlag` may be null (a panel without a flag).
    SimulationPanel(QWidget *owner, const QString &caption, QSize client, bool *openFlag);
    ~SimulationPanel() override;

    // The user closed the window (it goes away once no animation waits).
    bool isClosed() const { return mClosed; }

    // Waits the seconds while events run; false when the panel was closed
    // meanwhile (the caller stops animating and touches nothing of the
    // panel after its own return).
    bool animationWait(double seconds);

protected:
    void closeEvent(QCloseEvent *event) override;

    // Repaints only when a picture really changed: the scan assigns the
    // lamps every millisecond.
    template <class T> void assign(T &picture, T value)
    {
        if (picture != value) {
            picture = value;
            update();
        }
    }

private:
    bool *mOpenFlag;
    bool mClosed = false;
    int mWaits = 0;
};
