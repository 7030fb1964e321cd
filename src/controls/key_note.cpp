#include "controls/key_note.h"
#include "controls/window_placement.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QPointer>
#include <QScreen>
#include <QStyleOptionFrame>
#include <QStylePainter>
#include <QTimer>
#include <QToolTip>
#include <QWindow>
#include <algorithm>

namespace keyNote {

namespace {

class Note;

// The note shown, if any.
QPointer<Note> &current()
{
    static QPointer<Note> note;
    return note;
}

// The note: a tooltip's face on a tooltip's window (which the window
// manager neither frames nor activates) that lets every press through. A
// child of its owner, so it goes with it; it watches the whole program's
// events while it is shown.
class Note : public QLabel {
public:
    Note(QWidget *owner, const QString &text) : QLabel(owner, Qt::ToolTip | Qt::FramelessWindowHint)
    {
        setObjectName(QStringLiteral("keyNote"));
        // Dressed as the toolkit dresses its tooltips.
        setForegroundRole(QPalette::ToolTipText);
        setBackgroundRole(QPalette::ToolTipBase);
        setPalette(QToolTip::palette());
        setFont(QToolTip::font());
        setMargin(1 + style()->pixelMetric(QStyle::PM_ToolTipLabelFrameWidth, nullptr, this));
        setIndent(1);
        setWindowOpacity(style()->styleHint(QStyle::SH_ToolTipLabel_Opacity, nullptr, this) / 255.0);
        setTextFormat(Qt::PlainText);
        setText(text);
        resize(sizeHint() + QSize(1, 0)); // a tooltip is a pixel wider than its text needs

        // As long as the toolkit shows a tooltip of this length.
        mExpiry->setSingleShot(true);
        mExpiry->setInterval(10000 + 40 * std::max<qsizetype>(0, text.size() - 100));
        QObject::connect(mExpiry, &QTimer::timeout, this, [this] {
            if (current() == this)
                keyNote::hide();
        });
        qApp->installEventFilter(this);
    }

    void appear(const QPoint &globalPos)
    {
        move(KeepInside(globalPos, size(), parentWidget()->screen()->availableGeometry()));
        show();
        // Presses pass through the note's window to whatever lies under it.
        // Qt's xcb platform drops this from a tooltip window each time it
        // maps it, so it is given once the note is shown.
        windowHandle()->setFlag(Qt::WindowTransparentForInput);
        mExpiry->start();
    }

    void goAway()
    {
        qApp->removeEventFilter(this);
        mExpiry->stop();
        QLabel::hide();
        // Later: the note may be the receiver of the event that takes it.
        deleteLater();
    }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        {
            QStylePainter painter(this);
            QStyleOptionFrame panel;
            panel.initFrom(this);
            painter.drawPrimitive(QStyle::PE_PanelTipLabel, panel);
        }
        QLabel::paintEvent(event);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (takesNote(watched, event))
            keyNote::hide();
        return false;
    }

private:
    bool takesNote(QObject *watched, QEvent *event) const
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
            return true;
        case QEvent::KeyPress:
            // At its first stop: the window the key comes to, or the widget
            // it is sent to. Not as the same press goes on from the box to
            // its parents, after the box may have shown the note again.
            return !watched->isWidgetType() || watched == QApplication::focusWidget();
        case QEvent::Hide:
        case QEvent::Close:
        case QEvent::WindowDeactivate:
            return watched == parentWidget() || watched == parentWidget()->window();
        default:
            return false;
        }
    }

    QTimer *mExpiry = new QTimer(this);
};

} // namespace

void show(QWidget *owner, const QPoint &globalPos, const QString &text)
{
    hide();
    if (!owner)
        return;
    auto *note = new Note(owner, text);
    current() = note;
    note->appear(globalPos);
}

void hide()
{
    if (Note *note = current().data()) {
        current() = nullptr;
        note->goAway();
    }
}

QWidget *shown()
{
    return current().data();
}

} // namespace keyNote
