/*
 * Holds the block palette as constant tables and draws the pictures for its buttons and mouse
 * cursors. One table describes the placeable blocks; the column, pane and menu tables refer to its
 * rows by number, while other code can look a row up by keyword. Drawing starts from a block's
 * keyword or a cursor kind, turns it into an outline code, and builds the shape from that code in
 * one shared routine. Captions likewise go through one routine that picks a font size to suit the
 * space. Nothing here changes after it is built, so the functions can be called in any order.
 */
#include "editor/palette.h"
#include "controls/drawn_picture.h"

#include "editor/creation_defaults.h"
#include "model/block.h"
#include "platform/win_color.h"

#include <QCursor>
#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace {

using P = PalettePlace;
using C = ToolCursor;
// Short aliases that keep the table rows compact. U also fills the marker slot of most column
// buttons further down, so both tables use the same marker values.
constexpr int U = kMarkersUnchanged;
constexpr int H = kMarkersAllHidden;

// The first value of a row equals its position in the array, and the column, pane and menu tables
// name blocks by that number: 55 there means the FUNC row. Inserting or moving a row therefore
// means renumbering the rows after it and every list that mentions them. SETUP-SERVO (17) is the
// one row whose last value is false, and the one row that none of those lists mentions. Labels and
// keywords are later read as Latin-1, so characters outside that set would come out garbled.
const std::array<PaletteEntry, kPaletteEntryCount> kEntries = {{
    {0, "START", P::Column, "Start block", C::Oval, 0, "Start", true},
    {1, "MIN", P::Frame8, "Returns the smallest number in the range", C::Rect, U, "Min", true},
    {2, "INPUT", P::Frame2, "Text Input...", C::Parall, 2, "Input", true},
    {3, "OUTPUT", P::Frame2, "Text Output...", C::Parall, U, "Output", true},
    {4, "JUNCTION", P::Column, "Decision block", C::Diamond, 4, "Decision", true},
    {5, "TELEGRAM", P::Frame10, "Sendi Message to Telegram Bot", C::Rect, H, "Telegram", true},
    {6, "INTERSECTION", P::Column, "Connection block ", C::Circle, 6, "", true},
    {7, "STOP", P::Column, "Stop block", C::Oval, 7, "Stop", true},
    {8, "INP", P::Frame4, "Virtual DigitalRead command", C::Rect, U, "Read", true},
    {9, "DIO", P::Frame4, "Virtual DigitalWrite command", C::Rect, U, "Write", true},
    {10, "TRECEIVE", P::Frame10, "Initialise Telegram Bot", C::Rect, H, "Bot Init", true},
    {11, "TIMER", P::Frame9, "Delay Timer block", C::Rect, U, "Delay", true},
    {12, "TON", P::Frame9, "On Delay Timer block", C::Rect, U, "On Delay", true},
    {13, "MEDIA", P::Column, "Audio, Video and Image control block", C::Rect, U, "Media", true},
    {14, "VDISPLAY", P::Column, "Data Variable display on Widgets blocks", C::Rect, U, "Display", true},
    {15, "ARINPUT", P::Frame6, "Read Digital Input - PIN 2,3,4,5", C::Rect, U, "Read Pin", true},
    {16, "aDIO", P::Frame6, "Write Digital Output - PIN 6,7,8,9,10", C::Rect, U, "Write Pin", true},
    {17, "SETUP-SERVO", P::Frame6, "Setup Attach / Detach Servo", C::Rect, U, "Servo Set", false},
    {18, "SERVO", P::Frame6, "Servo Motors, PIN 11, 12 & 13", C::Rect, U, "Servo", true},
    {19, "ANALOG-INPUT", P::Frame6, "Read Analog Input - PIN A0,A1,A2,A3", C::Rect, U, "Analog In", true},
    {20, "ANALOG-WRITE", P::Frame6, "Write Analog Output - PIN PWM 6,9,10", C::Rect, U, "Analog Out", true},
    {21, "ROBOT", P::Frame6, "Robotics application using Servo motorl PIN  8, 9,10,11,12,13", C::Rect, U,
     "Robot Arm", true},
    {22, "SONAR", P::Frame6, "Read Ultra sonic sensor value - PIN 2 Trigger & 3 Echo", C::Rect, U, "Sonar", true},
    {23, "LCDPANEL", P::Frame6, "Write to 16x2  LCD panel -  PIN-SDA SCL", C::Rect, U, "LCD", true},
    {24, "SHIFTREGISTER", P::Frame6, "Write to Shift Register PIN 8,9,10", C::Rect, U, "Shift Reg", true},
    {25, "STEPPER", P::Frame6, "Stepper Motors, PIN 8,9,10,11", C::Rect, U, "Stepper", true},
    {26, "ARITHMETIC", P::Frame8, "Arithmetic operation", C::Rect, U, "+ - * /", true},
    {27, "ROUND", P::Frame8, "Rounds floating point number to the nearest integer", C::Rect, U, "Round", true},
    {28, "RND", P::Frame8, "Return a random number between defined range", C::Rect, U, "Random", true},
    {29, "SQR", P::Frame8, "Returns the square root of the Variable", C::Rect, U, "Sqr", true},
    {30, "ABS", P::Frame8, "Return the absolute value of a number, removes the sign", C::Rect, U, "Abs", true},
    {31, "SINE", P::Frame8, "Returns the Sine of a number", C::Rect, U, "Sin", true},
    {32, "COS", P::Frame8, "Returns the Cosine of a number", C::Rect, U, "Cos", true},
    {33, "TAN", P::Frame8, "Returns the Tangent of a number", C::Rect, U, "Tan", true},
    {34, "POWER", P::Frame8, "Returns the power root of  a", C::Rect, U, "Power", true},
    {35, "Pi", P::Frame8, "Defines the Pi value of 3.1415", C::Rect, U, "Pi", true},
    {36, "DEFINITION", P::Frame8, "Initialise Numeric Variable", C::Rect, U, "Define", true},
    {37, "FIX", P::Frame8, "Return the integer portion of the variable", C::Rect, U, "Fix", true},
    {38, "MAX", P::Frame8, "Returns the biggest number in the range", C::Rect, U, "Max", true},
    {39, "STRING", P::Frame2, "String process ...", C::Rect, U, "String", true},
    {40, "ASSIGN", P::Frame2, "Text Assigment...", C::Rect, U, "Assign", true},
    {41, "TELEGRAMREAD", P::Frame10, "Receive message from Telegram Bot", C::Rect, U, "Bot Read", true},
    {42, "DHT11", P::Frame6, "Read from DHT11 sensor,Humidity and Temp r- PIN 5", C::Rect, U, "DHT11", true},
    {43, "TONE", P::Frame6, "Trigger Music Tone - Pin 9", C::Rect, U, "Tone", true},
    {44, "GS", P::Frame10, "Sending data to Google Sheet", C::Rect, U, "Sheet", true},
    {45, "LOG", P::Frame8, "Returns the natural logarithm of a number", C::Rect, U, "Log", true},
    {46, "MFWD", P::Frame4, "Virtual Robot Move Command", C::Rect, U, "Move", true},
    {47, "MRG", P::Frame4, "Virtual Robot Turn Command", C::Rect, U, "Turn", true},
    {48, "BlynkWRITE", P::Frame5, "Write Data to Blynk IOT Virtual Pin", C::Rect, U, "Write", true},
    {49, "BlynkREAD", P::Frame5, "Read data from Blynk IOT Virtual Pin", C::Rect, U, "Read", true},
    {50, "MATHEXPRESSION", P::Frame8, "Evaluates a math expression into a variable", C::Rect, U, "Expression",
     true},
    {51, "PulseOUT", P::Frame6, "Pulse Output - PIN 6,7,8,9,10", C::Rect, U, "Pulse", true},
    {52, "vPulseOUT", P::Frame4, "Digital PulseOut Command", C::Rect, U, "Pulse", true},
    {53, "IOT", P::Frame10, "Sending data to ThinkSpeak IOT Platform", C::Rect, U, "ThingSpeak", true},
    {54, "EMAIL", P::Frame10, "Send Email Messages", C::Rect, U, "Email", true},
    {55, "FUNC", P::Column, "Library Function blocks", C::Rect, U, "Functions", true},
    {56, "ThingsBoardSEND", P::Frame10, "Sending data to ThingsBoard Devices", C::Rect, U, "ThingsBoard", true},
    {57, "vLCDPANEL", P::Frame4, "Virtual LcdWrite Command", C::Rect, U, "LCD", true},
}};

} // namespace

// Hands out the table itself, not a copy, so references and pointers to its rows stay valid until
// the program ends.
const std::array<PaletteEntry, kPaletteEntryCount> &paletteEntries()
{
    return kEntries;
}

// Searches from the top and stops at the first match. The comparison is exact and case-sensitive,
// which matters because keywords mix cases: "aDIO" (16) and "DIO" (9) are different blocks, and
// "PI" would not find "Pi". An unknown or empty keyword gives null, so callers must test the
// result.
const PaletteEntry *findPaletteEntry(const QString &keyword)
{
    for (const PaletteEntry &e : kEntries) {
        if (keyword == QLatin1String(e.keyword))
            return &e;
    }
    return nullptr;
}

// The list is built on the first call and shared by later ones. An Entry row carries a block
// number and a null label, since its caption is already in the block table. A Group row carries -1
// instead, its own label, and the place of a pane that palettePanes() describes; each of the seven
// groups has exactly one such pane. The sub-program button is neither: it has a label but no block
// and no pane.
const std::vector<ColumnButton> &paletteColumn()
{
    using K = ColumnKind;
    static const std::vector<ColumnButton> buttons = {
        {24, "Image10", "Start block", K::Entry, 0, P::Column, U, 80, 38, nullptr},
        {65, "Image35", "Text blocks", K::Group, -1, P::Frame2, 1, 80, 38, "Text"},
        {108, "Image30", "Math blocks", K::Group, -1, P::Frame8, 2, 65, 28, "Math"},
        {142, "Image10", "Decision block", K::Entry, 4, P::Column, U, 80, 38, nullptr},
        {182, "Image37", "Sub Program blocks", K::SubProgram, -1, P::Column, 5, 80, 38, "Sub Program"},
        {223, "Image10", "Connection block ", K::Entry, 6, P::Column, U, 80, 38, nullptr},
        {262, "Image10", "Stop block", K::Entry, 7, P::Column, U, 80, 38, nullptr},
        {320, "Image8", "Virtual Control blocks", K::Group, -1, P::Frame4, U, 65, 39, "Virtual"},
        {360, "Image29", "Arduino Control blocks", K::Group, -1, P::Frame6, U, 65, 39, "Arduino"},
        {400, "Image10", "Library Function blocks", K::Entry, 55, P::Column, U, 65, 39, nullptr},
        {440, "TimerBlock", "Timer blocks", K::Group, -1, P::Frame9, U, 65, 39, "Timers"},
        {480, "Image10", "Data Variable display on Widgets blocks", K::Entry, 14, P::Column, U, 65, 39, nullptr},
        {520, "Image10", "Audio, Video and Image control block", K::Entry, 13, P::Column, U, 65, 39, nullptr},
        {560, "wIOT", " Cloud data collection and IOT Platform blocks", K::Group, -1, P::Frame10, U, 65, 39,
         "Cloud IOT"},
        {600, "WR", "Blynk IOT App Write and Read Data", K::Group, -1, P::Frame5, U, 65, 39, "Blynk"},
    };
    return buttons;
}

// The closing list of each pane holds block numbers in the pane's own order, which is not numeric.
// A block's place in the main table and the pane listing it must agree: 48 and 49 are marked
// Frame5 there and are listed under Frame5 here. Moving a block to another pane means changing
// both.
const std::vector<PalettePane> &palettePanes()
{
    static const std::vector<PalettePane> panes = {
        {P::Frame5, "Frame5", "Blynk IOT", "Label26_1", 552, 113, 65, 39, {48, 49}},
        {P::Frame2, "Frame2", "Text Operation", "Label20", 48, 169, 80, 38, {2, 3, 40, 39}},
        {P::Frame4, "Frame4", "Virtual Blocks", "Label10", 288, 297, 65, 39, {8, 9, 52, 57, 46, 47}},
        {P::Frame6, "Frame6", "Arduino Blocks", "Label9", 96, 561, 65, 39,
         {16, 51, 15, 19, 20, 18, 25, 23, 22, 42, 43, 24, 21}},
        {P::Frame8, "Frame8", "Math Functions", "Label13", 40, 545, 65, 27,
         {36, 26, 27, 37, 28, 29, 30, 31, 32, 33, 45, 34, 35, 1, 38, 50}},
        {P::Frame9, "Frame9", "Timer Blocks", "Label26_0", 384, 113, 65, 39, {11, 12}},
        {P::Frame10, "Frame10", "Send Data to Could", "Label26_2", 344, 329, 65, 39, {53, 56, 54, 10, 5, 41, 44}},
    };
    return panes;
}

// The last value is again a block number, so 12 is the on-delay timer. The items cut across the
// panes and the column, and the same block can be reached both ways. The captions are separate
// from the block's tooltip and label, so rewording one leaves the others as they were.
const std::vector<ControlBlocksItem> &controlBlocksMenu()
{
    static const std::vector<ControlBlocksItem> items = {
        {"mnuonDelay", "On Delay Timer", 12},
        {"mnuDD", "Data Display", 14},
        {"M_media", "Media Files", 13},
        {"mnu_Email", "Send Out Email", 54},
        {"mnu_Write", "Blynk IOT Data Write", 48},
        {"Blynk_Read", "Blynk IOT Data Read", 49},
        {"M_IOT", "Send Data to ThinkSpeak Widget", 53},
        {"mnu_TIOT", "Send Data ThingBoard Widget", 56},
        {"mnu_GS", "Send data tovGoogle Sheet", 44},
    };
    return items;
}

namespace {

// The outline of a block code inside a rectangle.
QPainterPath outlinePath(int code, const QRectF &r)
{
    // Each shape is fitted to the rectangle given, so callers must leave room for the pen, which
    // spreads half its width beyond the path.
    QPainterPath path;
    const double w = r.width(), h = r.height(), x = r.x(), y = r.y();
    switch (code) {
    case kOval:
        // A corner radius of half the height turns the short sides into half circles when the
        // rectangle is wider than it is high.
        path.addRoundedRect(r, h / 2, h / 2);
        break;
    case kCircle: {
        // The smaller side sets the diameter and the rest is split evenly: in a 75 by 33 rectangle
        // the circle is 33 across and starts 21 from the left.
        const double d = std::min(w, h);
        path.addEllipse(QRectF(x + (w - d) / 2, y + (h - d) / 2, d, d));
        break;
    }
    case kParallelogram:
        // The slant takes a fifth of the width. The last point repeats the first here and in the
        // other polygons because addPolygon leaves the path open; without it the pen would miss
        // the closing side.
        path.addPolygon(QPolygonF({QPointF(x + w * 0.2, y), QPointF(x + w, y), QPointF(x + w * 0.8, y + h),
                                   QPointF(x, y + h), QPointF(x + w * 0.2, y)}));
        break;
    case kDiamond:
        path.addPolygon(QPolygonF({QPointF(x + w / 2, y), QPointF(x + w, y + h / 2), QPointF(x + w / 2, y + h),
                                   QPointF(x, y + h / 2), QPointF(x + w / 2, y)}));
        break;
    case kHexagon:
        // The side tips reach half the height inward, so the rectangle should be at least as wide
        // as it is high; otherwise the top corners would cross over. At 26 by 14 starting at x =
        // 3, the top edge runs from 10 to 22.
        path.addPolygon(QPolygonF({QPointF(x + h / 2, y), QPointF(x + w - h / 2, y), QPointF(x + w, y + h / 2),
                                   QPointF(x + w - h / 2, y + h), QPointF(x + h / 2, y + h), QPointF(x, y + h / 2),
                                   QPointF(x + h / 2, y)}));
        break;
    // Plain rectangles land here, and so does a code that has no case above.
    default:
        path.addRect(r);
        break;
    }
    return path;
}

// Translates a cursor kind into the outline codes that outlinePath() understands. Rect, or a kind
// without its own case, falls through to the rectangle at the end.
int cursorOutline(ToolCursor cursor)
{
    switch (cursor) {
    case ToolCursor::Oval: return kOval;
    case ToolCursor::Parall: return kParallelogram;
    case ToolCursor::Diamond: return kDiamond;
    case ToolCursor::Circle: return kCircle;
    case ToolCursor::Func: return kHexagon;
    case ToolCursor::Rect: break;
    }
    return kRectangle;
}

// Shared by the measuring in paletteLabelFont() and the drawing in drawLabel(). If the two used
// different flags, the text could wrap differently from how it was measured and no longer fit.
constexpr int kLabelFlags = Qt::AlignCenter | Qt::TextWordWrap;

// The font is chosen for the very rectangle the text is drawn in, so the fitted size holds only
// while both use the same one.
void drawLabel(QPainter &p, const QRectF &r, const QString &text, const QColor &color)
{
    p.setFont(paletteLabelFont(text, r.size()));
    p.setPen(color);
    p.drawText(r, kLabelFlags, text);
}

} // namespace

// An 80 by 38 button leaves 71 by 33 for the caption, and a 65 by 39 one leaves 56 by 34.
QRectF paletteLabelRect(const QSize &size)
{
    // Inside the outline's half-pixel pen, two pixels from its sides.
    return QRectF(QPointF(0, 0), QSizeF(size)).adjusted(4.5, 2.5, -4.5, -2.5);
}

// Captions of more than 8 characters start at 10 pixels, others at 11: "Decision" starts at 11,
// "Functions" at 10. If even 7 pixels is too large, the loop runs out and the font keeps 7, so a
// caption is not guaranteed to fit.
QFont paletteLabelFont(const QString &text, const QSizeF &room)
{
    QFont f(QStringLiteral("Arial"));
    f.setBold(true);
    // A long word (ThingsBoard) does not wrap: the size steps down until
    // the whole caption fits, 7 pixels at the least.
    for (int px = text.size() > 8 ? 10 : 11; px >= 7; --px) {
        f.setPixelSize(px);
        // The measured rectangle may be larger than the room. Excess width reveals a word that
        // cannot be broken, excess height too many wrapped lines, so both have to be checked.
        const QRectF need = QFontMetricsF(f).boundingRect(QRectF(QPointF(0, 0), room), kLabelFlags, text);
        if (need.width() <= room.width() && need.height() <= room.height())
            break;
    }
    return f;
}

// The shapes are all centred on (16, 16) of the 32 by 32 picture, where the small cross is drawn.
// The diamond gets a taller box, 20 instead of 14, because its slanted sides leave less of the box
// filled.
QPixmap toolCursorPicture(ToolCursor cursor)
{
    return drawnPicture(QSize(32, 32), [&](QPainter &p) {
        const int code = cursorOutline(cursor);
        const QRectF box = code == kCircle ? QRectF(8, 8, 16, 16) : QRectF(3, 9, 26, 14);
        const QPainterPath path = outlinePath(code, code == kDiamond ? QRectF(3, 6, 26, 20) : box);
        // The wide white line goes first and the thin black one over it, which leaves a white rim
        // of one pixel on either side. The shape can then be seen on dark and light backgrounds
        // alike; in the reverse order the white would cover the black.
        p.setPen(QPen(Qt::white, 3.5));
        p.drawPath(path);
        p.setPen(QPen(Qt::black, 1.5));
        p.drawPath(path);
        // The hot spot.
        p.drawLine(QPointF(16, 14), QPointF(16, 18));
        p.drawLine(QPointF(14, 16), QPointF(18, 16));
    });
}

// The hot spot must stay at the centre of the cross in the picture, so the two change together.
// Since it is made from a pixmap, the cursor can only be created once the GUI application exists.
QCursor toolCursor(ToolCursor cursor)
{
    return QCursor(toolCursorPicture(cursor), 16, 16);
}

// Shape and colours come from the creation row with the same keyword, so a change to that row
// shows up in the palette too. The caption comes from the palette entry and may be empty, as for
// the connection block.
QPixmap paletteEntryPicture(const PaletteEntry &entry, const QSize &size)
{
    return drawnPicture(size, [&](QPainter &p) {
        const CreationRow *row = findCreationRow(QString::fromLatin1(entry.keyword));
        // Without a creation row the button is still drawn, as a light grey rectangle with black
        // text. A row that sets no text colour also gets black.
        const int code = row ? row->outline : static_cast<int>(kRectangle);
        const QColor fill = row ? WinColor(row->background) : QColor(200, 200, 200);
        const QColor text = row && row->text ? WinColor(*row->text) : QColor(Qt::black);
        const QRectF r = QRectF(QPointF(0, 0), QSizeF(size)).adjusted(2.5, 2.5, -2.5, -2.5);
        p.setPen(QPen(QColor(70, 70, 70), 1.2));
        p.setBrush(fill);
        p.drawPath(outlinePath(code, r));
        drawLabel(p, paletteLabelRect(size), QString::fromLatin1(entry.label), text);
    });
}

// Draws buttons that stand for no single block, so the caller supplies the caption and there is no
// creation row to consult. The hexagon reuses the block outline: on an 80 by 38 button the shape
// is 75 by 33 and its tips are 16.5 deep. The caption area is the same for both shapes and does
// not allow for those tips, so a wide caption can reach into them.
QPixmap paletteButtonPicture(const QString &label, const QSize &size, bool hexagon)
{
    return drawnPicture(size, [&](QPainter &p) {
        const QRectF r = QRectF(QPointF(0, 0), QSizeF(size)).adjusted(2.5, 2.5, -2.5, -2.5);
        p.setPen(QPen(QColor(70, 70, 70), 1.2));
        p.setBrush(hexagon ? QColor(243, 190, 30) : QColor(235, 238, 245));
        if (hexagon)
            p.drawPath(outlinePath(kHexagon, r));
        else
            p.drawRoundedRect(r, 5, 5);
        drawLabel(p, paletteLabelRect(size), label, QColor(30, 30, 30));
    });
}
