// The status reader's cost: the main window polls the port's line reader
// every 10 ms, so an idle poll and the read of one status line must be cheap.
// The board is the far end of a pseudo-terminal.
#include "board/com_port.h"
#include "platform/settings.h"

#include <QSettings>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

namespace {

struct Board {
    QTemporaryDir home;
    int master = -1;
    int slave = -1;
    ComPort port;

    Board()
    {
        qputenv("TARNWICK_HOME", home.path().toLocal8Bit());
        char name[256] = {};
        openpty(&master, &slave, name, nullptr, nullptr);
        termios tio{};
        tcgetattr(slave, &tio);
        cfmakeraw(&tio);
        tcsetattr(slave, TCSANOW, &tio);
        QSettings(platform::settingsFile(), QSettings::IniFormat)
            .setValue(QStringLiteral("Ports/COM7"), QString::fromLocal8Bit(name));
        port.SerOpen(7);
    }
    ~Board()
    {
        port.SerClose();
        close(slave);
        close(master);
    }
};

void BM_ReadLineNothingPending(benchmark::State &state)
{
    Board board;
    for (auto _ : state)
        benchmark::DoNotOptimize(board.port.SerReadLine());
}
BENCHMARK(BM_ReadLineNothingPending);

void BM_ReadLineOneStatusLine(benchmark::State &state)
{
    Board board;
    static const char line[] = "E512@F3$G1023%H0#P45&Q40*R21!S1~T3^A1B0C1D0\r\n";
    for (auto _ : state) {
        (void)!write(board.master, line, sizeof line - 1);
        benchmark::DoNotOptimize(board.port.SerReadLine());
    }
}
BENCHMARK(BM_ReadLineOneStatusLine);

void BM_ReadLineFullRing(benchmark::State &state)
{
    Board board;
    const QByteArray burst = QByteArray(8100, 'x') + "\nS1~\n";
    for (auto _ : state) {
        (void)!write(board.master, burst.constData(), static_cast<size_t>(burst.size()));
        benchmark::DoNotOptimize(board.port.SerReadLine());
    }
}
BENCHMARK(BM_ReadLineFullRing);

} // namespace
