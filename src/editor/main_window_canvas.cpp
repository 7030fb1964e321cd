// The canvas scroll bars: they slide the view over the flowchart, 3 pixels
// per unit of their value. The blocks keep their canvas positions, so what
// is saved never depends on how far the canvas is scrolled.
#include "editor/main_window.h"

#include "controls/tcroll_bar.h"

namespace {
constexpr int kPixelsPerUnit = 3;
}

void frmMain::VScroll1_Change()
{
    mOldVScroll = VScroll1->Value();
    WorkSpace->setScrollOffset(HScroll1->Value() * kPixelsPerUnit, mOldVScroll * kPixelsPerUnit);
}

void frmMain::HScroll1_Change()
{
    mOldHScroll = HScroll1->Value();
    WorkSpace->setScrollOffset(mOldHScroll * kPixelsPerUnit, VScroll1->Value() * kPixelsPerUnit);
}
