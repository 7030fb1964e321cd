/*
 * Turns a bounded value into a thumb position and back, and paints the result as an image. Setters
 * store their field and then, where the look depends on it, run UpdateLayout before RenderBar,
 * because painting and HitTest both read the twip layout stored by the former. Mouse, key, timer
 * and wheel input ends in setValue, mostly by way of StepValue, so the limits are applied in one
 * place. A press records the part that was hit; the two repeat timers and the drag code work from
 * that record until the release clears it. Paint events compute nothing and just copy the finished
 * image.
 */
#include "controls/tcroll_bar.h"

#include "controls/key_codes.h"
#include "controls/pointer_lookup.h"
#include "controls/rounding.h"
#include "platform/win_color.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <algorithm>
#include <limits>

namespace {

enum Direction { Left, Right, Up, Down };

// Narrows a 64-bit result by saturating: 2147483650 becomes 2147483647, where a bare cast would
// wrap to a negative number and send the value to the wrong end.
std::int32_t clampToInt32(std::int64_t v)
{
    return static_cast<std::int32_t>(
        std::clamp<std::int64_t>(v, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

// Twips to pixels for the filled areas, outlines and arrow lines: the pixel
// that holds the twip.
int px(double twips)
{
    // Floor, not the cast's truncation, keeps pixels equally wide on both sides of zero: 14 twips
    // give pixel 0, 15 give 1, and -1 gives -1, where truncation would give 0.
    return static_cast<int>(std::floor(twips / kTwipsPerPixel));
}

// A filled box from (x1, y1) to (x2, y2) in twips, the far edges exclusive.
void fillBox(QPainter &p, double x1, double y1, double x2, double y2, std::uint32_t colour)
{
    const int l = px(x1), t = px(y1), r = px(x2), b = px(y2);
    if (r > l && b > t)
        p.fillRect(l, t, r - l, b - t, WinColor(colour));
}

// A rectangle outline through the pixels of the two corners (x1, y1) and
// (x2, y2), both in twips.
void outlineBox(QPainter &p, double x1, double y1, double x2, double y2, std::uint32_t colour)
{
    // Both corners belong to the outline, so callers pass the far edge less one twip: a 200 pixel
    // bar is 3000 twips wide, and 2999 falls in pixel 199, the last one, while 3000 would fall
    // outside the image.
    const int l = px(x1), t = px(y1), r = px(x2), b = px(y2);
    if (r < l || b < t)
        return;
    const QColor c = WinColor(colour);
    p.fillRect(l, t, r - l + 1, 1, c);
    p.fillRect(l, b, r - l + 1, 1, c);
    p.fillRect(l, t, 1, b - t + 1, c);
    p.fillRect(r, t, 1, b - t + 1, c);
}

} // namespace

ctlTcrollBar::ctlTcrollBar(QWidget *parent)
    : QWidget(parent), tmrInitialDelay(new QTimer(this)), tmrRepeat(new QTimer(this)), tmrHoverCheck(new QTimer(this))
{
    tmrInitialDelay->setObjectName(QStringLiteral("tmrInitialDelay"));
    tmrInitialDelay->setInterval(350);
    tmrRepeat->setObjectName(QStringLiteral("tmrRepeat"));
    tmrRepeat->setInterval(60);
    tmrHoverCheck->setObjectName(QStringLiteral("tmrHoverCheck"));
    tmrHoverCheck->setInterval(120);
    connect(tmrInitialDelay, &QTimer::timeout, this, &ctlTcrollBar::tmrInitialDelay_Timer);
    connect(tmrRepeat, &QTimer::timeout, this, &ctlTcrollBar::tmrRepeat_Timer);
    connect(tmrHoverCheck, &QTimer::timeout, this, &ctlTcrollBar::tmrHoverCheck_Timer);
    // The image covers the whole widget, so Qt need not clear the background before each paint.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Without tracking, Qt sends moves only while a button is held, and the hover colours would
    // never appear.
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    // Gives the bar a layout and an image from the start, so that its geometry can be read before
    // it is first shown.
    Refresh();
}

ctlTcrollBar::~ctlTcrollBar()
{
    // The wheel table refers to this bar by pointer, so its record is taken out before the object
    // goes.
    if (mWheelRegistered)
        UnregisterWheelTarget(this);
}

// ---- Properties ------------------------------------------------------------

void ctlTcrollBar::setOrientation(std::int32_t orientation)
{
    if (orientation == mOrientation)
        return;
    mOrientation = orientation;
    UpdateLayout();
    RenderBar();
}

void ctlTcrollBar::setValue(std::int32_t value)
{
    // The limiting comes before the comparison, so asking for 150 on a bar already at its maximum
    // of 100 changes nothing and raises no signal.
    value = std::max(value, mMin);
    value = std::min(value, mMax);
    if (value == mValue)
        return;
    mValue = value;
    UpdateLayout();
    RenderBar();
    // Raised last, when value, layout and image agree: a slot may read the bar or call setValue
    // again from here.
    emit Change();
}

void ctlTcrollBar::setMin(std::int32_t value)
{
    mMin = value;
    // The other limit gives way, which keeps Min <= Value <= Max: with 0..100 and value 30,
    // setMin(120) leaves 120..120 and value 120. setMax mirrors this downwards.
    mMax = std::max(mMax, mMin);
    mValue = std::max(mValue, mMin);
    UpdateLayout();
    RenderBar();
}

void ctlTcrollBar::setMax(std::int32_t value)
{
    mMax = value;
    mMin = std::min(mMin, mMax);
    mValue = std::min(mValue, mMax);
    UpdateLayout();
    RenderBar();
}

void ctlTcrollBar::setSmallChange(std::int32_t value)
{
    mSmallChange = std::max(value, 1);
}

void ctlTcrollBar::setLargeChange(std::int32_t value)
{
    // At least 1, so that a page step always has a direction and the thumb's share in UpdateLayout
    // stays above zero. The thumb's length depends on this field, hence the new layout, which
    // setSmallChange does not need.
    mLargeChange = std::max(value, 1);
    UpdateLayout();
    RenderBar();
}

void ctlTcrollBar::setWheelChange(std::int32_t value)
{
    mWheelChange = std::max(value, 0);
}

void ctlTcrollBar::setEnabledState(bool enabled)
{
    setEnabled(enabled); // the change event repaints
}

void ctlTcrollBar::setColour(std::uint32_t &field, std::uint32_t color)
{
    field = color;
    RenderBar();
}

void ctlTcrollBar::setTrackColor(std::uint32_t color) { setColour(TrackColor, color); }
void ctlTcrollBar::setThumbColor(std::uint32_t color) { setColour(ThumbColor, color); }
void ctlTcrollBar::setThumbHoverColor(std::uint32_t color) { setColour(ThumbHoverColor, color); }
void ctlTcrollBar::setThumbDownColor(std::uint32_t color) { setColour(ThumbDownColor, color); }
void ctlTcrollBar::setButtonColor(std::uint32_t color) { setColour(ButtonColor, color); }
void ctlTcrollBar::setButtonHoverColor(std::uint32_t color) { setColour(ButtonHoverColor, color); }
void ctlTcrollBar::setButtonDownColor(std::uint32_t color) { setColour(ButtonDownColor, color); }
void ctlTcrollBar::setBorderColor(std::uint32_t color) { setColour(BorderColor, color); }
void ctlTcrollBar::setTrackBorderColor(std::uint32_t color) { setColour(TrackBorderColor, color); }
void ctlTcrollBar::setArrowColor(std::uint32_t color) { setColour(ArrowColor, color); }
void ctlTcrollBar::setArrowDisabledColor(std::uint32_t color) { setColour(ArrowDisabledColor, color); }

void ctlTcrollBar::setMinThumbSize(std::int32_t twips)
{
    mMinThumbSize = std::max(twips, 40);
    UpdateLayout();
    RenderBar();
}

void ctlTcrollBar::ApplyTheme(std::uint32_t clrTrack, std::uint32_t clrThumb, std::uint32_t clrThumbHover,
                              std::uint32_t clrThumbDown, std::uint32_t clrButton, std::uint32_t clrButtonHover,
                              std::uint32_t clrButtonDown, std::uint32_t clrBorder, std::uint32_t clrArrow,
                              std::uint32_t clrArrowDisabled, std::int64_t clrTrackBorder)
{
    TrackColor = clrTrack;
    ThumbColor = clrThumb;
    ThumbHoverColor = clrThumbHover;
    ThumbDownColor = clrThumbDown;
    ButtonColor = clrButton;
    ButtonHoverColor = clrButtonHover;
    ButtonDownColor = clrButtonDown;
    BorderColor = clrBorder;
    ArrowColor = clrArrow;
    ArrowDisabledColor = clrArrowDisabled;
    // The parameter is 64 bits wide so that -1 stays apart from every 32-bit colour; even
    // 0xFFFFFFFF arrives as 4294967295.
    TrackBorderColor = clrTrackBorder == -1 ? clrBorder : static_cast<std::uint32_t>(clrTrackBorder);
    RenderBar();
}

void ctlTcrollBar::Refresh()
{
    UpdateLayout();
    RenderBar();
}

// ---- Wheel -----------------------------------------------------------------

void ctlTcrollBar::TrackMouseWheelOnHwnd(QWidget *container, bool requireShift)
{
    RegisterWheelTarget(container, this, requireShift);
    mWheelRegistered = true;
}

void ctlTcrollBar::DetachMouseWheel()
{
    UnregisterWheelTarget(this);
    mWheelRegistered = false;
}

void ctlTcrollBar::NotifyMouseWheel(int notches)
{
    if (!isEnabled())
        return;
    // A WheelChange of 0 falls back to SmallChange. The product is formed in 64 bits: 2 notches
    // with a step of 3 give -6, and large steps cannot overflow before StepValue limits them.
    const std::int64_t step = mWheelChange < 1 ? mSmallChange : mWheelChange;
    StepValue(-static_cast<std::int64_t>(notches) * step);
}

// ---- Layout and painting ---------------------------------------------------

void ctlTcrollBar::UpdateLayout()
{
    if (width() <= 0 || height() <= 0)
        return;
    mLayoutSize = size();
    const double L = (horizontal() ? width() : height()) * static_cast<double>(kTwipsPerPixel);
    const double T = (horizontal() ? height() : width()) * static_cast<double>(kTwipsPerPixel);
    mButtonSize = static_cast<std::int32_t>(roundHalfEven(T));
    const std::int32_t third = static_cast<std::int32_t>(roundHalfEven(L)) / 3;
    // On a short bar the buttons shrink to leave room for a track: 30 x 16 pixels give L = 450, so
    // the buttons drop from 240 to 150 and the track is 150.
    if (mButtonSize > third)
        mButtonSize = third;
    mTrackStart = mButtonSize;
    mTrackLength = std::max<std::int32_t>(static_cast<std::int32_t>(roundHalfEven(L - 2.0 * mButtonSize)), 1);
    // Taken in 64 bits because Max - Min can exceed 32, and at least 1 because it is a divisor
    // below even when both limits are equal.
    const std::int64_t range = std::max<std::int64_t>(static_cast<std::int64_t>(mMax) - mMin, 1);
    mThumbLength = clampToInt32(
        roundHalfEven(static_cast<double>(mLargeChange) / (static_cast<double>(range) + mLargeChange) * mTrackLength));
    if (mThumbLength < mMinThumbSize)
        mThumbLength = mMinThumbSize;
    // Must follow the minimum, since the track has the last word: on a 150 twip track the minimum
    // of 180 is cut to 150, the travel is 0 and the thumb stays put.
    if (mThumbLength > mTrackLength)
        mThumbLength = mTrackLength;
    const std::int32_t travel = std::max(mTrackLength - mThumbLength, 0);
    mThumbPos = mTrackStart
        + static_cast<std::int32_t>(roundHalfEven(
            static_cast<double>(static_cast<std::int64_t>(mValue) - mMin) / static_cast<double>(range) * travel));
}

void ctlTcrollBar::RenderBar()
{
    if (width() <= 0 || height() <= 0)
        return;
    // A size change that no resize event has reported yet (a hidden bar).
    if (size() != mLayoutSize)
        UpdateLayout();
    if (mBuffer.size() != size())
        mBuffer = QImage(size(), QImage::Format_RGB32);
    // One image pixel stands for one widget coordinate, which is what px() and the drawing at (0,
    // 0) in paintEvent assume.
    mBuffer.setDevicePixelRatio(1);
    {
        // The painter lives in its own block so that it has finished with the image before
        // anything else uses or replaces it.
        QPainter p(&mBuffer);
        p.setRenderHint(QPainter::Antialiasing, false);
        const double W = width() * static_cast<double>(kTwipsPerPixel);
        const double H = height() * static_cast<double>(kTwipsPerPixel);
        const int b = mButtonSize;
        auto buttonColour = [this](int part) {
            // A pressed button keeps its down colour even when the pointer slides off it, and no
            // button shows the hover colour while some part is pressed.
            if (mPressedPart == part)
                return ButtonDownColor;
            if (mHoverPart == part && mPressedPart == 0)
                return ButtonHoverColor;
            return ButtonColor;
        };
        const std::uint32_t arrow = isEnabled() ? ArrowColor : ArrowDisabledColor;
        const std::uint32_t thumb = mDragging ? ThumbDownColor : mHoverPart == 5 ? ThumbHoverColor : ThumbColor;

        fillBox(p, 0, 0, W, H, TrackColor);
        if (horizontal()) {
            outlineBox(p, b, 0, W - b - 1, H - 1, TrackBorderColor);
            const int mid = static_cast<int>(roundHalfEven(H)) / 2;
            fillBox(p, 0, 0, b, H, buttonColour(1));
            DrawArrow(p, b / 2, mid, b, Left, arrow);
            const int d = static_cast<int>(roundHalfEven(W - b));
            fillBox(p, d, 0, W, H, buttonColour(2));
            DrawArrow(p, d + b / 2, mid, b, Right, arrow);
            // The thumb is inset by a quarter of the thickness on each side: at 240 twips it spans
            // 60 to 180, or pixels 4 to 12 of 16.
            const int i = static_cast<int>(roundHalfEven(H)) / 4;
            DrawThumb(p, mThumbPos, i, mThumbPos + mThumbLength, static_cast<int>(roundHalfEven(H - i)), thumb);
        } else {
            outlineBox(p, 0, b, W - 1, H - b - 1, TrackBorderColor);
            const int mid = static_cast<int>(roundHalfEven(W)) / 2;
            fillBox(p, 0, 0, W, b, buttonColour(1));
            DrawArrow(p, mid, b / 2, b, Up, arrow);
            const int e = static_cast<int>(roundHalfEven(H - b));
            fillBox(p, 0, e, W, H, buttonColour(2));
            DrawArrow(p, mid, e + b / 2, b, Down, arrow);
            const int i = static_cast<int>(roundHalfEven(W)) / 4;
            DrawThumb(p, i, mThumbPos, static_cast<int>(roundHalfEven(W - i)), mThumbPos + mThumbLength, thumb);
        }
        // Comes last, because the buttons are filled right up to the edge and would cover the
        // outline.
        outlineBox(p, 0, 0, W - 1, H - 1, BorderColor);
    }
    update();
}

void ctlTcrollBar::DrawThumb(QPainter &p, int left, int top, int right, int bottom, std::uint32_t colour)
{
    // The thumb alone is placed in whole device pixels.
    const auto toPixel = [](int twips) { return static_cast<int>(roundHalfEven(static_cast<double>(twips) / kTwipsPerPixel)); };
    const int l = toPixel(left), t = toPixel(top), r = toPixel(right), b = toPixel(bottom);
    if (r <= l || b <= t)
        return;
    const int corner = std::max(std::min(r - l, b - t) / 2, 1);
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(Qt::NoPen);
    p.setBrush(WinColor(colour));
    p.drawRoundedRect(QRectF(l, t, r - l, b - t), corner / 2.0, corner / 2.0);
    p.restore();
}

void ctlTcrollBar::DrawArrow(QPainter &p, int cx, int cy, int size, int direction, std::uint32_t colour)
{
    // An arrow reaches a fifth of the button to each side of its centre, but at least 2 twips: a
    // 240 twip button gives 48, hence 97 lines.
    const int half = size / 5 > 1 ? size / 5 : 2;
    const QColor c = WinColor(colour);
    QRect last;
    // 2 x half + 1 lines one twip apart, from the arrow's back to its tip;
    // lines that land on the same pixels are drawn once.
    for (int i = 0; i <= 2 * half; ++i) {
        // Half the line's length falls from `half` at the back to 0 at the tip. With half = 48, i
        // = 0 gives 48, i = 48 gives 24 and i = 96 gives 0, an empty line that is skipped below.
        const int h = static_cast<int>(roundHalfEven(half - static_cast<double>(half) * i / (2.0 * half)));
        QRect line;
        switch (direction) {
        case Left: {
            const int x = px(cx + half - i);
            line = QRect(x, px(cy - h), 1, px(cy + h) - px(cy - h));
            break;
        }
        case Right: {
            const int x = px(cx - half + i);
            line = QRect(x, px(cy - h), 1, px(cy + h) - px(cy - h));
            break;
        }
        case Up: {
            const int y = px(cy + half - i);
            line = QRect(px(cx - h), y, px(cx + h) - px(cx - h), 1);
            break;
        }
        default: {
            const int y = px(cy - half + i);
            line = QRect(px(cx - h), y, px(cx + h) - px(cx - h), 1);
            break;
        }
        }
        if (line.isEmpty() || line == last)
            continue;
        p.fillRect(line, c);
        last = line;
    }
}

void ctlTcrollBar::paintEvent(QPaintEvent *)
{
    // No image exists until the bar has had a size that is not empty.
    if (mBuffer.isNull())
        return;
    QPainter p(this);
    p.drawImage(0, 0, mBuffer);
}

void ctlTcrollBar::resizeEvent(QResizeEvent *)
{
    Refresh();
}

void ctlTcrollBar::showEvent(QShowEvent *)
{
    Refresh();
}

void ctlTcrollBar::changeEvent(QEvent *e)
{
    // Qt also sends this event when a parent is enabled or disabled, so the arrow colour follows
    // without setEnabledState being called.
    if (e->type() == QEvent::EnabledChange)
        RenderBar();
    QWidget::changeEvent(e);
}

// ---- Input -----------------------------------------------------------------

int ctlTcrollBar::HitTest(std::int32_t x, std::int32_t y) const
{
    const std::int32_t p = horizontal() ? x : y;
    const double L = (horizontal() ? width() : height()) * static_cast<double>(kTwipsPerPixel);
    if (p < mButtonSize)
        return 1;
    if (p > L - mButtonSize)
        return 2;
    if (p >= mThumbPos && p <= mThumbPos + mThumbLength)
        return 5;
    if (p < mThumbPos)
        return 3;
    return 4;
}

void ctlTcrollBar::StepValue(std::int64_t delta)
{
    const std::int32_t before = mValue;
    // The sum is made in 64 bits and limited twice, to 32 bits here and to Min..Max in setValue,
    // so a step near the end of the range stops at the limit. Scroll follows only if the value
    // really moved.
    setValue(clampToInt32(static_cast<std::int64_t>(mValue) + delta));
    if (mValue != before)
        emit Scroll();
}

std::int64_t ctlTcrollBar::repeatStep() const
{
    switch (mRepeatPart) {
    case 1: return -static_cast<std::int64_t>(mSmallChange);
    case 2: return mSmallChange;
    case 3: return -static_cast<std::int64_t>(mLargeChange);
    case 4: return mLargeChange;
    default: return 0;
    }
}

void ctlTcrollBar::mousePressEvent(QMouseEvent *e)
{
    if (e->button() != Qt::LeftButton || !isEnabled())
        return;
    const auto x = static_cast<std::int32_t>(roundHalfEven(e->position().x() * kTwipsPerPixel));
    const auto y = static_cast<std::int32_t>(roundHalfEven(e->position().y() * kTwipsPerPixel));
    mPressedPart = HitTest(x, y);
    if (mPressedPart >= 1 && mPressedPart <= 4) {
        mRepeatPart = mPressedPart;
        // The first step is immediate; the timers add further ones only if the button stays down.
        StepValue(repeatStep());
        tmrInitialDelay->start();
    } else if (mPressedPart == 5) {
        mDragging = true;
        // Remembers where within the thumb it was taken, so that it does not jump to the pointer
        // on the first move.
        mDragOffset = (horizontal() ? x : y) - mThumbPos;
    }
    RenderBar();
}

void ctlTcrollBar::mouseMoveEvent(QMouseEvent *e)
{
    const auto x = static_cast<std::int32_t>(roundHalfEven(e->position().x() * kTwipsPerPixel));
    const auto y = static_cast<std::int32_t>(roundHalfEven(e->position().y() * kTwipsPerPixel));
    if (mDragging) {
        // At least 1, as it is the divisor below.
        const std::int32_t travel = std::max(mTrackLength - mThumbLength, 1);
        // Undoes the placing in UpdateLayout. With a thumb of 229 at 813, a press at 900 gives an
        // offset of 87; moving to 1500 gives 1500 - 87 - 240 = 1173 of 2291, so value 51 of
        // 0..100. setValue then places the thumb for exactly 51.
        const std::int32_t pos = std::clamp((horizontal() ? x : y) - mDragOffset - mTrackStart, 0, travel);
        const std::int32_t next = clampToInt32(
            static_cast<std::int64_t>(mMin)
            + roundHalfEven((static_cast<double>(mMax) - mMin) * (static_cast<double>(pos) / travel)));
        if (next != mValue) {
            setValue(next);
            emit Scroll();
        }
        return;
    }
    if (!isEnabled())
        return;
    const int part = HitTest(x, y);
    if (part != mHoverPart) {
        mHoverPart = part;
        RenderBar();
    }
    // Each move restarts the interval, so the check first runs 120 ms after the pointer comes to
    // rest or leaves.
    if (mHoverPart != 0)
        tmrHoverCheck->start();
}

void ctlTcrollBar::mouseReleaseEvent(QMouseEvent *)
{
    // Kept aside because the drag state is cleared before the signal: a slot for the closing
    // Change already finds the bar at rest.
    const bool wasDragging = mDragging;
    mDragging = false;
    mPressedPart = 0;
    mRepeatPart = 0;
    tmrInitialDelay->stop();
    tmrRepeat->stop();
    RenderBar();
    if (wasDragging)
        emit Change();
}

void ctlTcrollBar::keyPressEvent(QKeyEvent *e)
{
    if (!isEnabled())
        return;
    // These are Windows virtual-key codes: 37 to 40 are left, up, right and down, 33 and 34 page
    // up and down, 36 Home and 35 End. Other keys go to QWidget, which leaves them to the parent.
    switch (windowsKeyCode(e->key())) {
    case 37:
    case 38:
        StepValue(-static_cast<std::int64_t>(mSmallChange));
        break;
    case 39:
    case 40:
        StepValue(mSmallChange);
        break;
    case 33:
        StepValue(-static_cast<std::int64_t>(mLargeChange));
        break;
    case 34:
        StepValue(mLargeChange);
        break;
    case 36:
        setValue(mMin);
        emit Scroll();
        break;
    case 35:
        setValue(mMax);
        emit Scroll();
        break;
    default:
        QWidget::keyPressEvent(e);
        break;
    }
}

void ctlTcrollBar::tmrInitialDelay_Timer()
{
    // QTimer repeats by default, so the delay stops itself; from here on tmrRepeat sets the pace
    // until the release.
    tmrInitialDelay->stop();
    if (mRepeatPart != 0)
        tmrRepeat->start();
}

void ctlTcrollBar::tmrRepeat_Timer()
{
    StepValue(repeatStep());
}

void ctlTcrollBar::leaveEvent(QEvent *e)
{
    // A drag keeps its look until the release, as with the hover check.
    if (!mDragging && mHoverPart != 0)
        pointerLeft();
    QWidget::leaveEvent(e);
}

void ctlTcrollBar::pointerLeft()
{
    mHoverPart = 0;
    RenderBar();
    tmrHoverCheck->stop();
}

void ctlTcrollBar::tmrHoverCheck_Timer()
{
    // While the thumb is dragged the pointer may leave the bar, so the hover state is left alone;
    // the timer keeps running and looks again after the release.
    if (mDragging)
        return;
    if (mHoverPart == 0) {
        tmrHoverCheck->stop();
        return;
    }
    QWidget *under = WidgetUnderCursor();
    if (under != this && !isAncestorOf(under))
        pointerLeft();
}
