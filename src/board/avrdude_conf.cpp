#include "board/avrdude_conf.h"

#include "platform/file_writer.h"

#include <initializer_list>

namespace {

QByteArray joinLines(std::initializer_list<const char *> lines)
{
    QByteArray text;
    for (const char *line : lines) {
        text += line;
        text += "\r\n";
    }
    return text;
}

} // namespace

QByteArray AppendAvrdudeConfText()
{
    return joinLines({
        "# avrdude_kq4.conf - Quellon 6 (avrdude 8.x append mode)",
        "# Empty by design: avrdude 8.x arduino programmer is built-in.",
        "# Redefining it here causes overwrites/uniqueness errors.",
    });
}

QByteArray FullAvrdudeConfText()
{
    return joinLines({
        "# avrdude.conf - Quellon 6  (avrdude 6.3 / 7.x mode)",
        "# Auto-generated. Do not edit.",
        "",
        "default_parallel = \"lpt1\";",
        "default_serial   = \"com1\";",
        "default_bitclock = 2.5;",
        "",
        "programmer",
        "  id         = \"arduino\";",
        "  desc       = \"Arduino\";",
        "  type       = \"arduino\";",
        "  prog_modes = PM_SPM;",
        ";",
        "",
        "part",
        "  id               = \"m328p\";",
        "  desc             = \"ATmega328P\";",
        "  signature        = 0x1e 0x95 0x0f;",
        "  chip_erase_delay = 9000;",
        "  reset            = dedicated;",
        "",
        "  memory \"flash\"",
        "    paged     = yes;",
        "    size      = 32768;",
        "    page_size = 128;",
        "    num_pages = 256;",
        "  ;",
        "",
        "  memory \"eeprom\"",
        "    paged     = no;",
        "    size      = 1024;",
        "    page_size = 4;",
        "    num_pages = 256;",
        "  ;",
        "",
        "  memory \"lfuse\"",
        "    size = 1;",
        "  ;",
        "",
        "  memory \"hfuse\"",
        "    size = 1;",
        "  ;",
        "",
        "  memory \"efuse\"",
        "    size = 1;",
        "  ;",
        "",
        "  memory \"lock\"",
        "    size = 1;",
        "  ;",
        "",
        "  memory \"signature\"",
        "    size = 3;",
        "  ;",
        "",
        "  memory \"calibration\"",
        "    size = 1;",
        "  ;",
        "",
        ";",
    });
}

bool WriteAppendAvrdudeConf(const QString &path)
{
    return platform::replaceFileContents(path, AppendAvrdudeConfText());
}

bool WriteFullAvrdudeConf(const QString &path)
{
    return platform::replaceFileContents(path, FullAvrdudeConfText());
}
