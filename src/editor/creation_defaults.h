#pragma once
// What a new block of each tool keyword gets: its outline and size, the
// property dialog that types it, and the background and text colours it is
// given once the dialog has closed. One row per creation case, in the order
// the keywords are matched; every kept block also gets a white border.
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

// Windows system-colour references, stored in the block as they are.
inline constexpr std::uint32_t kSysWindow = 0x80000005;        // window background
inline constexpr std::uint32_t kSysWindowText = 0x80000008;    // window text
inline constexpr std::uint32_t kSysHighlightText = 0x8000000E; // highlight text

struct CreationRow {
    std::vector<const char *> keywords; // compared exactly, case included
    std::int16_t outline;               // outline code given to AddShape
    std::int16_t width;
    std::int16_t height;
    std::uint32_t background;             // bgColor after the dialog
    std::optional<std::uint32_t> text;    // TextColor after the dialog; none keeps black
    const char *dialog;                   // the property dialog's form name; nullptr: none
    std::vector<const char *> types;      // the block types the dialog can leave
};

// The rows in matching order.
const std::vector<CreationRow> &creationDefaults();
// The row whose keywords hold the keyword (exact), nullptr for none.
const CreationRow *findCreationRow(const QString &keyword);
// The block type a keyword stands for when no dialog chooses: the keyword
// itself when it is a block type, else the first type of its row.
QString defaultTypeForKeyword(const QString &keyword);

// The creation colour of every kept block's border.
inline constexpr std::uint32_t kCreationBorder = 0xFFFFFF;
