// The bot set-up guide: its 36 lines, the addresses from the setting, and
// the window that shows it.
#include "internet/telegram_help.h"

#include "support/printers.h"
#include "support/test_settings.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

// The line numbers count: 36 lines need 35 separators, with none after the last line.
TEST(TelegramHelp, TheGuideHasItsThirtySixLines)
{
    const QString text = TelegramGuideText();
    const QStringList lines = text.split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), 36);
    EXPECT_EQ(text.count(QStringLiteral("\r\n")), 35);
    // As many line feeds as CR LF pairs means that no line ends in a bare line feed.
    EXPECT_EQ(text.count('\n'), 35);
    // These are line numbers from 1, hence the n - 1 for the index.
    for (int n : {3, 11, 17, 24, 27, 33})
        EXPECT_EQ(lines[n - 1], "") << n;
    EXPECT_EQ(lines[0], "TELEGRAM BOT SETUP GUIDE");
    EXPECT_EQ(lines[1], QString(50, '='));
    EXPECT_EQ(lines[21], "  https://api.telegram.org/bot<TOKEN>/getUpdates");
    EXPECT_EQ(lines[25], "- https://api.telegram.org/bot<TOKEN>/sendMessage?chat_id=<ID>&text=Hello");
    EXPECT_TRUE(text.endsWith("Click Send"));
    EXPECT_EQ(lines[35], "- Enter the Bot Token and your Chat Is and Click Send");
}

TEST(TelegramHelp, TheAddressesFollowTheSetting)
{
    writeSetting(QStringLiteral("Internet/telegramApi"), QStringLiteral("http://127.0.0.1:8081"));
    const QStringList lines = TelegramGuideText().split(QStringLiteral("\r\n"));
    // The setting is cleared before the checks, so a failing check cannot leave the address behind
    // for other tests.
    writeSetting(QStringLiteral("Internet/telegramApi"), {});
    EXPECT_EQ(lines[21], "  http://127.0.0.1:8081/bot<TOKEN>/getUpdates");
    EXPECT_EQ(lines[25], "- http://127.0.0.1:8081/bot<TOKEN>/sendMessage?chat_id=<ID>&text=Hello");
}

TEST(TelegramHelp, TheWindowShowsTheGuideAndCloses)
{
    frmTelegramHelp window;
    EXPECT_EQ(window.windowTitle(), "Telegram Setup Help");
    EXPECT_TRUE(window.txt->isReadOnly());
    EXPECT_EQ(window.txt->font().family(), "Segoe UI");
    EXPECT_EQ(window.txt->font().pointSize(), 10);
    // A text box gives its lines back with a bare line feed, so the two texts are compared line by
    // line and not as a whole.
    EXPECT_EQ(window.txt->toPlainText().split('\n'), TelegramGuideText().split(QStringLiteral("\r\n")));
    EXPECT_EQ(window.cmdClose->text(), "Close");

    // Shown modally; Close ends it.
    bool shown = false;
    // This must be queued before showModal, which blocks until the window closes. The lambda runs
    // in the modal window's own event loop and clicks Close from there; queued afterwards, it
    // would never get its turn.
    QTimer::singleShot(0, [&] {
        auto *help = qobject_cast<frmTelegramHelp *>(QApplication::activeModalWidget());
        shown = help != nullptr;
        if (help)
            help->cmdClose->click();
    });
    frmTelegramHelp::showModal(nullptr);
    EXPECT_TRUE(shown);
}
