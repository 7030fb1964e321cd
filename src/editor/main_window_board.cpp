// The main window's board controls: the port box, "?", the connect and
// refresh buttons, the status lamp and text, the "Comm" menu and "Turn OFF
// Shift Register Bits", bound to the board link that the window owns.
#include "board/board_blocks.h"
#include "board/motion_blocks.h"
#include "board/board_link.h"
#include "board/board_readings_frame.h"
#include "board/port_controls.h"
#include "board_windows/test_console_window.h"
#include "board_windows/uploader_window.h"
#include "controls/drawn_picture.h"
#include "controls/xp_button.h"
#include "editor/board_pictures.h"
#include "editor/main_window.h"
#include "interpreter/interpreter.h"

#include <QAction>
#include <QComboBox>
#include <QCursor>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QToolButton>
#include <initializer_list>

// Draws the board buttons' pictures and wires the window's port controls to the board link. User
// actions travel from buttons and menu items into the link's slots, and the link answers with
// signals that repaint the lamp, icons, caption and status text, so the controls are not changed
// by their own clicks. buildBoardControls must run first, since theming needs the refresh button
// and the openers need the readings frame it creates. connectBoardTo then gives an interpreter the
// same link and state.
QPixmap portPicture(bool connected)
{
    return drawnPicture(QSize(28, 28), [&](QPainter &p) {
        p.setPen(QPen(QColor(60, 60, 60), 2));
        p.setBrush(QColor(230, 230, 230));
        p.drawRoundedRect(QRectF(4, 8, 20, 12), 3, 3);
        p.setBrush(connected ? QColor(30, 170, 60) : QColor(200, 40, 40));
        p.drawEllipse(QPointF(14, 14), 3, 3);
        p.drawLine(QPointF(10, 20), QPointF(10, 25));
        p.drawLine(QPointF(18, 20), QPointF(18, 25));
        if (connected) {
            // The plug in the socket.
            p.setBrush(QColor(60, 60, 60));
            // The plug spans y 2 to 8, so it ends exactly on the socket's top edge at y 8.
            p.drawRect(QRectF(11, 2, 6, 6));
        }
    });
}

QPixmap refreshPicture(const QColor &ink)
{
    return drawnPicture(QSize(24, 24), [&](QPainter &p) {
        p.setPen(QPen(ink, 2.5, Qt::SolidLine, Qt::RoundCap));
        // Qt counts arcs in sixteenths of a degree, counter-clockwise from three o'clock. Starting
        // at 60 and sweeping 280 ends at 340, which leaves an 80 degree gap on the right; the
        // arrow head sits at the 60 degree end, near (16, 5).
        p.drawArc(QRectF(4, 4, 16, 16), 60 * 16, 280 * 16);
        // Without this the 2.5 wide round pen would also outline the arrow head and fatten it.
        p.setPen(Qt::NoPen);
        p.setBrush(ink);
        p.drawPolygon(QPolygonF({QPointF(15, 1), QPointF(21, 6), QPointF(14, 9)}));
    });
}

// The console button's picture: a small blue board with its pin headers.
static QPixmap consoleBoardPicture()
{
    return drawnPicture(QSize(28, 28), [&](QPainter &p) {
        p.setPen(QPen(QColor(20, 60, 110), 1.5));
        p.setBrush(QColor(0, 120, 190));
        p.drawRoundedRect(QRectF(3, 6, 22, 16), 2, 2);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(30, 30, 30));
        p.drawRect(QRectF(7, 7, 15, 2));
        p.drawRect(QRectF(7, 19, 15, 2));
        p.setBrush(QColor(200, 200, 200));
        p.drawRect(QRectF(4, 11, 5, 6));
        p.setBrush(QColor(120, 230, 120));
        p.drawEllipse(QPointF(19, 14), 2, 2);
    });
}

// Needs the strip's widgets, mnuOption and mBoard to exist already. Run it once only: the lamp and
// label are moved relative to where they stand, so a second call would shift them another 30
// pixels.
void frmMain::buildBoardControls()
{
    BoardLink &link = *mBoard;

    // The refresh button sits between the connect button and the lamp.
    Image6 = new QToolButton(Picture4);
    Image6->setObjectName(QStringLiteral("Image6"));
    Image6->setAutoRaise(true);
    Image6->setToolTip(QStringLiteral("Refresh Communication port"));
    Image6->setIcon(refreshPicture());
    Image6->setIconSize(QSize(22, 22));
    Image6->setGeometry(cmdOpenCom->x() + 36, 11, 28, 28);
    Shape3->move(Shape3->x() + 30, Shape3->y());
    Label27->move(Label27->x() + 30, Label27->y());
    Label27->resize(150, Label27->height());
    cmdOpenCom->setToolTip(QStringLiteral("Open and Close Com Port..."));
    cmdDetect->setToolTipText(QStringLiteral("Check Connected board's Com Port..."));
    // The hand cursor over the board's picture buttons.
    for (QWidget *w : std::initializer_list<QWidget *>{cmdOpenCom, Image6, cmdDetect})
        w->setCursor(Qt::PointingHandCursor);

    mnuComm = menuBar()->addMenu(QStringLiteral("Comm"));
    mnuComm->setObjectName(QStringLiteral("mnuComm"));
    // This caption is only a first value; showDisplay replaces it with the link's own before this
    // method returns.
    mnuOpen = mnuComm->addAction(QStringLiteral("Open/Close Board"));
    mnuOpen->setObjectName(QStringLiteral("mnuOpen"));
    mnuReset = mnuComm->addAction(QStringLiteral("Reset/Rescan"));
    mnuReset->setObjectName(QStringLiteral("mnuReset"));
    mnu_Check = mnuComm->addAction(QStringLiteral("Check Board (?)"));
    mnu_Check->setObjectName(QStringLiteral("mnu_Check"));
    mnuUpload = mnuComm->addAction(QStringLiteral("Upload Firmware..."));
    mnuUpload->setObjectName(QStringLiteral("mnuUpload"));
    mnuSH = mnuOption->addAction(QStringLiteral("Turn OFF Shift Register Bits"));
    mnuSH->setObjectName(QStringLiteral("mnuSH"));

    Image28 = addStripButton(QStringLiteral("Image28"), QStringLiteral("Arduino control and monitoring panel"),
                             consoleBoardPicture(), 643);
    connect(Image28, &QToolButton::clicked, this, &frmMain::Image28_Click);

    // Created hidden as a child of the window; the "DigitalIO" opener turns it into a tool window
    // when first used.
    boardReadings = new BoardReadingsFrame(this);
    boardReadings->hide();

    bindPortControls(link.chooser, cmbComPort, cmdOpenCom, Label27);
    connect(&link, &BoardLink::statusText, Label27,
            [this](const QString &text, std::uint32_t colour) { showStatus(Label27, text, colour); });
    // Capturing link by reference binds to the BoardLink itself, not to this method's local name,
    // so the lambda stays valid after the return for as long as mBoard keeps that object.
    auto showDisplay = [this, &link] {
        setStatusLamp(link.lampColour());
        cmdDetect->setEnabled(link.cportEnabled());
        Image6->setEnabled(link.image6Enabled());
        cmdOpenCom->setIcon(portPicture(link.connectedPicture()));
        mnuOpen->setText(link.mnuOpenCaption());
    };
    connect(&link, &BoardLink::displayChanged, this, showDisplay);
    // The signals report later changes only, so the current display and status are pulled once
    // here.
    showDisplay();
    showStatus(Label27, link.lastStatusText(), link.lastStatusColour());
    connect(&link, &BoardLink::readingsChanged, boardReadings,
            [this, &link] { boardReadings->showReadings(link.state); });

    connect(cmdOpenCom, &QToolButton::clicked, &link, &BoardLink::cmdOpenCom_Click);
    connect(mnuOpen, &QAction::triggered, &link, &BoardLink::mnuOpen_Click);
    connect(Image6, &QToolButton::clicked, &link, &BoardLink::Image6_Click);
    connect(mnuReset, &QAction::triggered, &link, &BoardLink::mnuReset_Click);
    connect(mnuSH, &QAction::triggered, &link, &BoardLink::mnuSH_Click);
    connect(mnuUpload, &QAction::triggered, this, &frmMain::OpenUploaderForm);
    // The override cursor is an application-wide stack, so each set needs its restore. The wait
    // cursor covers the whole of cport_click.
    connect(cmdDetect, &XpBs::click, &link, [&link] {
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
        link.chooser.cport_click();
        QGuiApplication::restoreOverrideCursor();
    });
    connect(this, &frmMain::SerCloseRequested, &link, &BoardLink::shutdown);

    // These two callables let other code reach the chooser without knowing the link. They refer to
    // the object mBoard owns and must not be called once it is gone.
    ScanComPorts = [&link] { link.chooser.ScanComPorts(); };
    DetectBoardPort = [&link] { return link.chooser.DetectBoardPort(); };
}

// Does nothing while the controls are not built. Call it after the strip's palette has changed,
// because the ink is chosen against the palette's window colour.
void frmMain::themeBoardControls()
{
    // The dark grey arrow and the status colours, lightened where the strip
    // is dark.
    if (!Image6 || !Label27)
        return;
    const QColor strip = Picture4->palette().color(QPalette::Window);
    Image6->setIcon(refreshPicture(readableOn(QColor(50, 50, 50), strip)));
    reshowStatus(Label27);
}

// Goes through the opener table, so a missing or empty entry shows the "not built yet" message
// instead.
void frmMain::Image28_Click()
{
    openWindow(QStringLiteral("frmTestConsole"));
}

// The leading :: is needed: inside the class the plain name finds this method, which takes no
// arguments, and hides the free function.
void frmMain::OpenUploaderForm()
{
    ::OpenUploaderForm(*mBoard, this);
}

// The interpreter gets a raw pointer while the window keeps ownership, so the link must outlive
// any use the run makes of it. The board blocks work on the same state that the readings frame
// shows. Call this once per interpreter, as a repeated call would add a second connection and
// PauseRun would run twice per request.
void frmMain::connectBoardTo(Interpreter &run)
{
    run.setBoardPort(mBoard.get());
    registerBoardBlocks(run.blocks(), mBoard->state);
    registerMotionBlocks(run.blocks());
    connect(mBoard.get(), &BoardLink::runHoldRequested, &run, &Interpreter::PauseRun);
}
