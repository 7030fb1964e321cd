#include "model/block_catalogue.h"

#include "model/block.h"
#include "model/helpers.h"
#include "model/numbers.h"
#include "model/program_state.h"
#include "model/run_error.h"
#include "model/text_key.h"
#include "platform/shown_text.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QHash>
#include <algorithm>
#include <cmath>
#include <optional>

namespace {

using Caption = std::optional<QString>;
using Z = const BlockParams &;

const QString Q = QStringLiteral("\"");
const QString B1 = QStringLiteral(" ");
const QString B2 = QStringLiteral("  ");
const QString B3 = QStringLiteral("   ");
const QString B4 = QStringLiteral("    ");

QString T(const char *text)
{
    return TranslateText(QString::fromUtf8(text));
}

QString S(const char *text)
{
    return QString::fromUtf8(text);
}

// The file-name part of a path parameter.
QString name(const QString &path)
{
    return GetFileNamePart(path);
}

// prefix + z[first] + "," + ... + z[last]
QString joined(const char *prefix, Z z, int first, int last)
{
    QString s = S(prefix);
    for (int i = first; i <= last; ++i) {
        if (i > first)
            s += ',';
        s += z[i];
    }
    return s;
}

// A write key as a caption shows it: every character but the last 4 as "*"
// (the block keeps the key).
QString maskedKey(const QString &key)
{
    const qsizetype hidden = std::max<qsizetype>(0, key.size() - 4);
    return QString(hidden, QLatin1Char('*')) + key.mid(hidden);
}

// " " + z3 + " = " + z1 + op + z2 + " ": the two-operand blocks.
QString binary(Z z, const char *op)
{
    return B1 + z[3] + S(" = ") + z[1] + S(op) + z[2] + B1;
}

// " " + z1 + " = " + function + "( " + z2 + " ) ": the one-argument maths blocks.
QString function1(Z z, const char *function)
{
    return B1 + z[1] + S(" = ") + S(function) + S("( ") + z[2] + S(" ) ");
}

QString decision(Z z, const char *op)
{
    return z[1] + S(op) + z[2];
}

// The label the user gave a board input pin of aINP, or nothing for a z2
// that is none of the four pins.
std::optional<QString> inputPinLabel(Z z)
{
    static const char *pins[] = {"PIN2", "PIN3", "PIN4", "PIN5"};
    for (int i = 0; i < 4; ++i) {
        if (z[2] == QLatin1String(pins[i]))
            return z[3 + i];
    }
    return std::nullopt;
}

Caption inputPinCaption(Z z)
{
    const auto label = inputPinLabel(z);
    if (!label)
        return std::nullopt;
    if (label->isEmpty())
        return S("digitalRead( ") + z[2] + S(" ) ");
    const QString lead = z[2] == QLatin1String("PIN2") ? B1 : QString();
    return lead + S("Read (") + z[2] + S(" ) ") + *label + B1;
}

// The label of a board output pin "6" .. "10" of ArDIO-ON / ArDIO-OFF.
std::optional<QString> outputPinLabel(Z z)
{
    static const char *pins[] = {"6", "7", "8", "9", "10"};
    for (int i = 0; i < 5; ++i) {
        if (z[1] == QLatin1String(pins[i]))
            return z[3 + i];
    }
    return std::nullopt;
}

Caption outputPinCaption(Z z, bool on)
{
    const auto label = outputPinLabel(z);
    if (!label)
        return std::nullopt;
    const QString word = on ? S("ON") : S("OFF");
    if (label->isEmpty())
        return S(" digitalWrite( ") + z[1] + S(", ") + word + S(") ");
    const QString lead = on && z[1] == QLatin1String("9") ? QString() : B1;
    return lead + S("Turn ") + word + B1 + *label + S(" (") + z[1] + S(") ");
}

Caption servoCaption(Z z)
{
    const bool s1 = z[3] == QLatin1String("S1-ON");
    const bool s2 = z[1] == QLatin1String("S2-ON");
    const bool s3 = z[2] == QLatin1String("S3-ON");
    const QString one = z[3] + ',' + z[6];
    const QString two = z[1] + ',' + z[4];
    const QString three = z[2] + ',' + z[5];
    const QString sep = S(", ");
    // The tests run in order and the last one that holds wins.
    Caption c;
    if (s1)
        c = B2 + one + B2;
    if (s2)
        c = B2 + two + B2;
    if (s3)
        c = B2 + three + B2;
    if (s1 && s2)
        c = B2 + one + sep + two + B2;
    if (s2 && s3)
        c = B2 + two + sep + three + B2;
    if (s1 && s3)
        c = B2 + one + sep + three + B2;
    if (s1 && s2 && s3)
        c = B2 + one + sep + two + sep + three + B2;
    return c;
}

Caption shiftCaption(Z z, const char *prefix)
{
    Caption c;
    if (!z[1].isEmpty())
        c = S(prefix) + z[1];
    if (!z[2].isEmpty())
        c = S(prefix) + z[2];
    return c;
}

Caption displayCaption(Z z)
{
    static const char *titles[] = {"Display Data", "Counter Data", "Plot Data",
                                   "Temperature Gauge", "Humidity Gauge", "Gas Guage",
                                   "Water Level Gauge", "Moisture Gauge"};
    QString title;
    for (int i = 0; i < 8; ++i) {
        if (z[2] == QStringLiteral("W%1").arg(i + 1))
            title = S(titles[i]);
    }
    if (z[2] == QLatin1String("W3"))
        return B2 + title + S(" ( ") + z[1] + S(", ") + z[3] + S(" ) ");
    return B2 + title + S(" ( ") + z[1] + S(" ) ");
}

#define RULE(expr) [](Z z) -> Caption { Q_UNUSED(z); return expr; }

const std::vector<BlockType> kCatalogue = {
    // type, file only, outline, width, height, upper, upper rule, main line
    {"START", false, kOval, 90, 30, nullptr, nullptr, RULE(T("Start"))},
    {"STOP", false, kOval, 80, 30, nullptr, nullptr, RULE(T("Stop"))},
    {"INTERSECTION", false, kCircle, 20, 20, nullptr, nullptr, nullptr},
    {"OUTPUT", false, kParallelogram, 90, 35, "Output", nullptr,
     RULE(z[2].isEmpty()   ? B1 + Q + z[1] + Q + B1
          : z[1].isEmpty() ? z[2]
                           : B3 + Q + z[1] + Q + ',' + z[2] + B4)},
    {"INPUT", false, kParallelogram, 80, 35, "Input", nullptr,
     RULE(z[1].isEmpty() ? z[2] : B3 + Q + z[1] + Q + S(", ") + z[2] + B4)},
    {"INP", false, kRectangle, 90, 35, "Digital Input", nullptr, RULE(z[2])},
    {"aINP", false, kRectangle, 90, 30, nullptr,
     RULE(inputPinLabel(z) ? Caption(QString()) : std::nullopt), inputPinCaption},
    {"RFIDINP", true, 0, 0, 0, nullptr, nullptr, RULE(S("RFID-Read, ") + z[2])},
    {"TON", false, kRectangle, 90, 40, "TON", nullptr,
     RULE(z[1].isEmpty() ? z[2] : Q + z[1] + Q + S(", ") + z[2])},
    {"TRESET", false, kRectangle, 90, 40, "TRESET", nullptr, RULE(z[1])},
    {"RFIDRESET", true, 0, 0, 0, nullptr, nullptr,
     RULE(z[1].isEmpty() ? QString() : S("RFID-Reset, ") + z[1])},
    {"MEDIA", false, kRectangle, 100, 40, "Media", nullptr,
     RULE(z[1].isEmpty() ? B2 + z[2] + B2 : B2 + name(z[1]) + B1)},
    {"DEFINITION", false, kRectangle, 90, 30, nullptr, nullptr,
     RULE(S(" SET ") + z[1] + S(" = ") + z[2] + B2)},
    {"ASSIGN", false, kRectangle, 90, 30, nullptr, nullptr,
     RULE(B2 + z[1] + S(" = ") + z[2] + B2)},
    {"Pi", false, kRectangle, 90, 30, nullptr, nullptr, RULE(S(" Pi  = ") + z[2] + B1)},
    {"MATHEXPRESSION", false, kRectangle, 90, 30, nullptr, nullptr,
     RULE(B1 + z[1] + S(" = ") + z[2] + B1)},
    {"IF_EQUAL", false, kDiamond, 100, 80, "IF", nullptr, RULE(decision(z, " == "))},
    {"IF_NOT_EQUAL_TO", false, kDiamond, 100, 80, "IF", nullptr, RULE(decision(z, " != "))},
    {"IF_GREATER", false, kDiamond, 100, 80, "IF", nullptr, RULE(decision(z, " > "))},
    {"IF_LESS", false, kDiamond, 100, 80, "IF", nullptr, RULE(decision(z, " < "))},
    {"IF_LESS_EQUAL", false, kDiamond, 100, 80, "IF", nullptr, RULE(decision(z, " <= "))},
    {"IF_GREATER_EQUAL", false, kDiamond, 100, 80, "IF", nullptr, RULE(decision(z, " >= "))},
    {"IF_RFID_DATA", false, kDiamond, 100, 80, "IF", nullptr, RULE(decision(z, " @ "))},
    {"ADD", false, kRectangle, 90, 30, nullptr, nullptr, RULE(binary(z, " + "))},
    {"SUBTRACT", false, kRectangle, 90, 30, nullptr, nullptr, RULE(binary(z, " - "))},
    {"MULTIPLY", false, kRectangle, 90, 30, nullptr, nullptr, RULE(binary(z, " * "))},
    {"DIVIDE", false, kRectangle, 90, 30, nullptr, nullptr, RULE(binary(z, " / "))},
    {"JOIN", false, kRectangle, 90, 30, nullptr, nullptr, RULE(binary(z, " & "))},
    {"COMP", false, kRectangle, 90, 30, nullptr, nullptr, RULE(binary(z, " COMP "))},
    {"DIO-ON", false, kRectangle, 90, 30, nullptr, nullptr, RULE(S(" Turn ON ") + z[1] + B1)},
    {"DIO-OFF", false, kRectangle, 90, 30, nullptr, nullptr, RULE(S(" Turn OFF ") + z[1] + B1)},
    {"PulseOUT", false, kRectangle, 90, 30, nullptr, nullptr,
     RULE(S(" pulseOut( ") + z[1] + S(", ") + z[2] + S(") "))},
    {"vPulseOUT", false, kRectangle, 50, 30, nullptr, nullptr,
     RULE(S(" pulseOut( ") + z[1] + S(", ") + z[2] + S(") "))},
    {"ArDIO-ON", false, kRectangle, 50, 30, nullptr, nullptr, RULE(outputPinCaption(z, true))},
    {"ArDIO-OFF", false, kRectangle, 50, 30, nullptr, nullptr, RULE(outputPinCaption(z, false))},
    {"MFWD", false, kRectangle, 90, 30, nullptr, nullptr, RULE(S("Move( ") + z[1] + S(" ) "))},
    {"MRG", false, kRectangle, 90, 30, nullptr, nullptr, RULE(S("Turn( ") + z[1] + S(" ) "))},
    {"TIMER", false, kRectangle, 90, 30, nullptr, nullptr,
     RULE(S(" delay( ") + z[1] + S(" ) ") + z[2] + B1)},
    {"FUNCTION", false, kHexagon, 90, 30, nullptr, nullptr,
     RULE(z[3].isEmpty() ? B2 + z[1] + '(' + z[2] + S(") ")
                         : B2 + z[3] + S(" = ") + z[1] + '(' + z[2] + S(") "))},
    {"WINDOW", true, 0, 0, 0, nullptr, nullptr, RULE(T("Window"))},
    {"TONE", false, kRectangle, 90, 35, "TONE", nullptr,
     RULE(B2 + z[1] + S(", ") + z[2] + S(", ") + z[3] + B2)},
    {"DCMOTOR", true, 0, 0, 0, "Dc Motor", nullptr,
     RULE(z[1] + S(", ") + z[2] + ',' + z[3])},
    {"SETUPSERVO", true, 0, 0, 0, "Servo-Setup", nullptr,
     RULE(z[1] == QLatin1String("1")   ? Caption(S("Attached"))
          : z[1] == QLatin1String("0") ? Caption(S("Detached"))
                                       : std::nullopt)},
    {"SERVO", false, kRectangle, 90, 35, "ServoWrite", nullptr, servoCaption},
    {"STEPPER", false, kRectangle, 90, 35, "StepperWrite", nullptr,
     RULE(S(" Steps: ") + z[1] + ',' + S("Speed: ") + z[2] + ',' + S("Dir: ") + z[3] + B2)},
    {"ANALOGINP", false, kRectangle, 90, 30, nullptr, nullptr,
     RULE(S(" analogRead( ") + z[1] + S(", ") + z[2] + S(") "))},
    {"ANALOGWRITE", false, kRectangle, 90, 30, nullptr, nullptr,
     RULE(S(" analogWrite( ") + z[1] + S(", ") + z[2] + S(") "))},
    {"ROBOT", false, kRectangle, 90, 30, "Robot Joint Position", nullptr,
     RULE(B2 + TrimBlanks(z[1]) + B2)},
    {"SONAR", false, kRectangle, 90, 30, nullptr, nullptr,
     RULE(S(" SonarRead( ") + z[1] + S(" ) "))},
    {"SHIFT-ON", false, kRectangle, 90, 35, "ShiftRegister", nullptr,
     RULE(shiftCaption(z, "ON Bit "))},
    {"SHIFT-OFF", false, kRectangle, 90, 35, "ShiftRegister", nullptr,
     RULE(shiftCaption(z, "OFF Bit "))},
    {"BlynkWRITE", false, kRectangle, 180, 40, "Blynk WRITE", nullptr,
     RULE(joined("Data = ", z, 2, 7))},
    {"IOT", false, kRectangle, 180, 40, nullptr, RULE(T("Thinkspeak API : ") + maskedKey(z[1])),
     RULE(joined("Data = ", z, 2, 6))},
    {"GS", false, kRectangle, 180, 40, "Google Sheet", nullptr, RULE(joined("Data = ", z, 2, 6))},
    {"EMAIL", false, kRectangle, 180, 40, "Send Email to: ", nullptr, RULE(z[1])},
    {"TELEGRAM", false, kRectangle, 130, 40, "Send Message", nullptr, RULE(z[2])},
    {"TRECEIVE", false, kRectangle, 130, 35, "Initialise Telegram", nullptr, RULE(S("BOT"))},
    {"WRDATA", true, 0, 0, 0, nullptr, RULE(T("File Name: ") + z[1]),
     RULE(joined("Data = ", z, 2, 6))},
    {"CRFILE", true, 0, 0, 0, nullptr, RULE(T("File Name: ") + z[1]),
     RULE(joined("Header = ", z, 2, 6))},
    {"ROUND", false, kRectangle, 90, 30, nullptr, nullptr,
     RULE(B1 + z[1] + S(" = ") + S("Round ( ") + z[2] + S(", ") + z[3] + S(" ) "))},
    {"FIX", false, kRectangle, 90, 30, nullptr, nullptr,
     RULE(z[1] + S(" = ") + S("Fix( ") + z[2] + S(" ) "))},
    {"SINE", false, kRectangle, 90, 30, nullptr, nullptr, RULE(function1(z, "Sin"))},
    {"COS", false, kRectangle, 90, 30, nullptr, nullptr, RULE(function1(z, "Cos"))},
    {"TAN", false, kRectangle, 90, 30, nullptr, nullptr, RULE(function1(z, "Tan"))},
    {"LOG", false, kRectangle, 90, 30, nullptr, nullptr, RULE(function1(z, "Log"))},
    {"ABS", false, kRectangle, 90, 30, nullptr, nullptr, RULE(function1(z, "Abs"))},
    {"SQR", false, kRectangle, 90, 30, nullptr, nullptr, RULE(function1(z, "Sqr"))},
    {"RND", false, kRectangle, 90, 30, nullptr, nullptr,
     RULE(B1 + z[1] + S(" = ") + S("Rnd ( ") + z[2] + S(" to ") + z[3] + S(" ) "))},
    {"POWER", false, kRectangle, 90, 30, nullptr, nullptr,
     RULE(B1 + z[1] + S(" = ") + S("( ") + z[2] + S(" ^ ") + z[3] + S(" ) "))},
    {"MAX", false, kRectangle, 90, 30, nullptr, nullptr,
     RULE(B1 + z[1] + S(" = ") + S("MAX( ") + z[2] + S(" , ") + z[3] + S(" ) "))},
    {"MIN", false, kRectangle, 90, 30, nullptr, nullptr,
     RULE(B1 + z[1] + S(" = ") + S("MIN( ") + z[2] + S(" , ") + z[3] + S(" ) "))},
    {"VDISPLAY", false, kRectangle, 90, 30, nullptr, nullptr, displayCaption},
    {"OUTBIT", false, kRectangle, 40, 30, nullptr, nullptr,
     RULE(S(" OUTBIT(") + z[2] + ',' + z[4] + ',' + z[6] + ',' + z[8] + ',' + z[10] + S(") "))},
    {"RGBCODE", false, kRectangle, 40, 30, nullptr, nullptr,
     RULE(S(" RGB(") + z[1] + ',' + z[2] + ',' + z[3] + S(") "))},
    {"TIMESET1", false, kRectangle, 40, 30, nullptr, nullptr,
     RULE(B2 + z[3] + S(" = ") + S("TIMESET(") + z[1] + ':' + z[2] + S(") "))},
    {"AudioPlayer", false, kRectangle, 40, 30, nullptr, nullptr,
     RULE(z[2] == QLatin1String("Play") ? S(" Play: ") + name(z[1]) + B1 : S("Stop Audio"))},
    {"StopWatch", false, kRectangle, 40, 30, nullptr, nullptr,
     RULE(z[1] == QLatin1String("sStart") ? S(" Stop Watch Start(") + z[2] + S(") ")
                                          : S(" Stop Watch Stop "))},
    {"ImageViewer", false, kRectangle, 40, 30, nullptr, nullptr,
     RULE(S(" Show(") + name(z[1]) + B1)},
    {"ShowNumber", false, kRectangle, 40, 30, nullptr, nullptr,
     RULE(S(" ShowNumber(") + name(z[1]) + S(") "))},
    {"P_OUTPUT", false, kRectangle, 40, 30, nullptr, nullptr,
     RULE(S(" DigitalWrite(") + name(z[1]) + S(") "))},
    {"EClock", false, kRectangle, 40, 30, nullptr, nullptr,
     RULE(B2 + z[2] + S(" =") + S("Display Time() "))},
    {"LoadCell", false, kRectangle, 40, 30, nullptr, nullptr, RULE(S("LoadCell(") + z[1] + ')')},
    {"LCDPANEL", false, kRectangle, 90, 35, "LcdWrite", nullptr,
     RULE(B2 + z[1] + S(" , ") + z[2] + B2)},
    {"vLCDPANEL", false, kRectangle, 90, 35, " vLcdWrite ", nullptr,
     RULE(B2 + z[1] + S(" , ") + z[2] + B2)},
    {"DHT11", false, kRectangle, 100, 35, "DHT11 Sensor", nullptr,
     RULE(B2 + z[1] + S(" , ") + z[2] + B2)},
    {"TELEGRAMREAD", false, kRectangle, 130, 35, "Receive Message", nullptr, RULE(z[1])},
    {"BlynkREAD", false, kRectangle, 180, 40, "Blynk READ", nullptr,
     RULE(B1 + z[3] + S(" , ") + z[2] + B1)},
    {"ThingsBoardSEND", false, kRectangle, 180, 40, "ThingsBoard SEND", nullptr,
     RULE(B1 + z[2] + S(" , ") + z[3] + B1)},
};

#undef RULE

// Widens the block so that its main caption fits (diamonds to a multiple of
// 10 with room for the slanted sides; parallelograms and hexagons with room
// for their 10-pixel slants, which would otherwise cut the caption's ends).
// A block without a picture has no width to fit.
void fitWidth(cBlock &block)
{
    if (block.sCaption.isEmpty() || !block.element())
        return;
    try {
        const double tw = captionTextWidth(block.state(), block.sCaption);
        if (block.Shape() == kDiamond) {
            if (tw + 40 > block.shapeWidth()) {
                block.setShapeWidth(ToInt16(std::fabs(tw + 60)));
                const int w = block.shapeWidth();
                block.setShapeWidth(w - w % 10);
            }
        } else if (block.Shape() == kParallelogram || block.Shape() == kHexagon) {
            if (tw + 20 > block.shapeWidth())
                block.setShapeWidth(ToInt16(std::fabs(tw + 30)));
        } else if (tw > block.shapeWidth()) {
            block.setShapeWidth(ToInt16(std::fabs(tw + 10)));
        }
    } catch (const RunError &) {
        // A width out of range leaves the block as it is.
    }
}

} // namespace

const std::vector<BlockType> &blockCatalogue()
{
    return kCatalogue;
}

const BlockType *findBlockType(const QString &zAction)
{
    static const QHash<TextKey, const BlockType *> byType = [] {
        QHash<TextKey, const BlockType *> h;
        for (const BlockType &t : kCatalogue)
            h.insert(TextKey{QString::fromUtf8(t.type)}, &t);
        return h;
    }();
    return byType.value(TextKey{zAction}, nullptr);
}

qreal TextWidthMemo::width(const QFont &font, const QString &text, const std::function<qreal()> &measure)
{
    // A width holds for the application, font and resolution it was measured at.
    const QCoreApplication *app = QCoreApplication::instance();
    const qreal dpi = QFontMetricsF(font).fontDpi();
    if (app != mApp || dpi != mDpi || !(font == mFont) || mWidths.size() >= kMostKept) {
        mWidths.clear();
        mApp = app;
        mDpi = dpi;
        mFont = font;
    }
    const auto found = mWidths.constFind(text);
    if (found != mWidths.cend())
        return *found;
    const qreal w = measure();
    mWidths.insert(text, w);
    return w;
}

int captionTextWidth(const ProgramState &state, const QString &text)
{
    if (state.captionTextWidth)
        return state.captionTextWidth(text);
    // The widest of the lines, which end at CR LF, a CR or a LF. Lines repeat
    // from block to block, and shaping them is most of a load: each line's
    // width is measured once.
    static TextWidthMemo memo;
    std::optional<QFontMetrics> metrics;
    QFont font;
    if (qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        font = BlockCaptionFont();
        metrics.emplace(font);
    }
    int widest = 0;
    qsizetype start = 0;
    for (qsizetype i = 0;; ++i) {
        const bool end = i == text.size();
        if (!end && text[i] != u'\r' && text[i] != u'\n')
            continue;
        const QStringView line = QStringView(text).sliced(start, i - start);
        if (metrics) {
            const QString one = line.size() == text.size() ? text : line.toString();
            widest = std::max(widest, static_cast<int>(memo.width(font, one, [&] {
                                          return qreal(metrics->horizontalAdvance(one));
                                      })));
        }
        else
            widest = std::max(widest, static_cast<int>(line.size()) * 7);
        if (end)
            break;
        if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    return widest;
}

namespace {

// What a caption rule adds to a line around a parameter, at most.
constexpr qsizetype kCaptionRoom = 100;

} // namespace

bool cBlock::buildCaptions()
{
    // The captions are what the canvas measures and draws: a parameter of
    // any length gives lines of at most the shown bound, cut with a mark
    // (platform/shown_text.h). The parameters themselves stay whole. A
    // parameter longer than a screen shows is cut before a rule takes it,
    // with room left in its lines for what the rule adds, so that the
    // caption shows the parameter's own mark (how much of it is left out)
    // and no rule copies the whole text; the rest go to the rules as they
    // are. A caption that is still too long (a parameter near the bound with
    // what the rule adds, or several long parameters on one line) is cut
    // once more.
    std::optional<BlockParams> shortened;
    for (std::size_t i = 1; i < zParam.size(); ++i) {
        if (platform::isShownWhole(zParam[i]))
            continue;
        if (!shortened)
            shortened = zParam;
        (*shortened)[i] = platform::shownText(zParam[i], platform::kShownLineChars - kCaptionRoom,
                                              platform::kShownChars - kCaptionRoom);
    }
    bool cut = shortened.has_value();
    const BlockParams &z = shortened ? *shortened : zParam;
    // What the screen shows of a caption the rule made; notes a cut.
    const auto shown = [&cut](const QString &caption) {
        if (platform::isShownWhole(caption))
            return caption;
        cut = true;
        return platform::shownText(caption);
    };
    if (const BlockType *row = findBlockType(zAction)) {
        if (row->upper)
            sCaptionUp = T(row->upper);
        else if (row->upperRule) {
            if (auto up = row->upperRule(z))
                sCaptionUp = shown(*up);
        }
        if (row->caption) {
            if (auto main = row->caption(z))
                sCaption = shown(*main);
        }
    }
    if (element())
        mState->canvas.touch();
    return cut;
}

void cBlock::setCaptionToAction()
{
    // A caption cut for the screen, whichever cut it, leaves the block's
    // width as it is: no width shows the whole text, and the block is saved
    // back as it came.
    if (!buildCaptions())
        fitWidth(*this);
}
