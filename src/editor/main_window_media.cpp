// The main window's media: its one playback, given to the window's
// interpreter (MEDIA, AudioPlayer, Stop), and the Media Control window
// (Form8) opened from View > "Media Control Window" and the toolbar
// picture "Media Control" (Image25).
#include "controls/drawn_picture.h"
#include "editor/main_window.h"
#include "editor/main_window_run.h"
#include "interpreter/media_playback.h"
#include "simulation/media_control_window.h"

#include <QAction>
#include <QComboBox>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QToolButton>

namespace {

// The toolbar picture: a film strip with a play triangle.
QPixmap mediaControlPicture()
{
    return drawnPicture(QSize(28, 28), [](QPainter &p) {
        p.setPen(QPen(QColor(60, 60, 60), 1.5));
        p.setBrush(QColor(50, 50, 70));
        p.drawRoundedRect(QRectF(2, 5, 24, 18), 2, 2);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(230, 230, 230));
        for (int k = 0; k < 5; ++k) {
            p.drawRect(QRectF(4 + 4.5 * k, 6.5, 2.5, 2));
            p.drawRect(QRectF(4 + 4.5 * k, 19.5, 2.5, 2));
        }
        p.setBrush(QColor(0, 190, 0));
        QPainterPath play;
        play.moveTo(11, 10);
        play.lineTo(18, 14);
        play.lineTo(11, 18);
        play.closeSubpath();
        p.drawPath(play);
    });
}

} // namespace

void frmMain::buildMedia()
{
    connectMediaPlayback(interpreter(), *mMedia);

    // View: after "Console Window", as in the Windows program's menu.
    RunControl &run = *mRunControl;
    mnuMedia = new QAction(QStringLiteral("Media Control Window"), run.mnuView);
    mnuMedia->setObjectName(QStringLiteral("mnuMedia"));
    run.mnuView->insertAction(run.mnuVariable, mnuMedia);
    connect(mnuMedia, &QAction::triggered, this, &frmMain::mnuMedia_Click);

    Image25 = addStripButton(QStringLiteral("Image25"), QStringLiteral("Media Control"), mediaControlPicture(), 293);
    connect(Image25, &QToolButton::clicked, this, &frmMain::mnuMedia_Click);
}

void frmMain::mnuMedia_Click()
{
    openWindow(QStringLiteral("Form8"));
}

void frmMain::showMediaControl()
{
    if (!mForm8)
        mForm8 = new Form8(*mMedia, this);
    mForm8->show();
    mForm8->raise();
}

Form8 *frmMain::mediaControl() const
{
    return mForm8;
}
