/*
 * Stores a line's caption first, so that it is kept even when no canvas label exists to show it.
 */
#include "model/line.h"

#include "model/program_state.h"

void cLine::setSCaption(const QString &caption)
{
    mCaption = caption;
    if (!mState->gLoadGui || theObjectLine < 0)
        return;
    if (LabelElement *label = mState->canvas.lblLineCap(theObjectLine)) {
        mState->canvas.setLabelText(*label, caption);
        label->visible = !caption.isEmpty();
        mState->canvas.touch();
    }
}
