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

namespace {

// One theme from its column above: the canvas takes the form's colour, the
// frames the panels', the edit boxes the lists' background, the grid dots
// the connectors' colour and the track border the track's.
struct ThemeColumn {
    std::uint32_t form, panel, list, listText, editText, label, connector;
    int logo;
    std::uint32_t track, thumb, thumbDown, border, button, arrow;
};

void setTheme(const ThemeColumn &c)
{
    ThemeColorSet &t = ThemeColors();
    t.clrFormBack = t.clrCanvasBack = c.form;
    t.clrPanelBack = t.clrFrameBack = c.panel;
    t.clrListBack = t.clrEditBack = c.list;
    t.clrListText = c.listText;
    t.clrEditText = c.editText;
    t.clrComboBack = RGB(255, 255, 255);
    t.clrLabelText = c.label;
    t.clrConnector = t.clrDotBack = t.clrDotFill = c.connector;
    t.picTheme = c.logo;
    t.clrScrollTrack = t.clrScrollTrackBorder = c.track;
    t.clrScrollThumb = c.thumb;
    t.clrScrollThumbDown = c.thumbDown;
    t.clrScrollBorder = c.border;
    t.clrScrollButton = c.button;
    t.clrScrollArrow = c.arrow;
}

} // namespace

void SetFactoryTheme()
{
    setTheme({RGB(255, 255, 255), RGB(0, 152, 157), RGB(255, 255, 255), RGB(45, 45, 45), RGB(62, 62, 66),
              RGB(220, 220, 220), RGB(62, 62, 66), 1, RGB(230, 230, 230), RGB(180, 180, 180), RGB(0, 122, 204),
              RGB(170, 170, 170), RGB(248, 248, 248), RGB(95, 95, 95)});
}

void SetLightTheme()
{
    setTheme({RGB(255, 255, 255), RGB(240, 242, 245), RGB(255, 255, 255), RGB(45, 45, 45), RGB(62, 62, 66),
              RGB(45, 45, 45), RGB(62, 62, 66), 2, RGB(240, 240, 240), RGB(180, 180, 180), RGB(0, 120, 215),
              RGB(210, 210, 210), RGB(230, 230, 230), RGB(95, 95, 95)});
}

void SetDarkTheme()
{
    setTheme({RGB(96, 96, 96), RGB(83, 83, 83), RGB(62, 62, 66), RGB(255, 255, 255), RGB(255, 255, 255),
              RGB(220, 220, 220), RGB(253, 255, 255), 3, RGB(75, 75, 75), RGB(95, 95, 95), RGB(0, 122, 204),
              RGB(70, 70, 70), RGB(75, 75, 75), RGB(240, 240, 240)});
}
