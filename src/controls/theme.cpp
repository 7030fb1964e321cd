#include "controls/theme.h"

// The three themes, one column each:
//   field                 Factory          Light            Dark
//   clrFormBack           255,255,255      255,255,255      96,96,96
//   clrCanvasBack         255,255,255      255,255,255      96,96,96
//   clrPanelBack          0,152,157        240,242,245      83,83,83
//   clrFrameBack          0,152,157        240,242,245      83,83,83
//   clrListBack           255,255,255      255,255,255      62,62,66
//   clrListText           45,45,45         45,45,45         255,255,255
//   clrEditBack           255,255,255      255,255,255      62,62,66
//   clrEditText           62,62,66         62,62,66         255,255,255
//   clrComboBack          255,255,255      255,255,255      255,255,255
//   clrLabelText          220,220,220      45,45,45         220,220,220
//   clrConnector          62,62,66         62,62,66         253,255,255
//   clrDotBack, clrDotFill  as clrConnector
//   picTheme              logo 1           logo 2           logo 3
//   clrScrollTrack        230,230,230      240,240,240      75,75,75
//   clrScrollThumb        180,180,180      180,180,180      95,95,95
//   clrScrollThumbDown    0,122,204        0,120,215        0,122,204
//   clrScrollBorder       170,170,170      210,210,210      70,70,70
//   clrScrollButton       248,248,248      230,230,230      75,75,75
//   clrScrollArrow        95,95,95         95,95,95         240,240,240
//   clrScrollTrackBorder  as clrScrollTrack

ThemeColorSet &ThemeColors()
{
    static ThemeColorSet colors;
    return colors;
}

void SetFactoryTheme()
{
    ThemeColorSet &t = ThemeColors();
    t.clrFormBack = RGB(255, 255, 255);
    t.clrCanvasBack = RGB(255, 255, 255);
    t.clrPanelBack = RGB(0, 152, 157);
    t.clrFrameBack = RGB(0, 152, 157);
    t.clrListBack = RGB(255, 255, 255);
    t.clrListText = RGB(45, 45, 45);
    t.clrEditBack = RGB(255, 255, 255);
    t.clrEditText = RGB(62, 62, 66);
    t.clrComboBack = RGB(255, 255, 255);
    t.clrLabelText = RGB(220, 220, 220);
    t.clrConnector = RGB(62, 62, 66);
    t.clrDotBack = RGB(62, 62, 66);
    t.clrDotFill = RGB(62, 62, 66);
    t.picTheme = 1;
    t.clrScrollTrack = RGB(230, 230, 230);
    t.clrScrollThumb = RGB(180, 180, 180);
    t.clrScrollThumbDown = RGB(0, 122, 204);
    t.clrScrollBorder = RGB(170, 170, 170);
    t.clrScrollButton = RGB(248, 248, 248);
    t.clrScrollArrow = RGB(95, 95, 95);
    t.clrScrollTrackBorder = RGB(230, 230, 230);
}

void SetLightTheme()
{
    ThemeColorSet &t = ThemeColors();
    t.clrFormBack = RGB(255, 255, 255);
    t.clrCanvasBack = RGB(255, 255, 255);
    t.clrPanelBack = RGB(240, 242, 245);
    t.clrFrameBack = RGB(240, 242, 245);
    t.clrListBack = RGB(255, 255, 255);
    t.clrListText = RGB(45, 45, 45);
    t.clrEditBack = RGB(255, 255, 255);
    t.clrEditText = RGB(62, 62, 66);
    t.clrComboBack = RGB(255, 255, 255);
    t.clrLabelText = RGB(45, 45, 45);
    t.clrConnector = RGB(62, 62, 66);
    t.clrDotBack = RGB(62, 62, 66);
    t.clrDotFill = RGB(62, 62, 66);
    t.picTheme = 2;
    t.clrScrollTrack = RGB(240, 240, 240);
    t.clrScrollThumb = RGB(180, 180, 180);
    t.clrScrollThumbDown = RGB(0, 120, 215);
    t.clrScrollBorder = RGB(210, 210, 210);
    t.clrScrollButton = RGB(230, 230, 230);
    t.clrScrollArrow = RGB(95, 95, 95);
    t.clrScrollTrackBorder = RGB(240, 240, 240);
}

void SetDarkTheme()
{
    ThemeColorSet &t = ThemeColors();
    t.clrFormBack = RGB(96, 96, 96);
    t.clrCanvasBack = RGB(96, 96, 96);
    t.clrPanelBack = RGB(83, 83, 83);
    t.clrFrameBack = RGB(83, 83, 83);
    t.clrListBack = RGB(62, 62, 66);
    t.clrListText = RGB(255, 255, 255);
    t.clrEditBack = RGB(62, 62, 66);
    t.clrEditText = RGB(255, 255, 255);
    t.clrComboBack = RGB(255, 255, 255);
    t.clrLabelText = RGB(220, 220, 220);
    t.clrConnector = RGB(253, 255, 255);
    t.clrDotBack = RGB(253, 255, 255);
    t.clrDotFill = RGB(253, 255, 255);
    t.picTheme = 3;
    t.clrScrollTrack = RGB(75, 75, 75);
    t.clrScrollThumb = RGB(95, 95, 95);
    t.clrScrollThumbDown = RGB(0, 122, 204);
    t.clrScrollBorder = RGB(70, 70, 70);
    t.clrScrollButton = RGB(75, 75, 75);
    t.clrScrollArrow = RGB(240, 240, 240);
    t.clrScrollTrackBorder = RGB(75, 75, 75);
}
