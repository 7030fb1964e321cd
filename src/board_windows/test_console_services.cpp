// The test console's web panels: "Telegram Messaging" over the console's
// chat bot (internet/console_bot.h) and "Send Email" over its senders
// (internet/console_senders.h). The widgets only pass the boxes' texts on;
// what is sent and shown is the headless logic's.
#include "board_windows/test_console_window.h"

#include "controls/xp_button.h"
#include "internet/url_encoding.h"
#include "model/helpers.h"
#include "platform/network_state.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopedValueRollback>

namespace {

QLabel *caption(QWidget *parent, const char *text)
{
    return new QLabel(TranslateText(QString::fromLatin1(text)), parent);
}

QLineEdit *makeBox(QWidget *parent, const QString &name)
{
    auto *box = new QLineEdit(parent);
    box->setObjectName(name);
    return box;
}

XpBs *makeSendButton(QWidget *parent, const QString &name)
{
    auto *b = new XpBs(parent);
    b->setObjectName(name);
    b->setCaption(TranslateText(QStringLiteral("Send")));
    b->setCursor(Qt::PointingHandCursor);
    b->setMinimumHeight(26);
    b->setFixedWidth(70);
    return b;
}

// Runs a send unless one of the same button is still waiting for its
// reply: a request lets events run, so a second click would otherwise send
// a second time. Each Send button has its own flag, so the other one works
// meanwhile.
template <typename Send>
void sendOnce(bool &busy, Send send)
{
    if (busy)
        return;
    const QScopedValueRollback<bool> sending(busy, true);
    send();
}

} // namespace

QLayout *arduinoCB::buildServicePanels()
{
    auto *row = new QHBoxLayout;

    // ---- Telegram Messaging ----
    auto *bot = new QGroupBox(TranslateText(QStringLiteral("Telegram Messaging")), this);
    bot->setObjectName(QStringLiteral("FrameTelegram"));
    auto *grid = new QGridLayout(bot);
    txtToken = makeBox(bot, QStringLiteral("txtToken"));
    txtToken->setEchoMode(QLineEdit::Password); // the token is a secret
    txtChatID = makeBox(bot, QStringLiteral("txtChatID"));
    // Made in the order Tab takes them, so when Start disables itself the
    // focus goes on to the message box.
    cmdStart = new QPushButton(TranslateText(QStringLiteral("Start")), bot);
    cmdStart->setObjectName(QStringLiteral("cmdStart"));
    cmdStop = new QPushButton(TranslateText(QStringLiteral("Stop")), bot);
    cmdStop->setObjectName(QStringLiteral("cmdStop"));
    cmdStop->setEnabled(false);
    tmes = makeBox(bot, QStringLiteral("tmes"));
    tmSend = makeSendButton(bot, QStringLiteral("tmSend"));
    grid->addWidget(caption(bot, "Bot Token :"), 0, 0);
    grid->addWidget(txtToken, 0, 1, 1, 3);
    grid->addWidget(caption(bot, "Chat ID :"), 1, 0);
    grid->addWidget(txtChatID, 1, 1);
    grid->addWidget(cmdStart, 1, 2);
    grid->addWidget(cmdStop, 1, 3);
    grid->addWidget(caption(bot, "Message :"), 2, 0);
    grid->addWidget(tmes, 2, 1, 1, 2);
    grid->addWidget(tmSend, 2, 3);
    auto *state = new QHBoxLayout;
    shpStatus = new QLabel(bot);
    shpStatus->setObjectName(QStringLiteral("shpStatus"));
    state->addWidget(shpStatus);
    lblStatus = new QLabel(bot);
    lblStatus->setObjectName(QStringLiteral("lblStatus"));
    lblStatus->setTextFormat(Qt::PlainText);
    state->addWidget(lblStatus, 1);
    Label55 = new QLabel(QStringLiteral("Started"), bot);
    Label55->setObjectName(QStringLiteral("Label55"));
    Label55->hide();
    state->addWidget(Label55);
    grid->addLayout(state, 3, 0, 1, 4);
    grid->setColumnStretch(1, 1);
    row->addWidget(bot, 3);

    connect(cmdStart, &QPushButton::clicked, this,
            [this] { mBot->cmdStart_Click(txtToken->text(), txtChatID->text()); });
    connect(cmdStop, &QPushButton::clicked, this, [this] { mBot->cmdStop_Click(); });
    connect(tmSend, &XpBs::click, this, [this] {
        sendOnce(mBotSending, [this] { mBot->tmSend_Click(txtToken->text(), txtChatID->text(), tmes->text()); });
    });

    // ---- Send Email ----
    auto *mail = new QGroupBox(TranslateText(QStringLiteral("Send Email")), this);
    mail->setObjectName(QStringLiteral("FrameEmail"));
    auto *form = new QGridLayout(mail);
    Text12 = makeBox(mail, QStringLiteral("Text12"));
    Text13 = new QPlainTextEdit(mail);
    Text13->setObjectName(QStringLiteral("Text13"));
    Text13->setTabChangesFocus(true);
    Text13->setFixedHeight(Text13->fontMetrics().lineSpacing() * 3 + 12);
    EM = makeSendButton(mail, QStringLiteral("EM"));
    form->addWidget(caption(mail, "To :"), 0, 0);
    form->addWidget(Text12, 0, 1);
    form->addWidget(caption(mail, "Message :"), 1, 0, Qt::AlignTop);
    form->addWidget(Text13, 1, 1);
    form->addWidget(EM, 2, 1, Qt::AlignRight);
    row->addWidget(mail, 2);

    connect(EM, &XpBs::click, this, [this] { sendOnce(mMailSending, [this] { mSenders.EM_Click(); }); });
    return row;
}

// ---- The chat bot's buttons ----

void arduinoCB::setButtonEnabled(ConsoleBotButton button, bool enabled)
{
    switch (button) {
    case ConsoleBotButton::Start:
        if (cmdStart)
            cmdStart->setEnabled(enabled);
        break;
    case ConsoleBotButton::Stop:
        if (cmdStop)
            cmdStop->setEnabled(enabled);
        break;
    case ConsoleBotButton::Send:
        if (tmSend)
            tmSend->setEnabledState(enabled);
        break;
    }
}

// ---- The e-mail panel's boxes ----

QString arduinoCB::MailBoxes::Text12() const
{
    return w.Text12->text();
}

QString arduinoCB::MailBoxes::Text13() const
{
    return w.Text13->toPlainText();
}

void arduinoCB::MailBoxes::setText13(const QString &text)
{
    w.Text13->setPlainText(text);
}

// ---- Web senders and text helpers ----

QString arduinoCB::SendToGoogleSheet(const QString &field1, const QString &field2, const QString &field3,
                                     const QString &field4, const QString &field5)
{
    return mSenders.SendToGoogleSheet(field1, field2, field3, field4, field5);
}

bool arduinoCB::IsOnLine()
{
    return platform::IsOnLine();
}

QString arduinoCB::StripOut(const QString &From, const QString &What)
{
    return internet::StripOut(From, What);
}

QString arduinoCB::GetBetween(const QString &sSource, const QString &sStart, const QString &sEnd)
{
    return internet::GetBetween(sSource, sStart, sEnd);
}
