#pragma once
// The colour themes of the main window: one record of colours that a setter
// fills and the main window's ApplyTheme copies onto its controls. Factory
// (white canvas, teal panels) is the start-up theme; Light has pale
// grey-blue panels, Dark grey canvas and panels with light text. The theme
// is not stored: every start begins with Factory.
#include "platform/win_color.h"

#include <cstdint>

struct ThemeColorSet {
    std::uint32_t clrFormBack = 0;
    std::uint32_t clrCanvasBack = 0;
    std::uint32_t clrPanelBack = 0;
    std::uint32_t clrFrameBack = 0;
    std::uint32_t clrListBack = 0;
    std::uint32_t clrListText = 0;
    std::uint32_t clrEditBack = 0;
    std::uint32_t clrEditText = 0;
    std::uint32_t clrComboBack = 0;
    std::uint32_t clrLabelText = 0;
    std::uint32_t clrConnector = 0;
    std::uint32_t clrDotBack = 0;
    std::uint32_t clrDotFill = 0;
    int picTheme = 0; // 0 no logo, 1 Factory, 2 Light, 3 Dark logo
    std::uint32_t clrScrollTrack = 0;
    std::uint32_t clrScrollThumb = 0;
    std::uint32_t clrScrollThumbDown = 0;
    std::uint32_t clrScrollBorder = 0;
    std::uint32_t clrScrollButton = 0;
    std::uint32_t clrScrollArrow = 0;
    std::uint32_t clrScrollTrackBorder = 0;
};

// The current theme; empty (all 0, no logo) until a setter runs.
ThemeColorSet &ThemeColors();

void SetFactoryTheme();
void SetLightTheme();
void SetDarkTheme();
