// The main of every test program: an offscreen application (or one on the
// window manager's display, support/window_manager.h), a temporary data
// root, and the silent user interface unless a test installs a fake.
#include "support/window_manager.h"

#include <QApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Skips every test of a run registered for the window manager when no
// display with one is named.
class NoWindowManager : public ::testing::Environment {
public:
    void SetUp() override
    {
        GTEST_SKIP() << "no display with a window manager: TARNWICK_WM_DISPLAY is not set (./test.sh starts Xvfb "
                        "and openbox and sets it; scripts/window_manager.sh does it by hand)";
    }
};

} // namespace

int main(int argc, char **argv)
{
    if (underWindowManager()) {
        qputenv("DISPLAY", qgetenv("TARNWICK_WM_DISPLAY"));
        qputenv("QT_QPA_PLATFORM", QByteArray("xcb"));
    } else {
        qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen")
                                                                         : qgetenv("QT_QPA_PLATFORM"));
    }
    // Every test program its own data root, also when the caller set one:
    // programs that run at the same time must not share a settings file.
    QTemporaryDir home;
    qputenv("TARNWICK_HOME", home.path().toLocal8Bit());
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    if (askedForWindowManager() && !underWindowManager())
        ::testing::AddGlobalTestEnvironment(new NoWindowManager);
    return RUN_ALL_TESTS();
}
