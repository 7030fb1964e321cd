// Block size and colour: the side panel's up-downs and spectrum, the "Size"
// window, the colour dialog commands of the block menu and the placement of
// the colour dialog beside the selected block.
#include "editor/block_size_colour.h"

#include "controls/color_picker.h"
#include "controls/pick_surface.h"
#include "controls/window_placement.h"
#include "editor/main_window.h"
#include "editor/property_dialogs.h"
#include "model/program_state.h"
#include "model/selection_frame.h"
#include "platform/ui.h"
#include "platform/win_color.h"

#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <cmath>
#include <exception>

namespace {

// The spectrum's row of pure colours.
constexpr int kPureRow = 51;

// With the default rounding mode, halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
int roundEven(double v)
{
    return static_cast<int>(std::nearbyint(v));
}

} // namespace

// The hue runs across the columns and the brightness down the rows: white in row 0, the pure
// colour in kPureRow, black in the last row.
QImage spectrumPicture()
{
    QImage image(kSpectrumSize, QImage::Format_RGB32);
    const int last = kSpectrumSize.height() - 1;
    for (int x = 0; x < kSpectrumSize.width(); ++x) {
        // x stays below the width, so the hue stays below 360 and red is not repeated at the right
        // edge.
        const std::uint32_t pure = HSVToRGB(x * 360.0 / kSpectrumSize.width(), 1, 1);
        // Red is in the low byte here but in the high colour byte of a QRgb, so the channels are
        // taken apart and rebuilt with qRgb.
        const int r = pure & 0xFF, g = (pure >> 8) & 0xFF, b = (pure >> 16) & 0xFF;
        for (int y = 0; y <= last; ++y) {
            double t;
            QRgb c;
            if (y <= kPureRow) {
                // From white at the top to the pure colour.
                t = static_cast<double>(kPureRow - y) / kPureRow;
                // In row 17, t is 34 / 51 = 2/3, so a channel that is 0 in the pure colour becomes
                // 170 and one at 255 stays 255.
                c = qRgb(roundEven(r + (255 - r) * t), roundEven(g + (255 - g) * t), roundEven(b + (255 - b) * t));
            } else {
                // From the pure colour to black at the bottom.
                t = 1 - static_cast<double>(y - kPureRow) / (last - kPureRow);
                c = qRgb(roundEven(r * t), roundEven(g * t), roundEven(b * t));
            }
            image.setPixel(x, y, c);
        }
    }
    return image;
}

// A scroll bar serves as the up-down control. Arrow and page steps are both 1, so a click beside
// the thumb also changes the value by one.
QScrollBar *upDown(QWidget *parent, const QString &name, Qt::Orientation orientation)
{
    auto *bar = new QScrollBar(orientation, parent);
    bar->setObjectName(name);
    bar->setRange(0, 32767);
    bar->setSingleStep(1);
    bar->setPageStep(1);
    // A dragged thumb changes the value once, when it is released.
    bar->setTracking(false);
    return bar;
}

void setLabelBackColor(QLabel *label, std::uint32_t color)
{
    // A palette is changed through a copy and set back. Without the auto-fill flag the label would
    // not paint this background.
    QPalette p = label->palette();
    p.setColor(QPalette::Window, WinColor(color));
    label->setPalette(p);
    label->setAutoFillBackground(true);
}

// The one path by which the side panel and the "Size" window resize the selected block. The flag
// tells which side gets the value, and the text box may be null. With no selected shape it returns
// without touching anything.
void ApplyBlockSize(ProgramState &state, bool width, int value, QLineEdit *text)
{
    ShapeElement *e = state.canvas.shape(state.gSelectedShape);
    if (!e)
        return;
    // Kept so that setting a size the block already has does not mark the program as modified.
    const double oldWidth = e->width, oldHeight = e->height;
    if (width)
        e->width = value;
    else
        e->height = value;
    if (text)
        text->setText(QString::number(value));
    const BlockPtr block = state.theBlockCollection.Item(e->tag);
    // Shapes 1 and 3 keep equal sides: the side just set is copied to the other. Setting the width
    // of a 100 by 100 block to 140 makes it 140 by 140.
    if (block && (block->Shape() == 3 || block->Shape() == 1)) {
        if (width)
            e->height = e->width;
        else
            e->width = e->height;
    }
    // Done only once both sides are final; earlier, the lines and the selection frame would be
    // worked out from a half-changed size.
    state.theLineCollection.updateAllLines();
    state.canvas.touch();
    setSelector(state, block.get());
    if (e->width != oldWidth || e->height != oldHeight)
        state.gModified = true;
}

// ---- The "Size" window -------------------------------------------------------

frmSize::frmSize(ProgramState &state, QWidget *owner) : QWidget(owner, Qt::Tool), mState(state)
{
    setObjectName(QStringLiteral("frmSize"));
    setWindowTitle(QStringLiteral("Size"));
    // Closing deletes the window instead of hiding it, so a plain pointer to it would not survive
    // a close.
    setAttribute(Qt::WA_DeleteOnClose);
    auto *grid = new QGridLayout(this);
    // The last two parameters are references to the members, so each call creates a row and sets
    // that row's text and bar pointers.
    auto row = [&](int r, const QString &caption, const QString &textName, const QString &barName, QLineEdit *&text,
                   QScrollBar *&bar) {
        grid->addWidget(new QLabel(caption, this), r, 0);
        text = new QLineEdit(QStringLiteral("100"), this);
        text->setObjectName(textName);
        text->setFixedWidth(60);
        grid->addWidget(text, r, 1);
        bar = upDown(this, barName, Qt::Vertical);
        bar->setFixedSize(17, 26);
        grid->addWidget(bar, r, 2);
    };
    row(0, QStringLiteral("Width:"), QStringLiteral("txtWidth"), QStringLiteral("UpDownWidth"), txtWidth, UpDownWidth);
    row(1, QStringLiteral("Height:"), QStringLiteral("txtHeight"), QStringLiteral("UpDownHeight"), txtHeight,
        UpDownHeight);
    // Both rows have to exist first, as the connections need their bars.
    connect(UpDownWidth, &QScrollBar::valueChanged, this, &frmSize::UpDownWidth_Change);
    connect(UpDownHeight, &QScrollBar::valueChanged, this, &frmSize::UpDownHeight_Change);
    setFixedSize(sizeHint());
}

// Reloads the sizes each time the window becomes active, so it catches up with a selection made in
// the main window meanwhile.
bool frmSize::event(QEvent *event)
{
    if (event->type() == QEvent::WindowActivate)
        Form_Activate();
    return QWidget::event(event);
}

void frmSize::Form_Activate()
{
    const ShapeElement *e = mState.canvas.shape(mState.gSelectedShape);
    if (!e)
        return;
    // A bar that changes here signals its handler, which goes through ApplyBlockSize and updates
    // the text box. For a block 120 wide the bar moves from 0 to 120, the box shows "120" and the
    // width stays the same, so nothing is marked modified.
    UpDownWidth->setValue(roundEven(e->width));
    // The height is read after the width step, which can alter it for shapes with equal sides.
    UpDownHeight->setValue(roundEven(e->height));
}

void frmSize::UpDownWidth_Change()
{
    // The exception is stopped here because Qt does not support exceptions passing through its
    // signal delivery.
    try {
        ApplyBlockSize(mState, true, UpDownWidth->value(), txtWidth);
    } catch (const std::exception &) {
        // A failing step ends the change silently.
    }
}

void frmSize::UpDownHeight_Change()
{
    try {
        ApplyBlockSize(mState, false, UpDownHeight->value(), txtHeight);
    } catch (const std::exception &) {
    }
}

// ---- The main window's side panel -------------------------------------------

void frmMain::UpDownWidth_Change()
{
    try {
        ApplyBlockSize(mState, true, UpDownWidth->value(), txtWidth);
    } catch (const std::exception &e) {
        // The width handler tells the user about a failure; the height handler below stays quiet.
        platform::ui().messageBox(QStringLiteral("Error on UpDownWidth_Change ") + QString::fromLocal8Bit(e.what()));
    }
}

void frmMain::UpDownHeight_Change()
{
    try {
        ApplyBlockSize(mState, false, UpDownHeight->value(), txtHeight);
    } catch (const std::exception &) {
        // Dropped silently.
    }
}

frmSize *frmMain::sizeWindow() const
{
    // Can be null, as the window is only created when mnuChangeSize_Click first needs it.
    return mSizeWindow;
}

void frmMain::mnuChangeSize_Click()
{
    // -1 means that no shape is selected.
    if (mState.gSelectedShape == -1)
        return;
    // An open window is reused and not placed again, so it stays where the user moved it.
    if (!mSizeWindow) {
        mSizeWindow = new frmSize(mState, this);
        // Beside the side panel's own size controls.
        if (Frame1)
            placeWindow(mSizeWindow, Frame1->mapToGlobal(QPoint(-mSizeWindow->width() - 8, Frame1->height() - 120)));
    }
    mSizeWindow->show();
    mSizeWindow->raise();
    // Activation also makes the window load the selected block's size, through its event handler.
    mSizeWindow->activateWindow();
}

// Takes the colour under a point of the spectrum and gives it to the selected block. The point is
// first clamped into the picture, and the caller's variables change with it: in a picture 200
// wide, x = 205 becomes 197 and x = 0.4 becomes 0.
void frmMain::CheckColor(double &x, double &y)
{
    try {
        const QImage &spectrum = Picture5->image();
        const double w = Picture5->width(), h = Picture5->height();
        if (x < 1)
            x = 0;
        if (x > w - 3)
            x = w - 3;
        if (y < 1)
            y = 0;
        if (y > h - 3)
            y = h - 3;
        const int px = roundEven(x), py = roundEven(y);
        // The control can be larger than its image; a point outside the image counts as black.
        const QRgb pixel = spectrum.valid(px, py) ? spectrum.pixel(px, py) : 0;
        const std::uint32_t c = RGB(qRed(pixel), qGreen(pixel), qBlue(pixel));

        // The marker is moved by its top left corner, so half its size is taken off to centre it
        // on the point.
        Shape1_8->move(roundEven(x) - Shape1_8->width() / 2, roundEven(y) - Shape1_8->height() / 2);
        // For black the sample label and both texts keep the previous colour, though the marker
        // has moved. Otherwise c = 0x0080FF, with red lowest, reads "255,128,0".
        if (c > 0) {
            const int r = c & 0xFF, g = (c >> 8) & 0xFF, b = (c >> 16) & 0xFF;
            setLabelBackColor(Label1_1, c);
            Text3->setText(QStringLiteral("%1,%2,%3").arg(r).arg(g).arg(b));
            Text2->setText(QStringLiteral("&H") + HexRGB(r, g, b));
            // Shown from their start.
            Text3->setCursorPosition(0);
            Text2->setCursorPosition(0);
        }

        // Black (0) is applied too.
        const BlockPtr block = selectedBlock();
        if (!block)
            return;
        // The three buttons decide which colour of the block is set. With none checked the
        // function leaves before anything is marked modified.
        if (Option1->isChecked())
            block->bgColor = c;
        else if (Option2->isChecked())
            block->TextColor = c;
        else if (Option3->isChecked())
            block->BorderColor = c;
        else
            return;
        mState.canvas.touch();
        mState.gModified = true;
    } catch (const std::exception &) {
        // Ends silently.
    }
}

void frmMain::Picture5_MouseDown(int Button, int, double X, double Y)
{
    if (Button == 1)
        CheckColor(X, Y);
}

void frmMain::Picture5_MouseMove(int Button, int, double X, double Y)
{
    // Dragging with button 1 held applies the colour at each move. X and Y are this handler's own
    // copies, so the clamping goes no further.
    if (Button == 1)
        CheckColor(X, Y);
}

// ---- The colour dialog ------------------------------------------------------

ColorPicker &frmMain::colorPicker()
{
    // Created on first use and shared by the calls that follow, until changeBlockColour deletes it
    // at its end.
    if (!mColorPicker)
        mColorPicker = new ColorPicker(this);
    return *mColorPicker;
}

// The pointer to member names the colour to edit, so one routine serves the back, text and border
// commands.
void frmMain::changeBlockColour(std::uint32_t cBlock::*property)
{
    // The hourglass while the dialog loads; afterwards the pointer the
    // window had (an armed tool keeps its cursor).
    const bool hadCursor = testAttribute(Qt::WA_SetCursor);
    const QCursor before = cursor();
    setCursor(Qt::WaitCursor);
    auto restorePointer = [&] {
        if (hadCursor)
            setCursor(before);
        else
            unsetCursor();
    };
    const BlockPtr block = selectedBlock();
    if (!block) {
        restorePointer();
        return;
    }
    ColorPicker &picker = colorPicker();
    // The dialog opens on the block's present colour; it has to be set before LoadSelectedColor
    // uses it.
    picker.SelectedColor = (*block).*property;
    picker.LoadSelectedColor();
    // Preset to a value other than 1, so a dialog that closes without setting a result leaves the
    // block unchanged.
    picker.DialogResult = 2;
    ShowColorPickerModal(picker);
    if (picker.DialogResult == 1) {
        (*block).*property = picker.SelectedColor;
        // Reached whenever the dialog is accepted, even if the same colour was picked again.
        mState.canvas.touch();
        mState.gModified = true;
    }
    restorePointer();
    // The picker reference is dead after this, so the result has to be read before. The next
    // colour command builds a new dialog.
    delete mColorPicker.data();
}

void frmMain::mnuChangeBackColor_Click()
{
    changeBlockColour(&cBlock::bgColor);
}

void frmMain::mnuChangeTextColor_Click()
{
    changeBlockColour(&cBlock::TextColor);
}

void frmMain::mnuChangeBorderColor_Click()
{
    changeBlockColour(&cBlock::BorderColor);
}

void frmMain::PositionColorPickerNearBlock()
{
    // Without a selected shape the dialog keeps its position.
    if (mState.gSelectedShape < 0)
        return;
    const ShapeElement *e = mState.canvas.shape(mState.gSelectedShape);
    if (!e)
        return;
    // The block's rectangle on the screen, as the user sees it.
    const QPoint topLeft = WorkSpace->mapToGlobal(WorkSpace->toView(QPointF(e->left, e->top)).toPoint());
    const QRect block(topLeft, QSize(roundEven(e->width), roundEven(e->height)));
    // Creates the dialog if there is none yet. Its frame size is used below, so the title bar and
    // borders count when it is placed.
    ColorPicker &picker = colorPicker();
    // On the screen's available area, clear of this window's menus.
    picker.move(PlaceBesideBlock(block, picker.frameGeometry().size(), placementArea(&picker)));
}

void frmMain::mnukil_Click()
{
    // Only passes the command on, with this window as the argument; the duplicating is done by the
    // property dialogs object.
    propertyDialogs().mnukil_Click(*this);
}

void frmMain::mnuedit_Click()
{
    propertyDialogs().EditSelectedBlock(*this);
}
