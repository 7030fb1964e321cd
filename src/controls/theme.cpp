#include "controls/theme.h"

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
