#pragma once
// The texts of a WINDOW block, read without any window (`winModule`):
//
//   zParam1  client size   W|H|                     twips
//   zParam2  objects       one GuiObjectRecord after the other:
//            TYPE|ID|TEXT|X|Y|W|H|FUNCTION1|FUNCTION2|
//   zParam3  functions     on-load name|on-resize name|
//
// A field is the text before the next "|", taken as it stands (no blanks
// removed, nothing escaped); with no "|" left a field is empty and the rest
// stays. The records end at the first empty TYPE, which is also where a
// record cut short after its TYPE ends them. X, Y, W and H are read as
// numbers, rounded to whole twips (halves to even) and must lie in
// -32768..32767 (else error 6, Overflow).
//
// Twips are the window's unit: 1440 a logical inch, so that twips per
// pixel are 1440 / the screen's logical dots per inch (15 at 96 DPI). Both
// the window and its property assignments take them from here.
#include <QSizeF>
#include <QString>
#include <cstdint>
#include <optional>

// The text before the first delimiter; `text` keeps what follows it. ""
// when the delimiter does not occur, and `text` stays as it is.
QString NextToken(QString &text, const QString &delimiter);

// One object of a WINDOW block.
struct GuiObjectRecord {
    QString TYPE;
    QString ID;
    QString TEXT;
    std::int16_t X = 0;
    std::int16_t Y = 0;
    std::int16_t W = 0; // below 1: the type's template width
    std::int16_t H = 0; // below 1: the type's template height
    QString FUNCTION1;
    QString FUNCTION2;
};

// Takes the next record off the front of `spec`; nothing once the TYPE
// field is empty. A coordinate out of range is a RunError (6).
std::optional<GuiObjectRecord> NextGuiObjectRecord(QString &spec);

// The client size W x H in twips that zParam1 gives (read as numbers, not
// rounded; empty fields are 0).
QSizeF ReadClientSize(QString spec);

// The screen's twips per pixel across and down.
double TwipsPerPixelX();
double TwipsPerPixelY();
