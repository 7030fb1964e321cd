#include "simulation/stopwatch_display.h"

#include "controls/window_placement.h"

#include "controls/xp_button.h"
#include "interpreter/stopwatch.h"
#include "simulation/display_windows.h"

#include <QCloseEvent>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>

namespace {

constexpr QSize kClient(220, 96);
// The window keeps 11900 twips from the right edge of the screen.
constexpr int kRightTwips = 11900;

} // namespace

Form15::Form15(Stopwatch &stopwatch, QWidget *owner)
    : QWidget(owner, kOwnedWindowFlags | Qt::MSWindowsFixedSizeDialogHint),
      mStopwatch(&stopwatch)
{
    setObjectName(QStringLiteral("Form15"));
    setWindowTitle(QStringLiteral("StopWatch Dsplay window"));
    setAttribute(Qt::WA_DeleteOnClose);
    if (owner)
        setWindowIcon(owner->windowIcon());
    setFixedSize(kClient);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    Label2 = new QLabel(QStringLiteral("0"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    QFont font;
    font.setFamilies({QStringLiteral("Arial"), QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
    font.setPointSize(18);
    Label2->setFont(font);
    Label2->setAlignment(Qt::AlignCenter);
    Label2->setAutoFillBackground(true);
    QPalette palette = Label2->palette();
    palette.setColor(QPalette::Window, Qt::black);
    palette.setColor(QPalette::WindowText, QColor(0, 255, 0));
    Label2->setPalette(palette);
    layout->addWidget(Label2, 1);
    Command1 = new XpBs(this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setCaption(QStringLiteral("Close"));
    Command1->setFixedSize(81, 27);
    layout->addWidget(Command1, 0, Qt::AlignHCenter);
    connect(Command1, &XpBs::click, this, &Form15::Command1_click);

    // The load: its place, the tick off, and the display attached.
    if (const QScreen *screen = owner && owner->screen() ? owner->screen() : this->screen())
        placeWindow(this, displayWindowPlacement(screen->availableGeometry(), expectedFrameSize(this), kRightTwips));
    mStopwatch->switchOff();
    mStopwatch->setDisplay([label = QPointer<QLabel>(Label2)](const QString &text) {
        if (label)
            label->setText(text);
    });
}

// A window closed but not yet deleted leaves the display alone: a new one
// may be attached by then (the old label is gone with its window).
Form15::~Form15() = default;

void Form15::closeEvent(QCloseEvent *event)
{
    // Closed, it shows nothing more (the stopwatch goes on measuring).
    if (mStopwatch)
        mStopwatch->setDisplay({});
    QWidget::closeEvent(event);
}

void Form15::Command1_click()
{
    if (mStopwatch)
        mStopwatch->switchOff();
    close();
}
