#pragma once
// The main window's editing controls and state: the palette's pictures,
// panes and markers, the canvas pop-up, the block menu, the "Control
// Blocks" menu, the Auto Connect switch, and what the mouse handlers keep
// between events. Built by frmMain::buildEditor.
#include "editor/palette.h"
#include "editor/property_dialogs.h"

#include <QAbstractButton>
#include <array>
#include <cstdint>

class QAction;
class QFrame;
class QLabel;
class QMenu;

// A clickable palette picture; the hand cursor shows over it.
class PaletteButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit PaletteButton(QWidget *parent = nullptr);
    void setPicture(const QPixmap &picture);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPixmap mPicture;
};

// Who gets the moves and the release of the pressed button: a block index,
// or one of these.
inline constexpr int kCaptureNone = -2;
inline constexpr int kCaptureCanvas = -1;

struct EditorControls {
    // ---- Palette ----
    std::array<PaletteButton *, kPaletteEntryCount> Image10{}; // the block pictures, by palette index
    PaletteButton *Image35 = nullptr; // Text blocks
    PaletteButton *Image30 = nullptr; // Math blocks
    PaletteButton *Image37 = nullptr; // Sub Program blocks
    PaletteButton *Image8 = nullptr;  // Virtual Control blocks
    PaletteButton *Image29 = nullptr; // Arduino Control blocks
    PaletteButton *TimerBlock = nullptr;
    PaletteButton *wIOT = nullptr;    // element 25 of its array
    PaletteButton *WR = nullptr;      // Blynk
    QLabel *Label4 = nullptr;         // "Control"
    // The seven panes, by PalettePlace (index 0, the column, is unused).
    std::array<QFrame *, kPaneCount + 1> panes{};
    // Selection markers Shape1(0..7).
    std::array<QFrame *, kMarkerCount> Shape1{};
    // The window shows the armed tool's cursor.
    bool customCursor = false;

    // ---- Menus ----
    QMenu *mnuCBlocks = nullptr;      // "Control Blocks"
    QAction *AutoConnect = nullptr;   // Option > Auto Connect (checkable)
    QLabel *Label14 = nullptr;        // "Auto Connect ON" / "OFF"
    // The canvas pop-up `mnupopup`.
    QMenu *mnupopup = nullptr;
    QAction *mnuCancel = nullptr, *mRun = nullptr, *mnustop = nullptr, *mnupause = nullptr,
            *mnucontinue = nullptr, *mnuDIO = nullptr, *mnupcounter = nullptr, *mnupconsole = nullptr;
    // The block menu.
    QMenu *blockMenu = nullptr;
    QAction *mnucline = nullptr, *mnuDelLine = nullptr, *mnuDelBlock = nullptr, *mnukil = nullptr,
            *mnuChangeBackColor = nullptr, *mnuChangeTextColor = nullptr, *mnuChangeBorderColor = nullptr,
            *mnuChangeSize = nullptr, *mnuCaptionline = nullptr, *mnuedit = nullptr;

    // ---- Mouse state ----
    std::int32_t mGrabXL = 0, mGrabYL = 0; // press point inside the block picture
    // Who gets the moves and the release of the pressed button.
    int capture = kCaptureNone;
    // The block picture that has the keyboard focus (-1: the canvas).
    int focusedShape = -1;

    // ---- Property dialogs ----
    StandInPropertyDialogs standIn;
    PropertyDialogs *dialogs = nullptr;
};

class frmMain;
// Routes the canvas view's mouse and key signals to the window's handlers:
// presses on the empty canvas to WorkSpace_MouseDown, presses on a block to
// its picture's handlers, moves and the release to whoever got the press.
void installCanvasRouting(frmMain &window);
// Hides the seven palette panes.
void hidePalettePanes(EditorControls &ed);
// Shows the selection marker 0..7 alone; kMarkersAllHidden hides them all,
// kMarkersUnchanged leaves them as they are.
void showPaletteMarker(EditorControls &ed, int marker);
