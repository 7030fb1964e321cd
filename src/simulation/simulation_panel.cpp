/*
 * Gives project panels their window frame, an event-pumping wait for animations and cached
 * painting. Closing clears the open flag and marks the panel closed at once, but deletion is put
 * off while mWaits counts a running animationWait. Both paint methods draw a picture once into a
 * pixmap and then copy it, until a new pixel ratio empties the caches.
 */
#include "simulation/simulation_panel.h"

#include "controls/window_placement.h"
#include "controls/xp_button.h"
#include "model/helpers.h"
#include "model/program_state.h"
#include "platform/clock.h"

#include <QCloseEvent>
#include <QPainter>
#include <QPointer>
#include <cmath>

SimulationPanel::SimulationPanel(QWidget *owner, const QString &caption, QSize client, bool *openFlag)
    : QWidget(owner, kOwnedWindowFlags | Qt::MSWindowsFixedSizeDialogHint),
      mOpenFlag(openFlag)
{
    // A tool window of the owner: a click on the main window (Run, the
    // flowchart) leaves the panel in front of it.
    setWindowTitle(caption);
    setFixedSize(client);
}

SimulationPanel::~SimulationPanel() = default;

void SimulationPanel::closeEvent(QCloseEvent *event)
{
    if (mOpenFlag)
        *mOpenFlag = false;
    mClosed = true;
    event->accept();
    // An animation inside a wait still holds the panel: it goes when the
    // last wait returns.
    if (mWaits == 0)
        deleteLater();
}

bool SimulationPanel::animationWait(double seconds)
{
    const auto shuttingDown = [this] { return mProgram && mProgram->mShuttingDown; };
    if (mClosed || shuttingDown())
        return false;
    // Pumped events can destroy the panel itself, so self is tested before any member is read, in
    // the loop condition and again after the loop.
    QPointer<SimulationPanel> self(this);
    ++mWaits;
    const long ms = std::lround(seconds * 1000.0);
    const std::uint32_t start = platform::clock().tickCount();
    emit animationWaiting(ms);
    while (ms > 0 && self && !mClosed && !shuttingDown()) {
        const std::uint32_t elapsed = platform::ticksSince(start);
        if (elapsed >= static_cast<std::uint32_t>(ms))
            break;
        // elapsed is below ms here, so the subtraction cannot wrap. Slices of at most 10 ms let a
        // close or shutdown be noticed soon: a 25 ms wait pumps for about 10, 10 and 5.
        platform::pumpEventsFor(static_cast<int>(std::min<std::uint32_t>(static_cast<std::uint32_t>(ms) - elapsed, 10)));
    }
    if (!self)
        return false;
    --mWaits;
    // Waits can nest: with two running, the inner one counts 2 down to 1 and leaves the panel
    // alive, and the outer one reaches 0 and deletes it.
    if (mClosed) {
        if (mWaits == 0)
            deleteLater();
        return false;
    }
    return !shuttingDown();
}

void SimulationPanel::drawFixedPicture(QPainter &) {}

void SimulationPanel::dropPicturesOnNewPixelRatio()
{
    const qreal ratio = devicePixelRatioF();
    // mPixelRatio starts at 0, so the first paint gets past this test and stores the real ratio.
    if (ratio == mPixelRatio)
        return;
    mPixelRatio = ratio;
    mFixedPicture = QPixmap();
    mPictures.clear();
}

void SimulationPanel::paintFixedPicture(QPainter &p, const QRegion &area)
{
    dropPicturesOnNewPixelRatio();
    if (mFixedPicture.isNull()) {
        mFixedPicture = QPixmap(size() * mPixelRatio);
        mFixedPicture.setDevicePixelRatio(mPixelRatio);
        mFixedPicture.fill(Qt::transparent);
        QPainter q(&mFixedPicture);
        q.setFont(font());
        drawFixedPicture(q);
    }
    // The source rectangle counts pixmap pixels, the target window units: at ratio 2, the area at
    // 10, 20 sized 30 by 40 comes from 20, 40 sized 60 by 80.
    for (const QRect &r : area)
        p.drawPixmap(r, mFixedPicture, QRectF(QPointF(r.topLeft()) * mPixelRatio, QSizeF(r.size()) * mPixelRatio));
}

void SimulationPanel::paintPicture(QPainter &p, const QRegion &area, int key, const QRectF &where,
                                   const DrawPicture &draw)
{
    const QRect cell = where.toAlignedRect();
    if (!area.intersects(cell))
        return;
    dropPicturesOnNewPixelRatio();
    // draw runs only when the key is missing, so whatever changes the look must change the key, or
    // an old picture is shown.
    auto found = mPictures.find(key);
    if (found == mPictures.end()) {
        QPixmap picture(cell.size() * mPixelRatio);
        picture.setDevicePixelRatio(mPixelRatio);
        picture.fill(Qt::transparent);
        QPainter q(&picture);
        q.setFont(font());
        // Drawn where it stands, so the pixmap holds exactly its pixels there.
        q.translate(-QPointF(cell.topLeft()));
        draw(q, where);
        q.end();
        found = mPictures.insert(key, picture);
    }
    p.drawPixmap(cell.topLeft(), *found);
}

XpBs *SimulationPanel::addButton(const char *name, const char *caption, QRect place)
{
    auto *b = new XpBs(this);
    b->setObjectName(QString::fromLatin1(name));
    b->setCaption(TranslateText(QString::fromLatin1(caption)));
    b->setGeometry(place);
    b->setCursor(Qt::PointingHandCursor);
    return b;
}
