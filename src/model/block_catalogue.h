#pragma once
// The block-type catalogue: every block type the system knows, in the order
// the caption builder tests them, with the outline and size a new block of
// the type gets and the rules for its two caption lines. The palette, the
// property dialogs, the caption builder and the interpreter all take the
// type vocabulary from here.
#include <QFont>
#include <QHash>
#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

class ProgramState;
class QCoreApplication;

using BlockParams = std::array<QString, 16>; // [1]..[15], as cBlock::zParam

// A caption rule: the new text of a caption line, or nothing to leave the
// line as it is.
using CaptionRule = std::optional<QString> (*)(const BlockParams &z);

struct BlockType {
    const char *type;     // the zAction text, compared exactly
    bool fileOnly;        // no palette tool creates it; only files bring it
    std::int16_t outline; // for a new block (meaningless when fileOnly)
    std::int16_t width;
    std::int16_t height;
    const char *upper;    // fixed upper line (through TranslateText), or nullptr
    CaptionRule upperRule; // computed upper line (used when upper is nullptr)
    CaptionRule caption;  // main line; nullptr leaves it as it is
};

// All types in caption-builder order.
const std::vector<BlockType> &blockCatalogue();
// The row of a type (exact, with case), nullptr for none.
const BlockType *findBlockType(const QString &zAction);

// The width of a caption in canvas pixels: the state's measure when one is
// installed, else the metrics of BlockCaptionFont (needs a QGuiApplication), else
// an estimate of 7 pixels a character. Of a text of several lines the widest.
int captionTextWidth(const ProgramState &state, const QString &text);

// Widths of texts in a font, each measured once: what measure gives for a
// text is kept while the application, the font and its resolution stay the
// same (at most kMostKept texts; then it starts afresh).
class TextWidthMemo
{
public:
    static constexpr qsizetype kMostKept = 16384;
    qreal width(const QFont &font, const QString &text, const std::function<qreal()> &measure);

private:
    const QCoreApplication *mApp = nullptr;
    qreal mDpi = 0;
    QFont mFont;
    QHash<QString, qreal> mWidths;
};
