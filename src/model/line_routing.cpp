#include "model/line.h"

#include "model/block.h"
#include "model/program_state.h"

// A first, plain routing: a straight connector between the two blocks'
// centres. The full routing with sides, arrow heads and end dots replaces it.
void cLine::updateLine()
{
    Canvas &c = mState->canvas;
    LineElement *ln = c.ln(theObjectLine);
    if (!ln)
        return;
    const BlockPtr from = mState->theBlockCollection.Item(sFrom);
    const BlockPtr to = mState->theBlockCollection.Item(sTo);
    if (!from || !to || !from->element() || !to->element())
        return;
    const ShapeElement *a = from->element();
    const ShapeElement *b = to->element();
    ln->x1 = a->left + a->width / 2;
    ln->y1 = a->top + a->height / 2;
    ln->x2 = b->left + b->width / 2;
    ln->y2 = b->top + b->height / 2;
    c.touch();
}

QString cLine::SuitableSide(const cBlock &, const cBlock &) const
{
    return QString();
}
