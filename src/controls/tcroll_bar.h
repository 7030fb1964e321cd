#pragma once
// ctlTcrollBar: the program's own scroll bar and slider. Callers use only
// this interface; the face is a plain Qt scroll bar inside for now, and the
// full custom drawing replaces that inside later without touching callers.
//
// Setting `Value` limits it to Min..Max; when the result differs from the
// current value it is stored and `Change` is raised at once, inside the
// setting call. Setting `Min` or `Max` moves `Value` into the new range
// without raising `Change`. User actions (arrows, track, thumb, keys, wheel)
// raise `Change` and then `Scroll`. A disabled bar ignores the user; code can
// still set its value.
#include <QWidget>
#include <cstdint>

class QScrollBar;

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

    // Colours (Windows RGB values), set by the theme.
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
    // Redraws with the colours above.
    void Refresh();

    // Wheel turns over `container` (with Shift held exactly when
    // `requireShift`) step this bar by WheelChange (SmallChange when 0).
    void TrackMouseWheelOnHwnd(QWidget *container, bool requireShift = false);
    void DetachMouseWheel();
    // Positive notches: wheel turned away from the user (value goes down).
    void NotifyMouseWheel(int notches);

signals:
    void Change();
    void Scroll();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void syncFace();
    void userSet(std::int32_t value);

    QScrollBar *mFace;
    std::int32_t mOrientation = 0;
    std::int32_t mValue = 0, mMin = 0, mMax = 100;
    std::int32_t mSmallChange = 1, mLargeChange = 10, mWheelChange = 0;
    QWidget *mWheelContainer = nullptr;
    bool mWheelRequiresShift = false;
    bool mSyncing = false;
};

// Removes every wheel hook that a bar installed (at shutdown).
void UnsubclassAll();
