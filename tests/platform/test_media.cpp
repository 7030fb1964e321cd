// The media folder, media paths and the Qt player behind the media blocks.
#include "platform/media_backend.h"
#include "platform/media_files.h"
#include "platform/paths.h"
#include "support/printers.h"
#include "support/temporary_data_root.h"
#include "support/test_settings.h"
#include "support/wav_file.h"

#include <QApplication>
#include <QAudioDevice>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMediaDevices>
#include <QTemporaryDir>
#include <QWidget>
#include <QtEndian>
#include <gtest/gtest.h>

using namespace platform;

namespace {

// A short video: an AVI file of uncompressed 24-bit pictures, 10 a second.
bool writeRawAvi(const QString &path, int width = 64, int height = 48, int frames = 10)
{
    // RIFF files store numbers with the low byte first, whatever the machine's own order is.
    const auto u32 = [](QByteArray &b, quint32 v) {
        char c[4];
        qToLittleEndian<quint32>(v, c);
        b.append(c, 4);
    };
    const auto u16 = [](QByteArray &b, quint16 v) {
        char c[2];
        qToLittleEndian<quint16>(v, c);
        b.append(c, 2);
    };
    // A chunk is a four-letter id, the data size and the data, padded to an even length. The size
    // leaves the padding out: 5 data bytes are stored with size 5 but take 8 + 6 = 14 bytes.
    const auto chunk = [&](const char *id, const QByteArray &data) {
        QByteArray b(id, 4);
        u32(b, static_cast<quint32>(data.size()));
        b += data;
        if (data.size() % 2)
            b.append('\0');
        return b;
    };
    // A list's size also covers the four letters of its kind, hence the + 4.
    const auto list = [&](const char *kind, const QByteArray &data) {
        QByteArray b("LIST");
        u32(b, static_cast<quint32>(data.size() + 4));
        b.append(kind, 4);
        return b + data;
    };
    // With the default size this is 64 * 48 * 3 = 9216 bytes. Bitmap rows are stored in multiples
    // of 4 bytes, so the formula holds for widths divisible by 4.
    const quint32 frameSize = static_cast<quint32>(width * height * 3);
    QByteArray avih;
    // The main header: 100000 microseconds per picture makes 10 a second, and the flag 0x10
    // announces the index written at the end.
    for (quint32 v : {100000u, frameSize * 10, 0u, 0x10u, quint32(frames), 0u, 1u, frameSize, quint32(width),
                      quint32(height), 0u, 0u, 0u, 0u})
        u32(avih, v);
    QByteArray strh("vidsDIB ");
    for (quint32 v : {0u})
        u32(strh, v);
    u16(strh, 0);
    u16(strh, 0);
    // The stream's rate is 10 over a scale of 1, so the default 10 pictures last one second, the
    // duration the video test expects.
    for (quint32 v : {0u, 1u, 10u, 0u, quint32(frames), frameSize, 0xFFFFFFFFu, 0u})
        u32(strh, v);
    for (quint16 v : {quint16(0), quint16(0), quint16(width), quint16(height)})
        u16(strh, v);
    QByteArray strf;
    // The picture format starts with its own size of 40 bytes: 12 here, 4 for the two short
    // numbers and 24 for the last six values.
    for (quint32 v : {40u, quint32(width), quint32(height)})
        u32(strf, v);
    u16(strf, 1);
    u16(strf, 24);
    for (quint32 v : {0u, frameSize, 0u, 0u, 0u, 0u})
        u32(strf, v);
    const QByteArray hdrl =
        list("hdrl", chunk("avih", avih) + list("strl", chunk("strh", strh) + chunk("strf", strf)));
    QByteArray movi, index;
    // Index offsets count from the "movi" letters, which take 4 bytes, so the first picture is at
    // 4 and the second at 4 + 8 + 9216 = 9228.
    quint32 offset = 4;
    for (int f = 0; f < frames; ++f) {
        // Each picture is filled with one byte value, 20 higher than the one before, so the
        // default ten run from 0 to 180.
        QByteArray picture(static_cast<qsizetype>(frameSize), static_cast<char>(f * 20));
        movi += chunk("00db", picture);
        index.append("00db");
        u32(index, 0x10);
        u32(index, offset);
        u32(index, frameSize);
        offset += 8 + frameSize;
    }
    const QByteArray body = QByteArray("AVI ") + hdrl + list("movi", movi) + chunk("idx1", index);
    QByteArray file("RIFF");
    // The outer size counts everything after itself, including the "AVI " letters at the start of
    // body.
    u32(file, static_cast<quint32>(body.size()));
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(file + body) == file.size() + body.size();
}

// Finds the player's window by its object name, or gives nullptr. The tests look it up anew each
// time and keep no pointer, because a release destroys the window.
QWidget *videoWindow()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->objectName() == "VideoWindow")
            return w;
    return nullptr;
}

// Creates the parent folders first, since opening a file for writing does not. A failed open ends
// only this helper, not the test that called it.
void touch(const QString &path)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("x");
}

} // namespace

TEST(MediaFiles, TheMediaFolderIsUnderTheProgramFolderUnlessASettingNamesAnother)
{
    TemporaryDataRoot root;
    EXPECT_EQ(mediaFilesFolder(), programFolder() + "Tarnwick/Media Files/");
    // The setting is given with a backslash and no closing one; the folder comes back with forward
    // slashes and a slash at the end, ready for a file name to be appended.
    writeSetting("MediaFiles/folder", "D:\\sounds");
    EXPECT_EQ(mediaFilesFolder(), "D:/sounds/");
}

TEST(MediaFiles, APathIsFoundAsTypedOrInTheMediaFolder)
{
    TemporaryDataRoot root;
    QTemporaryDir media, elsewhere;
    writeSetting("MediaFiles/folder", media.path());
    const QString m = media.path() + "/";
    touch(m + "ding.wav");
    touch(m + "Sounds/warning1.wav");
    touch(elsewhere.path() + "/own.wav");
    touch(elsewhere.path() + "/sub/back.wav");

    struct Row {
        QString typed;
        QString expected;
    };
    const QString e = elsewhere.path();
    // An existing path is taken as typed, with its backslashes turned. Otherwise the part after
    // "Media Files", in any case, is looked up in the media folder, subfolders included, and a
    // path from elsewhere is found by its file name alone. When nothing fits, the typed text comes
    // back unchanged.
    const Row rows[] = {
        {e + "/own.wav", e + "/own.wav"},
        {e + "\\sub\\back.wav", e + "/sub/back.wav"},
        {"C:\\Program Files\\Quellon\\Tarnwick\\Media Files\\ding.wav", m + "ding.wav"},
        {"C:\\Tarnwick\\media files\\Sounds\\warning1.wav", m + "Sounds/warning1.wav"},
        {"C:\\Users\\kid\\Desktop\\ding.wav", m + "ding.wav"},
        {"ding.wav", m + "ding.wav"},
        {"C:\\Media Files\\..\\..\\etc\\ding.wav", m + "ding.wav"},
        {"C:\\Media Files\\missing.wav", "C:\\Media Files\\missing.wav"},
        {"", ""},
    };
    for (const Row &row : rows)
        EXPECT_EQ(resolveMediaPath(row.typed), row.expected) << row.typed.toStdString();
}

TEST(MediaFiles, APathCannotLeaveTheMediaFolder)
{
    TemporaryDataRoot root;
    QTemporaryDir base;
    QDir(base.path()).mkpath("media");
    writeSetting("MediaFiles/folder", base.path() + "/media");
    touch(base.path() + "/secret.wav");
    // The file does exist one level above the media folder, so following the ".." would find it.
    // Getting the typed text back shows that it was not followed.
    EXPECT_EQ(resolveMediaPath("C:\\Media Files\\..\\secret.wav"), "C:\\Media Files\\..\\secret.wav");
}

TEST(MediaVolume, HundredthsOfADecibelBecomeALinearGain)
{
    struct Row {
        int hundredths;
        double linear;
    };
    // The gain is 10 to the power of hundredths / 2000, so -2000 gives 0.1 and -4000 gives 0.01.
    // Values above 0 are held at 1. At -10000 the formula would give 0.00001, but exact silence is
    // wanted, and the tolerance of 1e-6 is fine enough to tell them apart.
    const Row rows[] = {{-10000, 0.0}, {-20000, 0.0}, {0, 1.0}, {500, 1.0}, {-2000, 0.1}, {-4000, 0.01}};
    for (const Row &row : rows)
        EXPECT_NEAR(linearVolume(row.hundredths), row.linear, 1e-6) << row.hundredths;
}

// ---- The Qt player ----

class QtMedia : public ::testing::Test {
protected:
    // Declared before the backend, so it is destroyed after it: the player is gone before its
    // files are deleted.
    QTemporaryDir dir;
    QtMediaBackend backend;
    QString path(const QString &name) const { return dir.filePath(name); }
};

TEST_F(QtMedia, ASoundFileLoadsWithItsDuration)
{
    ASSERT_TRUE(writeToneWav(path("tone.wav"), 1.0, 8000));
    ASSERT_TRUE(backend.load(path("tone.wav")));
    EXPECT_NEAR(backend.duration(), 1.0, 0.05);
    EXPECT_EQ(backend.position(), 0.0);
    EXPECT_FALSE(backend.hasVideo());
    backend.release();
    EXPECT_EQ(backend.duration(), 0.0);
}

TEST_F(QtMedia, WhatCannotBePlayedFailsToLoad)
{
    QFile text(path("x.wav"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("this is not a sound\n");
    // Closing flushes the text to disk, so that the load sees the content and not an empty file.
    text.close();
    QDir(dir.path()).mkpath("folder.wav");
    // One backend takes all four in turn: a file that isn't sound, a missing one, a folder and an
    // empty path. After each failure the duration must read 0.
    for (const QString &p : {path("x.wav"), path("missing.wav"), path("folder.wav"), QString()}) {
        EXPECT_FALSE(backend.load(p)) << p.toStdString();
        EXPECT_EQ(backend.duration(), 0.0) << p.toStdString();
    }
}

TEST_F(QtMedia, ALoadReplacesTheFileBefore)
{
    ASSERT_TRUE(writeToneWav(path("long.wav"), 2.0, 8000));
    ASSERT_TRUE(writeToneWav(path("short.wav"), 0.5, 8000));
    ASSERT_TRUE(backend.load(path("long.wav")));
    ASSERT_TRUE(backend.load(path("short.wav")));
    EXPECT_NEAR(backend.duration(), 0.5, 0.05);
    // A failed load does not fall back to the file before it: the duration becomes 0 and does not
    // stay at 0.5.
    EXPECT_FALSE(backend.load(path("missing.wav")));
    EXPECT_EQ(backend.duration(), 0.0);
}

TEST_F(QtMedia, AVideoPlaysInAWindowOfItsOwnThatClosesOnRelease)
{
    ASSERT_TRUE(writeRawAvi(path("colours.avi")));
    ASSERT_TRUE(backend.load(path("colours.avi")));
    EXPECT_TRUE(backend.hasVideo());
    EXPECT_NEAR(backend.duration(), 1.0, 0.1);
    ASSERT_NE(videoWindow(), nullptr);
    EXPECT_FALSE(videoWindow()->isVisible()); // shown once it plays
    backend.run();
    EXPECT_TRUE(videoWindow()->isVisible());
    EXPECT_EQ(videoWindow()->windowTitle(), "colours.avi");
    // The window must be gone from the application's top-level widgets, not merely hidden.
    backend.release();
    EXPECT_EQ(videoWindow(), nullptr);
}

TEST_F(QtMedia, ItPlaysWhereThereIsAnAudioOutput)
{
    // Playback can't be expected to advance without an output device, so the test is skipped there
    // and not failed.
    if (QMediaDevices::audioOutputs().isEmpty())
        GTEST_SKIP() << "no audio output on this machine";
    ASSERT_TRUE(writeToneWav(path("tone.wav"), 1.0, 8000));
    ASSERT_TRUE(backend.load(path("tone.wav")));
    backend.setVolume(-10000);
    backend.run();
    QElapsedTimer t;
    t.start();
    // The player reports its progress through the event loop, so events are processed while
    // waiting. The 3000 ms bound turns a player that never advances into a failed check below and
    // not a hang.
    while (backend.position() <= 0 && t.elapsed() < 3000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_GT(backend.position(), 0.0);
    backend.stop();
}
