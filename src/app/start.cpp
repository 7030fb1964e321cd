#include "app/start.h"

#include "dialogs/install_dialogs.h"

#include "editor/main_window.h"
#include "editor/start_page.h"
#include "editor/startup.h"
#include "editor/termination.h"
#include "model/helpers.h"
#include "model/program_state.h"
#include "platform/file_writer.h"
#include "platform/launcher.h"
#include "platform/links.h"
#include "platform/media_backend.h"
#include "platform/message_line.h"
#include "platform/sound.h"
#include "platform/speech.h"
#include "platform/ui.h"

#include <QTimer>

int tarnwickMain(QApplication &app)
{
    // A save beyond a file-size limit fails and is reported like a full disk.
    platform::keepWritesPastTheSizeLimitFailing();
    // From here on every termination signal ends the program through the
    // main window's shutdown, during the splash and the start page too.
    InstallTerminationSignals();
    static platform::QtUserInterface qtUi;
    platform::setUi(&qtUi);
    // Spoken output goes to the desktop's speech service (released before
    // the application object goes).
    platform::QtSpeech speech;
    platform::setSpeech(&speech);
    // Media blocks play through Qt's player (it outlives the window).
    platform::QtMediaBackend media;
    platform::setMediaBackend(&media);

    // Button clicks sound through the desktop; their links open in the
    // desktop's browser or mail program.
    platform::QtSoundPlayer sound;
    platform::setSound(&sound);
    static platform::DesktopLinks desktopLinks;
    platform::setLinks(&desktopLinks);
    // The start page's help and tutorials and the driver installers start
    // through the desktop, with the user's own rights.
    static platform::DesktopLauncher desktopLauncher;
    platform::setLauncher(&desktopLauncher);

    ProgramState state;
    // Controls report what they could not do in the message window.
    platform::setMessageLineSink([&state](const QString &text) { ShowMessage(state, text); });
    StartOptions options;
    const QStringList args = app.arguments();
    if (args.size() > 1)
        options.fileToOpen = args.at(1);
    // Under a test the program starts without the splash wait and quits by itself.
    const bool quitAfterStart = qEnvironmentVariableIsSet("TARNWICK_QUIT_AFTER_START");
    if (quitAfterStart)
        options.splashMs = 0;

    // The property dialogs of block editing live with the window.
    startupHooks().windowCreated.push_back([](frmMain &w) { installPropertyDialogs(w); });
    // The start page greets the user (not when the start is only tried).
    if (!quitAfterStart)
        startupHooks().showStartPage = ShowStartPage;
    startupHooks().windowStarted.push_back([](frmMain &w) { InstallTerminationHandler(w); });
    std::unique_ptr<frmMain> window = Main(state, options);
    if (quitAfterStart)
        QTimer::singleShot(0, &app, &QApplication::quit);
    // Ended during the start (a signal while the start page was up): the
    // shutdown has run, and there is nothing left to wait for.
    const int result = state.mShuttingDown ? 0 : app.exec();
    platform::setMessageLineSink({});
    platform::setSound(nullptr);
    platform::setSpeech(nullptr);
    window.reset(); // its playback ends through the player still installed
    platform::setMediaBackend(nullptr);
    return result;
}
