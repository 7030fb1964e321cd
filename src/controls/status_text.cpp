#include "controls/status_text.h"

#include "platform/shown_text.h"

#include <QHelpEvent>
#include <QPainter>
#include <QStyle>
#include <QToolTip>

namespace {

// Room for the mark of a cut (platform::shownTextMark).
constexpr qsizetype kMarkRoom = 64;

// Whether the text is laid out as it is: within what a screen shows. A text
// that the bound has cut already (a status shown through showStatus) carries
// its mark and counts as within, so that it is not cut once more.
bool withinBound(const QString &text)
{
    return platform::isShownWhole(text, platform::kShownLineChars + kMarkRoom, platform::kShownChars + kMarkRoom);
}

// The text as it is laid out.
QString laidOut(const QString &text)
{
    return withinBound(text) ? text : platform::shownText(text);
}

} // namespace

StatusText::StatusText(QWidget *parent) : QLabel(parent)
{
    setWordWrap(true);
    setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

bool StatusText::showsWholeText() const
{
    // A text beyond what a screen shows never fits; it is not measured.
    if (!withinBound(text()))
        return false;
    const QRect room = contentsRect();
    const QRect needed =
        fontMetrics().boundingRect(QRect(room.topLeft(), QSize(room.width(), 100000)), Qt::TextWordWrap, text());
    return needed.width() <= room.width() && needed.height() <= room.height();
}

QString StatusText::shownCaption() const
{
    return showsWholeText() ? text() : cutLine();
}

QString StatusText::cutLine() const
{
    return fontMetrics().elidedText(laidOut(text()), Qt::ElideRight, contentsRect().width());
}

QString StatusText::tooltipText() const
{
    return laidOut(text());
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
            QToolTip::showText(help->globalPos(), tooltipText(), this);
        return true;
    }
    return QLabel::event(e);
}

bool StatusText::eventFilter(QObject *watched, QEvent *e)
{
    if (e->type() == QEvent::ToolTip && watched->isWidgetType() && !text().isEmpty()) {
        QToolTip::showText(static_cast<QHelpEvent *>(e)->globalPos(), tooltipText(), static_cast<QWidget *>(watched));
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
    style()->drawItemText(&painter, contentsRect(), Qt::AlignLeft | Qt::AlignVCenter, palette(), isEnabled(),
                          cutLine(), foregroundRole());
}
