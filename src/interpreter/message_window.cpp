#include "interpreter/message_window.h"

#include "model/program_state.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

frm_mBox::frm_mBox(ProgramState &state, QWidget *parent)
    : QWidget(parent, Qt::Window), mState(state), mText(new QPlainTextEdit(this)),
      mOk(new QPushButton(QStringLiteral("OK"), this))
{
    setWindowTitle(QStringLiteral("Message"));
    resize(460, 240);
    mText->setReadOnly(true);
    mText->setFont(QFont(QStringLiteral("Arial"), 10));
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
    connect(mOk, &QPushButton::clicked, this, &frm_mBox::cmdOK_click);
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
