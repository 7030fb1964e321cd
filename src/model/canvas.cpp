#include "model/canvas.h"

#include "model/run_error.h"

Canvas::Canvas()
{
    mShapes[0] = ShapeElement{};
    mLn[0] = LineElement{};
    mArrUp[0] = LineElement{};
    mArrDown[0] = LineElement{};
    mDots[0] = DotElement{};
    mLabels[0] = LabelElement{};
    measureLabel = [](const QString &text) { return QSizeF(7.0 * text.size(), 16.0); };
}

template <class T> T *Canvas::find(std::map<int, T> &m, int index)
{
    auto it = m.find(index);
    return it == m.end() ? nullptr : &it->second;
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
    touch();
    return ref;
}

void Canvas::unloadShape(int index)
{
    if (index > 0 && mShapes.erase(index))
        touch();
}

ShapeElement *Canvas::shape(int index)
{
    return find(mShapes, index);
}

const ShapeElement *Canvas::shape(int index) const
{
    auto it = mShapes.find(index);
    return it == mShapes.end() ? nullptr : &it->second;
}

void Canvas::loadLineElements(int index)
{
    if (index <= 0 || mLn.count(index))
        throw RunError(360, QStringLiteral("Object already loaded"));
    auto copy = [index](auto &m) {
        auto e = m.at(0);
        e.index = index;
        e.visible = false;
        m.insert_or_assign(m.end(), index, std::move(e));
    };
    copy(mLn);
    copy(mDots);
    copy(mArrUp);
    copy(mArrDown);
    copy(mLabels);
    touch();
}

void Canvas::unloadLineElements(int index)
{
    if (index <= 0)
        return;
    mLn.erase(index);
    mDots.erase(index);
    mArrUp.erase(index);
    mArrDown.erase(index);
    mLabels.erase(index);
    touch();
}

LineElement *Canvas::ln(int index) { return find(mLn, index); }
DotElement *Canvas::aDot(int index) { return find(mDots, index); }
LineElement *Canvas::arrUp(int index) { return find(mArrUp, index); }
LineElement *Canvas::arrDown(int index) { return find(mArrDown, index); }
LabelElement *Canvas::lblLineCap(int index) { return find(mLabels, index); }

void Canvas::unloadAll()
{
    auto keepTemplate = [](auto &m) {
        for (auto it = m.begin(); it != m.end();)
            it = it->first == 0 ? std::next(it) : m.erase(it);
    };
    keepTemplate(mShapes);
    keepTemplate(mLn);
    keepTemplate(mDots);
    keepTemplate(mArrUp);
    keepTemplate(mArrDown);
    keepTemplate(mLabels);
    touch();
}

void Canvas::setLabelText(LabelElement &label, const QString &text)
{
    label.text = text;
    const QSizeF size = measureLabel(text);
    label.width = size.width();
    label.height = size.height();
}
