#pragma once
// The canvas elements of the main window as plain data: the block pictures
// `shp`, the line elements `ln`, `aDot`, `arrUp`, `arrDown`, `lblLineCap` and
// the selection frame `shp_Selector`. Element 0 of every array is the
// template that new elements copy; blocks and lines use indexes 1, 2, ...
//
// The model changes these records; the window's canvas view draws them and
// repaints when `changed` is raised. Without a view (tests, "Load GUI" with
// no window) the records are all there is.
#include <QObject>
#include <QSizeF>
#include <QString>
#include <cstdint>
#include <functional>
#include <map>
#include <memory_resource>
#include <vector>

struct CanvasElement {
    int index = 0;
    bool visible = false;
    std::int64_t z = 0; // stacking order; larger is in front
};

// A block picture: position and size in canvas pixels, the key in `tag`.
struct ShapeElement : CanvasElement {
    double left = 0, top = 0, width = 90, height = 30;
    QString tag;
    std::uint32_t backColor = 0xFFFFFF; // the main window's background, copied before painting
};

// A straight line element with end points.
struct LineElement : CanvasElement {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    std::uint32_t borderColor = 0;
};

// The filled dot where a line enters its block.
struct DotElement : CanvasElement {
    double left = 0, top = 0, width = 4, height = 4;
    std::uint32_t backColor = 0, fillColor = 0;
};

// The caption label of a line.
struct LabelElement : CanvasElement {
    QString text;
    double left = 0, top = 0, width = 0, height = 0;
};

// The five elements of one line, loaded and unloaded together.
struct LineElements {
    LineElement ln;
    DotElement aDot;
    LineElement arrUp, arrDown;
    LabelElement lblLineCap;
};

// The frame around the selected or running block.
struct SelectorElement {
    double left = 0, top = 0, width = 0, height = 0;
    bool visible = false;
    std::uint32_t borderColor = 0x0080FF; // orange while editing
};

class Canvas : public QObject {
    Q_OBJECT
public:
    Canvas();

    // Block pictures. `loadShape` creates element `index` as a copy of the
    // template (hidden); loading an index that exists fails with error 360.
    ShapeElement &loadShape(int index);
    void unloadShape(int index);
    ShapeElement *shape(int index);         // nullptr when not loaded
    const ShapeElement *shape(int index) const;
    ShapeElement &shapeTemplate() { return mShapes.at(0); }

    // The five elements of line `index`, created together as template copies.
    void loadLineElements(int index);
    void unloadLineElements(int index);
    LineElement *ln(int index);
    DotElement *aDot(int index);
    LineElement *arrUp(int index);
    LineElement *arrDown(int index);
    LabelElement *lblLineCap(int index);

    SelectorElement &shp_Selector() { return mSelector; }

    void bringToFront(CanvasElement &element) { element.z = ++mTopZ; }

    // Unloads every element but the templates.
    void unloadAll();

    // The size a label needs for its text (AutoSize); the window installs its
    // font metrics, the default estimates 7 x 16 pixels a character.
    std::function<QSizeF(const QString &)> measureLabel;
    void setLabelText(LabelElement &label, const QString &text);

    const std::pmr::map<int, ShapeElement> &shapes() const { return mShapes; }
    const std::pmr::map<int, LineElements> &lines() const { return mLines; }

    // Tells the view that something changed; cheap, the view coalesces.
    void touch()
    {
        ++mRevision;
        if (mHeld > 0)
            mTouchedWhileHeld = true;
        else
            emit changed();
    }
    std::uint64_t revision() const { return mRevision; }

    // While one lives, `changed` is held back and sent once when the last
    // one ends, if anything was touched meanwhile (the revision still counts
    // every change): a load touches the canvas some ten times for each block
    // and line, and the view needs to hear of it once.
    class HoldChanges {
    public:
        explicit HoldChanges(Canvas &canvas) : mCanvas(canvas) { ++mCanvas.mHeld; }
        ~HoldChanges()
        {
            if (--mCanvas.mHeld == 0 && mCanvas.mTouchedWhileHeld) {
                mCanvas.mTouchedWhileHeld = false;
                emit mCanvas.changed();
            }
        }
        HoldChanges(const HoldChanges &) = delete;
        HoldChanges &operator=(const HoldChanges &) = delete;

    private:
        Canvas &mCanvas;
    };

signals:
    void changed();
    // The file reader asks the view to put both scroll bars back to 0.
    void scrollReset();

private:
    // The nodes of both come from the program's bulk memory
    // (platform/bulk_memory.h): a large flowchart has tens of thousands.
    std::pmr::map<int, ShapeElement> mShapes;
    // A line's five elements in one node: a load of thousands of lines
    // allocates, touches and frees a fifth as many.
    std::pmr::map<int, LineElements> mLines;
    // Element number -> element of each list above (null where none is
    // loaded): the nodes of a map stay where they are until erased, so a
    // look-up by number is one step instead of a walk down the tree.
    std::vector<ShapeElement *> mShapeAt;
    std::vector<LineElements *> mLineAt;
    template <class T> T *lineElement(int index, T LineElements::*member);
    SelectorElement mSelector;
    std::int64_t mTopZ = 0;
    std::uint64_t mRevision = 0;
    int mHeld = 0;
    bool mTouchedWhileHeld = false;
};
