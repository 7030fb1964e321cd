#include "controls/tcroll_bar.h"

#include "platform/win_color.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>
#include <vector>

namespace {

// Every bar that hooks a container's wheel, so that shutdown can undo them.
std::vector<QPointer<ctlTcrollBar>> &wheelBars()
{
    static std::vector<QPointer<ctlTcrollBar>> bars;
    return bars;
}

} // namespace

ctlTcrollBar::ctlTcrollBar(QWidget *parent) : QWidget(parent), mFace(new QScrollBar(Qt::Horizontal, this))
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(mFace);
    syncFace();
    // Any change of the inside's value that we did not make ourselves is the user's.
    connect(mFace, &QScrollBar::valueChanged, this, [this](int v) {
        if (!mSyncing)
            userSet(v);
    });
    connect(mFace, &QScrollBar::sliderReleased, this, [this] { emit Change(); });
    Refresh();
}

ctlTcrollBar::~ctlTcrollBar()
{
    DetachMouseWheel();
}

void ctlTcrollBar::setOrientation(std::int32_t orientation)
{
    if ((orientation != 0) == (mOrientation != 0))
        return;
    mOrientation = orientation;
    mFace->setOrientation(orientation == 0 ? Qt::Horizontal : Qt::Vertical);
}

void ctlTcrollBar::setValue(std::int32_t value)
{
    value = std::min(std::max(value, mMin), mMax);
    if (value == mValue)
        return;
    mValue = value;
    syncFace();
    emit Change();
}

void ctlTcrollBar::setMin(std::int32_t value)
{
    mMin = value;
    mMax = std::max(mMax, mMin);
    mValue = std::max(mValue, mMin);
    syncFace();
}

void ctlTcrollBar::setMax(std::int32_t value)
{
    mMax = value;
    mMin = std::min(mMin, mMax);
    mValue = std::min(mValue, mMax);
    syncFace();
}

void ctlTcrollBar::setSmallChange(std::int32_t value)
{
    mSmallChange = std::max(value, 1);
    syncFace();
}

void ctlTcrollBar::setLargeChange(std::int32_t value)
{
    mLargeChange = std::max(value, 1);
    syncFace();
}

void ctlTcrollBar::setWheelChange(std::int32_t value)
{
    mWheelChange = std::max(value, 0);
}

void ctlTcrollBar::setEnabledState(bool enabled)
{
    setEnabled(enabled);
}

void ctlTcrollBar::Refresh()
{
    const bool vertical = mOrientation != 0;
    mFace->setStyleSheet(
        QStringLiteral("QScrollBar { background: %1; border: 1px solid %2; }"
                       "QScrollBar::handle { background: %3; border-radius: 3px; min-%7: 12px; margin: 2px; }"
                       "QScrollBar::handle:hover { background: %4; }"
                       "QScrollBar::handle:pressed { background: %5; }"
                       "QScrollBar::add-line, QScrollBar::sub-line { background: %6; border: none; "
                       "subcontrol-origin: margin; %7: 16px; }"
                       "QScrollBar::add-line { subcontrol-position: %8; }"
                       "QScrollBar::sub-line { subcontrol-position: %9; }"
                       "QScrollBar::add-page, QScrollBar::sub-page { background: none; }")
            .arg(WinColor(TrackColor).name(), WinColor(BorderColor).name(), WinColor(ThumbColor).name(),
                 WinColor(ThumbHoverColor).name(), WinColor(ThumbDownColor).name(),
                 WinColor(ButtonColor).name(), vertical ? QStringLiteral("height") : QStringLiteral("width"),
                 vertical ? QStringLiteral("bottom") : QStringLiteral("right"),
                 vertical ? QStringLiteral("top") : QStringLiteral("left")));
}

void ctlTcrollBar::TrackMouseWheelOnHwnd(QWidget *container, bool requireShift)
{
    DetachMouseWheel();
    if (!container)
        return;
    mWheelContainer = container;
    mWheelRequiresShift = requireShift;
    container->installEventFilter(this);
    wheelBars().push_back(this);
}

void ctlTcrollBar::DetachMouseWheel()
{
    if (mWheelContainer)
        mWheelContainer->removeEventFilter(this);
    mWheelContainer = nullptr;
    auto &bars = wheelBars();
    bars.erase(std::remove_if(bars.begin(), bars.end(),
                              [this](const QPointer<ctlTcrollBar> &b) { return b.isNull() || b == this; }),
               bars.end());
}

void ctlTcrollBar::NotifyMouseWheel(int notches)
{
    if (!isEnabled())
        return;
    const std::int32_t step = mWheelChange < 1 ? mSmallChange : mWheelChange;
    const std::int32_t before = mValue;
    setValue(static_cast<std::int32_t>(std::clamp<std::int64_t>(
        static_cast<std::int64_t>(mValue) - static_cast<std::int64_t>(notches) * step, INT32_MIN, INT32_MAX)));
    if (mValue != before)
        emit Scroll();
}

bool ctlTcrollBar::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == mWheelContainer && event->type() == QEvent::Wheel) {
        auto *wheel = static_cast<QWheelEvent *>(event);
        const bool shift = wheel->modifiers() & Qt::ShiftModifier;
        if (shift == mWheelRequiresShift) {
            // Shift turns a vertical wheel into a horizontal one on some systems.
            const QPoint delta = wheel->angleDelta();
            const int amount = delta.y() != 0 ? delta.y() : delta.x();
            const int notches = amount / 120 != 0 ? amount / 120 : (amount > 0 ? 1 : amount < 0 ? -1 : 0);
            if (notches != 0)
                NotifyMouseWheel(notches);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void ctlTcrollBar::syncFace()
{
    mSyncing = true;
    mFace->setRange(mMin, mMax);
    mFace->setSingleStep(mSmallChange);
    mFace->setPageStep(mLargeChange);
    mFace->setValue(mValue);
    mSyncing = false;
}

void ctlTcrollBar::userSet(std::int32_t value)
{
    if (!isEnabled()) {
        syncFace();
        return;
    }
    const std::int32_t before = mValue;
    setValue(value);
    if (mValue != before)
        emit Scroll();
}

void UnsubclassAll()
{
    const auto bars = wheelBars();
    for (const auto &bar : bars) {
        if (bar)
            bar->DetachMouseWheel();
    }
    wheelBars().clear();
}
