#pragma once
// ctlTcrollBar: the program's own scroll bar and slider. It draws its whole
// face (two arrow buttons, the track, a rounded thumb, an outline) into a
// back image in eleven settable colours, horizontal or vertical, and acts
// like a platform scroll bar: arrows and track step with auto-repeat, the
// thumb drags, arrow, page, Home and End keys work while it has the focus,
// and the mouse wheel steps it through the wheel routing
// (controls/scroll_wheel.h).
//
// Setting `Value` limits it to Min..Max; when the result differs from the
// current value it is stored and `Change` is raised at once, inside the
// setting call, also on a disabled bar. Setting `Min` or `Max` moves
// `Value` into the new range without raising `Change`. User actions
// (arrows, track, thumb, keys, wheel) raise `Change` and then `Scroll`;
// Home and End raise `Scroll` even when the value was already there, and
// the end of a thumb drag raises `Change` once more. A disabled bar ignores
// the user; code can still set its value.
//
// Geometry is kept in twips, 15 to a pixel, as the layout rules are given:
// arrow buttons as long as the bar is thick (a third of the length on a
// short bar), a thumb in proportion to LargeChange / (range + LargeChange)
// of the track and never shorter than MinThumbSize.
//
// The three timers (350 ms before auto-repeat, 60 ms repeat, 120 ms hover
// check) call the public handlers below, which tests call directly. The
// hover colours go when Qt's leave event comes or, where a desktop sends
// none, when the hover check finds the pointer elsewhere.
#include <QImage>
#include <QWidget>
#include <cstdint>

#include "controls/scroll_wheel.h"

class QTimer;

class ctlTcrollBar : public QWidget {
    Q_OBJECT
public:
    explicit ctlTcrollBar(QWidget *parent = nullptr);
    ~ctlTcrollBar() override;

    // 0 horizontal, anything else vertical.
    std::int32_t Orientation() const { return mOrientation; }
    void setOrientation(std::int32_t orientation);

    std::int32_t Value() const { return mValue; }
    void setValue(std::int32_t value);
    std::int32_t Min() const { return mMin; }
    void setMin(std::int32_t value);
    std::int32_t Max() const { return mMax; }
    void setMax(std::int32_t value);
    std::int32_t SmallChange() const { return mSmallChange; }
    void setSmallChange(std::int32_t value);
    std::int32_t LargeChange() const { return mLargeChange; }
    void setLargeChange(std::int32_t value);
    std::int32_t WheelChange() const { return mWheelChange; }
    void setWheelChange(std::int32_t value);

    bool Enabled() const { return isEnabled(); }
    void setEnabledState(bool enabled);

    // Colours (Windows RGB values). The setters repaint; after writing the
    // fields directly, call Refresh.
    std::uint32_t TrackColor = 0x2B2B2B;
    std::uint32_t ThumbColor = 0x7D6B5B;
    std::uint32_t ThumbHoverColor = 0x927E6C;
    std::uint32_t ThumbDownColor = 0x67584A;
    std::uint32_t ButtonColor = 0x4A4A4A;
    std::uint32_t ButtonHoverColor = 0x5A5A5A;
    std::uint32_t ButtonDownColor = 0x3C3C3C;
    std::uint32_t BorderColor = 0x1C1C1C;
    std::uint32_t TrackBorderColor = 0x1C1C1C;
    std::uint32_t ArrowColor = 0xC0B4AA;
    std::uint32_t ArrowDisabledColor = 0x6E6E6E;
    void setTrackColor(std::uint32_t color);
    void setThumbColor(std::uint32_t color);
    void setThumbHoverColor(std::uint32_t color);
    void setThumbDownColor(std::uint32_t color);
    void setButtonColor(std::uint32_t color);
    void setButtonHoverColor(std::uint32_t color);
    void setButtonDownColor(std::uint32_t color);
    void setBorderColor(std::uint32_t color);
    void setTrackBorderColor(std::uint32_t color);
    void setArrowColor(std::uint32_t color);
    void setArrowDisabledColor(std::uint32_t color);

    // Twips; values below 40 are stored as 40.
    std::int32_t MinThumbSize() const { return mMinThumbSize; }
    void setMinThumbSize(std::int32_t twips);

    // Eleven colours at once and one repaint; a clrTrackBorder of -1 takes
    // the border colour.
    void ApplyTheme(std::uint32_t clrTrack, std::uint32_t clrThumb, std::uint32_t clrThumbHover,
                    std::uint32_t clrThumbDown, std::uint32_t clrButton, std::uint32_t clrButtonHover,
                    std::uint32_t clrButtonDown, std::uint32_t clrBorder, std::uint32_t clrArrow,
                    std::uint32_t clrArrowDisabled, std::int64_t clrTrackBorder = -1);
    // Layout, then repaint.
    void Refresh();

    // Wheel turns over `container` (with Shift held exactly when
    // `requireShift`) step this bar by WheelChange (SmallChange when 0).
    void TrackMouseWheelOnHwnd(QWidget *container, bool requireShift = false);
    void DetachMouseWheel();
    // Positive notches: wheel turned away from the user (value goes down).
    void NotifyMouseWheel(int notches);

    // The layout in twips, as last computed, and the face as last painted.
    std::int32_t ButtonSize() const { return mButtonSize; }
    std::int32_t TrackStart() const { return mTrackStart; }
    std::int32_t TrackLength() const { return mTrackLength; }
    std::int32_t ThumbPos() const { return mThumbPos; }
    std::int32_t ThumbLength() const { return mThumbLength; }
    const QImage &backBuffer() const { return mBuffer; }

    // Part codes of HitTest: 1 first arrow, 2 second arrow, 3 track before
    // the thumb, 4 track after it, 5 the thumb. Twips along and across.
    int HitTest(std::int32_t x, std::int32_t y) const;

    // Timer handlers.
    void tmrInitialDelay_Timer();
    void tmrRepeat_Timer();
    void tmrHoverCheck_Timer();

signals:
    void Change();
    void Scroll();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    bool horizontal() const { return mOrientation == 0; }
    void UpdateLayout();
    void RenderBar();
    void DrawThumb(class QPainter &p, int left, int top, int right, int bottom, std::uint32_t colour);
    void DrawArrow(class QPainter &p, int cx, int cy, int size, int direction, std::uint32_t colour);
    void StepValue(std::int64_t delta);
    std::int64_t repeatStep() const;
    void setColour(std::uint32_t &field, std::uint32_t color);
    // The pointer is no longer over the bar: the hover colours go, the
    // hover check stops.
    void pointerLeft();

    QTimer *tmrInitialDelay;
    QTimer *tmrRepeat;
    QTimer *tmrHoverCheck;
    QImage mBuffer; // picBuffer
    QSize mLayoutSize; // the size the layout was made for

    std::int32_t mOrientation = 0;
    std::int32_t mValue = 0, mMin = 0, mMax = 100;
    std::int32_t mSmallChange = 1, mLargeChange = 10, mWheelChange = 0;
    std::int32_t mMinThumbSize = 180;

    std::int32_t mButtonSize = 240;
    std::int32_t mTrackStart = 240;
    std::int32_t mTrackLength = 1;
    std::int32_t mThumbPos = 240;
    std::int32_t mThumbLength = 180;
    bool mDragging = false;
    std::int32_t mDragOffset = 0;
    int mHoverPart = 0;
    int mPressedPart = 0;
    int mRepeatPart = 0;
    bool mWheelRegistered = false;
};
