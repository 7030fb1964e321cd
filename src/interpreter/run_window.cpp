// The run-time user window, its WINDOW block and its property assignments
// (see run_window.h).
//
// Properties of processObjectDefinition (names in any letter case; objects
// by their ID, letter case ignored; positions and sizes in pixels):
//
//   object    property   read                   write
//   WINDOW    W, H       outer size             outer size (borders included)
//   any       TEXT       caption or content     the same; "\n" becomes a line break
//   any       X, Y, W, H position and size      the same (W, H below 1 are not taken)
//   PIC       IMAGE      -                      picture file (missing: cleared)
//   BUTTON    IMAGE      -                      kept, not shown
//   PIC       LINE       -                      "x1,y1,x2,y2": draws a line
//   PIC       DRAWMODE   -                      "INVERT" or normal
//   any       VISIBLE    -                      "TRUE" shows, anything else hides
#include "interpreter/run_window.h"

#include "controls/window_placement.h"

#include "interpreter/block_table.h"
#include "interpreter/gui_objects.h"
#include "interpreter/interpreter.h"
#include "interpreter/text_routines.h"
#include "interpreter/win_module.h"
#include "model/helpers.h"
#include "model/numbers.h"
#include "model/program_state.h"
#include "model/run_error.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QWindow>
#include <cmath>

namespace {

const QString kBar = QStringLiteral("|");
const QString kCrLf = QStringLiteral("\r\n");

// Client sizes the window takes, in pixels.
constexpr double kLargestSide = 32767;

RunError notSupported()
{
    return {438, QStringLiteral("Object doesn't support this property or method")};
}

RunError invalidPicture()
{
    return {481, QStringLiteral("Invalid picture")};
}

// The text before the first "."; the whole text when there is none.
QString GetObjectPart(const QString &text)
{
    const qsizetype dot = text.indexOf(QLatin1Char('.'));
    return dot < 0 ? text : text.left(dot);
}

// The text after the first "."; "" when there is none.
QString GetPropertyPart(const QString &text)
{
    const qsizetype dot = text.indexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : text.mid(dot + 1);
}

// Twips to whole pixels, rounded down.
QString pixelText(std::int16_t twips, double twipsPerPixel)
{
    return NumberText(std::floor(twips / twipsPerPixel));
}

// Pixels to twips, rounded to the nearest (halves to even); error 6 out
// of range.
std::int16_t twipsOf(const QString &pixels, double twipsPerPixel)
{
    return ToInt16(ReadNumber(pixels) * twipsPerPixel);
}

// A field of LINE: a number, else error 13.
double lineField(const QString &value, int n)
{
    const QString field = GetParam(n, value);
    if (!IsNumericText(field))
        throw RunError::typeMismatch();
    return ReadNumber(field);
}

} // namespace

// A window of its own (the run keeps it), which the desktop keeps above the
// main window once that is given as its owner (showWindow).
frmWindow::frmWindow(Interpreter &run, QWidget *owner)
    : QWidget(nullptr, Qt::Dialog | Qt::WindowMinMaxButtonsHint), mRun(run), mOwner(owner)
{
    setObjectName(QStringLiteral("frmWindow"));
    setWindowTitle(QStringLiteral("Window"));
    // The program ends with its main window, whatever this one does.
    setAttribute(Qt::WA_QuitOnClose, false);
    connect(&run, &Interpreter::runTerminated, this, &frmWindow::onRunTerminated);
}

frmWindow::~frmWindow() = default;

frmWindow &frmWindow::install(Interpreter &run, QWidget *owner)
{
    std::unique_ptr<frmWindow> window(new frmWindow(run, owner));
    frmWindow &installed = *window;
    run.adoptObjectAssignment(std::move(window));
    return installed;
}

frmWindow *frmWindow::of(const Interpreter &run)
{
    return dynamic_cast<frmWindow *>(&run.objectAssignment());
}

// ---- The WINDOW block ------------------------------------------------------------

void frmWindow::WINDOW_block(cBlock &block)
{
    const BlockPlace here{GetFileNamePart(mRun.state().gCurrentFile).toLower(), block.TagID().toLower()};
    // The user closed the window while an event's function ran: back at
    // its block, the run goes on behind it.
    if (!mLoaded && !mCloseWhenBackAt.key.isEmpty() && mCloseWhenBackAt == here) {
        mCloseWhenBackAt = {};
        mRun.leaveBy();
        return;
    }
    mRun.PauseRun();
    const bool built = !mLoaded;
    if (built)
        Form_Load(block);
    mHeldAt = here;
    // The on-load function runs before the window is seen; its return to
    // this block (or any WINDOW block it reaches) shows the window as the
    // function left it.
    if (built && mOnLoadPending)
        return;
    mOnLoadPending = false;
    showWindow();
}

void frmWindow::Form_Load(const cBlock &block)
{
    ProgramState &state = mRun.state();
    mLoadDone = false;
    mWindowFile = state.gCurrentFile;
    mLoaded = true;
    mActivated = false;
    ++mGeneration;
    if (mOwner)
        setWindowIcon(mOwner->windowIcon());
    mClosingByProgram = false;
    mCloseWhenBackAt = {};
    mGUI = std::make_unique<GUI_Collection>(this, state);
    try {
        SetClientSize(block.zParam[1]);
        BuildGUIObjects(block.zParam[2], true);
        QString functions = block.zParam[3];
        mOnLoadFunction = NextToken(functions, kBar);
        mOnResizeFunction = NextToken(functions, kBar);
        if (!mOnLoadFunction.isEmpty())
            callOnLoadFunction();
    } catch (...) {
        // Nothing half-built stays behind to be shown by a later block.
        Form_Unload();
        throw;
    }
    mLoadDone = true;
    mPlaceOnShow = true;
}

void frmWindow::callOnLoadFunction()
{
    mOnLoadPending = true;
    const std::uint64_t generation = mGeneration;
    mRun.afterStep([this, generation] {
        callWindowFunctionNow(mOnLoadFunction, QStringLiteral("ONLOAD-NOPARAM"));
        // A built-in name has run and no function file was entered: the
        // run waits at the WINDOW block, and the window shows now.
        const bool waitingAtWindow = mRun.isRunActive() && !mRun.timerRunnerEnabled()
            && mRun.gCurrentBlock->zAction == QLatin1String("WINDOW");
        if (mOnLoadPending && mLoaded && generation == mGeneration && waitingAtWindow) {
            mOnLoadPending = false;
            showWindow();
        }
    });
}

QSize frmWindow::limitedToScreen(QSize client) const
{
    const QScreen *s = mOwner ? mOwner->screen() : screen();
    if (!s)
        s = QGuiApplication::primaryScreen();
    // The frame fits on the screen too, so that the title bar stays in reach.
    if (s)
        client = client.boundedTo(s->availableGeometry().marginsRemoved(frameMargins()).size());
    return client;
}

QMargins frmWindow::frameMargins() const
{
    // Shown once, the window knows its own frame; before that, the main
    // window's frame stands for it (the same window manager draws both).
    if (mShownOnce && windowHandle())
        return windowHandle()->frameMargins();
    if (mOwner && mOwner->window()->windowHandle() && mOwner->window()->isVisible())
        return mOwner->window()->windowHandle()->frameMargins();
    return {};
}

QSize frmWindow::outerSize() const
{
    if (mShownOnce)
        return frameGeometry().size();
    const QMargins margins = frameMargins();
    return size() + QSize(margins.left() + margins.right(), margins.top() + margins.bottom());
}

void frmWindow::SetClientSize(const QString &spec)
{
    const QSizeF twips = ReadClientSize(spec);
    const double w = twips.width() / TwipsPerPixelX();
    const double h = twips.height() / TwipsPerPixelY();
    if (!(w >= 0 && h >= 0 && w <= kLargestSide && h <= kLargestSide))
        throw RunError::invalidPropertyValue();
    // Larger than the screen can show is only memory: a window of 32767
    // pixels square would take gigabytes. The flowchart reads back the
    // size the window has.
    mHandledSize = limitedToScreen(QSize(static_cast<int>(std::lround(w)), static_cast<int>(std::lround(h))));
    resize(mHandledSize);
}

void frmWindow::BuildGUIObjects(const QString &spec, bool keyed)
{
    QString rest = spec;
    while (const std::optional<GuiObjectRecord> record = NextGuiObjectRecord(rest)) {
        cGUI_obj *object = mGUI->Add(record->ID, record->TYPE, keyed ? record->ID : QString());
        if (!object)
            throw RunError::objectRequired();
        object->setSText(record->TEXT);
        object->setX(record->X);
        object->setY(record->Y);
        object->setW(record->W);
        object->setH(record->H);
        object->setSFunction1(record->FUNCTION1);
        object->setSFunction2(record->FUNCTION2);

        QWidget *control = object->objGUI;
        const int index = object->index;
        if (auto *button = qobject_cast<QPushButton *>(control))
            connect(button, &QPushButton::clicked, this, [this, index] { objBUTTON_Click(index); });
        if (auto *area = qobject_cast<QPlainTextEdit *>(control))
            area->viewport()->installEventFilter(this);
        else
            control->installEventFilter(this);
    }
}

void frmWindow::showWindow()
{
    if (mOwner) {
        // Owned by the main window: it stays above it.
        winId();
        if (QWindow *owner = mOwner->window()->windowHandle())
            windowHandle()->setTransientParent(owner);
    }
    if (mPlaceOnShow) {
        mPlaceOnShow = false;
        QRect area;
        if (mOwner && mOwner->window()->isVisible())
            area = mOwner->window()->frameGeometry();
        else if (const QScreen *s = screen())
            area = s->availableGeometry();
        if (area.isValid()) {
            // Centred on the owner, kept on the screen below its menus.
            QRect frame(frameGeometry().topLeft(), expectedFrameSize(this));
            frame.moveCenter(area.center());
            placeWindow(this, frame.topLeft());
        }
    }
    show();
    mShownOnce = true;
    raise();
    activateWindow();
}

void frmWindow::Form_Unload()
{
    mOnLoadPending = false;
    mLoaded = false;
    mActivated = false;
    mLoadDone = false;
    ++mGeneration;
    hide();
    mGUI.reset();
}

void frmWindow::Form_Activate()
{
    if (mLoaded)
        mActivated = true;
}

bool frmWindow::event(QEvent *event)
{
    if (event->type() == QEvent::WindowActivate)
        Form_Activate();
    return QWidget::event(event);
}

// ---- Calling functions -------------------------------------------------------------

void frmWindow::postWindowFunction(const QString &name, const QString &parameterText)
{
    const std::uint64_t generation = mGeneration;
    QMetaObject::invokeMethod(
        this,
        [this, name, parameterText, generation] {
            if (mLoaded && generation == mGeneration)
                CallWindowFunction(name, parameterText);
        },
        Qt::QueuedConnection);
}

void frmWindow::CallWindowFunction(const QString &name, const QString &parameterText)
{
    // A call puts its sub-program in place of the open flowchart: while a
    // block of that is open in a property dialog, the event waits for the
    // edit to end.
    mRun.afterBlockEdits([this, name, parameterText] { callWindowFunctionNow(name, parameterText); });
}

void frmWindow::callWindowFunctionNow(const QString &name, const QString &parameterText)
{
    if (!mRun.isRunActive())
        return;
    if (mRun.RunBuiltin(name, parameterText, QString()))
        return;
    const QString due = mRun.gCurrentBlock->TagID();
    if (!mRun.PUSH(mRun.ifVarGetValue(QStringLiteral("PARAM"))) || !mRun.PUSH(mRun.ifVarGetValue(parameterText))
        || !mRun.PUSH(QStringLiteral("SUB_RETURN")) || !mRun.PUSH(GetFileNamePart(mRun.state().gCurrentFile))
        || !mRun.PUSH(due))
        return; // the stack overflowed: the run has ended
    if (mRun.enterSubProgram(name))
        mRun.StartExecution();
}

// ---- Object events -------------------------------------------------------------------

bool frmWindow::eventFilter(QObject *watched, QEvent *event)
{
    const QVariant type = watched->property(GUI_Collection::kTypeProperty);
    if (!type.isValid() || !mGUI)
        return QWidget::eventFilter(watched, event);
    const QString sTYPE = type.toString();
    const int index = watched->property(GUI_Collection::kIndexProperty).toInt();
    cGUI_obj *object = mGUI->getObjectFromIndex(index, sTYPE);
    if (!object)
        return false;
    if (event->type() == QEvent::MouseButtonPress) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        auto *widget = static_cast<QWidget *>(watched);
        const QPointF at = widget->mapTo(object->objGUI, mouse->position());
        if (sTYPE == QLatin1String("BUTTON"))
            objBUTTON_MouseDown(index, mouse->button());
        else if (sTYPE == QLatin1String("LABEL"))
            objlabel_MouseDown(index, mouse->button());
        else if (sTYPE == QLatin1String("PIC"))
            objPIC_MouseDown(index, mouse->button(), at - static_cast<PictureArea *>(widget)->contentsRect().topLeft());
        else if (sTYPE == QLatin1String("TAREA"))
            objTAREA_MouseDown(index, mouse->button(), mouse->position()); // from the inner corner, inside the border
        else if (sTYPE == QLatin1String("TBOX"))
            objTBOX_MouseDown(index, mouse->button(), at);
    } else if (event->type() == QEvent::ContextMenu) {
        // A right button that calls a function opens no menu as well.
        return !object->sFunction2().isEmpty();
    }
    return false;
}

void frmWindow::objBUTTON_Click(int Index)
{
    if (cGUI_obj *object = mGUI ? mGUI->getObjectFromIndex(Index, QStringLiteral("BUTTON")) : nullptr)
        postWindowFunction(object->sFunction1(), QStringLiteral("NO_PARAMETERS"));
}

void frmWindow::objBUTTON_MouseDown(int Index, Qt::MouseButton Button)
{
    if (Button != Qt::RightButton)
        return;
    if (cGUI_obj *object = mGUI->getObjectFromIndex(Index, QStringLiteral("BUTTON")))
        postWindowFunction(object->sFunction2(), QStringLiteral("NO_PARAMETERS"));
}

void frmWindow::objlabel_MouseDown(int Index, Qt::MouseButton Button)
{
    if (Button != Qt::RightButton)
        return;
    if (cGUI_obj *object = mGUI->getObjectFromIndex(Index, QStringLiteral("LABEL")))
        postWindowFunction(object->sFunction1(), QStringLiteral("NO_PARAMETERS"));
}

void frmWindow::objPIC_MouseDown(int Index, Qt::MouseButton Button, const QPointF &at)
{
    cGUI_obj *object = mGUI->getObjectFromIndex(Index, QStringLiteral("PIC"));
    if (!object)
        return;
    const QString text = NumberText(std::floor(at.x())) + QLatin1Char(',') + NumberText(std::floor(at.y()));
    if (Button == Qt::LeftButton)
        postWindowFunction(object->sFunction1(), text);
    else if (Button == Qt::RightButton)
        postWindowFunction(object->sFunction2(), text);
}

void frmWindow::objTAREA_MouseDown(int Index, Qt::MouseButton Button, const QPointF &at)
{
    textFieldMouseDown(mGUI->getObjectFromIndex(Index, QStringLiteral("TAREA")), Button, at);
}

void frmWindow::objTBOX_MouseDown(int Index, Qt::MouseButton Button, const QPointF &at)
{
    textFieldMouseDown(mGUI->getObjectFromIndex(Index, QStringLiteral("TBOX")), Button, at);
}

void frmWindow::textFieldMouseDown(cGUI_obj *object, Qt::MouseButton Button, const QPointF &at)
{
    if (!object)
        return;
    // Text fields give the position in twips.
    const QString text = NumberText(std::floor(at.x()) * TwipsPerPixelX()) + QLatin1Char(',')
        + NumberText(std::floor(at.y()) * TwipsPerPixelY());
    if (Button == Qt::LeftButton)
        postWindowFunction(object->sFunction1(), text);
    else if (Button == Qt::RightButton)
        postWindowFunction(object->sFunction2(), text);
}

// ---- Window events -------------------------------------------------------------------

void frmWindow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    Form_Resize();
}

bool frmWindow::resizeCallAllowed() const
{
    return mLoaded && mLoadDone && mActivated && !mOnResizeFunction.isEmpty()
        && GetFileNamePart(mRun.state().gCurrentFile).compare(GetFileNamePart(mWindowFile), Qt::CaseInsensitive) == 0;
}

void frmWindow::Form_Resize()
{
    if (!mLoaded || isMinimized())
        return;
    // The size the program set, or one the function has already seen.
    if (size() == mHandledSize)
        return;
    mHandledSize = size();
    mResizing = true;
    if (resizeCallAllowed())
        postWindowFunction(mOnResizeFunction, QStringLiteral("ONRESIZE-NOPARAM"));
    mResizing = false;
}

void frmWindow::closeEvent(QCloseEvent *event)
{
    // The window is unloaded, not destroyed: the next WINDOW block builds
    // it again.
    event->ignore();
    if (!mLoaded) {
        hide();
        return;
    }
    Form_QueryUnload();
    Form_Unload();
}

void frmWindow::Form_QueryUnload()
{
    if (mClosingByProgram || !mRun.isRunActive())
        return;
    const BlockPtr current = mRun.gCurrentBlock;
    if (current->zAction != QLatin1String("WINDOW")) {
        // An event's function runs: every block of it runs, and the run
        // goes on behind the WINDOW block once the function returns there.
        mCloseWhenBackAt = mHeldAt;
        return;
    }
    // The run waits at the WINDOW block: it goes on behind it.
    mRun.gCurrentBlock = mRun.NextBlock(current.get(), QString());
    if (!mRun.gCurrentBlock) {
        mRun.TerminateExecution();
        return;
    }
    const BlockPtr next = mRun.gCurrentBlock;
    QMetaObject::invokeMethod(
        this,
        [this, next] {
            if (mRun.gCurrentBlock == next && !mRun.timerRunnerEnabled())
                mRun.StartExecution();
        },
        Qt::QueuedConnection);
}

void frmWindow::onRunTerminated()
{
    mCloseWhenBackAt = {};
    if (mOnLoadPending) {
        // The run ended inside the on-load function: the window was never
        // seen, and nothing of it stays for a later run to show.
        Form_Unload();
        return;
    }
    if (!mActivated)
        return; // a window never activated stays open
    mClosingByProgram = true;
    if (!mResizing)
        Form_Unload();
}

// ---- Property assignments ---------------------------------------------------------------

bool frmWindow::processObjectDefinition(const QString &target, const QString &value)
{
    const QString p1 = target;
    QString p2 = value;
    try {
        const bool writing = NamesObjectProperty(p1);
        if (writing && NamesObjectProperty(p2)) {
            ShowMessage(mRun.state(), QStringLiteral("Object to object assignment is not supported yet!"));
            return false;
        }
        return writing ? writeProperty(p1, p2) : readProperty(p1, p2);
    } catch (const RunError &e) {
        ShowMessage(mRun.state(),
                    QStringLiteral("Error in object definition: ") + kCrLf + p1 + QStringLiteral(" = ") + p2 + kCrLf
                        + e.description());
        return false;
    }
}

void frmWindow::cannotDo(const QString &p1, const QString &p2, const QString &why)
{
    ShowMessage(mRun.state(), QStringLiteral("Cannot do: ") + p1 + QStringLiteral(" = ") + p2 + kCrLf + why);
}

bool frmWindow::readProperty(const QString &p1, const QString &p2)
{
    const QString object = GetObjectPart(p2);
    const QString property = GetPropertyPart(p2).toUpper();
    QString result;
    if (object.compare(QLatin1String("WINDOW"), Qt::CaseInsensitive) == 0) {
        // The outer size, borders included, in whole pixels.
        if (property == QLatin1String("W")) {
            result = NumberText(outerSize().width());
        } else if (property == QLatin1String("H")) {
            result = NumberText(outerSize().height());
        } else {
            cannotDo(p1, p2, QStringLiteral("This window's property isn't") + kCrLf + QStringLiteral("available for reading!"));
            return false;
        }
    } else if (const cGUI_obj *o = mGUI ? mGUI->findByID(object) : nullptr) {
        if (property == QLatin1String("TEXT")) {
            result = o->sText();
        } else if (property == QLatin1String("X")) {
            result = pixelText(o->x(), TwipsPerPixelX());
        } else if (property == QLatin1String("Y")) {
            result = pixelText(o->y(), TwipsPerPixelY());
        } else if (property == QLatin1String("W")) {
            result = pixelText(o->w(), TwipsPerPixelX());
        } else if (property == QLatin1String("H")) {
            result = pixelText(o->h(), TwipsPerPixelY());
        } else {
            cannotDo(p1, p2, QStringLiteral("Property not available for reading!"));
            return false;
        }
    } else {
        cannotDo(p1, p2,
                 QStringLiteral("Object with name: ") + object + kCrLf + QStringLiteral("not found on current window."));
        return false;
    }
    mRun.setVar(p1, result);
    return true;
}

bool frmWindow::writeProperty(const QString &p1, QString &p2)
{
    const QString object = GetObjectPart(p1);
    const QString property = GetPropertyPart(p1).toUpper();
    p2 = StripQuotes(p2);
    const QString value = StripQuotes(mRun.ifVarGetValue(p2));

    if (object.compare(QLatin1String("WINDOW"), Qt::CaseInsensitive) == 0) {
        const QSize outer = outerSize();
        if (property == QLatin1String("W")) {
            setOuterSize(ToInt16(ReadNumber(value)), outer.height());
        } else if (property == QLatin1String("H")) {
            setOuterSize(outer.width(), ToInt16(ReadNumber(value)));
        } else {
            cannotDo(p1, p2, QStringLiteral("This window's property isn't") + kCrLf + QStringLiteral("available for reading!"));
            return false;
        }
        return true;
    }

    cGUI_obj *o = mGUI ? mGUI->findByID(object) : nullptr;
    if (!o) {
        cannotDo(p1, p2,
                 QStringLiteral("Object with name: ") + object + kCrLf + QStringLiteral("not found on current window."));
        return false;
    }
    auto *picture = qobject_cast<PictureArea *>(o->objGUI.data());
    if (property == QLatin1String("TEXT")) {
        o->setSText(ReplaceAll(value, QStringLiteral("\\n"), kCrLf));
    } else if (property == QLatin1String("IMAGE")) {
        if (!picture && o->sTYPE() != QLatin1String("BUTTON"))
            throw notSupported();
        // A name found neither as it stands nor in the flowchart's folder
        // clears the picture.
        const QString path = ResolveFilePath(mRun.state(), value);
        QImage image;
        if (!path.isEmpty()) {
            image = QImage(NativePath(path));
            if (image.isNull())
                throw invalidPicture();
        }
        if (picture)
            picture->setPicture(image);
        else
            o->storedPicture = image;
    } else if (property == QLatin1String("LINE")) {
        if (!picture)
            throw notSupported();
        const QPointF from(lineField(value, 0), lineField(value, 1));
        const QPointF to(lineField(value, 2), lineField(value, 3));
        picture->drawLine(from, to);
    } else if (property == QLatin1String("VISIBLE")) {
        o->objGUI->setVisible(value.toUpper() == QLatin1String("TRUE"));
    } else if (property == QLatin1String("DRAWMODE")) {
        if (!picture)
            throw notSupported();
        picture->setInvertMode(value.toUpper() == QLatin1String("INVERT"));
    } else if (property == QLatin1String("X")) {
        o->setX(twipsOf(value, TwipsPerPixelX()));
    } else if (property == QLatin1String("Y")) {
        o->setY(twipsOf(value, TwipsPerPixelY()));
    } else if (property == QLatin1String("W")) {
        o->setW(twipsOf(value, TwipsPerPixelX()));
    } else if (property == QLatin1String("H")) {
        o->setH(twipsOf(value, TwipsPerPixelY()));
    } else {
        cannotDo(p1, p2, QStringLiteral("Property not found!"));
        return false;
    }
    return true;
}

void frmWindow::setOuterSize(int width, int height)
{
    const QMargins margins = frameMargins();
    const QSize borders(margins.left() + margins.right(), margins.top() + margins.bottom());
    const QSize wanted(width - borders.width(), height - borders.height());
    if (wanted.width() < 0 || wanted.height() < 0)
        throw RunError::invalidPropertyValue();
    // As when it is built: no larger than the screen can show.
    const QSize client = limitedToScreen(wanted);
    if (client == size())
        return;
    mHandledSize = client;
    resize(client);
    // The on-resize function runs once this assignment's block is over,
    // returning to the block after it.
    mResizing = true;
    if (resizeCallAllowed())
        CallWindowFunction(mOnResizeFunction, QStringLiteral("ONRESIZE-NOPARAM"));
    mResizing = false;
}

// ---- Registration -----------------------------------------------------------------------

namespace {

// WINDOW: zParam1 the client size, zParam2 the objects, zParam3 the
// on-load and on-resize functions (see win_module.h).
void windowBlock(Interpreter &run, cBlock &block)
{
    frmWindow *window = frmWindow::of(run);
    if (!window)
        window = &frmWindow::install(run);
    window->WINDOW_block(block);
}

} // namespace

void registerWindowBlocks(BlockTable &table)
{
    table.registerBlock(QStringLiteral("WINDOW"), windowBlock);
}
