/*
 * Checks the conversion between text and Windows-1252 bytes, the data root and settings lookups,
 * the message box and the locale's time text. The path and settings tests point TARNWICK_HOME at a
 * temporary folder, and the time test changes the default locale. Both are state of the whole
 * process, so each test saves the old value first and puts it back at its end. The message box
 * tests go through ShownBox, which opens a real modal box, reads it from inside the box's own
 * event loop and closes it.
 */
#include "platform/ansi_codec.h"
#include "platform/paths.h"
#include "platform/settings.h"
#include "platform/shown_text.h"
#include "platform/time_text.h"
#include "platform/ui.h"
#include "support/printers.h"

#include <QApplication>
#include <QFile>
#include <QLocale>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

using namespace platform;

TEST(AnsiCodec, MapsTheWindows1252HighBytes)
{
    // 0x80 is the euro sign and 0x9F is Ÿ in Windows-1252, unlike Latin-1. 0x81 has no character
    // there, so it becomes U+0081 and can still be turned back.
    const QByteArray bytes("\x80\xE9\x9F\x41\x81", 5);
    const QString text = fromAnsi(bytes);
    EXPECT_EQ(text, QString::fromUtf8("€éŸA") + QChar(0x81));
    // Starts with the opposite of the expected value, so the call has to set it.
    bool lossless = false;
    EXPECT_EQ(toAnsi(text, &lossless), bytes);
    EXPECT_TRUE(lossless);
}

TEST(AnsiCodec, EveryByteRoundTrips)
{
    QByteArray all;
    // The counter is an int because a char could not reach 256. The zero byte is included, so the
    // conversions may not stop at it.
    for (int b = 0; b < 256; ++b)
        all.append(static_cast<char>(b));
    EXPECT_EQ(toAnsi(fromAnsi(all)), all);
}

TEST(AnsiCodec, ReportsCharactersItCannotHold)
{
    bool lossless = true;
    EXPECT_EQ(toAnsi(QString::fromUtf8("a→b"), &lossless), QByteArray("a?b"));
    EXPECT_FALSE(lossless);
    EXPECT_FALSE(ansiCanEncode(QString::fromUtf8("Ω")));
    EXPECT_TRUE(ansiCanEncode(QString::fromUtf8("Œuvre €5")));
}

TEST(AnsiCodec, FileTextFallsBackToMarkedUtf8OnlyWhenNeeded)
{
    // The literal is split before the 5, which would otherwise be read as a further hex digit of
    // the escape.
    EXPECT_EQ(toFileText(QString::fromUtf8("Œuvre €5")), QByteArray("\x8Cuvre \x80" "5"));
    const QString greek = QString::fromUtf8("a Ω b");
    // One character without a Windows-1252 byte switches the whole text to UTF-8, and the mark in
    // front lets fromFileText tell the two forms apart.
    EXPECT_EQ(toFileText(greek), QByteArray("\xEF\xBB\xBF") + greek.toUtf8());
    EXPECT_EQ(fromFileText(toFileText(greek)), greek);
    EXPECT_EQ(fromFileText(QByteArray("\x80")), QString::fromUtf8("€"));
}

TEST(AnsiCodec, BrokenUtf8AfterAMarkIsReadAsWindows1252ByteForByte)
{
    // 0xE9 followed by a space is not valid UTF-8, so the mark isn't believed and its three bytes
    // read as ordinary characters too. The literal is split because c, a and f are hex digits.
    const QByteArray bytes("\xEF\xBB\xBF" "caf\xE9 \x80");
    EXPECT_TRUE(markedButNotUtf8(bytes));
    EXPECT_EQ(fromFileText(bytes), QString::fromUtf8("ï»¿café €"));
    EXPECT_EQ(toFileText(fromFileText(bytes)), bytes);
    EXPECT_FALSE(markedButNotUtf8("\xEF\xBB\xBF" "caf\xC3\xA9"));
    EXPECT_FALSE(markedButNotUtf8("caf\xE9"));
}

TEST(Paths, DataRootFollowsTheEnvironment)
{
    QTemporaryDir dir;
    const QByteArray old = qgetenv("TARNWICK_HOME");
    qputenv("TARNWICK_HOME", dir.path().toLocal8Bit());
    EXPECT_EQ(dataRoot(), dir.path() + "/");
    // The program's own paths use backslashes; they become forward slashes below the root.
    EXPECT_EQ(underDataRoot("System\\NEW_TEMPLATE.wkz"), dir.path() + "/System/NEW_TEMPLATE.wkz");
    qputenv("TARNWICK_HOME", old);
}

TEST(Settings, MissingFileGivesTheDefaultAndEntriesAreRead)
{
    QTemporaryDir dir;
    const QByteArray old = qgetenv("TARNWICK_HOME");
    qputenv("TARNWICK_HOME", dir.path().toLocal8Bit());
    EXPECT_EQ(setting("Ports/COM7", "none").toString(), "none");
    QFile f(settingsFile());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[Ports]\nCOM7=/dev/pts/4\n");
    // Has to be closed before the next read so that the entry is on disk. The lookup above already
    // found no file, so this also shows that the earlier result isn't kept.
    f.close();
    EXPECT_EQ(setting("Ports/COM7").toString(), "/dev/pts/4");
    EXPECT_EQ(settingKeys("Ports"), QStringList{"COM7"});
    qputenv("TARNWICK_HOME", old);
}

namespace {

// Shows a message box through the Qt interface and reads what it showed.
struct ShownBox {
    Qt::TextFormat format = Qt::AutoText;
    QString text;
    QString title;

    explicit ShownBox(const QString &message, const QString &caption = {})
    {
        // Has to be queued before messageBox, which blocks until the box is closed. The timer then
        // fires inside the box's event loop, and accept() lets the constructor finish.
        QTimer::singleShot(0, [this] {
            if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                format = box->textFormat();
                text = box->text();
                title = box->windowTitle();
                box->accept();
            }
        });
        platform::QtUserInterface ui;
        ui.messageBox(message, platform::MsgButtons::OK, platform::MsgIcon::Critical, caption);
    }
};

} // namespace

TEST(QtMessageBox, TextIsShownAsPlainText)
{
    // A service's description such as "<b>Bad</b>" is shown as it stands.
    const ShownBox box(QStringLiteral("<b>Bad</b> request"));
    EXPECT_EQ(box.format, Qt::PlainText);
    EXPECT_EQ(box.text, "<b>Bad</b> request");
}

TEST(QtMessageBox, AValueOfAnyLengthIsShownCut)
{
    // A flowchart's value quoted in a message: the box shows its start.
    const QString value(524288, 'x');
    const ShownBox box("Cannot open " + value, value);
    EXPECT_EQ(box.text, platform::shownText("Cannot open " + value));
    // The caption is cut as well; the 64 extra characters leave room for the mark that stands for
    // the missing part.
    EXPECT_LE(box.title.size(), platform::kShownLineChars + 64);
}

TEST(TimeText, LongTimeOfTheLocaleWithoutTimeZone)
{
    // A default-constructed QLocale is the current default, kept here to be restored after the
    // loop.
    const QLocale old;
    const struct {
        QLocale locale;
        QTime time;
        const char *text;
    } cases[] = {
        {QLocale(QLocale::English, QLocale::UnitedStates), QTime(14, 5, 7), "2:05:07 PM"},
        {QLocale(QLocale::English, QLocale::UnitedStates), QTime(0, 0, 0), "12:00:00 AM"},
        {QLocale(QLocale::German, QLocale::Germany), QTime(9, 5, 7), "09:05:07"},
    };
    for (const auto &c : cases) {
        QLocale::setDefault(c.locale);
        EXPECT_EQ(longTimeText(c.time), c.text) << qPrintable(c.locale.name());
    }
    QLocale::setDefault(old);
    EXPECT_EQ(withoutTimeZone("HH:mm:ss t"), "HH:mm:ss");
    // Only the zone letter and the space before it go. The t inside the quoted 'at' is literal
    // text and stays.
    EXPECT_EQ(withoutTimeZone("h:mm:ss AP 'at' t"), "h:mm:ss AP 'at'");
}
