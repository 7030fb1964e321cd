/*
 * Checks the colour picker in two layers: the free functions that convert colours and pointer
 * positions, then the dialog built on them. The arithmetic is tested with plain numbers and a
 * small image. The dialog tests load a colour first and then call the event handlers directly, so
 * no real mouse input is needed. A colour goes from the selected value through hue, saturation and
 * value to the marker, the text fields and the preview, and picks on the map or the value bar go
 * the other way. The last tests follow how the dialog ends, which result it leaves and how the
 * modal call returns.
 */
#include "controls/color_picker.h"
#include "controls/pick_surface.h"
#include "platform/win_color.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <cmath>
#include <gtest/gtest.h>

namespace {

QColor at(const QImage &image, int x, int y)
{
    return image.pixelColor(x, y);
}

} // namespace

TEST(ColourMaths, HsvToRgbAndBack)
{
    // Hue is in degrees, saturation and value run from 0 to 1. White, black and grey have no hue,
    // and the conversion gives 0 for it as well as for their saturation.
    struct Row {
        std::uint32_t colour;
        double h, s, v;
    };
    const Row rows[] = {
        {RGB(255, 0, 0), 0, 1, 1},
        {RGB(255, 255, 255), 0, 0, 1},
        {RGB(0, 0, 0), 0, 0, 0},
        {RGB(0, 255, 0), 120, 1, 1},
        {RGB(0, 0, 255), 240, 1, 1},
        {RGB(255, 0, 255), 300, 1, 1},
        {RGB(128, 128, 128), 0, 0, 128.0 / 255},
    };
    for (const Row &r : rows) {
        // The outputs start at -1, a value no conversion yields, so one left unwritten shows up as
        // a failure.
        double h = -1, s = -1, v = -1;
        RGBToHSVValues(r.colour, h, s, v);
        EXPECT_DOUBLE_EQ(h, r.h) << std::hex << r.colour;
        EXPECT_DOUBLE_EQ(s, r.s) << std::hex << r.colour;
        EXPECT_DOUBLE_EQ(v, r.v) << std::hex << r.colour;
        // The way back must give the same colour exactly, so rounding to bytes may not lose a
        // step: 128 / 255 times 255 is 128 again.
        EXPECT_EQ(HSVToRGB(h, s, v), r.colour) << std::hex << r.colour;
    }
}

TEST(ColourMaths, AnOrangeKeepsItsHue)
{
    // Red is the largest part and blue the smallest, so the hue is 60 * (100 - 0) / (255 - 0) =
    // 23.53. At value 0.5 the parts become 127.5 and 50, and the first is rounded up to 128.
    double h = 0, s = 0, v = 0;
    RGBToHSVValues(RGB(255, 100, 0), h, s, v);
    EXPECT_NEAR(h, 23.53, 0.01);
    // A pick on the value bar keeps that hue: darker, but still orange.
    EXPECT_EQ(HSVToRGB(h, s, 0.5), RGB(128, 50, 0));
    // Hue 360 is red again (the last sector).
    EXPECT_EQ(HSVToRGB(360, 1, 1), RGB(255, 0, 0));
}

TEST(ColourMaths, PicksOnTheMapAreClampedAndRounded)
{
    // A pick is clamped to the 256 x 300 map and rounded to a whole pixel first; hue and
    // saturation are then taken from that marker, not from the raw position. Column 255 is hue 360
    // and row 299 is saturation 0. So x = 127.5 becomes column 128 and hue 128 * 360 / 255 =
    // 180.7, while 126.5 goes down to 126.
    struct Row {
        double x, y;
        QPoint marker;
        double h, s;
    };
    const Row rows[] = {
        {-20, -3, {0, 0}, 0, 1},
        {300, 400, {255, 299}, 360, 0},
        {127.5, 0.5, {128, 0}, 128 * 360.0 / 255, 1}, // halves to even
        {126.5, 149.5, {126, 150}, 126 * 360.0 / 255, 1 - 150.0 / 299},
    };
    for (const Row &r : rows) {
        const MapPick pick = PickOnMapAt(r.x, r.y, 256, 300);
        EXPECT_EQ(pick.marker, r.marker) << r.x << "," << r.y;
        EXPECT_DOUBLE_EQ(pick.H, r.h) << r.x;
        EXPECT_DOUBLE_EQ(pick.S, r.s) << r.y;
    }
    // The bar is 297 rows high with value 1 at row 0 and value 0 at row 296, so row 148 is 1 - 148
    // / 296 = 0.5. Positions outside are clamped to the ends.
    EXPECT_DOUBLE_EQ(ValueOnBar(-5, 297), 1);
    EXPECT_DOUBLE_EQ(ValueOnBar(1000, 297), 0);
    EXPECT_DOUBLE_EQ(ValueOnBar(148, 297), 0.5);
}

TEST(ColourMaths, TheMarkerInvertsAndLeavesItsCentre)
{
    QImage image(20, 20, QImage::Format_RGB32);
    image.fill(QColor(10, 20, 30));
    // Each arm of the cross runs from 5 pixels before the centre to 4 pixels after it, here 5 to
    // 14. Inverting takes 10, 20, 30 to 245, 235, 225, and the pixel shared by both arms is turned
    // back by the second pass.
    InvertMarker(image, QPoint(10, 10));
    EXPECT_EQ(at(image, 10, 10), QColor(10, 20, 30)) << "the centre is inverted twice";
    EXPECT_EQ(at(image, 5, 10), QColor(245, 235, 225));
    EXPECT_EQ(at(image, 14, 10), QColor(245, 235, 225));
    EXPECT_EQ(at(image, 15, 10), QColor(10, 20, 30)) << "no end point";
    EXPECT_EQ(at(image, 10, 5), QColor(245, 235, 225));
    EXPECT_EQ(at(image, 10, 15), QColor(10, 20, 30));
    // At a corner the cross is cut off by the edges.
    InvertMarker(image, QPoint(0, 0));
    EXPECT_EQ(at(image, 4, 0), QColor(245, 235, 225));
}

struct Picker : ::testing::Test {
    ColorPicker picker;

    // Sets the picker up as a caller would: the colour goes in before LoadSelectedColor reads it,
    // and the result is preset to 2, the value Cancel gives, so a dialog closed in another way
    // counts as cancelled.
    void load(std::uint32_t colour)
    {
        picker.SelectedColor = colour;
        picker.LoadSelectedColor();
        picker.DialogResult = 2;
    }
};

TEST_F(Picker, OpensNarrowWithTheMapHidden)
{
    EXPECT_EQ(picker.windowTitle(), "Quellon 6 Color Picker");
    EXPECT_FALSE(picker.mapShown());
    EXPECT_EQ(picker.cmdShowMap->text(), "Display Color Map");
    EXPECT_EQ(picker.width(), 474);
    EXPECT_EQ(picker.picHSV->size(), QSize(256, 300));
    // The cache has a quarter of the map's width and height: 64 * 4 = 256 and 75 * 4 = 300.
    EXPECT_EQ(picker.picCache().size(), QSize(64, 75));
    // No colour has been loaded yet, so this is the starting position and not one computed from a
    // colour.
    EXPECT_EQ(picker.marker(), QPoint(255, 0));
    EXPECT_DOUBLE_EQ(picker.V(), 1);
    // The swatches are addressed by index in the tests below, so their order matters: 10 is red
    // here, and later 26 is a green and 43 is blue.
    EXPECT_EQ(picker.picPalette[10]->backColor(), RGB(255, 0, 0));
    EXPECT_EQ(picker.picPalette[63]->backColor(), RGB(220, 20, 60));

    picker.cmdShowMap_Click();
    EXPECT_TRUE(picker.mapShown());
    EXPECT_EQ(picker.cmdShowMap->text(), "Hide Color Map");
    EXPECT_EQ(picker.width(), 760);
    picker.cmdShowMap_Click();
    EXPECT_EQ(picker.cmdShowMap->text(), "Display Color Map");
    EXPECT_EQ(picker.width(), 474);
}

TEST_F(Picker, LoadingAColourPlacesTheMarker)
{
    // Full saturation is the top row and hue 0 the left column, so pure red sits in the top left
    // corner.
    load(RGB(255, 0, 0));
    EXPECT_DOUBLE_EQ(picker.H(), 0);
    EXPECT_EQ(picker.marker(), QPoint(0, 0));
    EXPECT_EQ(picker.lblHex->text(), "FF0000") << "red, green, blue from the start";
    EXPECT_EQ(picker.txtR->text(), "255");
    EXPECT_EQ(picker.txtB->text(), "0");
    EXPECT_EQ(picker.picPreview->backColor(), RGB(255, 0, 0));
    EXPECT_EQ(picker.SelectedColor, RGB(255, 0, 0)) << "the colour is not recomputed";

    // White has saturation 0, which is the bottom row, 299.
    load(RGB(255, 255, 255));
    EXPECT_EQ(picker.marker(), QPoint(0, 299));

    // Hue 23.53 lies at column 23.53 * 255 / 360 = 16.67, which rounds to 17.
    load(RGB(255, 100, 0));
    EXPECT_NEAR(picker.H(), 23.53, 0.01);
    EXPECT_EQ(picker.marker(), QPoint(17, 0));
    EXPECT_EQ(picker.lblHex->text(), "FF6400");

    // The white blocks' system window colour shows as the white it stands
    // for, and comes back as it went in.
    load(0x80000005);
    EXPECT_EQ(picker.txtR->text(), "255");
    EXPECT_EQ(picker.txtB->text(), "255");
    EXPECT_EQ(picker.lblHex->text(), "FFFFFF");
    EXPECT_EQ(picker.marker(), QPoint(0, 299));
    EXPECT_EQ(picker.SelectedColor, 0x80000005u);

    // Black: value 0 and a black map.
    load(RGB(0, 0, 0));
    EXPECT_DOUBLE_EQ(picker.V(), 0);
    EXPECT_EQ(picker.picCache().pixelColor(30, 30), QColor(0, 0, 0));
}

TEST_F(Picker, TheMapShowsTheCacheFourfoldWithTheMarkerInverted)
{
    load(RGB(0, 255, 0)); // hue 120: the marker at (85, 0)
    const QImage map = picker.picHSV->image();
    ASSERT_EQ(map.size(), QSize(256, 300));
    // A map pixel comes from the cache pixel at a quarter of its coordinates, rounded down: 3 / 4
    // = 0 and 297 / 4 = 74, then 200 / 4 = 50 and 150 / 4 = 37. Both points lie clear of the
    // marker's cross.
    EXPECT_EQ(map.pixelColor(3, 297), picker.picCache().pixelColor(0, 74));
    EXPECT_EQ(map.pixelColor(200, 150), picker.picCache().pixelColor(50, 37));
    // Column 81 is four pixels left of the marker at 85 and so on its horizontal arm. The centre
    // itself would not do, since it is inverted twice and looks untouched.
    const QColor under = picker.picCache().pixelColor(81 / 4, 0);
    EXPECT_EQ(map.pixelColor(81, 0), QColor(255 - under.red(), 255 - under.green(), 255 - under.blue()));
}

TEST_F(Picker, PicksOnTheMapAndTheValueBar)
{
    load(RGB(255, 255, 255));
    // The value is still 1 from the white loaded before, so the top left corner gives full red.
    picker.picHSV_MouseDown(0, 0);
    EXPECT_EQ(picker.SelectedColor, RGB(255, 0, 0));
    EXPECT_EQ(picker.lblHex->text(), "FF0000");
    picker.picHSV_MouseMove(-40, 600); // still dragging: clamped to the last row
    EXPECT_EQ(picker.marker(), QPoint(0, 299));
    EXPECT_EQ(picker.SelectedColor, RGB(255, 255, 255));
    picker.picHSV_MouseUp();
    picker.picHSV_MouseMove(100, 100);
    EXPECT_EQ(picker.marker(), QPoint(0, 299)) << "moves after the release pick nothing";

    picker.picHSV_MouseDown(0, 0);
    // Row 148 of the bar is value 0.5, and 255 * 0.5 = 127.5 is rounded to 128. Hue and saturation
    // stay as the map pick left them.
    picker.picLum_MouseDown(148); // half the value
    EXPECT_DOUBLE_EQ(picker.V(), 0.5);
    EXPECT_EQ(picker.SelectedColor, RGB(128, 0, 0));
    EXPECT_EQ(picker.txtR->text(), "128");
    EXPECT_EQ(picker.picCache().pixelColor(0, 0), QColor(128, 0, 0)) << "the map follows the value";
    // The bar runs from the hue at full value down to black, so its top stays 255 although the
    // chosen value is now 0.5.
    EXPECT_EQ(picker.picLum->image().pixelColor(5, 0), QColor(255, 0, 0));
    EXPECT_EQ(picker.picLum->image().pixelColor(5, 296), QColor(0, 0, 0));
    picker.picLum_MouseUp();
}

TEST_F(Picker, SwatchesChooseWithoutMovingTheMarker)
{
    load(RGB(255, 255, 255));
    // A swatch changes the colour, the fields and the preview but leaves the marker where white
    // put it. It does not accept the dialog either, so the result remains 2.
    picker.picPalette_Click(10);
    EXPECT_EQ(picker.SelectedColor, RGB(255, 0, 0));
    EXPECT_EQ(picker.lblHex->text(), "FF0000");
    EXPECT_EQ(picker.txtR->text(), "255");
    EXPECT_EQ(picker.picPreview->backColor(), RGB(255, 0, 0));
    EXPECT_EQ(picker.marker(), QPoint(0, 299));
    EXPECT_EQ(picker.DialogResult, 2);
}

TEST_F(Picker, ADoubleClickClosesWithSelectAfterTheTimer)
{
    load(RGB(255, 255, 255));
    picker.show();
    // A double click begins with an ordinary click, so the handlers are called in that order; the
    // colour comes from the first one.
    picker.picPalette_Click(43);
    picker.picPalette_DblClick(43);
    EXPECT_EQ(picker.DialogResult, 1);
    EXPECT_EQ(picker.SelectedColor, RGB(0, 0, 255));
    EXPECT_TRUE(picker.tmrCloseDialog->isActive());
    EXPECT_TRUE(picker.isVisible()) << "not inside the double click";
    // The handler is called directly instead of waiting for the timer. It has to stop the timer as
    // well as hide the dialog.
    picker.tmrCloseDialog_Timer();
    EXPECT_FALSE(picker.tmrCloseDialog->isActive());
    EXPECT_FALSE(picker.isVisible());
}

TEST_F(Picker, SelectCancelAndTheCloseBox)
{
    load(RGB(1, 2, 3));
    picker.show();
    picker.cmdOK_Click();
    EXPECT_EQ(picker.DialogResult, 1);
    EXPECT_FALSE(picker.isVisible());
    picker.show();
    picker.cmdCancel_Click();
    EXPECT_EQ(picker.DialogResult, 2);

    picker.DialogResult = 2;
    picker.show();
    // Choosing a swatch and then closing the window is still no acceptance: the result stays as
    // the caller preset it.
    picker.picPalette_Click(5);
    picker.close();
    EXPECT_FALSE(picker.isVisible());
    EXPECT_EQ(picker.DialogResult, 2) << "the close box leaves the caller's 2";
}

TEST_F(Picker, TheModalShowEndsWhenTheDialogHides)
{
    load(RGB(255, 255, 255));
    // A double click while shown modally: the timer's first tick ends exec.
    QTimer::singleShot(0, &picker, [this] {
        picker.picPalette_Click(26);
        picker.picPalette_DblClick(26);
    });
    // This call blocks until the dialog hides. No test code calls the timer's handler this time,
    // so the real timer has to tick inside the modal loop for the test to go on.
    ShowColorPickerModal(picker);
    EXPECT_EQ(picker.DialogResult, 1);
    EXPECT_EQ(picker.SelectedColor, RGB(0, 192, 0));

    int shown = 0;
    // A function set here is run in place of the real modal loop, so code that opens the picker
    // can be driven without a visible dialog.
    setColorPickerShow([&shown](ColorPicker &p) {
        ++shown;
        p.cmdCancel_Click();
    });
    ShowColorPickerModal(picker);
    // The function holds a reference to the local counter and must be removed before that counter
    // goes out of scope.
    setColorPickerShow(nullptr);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(picker.DialogResult, 2);
}
