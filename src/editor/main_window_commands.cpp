// The main window's command surface, as far as the other parts of the
// window do not build it: the remaining menu items, the strip's picture
// row and where each picture stands, the one table of window openers, the
// work-space lock, the hidden "Load GUI" switch and the window-wide keys.
//
// The strip, left to right (left edge in pixels, 32 x 32, 8 from the top):
//     0 Image16 New          141 Image19 lock          293 Image25 media
//    33 Image17 Open         183 Image20 connect line  327 Image24 console
//    67 Image18 Save         217 Image21 delete line   361 Image26 variables
//   101 Image23 Save As      251 Image22 delete block  395 Image27 timers
//   429 Image2 counter   463 cmdDropdown gauges   497 Image1 chart
//   531 Image9 stopwatch 565 Image7 LCD panel     599 Image4 picture viewer
//   643 Image28 test console; the board controls and Combo1 follow.
#include "editor/main_window.h"
#include "editor/main_window_run.h"

#include "board/board_readings_frame.h"
#include "board_windows/test_console_window.h"
#include "controls/drawn_picture.h"
#include "controls/tcroll_bar.h"
#include "editor/editor_controls.h"
#include "internet/telegram_help.h"
#include "interpreter/interpreter.h"
#include "model/program_state.h"
#include "platform/ui.h"
#include "platform/win_color.h"
#include "simulation/gauge_window.h"
#include "simulation/simulation.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QToolButton>

namespace {

// ---- The pictures of the strip's editing buttons ----

QPixmap lockPicture()
{
    return drawnPicture(QSize(28, 28), [](QPainter &p) {
        p.setPen(QPen(QColor(90, 90, 90), 2.5));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(QRectF(8.5, 3.5, 11, 14), 5, 5);
        p.setPen(QPen(QColor(120, 80, 0), 1.5));
        p.setBrush(QColor(240, 180, 40));
        p.drawRoundedRect(QRectF(5, 11, 18, 14), 2, 2);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(90, 60, 0));
        p.drawEllipse(QPointF(14, 16.5), 2, 2);
        p.drawRect(QRectF(13.2, 17, 1.6, 5));
    });
}

// Two blocks; `line` joins them, `cross` strikes out the line or the block.
enum class EditPicture { ConnectLine, DeleteLine, DeleteBlock };

QPixmap editPicture(EditPicture which)
{
    return drawnPicture(QSize(28, 28), [which](QPainter &p) {
        // Light blocks with dark edges: they stand out on every theme's strip.
        const QColor block(250, 250, 250), edge(40, 40, 40);
        p.setPen(QPen(edge, 1.2));
        p.setBrush(block);
        if (which == EditPicture::DeleteBlock) {
            p.drawRoundedRect(QRectF(4, 8, 20, 12), 3, 3);
        } else {
            p.drawRoundedRect(QRectF(3, 2, 14, 8), 2, 2);
            p.drawRoundedRect(QRectF(11, 18, 14, 8), 2, 2);
            p.setPen(QPen(QColor(40, 40, 40), 1.6));
            p.drawLine(QPointF(10, 10), QPointF(10, 22));
            p.drawLine(QPointF(10, 22), QPointF(11, 22));
            p.setBrush(QColor(40, 40, 40));
            p.drawPolygon(QPolygonF({QPointF(11, 19.5), QPointF(11, 24.5), QPointF(14, 22)}));
        }
        if (which == EditPicture::ConnectLine)
            return;
        p.setPen(QPen(QColor(220, 30, 30), 2.6, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(5, 5), QPointF(23, 23));
        p.drawLine(QPointF(23, 5), QPointF(5, 23));
    });
}

// A small line chart with three series.
QPixmap chartPicture()
{
    return drawnPicture(QSize(28, 28), [](QPainter &p) {
        p.setPen(QPen(QColor(60, 60, 60), 1.2));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(2.5, 3.5, 23, 21));
        const QColor colours[] = {QColor(220, 40, 40), QColor(30, 150, 40), QColor(30, 90, 220)};
        const double ys[3][5] = {{19, 13, 15, 8, 10}, {21, 18, 19, 15, 16}, {12, 15, 10, 13, 6}};
        for (int s = 0; s < 3; ++s) {
            p.setPen(QPen(colours[s], 1.4));
            QPolygonF line;
            for (int k = 0; k < 5; ++k)
                line << QPointF(4.5 + 5 * k, ys[s][k]);
            p.drawPolyline(line);
        }
    });
}

// Sees every key of the main window's controls before the control does.
class WindowKeyFilter : public QObject {
public:
    explicit WindowKeyFilter(frmMain &window) : QObject(&window), mWindow(window) {}

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        auto *widget = qobject_cast<QWidget *>(watched);
        // Once per key: at its first receiver (an unused key travels on to
        // the parents, and this filter would see it again there).
        if (!widget || widget->window() != &mWindow)
            return false;
        QWidget *first = mWindow.focusWidget();
        if (widget != (first ? first : &mWindow))
            return false;
        const auto *key = static_cast<QKeyEvent *>(event);
        int shift = 0;
        if (key->modifiers() & Qt::ShiftModifier)
            shift |= 1;
        if (key->modifiers() & Qt::ControlModifier)
            shift |= 2;
        if (key->modifiers() & Qt::AltModifier)
            shift |= 4;
        mWindow.Form_KeyDown(key->key(), shift);
        return false; // the focused control gets the key as well
    }

private:
    frmMain &mWindow;
};

// The LCD panel button opens on a press of any mouse button; the left one
// reaches it through the button's own pressed signal.
class AnyButtonPress : public QObject {
public:
    AnyButtonPress(QObject *parent, std::function<void()> action) : QObject(parent), mAction(std::move(action)) {}

    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() != QEvent::MouseButtonPress && event->type() != QEvent::MouseButtonDblClick)
            return false;
        if (static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
            return false;
        mAction();
        return true;
    }

private:
    std::function<void()> mAction;
};

} // namespace

// ---- Building ----------------------------------------------------------------

void frmMain::buildCommandSurface()
{
    RunControl &run = *mRunControl;

    // View: "Digital IO Window" first, "Analog Data Profile Viewer" after
    // the timer monitor (the theme submenu stays last).
    QMenu *view = run.mnuView;
    mnuio = new QAction(QStringLiteral("Digital IO Window"), view);
    mnuio->setObjectName(QStringLiteral("mnuio"));
    view->insertAction(view->actions().value(0), mnuio);
    mnuAnalog = new QAction(QStringLiteral("Analog Data Profile Viewer"), view);
    mnuAnalog->setObjectName(QStringLiteral("mnuAnalog"));
    const QList<QAction *> viewItems = view->actions();
    view->insertAction(viewItems.value(viewItems.indexOf(run.mnuTimer) + 1), mnuAnalog);

    // Option: the grid mark after Auto Connect, the separators, the installers.
    WorkspaceGrid = new QAction(QStringLiteral("Workspace Grid"), mnuOption);
    WorkspaceGrid->setObjectName(QStringLiteral("WorkspaceGrid"));
    WorkspaceGrid->setCheckable(true);
    WorkspaceGrid->setChecked(true);
    mnuOption->insertAction(HideShowPanel, WorkspaceGrid);
    const QList<QAction *> optionItems = mnuOption->actions();
    mnuOption->insertSeparator(optionItems.value(optionItems.indexOf(HideShowPanel) + 1));
    mnuOption->addSeparator();
    AD32 = addNamedAction(mnuOption, QStringLiteral("AD32"), QStringLiteral("Install Arduino Driver - 32 Bit"));
    AD64 = addNamedAction(mnuOption, QStringLiteral("AD64"), QStringLiteral("Install Arduino Driver - 64 Bit"));
    mnu341 = addNamedAction(mnuOption, QStringLiteral("mnu341"), QStringLiteral("Install CH341 Driver"));

    // Help: "About" and the bot guide before the script viewer.
    mnuAbout = new QAction(QStringLiteral("About"), mnuHelp);
    mnuAbout->setObjectName(QStringLiteral("mnuAbout"));
    mnuTelegram = new QAction(QStringLiteral("Telegram Bot Setup Guide"), mnuHelp);
    mnuTelegram->setObjectName(QStringLiteral("mnuTelegram"));
    mnuHelp->insertActions(mnuGS, {mnuAbout, mnuTelegram});

    // The strip's editing pictures and the chart.
    Image19 = addStripButton(QStringLiteral("Image19"), QStringLiteral("Lock Workspace"), lockPicture(), 141);
    Image20 = addStripButton(QStringLiteral("Image20"), QStringLiteral("Connect Line"),
                             editPicture(EditPicture::ConnectLine), 183);
    Image21 = addStripButton(QStringLiteral("Image21"), QStringLiteral("Delete Line"),
                             editPicture(EditPicture::DeleteLine), 217);
    Image22 = addStripButton(QStringLiteral("Image22"), QStringLiteral("Delete Block"),
                             editPicture(EditPicture::DeleteBlock), 251);
    Image1 = addStripButton(QStringLiteral("Image1"), QStringLiteral("Multiline Data Analysis Line Chart"),
                            chartPicture(), 497);

    // The hidden "Load GUI" switch, ticked.
    chk_LOAD_GUI = new QCheckBox(QStringLiteral("Load GUI"), Picture3);
    chk_LOAD_GUI->setObjectName(QStringLiteral("chk_LOAD_GUI"));
    chk_LOAD_GUI->setChecked(true);
    chk_LOAD_GUI->hide();

    Command11BackColor = 0xE0E0E0;
    setCommand11BackColor(Command11BackColor);

    buildWindowOpeners();

    // ---- Handlers ----
    // The run's windows.
    auto opens = [this](auto *sender, auto signal, const char *name) {
        connect(sender, signal, this, [this, name] { openWindow(QString::fromLatin1(name)); });
    };
    opens(run.mnuconsole, &QAction::triggered, "frmScreen");
    opens(run.Image24, &QToolButton::clicked, "frmScreen");
    opens(run.mnuVariable, &QAction::triggered, "frmVars");
    opens(run.Image26, &QToolButton::clicked, "frmVars");
    opens(run.mnuStack, &QAction::triggered, "frmStack");
    opens(run.mnuTimer, &QAction::triggered, "Form9");
    opens(run.Image27, &QToolButton::clicked, "Form9");
    // The canvas pop-up's window items open what the View menu's do.
    opens(mEditor->mnuDIO, &QAction::triggered, "DigitalIO");
    opens(mEditor->mnupcounter, &QAction::triggered, "Counter");
    connect(mnuio, &QAction::triggered, this, &frmMain::mnuio_Click);
    connect(mnuAnalog, &QAction::triggered, this, &frmMain::mnuAnalog_Click);
    // The mark stays: the grid is always drawn.
    connect(WorkspaceGrid, &QAction::triggered, this, [this] { WorkspaceGrid->setChecked(true); });
    connect(mnuTelegram, &QAction::triggered, this, &frmMain::mnuTelegram_Click);
    connect(mnuAbout, &QAction::triggered, this, &frmMain::mnuAbout_Click);
    // The installer items ignore whether the installer started.
    connect(AD32, &QAction::triggered, this, [this] { RunDriverInstaller32(); });
    connect(AD64, &QAction::triggered, this, [this] { RunDriverInstaller64(); });
    connect(mnu341, &QAction::triggered, this, [this] { RunDriverInstaller340(); });

    connect(Image19, &QToolButton::clicked, this, &frmMain::Image19_Click);
    connect(Image20, &QToolButton::clicked, this, &frmMain::Connect_Line);
    connect(Image21, &QToolButton::clicked, this, &frmMain::delete_line);
    connect(Image22, &QToolButton::clicked, this, &frmMain::DeleteSelectedBlock);
    connect(Image1, &QToolButton::clicked, this, &frmMain::Image1_Click);
    connect(Command11, &QToolButton::clicked, this, &frmMain::Command11_Click);
    connect(chk_LOAD_GUI, &QCheckBox::stateChanged, this, &frmMain::chk_LOAD_GUI_Click);
    connect(cmbMouseWheel, &QComboBox::currentIndexChanged, this, &frmMain::cmbMouseWheel_Click);
    Image7->installEventFilter(new AnyButtonPress(Image7, [this] { Image7_MouseDown(); }));
    qApp->installEventFilter(new WindowKeyFilter(*this));
}

// ---- Window openers -------------------------------------------------------------

void frmMain::buildWindowOpeners()
{
    RunControl &run = *mRunControl;
    Simulation &sim = *mSimulation;
    mOpeners.clear();
    setWindowOpener(QStringLiteral("frmScreen"), QStringLiteral("Console Window"), [&run] { run.mnuconsole_Click(); });
    setWindowOpener(QStringLiteral("frmVars"), QStringLiteral("Variable Window"), [&run] { run.mnuVariable_Click(); });
    setWindowOpener(QStringLiteral("frmStack"), QStringLiteral("Stack Window"), [&run] { run.mnuStack_Click(); });
    setWindowOpener(QStringLiteral("Form9"), QStringLiteral("Timer Monitoring Window"),
                    [&run] { run.mnuTimer_Click(); });
    setWindowOpener(QStringLiteral("Form8"), QStringLiteral("Media Control Window"), [this] { showMediaControl(); });
    setWindowOpener(QStringLiteral("Counter"), QStringLiteral("Counter Window"), [&sim] { sim.showCounter(); });
    setWindowOpener(QStringLiteral("Form15"), QStringLiteral("Stop Watch Timer Display"),
                    [this, &sim] { sim.showStopwatchDisplay(interpreter().stopwatch); });
    setWindowOpener(QStringLiteral("ImageViewer"), QStringLiteral("Image Viewer window"),
                    [&sim] { sim.showImageViewer(); });
    setWindowOpener(QStringLiteral("Panel16x2"), QStringLiteral("Virtual 16x2 LCD Panel"),
                    [&sim] { sim.showLcdPanel(); });
    const char *gauges[] = {"Temperature", "Humidity", "Gas", "Water Level", "Soil Moisture"};
    for (int g = 0; g < 5; ++g)
        setWindowOpener(QStringLiteral("Gauge%1").arg(g), QString::fromLatin1(gauges[g]) + QStringLiteral(" Gauge"),
                        [&sim, g] { sim.showGauge(static_cast<Gauge>(g)); });
    setWindowOpener(QStringLiteral("frmSgraph"), QStringLiteral("Analog Data Profile Viewer"),
                    [&sim] { sim.showAnalysisChart(false); });
    setWindowOpener(QStringLiteral("frmTestConsole"), QStringLiteral("Arduino control and monitoring panel"),
                    [this] { OpenTestConsole(*mBoard, this); });
    setWindowOpener(QStringLiteral("DigitalIO"), QStringLiteral("Digital IO Window"), [this] {
        // The board's digital inputs and analog readings, as a small window.
        if (!boardReadings->isWindow()) {
            boardReadings->setParent(this, Qt::Tool);
            boardReadings->setWindowTitle(boardReadings->title());
            boardReadings->adjustSize();
            placeBesideCanvas(boardReadings);
        }
        if (boardReadings->isVisible())
            boardReadings->raise();
        boardReadings->show();
    });
}

void frmMain::setWindowOpener(const QString &name, const QString &caption, std::function<void()> open)
{
    for (WindowOpener &o : mOpeners) {
        if (o.name == name) {
            o.caption = caption;
            o.open = std::move(open);
            return;
        }
    }
    mOpeners.push_back({name, caption, std::move(open)});
}

QStringList frmMain::windowOpenerNames() const
{
    QStringList names;
    for (const WindowOpener &o : mOpeners)
        names << o.name;
    return names;
}

bool frmMain::isWindowBuilt(const QString &name) const
{
    for (const WindowOpener &o : mOpeners)
        if (o.name == name)
            return static_cast<bool>(o.open);
    return false;
}

void frmMain::openWindow(const QString &name)
{
    for (const WindowOpener &o : mOpeners) {
        if (o.name != name)
            continue;
        if (o.open)
            o.open();
        else
            showNotBuilt(o.caption);
        return;
    }
    showNotBuilt(name);
}

void frmMain::showNotBuilt(const QString &caption)
{
    platform::ui().messageBox(caption + QStringLiteral(" is not built yet"), platform::MsgButtons::OK,
                              platform::MsgIcon::Information);
}

void frmMain::mnuio_Click()
{
    openWindow(QStringLiteral("DigitalIO"));
}

void frmMain::mnuAnalog_Click()
{
    // Opens the chart without letting the data blocks write to it.
    openWindow(QStringLiteral("frmSgraph"));
}

void frmMain::Image1_Click()
{
    picMenu->hide();
    // The chart button lets the data blocks write to the chart (a stand-in
    // is no chart: no flag then).
    if (isWindowBuilt(QStringLiteral("frmSgraph")))
        mSimulation->displays.gAnalysisChartOpen = true;
    openWindow(QStringLiteral("frmSgraph"));
}

void frmMain::mnuTelegram_Click()
{
    frmTelegramHelp::showModal(this);
}

// ---- Lock and Load GUI ----------------------------------------------------------

void frmMain::setCommand11BackColor(std::uint32_t color)
{
    Command11BackColor = color;
    paintCommand11(color);
}

void frmMain::paintCommand11(std::uint32_t color)
{
    // With a border of its own the style draws no bevel or gradient: the
    // button is one flat colour.
    Command11->setStyleSheet(QStringLiteral("QToolButton { background-color: %1; border: 1px solid #808080; }")
                                 .arg(WinColor(color).name()));
}

void frmMain::Command11_Click()
{
    if (WorkSpace->isEnabled()) {
        WorkSpace->setEnabled(false);
        setCommand11BackColor(255);
    } else {
        WorkSpace->setEnabled(true);
        setCommand11BackColor(0xE0E0E0);
    }
}

void frmMain::Image19_Click()
{
    if (WorkSpace->isEnabled()) {
        WorkSpace->setEnabled(false);
        setCommand11BackColor(255);
    } else {
        WorkSpace->setEnabled(true);
        setCommand11BackColor(0x404040);
    }
}

void frmMain::chk_LOAD_GUI_Click()
{
    mState.gLoadGui = chk_LOAD_GUI->checkState() == Qt::Checked;
}

// ---- Keys --------------------------------------------------------------------------

void frmMain::Form_KeyDown(int KeyCode, int)
{
    switch (KeyCode) {
    case Qt::Key_Up:
        if (VScroll1->Value() > 10)
            VScroll1->setValue(VScroll1->Value() - 10);
        break;
    case Qt::Key_Down:
        if (VScroll1->Value() <= 490)
            VScroll1->setValue(VScroll1->Value() + 10);
        break;
    case Qt::Key_Right:
        if (HScroll1->Value() <= 490)
            HScroll1->setValue(HScroll1->Value() + 10);
        break;
    case Qt::Key_Left:
        if (HScroll1->Value() > 0)
            HScroll1->setValue(HScroll1->Value() - 10);
        break;
    default:
        break;
    }
}

void frmMain::cmbMouseWheel_Click()
{
    const QString text = cmbMouseWheel->currentText();
    if (cmbMouseWheel->currentIndex() < 0)
        return;
    if (text == QLatin1String("Up")) {
        if (VScroll1->Value() > 10)
            VScroll1->setValue(VScroll1->Value() - 10);
    } else if (text == QLatin1String("Down")) {
        if (VScroll1->Value() <= 490)
            VScroll1->setValue(VScroll1->Value() + 10);
    }
    cmbMouseWheel->setCurrentIndex(1);
}
