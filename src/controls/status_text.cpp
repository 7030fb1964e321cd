#include "controls/status_text.h"

#include <QHelpEvent>
#include <QPainter>
#include <QStyle>
#include <QToolTip>

StatusText::StatusText(QWidget *parent) : QLabel(parent)
{
    setWordWrap(true);
    setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

bool StatusText::showsWholeText() const
{
    const QRect room = contentsRect();
    const QRect needed =
        fontMetrics().boundingRect(QRect(room.topLeft(), QSize(room.width(), 100000)), Qt::TextWordWrap, text());
    return needed.width() <= room.width() && needed.height() <= room.height();
}

void StatusText::shareTooltipWith(QWidget *other)
{
    if (other)
        other->installEventFilter(this);
}

bool StatusText::event(QEvent *e)
{
    if (e->type() == QEvent::ToolTip) {
        const auto *help = static_cast<QHelpEvent *>(e);
        if (text().isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), text(), this);
        return true;
    }
    return QLabel::event(e);
}

bool StatusText::eventFilter(QObject *watched, QEvent *e)
{
    if (e->type() == QEvent::ToolTip && watched->isWidgetType() && !text().isEmpty()) {
        QToolTip::showText(static_cast<QHelpEvent *>(e)->globalPos(), text(), static_cast<QWidget *>(watched));
        return true;
    }
    return QLabel::eventFilter(watched, e);
}

void StatusText::paintEvent(QPaintEvent *e)
{
    if (showsWholeText()) {
        QLabel::paintEvent(e);
        return;
    }
    // One line, cut short; the tooltip holds the rest.
    QPainter painter(this);
    const QRect room = contentsRect();
    const QString shown = fontMetrics().elidedText(text(), Qt::ElideRight, room.width());
    style()->drawItemText(&painter, room, Qt::AlignLeft | Qt::AlignVCenter, palette(), isEnabled(), shown,
                          foregroundRole());
}
