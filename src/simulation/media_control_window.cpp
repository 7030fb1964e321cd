/*
 * Builds a small tool window that steers a playback object it does not own. Buttons and sliders
 * pass straight through to mMedia, while a timer reads duration and position back and shows them
 * through FormatTime. Nothing flows from the media to the sliders. The time, volume and placement
 * calculations are free functions without state, so they work without the window.
 */
#include "simulation/media_control_window.h"

#include "controls/drawn_picture.h"
#include "controls/tcroll_bar.h"
#include "controls/window_placement.h"
#include "interpreter/media_playback.h"
#include "model/helpers.h"

#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPainterPath>
#include <QScreen>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <cmath>

namespace {

constexpr QSize kClientSize(263, 55);

// The pictures of the three buttons and the window's loudspeaker.
enum class Picture { Play, Pause, Stop, Speaker };

QPixmap picture(Picture which)
{
    const int side = which == Picture::Speaker ? 32 : 16;
    return drawnPicture(QSize(side, side), [which](QPainter &p) {
        p.setPen(Qt::NoPen);
        switch (which) {
        case Picture::Play: {
            p.setBrush(QColor(0, 150, 0));
            QPainterPath path;
            path.moveTo(4, 2);
            path.lineTo(14, 8);
            path.lineTo(4, 14);
            path.closeSubpath();
            p.drawPath(path);
            break;
        }
        case Picture::Pause:
            p.setBrush(QColor(40, 40, 40));
            p.drawRect(QRectF(3.5, 2.5, 3.5, 11));
            p.drawRect(QRectF(9, 2.5, 3.5, 11));
            break;
        case Picture::Stop:
            p.setBrush(QColor(190, 0, 0));
            p.drawRect(QRectF(3, 3, 10, 10));
            break;
        case Picture::Speaker: {
            p.setBrush(QColor(60, 60, 60));
            QPainterPath path;
            path.moveTo(8, 12);
            path.lineTo(11, 12);
            path.lineTo(16, 8);
            path.lineTo(16, 24);
            path.lineTo(11, 20);
            path.lineTo(8, 20);
            path.closeSubpath();
            p.drawPath(path);
            p.setBrush(Qt::NoBrush);
            p.setPen(QPen(QColor(0, 150, 0), 1.5));
            // drawArc counts in sixteenths of a degree: from -60 over 120 degrees, the part that
            // bulges to the right. The pen was off for the filled shapes and has to be set for the
            // arcs.
            p.drawArc(QRectF(13, 11, 6, 10), -60 * 16, 120 * 16);
            p.drawArc(QRectF(12, 8, 11, 16), -60 * 16, 120 * 16);
            break;
        }
        }
    });
}

QToolButton *pictureButton(QWidget *parent, const char *name, Picture which, int left)
{
    auto *b = new QToolButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setIcon(picture(which));
    b->setIconSize(QSize(16, 16));
    b->setGeometry(left, 8, 25, 25);
    return b;
}

QLineEdit *timeBox(QWidget *parent, const char *name, const QRect &geometry, const QColor &colour)
{
    auto *box = new QLineEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setGeometry(geometry);
    box->setReadOnly(true);
    // A read-only box would otherwise still take the focus by Tab or click.
    box->setFocusPolicy(Qt::NoFocus);
    QPalette palette = box->palette();
    palette.setColor(QPalette::Text, colour);
    palette.setColor(QPalette::Base, palette.color(QPalette::Button));
    box->setPalette(palette);
    return box;
}

ctlTcrollBar *slider(QWidget *parent, const char *name, const QRect &geometry, int max, int small, int large)
{
    auto *bar = new ctlTcrollBar(parent);
    bar->setObjectName(QString::fromLatin1(name));
    bar->setGeometry(geometry);
    bar->setMin(0);
    bar->setMax(max);
    bar->setSmallChange(small);
    bar->setLargeChange(large);
    return bar;
}

} // namespace

QString FormatTime(double seconds)
{
    const double s = std::floor(seconds);
    // Written as a negated comparison so that NaN, which fails every ordered comparison, lands
    // here together with negative times.
    if (!(s >= 1))
        return QStringLiteral("00:00:00"); // also what is not a number
    const double hours = std::floor(s / 3600);
    // Checked before the cast, because a double too large for int must not be converted. 24 itself
    // passes: 24 hours and 5 seconds give "24:00:05".
    if (hours > 24)
        return QStringLiteral("24:59:59");
    const int h = static_cast<int>(hours);
    // For 3725.9 seconds s is 3725 and hours 1, so m = floor(125 / 60) = 2 and sec = 3725 - 60 *
    // 62 = 5, giving "01:02:05".
    const int m = static_cast<int>(std::floor((s - 3600 * hours) / 60));
    const int sec = static_cast<int>(s - 60 * std::floor(s / 60));
    const auto two = [](int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); };
    return two(h) + QLatin1Char(':') + two(m) + QLatin1Char(':') + two(sec);
}

int VolumeFromSlider(int value)
{
    // Values outside the slider's range are clamped first. 750 gives (750 - 1000) * 10 = -2500,
    // which is -25 dB.
    return (std::clamp(value, 0, 1000) - 1000) * 10;
}

QPoint Form8Placement(const QRect &screen, const QSize &window)
{
    // On a screen of 1920 x 1040 at (0, 0), a window of 263 x 55 gets left = 1920 - 263 - 970 =
    // 687 and top = 985 / 7 = 140. At a width of 1024 left would be -209 and becomes 0 below.
    int left = screen.left() + screen.width() - window.width() - 970;
    const int top = screen.top() + (screen.height() - window.height()) / 7;
    // Never off the screen, where the Windows program put it on a narrow one.
    left = std::max(screen.left(), std::min(left, screen.left() + screen.width() - window.width()));
    return {left, std::max(screen.top(), top)};
}

// The child widgets belong to the window through their parent. mMedia must outlive the window,
// because the timer keeps calling it. The signals are connected after the sliders have their
// ranges, so nothing sent while they are set up reaches the media.
Form8::Form8(MediaPlayback &media, QWidget *owner)
    : QWidget(owner, Qt::Tool | Qt::MSWindowsFixedSizeDialogHint), mMedia(media)
{
    setObjectName(QStringLiteral("Form8"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(TranslateText(QStringLiteral("Media Control")));
    setFixedSize(kClientSize);

    HScroll1 = slider(this, "HScroll1", QRect(8, 8, 169, 9), 240, 1, 10);
    Command2 = pictureButton(this, "Command2", Picture::Play, 184);
    Command2->setToolTip(TranslateText(QStringLiteral("Play")));
    Command1 = pictureButton(this, "Command1", Picture::Pause, 208);
    Command1->setToolTip(TranslateText(QStringLiteral("Pause")));
    Command3 = pictureButton(this, "Command3", Picture::Stop, 232);
    Command3->setToolTip(TranslateText(QStringLiteral("Stop")));
    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setPixmap(picture(Picture::Speaker));
    Image1->setGeometry(8, 24, 32, 32);
    Text2 = timeBox(this, "Text2", QRect(64, 20, 73, 19), QColor(0, 192, 0));
    Label1 = new QLabel(TranslateText(QStringLiteral("Vol:")), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->move(159, 36);
    HScroll2 = slider(this, "HScroll2", QRect(184, 40, 73, 9), 1000, 100, 200);
    // This box and the next start at y = 56, under the 55-pixel client height, so they exist and
    // can be read but are not seen.
    Text1 = timeBox(this, "Text1", QRect(24, 56, 65, 19), QColor(0, 255, 0));
    Text3 = timeBox(this, "Text3", QRect(96, 56, 65, 19), QColor(0, 0, 0));

    connect(Command2, &QToolButton::clicked, this, &Form8::Command2_Click);
    connect(Command1, &QToolButton::clicked, this, &Form8::Command1_Click);
    connect(Command3, &QToolButton::clicked, this, &Form8::Command3_Click);
    connect(HScroll1, &ctlTcrollBar::Change, this, &Form8::HScroll1_Change);
    connect(HScroll2, &ctlTcrollBar::Change, this, &Form8::HScroll2_Change);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(1);
    connect(Timer1, &QTimer::timeout, this, &Form8::Timer1_Timer);
    // Placement uses size(), which setFixedSize above has already settled.
    Form_Load();
    Timer1->start();
}

void Form8::Form_Load()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (screen)
        placeWindow(this, Form8Placement(screen->availableGeometry(), size()));
    SetTopMost(this, true);
}

void Form8::Command2_Click()
{
    mMedia.Run();
}

void Form8::Command1_Click()
{
    mMedia.Pause();
}

void Form8::Command3_Click()
{
    mMedia.Stop();
    mMedia.CleanUp();
}

void Form8::HScroll1_Change()
{
    // The slider ends at 240, so later positions cannot be reached from here.
    mMedia.setCurrentPosition(HScroll1->Value());
}

void Form8::HScroll2_Change()
{
    mMedia.setVolume(VolumeFromSlider(HScroll2->Value()));
}

void Form8::Timer1_Timer()
{
    const double D = mMedia.Duration();
    const double P = mMedia.CurrentPosition();
    // Should the position pass the duration, D - P is negative and FormatTime turns it into zeros.
    setTextIfChanged(Text1, FormatTime(D - P));
    setTextIfChanged(Text2, FormatTime(P));
}

void Form8::setTextIfChanged(QLineEdit *box, const QString &text)
{
    // The timer fires far more often than the text changes, which is about once a second while
    // playing; the comparison spares the box the needless updates.
    if (box->text() != text)
        box->setText(text);
}
