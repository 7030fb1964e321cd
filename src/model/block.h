#pragma once
// One flowchart block: its type, parameters, key, colours, outline and
// captions. Position, size and visibility live in its picture element on
// the canvas; the accessors for them fail (error 91) without one.
#include <QString>
#include <array>
#include <cstdint>

class ProgramState;
class QPainter;
struct ShapeElement;

// Outline codes.
enum OutlineCode : std::int16_t {
    kRectangle = 0,
    kOval = 2,
    kCircle = 3,
    kParallelogram = 91,
    kDiamond = 92,
    kHexagon = 93,
};

class cBlock {
public:
    explicit cBlock(ProgramState &state) : mState(&state) {}

    // Index of the picture element `shp(i)`, -1 for none.
    int theObjectShape = -1;
    // Block type, compared exactly with case; "" while not chosen.
    QString zAction;
    // Parameters zParam[1] .. zParam[15]; zParam[0] is unused.
    std::array<QString, 16> zParam;

    // Windows RGB colours (red in the low byte).
    std::uint32_t TextColor = 0;
    std::uint32_t bgColor = 0;
    std::uint32_t BorderColor = 0;

    // Caption lines, rebuilt by setCaptionToAction; never stored in files.
    QString sCaptionUp;
    QString sCaption;

    const QString &TagID() const { return mTagID; }
    void setTagID(const QString &key);

    std::int16_t Shape() const { return mShape; }
    void setShape(int code); // stores the absolute value

    // Picture-element accessors (canvas pixels).
    float shapeLeft() const;
    void setShapeLeft(double v);  // stores |v|
    float shapeTop() const;
    void setShapeTop(double v);   // stores v, may be negative
    std::int16_t shapeWidth() const;  // rounded, ties to even
    void setShapeWidth(double v);     // stores |v|
    std::int16_t shapeHeight() const;
    void setShapeHeight(double v);
    bool Visible() const;
    void setVisible(long v); // any non-zero value shows

    // The picture element, or nullptr when the block has none.
    ShapeElement *element() const;

    // Derives sCaptionUp and sCaption from the type and parameters and
    // widens the block to fit them; a block whose caption had to be cut for
    // the screen keeps its width.
    void setCaptionToAction();

    // Draws the block into its picture element: the painter's origin is the
    // element's top-left corner and its size the element's. Clears to the
    // element's background, draws the outline in BorderColor filled with
    // bgColor and the caption lines in TextColor. An unknown outline code is
    // reported once in the message window and draws no outline. Without an
    // element it does nothing.
    void PaintMe(QPainter &painter) const;

    ProgramState &state() const { return *mState; }

private:
    // Sets the captions; true when one of them had to be cut for the screen.
    bool buildCaptions();
    mutable std::int16_t mReportedShape = -1; // the unknown outline code last reported
    ShapeElement &requireElement() const;

    ProgramState *mState;
    QString mTagID;
    std::int16_t mShape = 0;
};

class QFont;
// The font of block captions: Arial 9.75 points, regular.
QFont BlockCaptionFont();
