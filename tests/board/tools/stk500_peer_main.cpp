// The test bootloader as a program of its own, for trying the uploader by
// hand: maps COMn to a pseudo-terminal in the settings file under
// TARNWICK_HOME and answers avrdude there until it is stopped.
//
//   stk500_peer 5 "USB2.0-Serial"          a board that takes the firmware
//   stk500_peer 5 "USB2.0-Serial" --wrong-sync
//                                          one that never gets in sync
#include "support/stk500_peer.h"

#include <QString>
#include <csignal>
#include <cstdio>
#include <cstring>

int main(int argc, char **argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s COM-number [device name] [--wrong-sync]\n", argv[0]);
        return 2;
    }
    const int com = std::atoi(argv[1]);
    QString name;
    bool wrongSync = false;
    for (int i = 2; i < argc; ++i) {
        if (std::strcmp(argv[i], "--wrong-sync") == 0)
            wrongSync = true;
        else
            name = QString::fromLocal8Bit(argv[i]);
    }
    sigset_t stop;
    sigemptyset(&stop);
    sigaddset(&stop, SIGINT);
    sigaddset(&stop, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stop, nullptr); // the peer's thread inherits it

    Stk500Peer peer(wrongSync ? Stk500Peer::Mode::WrongSync : Stk500Peer::Mode::Bootloader);
    peer.mapAs(com, name);
    std::printf("COM%d = %s\n", com, peer.devicePath().toLocal8Bit().constData());
    std::fflush(stdout);
    int signal = 0;
    sigwait(&stop, &signal);
    const QByteArray flash = peer.flash();
    int used = flash.size();
    while (used > 0 && static_cast<unsigned char>(flash[used - 1]) == 0xFF)
        --used;
    std::printf("flash: %d bytes written, %d programming sessions\n", used, peer.programmingSessions());
    return 0;
}
