#include "simulation/simulation_panel.h"

#include "platform/clock.h"

#include <QCloseEvent>
#include <QPointer>
#include <cmath>

SimulationPanel::SimulationPanel(QWidget *owner, const QString &caption, QSize client, bool *openFlag)
    : QWidget(owner, Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      mOpenFlag(openFlag)
{
    setWindowTitle(caption);
    setFixedSize(client);
}

SimulationPanel::~SimulationPanel() = default;

void SimulationPanel::closeEvent(QCloseEvent *event)
{
    if (mOpenFlag)
        *mOpenFlag = false;
    mClosed = true;
    event->accept();
    // An animation inside a wait still holds the panel: it goes when the
    // last wait returns.
    if (mWaits == 0)
        deleteLater();
}

bool SimulationPanel::animationWait(double seconds)
{
    if (mClosed)
        return false;
    QPointer<SimulationPanel> self(this);
    ++mWaits;
    const long ms = std::lround(seconds * 1000.0);
    const std::uint32_t start = platform::clock().tickCount();
    while (ms > 0 && self && !mClosed) {
        const std::uint32_t elapsed = platform::ticksSince(start);
        if (elapsed >= static_cast<std::uint32_t>(ms))
            break;
        platform::pumpEventsFor(static_cast<int>(std::min<std::uint32_t>(static_cast<std::uint32_t>(ms) - elapsed, 10)));
    }
    if (!self)
        return false;
    --mWaits;
    if (mClosed) {
        if (mWaits == 0)
            deleteLater();
        return false;
    }
    return true;
}
