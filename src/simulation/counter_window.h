#pragma once
// `Counter`, the window "Counter Window": a six-digit seven-segment display
// of the number in the counter's text (DisplayState::counterText, the
// hidden text box Text1 that VDISPLAY "W2" writes). Its timer `Timer1`
// reads the text every 10 ms and shows the number right-aligned with zeros
// in front. The cells are copied from its own digit strip `Picture1`
// (drawn at start: ten cells 1..9, 0, green above and red below; only the
// upper row is shown).
//
// The load writes "0" into the text and sets the counter's open flag;
// closing the window clears the flag and destroys it. The owner keeps the
// one instance (Simulation::showCounter).
#include <QImage>
#include <QString>
#include <QWidget>
#include <cstdint>

class DisplayState;
class QTimer;

// The number the counter shows for a text: the number at its start (0
// when there is none), rounded to a whole number (halves to even) and
// kept within the 32-bit range (beyond it: the nearest limit).
std::int32_t CounterValue(const QString &text);

// The cells of a value: its decimal text with zeros in front up to the
// digit count, cut to its first digitCount characters; a minus sign stays
// a cell of its own ("0000-5").
QString CounterCells(int digitCount, std::int32_t value);

class Counter : public QWidget {
    Q_OBJECT
public:
    Counter(DisplayState &displays, QWidget *owner);
    ~Counter() override;

    QTimer *Timer1 = nullptr; // 10 ms, on from the start

    // The tick: reads the text and shows its number in six cells.
    void Timer1_Timer();
    // Paints the value as that many cells across the top of the window.
    void DrawCounterDigits(int digitCount, std::int32_t value);

    std::int32_t value() const { return mValue; }
    // The cells shown now ("000042").
    QString shownCells() const { return mShown; }
    // What the window shows (its client area).
    const QImage &face() const { return mFace; }

    // The digit strip: 408 x 119 pixels, two rows of ten cells 1..9, 0.
    static const QImage &Picture1();

protected:
    void paintEvent(QPaintEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    DisplayState &mDisplays;
    std::int32_t mValue = 0;
    QString mShown;
    QImage mFace;
};
