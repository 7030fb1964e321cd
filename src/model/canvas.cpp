#include "model/canvas.h"

#include "model/run_error.h"

namespace {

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

Canvas::Canvas()
{
    setAt(mShapeAt, 0, &(mShapes[0] = ShapeElement{}));
    setAt(mLnAt, 0, &(mLn[0] = LineElement{}));
    setAt(mArrUpAt, 0, &(mArrUp[0] = LineElement{}));
    setAt(mArrDownAt, 0, &(mArrDown[0] = LineElement{}));
    setAt(mDotAt, 0, &(mDots[0] = DotElement{}));
    setAt(mLabelAt, 0, &(mLabels[0] = LabelElement{}));
    measureLabel = [](const QString &text) { return QSizeF(7.0 * text.size(), 16.0); };
}

ShapeElement &Canvas::loadShape(int index)
{
    if (index <= 0 || mShapes.count(index))
        throw RunError(360, QStringLiteral("Object already loaded"));
    ShapeElement e = mShapes.at(0);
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
    if (index <= 0 || mLn.count(index))
        throw RunError(360, QStringLiteral("Object already loaded"));
    auto copy = [index](auto &m, auto &at) {
        auto e = m.at(0);
        e.index = index;
        e.visible = false;
        setAt(at, index, &m.insert_or_assign(m.end(), index, std::move(e))->second);
    };
    copy(mLn, mLnAt);
    copy(mDots, mDotAt);
    copy(mArrUp, mArrUpAt);
    copy(mArrDown, mArrDownAt);
    copy(mLabels, mLabelAt);
    touch();
}

void Canvas::unloadLineElements(int index)
{
    if (index <= 0)
        return;
    auto unload = [index](auto &m, auto &at) {
        m.erase(index);
        if (static_cast<size_t>(index) < at.size())
            at[static_cast<size_t>(index)] = nullptr;
    };
    unload(mLn, mLnAt);
    unload(mDots, mDotAt);
    unload(mArrUp, mArrUpAt);
    unload(mArrDown, mArrDownAt);
    unload(mLabels, mLabelAt);
    touch();
}

LineElement *Canvas::ln(int index) { return getAt(mLnAt, index); }
DotElement *Canvas::aDot(int index) { return getAt(mDotAt, index); }
LineElement *Canvas::arrUp(int index) { return getAt(mArrUpAt, index); }
LineElement *Canvas::arrDown(int index) { return getAt(mArrDownAt, index); }
LabelElement *Canvas::lblLineCap(int index) { return getAt(mLabelAt, index); }

void Canvas::unloadAll()
{
    auto keepTemplate = [](auto &m, auto &at) {
        for (auto it = m.begin(); it != m.end();)
            it = it->first == 0 ? std::next(it) : m.erase(it);
        at.resize(1);
    };
    keepTemplate(mShapes, mShapeAt);
    keepTemplate(mLn, mLnAt);
    keepTemplate(mDots, mDotAt);
    keepTemplate(mArrUp, mArrUpAt);
    keepTemplate(mArrDown, mArrDownAt);
    keepTemplate(mLabels, mLabelAt);
    touch();
}

void Canvas::setLabelText(LabelElement &label, const QString &text)
{
    label.text = text;
    const QSizeF size = measureLabel(text);
    label.width = size.width();
    label.height = size.height();
}
