#include "interpreter/message_window.h"

#include "controls/window_placement.h"

#include "controls/xp_button.h"
#include "model/program_state.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>

frm_mBox::frm_mBox(ProgramState &state, QWidget *parent)
    : QWidget(parent, kOwnedWindowFlags), mState(state),
      mText(new QPlainTextEdit(this)), mOk(new XpBs(this))
{
    setObjectName(QStringLiteral("frm_mBox"));
    setWindowTitle(QStringLiteral("Message"));
    if (parent)
        setWindowIcon(parent->window()->windowIcon());
    resize(460, 240);
    mText->setReadOnly(true);
    mText->setFont(QFont(QStringLiteral("Arial"), 10));
    mOk->setObjectName(QStringLiteral("cmdOK"));
    mOk->setCaption(QStringLiteral("OK"));
    mOk->setButtonStyle(3); // the rounded look of the dialogs' OK
    mOk->setFixedSize(81, 27);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(mOk);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(mText);
    layout->addLayout(buttons);

    // Each message ends with CR LF; the box shows it as one or more lines.
    const auto lines = [](QString text) {
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        if (text.endsWith('\n'))
            text.chop(1);
        return text;
    };
    if (!mState.messages.text().isEmpty())
        mText->setPlainText(lines(mState.messages.text()));
    connect(&mState.messages, &MessageLog::appended, this, [this, lines](const QString &text) {
        mText->appendPlainText(lines(text));
        mText->verticalScrollBar()->setValue(mText->verticalScrollBar()->maximum());
    });
    connect(&mState.messages, &MessageLog::cleared, mText, &QPlainTextEdit::clear);
    connect(&mState.messages, &MessageLog::showRequested, this, [this] {
        show();
        raise();
    });
    connect(mOk, &XpBs::click, this, &frm_mBox::cmdOK_click);
}

void frm_mBox::cmdOK_click()
{
    mState.messages.clear();
    hide();
}

void frm_mBox::closeEvent(QCloseEvent *event)
{
    // Closing the window discards what it held; the next message starts afresh.
    mState.messages.clear();
    QWidget::closeEvent(event);
}

void frm_mBox::showEvent(QShowEvent *event)
{
    if (!mPlaced) {
        mPlaced = true;
        // Without a window manager a new window would stand at the screen's
        // top-left corner, over the owner's menus.
        const QWidget *owner = parentWidget() ? parentWidget()->window() : nullptr;
        const QScreen *screen = owner ? owner->screen() : this->screen();
        const QRect area = owner && owner->isVisible() ? owner->geometry()
                           : screen                   ? screen->availableGeometry()
                                                      : QRect(0, 0, 1024, 768);
        // Clear of a menu bar and a toolbar strip at the top of the owner.
        constexpr int kBelowMenus = 110;
        QPoint topLeft(area.center().x() - width() / 2, area.center().y() - height() / 2);
        topLeft.setY(std::max(topLeft.y(), area.top() + kBelowMenus));
        placeWindow(this, topLeft); // the whole frame on the screen
    }
    QWidget::showEvent(event);
}
