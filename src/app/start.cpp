#include "app/start.h"

#include "model/program_state.h"
#include "platform/ui.h"

#include <QMainWindow>
#include <QTimer>

int tarnwickMain(QApplication &app)
{
    static platform::QtUserInterface qtUi;
    platform::setUi(&qtUi);

    ProgramState state;
    state.gLoadGui = true;

    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Quellon 6 Build: 06232026 Version ") + state.gVersion);
    window.resize(1024, 700);
    window.show();

    // Under a test the program quits by itself after starting.
    if (qEnvironmentVariableIsSet("TARNWICK_QUIT_AFTER_START"))
        QTimer::singleShot(0, &app, &QApplication::quit);
    return app.exec();
}
