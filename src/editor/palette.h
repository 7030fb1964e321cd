#pragma once
// The block palette as data: the 58 entries with their tool keywords,
// places, tooltips, cursors and selection markers; the buttons of the left
// column; the seven fly-out panes; the "Control Blocks" menu items that arm
// entries. The main window builds its palette controls from these tables
// (editor_palette.cpp) and draws every picture itself.
#include <QFont>
#include <QRectF>
#include <QString>
#include <array>
#include <vector>

class QCursor;
class QPixmap;
class QSize;

// Where an entry or a button sits: the left column or one of the panes.
enum class PalettePlace { Column, Frame2, Frame4, Frame5, Frame6, Frame8, Frame9, Frame10 };
inline constexpr int kPaneCount = 7;

// The six cursor pictures of an armed tool (imgRect, imgOval, ...).
enum class ToolCursor { Rect, Oval, Parall, Diamond, Circle, Func };

// What choosing an entry does to the selection markers 0..7.
inline constexpr int kMarkersUnchanged = -1;
inline constexpr int kMarkersAllHidden = -2;
inline constexpr int kMarkerCount = 8;

struct PaletteEntry {
    int index;            // Image10(index)
    const char *keyword;  // the tool keyword it arms
    PalettePlace place;
    const char *tooltip;
    ToolCursor cursor;
    int marker;           // 0..7, kMarkersUnchanged or kMarkersAllHidden
    const char *label;    // the short text drawn on the entry's picture
    bool reachable;       // false: lies outside its pane, cannot be clicked
};

inline constexpr int kPaletteEntryCount = 58;
const std::array<PaletteEntry, kPaletteEntryCount> &paletteEntries();
// The entry that arms the keyword, nullptr for none.
const PaletteEntry *findPaletteEntry(const QString &keyword);

// A button of the left column: a palette entry (paletteIndex >= 0), the Sub
// Program button, or a group button that shows a pane.
enum class ColumnKind { Entry, SubProgram, Group };
struct ColumnButton {
    int top;
    const char *control;  // Image10, Image35, Image30, Image37, Image8, ...
    const char *tooltip;
    ColumnKind kind;
    int paletteIndex;     // Entry: the index; otherwise -1
    PalettePlace pane;    // Group: the pane it shows
    int marker;           // Group and SubProgram: marker shown (kMarkersUnchanged: none)
    int width, height;
    const char *label;    // Group and SubProgram: text on the picture
};
const std::vector<ColumnButton> &paletteColumn();
// The tops of the heading "FLOWCHART" and of the label "Control".
inline constexpr int kColumnHeadingTop = 4;
inline constexpr int kColumnControlLabelTop = 302;

struct PalettePane {
    PalettePlace pane;
    const char *name;       // Frame8, Frame2, ...
    const char *title;
    const char *titleLabel; // Label13, Label20, ...
    int top;
    int height;
    int entryWidth, entryHeight;
    std::vector<int> entries; // palette indexes, top to bottom
};
// The panes in the order they are hidden (Frame5, Frame2, Frame4, Frame6,
// Frame8, Frame9, Frame10).
const std::vector<PalettePane> &palettePanes();
inline constexpr int kPaneLeft = 5;
inline constexpr int kPaneWidth = 81;

// The "Control Blocks" menu: items that arm an entry.
struct ControlBlocksItem {
    const char *name;
    const char *caption;
    int paletteIndex;
};
const std::vector<ControlBlocksItem> &controlBlocksMenu();

// The 32 x 32 picture of a tool cursor and the cursor made of it (hot spot
// in the middle).
QPixmap toolCursorPicture(ToolCursor cursor);
QCursor toolCursor(ToolCursor cursor);
// The picture of an entry: its block outline in its creation colours with
// its label; of a column button with a label.
QPixmap paletteEntryPicture(const PaletteEntry &entry, const QSize &size);
QPixmap paletteButtonPicture(const QString &label, const QSize &size, bool hexagon);
// Where a picture of `size` writes its label.
QRectF paletteLabelRect(const QSize &size);
// The label font: Arial bold, 11 pixels (10 for a label of more than eight
// characters), smaller, down to 7, until the whole label fits `room`
// (wrapped between words, centred).
QFont paletteLabelFont(const QString &text, const QSizeF &room);
