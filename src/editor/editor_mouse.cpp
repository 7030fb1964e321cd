// The mouse on the canvas: creating a block with the armed tool, pressing,
// dragging and releasing block pictures, the two pop-up menus, double click
// to edit, the keys of a block and of the canvas, and the selection frame.
#include "editor/creation_defaults.h"
#include "editor/editor_controls.h"
#include "editor/guarded.h"
#include "editor/main_window.h"
#include "editor/property_dialogs.h"
#include "model/program_state.h"
#include "model/selection_frame.h"
#include "platform/ui.h"

#include <QGuiApplication>
#include <QLineEdit>
#include <QScrollBar>
#include <QMenu>
#include <cmath>

namespace {

// To the nearest whole number, ties to the even one.
double roundEven(double v)
{
    // nearbyint follows the current rounding mode, which is ties to even unless something changes
    // it: 2.5 gives 2 and 3.5 gives 4.
    return std::nearbyint(v);
}

// The size controls show the selected block's size. A value that differs
// from a control's runs its change, which applies the size to the block
// again (and frames it).
void showSelectedSize(frmMain &w)
{
    // With nothing selected, or a selected index whose picture is gone, the controls keep the
    // numbers they last showed.
    const ShapeElement *e = w.state().canvas.shape(w.state().gSelectedShape);
    if (!e)
        return;
    // Both numbers are taken before the first setter runs, because a setter can start a change
    // that writes to the block e points at.
    const int width = static_cast<int>(roundEven(e->width));
    const int height = static_cast<int>(roundEven(e->height));
    w.UpDownWidth->setValue(width);
    w.UpDownHeight->setValue(height);
    w.txtWidth->setText(QString::number(width));
    w.txtHeight->setText(QString::number(height));
}

// Turns the signal's button number into the Qt flag. An unknown number gives 0, so the caller then
// masks nothing out and every held button counts as another one.
int buttonBit(int button)
{
    switch (button) {
    case 1: return Qt::LeftButton;
    case 2: return Qt::RightButton;
    case 4: return Qt::MiddleButton;
    default: return 0;
    }
}

void dispatchKey(frmMain &w, int ascii)
{
    // A focused picture that has since been removed or hidden fails blockHasFocus, so its keys go
    // to the canvas handler instead.
    if (w.blockHasFocus())
        w.shp_KeyPress(w.editor().focusedShape, ascii);
    else
        w.WorkSpace_KeyPress(ascii);
}

} // namespace

void installCanvasRouting(frmMain &w)
{
    CanvasView *view = w.WorkSpace;
    ProgramState &state = w.state();
    // The window is the context object of each connection here, so Qt drops them when the window
    // is destroyed.
    QObject::connect(view, &CanvasView::mouseDown, &w, [&w, &state](int index, int button, int shift, double x, double y) {
        EditorControls &ed = w.editor();
        // A press with no other button held starts a new capture.
        if ((QGuiApplication::mouseButtons() & ~Qt::MouseButtons(buttonBit(button))) == Qt::NoButton)
            ed.capture = kCaptureNone;
        // A second button pressed while the first is held stays with the first target. Left on
        // block 5 and then right over block 7 sends both presses to block 5, since the left button
        // is still down and the capture is kept.
        const int target = ed.capture != kCaptureNone ? ed.capture : index;
        ed.capture = target;
        if (target < 0) {
            ed.focusedShape = -1;
            w.WorkSpace_MouseDown(button, shift, x, y);
            return;
        }
        const ShapeElement *e = state.canvas.shape(target);
        if (!e)
            return;
        ed.focusedShape = target;
        // The block handlers get positions relative to the picture's corner: a press at x 130 on a
        // block whose left is 100 arrives as 30.
        w.shp_MouseDown(target, button, shift, x - e->left, y - e->top);
    });
    QObject::connect(view, &CanvasView::mouseMove, &w, [&w, &state, view](int index, int buttons, int shift, double x, double y) {
        EditorControls &ed = w.editor();
        // Over a block the pointer is a hand; elsewhere the window's cursor.
        if (index > 0)
            view->setCursor(Qt::PointingHandCursor);
        else
            view->unsetCursor();
        // The captured block keeps getting moves after the pointer has left it, which a fast drag
        // depends on.
        const int target = ed.capture != kCaptureNone ? ed.capture : index;
        if (target < 0) {
            w.picMenu->hide();
            return;
        }
        const ShapeElement *e = state.canvas.shape(target);
        if (e)
            w.shp_MouseMove(target, buttons, shift, x - e->left, y - e->top);
    });
    QObject::connect(view, &CanvasView::mouseUp, &w, [&w, &state](int index, int button, int shift, double x, double y) {
        EditorControls &ed = w.editor();
        const int target = ed.capture != kCaptureNone ? ed.capture : index;
        // Cleared before the handlers run, because a right-button release opens a menu or a
        // message box in them, and moves arriving meanwhile must not still be captured. A release
        // of one button ends the capture even if another is still held.
        ed.capture = kCaptureNone;
        if (target < 0)
            return;
        const ShapeElement *e = state.canvas.shape(target);
        if (!e)
            return;
        w.shp_MouseUp(target, button, shift, x - e->left, y - e->top);
        // A click needs the left button to be released over the block that was pressed; dragging
        // off it and letting go is only a release.
        if (button == 1 && index == target)
            w.shp_Click(target);
    });
    QObject::connect(view, &CanvasView::doubleClick, &w, [&w](int index, double, double) {
        EditorControls &ed = w.editor();
        // The release that follows goes to the same picture.
        ed.capture = index;
        if (index > 0) {
            ed.focusedShape = index;
            w.shp_DblClick(index);
        }
    });
    QObject::connect(view, &CanvasView::keyDown, &w, [&w](int key, int shift) {
        // Ctrl with a letter gives the control character (Ctrl+C = 3).
        if ((shift & 2) && key >= Qt::Key_A && key <= Qt::Key_Z)
            dispatchKey(w, key - Qt::Key_A + 1);
    });
    QObject::connect(view, &CanvasView::keyPress, &w, [&w](int ascii) {
        // Codes below 32 are left to the keyDown handler above, so a control code such as 3 cannot
        // connect the same pair twice.
        if (ascii >= 32)
            dispatchKey(w, ascii);
    });
}

bool frmMain::blockHasFocus() const
{
    // focusedShape is just a remembered index, so it is checked against the canvas at each use:
    // the picture must still exist and be visible.
    const int focused = mEditor->focusedShape;
    const ShapeElement *e = mState.canvas.shape(focused);
    return focused > 0 && e && e->visible;
}

void frmMain::setSelector(const cBlock *cb)
{
    ::setSelector(mState, cb);
}

std::shared_ptr<cBlock> frmMain::selectedBlock() const
{
    // The picture's tag is the key of its block in the collection. The result is null when nothing
    // is selected.
    const ShapeElement *e = mState.canvas.shape(mState.gSelectedShape);
    return e ? mState.theBlockCollection.Item(e->tag) : nullptr;
}

void frmMain::WorkSpace_MouseDown(int Button, int, double X, double Y)
{
    // A right press opens the canvas menu and a left press places a block if a tool is armed. Any
    // press closes the palette panes first.
    EditorControls &ed = *mEditor;
    // Every step is guarded by itself: a failing one is skipped.
    RunIgnoringErrors([&] { hidePalettePanes(ed); });
    if (Button == 2)
        RunIgnoringErrors([&] { showPopupMenu(*ed.mnupopup); });
    RunIgnoringErrors([&] { showSelectedSize(*this); });
    if (Button != 1)
        return;

    // Without a creation row for the pending tool the press ends here, so a plain click on the
    // canvas never reaches the automatic connecting at the bottom.
    const CreationRow *row = findCreationRow(mPendingTool);
    if (!row)
        return;
    // A copy, so the block keeps the tool it was started with whatever happens to mPendingTool
    // while a dialog is open.
    const QString keyword = mPendingTool;
    // A run going on beneath the new block's dialog keeps this flowchart on
    // view until the block is placed or removed.
    const BlockEditScope editing(mState);
    QString key;
    BlockPtr block;
    RunIgnoringErrors([&] { key = mState.theBlockCollection.getFreeTagID(); });
    // block stays null when this step throws or returns nothing. The later steps test for that,
    // while the tool is used up in either case.
    RunIgnoringErrors([&] { block = mState.theBlockCollection.AddShape(row->outline, key, X, Y); });
    if (block) {
        RunIgnoringErrors([&] {
            block->setShapeWidth(row->width);
            block->setShapeHeight(row->height);
        });
        // zAction also serves as the result. Tools without a dialog get their keyword at once; for
        // the others the dialog must fill it in, and a block whose action is still empty is
        // removed below.
        if (!row->dialog) {
            block->zAction = keyword;
            if (keyword == QLatin1String("START"))
                block->zParam[1].clear();
            if (keyword == QLatin1String("START") || keyword == QLatin1String("STOP"))
                RunIgnoringErrors([&] { block->setCaptionToAction(); });
        } else {
            RunIgnoringErrors([&] { propertyDialogs().showNewBlockDialog(*this, *row, keyword, *block); });
        }
        // The colours come after the dialog, so the creation row's values replace any the dialog
        // may have set.
        RunIgnoringErrors([&] {
            // The new block, also when a run has selected another one while
            // its dialog was open.
            block->bgColor = row->background;
            if (row->text)
                block->TextColor = *row->text;
            block->BorderColor = kCreationBorder;
            mState.canvas.touch();
            mState.gModified = true;
        });
    }

    mnuCancel_Click(); // the tool is used up
    if (block) {
        RunIgnoringErrors([&] {
            if (!block->zAction.isEmpty()) {
                mState.canvas.touch();
                setSelector(block.get());
            } else {
                mState.theBlockCollection.removeShape(block->theObjectShape);
            }
        });
    }
    // Last, because Connect_Line joins the previously selected and the selected block, and a block
    // left without an action must be gone by then.
    if (mAutoConnect)
        RunIgnoringErrors([&] { autoConnect(); });
}

void frmMain::shp_MouseDown(int Index, int, int, double X, double Y)
{
    mState.gDraggedShape = static_cast<std::int16_t>(Index);
    // Pressing the selected block again must not overwrite gPreviousShape, or the pair to connect
    // would be one block twice. After pressing 3 and then 5 the pair is 3 and 5, and another press
    // on 5 leaves it so.
    if (Index != mState.gSelectedShape) {
        mState.gPreviousShape = mState.gSelectedShape;
        mState.gSelectedShape = static_cast<std::int16_t>(Index);
    }
    // shp_MouseMove subtracts this point, so the block keeps its place under the pointer instead
    // of jumping to it.
    mEditor->mGrabXL = static_cast<std::int32_t>(roundEven(X));
    mEditor->mGrabYL = static_cast<std::int32_t>(roundEven(Y));
    SelectorElement &frame = mState.canvas.shp_Selector();
    // The frame stays hidden during the drag; the release has setSelector frame the block again.
    frame.visible = false;
    if (ShapeElement *e = mState.canvas.shape(Index))
        mState.canvas.bringToFront(*e);
    frame.borderColor = kSelectorEditing;
    mState.canvas.touch();
    showSelectedSize(*this);
}

void frmMain::shp_MouseMove(int, int Button, int, double X, double Y)
{
    // For a move, Button holds the set of held buttons, so left and right together (3) do not
    // drag.
    if (Button != 1 || mState.gDraggedShape == -1)
        return;
    ShapeElement *p = mState.canvas.shape(mState.gDraggedShape);
    if (!p)
        return;
    // The grid and the canvas edges are those of the view the user sees.
    const QPoint offset = WorkSpace->scrollOffset();
    const double W = p->width, H = p->height;
    // From here to the limits below, positions are relative to the visible part of the canvas; the
    // scroll offset is added back at the end.
    const double L = p->left - offset.x(), T = p->top - offset.y();
    // X is relative to the block's present left edge, so X minus the grab point is the distance
    // still to move. With W 100, L 50, a grab at 20 and X 35, the centre becomes 15 + 50 + 50 =
    // 115 and the left edge 65.
    double cx = roundEven(X - mEditor->mGrabXL + L + W / 2);
    double cy = roundEven(Y - mEditor->mGrabYL + T + H / 2);
    // The centre snaps, not the corner. With a step of 10 a centre of 115 becomes 120, and 105
    // becomes 100, as ties go to the even multiple. The test for a positive step prevents a
    // division by zero.
    if (mSnapToGrid && mGridStep > 0) {
        cx = roundEven(roundEven(cx / mGridStep) * mGridStep);
        cy = roundEven(roundEven(cy / mGridStep) * mGridStep);
    }
    const float CW = static_cast<float>(WorkSpace->width());
    const float CH = static_cast<float>(WorkSpace->height());
    // The limits follow the snapping, so near an edge they win over the grid and the block may
    // stand off it.
    if (cx - W / 2 < 1)
        cx = roundEven(W / 2 + 1);
    if (cy - H / 2 < 1)
        cy = roundEven(H / 2 + 1);
    // Four pixels stay free at the right: in a view 600 wide, a block 100 wide gets at most left
    // 496. This test comes after the left one and wins when the block does not fit: 120 wide in
    // 100 gives left -24.
    if (static_cast<float>(CW - W - 4) < static_cast<float>(cx - W / 2))
        cx = roundEven(CW - W - 4 + W / 2);
    if (static_cast<float>(CH - H - 4) < static_cast<float>(cy - H / 2))
        cy = roundEven(CH - H - 4 + H / 2);
    const double left = cx - W / 2 + offset.x();
    const double top = cy - H / 2 + offset.y();
    // A move that leaves the block where it was changes nothing.
    if (left == p->left && top == p->top)
        return;
    p->left = left;
    p->top = top;
    mState.theLineCollection.updateAllLines();
    mState.theLineCollection.updateConntectedLines(p->tag);
    mState.gModified = true;
    // The frame gets its new place but stays hidden. It starts 2 above the block and is 5 taller,
    // which leaves 3 below.
    SelectorElement &frame = mState.canvas.shp_Selector();
    frame.left = p->left;
    frame.top = p->top - 2;
    frame.width = W + 2;
    frame.height = H + 5;
    mState.canvas.bringToFront(*p);
    mState.canvas.touch();
}

void frmMain::shp_MouseUp(int, int Button, int, double, double)
{
    showSelectedSize(*this);
    auto frameDragged = [this] {
        if (const ShapeElement *e = mState.canvas.shape(mState.gDraggedShape))
            setSelector(mState.theBlockCollection.Item(e->tag).get());
    };
    if (Button == 1) {
        // Framing comes first, because the lambda finds the block through gDraggedShape, which the
        // next line clears.
        frameDragged();
        mState.gDraggedShape = -1;
        if (mAutoConnect)
            autoConnect();
    } else if (Button == 2) {
        // An empty isRunning counts as not running. During a run the menu is refused, so its
        // commands cannot change the flowchart.
        if (isRunning && isRunning()) {
            platform::ui().messageBox(
                QStringLiteral("Please Stop Program Execution and then Right click on block to Pop-up the menu"),
                platform::MsgButtons::OK, platform::MsgIcon::Exclamation);
            return;
        }
        frameDragged();
        // The drag ends before the menu opens, so moves that arrive while it is up cannot shift
        // the block.
        mState.gDraggedShape = -1;
        ShowBlockContextMenu(WorkSpace);
    }
}

void frmMain::shp_Click(int)
{
    showSelectedSize(*this);
}

void frmMain::shp_DblClick(int)
{
    if (isRunning && isRunning()) {
        platform::ui().messageBox(QStringLiteral("Stop Program Execution first then double click to edit"),
                                  platform::MsgButtons::OK, platform::MsgIcon::Exclamation);
        return;
    }
    propertyDialogs().EditSelectedBlock(*this);
}

void frmMain::shp_KeyPress(int, int KeyAscii)
{
    // The codes are Ctrl with a letter, counted from A = 1: 1 is Ctrl+A, 3 Ctrl+C, 4 Ctrl+D, 5
    // Ctrl+E, 6 Ctrl+F, 22 Ctrl+V and 24 Ctrl+X. Printable keys arrive here too and do nothing.
    switch (KeyAscii) {
    case 1: AutoConnect_Click(); break;
    case 3: Connect_Line(); break;
    case 4:
    case 6: delete_line(); break;
    case 5: propertyDialogs().EditSelectedBlock(*this); break;
    case 22: propertyDialogs().mnukil_Click(*this); break;
    case 24: DeleteSelectedBlock(); break;
    default: break;
    }
}

void frmMain::WorkSpace_KeyPress(int KeyAscii)
{
    // The set differs from that of a focused block: deleting is Ctrl+B (2) here, and Ctrl+X,
    // Ctrl+E, Ctrl+F and Ctrl+A have no case.
    switch (KeyAscii) {
    case 2: DeleteSelectedBlock(); break;
    case 3: Connect_Line(); break;
    case 4: delete_line(); break;
    case 22: propertyDialogs().mnukil_Click(*this); break;
    default: break;
    }
}
