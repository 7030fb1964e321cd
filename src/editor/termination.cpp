#include "editor/termination.h"

#include "editor/main_window.h"

#include <QGuiApplication>
#include <QSessionManager>
#include <QSocketNotifier>
#include <csignal>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

int gSignalPipe[2] = {-1, -1};

extern "C" void onTerminationSignal(int signalNumber)
{
    const char byte = static_cast<char>(signalNumber);
    // Only async-signal-safe calls here; the event loop does the rest. A
    // second signal ends the process at once, should the first not get
    // through (a handler that never returns).
    [[maybe_unused]] const auto written = ::write(gSignalPipe[1], &byte, 1);
    struct sigaction fallback {};
    fallback.sa_handler = SIG_DFL;
    sigemptyset(&fallback.sa_mask);
    for (int sig : {SIGTERM, SIGHUP, SIGINT})
        ::sigaction(sig, &fallback, nullptr);
}

} // namespace

void InstallTerminationSignals()
{
    if (gSignalPipe[0] == -1 && ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, gSignalPipe) != 0)
        return;
    struct sigaction action {};
    action.sa_handler = onTerminationSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int sig : {SIGTERM, SIGHUP, SIGINT})
        ::sigaction(sig, &action, nullptr);
}

void InstallTerminationHandler(frmMain &window)
{
    QObject::connect(qApp, &QGuiApplication::commitDataRequest, &window, [&window](QSessionManager &manager) {
        if (window.Form_QueryUnload(2))
            manager.cancel();
    });
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, &window, [&window] { window.Form_Unload(); });

    InstallTerminationSignals();
    if (gSignalPipe[0] == -1)
        return;
    auto *notifier = new QSocketNotifier(gSignalPipe[0], QSocketNotifier::Read, &window);
    auto actOnSignal = [&window, notifier] {
        char byte = 0;
        [[maybe_unused]] const auto got = ::read(gSignalPipe[0], &byte, 1);
        notifier->setEnabled(false);
        window.SessionEnd(3);
    };
    QObject::connect(notifier, &QSocketNotifier::activated, &window, actOnSignal);
    // A signal that came during the splash is acted on now, before the start
    // goes on to open a flowchart or show the start page.
    pollfd waiting{gSignalPipe[0], POLLIN, 0};
    if (::poll(&waiting, 1, 0) > 0 && (waiting.revents & POLLIN))
        actOnSignal();
}
