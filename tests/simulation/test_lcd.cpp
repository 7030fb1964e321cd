// The 16 x 2 LCD control, its panel window and the LCD blocks.
#include "simulation_fixture.h"

#include "model/run_error.h"
#include "platform/win_color.h"
#include "simulation/lcd16x2.h"
#include "simulation/panel16x2.h"
#include "support/shown_bounds.h"
#include "support/simulated_board.h"
#include "support/temporary_data_root.h"
#include "board/board_link.h"

namespace {

// Rebuilds the pixel with RGB() because the expected colours are made with it; Qt's QRgb orders
// its channels its own way and would not compare equal. The casts drop the fraction, so a point at
// 23.1 reads pixel column 23.
std::uint32_t rgbAt(const QImage &image, QPointF p)
{
    const QRgb c = image.pixel(static_cast<int>(p.x()), static_cast<int>(p.y()));
    return RGB(qRed(c), qGreen(c), qBlue(c));
}

struct Lcd : ::testing::Test {
    LCD16x2 lcd;
    // The placement checked further down uses a 336 x 64 dot field with 16 px on each side, which
    // is exactly 368 x 96. At this size the scale is 1.0, which the pixel checks rely on.
    Lcd() { lcd.resize(368, 96); }
    // The middle of dot (column c, row r) of a cell.
    QPointF dot(int row, int cell, int c, int r) const
    {
        // Rows count from 1, while cell, dot column and dot row count from 0. A cell is 21 units
        // wide, a row 34 high, a dot 3 from the next, and 1.1 leads from a dot's corner to its
        // middle. With scale 1 and origin (16, 16), dot(1, 0, 1, 3) is (16 + 3 + 3 + 1.1, 16 + 3 +
        // 9 + 1.1) = (23.1, 29.1).
        const double s = LCD16x2::scaleFor(lcd.size());
        const QPointF o = LCD16x2::originFor(lcd.size());
        return {o.x() + 21 * s * cell + 3 * s + 3 * s * c + 1.1 * s, o.y() + 34 * s * (row - 1) + 3 * s + 3 * s * r + 1.1 * s};
    }
};

} // namespace

TEST_F(Lcd, WritesIntoOneRowFromTheColumn)
{
    // Text is cut at column 16 and the cursor stops there: "ABCDE" from column 14 leaves ABC in 14
    // to 16. Row 0 writes to row 1 and row 3 to row 2, yet CursorRow reports the number as given.
    // An empty text writes nothing and is accepted even at column 0.
    const struct {
        int row, column;
        const char *text;
        const char *row1, *row2;
        int cursorRow, cursorCol;
    } cases[] = {
        {1, 14, "ABCDE", "             ABC", "                ", 1, 16},
        {1, 17, "XYZ", "                ", "                ", 1, 16},
        {2, 1, "Hello", "                ", "Hello           ", 2, 6},
        {0, 3, "ab", "                ", "  ab            ", 0, 5},
        {3, 1, "cd", "                ", "cd              ", 3, 3},
        {1, 1, "", "                ", "                ", 1, 1},
        {1, 0, "", "                ", "                ", 1, 0},
        {2, 5, "0123456789abcdefXYZ", "                ", "    0123456789ab", 2, 16},
    };
    for (const auto &c : cases) {
        lcd.lcdClear();
        lcd.lcdWrite(c.row, c.column, QString::fromLatin1(c.text));
        EXPECT_EQ(lcd.rowText(1), c.row1) << c.text;
        EXPECT_EQ(lcd.rowText(2), c.row2) << c.text;
        EXPECT_EQ(lcd.CursorRow(), c.cursorRow) << c.text;
        EXPECT_EQ(lcd.CursorCol(), c.cursorCol) << c.text;
    }
    // A shorter text leaves what followed.
    lcd.lcdWrite(1, 1, "Hello");
    lcd.lcdWrite(1, 1, "Hi");
    EXPECT_EQ(lcd.rowText(1), "Hillo           ");
}

TEST_F(Lcd, AColumnBelowOneFailsBeforeAnythingChanges)
{
    // Four characters from column 4 leave the cursor at column 8 of row 2. The failing call aims
    // at row 1, so a cursor moved or a cell written too early would show.
    lcd.lcdWrite(2, 4, "keep");
    try {
        lcd.lcdWrite(1, 0, "x");
        FAIL() << "no error";
    } catch (const RunError &e) {
        EXPECT_EQ(e.number(), 9);
    }
    EXPECT_EQ(lcd.rowText(1), "                ");
    EXPECT_EQ(lcd.CursorRow(), 2);
    EXPECT_EQ(lcd.CursorCol(), 8);
}

TEST_F(Lcd, CursorIsClampedAndMovedByHomeAndClear)
{
    const struct {
        int row, col, expRow, expCol;
    } cases[] = {{0, 40, 1, 16}, {5, -3, 2, 1}, {2, 9, 2, 9}};
    // Unlike lcdWrite, lcdSetCursor pulls both values into range, rows to 1..2 and columns to
    // 1..16, so (5, -3) becomes (2, 1). The last case must stay last, since the print below starts
    // from its cursor at row 2, column 9.
    for (const auto &c : cases) {
        lcd.lcdSetCursor(c.row, c.col);
        EXPECT_EQ(lcd.CursorRow(), c.expRow);
        EXPECT_EQ(lcd.CursorCol(), c.expCol);
    }
    lcd.lcdPrint("Z");
    EXPECT_EQ(lcd.rowText(2), "        Z       ");
    lcd.lcdHome();
    EXPECT_EQ(lcd.CursorRow(), 1);
    EXPECT_EQ(lcd.CursorCol(), 1);
    lcd.lcdScrollLeft();
    EXPECT_EQ(lcd.rowText(2), "       Z        ");
    lcd.lcdScrollRight();
    lcd.lcdScrollRight();
    EXPECT_EQ(lcd.rowText(2), "         Z      ");
}

TEST_F(Lcd, BatchesRepaintOnceAtTheOuterEnd)
{
    int before = lcd.paintCount();
    lcd.lcdBeginUpdate();
    lcd.lcdBeginUpdate();
    lcd.lcdWrite(1, 1, "a");
    lcd.lcdScrollLeft();
    lcd.lcdBacklight(false);
    EXPECT_EQ(lcd.paintCount(), before);
    // Takes the depth from 2 to 1, so the three changes stay unpainted; the next end reaches 0 and
    // paints them together.
    lcd.lcdEndUpdate();
    EXPECT_EQ(lcd.paintCount(), before);
    lcd.lcdEndUpdate();
    EXPECT_EQ(lcd.paintCount(), before + 1);

    // Clear and the property setters repaint inside a batch too.
    lcd.lcdBeginUpdate();
    before = lcd.paintCount();
    lcd.lcdClear();
    lcd.setPixelColor(RGB(0, 0, 0));
    EXPECT_EQ(lcd.paintCount(), before + 2);
    lcd.lcdEndUpdate();

    // An end without a batch repaints and keeps the depth at 0.
    before = lcd.paintCount();
    lcd.lcdEndUpdate();
    EXPECT_EQ(lcd.updateDepth(), 0);
    EXPECT_EQ(lcd.paintCount(), before + 1);
}

TEST_F(Lcd, BatchDepthOverflows)
{
    for (int i = 0; i < 32767; ++i)
        lcd.lcdBeginUpdate();
    EXPECT_THROW(lcd.lcdBeginUpdate(), RunError);
    EXPECT_EQ(lcd.updateDepth(), 32767);
}

TEST_F(Lcd, LitAndUnlitDotsInTheImage)
{
    lcd.lcdWrite(1, 1, "H");
    // The reference is taken once and read again after the backlight goes off, so it has to show
    // the control's current picture, not a copy of the earlier one.
    const QImage &image = lcd.surface();
    ASSERT_EQ(image.size(), QSize(368, 96));
    EXPECT_DOUBLE_EQ(LCD16x2::scaleFor(lcd.size()), 1.0);
    const std::uint32_t glass = LCD16x2::kDefaultBacklightColor;
    const std::uint32_t unlit = LCD16x2::BlendColor(glass, LCD16x2::kDefaultPixelColor, 0.06);
    // The literal pins the blend itself. Without it, a change in BlendColor could move the
    // expected and the drawn colour together and go unnoticed.
    EXPECT_EQ(unlit, RGB(40, 157, 71));
    // "H": column 0 is 7F (rows 0..6 lit), column 1 is 08 (row 3 only).
    EXPECT_EQ(rgbAt(image, dot(1, 0, 0, 0)), LCD16x2::kDefaultPixelColor);
    EXPECT_EQ(rgbAt(image, dot(1, 0, 1, 3)), LCD16x2::kDefaultPixelColor);
    EXPECT_EQ(rgbAt(image, dot(1, 0, 1, 0)), unlit);
    EXPECT_EQ(rgbAt(image, dot(1, 0, 0, 7)), unlit); // the eighth row is never lit
    // Between two dots: the glass.
    EXPECT_EQ(rgbAt(image, dot(1, 0, 0, 0) + QPointF(1.6, 0)), glass);
    // Bezel and background.
    EXPECT_EQ(rgbAt(image, QPointF(12, 40)), RGB(10, 10, 10));
    EXPECT_EQ(rgbAt(image, QPointF(3, 3)), RGB(20, 30, 20));

    lcd.lcdBacklight(false);
    // The dot's middle is at x = 20.1, so 1.6 further is pixel column 21, in the gap before the
    // next dot, whose middle is at 23.1.
    EXPECT_EQ(rgbAt(image, dot(1, 0, 0, 0) + QPointF(1.6, 0)), RGB(30, 35, 30));
    EXPECT_EQ(rgbAt(image, dot(1, 0, 1, 0)), LCD16x2::BlendColor(RGB(30, 35, 30), LCD16x2::kDefaultPixelColor, 0.06));
}

TEST_F(Lcd, TheBlinkingCursorCellIsInverted)
{
    lcd.lcdWrite(1, 1, "H");
    lcd.lcdSetCursor(1, 1);
    lcd.lcdBlink(true);
    lcd.PaintDisplay();
    const std::uint32_t unlitOnBacklight = LCD16x2::BlendColor(LCD16x2::kDefaultBacklightColor, LCD16x2::kDefaultPixelColor, 0.06);
    EXPECT_EQ(rgbAt(lcd.surface(), dot(1, 0, 0, 0)), unlitOnBacklight);
    EXPECT_EQ(rgbAt(lcd.surface(), dot(1, 0, 1, 0)), LCD16x2::kDefaultPixelColor);
    // Moves the blink on by hand, as no event loop runs in this test; in the other phase the cell
    // is drawn normally.
    lcd.TickBlink();
    EXPECT_EQ(rgbAt(lcd.surface(), dot(1, 0, 0, 0)), LCD16x2::kDefaultPixelColor);
}

TEST_F(Lcd, CodesWithoutAGlyphDrawBlank)
{
    for (int code : {123, 124, 125, 126, 127, 31, 128, 200})
        EXPECT_EQ(LCD16x2::glyph(code), (std::array<std::uint8_t, 5>{})) << code;
    lcd.lcdWrite(1, 1, QString(QChar(0x00E9)) + QChar(0x20AC) + QStringLiteral("{"));
    for (int cell = 0; cell < 3; ++cell)
        for (int r = 0; r < 7; ++r)
            EXPECT_NE(rgbAt(lcd.surface(), dot(1, cell, 2, r)), LCD16x2::kDefaultPixelColor) << cell;
    // A character with no ANSI code shows as "?".
    lcd.lcdWrite(1, 1, QString(QChar(0x4E2D)));
    // 02 has just bit 1 set, and bit r stands for dot row r, so row 1 of column 0 is lit.
    EXPECT_EQ(rgbAt(lcd.surface(), dot(1, 0, 0, 1)), LCD16x2::kDefaultPixelColor); // "?": 02 in column 0
}

TEST_F(Lcd, PropertiesClampAndSaveOnlyWhatDiffers)
{
    lcd.setBorderStyleLCD(-5);
    EXPECT_EQ(lcd.BorderStyleLCD(), 0);
    lcd.setBorderStyleLCD(7);
    EXPECT_EQ(lcd.BorderStyleLCD(), 1);
    // Setting a property does not by itself mark it for saving: the border style ended clamped at
    // 1, its default, so nothing is written.
    EXPECT_TRUE(lcd.WriteProperties().isEmpty());
    lcd.setPixelColorDesign(RGB(255, 0, 0));
    lcd.lcdBlink(true);
    const QVariantMap saved = lcd.WriteProperties();
    EXPECT_EQ(saved.keys(), QStringList({"BlinkOn", "PixelColor"}));
    LCD16x2 other;
    other.ReadProperties(saved);
    EXPECT_EQ(other.PixelColor(), RGB(255, 0, 0));
    EXPECT_TRUE(other.BlinkOn());
    EXPECT_EQ(other.BacklightColor(), LCD16x2::kDefaultBacklightColor);
    EXPECT_TRUE(other.BacklightOn());
}

TEST_F(Lcd, ASmallControlShrinksTheDotField)
{
    lcd.resize(333, 93);
    // The width is the tighter side: 333 - 32 = 301 for a field 336 wide gives about 0.896, while
    // the height would allow 61 / 64 = 0.953.
    EXPECT_NEAR(LCD16x2::scaleFor(lcd.size()), 0.9, 0.02);
    lcd.resize(800, 200);
    EXPECT_DOUBLE_EQ(LCD16x2::scaleFor(lcd.size()), 1.0);
    EXPECT_EQ(LCD16x2::originFor(lcd.size()), QPointF(16 + (768 - 336) / 2.0, 16 + (168 - 64) / 2.0));
}

// ---- The panel window and the blocks ----------------------------------------

TEST_F(SimulationTest, WriteBothRepaintsOnceAndAFailedWriteStillEndsTheBatch)
{
    Panel16x2 &panel = simulation->lcdPanel();
    EXPECT_FALSE(panel.isVisible());
    EXPECT_EQ(panel.windowTitle(), "Virtual 16 x 2 LCD Panel");
    LCD16x2 &lcd = *panel.LCD16x21;
    int before = lcd.paintCount();
    panel.lcdWriteBoth("Hello world", "second row", 1);
    EXPECT_EQ(lcd.paintCount(), before + 1);
    EXPECT_EQ(lcd.rowText(1), "Hello world     ");

    // Column 0 makes the write throw after the batch has begun. The depth must still return to 0,
    // or the next row write would change the text without repainting.
    EXPECT_THROW(panel.lcdWriteBoth("x", "y", 0), RunError);
    EXPECT_EQ(lcd.updateDepth(), 0);
    before = lcd.paintCount();
    panel.lcdWriteRow(2, "later", 1);
    EXPECT_EQ(lcd.paintCount(), before + 1);
    EXPECT_EQ(lcd.rowText(2), "laterd row      ");
    panel.lcdClear();
    EXPECT_EQ(lcd.rowText(2), QString(16, ' '));
}

TEST_F(SimulationTest, vLcdPanelLaysItsRowsOverWhatWasShown)
{
    run.setVar("greeting", "Hello");
    EXPECT_EQ(step("vLCDPANEL", {"greeting", "0123456789abcdefgh"}), "");
    // The window was made hidden and shows the text when opened.
    ASSERT_TRUE(simulation->lcdPanelIfLoaded());
    EXPECT_FALSE(simulation->lcdPanelIfLoaded()->isVisible());
    EXPECT_EQ(step("vLCDPANEL", {"Hi", ""}), "");
    simulation->showLcdPanel();
    LCD16x2 &lcd = *simulation->lcdPanelIfLoaded()->LCD16x21;
    EXPECT_TRUE(simulation->lcdPanelIfLoaded()->isVisible());
    EXPECT_EQ(lcd.rowText(1), "Hillo           ");
    EXPECT_EQ(lcd.rowText(2), "0123456789abcdef");

    // Closed, it comes back cleared.
    simulation->lcdPanelIfLoaded()->close();
    settle();
    EXPECT_FALSE(simulation->lcdPanelIfLoaded());
    EXPECT_EQ(simulation->lcdPanel().LCD16x21->rowText(1), QString(16, ' '));
}

TEST_F(SimulationTest, PanelPlacesItselfNearTheTopRight)
{
    // x is screen width minus window width minus 632, here 308, and y a seventh of the spare
    // height, 780 / 7 = 111. On the 800 px screen x would be -172, so it is held at 0.
    EXPECT_EQ(Panel16x2::placement(QSize(1280, 900), QSize(340, 120)), QPoint(1280 - 340 - 632, (900 - 120) / 7));
    EXPECT_EQ(Panel16x2::placement(QSize(800, 600), QSize(340, 120)), QPoint(0, 68));
}

TEST_F(SimulationTest, LcdPanelSendsBothLinesToTheBoard)
{
    TemporaryDataRoot home;
    SimulatedBoard device;
    device.mapAs(7);
    BoardLink link(program);
    ASSERT_TRUE(link.port.SerOpen(7));
    run.setBoardPort(&link);
    run.setVar("v", "3.14159");
    // The digit 4 opens the first line and 5 the second; a text is padded to 16 characters and
    // ends in a newline, but a longer one is sent whole. A third value of "1" formats the second
    // line as a number: 3.14159 gives "3.14", 7 gives "7." and 0.25 gives ".25".
    const struct {
        std::initializer_list<QString> params;
        QByteArray bytes;
    } cases[] = {
        {{"Hello", "World", "0"}, "4Hello           \n5World           \n"},
        {{"12345678901234567890", "", ""}, "412345678901234567890\n5                \n"},
        {{"T", "v", "1"}, "4T               \n53.14            \n"},
        {{"T", "7", "1"}, "4T               \n57.              \n"},
        {{"T", "0.25", "1"}, "4T               \n5.25             \n"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(step("LCDPANEL", c.params), "");
        // The condition is false on every call, so this is a plain wait that gives surplus bytes
        // time to arrive as well.
        SimulatedBoard::waitFor([] { return false; }, 20);
        EXPECT_EQ(device.received(), c.bytes);
        device.clearReceived();
    }
    // The link is local to this test while run belongs to the fixture, so the pointer is taken
    // back before the link is destroyed.
    run.setBoardPort(nullptr);
    link.port.SerClose();
}

TEST_F(SimulationTest, TheLcdPanelKeepsSixteenCharactersOfALongValue)
{
    // The LCD keeps and draws 16 characters a row, whatever it is given.
    const QString first(524288, u'a'), second(600000, u'b');
    run.setVar("first", first);
    run.setVar("second", second);
    simulation->showLcdPanel();
    EXPECT_EQ(step("vLCDPANEL", {"first", "second"}), "");
    Panel16x2 &panel = *simulation->lcdPanelIfLoaded();
    EXPECT_EQ(panel.LCD16x21->rowText(1), QString(16, u'a'));
    EXPECT_EQ(panel.LCD16x21->rowText(2), QString(16, u'b'));
    const QStringList overlong = overlongTexts(&panel);
    EXPECT_TRUE(overlong.isEmpty()) << overlong.join('\n').toStdString();
    EXPECT_EQ(run.getVar("first"), first);
    EXPECT_EQ(run.getVar("second"), second);
}
