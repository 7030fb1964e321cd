/*
 * Keeps the shape and line records in two maps and, beside each map, a vector of pointers into its
 * nodes for look-up by index. Loading copies record 0, inserts the copy and stores its address;
 * unloading erases the node and drops the pointer, so map and vector must change together. The
 * loads read record 0 with at(0), which is why the constructor creates it first. Loading and
 * unloading call touch() themselves, but a caller that changes a record through a returned
 * pointer, or through setLabelText, has to do so itself.
 */
#include "model/canvas.h"

#include "model/run_error.h"
#include "platform/bulk_memory.h"
#include "platform/shown_text.h"

#include <initializer_list>

namespace {

// Grows the vector with nulls as needed: storing index 5 in a vector of size 1 makes it size 6,
// with 1 to 4 null. A negative index is ignored.
template <class T> void setAt(std::vector<T *> &at, int index, T *element)
{
    if (index < 0)
        return;
    if (static_cast<size_t>(index) >= at.size())
        at.resize(static_cast<size_t>(index) + 1, nullptr);
    at[static_cast<size_t>(index)] = element;
}

template <class T> T *getAt(const std::vector<T *> &at, int index)
{
    return index >= 0 && static_cast<size_t>(index) < at.size() ? at[static_cast<size_t>(index)] : nullptr;
}

} // namespace

Canvas::Canvas() : mShapes(&platform::bulkMemory()), mLines(&platform::bulkMemory())
{
    setAt(mShapeAt, 0, &(mShapes[0] = ShapeElement{}));
    setAt(mLineAt, 0, &(mLines[0] = LineElements{}));
    measureLabel = [](const QString &text) { return QSizeF(7.0 * text.size(), 16.0); };
}

ShapeElement &Canvas::loadShape(int index)
{
    // Index 0 is refused with the same error as a duplicate, since it belongs to the template.
    if (index <= 0 || mShapes.count(index))
        throw RunError(360, QStringLiteral("Object already loaded"));
    ShapeElement e = mShapes.at(0);
    // Size, colour and stacking order stay as copied from the template; the identity and
    // visibility are set anew.
    e.index = index;
    e.visible = false;
    e.tag.clear();
    // Elements are loaded in rising order: placed at the end, found at once.
    auto &ref = mShapes.emplace_hint(mShapes.end(), index, std::move(e))->second;
    setAt(mShapeAt, index, &ref);
    touch();
    return ref;
}

void Canvas::unloadShape(int index)
{
    if (index > 0 && mShapes.erase(index)) {
        // The erased node's address must not stay in the vector. The cast is needed because a bare
        // nullptr gives the template no element type to deduce.
        setAt(mShapeAt, index, static_cast<ShapeElement *>(nullptr));
        touch();
    }
}

ShapeElement *Canvas::shape(int index)
{
    return getAt(mShapeAt, index);
}

const ShapeElement *Canvas::shape(int index) const
{
    return getAt(mShapeAt, index);
}

void Canvas::loadLineElements(int index)
{
    if (index <= 0 || mLines.count(index))
        throw RunError(360, QStringLiteral("Object already loaded"));
    LineElements e = mLines.at(0);
    // All five parts share the base record, so one loop gives them the same index and hides them.
    for (CanvasElement *part : std::initializer_list<CanvasElement *>{&e.ln, &e.aDot, &e.arrUp, &e.arrDown, &e.lblLineCap}) {
        part->index = index;
        part->visible = false;
    }
    // Lines are loaded in rising order: placed at the end, found at once.
    setAt(mLineAt, index, &mLines.emplace_hint(mLines.end(), index, std::move(e))->second);
    touch();
}

void Canvas::unloadLineElements(int index)
{
    if (index <= 0)
        return;
    mLines.erase(index);
    // An index that was never loaded may lie past the end; the vector is not grown just to hold a
    // null.
    if (static_cast<size_t>(index) < mLineAt.size())
        mLineAt[static_cast<size_t>(index)] = nullptr;
    touch();
}

// One of the five elements of a loaded line, by its member.
template <class T> T *Canvas::lineElement(int index, T LineElements::*member)
{
    LineElements *e = getAt(mLineAt, index);
    return e ? &(e->*member) : nullptr;
}

LineElement *Canvas::ln(int index) { return lineElement(index, &LineElements::ln); }
DotElement *Canvas::aDot(int index) { return lineElement(index, &LineElements::aDot); }
LineElement *Canvas::arrUp(int index) { return lineElement(index, &LineElements::arrUp); }
LineElement *Canvas::arrDown(int index) { return lineElement(index, &LineElements::arrDown); }
LabelElement *Canvas::lblLineCap(int index) { return lineElement(index, &LineElements::lblLineCap); }

void Canvas::unloadAll()
{
    // Erasing continues from the iterator that erase returns. Node 0 is never erased, so the
    // pointer left in slot 0 after the resize still holds.
    auto keepTemplate = [](auto &m, auto &at) {
        for (auto it = m.begin(); it != m.end();)
            it = it->first == 0 ? std::next(it) : m.erase(it);
        at.resize(1);
    };
    keepTemplate(mShapes, mShapeAt);
    keepTemplate(mLines, mLineAt);
    touch();
}

void Canvas::setLabelText(LabelElement &label, const QString &text)
{
    // A caption read from a file may be of any length; the label measures
    // and draws what a screen can show of it, and the line keeps it whole.
    label.text = platform::shownText(text);
    // Measured from the shortened text, so the size fits what is drawn rather than the full
    // caption.
    const QSizeF size = measureLabel(label.text);
    label.width = size.width();
    label.height = size.height();
}
