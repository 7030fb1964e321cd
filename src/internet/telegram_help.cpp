/*
 * Builds the setup guide as one text and shows it in a modal dialog with a read-only box and a
 * Close button. showModal creates the dialog; its constructor lays out the widgets and then runs
 * Form_Load, which fills the box from TelegramGuideText, so the text is in place before exec
 * starts. Nothing is kept between openings, so a changed address setting shows the next time the
 * window is opened.
 */
#include "internet/telegram_help.h"

#include "internet/web_request.h"
#include "platform/ui.h"

#include <QFont>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStringList>
#include <exception>

QString TelegramGuideText()
{
    // serviceBaseUrl strips trailing slashes, so the paths appended below begin with their own: a
    // setting ending in "//" still gives a single slash before "bot".
    const QString api = internet::serviceBaseUrl(QStringLiteral("telegramApi"));
    const QStringList lines = {
        QStringLiteral("TELEGRAM BOT SETUP GUIDE"),
        QString(50, QLatin1Char('=')),
        QString(),
        QStringLiteral("1. CREATE BOT (GET TOKEN)"),
        QStringLiteral("- Open Telegram"),
        QStringLiteral("- Search @BotFather"),
        QStringLiteral("- Type /start"),
        QStringLiteral("- Type /newbot"),
        QStringLiteral("- Follow instructions"),
        QStringLiteral("- You will receive BOT TOKEN"),
        QString(),
        QStringLiteral("2. GET CHAT ID"),
        QStringLiteral("Method A:"),
        QStringLiteral("- Search @userinfobot"),
        QStringLiteral("- Click Start"),
        QStringLiteral("- Copy your ID"),
        QString(),
        QStringLiteral("Method B:"),
        QStringLiteral("- Open your bot"),
        QStringLiteral("- Click Start and send message"),
        QStringLiteral("- Open browser:"),
        QStringLiteral("  ") + api + QStringLiteral("/bot<TOKEN>/getUpdates"),
        QStringLiteral("- Find chat id in response"),
        QString(),
        QStringLiteral("3. TEST MESSAGE"),
        QStringLiteral("- ") + api + QStringLiteral("/bot<TOKEN>/sendMessage?chat_id=<ID>&text=Hello"),
        QString(),
        QStringLiteral("4. COMMON ERRORS"),
        QStringLiteral("- Bot not started"),
        QStringLiteral("- Wrong Chat ID"),
        QStringLiteral("- Invalid Token"),
        QStringLiteral("- Internet blocked"),
        QString(),
        QStringLiteral("To Test:"),
        QStringLiteral("- Open Control panel in the Desktop"),
        QStringLiteral("- Enter the Bot Token and your Chat Is and Click Send"),
    };
    return lines.join(QStringLiteral("\r\n"));
}

frmTelegramHelp::frmTelegramHelp(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmTelegramHelp"));
    setWindowTitle(QStringLiteral("Telegram Setup Help"));
    resize(600, 560);
    txt = new QPlainTextEdit(this);
    txt->setObjectName(QStringLiteral("txt"));
    txt->setReadOnly(true);
    // Unwrapped lines keep each address in one piece; the horizontal scroll bar reaches the rest
    // of a long one.
    txt->setLineWrapMode(QPlainTextEdit::NoWrap);
    txt->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txt->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Positions are fixed, with no layout: the box ends at y = 10 + 496 = 506, ten above the
    // button at 516. A change to the window size or to either widget must keep these numbers in
    // step.
    txt->setGeometry(10, 10, 580, 496);
    cmdClose = new QPushButton(QStringLiteral("Close"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    cmdClose->setGeometry(490, 516, 100, 32);
    connect(cmdClose, &QPushButton::clicked, this, &frmTelegramHelp::cmdClose_Click);
    // Comes last because Form_Load writes to txt, which is null until it is created above.
    Form_Load();
}

void frmTelegramHelp::Form_Load()
{
    // This runs inside the constructor, so an exception let through would stop the window from
    // being created. Caught here, it costs a message and the dialog still opens.
    try {
        txt->setFont(QFont(QStringLiteral("Segoe UI"), 10));
        // The text box shows the lines; its own line breaks are LF.
        txt->setPlainText(TelegramGuideText().replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    } catch (const std::exception &e) {
        platform::ui().messageBox(QStringLiteral("Error 5: ") + QString::fromLocal8Bit(e.what()));
    }
}

void frmTelegramHelp::cmdClose_Click()
{
    // Closing ends the exec loop in showModal but does not delete the dialog, which lives on that
    // method's stack.
    close();
}

void frmTelegramHelp::showModal(QWidget *owner)
{
    frmTelegramHelp window(owner);
    window.exec();
}
