#include "controls/xp_button.h"

#include "platform/win_color.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

XpBs::XpBs(QWidget *parent) : QWidget(parent), mFace(new QPushButton(this))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(mFace);
    mFace->setMouseTracking(true);
    mFace->installEventFilter(this);
    connect(mFace, &QPushButton::clicked, this, [this] {
        if (isEnabled())
            emit click();
    });
    restyle();
}

QString XpBs::Caption() const
{
    return mFace->text();
}

void XpBs::setCaption(const QString &caption)
{
    mFace->setText(caption);
}

void XpBs::setEnabledState(bool enabled)
{
    setEnabled(enabled);
}

void XpBs::setBackColor(std::uint32_t color)
{
    mBackColor = color;
    restyle();
}

void XpBs::setForeColor(std::uint32_t color)
{
    mForeColor = color;
    restyle();
}

void XpBs::performClick()
{
    if (isEnabled())
        mFace->click();
}

bool XpBs::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == mFace && event->type() == QEvent::MouseMove) {
        const auto *e = static_cast<QMouseEvent *>(event);
        int button = 0;
        if (e->buttons() & Qt::LeftButton) button |= 1;
        if (e->buttons() & Qt::RightButton) button |= 2;
        if (e->buttons() & Qt::MiddleButton) button |= 4;
        int shift = 0;
        if (e->modifiers() & Qt::ShiftModifier) shift |= 1;
        if (e->modifiers() & Qt::ControlModifier) shift |= 2;
        if (e->modifiers() & Qt::AltModifier) shift |= 4;
        emit MouseMove(button, shift, e->position().x(), e->position().y());
    }
    return QWidget::eventFilter(watched, event);
}

void XpBs::restyle()
{
    mFace->setStyleSheet(QStringLiteral("QPushButton { background-color: %1; color: %2; "
                                        "border: 1px solid #8c8c8c; border-radius: 3px; padding: 2px 6px; }"
                                        "QPushButton:hover { border-color: #3c7fb1; }"
                                        "QPushButton:pressed { background-color: #cce4f7; }"
                                        "QPushButton:disabled { color: #a0a0a0; }")
                             .arg(WinColor(mBackColor).name(), WinColor(mForeColor).name()));
}
