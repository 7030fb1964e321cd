// The main window: construction, the load handler and the first activation.
#include "editor/main_window.h"
#include "editor/main_window_run.h"

#include "board/board_link.h"
#include "internet/flowchart_bot.h"
#include "interpreter/media_playback.h"
#include "simulation/simulation.h"
#include "controls/tcroll_bar.h"
#include "controls/theme.h"
#include "controls/xp_button.h"
#include "editor/editor_controls.h"
#include "model/block_catalogue.h"
#include "model/helpers.h"
#include "model/program_state.h"
#include "model/run_error.h"
#include "platform/clock.h"
#include "platform/ui.h"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QListWidget>
#include <QTimer>
#include <QToolButton>
#include <exception>
#include <memory>

namespace {

const QString kLoadCaption = QStringLiteral("Quellon 6  Build: 06223026 Version ");

} // namespace

frmMain::frmMain(ProgramState &state, QWidget *parent)
    : QMainWindow(parent), mBoard(std::make_unique<BoardLink>(state)), mBoardConnected(mBoard->state.mBoardConnected),
      mState(state), mMedia(std::make_unique<MediaPlayback>())
{
    setObjectName(QStringLiteral("frmMain"));
    // exit, not quit: quit gives up when a window refuses to close (the
    // tool windows only hide on their close box), and the program must end.
    endProgram = [] { QCoreApplication::exit(0); };
    buildMenus();
    buildPanels();
    buildEditor();
    buildBoardControls();
    buildFileCommands();
    buildSimulation();
    buildTelegramBot();
    mRunControl = std::make_unique<RunControl>(*this);
    buildHelpMenu();
    buildMedia();
    buildDisplayOpeners();
    buildThemeMenu(); // at the end of View
    buildCommandSurface(); // after every part that adds items or pictures
    connect(&mState, &ProgramState::captionChanged, this, &frmMain::setCaptionFromState);
    connect(qApp, &QGuiApplication::applicationStateChanged, picMenu, [this](Qt::ApplicationState s) {
        if (s != Qt::ApplicationActive)
            picMenu->hide();
    });
    // Line captions are measured in the font they are drawn in, each text
    // once: a flowchart's lines say "YES" and "NO" again and again.
    mState.canvas.measureLabel = [font = BlockCaptionFont(), memo = std::make_shared<TextWidthMemo>()](const QString &text) {
        const QFontMetricsF fm(font);
        return QSizeF(memo->width(font, text, [&] { return fm.horizontalAdvance(text); }) + 2, fm.height());
    };
    // Block captions too, each text once: a load repeats them from block to block.
    mState.captionTextWidth = [font = BlockCaptionFont(), memo = std::make_shared<TextWidthMemo>()](const QString &text) {
        return static_cast<int>(memo->width(font, text, [&] { return std::ceil(QFontMetricsF(font).horizontalAdvance(text)); }));
    };
}

frmMain::~frmMain() = default;

void frmMain::setCaptionFromState(const QString &caption)
{
    setWindowTitle(caption);
}

void frmMain::Form_Load()
{
    // Each step runs even when the one before failed.
    auto step = [](const std::function<void()> &body) {
        try {
            body();
        } catch (const RunError &e) {
            platform::ui().messageBox(QStringLiteral("Form_Load error ") + QString::number(e.number())
                                          + QStringLiteral(": ") + e.description(),
                                      platform::MsgButtons::OK, platform::MsgIcon::Exclamation);
        } catch (const std::exception &e) {
            platform::ui().messageBox(QStringLiteral("Form_Load error 5: ") + QString::fromLocal8Bit(e.what()),
                                      platform::MsgButtons::OK, platform::MsgIcon::Exclamation);
        }
    };

    step([] { platform::pumpEvents(); });
    step([this] { List1->addItem(QStringLiteral("Pemblic...")); });
    step([this] {
        Timer15->setInterval(3000);
        Timer15->stop();
        Timer16->setInterval(180);
        Timer16->stop();
        SetTelegramStatus(0);
    });
    step([this] {
        for (ctlTcrollBar *bar : {VScroll1, HScroll1}) {
            bar->setWheelChange(10);
            bar->setMax(500);
            bar->setLargeChange(bar->Max() / 50);
        }
    });
    step([this] {
        VScroll1->TrackMouseWheelOnHwnd(WorkSpace, false);
        HScroll1->TrackMouseWheelOnHwnd(WorkSpace, true);
    });
    step([this] {
        mMenuCaptions = {QStringLiteral("Temperature"), QStringLiteral("Humidity"), QStringLiteral("Gas"),
                         QStringLiteral("Water Level"), QStringLiteral("Soil Moisture")};
        picMenu->resize(220, 170);
    });
    step([this] {
        SetFactoryTheme();
        ApplyTheme();
    });
    step([this] {
        const QSignalBlocker quiet(cmbMouseWheel); // filling it scrolls nothing
        cmbMouseWheel->clear();
        cmbMouseWheel->addItems({QStringLiteral("Up"), QStringLiteral("Idle"), QStringLiteral("Down")});
        cmbMouseWheel->setCurrentIndex(1);
    });
    step([this] {
        mBoardConnected = false;
        mSimulation->displays.gCounterOpen = false;
        mSimulation->displays.mImageViewerOpen = false;
    });
    step([this] {
        mState.gVersion = QStringLiteral("5.6");
        mState.setCaption(kLoadCaption + mState.gVersion);
        Label16->setText(QStringLiteral("Quellon 6 Ver ") + mState.gVersion + QStringLiteral(" "));
        Label17->setText(QStringLiteral("Corvale Edition  "));
    });
    step([this] {
        mSnapToGrid = true;
        mAutoConnect = false;
        mBoardConnected = false;
    });
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    // The board readings of the four analog inputs are shown by the board
    // link's own controls; they start at "0" there.
    try {
        if (ScanComPorts)
            ScanComPorts();
    } catch (...) {
        // A failing port scan shows nothing.
    }
    QGuiApplication::restoreOverrideCursor();
    step([this] { scroll_ExecutionDelay->setValue(1); });
    step([this] {
        mShowConnectMessages = true;
        mState.gShapeCount = 0;
        mState.gDraggedShape = -1;
        mState.gSelectedShape = -1;
        mState.gPreviousShape = -1;
    });
    step([this] {
        mState.theBlockCollection.clear();
        mState.theLineCollection.clear();
        mState.canvas.unloadAll();
    });
    step([this] {
        mState.gLineControlCount = 0;
        mState.gModified = false;
        mState.gLoadGui = true;
        mPendingTool.clear();
    });
    step([this] { mGridStep = 10; });
    step([this] { drawCanvasGrid(); });
    step([this] { WorkSpace->setEnabled(true); });
}

void frmMain::Form_Activate()
{
    if (mActivated)
        return;
    mActivated = true;
    try {
        const bool found = DetectBoardPort ? DetectBoardPort() : false;
        if (!found)
            cmbComPort->setEditText(QStringLiteral("No Board"));
    } catch (...) {
        cmbComPort->setEditText(QStringLiteral("No Board"));
    }
    mnuNew_Click();
}

bool frmMain::event(QEvent *event)
{
    // The gauge drop-down stands on the screen, not in the window: it
    // closes when the window moves or is minimised (and, above, when the
    // program gives up the focus to another one).
    if ((event->type() == QEvent::Move || event->type() == QEvent::WindowStateChange) && picMenu)
        picMenu->hide();
    if (event->type() == QEvent::WindowActivate && !mActivated) {
        // Let the window finish showing, then finish the start.
        QTimer::singleShot(0, this, &frmMain::Form_Activate);
    }
    return QMainWindow::event(event);
}

void frmMain::setStatusLamp(std::uint32_t color)
{
    Shape3->setStyleSheet(QStringLiteral("background-color: %1; border: 1px solid #303030; border-radius: 7px;")
                              .arg(WinColor(color).name()));
}
