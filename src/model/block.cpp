/*
 * Position, size and visibility are read from and written to the block's picture element, looked
 * up on the canvas by index at each call; without one these accessors raise objectRequired. The
 * key and outline code live in the block itself, so they can be set with no picture. A change of
 * outline, geometry or visibility ends in a touch of the canvas.
 */
#include "model/block.h"

#include "model/numbers.h"
#include "model/program_state.h"
#include "model/run_error.h"

#include <cmath>

ShapeElement *cBlock::element() const
{
    if (theObjectShape < 0)
        return nullptr;
    return mState->canvas.shape(theObjectShape);
}

ShapeElement &cBlock::requireElement() const
{
    ShapeElement *e = element();
    if (!e)
        throw RunError::objectRequired();
    return *e;
}

void cBlock::setTagID(const QString &key)
{
    mTagID = key;
    // The picture's tag mirrors the key: Block_Collection::removeShape gets from a picture to its
    // block through it.
    if (mState->gLoadGui) {
        if (ShapeElement *e = element())
            e->tag = key;
    }
}

void cBlock::setShape(int code)
{
    // A code of -92 is kept as 92, the diamond.
    mShape = static_cast<std::int16_t>(std::abs(code));
    if (element())
        mState->canvas.touch();
}

float cBlock::shapeLeft() const { return static_cast<float>(requireElement().left); }
float cBlock::shapeTop() const { return static_cast<float>(requireElement().top); }

void cBlock::setShapeLeft(double v)
{
    requireElement().left = static_cast<float>(std::fabs(v));
    mState->canvas.touch();
}

void cBlock::setShapeTop(double v)
{
    requireElement().top = static_cast<float>(v);
    mState->canvas.touch();
}

std::int16_t cBlock::shapeWidth() const { return ToInt16(std::fabs(requireElement().width)); }
std::int16_t cBlock::shapeHeight() const { return ToInt16(std::fabs(requireElement().height)); }

void cBlock::setShapeWidth(double v)
{
    requireElement().width = std::fabs(v);
    mState->canvas.touch();
}

void cBlock::setShapeHeight(double v)
{
    requireElement().height = std::fabs(v);
    mState->canvas.touch();
}

bool cBlock::Visible() const { return requireElement().visible; }

void cBlock::setVisible(long v)
{
    requireElement().visible = v != 0;
    mState->canvas.touch();
}
