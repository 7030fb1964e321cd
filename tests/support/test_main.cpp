// The main of every test program: an offscreen application, a temporary
// data root, and the silent user interface unless a test installs a fake.
#include <QApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen")
                                                                     : qgetenv("QT_QPA_PLATFORM"));
    // Every test program its own data root, also when the caller set one:
    // programs that run at the same time must not share a settings file.
    QTemporaryDir home;
    qputenv("TARNWICK_HOME", home.path().toLocal8Bit());
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
