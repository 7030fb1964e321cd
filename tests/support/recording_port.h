#pragma once
// A board port for tests: open or closed as the test sets it, records every
// command line written while open.
#include "interpreter/board_port.h"

#include <QStringList>

class RecordingPort : public BoardPort {
public:
    bool open = false;
    bool connected = false;
    QStringList written;

    void SerWrite(const QString &sData) override
    {
        if (open && !sData.isEmpty())
            written << sData;
    }
    bool isOpen() const override { return open; }
    bool boardConnected() const override { return connected; }
};
