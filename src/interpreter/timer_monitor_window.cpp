/*
 * Builds a grid of text boxes, one row per on-delay timer, and keeps it in step with the timer
 * object. The constructor fills each row once through showRow and then connects rowChanged to the
 * same method, so first display and updates share one path. showRow pulls the row's data from the
 * timers and touches only what differs. Closing the window tells the timers to discard the monitor
 * before the widget goes.
 */
#include "interpreter/timer_monitor_window.h"

#include "controls/window_placement.h"
#include "interpreter/on_delay_timers.h"
#include "model/helpers.h"
#include "platform/win_color.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <algorithm>

namespace {

constexpr int kTwipsPerPixel = 15;
constexpr int kRowPitch = 24; // the labels stand 360 twips apart

} // namespace

Form9::Form9(OnDelayTimers &timers, QWidget *parent)
    : QWidget(parent, kOwnedWindowFlags), mTimers(timers)
{
    setObjectName(QStringLiteral("Form9"));
    setWindowTitle(TranslateText(QStringLiteral("Time ON Delay")));
    setAttribute(Qt::WA_DeleteOnClose);
    if (parent)
        setWindowIcon(parent->windowIcon());

    // The array starts as zeros, so without this fill a first status colour of 0 would count as
    // already shown and never reach the palette.
    mStatusColor.fill(~std::uint32_t{0}); // no colour shown yet
    auto *grid = new QGridLayout(this);
    grid->setHorizontalSpacing(8);
    // The boxes are 21 pixels high, so a gap of 3 gives the 24 pixel row pitch.
    grid->setVerticalSpacing(kRowPitch - 21);
    const char *headers[] = {"SET ", "Value", "Status"};
    for (int c = 0; c < 3; ++c) {
        auto *header = new QLabel(TranslateText(QString::fromLatin1(headers[c])), this);
        header->setAlignment(Qt::AlignCenter);
        grid->addWidget(header, 0, c + 1);
    }
    for (int k = 0; k < OnDelayTimers::kCount; ++k) {
        grid->addWidget(new QLabel(TranslateText(QStringLiteral("Timer ")) + QString::number(k), this), k + 1, 0);
        for (int c = 1; c <= 3; ++c) {
            // Timer 2 has boxes 7, 8 and 9: 3 * 2 + c for c from 1 to 3.
            const int n = 3 * k + c;
            auto *box = new QLineEdit(this);
            box->setObjectName(QStringLiteral("Text%1").arg(n));
            box->setFixedSize(c == 3 ? 56 : 84, 21);
            if (c == 3)
                box->setAlignment(Qt::AlignCenter);
            mText[static_cast<std::size_t>(n)] = box;
            grid->addWidget(box, k + 1, c);
        }
        // Must follow the inner loop, because showRow uses all three boxes of the row.
        showRow(k);
    }
    grid->setSizeConstraint(QLayout::SetFixedSize);
    connect(&mTimers, &OnDelayTimers::rowChanged, this, &Form9::showRow);

    // Form_Load: the window's place.
    adjustSize();
    // The parent's screen comes first, so the monitor opens on the same screen as the window that
    // owns it.
    if (const QScreen *screen = parent && parent->screen() ? parent->screen() : this->screen())
        placeWindow(this, Form_Load_position(screen->availableGeometry(), expectedFrameSize(this)));
}

QPoint Form9::Form_Load_position(const QRect &screenArea, const QSize &window)
{
    const int screenW = screenArea.width() * kTwipsPerPixel, screenH = screenArea.height() * kTwipsPerPixel;
    const int winW = window.width() * kTwipsPerPixel, winH = window.height() * kTwipsPerPixel;
    // With a 1920 pixel screen and a 300 pixel window this is (28800 - 4500 - 13750) / 15 = 703
    // pixels.
    const int left = (screenW - winW - 13750) / kTwipsPerPixel;
    const int top = ((screenH - winH) / 5) / kTwipsPerPixel;
    // Kept on the screen, also where it is narrower than the formula expects.
    return KeepInside(screenArea.topLeft() + QPoint(left, top), window, screenArea);
}

void Form9::showRow(int k)
{
    const OnDelayTimers::Row &row = mTimers.row(k);
    const auto set = [](QLineEdit *box, const QString &text) {
        // Setting equal text again would still move the cursor and drop a selection in the box.
        if (box->text() != text)
            box->setText(text);
    };
    set(Text(3 * k + 1), row.preset);
    set(Text(3 * k + 2), row.elapsed);
    QLineEdit *status = Text(3 * k + 3);
    set(status, row.status);
    std::uint32_t &shown = mStatusColor[static_cast<std::size_t>(k)];
    // The last colour is remembered per row, so the palette is rebuilt only when the status colour
    // changes.
    if (shown != row.statusColor) {
        shown = row.statusColor;
        QPalette palette = status->palette();
        palette.setColor(QPalette::Base, WinColor(row.statusColor));
        palette.setColor(QPalette::Text, Qt::black);
        status->setPalette(palette);
    }
}

void Form9::closeEvent(QCloseEvent *event)
{
    mTimers.discardMonitor();
    QWidget::closeEvent(event);
}
