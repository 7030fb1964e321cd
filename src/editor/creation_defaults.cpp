/*
 * Holds the creation table and looks tool keywords up in it. The table is built once, on first
 * use, and both lookups work from it: findCreationRow scans it from the top, and
 * defaultTypeForKeyword turns to it only when the block catalogue doesn't know the keyword.
 * Nothing here creates a block or opens a dialog; the rows are plain data for the caller.
 */
#include "editor/creation_defaults.h"

#include "model/block.h"
#include "model/block_catalogue.h"
#include "platform/win_color.h"

namespace {

// Packs a colour in Windows order, red in the lowest byte: c(205, 101, 0) gives 0x000065CD. The
// top byte stays 0, which keeps these values apart from the kSys references, whose top byte is
// 0x80.
constexpr std::uint32_t c(int r, int g, int b)
{
    return RGB(r, g, b);
}

// Shorthand for the outline that most rows use, to keep each row readable as a table line.
constexpr std::int16_t R = kRectangle;

} // namespace

// The vector is a function-local static: it is filled on the first call, never changes and lives
// until the program ends. Pointers to its rows therefore stay valid, and findCreationRow relies on
// that.
const std::vector<CreationRow> &creationDefaults()
{
    // Fields follow CreationRow's order. The DIO row reads: rectangle, 90 wide, 30 high, blue
    // background, system window colour for the text, dialog Form2, types DIO-ON and DIO-OFF. The
    // order inside the last list matters, because its first entry is the default type. START, STOP
    // and INTERSECTION have no dialog, and INTERSECTION sets no text colour either. A new row
    // needs its keywords spelled exactly as the tools send them.
    static const std::vector<CreationRow> rows = {
        {{"START"}, kOval, 90, 30, c(0, 255, 16), c(60, 53, 53), nullptr, {"START"}},
        {{"STRING"}, R, 90, 30, c(205, 101, 0), kSysWindow, "frmString", {"JOIN", "COMP"}},
        {{"MFWD"}, R, 90, 30, c(4, 143, 232), c(255, 255, 255), "Form11", {"MFWD"}},
        {{"MRG"}, R, 90, 30, c(229, 173, 4), kSysWindowText, "Form13", {"MRG"}},
        {{"TIMER"}, R, 90, 30, c(192, 255, 255), kSysWindowText, "Form1", {"TIMER"}},
        {{"DIO"}, R, 90, 30, c(0, 0, 255), kSysWindow, "Form2", {"DIO-ON", "DIO-OFF"}},
        {{"PulseOUT"}, R, 90, 30, c(60, 249, 171), c(0, 0, 0), "PulseOUT", {"PulseOUT"}},
        {{"vPulseOUT"}, R, 50, 30, c(101, 179, 254), c(0, 0, 0), "vPulseOut", {"vPulseOUT"}},
        {{"aDIO"}, R, 50, 30, c(128, 255, 128), c(0, 0, 0), "frmAROUT", {"ArDIO-ON", "ArDIO-OFF"}},
        {{"INPUT"}, kParallelogram, 80, 35, c(0, 255, 255), c(0, 0, 0), "frmDlgInput", {"INPUT"}},
        {{"MEDIA"}, R, 100, 40, c(0, 0, 128), kSysHighlightText, "frmmedia", {"MEDIA"}},
        {{"INP"}, R, 90, 35, c(255, 255, 128), kSysWindowText, "Form3", {"INP"}},
        {{"ARINPUT"}, R, 90, 30, c(255, 255, 15), kSysWindowText, "frmARIN", {"aINP"}},
        {{"OUTPUT"}, kParallelogram, 90, 35, c(255, 0, 255), kSysWindow, "frmDlgOutput", {"OUTPUT"}},
        {{"TONE"}, R, 90, 35, c(255, 205, 254), c(33, 33, 33), "TONE", {"TONE"}},
        {{"VDISPLAY"}, R, 90, 30, c(205, 255, 255), c(0, 0, 0), "frmDATA", {"VDISPLAY"}},
        // The built-in functions. "LoadCell" is armed by duplicating such a
        // block and gets the same row, so the copy is not silently lost.
        {{"FUNC", "OUTBIT", "RGBCODE", "TIMESET1", "AudioPlayer", "ImageViewer", "ShowNumber", "EClock",
          "P_OUTPUT", "StopWatch", "LoadCell"},
         R, 40, 30, c(255, 192, 128), c(0, 0, 0), "frmFunctions",
         {"OUTBIT", "RGBCODE", "TIMESET1", "AudioPlayer", "ImageViewer", "ShowNumber", "EClock", "P_OUTPUT",
          "StopWatch", "LoadCell"}},
        {{"SERVO"}, R, 90, 35, c(255, 128, 128), c(255, 255, 255), "RCServo", {"SERVO"}},
        {{"STEPPER"}, R, 90, 35, c(1, 74, 151), c(255, 255, 255), "Stepper", {"STEPPER"}},
        {{"JUNCTION"}, kDiamond, 100, 80, c(0, 128, 0), kSysWindow, "frmDlgIf",
         {"IF_EQUAL", "IF_NOT_EQUAL_TO", "IF_LESS", "IF_GREATER", "IF_GREATER_EQUAL", "IF_LESS_EQUAL",
          "IF_RFID_DATA"}},
        {{"INTERSECTION"}, kCircle, 20, 20, c(215, 168, 3), std::nullopt, nullptr, {"INTERSECTION"}},
        {{"FUNCTION"}, kHexagon, 90, 30, c(243, 190, 30), c(0, 0, 0), "frmDlgFunction", {"FUNCTION"}},
        {{"TON"}, R, 90, 40, c(255, 128, 0), kSysWindowText, "frmRTimer", {"TON", "TRESET"}},
        {{"STOP"}, kOval, 80, 30, c(255, 0, 0), kSysWindow, nullptr, {"STOP"}},
        {{"ANALOG-INPUT"}, R, 90, 30, c(128, 255, 255), c(0, 0, 0), "frmAnalogInput", {"ANALOGINP"}},
        {{"ANALOG-WRITE"}, R, 90, 30, c(255, 128, 255), c(0, 0, 0), "frmAnalogWrite", {"ANALOGWRITE"}},
        {{"ROBOT"}, R, 90, 30, c(255, 224, 192), c(0, 0, 0), "RT2", {"ROBOT"}},
        {{"SONAR"}, R, 90, 30, c(0, 255, 0), c(0, 0, 0), "Sonar", {"SONAR"}},
        {{"DHT11"}, R, 100, 35, c(1, 255, 255), c(0, 0, 0), "DHT11", {"DHT11"}},
        {{"TELEGRAMREAD"}, R, 130, 35, c(1, 255, 255), c(0, 0, 0), "TelegramREAD", {"TELEGRAMREAD"}},
        {{"LCDPANEL"}, R, 90, 35, c(128, 128, 255), kSysWindow, "LCDPanel", {"LCDPANEL"}},
        {{"vLCDPANEL"}, R, 90, 35, c(5, 161, 57), c(255, 255, 255), "vLCDPanel", {"vLCDPANEL"}},
        {{"SHIFTREGISTER"}, R, 90, 35, c(64, 64, 64), c(255, 255, 255), "FrmSHIFT", {"SHIFT-ON", "SHIFT-OFF"}},
        {{"DEFINITION"}, R, 90, 30, c(64, 0, 64), kSysWindow, "frmSET", {"DEFINITION"}},
        {{"MATHEXPRESSION"}, R, 90, 30, c(64, 0, 64), kSysWindow, "frmMathExpression", {"MATHEXPRESSION"}},
        {{"ASSIGN"}, R, 90, 30, c(0, 128, 128), kSysWindow, "frmAssign", {"ASSIGN"}},
        {{"Pi"}, R, 90, 30, c(64, 0, 64), kSysWindow, "frmPi", {"Pi"}},
        {{"ARITHMETIC"}, R, 90, 30, c(64, 0, 64), kSysWindow, "frmMathOP", {"ADD", "SUBTRACT", "MULTIPLY", "DIVIDE"}},
        {{"IOT"}, R, 180, 40, c(233, 3, 95), kSysWindow, "frmIOT", {"IOT"}},
        {{"GS"}, R, 180, 40, c(1, 203, 101), kSysWindow, "frmGS", {"GS"}},
        {{"EMAIL"}, R, 180, 40, c(20, 122, 245), kSysWindow, "frmEMAIL", {"EMAIL"}},
        {{"BlynkWRITE"}, R, 180, 40, c(177, 255, 8), c(0, 0, 0), "frmBlynkWRITE", {"BlynkWRITE"}},
        {{"BlynkREAD"}, R, 180, 40, c(203, 235, 136), c(0, 0, 0), "BlynkREAD", {"BlynkREAD"}},
        {{"ThingsBoardSEND"}, R, 180, 40, c(59, 160, 242), c(255, 255, 255), "ThingsBoardSEND", {"ThingsBoardSEND"}},
        {{"TELEGRAM"}, R, 130, 40, c(14, 155, 184), c(255, 255, 255), "frmTelegram", {"TELEGRAM"}},
        {{"TRECEIVE"}, R, 130, 35, c(87, 89, 115), c(255, 255, 255), "frmRTelegram", {"TRECEIVE"}},
        {{"ROUND"}, R, 90, 30, c(64, 0, 64), kSysWindow, "frmRound", {"ROUND"}},
        {{"FIX"}, R, 90, 30, c(64, 0, 64), kSysWindow, "frmFIX", {"FIX"}},
        {{"SINE"}, R, 90, 30, c(64, 0, 64), kSysWindow, "frmSINE", {"SINE"}},
        {{"COS"}, R, 90, 30, c(64, 0, 64), kSysWindow, "frmCOS", {"COS"}},
        {{"TAN"}, R, 90, 30, c(64, 0, 64), kSysWindow, "frmTAN", {"TAN"}},
        {{"LOG"}, R, 90, 30, c(64, 0, 64), kSysWindow, "frmLOG", {"LOG"}},
        {{"ABS"}, R, 90, 30, c(64, 0, 64), kSysWindow, "frmABS", {"ABS"}},
        {{"SQR"}, R, 90, 30, c(64, 0, 64), kSysWindow, "frmSQR", {"SQR"}},
        {{"RND"}, R, 90, 30, c(64, 0, 64), kSysWindow, "frmRND", {"RND"}},
        {{"POWER"}, R, 90, 30, c(64, 0, 64), kSysWindow, "frmPoweroF", {"POWER"}},
        {{"MAX"}, R, 90, 30, c(64, 0, 64), kSysWindow, "frmMAX", {"MAX"}},
        {{"MIN"}, R, 90, 30, c(64, 0, 64), kSysWindow, "frmMIN", {"MIN"}},
    };
    return rows;
}

// Compares the keyword with each row's list in turn, so "LoadCell" finds the row that starts with
// "FUNC", while "timer" finds nothing because case counts. The result points into the shared
// table: the caller must not delete it and has to check for nullptr.
const CreationRow *findCreationRow(const QString &keyword)
{
    // The first match wins, so a keyword entered in two rows would always get the upper one.
    for (const CreationRow &row : creationDefaults()) {
        for (const char *k : row.keywords) {
            if (keyword == QLatin1String(k))
                return &row;
        }
    }
    return nullptr;
}

// Gives an empty string when the keyword is neither a block type nor in the table, so callers have
// to allow for that. If the catalogue has no type "JUNCTION", for example, that keyword gives
// "IF_EQUAL", the first type of its row.
QString defaultTypeForKeyword(const QString &keyword)
{
    // Has to come before the table: "StopWatch" shares a row whose first type is "OUTBIT", and
    // without this test it would turn into that type.
    if (findBlockType(keyword))
        return keyword;
    const CreationRow *row = findCreationRow(keyword);
    // The test for an empty list guards front(), which is undefined on an empty vector.
    if (!row || row->types.empty())
        return {};
    return QString::fromLatin1(row->types.front());
}
