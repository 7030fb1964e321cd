#include "controls/xp_button.h"

#include "platform/input_codes.h"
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
        emit MouseMove(platform::buttonCode(e->buttons()), platform::shiftCode(e->modifiers()),
                       e->position().x(), e->position().y());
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
