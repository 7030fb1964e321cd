/*
 * Maps a block type text to the row that tells Edit which dialog to open and Duplicate what to
 * fill and arm. Both lookups run through findRow, which walks a table from the top and hands back
 * a pointer into it. The tables are built on the first call and stay unchanged until the program
 * ends, so callers may keep those pointers but must test them for null first. A row can serve
 * several types, so the caller has to carry the type along with the row. duplicateKeyword then
 * turns the keyword field of a row, which has three states, into the text to arm.
 */
#include "blockedit/edit_tables.h"

namespace {

using K = EditKind;
// Rect and None are short names that keep each table row readable. None leaves the palette markers
// as they are, which is different from showing a marker with a number.
constexpr ToolCursor Rect = ToolCursor::Rect;
constexpr int None = kMarkersUnchanged;

// Works for both row structs because it touches only their types member. The result points into
// rows, so the vector must outlive it and must not grow afterwards; the static const tables meet
// both conditions. The first row that holds the type wins, so a type entered twice would leave its
// later row unreachable.
template <class Row>
const Row *findRow(const std::vector<Row> &rows, const QString &type)
{
    for (const Row &row : rows) {
        for (const char *t : row.types) {
            if (type == QLatin1String(t))
                return &row;
        }
    }
    return nullptr;
}

} // namespace

// Adding a block type means adding it here and in duplicateTable, since the two are searched
// independently. The rows marked NotEditable, Nothing or NotSupported carry a null form, so a
// caller has to look at kind before it uses form. NeedsBoard does carry a form, "RT2", but that
// one depends on the board as well.
const std::vector<EditRow> &editDispatch()
{
    static const std::vector<EditRow> rows = {
        {{"START"}, "frmDlgGeneral", K::Dialog},
        {{"DEFINITION"}, "frmSET", K::Dialog},
        {{"ASSIGN"}, "frmAssign", K::Dialog},
        {{"Pi"}, "frmPi", K::Dialog},
        {{"MATHEXPRESSION"}, "frmMathExpression", K::Dialog},
        {{"ADD", "MULTIPLY", "SUBTRACT", "DIVIDE"}, "frmMathOP", K::Dialog},
        {{"JOIN", "COMP"}, "frmString", K::Dialog},
        {{"DIO-ON", "DIO-OFF"}, "Form2", K::Dialog},
        {{"PulseOUT"}, "PulseOUT", K::Dialog},
        {{"vPulseOUT"}, "vPulseOut", K::Dialog},
        {{"ArDIO-ON", "ArDIO-OFF"}, "frmAROUT", K::Dialog},
        {{"TONE"}, "TONE", K::Dialog},
        {{"MFWD"}, "Form11", K::Dialog},
        {{"MRG"}, "Form13", K::Dialog},
        {{"TIMER"}, "Form1", K::Dialog},
        {{"INPUT"}, "frmDlgInput", K::Dialog},
        {{"MEDIA"}, "frmmedia", K::Dialog},
        {{"INP"}, "Form3", K::Dialog},
        {{"aINP"}, "frmARIN", K::Dialog},
        {{"TON", "TRESET"}, "frmRTimer", K::Dialog}, // the pre-fill sets the SET or RESET tab
        {{"OUTPUT"}, "frmDlgOutput", K::Dialog},
        {{"VDISPLAY"}, "frmDATA", K::Dialog},
        {{"OUTBIT", "RGBCODE", "TIMESET1", "AudioPlayer", "StopWatch", "ImageViewer", "ShowNumber", "P_OUTPUT",
          "EClock", "LoadCell"},
         "frmFunctions", K::Dialog}, // the page is chosen by type
        {{"IF_EQUAL", "IF_NOT_EQUAL_TO", "IF_LESS", "IF_GREATER", "IF_GREATER_EQUAL", "IF_LESS_EQUAL",
          "IF_RFID_DATA"},
         "frmDlgIf", K::Dialog},
        {{"FUNCTION"}, "frmDlgFunction", K::Dialog},
        {{"INTERSECTION"}, nullptr, K::NotEditable},
        {{"STOP"}, nullptr, K::NotEditable},
        {{"SERVO"}, "RCServo", K::Dialog},
        {{"STEPPER"}, "Stepper", K::Dialog},
        {{"ROBOTCOODINATE"}, nullptr, K::Nothing},
        {{"ANALOGINP"}, "frmAnalogInput", K::Dialog},
        {{"ANALOGWRITE"}, "frmAnalogWrite", K::Dialog},
        {{"ROBOT"}, "RT2", K::NeedsBoard},
        {{"SONAR"}, "Sonar", K::Dialog},
        {{"SHIFT-ON", "SHIFT-OFF"}, "FrmSHIFT", K::Dialog},
        {{"LCDPANEL"}, "LCDPanel", K::Dialog},
        {{"vLCDPANEL"}, "vLCDPanel", K::Dialog},
        {{"DHT11"}, "DHT11", K::Dialog},
        {{"TELEGRAMREAD"}, "TelegramREAD", K::Dialog},
        {{"BlynkREAD"}, "BlynkREAD", K::Dialog},
        {{"ThingsBoardSEND"}, "ThingsBoardSEND", K::Dialog},
        {{"IOT"}, "frmIOT", K::Dialog},
        {{"BlynkWRITE"}, "frmBlynkWRITE", K::Dialog},
        {{"GS"}, "frmGS", K::Dialog},
        {{"EMAIL"}, "frmEMAIL", K::Dialog},
        {{"TELEGRAM"}, "frmTelegram", K::Dialog},
        {{"TRECEIVE"}, "frmRTelegram", K::Dialog},
        {{"ROUND"}, "frmRound", K::Dialog},
        {{"SINE"}, "frmSINE", K::Dialog},
        {{"FIX"}, "frmFIX", K::Dialog},
        {{"TAN"}, "frmTAN", K::Dialog},
        {{"LOG"}, "frmLOG", K::Dialog},
        {{"COS"}, "frmCOS", K::Dialog},
        {{"ABS"}, "frmABS", K::Dialog},
        {{"SQR"}, "frmSQR", K::Dialog},
        {{"RND"}, "frmRND", K::Dialog},
        {{"POWER"}, "frmPoweroF", K::Dialog},
        {{"MAX"}, "frmMAX", K::Dialog},
        {{"MIN"}, "frmMIN", K::Dialog},
        // Types only files bring: no dialog edits them.
        {{"RFIDINP", "RFIDRESET", "SETUPSERVO", "DCMOTOR", "WINDOW", "WRDATA", "CRFILE"}, nullptr, K::NotSupported},
    };
    return rows;
}

// All types of a row give the same pointer: "ADD" and "DIVIDE" both return the "frmMathOP" row.
// Which of them was asked for can't be read back from the result.
const EditRow *findEditRow(const QString &type)
{
    return findRow(editDispatch(), type);
}

// The armed keyword often differs from the block type, because one tool can stand for a group:
// "JOIN" and "COMP" both arm "STRING", and "DIO-ON" and "DIO-OFF" both arm "DIO". A null keyword
// suits rows where the type is its own tool, such as "RND", or where each type of a group arms
// itself, such as "AudioPlayer". "INTERSECTION" and "STOP" have no dialog to fill but still arm a
// tool, so a null form does not mean that nothing happens.
const std::vector<DuplicateRow> &duplicateTable()
{
    static const std::vector<DuplicateRow> rows = {
        {{"TELEGRAM"}, "frmTelegram", "TELEGRAM", Rect, None},
        {{"TRECEIVE"}, "frmRTelegram", "TRECEIVE", Rect, None},
        {{"TON"}, "frmRTimer", "TON", Rect, None},    // SET mode
        {{"TRESET"}, "frmRTimer", "TON", Rect, None}, // RESET mode: the dialog types the copy
        {{"FUNCTION"}, "frmDlgFunction", "FUNCTION", ToolCursor::Func, 5},
        {{"JOIN", "COMP"}, "frmString", "STRING", Rect, 3},
        {{"INPUT"}, "frmDlgInput", "INPUT", ToolCursor::Parall, 3},
        {{"OUTPUT"}, "frmDlgOutput", "OUTPUT", ToolCursor::Parall, 3},
        {{"VDISPLAY"}, "frmDATA", "VDISPLAY", Rect, 3},
        {{"OUTBIT", "RGBCODE", "TIMESET1", "AudioPlayer", "StopWatch", "ImageViewer", "ShowNumber", "P_OUTPUT",
          "EClock", "LoadCell"},
         "frmFunctions", nullptr, Rect, 3},
        {{"DEFINITION"}, "frmSET", "DEFINITION", Rect, 1},
        {{"MATHEXPRESSION"}, "frmMathExpression", "MATHEXPRESSION", Rect, 1},
        {{"ASSIGN"}, "frmAssign", "ASSIGN", Rect, 1},
        {{"Pi"}, "frmPi", "Pi", Rect, 1},
        {{"ADD", "MULTIPLY", "SUBTRACT", "DIVIDE"}, "frmMathOP", "ARITHMETIC", Rect, 1},
        {{"IF_EQUAL", "IF_NOT_EQUAL_TO", "IF_LESS", "IF_GREATER", "IF_GREATER_EQUAL", "IF_LESS_EQUAL",
          "IF_RFID_DATA"},
         "frmDlgIf", "JUNCTION", ToolCursor::Diamond, 4},
        {{"INTERSECTION"}, nullptr, "INTERSECTION", ToolCursor::Circle, 6},
        {{"STOP"}, nullptr, "STOP", ToolCursor::Oval, 6},
        {{"PulseOUT"}, "PulseOUT", "PulseOUT", Rect, None},
        {{"vPulseOUT"}, "vPulseOut", "vPulseOUT", Rect, None},
        {{"ArDIO-ON", "ArDIO-OFF"}, "frmAROUT", "aDIO", Rect, None},
        {{"DIO-ON", "DIO-OFF"}, "Form2", "DIO", Rect, None},
        {{"INP"}, "Form3", "INP", Rect, None},
        {{"TONE"}, "TONE", "TONE", Rect, None},
        {{"aINP"}, "frmARIN", "ARINPUT", Rect, None},
        {{"TIMER"}, "Form1", "TIMER", Rect, None},
        {{"MFWD"}, "Form11", "MFWD", Rect, None},
        {{"MRG"}, "Form13", "MRG", Rect, None},
        {{"ANALOGINP"}, "frmAnalogInput", "ANALOG-INPUT", Rect, None},
        {{"ANALOGWRITE"}, "frmAnalogWrite", "ANALOG-WRITE", Rect, None},
        {{"SERVO"}, "RCServo", "SERVO", Rect, None},
        {{"STEPPER"}, "Stepper", "STEPPER", Rect, None},
        {{"SONAR"}, "Sonar", "SONAR", Rect, None},
        {{"ROBOT"}, "RT2", "ROBOT", Rect, None},
        {{"LCDPANEL"}, "LCDPanel", "LCDPANEL", Rect, None},
        {{"vLCDPANEL"}, "vLCDPanel", "vLCDPANEL", Rect, None},
        {{"DHT11"}, "DHT11", "DHT11", Rect, None},
        {{"TELEGRAMREAD"}, "TelegramREAD", "TELEGRAMREAD", Rect, None},
        {{"BlynkWRITE"}, "frmBlynkWRITE", "BlynkWRITE", Rect, None},
        {{"BlynkREAD"}, "BlynkREAD", "BlynkREAD", Rect, None},
        {{"ThingsBoardSEND"}, "ThingsBoardSEND", "ThingsBoardSEND", Rect, None},
        {{"SHIFT-ON", "SHIFT-OFF"}, "FrmSHIFT", "SHIFTREGISTER", Rect, None},
        {{"RND"}, "frmRND", nullptr, Rect, None},
        {{"ROUND"}, "frmRound", nullptr, Rect, None},
        {{"FIX"}, "frmFIX", nullptr, Rect, None},
        {{"SINE"}, "frmSINE", nullptr, Rect, None},
        {{"COS"}, "frmCOS", nullptr, Rect, None},
        {{"TAN"}, "frmTAN", nullptr, Rect, None},
        {{"LOG"}, "frmLOG", nullptr, Rect, None},
        {{"ABS"}, "frmABS", nullptr, Rect, None},
        {{"SQR"}, "frmSQR", nullptr, Rect, None},
        {{"POWER"}, "frmPoweroF", nullptr, Rect, None},
        {{"MAX"}, "frmMAX", nullptr, Rect, None},
        {{"MIN"}, "frmMIN", nullptr, Rect, None},
        // Types that are not duplicated: nothing happens.
        {{"START", "MEDIA", "IOT", "GS", "EMAIL", "RFIDINP", "RFIDRESET", "SETUPSERVO", "DCMOTOR", "WINDOW",
          "WRDATA", "CRFILE"},
         nullptr, "", Rect, None},
    };
    return rows;
}

// Null means that no row lists the type. That is not the same as the last row, which is found and
// says by its empty keyword that nothing is armed.
const DuplicateRow *findDuplicateRow(const QString &type)
{
    return findRow(duplicateTable(), type);
}

// Only a null pointer falls back to the type; the empty keyword is a valid pointer and comes out
// as an empty text. So "RND" gives "RND", "SUBTRACT" gives "ARITHMETIC" and "START" gives "".
// Replacing "" by nullptr in the table would make "START" arm itself.
QString duplicateKeyword(const DuplicateRow &row, const QString &type)
{
    return row.keyword ? QString::fromLatin1(row.keyword) : type;
}

// The length is tested first because at(0) must not be read on an empty text. "q" is raised to "Q"
// and passes, "7" lies outside the range, and "AB" fails on its length.
bool IsLetter(const QString &text)
{
    if (text.size() != 1)
        return false;
    const QChar c = text.at(0).toUpper();
    return c >= QLatin1Char('A') && c <= QLatin1Char('Z');
}
