#pragma once
// The on-delay timer monitor `Form9` (caption "Time ON Delay"): ten rows
// "Timer 0".."Timer 9" with the preset ("SET "), the elapsed time ("Value")
// and the status of each timer, as OnDelayTimers keeps them. The thirty
// boxes `Text1`..`Text30` are those of the designed form: for timer k,
// Text(3k+1) the preset, Text(3k+2) the elapsed time, Text(3k+3) the status.
// Nothing reads them back; what the user types there has no effect.
//
// The main window shows it modeless ("Timer Monitoring Window", toolbar
// "On Delay Timer Monitoring"). Closing it discards the window and its
// texts; the next one starts with empty rows apart from what the timers
// write after that.
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QWidget>
#include <array>
#include <cstdint>

class OnDelayTimers;
class QLineEdit;

class Form9 : public QWidget {
    Q_OBJECT
public:
    explicit Form9(OnDelayTimers &timers, QWidget *parent = nullptr);

    // Text(1)..Text(30) as on the designed form.
    QLineEdit *Text(int n) const { return mText.at(static_cast<std::size_t>(n)); }

    // Where the load places the window: 13750 twips (at 15 twips a pixel)
    // left of where it would touch the right edge, a fifth of the free
    // height down; always inside the screen's area.
    static QPoint Form_Load_position(const QRect &screenArea, const QSize &window);

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void showRow(int k);

    OnDelayTimers &mTimers;
    std::array<QLineEdit *, 31> mText{}; // [0] unused
    std::array<std::uint32_t, 10> mStatusColor{};
};
