/*
 * Brings the program up: splash picture, main window, caption, then either the requested file or
 * the start page. Main runs these as a fixed sequence of separately guarded steps around one
 * frmMain, which it hands to the caller. Other code joins in through the shared hooks object,
 * which offers one list before the window loads, one after it is shown, and a single start page
 * hook; hooks must be registered before Main reaches them.
 */
#include "editor/startup.h"

#include "editor/main_window.h"
#include "editor/guarded.h"
#include "model/helpers.h"
#include "model/program_state.h"
#include "platform/ui.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QWidget>

namespace {

// frmSplash1: a picture and the version label; no behaviour of its own.
class frmSplash1 : public QWidget {
public:
    // Has no parent, since it is shown before the main window exists; Main's unique_ptr owns it.
    frmSplash1() : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint)
    {
        setObjectName(QStringLiteral("frmSplash1"));
        resize(460, 260);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // Covers the whole widget first; everything after it is painted on top.
        p.fillRect(rect(), QColor(0, 152, 157));
        p.setPen(QPen(QColor(255, 255, 255, 200), 3));
        p.setBrush(QColor(255, 255, 255, 40));
        // A little flowchart: start, a decision, two ways on.
        p.drawRoundedRect(QRectF(40, 40, 70, 26), 13, 13);
        p.drawLine(QPointF(75, 66), QPointF(75, 90));
        p.drawPolygon(QPolygonF({QPointF(75, 90), QPointF(110, 115), QPointF(75, 140), QPointF(40, 115)}));
        p.drawLine(QPointF(75, 140), QPointF(75, 165));
        p.drawRect(QRectF(45, 165, 60, 24));
        p.drawLine(QPointF(110, 115), QPointF(135, 115));
        p.setPen(Qt::white);
        QFont f(QStringLiteral("Arial"));
        f.setPixelSize(44);
        f.setBold(true);
        p.setFont(f);
        p.drawText(QRectF(150, 60, 300, 60), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Tarnwick"));
        f.setPixelSize(16);
        f.setBold(false);
        p.setFont(f);
        // Wrapped within the window: on one line it would run off its edge.
        p.drawText(QRectF(152, 116, 290, 48), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                   QStringLiteral("Flowcharts for programming and physical computing"));
        f.setPixelSize(14);
        p.setFont(f);
        p.drawText(QRectF(20, 220, 420, 24), Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("Ver : 5.6"));
    }
};

} // namespace

StartupHooks &startupHooks()
{
    // Created at the first call and the same object ever after, so code may register hooks before
    // Main runs, even while other static objects are being set up.
    static StartupHooks hooks;
    return hooks;
}

std::unique_ptr<frmMain> Main(ProgramState &state, const StartOptions &options)
{
    // Every step runs even when one before it failed.
    const auto step = RunIgnoringErrors;
    // Declared outside the steps because three of them share it: one creates it, and a later one
    // destroys it after the wait.
    std::unique_ptr<frmSplash1> splash;
    step([&] {
        splash = std::make_unique<frmSplash1>();
        splash->show();
    });
    // Wait takes seconds: 1500 ms become 1.5, and dividing by 1000.0 rather than 1000 keeps the
    // fraction.
    step([&] { Wait(options.splashMs / 1000.0); });
    step([&] { splash.reset(); });

    // Not wrapped in a step: every later step needs the window, so an error here leaves Main.
    auto window = std::make_unique<frmMain>(state);
    frmMain &w = *window;
    step([&] {
        // Runs before Form_Load, so a hook can equip the window before it loads. A hook that
        // throws ends this loop, and the hooks after it are skipped.
        for (const auto &hook : startupHooks().windowCreated)
            hook(w);
    });
    step([&] { w.Form_Load(); });
    step([&] {
        // Without a window manager "maximised" means nothing: take the screen.
        if (options.maximized) {
            if (const QScreen *screen = QGuiApplication::primaryScreen())
                w.setGeometry(screen->availableGeometry());
            w.showMaximized();
        } else {
            w.resize(1024, 700);
            w.show();
        }
        // Called once the window has been shown at its starting size, so the layout works with
        // that size and not with the one from construction.
        w.Form_Resize();
        w.Form_Activate();
    });
    step([&] { state.setCaption(QStringLiteral("Quellon 6 Build: 06232026 Version ") + state.gVersion); });
    step([&] {
        for (const auto &hook : startupHooks().windowStarted)
            hook(w);
    });
    step([&] {
        // An earlier step may already have begun to shut the program down; then neither a file nor
        // the start page is opened.
        if (state.mShuttingDown)
            return;
        // A file named at the start takes the place of the start page. With the modal
        // ShowStartPage as the hook, Main does not return until the page is closed.
        if (!options.fileToOpen.isEmpty())
            w.openFlowchart(options.fileToOpen);
        else if (startupHooks().showStartPage)
            startupHooks().showStartPage(w);
    });
    return window;
}
