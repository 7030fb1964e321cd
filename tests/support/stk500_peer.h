#pragma once
// A board's serial bootloader on a pseudo-terminal, for tests that run the
// real avrdude against it: the STK500 version 1 protocol an Arduino UNO's
// bootloader speaks, answered on a thread of its own (avrdude runs as a
// separate process while the test's thread pumps events).
//
// Commands answered (each ends with the byte 0x20; replies are 0x14 ...
// 0x10): get sync, get parameter (hardware 3, software 8.0), set device and
// its extension, enter and leave programming mode, universal (0x00), load
// address (a word address), program page and read page (flash kept as 32 KB
// starting 0xFF, EEPROM as 1 KB), read signature (1E 95 0F: an ATmega328P).
// In the wrong-sync mode every byte is answered with 0x15, which avrdude
// reports as "not in sync: resp=0x15" and gives up after ten attempts
// (about 6 seconds). The flash can be read at any time for comparison.
#include <QByteArray>
#include <QString>
#include <atomic>
#include <mutex>
#include <thread>

class Stk500Peer {
public:
    enum class Mode { Bootloader, WrongSync };

    explicit Stk500Peer(Mode mode = Mode::Bootloader);
    ~Stk500Peer(); // stops the thread, closes the terminal, removes the mapping

    // The device avrdude opens ("/dev/pts/5").
    const QString &devicePath() const { return mDevicePath; }
    // Maps COMn to this peer in the settings file ([Ports], [PortNames]).
    void mapAs(int comNumber, const QString &deviceName = {});
    void unmap();

    // The flash as the bootloader holds it now (32768 bytes).
    QByteArray flash() const;
    // How many times a programmer entered programming mode.
    int programmingSessions() const { return mSessions; }

private:
    void run();
    bool readBytes(char *into, int count);
    bool readByte(unsigned char &byte);
    void reply(const QByteArray &bytes);
    void answer(const QByteArray &data = {});

    Mode mMode;
    int mMaster = -1;
    int mSlave = -1;
    QString mDevicePath;
    int mComNumber = 0;
    std::atomic<bool> mStop{false};
    std::atomic<int> mSessions{0};
    mutable std::mutex mMemoryLock;
    QByteArray mFlash;
    QByteArray mEeprom;
    int mAddress = 0; // bytes
    std::thread mThread;
};

// The bytes an Intel HEX text puts into a 32 KB flash that starts erased
// (0xFF); empty when a record is malformed or lies outside the flash.
QByteArray flashFromIntelHex(const QByteArray &hex);
