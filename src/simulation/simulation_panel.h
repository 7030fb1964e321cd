#pragma once
// The frame of every virtual-project panel: a fixed-size window owned by
// the main window (it stays above it and is shown modeless), with its
// caption and client size, and the panel's open flag, which closing the
// window clears. A closed panel is destroyed; the chooser makes a fresh
// one, in its design state, the next time.
//
// Panels that animate (their scan steps wait between frames while events
// run) wait with `animationWait`, which tells them when the user closed the
// panel meanwhile: the animation then stops at once, and the window is
// destroyed only after the last wait has returned. The waits end as well
// when the program shuts down (`endWaitsAtShutdown`, which the chooser
// calls on every panel it makes), as the run's own delay does: closing the
// main window during a flight must not keep the process alive until the
// rocket arrives.
//
// The scan runs every millisecond, so a panel never redraws what does not
// change: its fixed picture (`drawFixedPicture`) is drawn once into a
// pixmap, each look of a changing picture (a lamp lit or dark) is drawn once
// into a pixmap of its own, and a change repaints only the area of the
// picture that changed. A paintEvent then copies pixmaps:
//
//   void Panel::paintEvent(QPaintEvent *event)
//   {
//       QPainter p(this);
//       paintFixedPicture(p, event->region());
//       for (int k = 0; k < 3; ++k)
//           paintPicture(p, event->region(), k * 2 + lit(k), lampRect(k),
//                        [&](QPainter &q, const QRectF &r) { drawLamp(q, r, colour(k), lit(k)); });
//   }
#include <QHash>
#include <QPixmap>
#include <QRect>
#include <QRegion>
#include <QSize>
#include <QString>
#include <QWidget>
#include <functional>

class ProgramState;
class XpBs;

class SimulationPanel : public QWidget {
    Q_OBJECT
public:
    // `openFlag` may be null (a panel without a flag).
    SimulationPanel(QWidget *owner, const QString &caption, QSize client, bool *openFlag);
    ~SimulationPanel() override;

    // The user closed the window (it goes away once no animation waits).
    bool isClosed() const { return mClosed; }

    // Waits the seconds while events run; false when the panel was closed
    // meanwhile or the program is shutting down (the caller stops animating
    // and touches nothing of the panel after its own return).
    bool animationWait(double seconds);
    // The program whose shutdown (`mShuttingDown`) ends the waits.
    void endWaitsAtShutdown(const ProgramState &program) { mProgram = &program; }

signals:
    // A wait of `ms` milliseconds has started (it has read its start on
    // the clock): tests see each frame's wait, and a test clock moved on
    // from here ends the wait at once.
    void animationWaiting(long ms);

protected:
    void closeEvent(QCloseEvent *event) override;

    // A button of the panel at `place` (window coordinates), with the hand
    // cursor.
    XpBs *addButton(const char *name, const char *caption, QRect place);

    // Repaints only when a picture really changed (the scan assigns the
    // lamps every millisecond), and then only the area it covers.
    template <class T> void assign(T &picture, T value, const QRectF &where)
    {
        if (picture != value) {
            picture = value;
            update(where.toAlignedRect().adjusted(-1, -1, 1, 1));
        }
    }

    // What never changes on the panel (background, labels), drawn in window
    // coordinates; called once (again only when the screen's pixel ratio
    // changes).
    virtual void drawFixedPicture(QPainter &p);
    // Copies the part of the fixed picture that `area` needs.
    void paintFixedPicture(QPainter &p, const QRegion &area);
    // Copies the picture kept under `key` to `where` when `area` needs it;
    // the first time it is drawn with `draw` (in window coordinates, at
    // `where`) into a pixmap and kept. A key names one look of one picture.
    using DrawPicture = std::function<void(QPainter &, const QRectF &)>;
    void paintPicture(QPainter &p, const QRegion &area, int key, const QRectF &where, const DrawPicture &draw);

private:
    void dropPicturesOnNewPixelRatio();

    QPixmap mFixedPicture;
    QHash<int, QPixmap> mPictures;
    qreal mPixelRatio = 0;

    bool *mOpenFlag;
    const ProgramState *mProgram = nullptr;
    bool mClosed = false;
    int mWaits = 0;
};
