/*
 * Keeps the lines in one vector. AddLine loads canvas elements under a new index while the GUI is
 * loaded; deleteLine hides a line's elements and drops its entry, but does not give the index
 * back. mRevision goes up beside each change to the vector, which an index built over the lines
 * relies on. Captioning and deleting match both ends exactly, in either direction, while
 * re-routing by tag ignores case.
 */
#include "model/line_collection.h"

#include "model/helpers.h"
#include "model/program_state.h"
#include "model/run_error.h"
#include "platform/bulk_memory.h"

#include <limits>

namespace {

bool joins(const cLine &line, const QString &a, const QString &b)
{
    return (line.sFrom == a && line.sTo == b) || (line.sFrom == b && line.sTo == a);
}

} // namespace

void Line_Collection::AddCaptionToLine(const QString &sFrom, const QString &sTo, const QString &sCaption)
{
    for (const auto &line : mLines) {
        if (!joins(*line, sFrom, sTo))
            continue;
        line->setSCaption(sCaption);
        LineElement *ln = mState.canvas.ln(line->theObjectLine);
        LabelElement *label = mState.canvas.lblLineCap(line->theObjectLine);
        if (ln && label) {
            // The label's middle goes on the segment's middle: for x from 100 to 200 and a width
            // of 40, left becomes 130.
            label->left = ln->x1 + (ln->x2 - ln->x1) / 2 - label->width / 2;
            label->top = ln->y1 + (ln->y2 - ln->y1) / 2 - label->height / 2;
            mState.canvas.touch();
        }
    }
}

LinePtr Line_Collection::AddLine(const QString &sFrom, const QString &sTo, const QString &sCaption)
{
    if (sFrom.isEmpty() || sTo.isEmpty()) {
        emit linkError(QStringLiteral("Cannot make a link!!!!"));
        return nullptr;
    }
    // The line and its reference count share one allocation from the bulk memory resource, which
    // therefore has to outlive every LinePtr.
    auto line = std::allocate_shared<cLine>(std::pmr::polymorphic_allocator<cLine>(&platform::bulkMemory()), mState);
    line->sFrom = sFrom;
    line->sTo = sTo;
    if (mState.gLoadGui) {
        // The index has to fit 16 bits. At 32767 the call fails before an element is loaded or the
        // line is stored.
        if (mState.gLineControlCount == std::numeric_limits<std::int16_t>::max())
            throw RunError::overflow();
        const auto n = static_cast<std::int16_t>(mState.gLineControlCount + 1);
        mState.canvas.loadLineElements(n);
        // The count goes up only after the elements are loaded, so an exception there leaves it
        // unchanged.
        mState.gLineControlCount = n;
        line->theObjectLine = n;
        mLines.push_back(line);
        ++mRevision;
        Canvas &c = mState.canvas;
        c.lblLineCap(n)->visible = false;
        // The text goes in before the routing, because updateLine centres the label only when it
        // has text.
        line->setSCaption(sCaption);
        line->updateLine();
        if (!sCaption.isEmpty())
            c.lblLineCap(n)->visible = true;
        c.ln(n)->visible = true;
        c.bringToFront(*c.lblLineCap(n));
        c.touch();
    } else {
        mLines.push_back(line);
        ++mRevision;
        line->setSCaption(sCaption);
    }
    return line;
}

LinePtr Line_Collection::Item(int position) const
{
    if (position < 1 || position > count())
        throw RunError::subscriptOutOfRange();
    return mLines[position - 1];
}

// Takes out the entry alone: the line's canvas elements keep their visibility, unlike in
// deleteLine.
void Line_Collection::Remove(int position)
{
    if (position < 1 || position > count())
        throw RunError::subscriptOutOfRange();
    mLines.erase(mLines.begin() + (position - 1));
    ++mRevision;
}

void Line_Collection::deleteLine(int xFrom, int xTo)
{
    if (xFrom == -1 || xTo == -1) {
        emit linkError(TranslateText(QStringLiteral("Cannot determine which arrow to delete.")));
        return;
    }
    Canvas &c = mState.canvas;
    const ShapeElement *from = c.shape(xFrom);
    const ShapeElement *to = c.shape(xTo);
    if (!from || !to)
        throw RunError::controlArrayElementMissing();
    const QString a = from->tag;
    const QString b = to->tag;
    // Runs from the end because erasing moves later entries down: removing position 3 leaves 2 and
    // 1 in place.
    for (int k = count(); k >= 1; --k) {
        const LinePtr line = mLines[k - 1];
        if (!joins(*line, a, b))
            continue;
        const int i = line->theObjectLine;
        if (LineElement *e = c.ln(i))
            e->visible = false;
        // Whoever still holds this LinePtr then sees empty ends instead of the old link.
        line->sFrom.clear();
        line->sTo.clear();
        if (DotElement *e = c.aDot(i))
            e->visible = false;
        if (LineElement *e = c.arrUp(i))
            e->visible = false;
        if (LineElement *e = c.arrDown(i))
            e->visible = false;
        if (LabelElement *e = c.lblLineCap(i))
            e->visible = false;
        mLines.erase(mLines.begin() + (k - 1));
        ++mRevision;
    }
    c.touch();
}

void Line_Collection::updateAllLines()
{
    for (const auto &line : mLines)
        line->updateLine();
}

void Line_Collection::updateConntectedLines(const QString &sTag)
{
    for (const auto &line : mLines) {
        // Keys compare without regard to case, as routing finds the ends.
        if (line->sFrom.compare(sTag, Qt::CaseInsensitive) == 0
            || line->sTo.compare(sTag, Qt::CaseInsensitive) == 0)
            line->updateLine();
    }
}
