/*
 * Places the canvas's selector element around a block's picture.
 */
#include "model/selection_frame.h"

#include "model/block.h"
#include "model/program_state.h"

void setSelector(ProgramState &state, const cBlock *block)
{
    if (!block || !state.gLoadGui)
        return;
    const ShapeElement *e = block->element();
    if (!e)
        return;
    SelectorElement &frame = state.canvas.shp_Selector();
    // A picture at left 100, width 50 gets a frame from 98 to 153.
    frame.left = e->left - 2;
    frame.top = e->top - 2;
    frame.width = e->width + 5;
    frame.height = e->height + 5;
    frame.visible = true;
    state.canvas.touch();
}
