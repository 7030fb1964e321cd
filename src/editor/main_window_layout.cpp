// The main window's panels and controls, and how they follow the window's
// size: the toolbar strip along the top, the palette column on the left and
// the work area with the canvas, its scroll bars and the side panel.
#include "editor/main_window.h"
#include "simulation/gauge_menu.h"
#include "simulation/virtual_projects.h"

#include "controls/drawn_picture.h"
#include "controls/pick_surface.h"
#include "controls/status_text.h"
#include "controls/tcroll_bar.h"
#include "controls/xp_button.h"
#include "editor/block_size_colour.h"
#include "editor/board_pictures.h"
#include "model/program_state.h"
#include "platform/win_color.h"

#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPainter>
#include <QRadioButton>
#include <QResizeEvent>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTimer>
#include <QToolButton>

namespace {

// Designed sizes the layout keeps.
constexpr int kStripHeight = 49;
constexpr int kPaletteWidth = 81;
constexpr int kFrame1Width = 161;
constexpr int kFrame1Height = 393;
constexpr int kScrollThickness = 17;
// The board controls stand right of the strip's pictures (0 .. 675).
constexpr int kBoardGroupLeft = 680;
// The designed widths of the port box and the chooser.
constexpr int kPortBoxWidth = 110;
constexpr int kChooserWidth = 150;

QLabel *label(QWidget *parent, const QString &text, const QRect &geometry, const QString &name)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(name);
    l->setGeometry(geometry);
    return l;
}

} // namespace

QPixmap themeLogo(int which)
{
    // One logo per theme (1 Factory, 2 Light, 3 Dark), 170 x 50 pixels; 0
    // or any other number gives an empty picture.
    struct LogoColours {
        QColor plate, outline, fill, text;
    };
    static const LogoColours kLogos[] = {
        {QColor(255, 255, 255, 230), QColor(0, 120, 125), QColor(0, 152, 157), QColor(0, 100, 105)},
        {QColor(255, 255, 255), QColor(120, 132, 150), QColor(176, 190, 210), QColor(45, 45, 45)},
        {QColor(62, 62, 66), QColor(200, 200, 200), QColor(0, 122, 204), QColor(230, 230, 230)},
    };
    return drawnPicture(QSize(170, 50), [&](QPainter &p) {
        if (which < 1 || which > 3)
            return;
        const LogoColours &c = kLogos[which - 1];
        p.setPen(which == 2 ? QPen(QColor(210, 214, 222), 1) : QPen(Qt::NoPen));
        p.setBrush(c.plate);
        p.drawRoundedRect(QRectF(1, 1, 168, 48), 8, 8);
        // Three blocks joined by arrows: the program's own mark.
        p.setPen(QPen(c.outline, 2));
        p.setBrush(c.fill);
        p.drawRoundedRect(QRectF(8, 8, 18, 10), 4, 4);
        p.drawPolygon(QPolygonF({QPointF(17, 24), QPointF(27, 30), QPointF(17, 36), QPointF(7, 30)}));
        p.drawLine(QPointF(17, 18), QPointF(17, 24));
        p.setPen(c.text);
        QFont f(QStringLiteral("Arial"));
        f.setPixelSize(20);
        f.setBold(true);
        p.setFont(f);
        p.drawText(QRectF(34, 4, 134, 28), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Tarnwick"));
        f.setPixelSize(10);
        f.setBold(false);
        p.setFont(f);
        p.drawText(QRectF(35, 30, 134, 14), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("flowcharts that run"));
    });
}

QAction *addNamedAction(QMenu *menu, const QString &name, const QString &text)
{
    QAction *action = menu->addAction(text);
    action->setObjectName(name);
    return action;
}

void frmMain::buildMenus()
{
    mnufile = menuBar()->addMenu(QStringLiteral("&File"));
    mnufile->setObjectName(QStringLiteral("mnufile"));
    mnuExit = addNamedAction(mnufile, QStringLiteral("mnuExit"), QStringLiteral("Exit Quellon 6"));
    connect(mnuExit, &QAction::triggered, this, &frmMain::mnuExit_Click);

    mnuOption = menuBar()->addMenu(QStringLiteral("&Option"));
    mnuOption->setObjectName(QStringLiteral("mnuOption"));
    HideShowPanel = addNamedAction(mnuOption, QStringLiteral("HideShowPanel"), QStringLiteral("Hide Show Panel"));
    HideShowPanel->setCheckable(true);
    // The handler sets the check mark itself.
    connect(HideShowPanel, &QAction::triggered, this, [this] {
        HideShowPanel->setChecked(!HideShowPanel->isChecked());
        HideShowPanel_Click();
    });
}

void frmMain::buildPanels()
{
    auto *client = new QWidget(this);
    client->setObjectName(QStringLiteral("client"));
    setCentralWidget(client);

    Picture4 = new QWidget(client);
    Picture4->setObjectName(QStringLiteral("Picture4"));
    Picture4->setAutoFillBackground(true);
    Picture4->setGeometry(0, 0, 1000, kStripHeight);

    Picture2 = new QWidget(client);
    Picture2->setObjectName(QStringLiteral("Picture2"));
    Picture2->setAutoFillBackground(true);
    Picture2->setGeometry(0, kStripHeight, kPaletteWidth, 600);
    Label12 = label(Picture2, QStringLiteral("FLOWCHART"), QRect(4, 6, 74, 16), QStringLiteral("Label12"));
    Label12->setAlignment(Qt::AlignCenter);

    Picture3 = new QWidget(client);
    Picture3->setObjectName(QStringLiteral("Picture3"));
    Picture3->setAutoFillBackground(true);
    Picture3->setGeometry(kPaletteWidth, kStripHeight - 1, 900, 600);

    buildToolbarStrip();
    buildCanvas();
    buildSidePanel();

    Timer15 = new QTimer(this);
    Timer15->setObjectName(QStringLiteral("Timer15"));
    Timer16 = new QTimer(this);
    Timer16->setObjectName(QStringLiteral("Timer16"));

    // The gauge drop-down is a window of its own, without a frame and kept
    // in front, so that it opens above the windows this one owns (a gauge,
    // the LCD panel, the picture viewer) and every item stays clickable.
    // It never takes the focus from the main window.
    picMenu = new GaugeMenu(mMenuCaptions, this);
    picMenu->setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint
                            | Qt::WindowDoesNotAcceptFocus);
    picMenu->setAttribute(Qt::WA_ShowWithoutActivating);
    picMenu->hide();

    cmbMouseWheel = new QComboBox(this);
    cmbMouseWheel->setObjectName(QStringLiteral("cmbMouseWheel"));
    cmbMouseWheel->hide();
}

void frmMain::buildToolbarStrip()
{
    Label8 = label(Picture4, QStringLiteral("PORT :"), QRect(kBoardGroupLeft + 10, 16, 44, 16), QStringLiteral("Label8"));
    cmbComPort = new QComboBox(Picture4);
    cmbComPort->setObjectName(QStringLiteral("cmbComPort"));
    cmbComPort->setEditable(true);
    cmbComPort->setGeometry(kBoardGroupLeft + 56, 12, kPortBoxWidth, 24);
    cmdDetect = new XpBs(Picture4);
    cmdDetect->setObjectName(QStringLiteral("cmdDetect"));
    cmdDetect->setCaption(QStringLiteral("?"));
    cmdDetect->setToolTipText(QStringLiteral("Detect the board"));
    cmdDetect->setGeometry(kBoardGroupLeft + 170, 12, 24, 24);
    cmdOpenCom = new QToolButton(Picture4);
    cmdOpenCom->setObjectName(QStringLiteral("cmdOpenCom"));
    cmdOpenCom->setAutoRaise(true);
    cmdOpenCom->setIconSize(QSize(28, 28));
    cmdOpenCom->setIcon(portPicture(false));
    cmdOpenCom->setGeometry(kBoardGroupLeft + 198, 8, 34, 34);
    Shape3 = new QLabel(Picture4);
    Shape3->setObjectName(QStringLiteral("Shape3"));
    Shape3->setGeometry(kBoardGroupLeft + 240, 17, 14, 14);
    setStatusLamp(0x0000FF);
    // Wraps, then is cut short where the strip is narrow; the whole text is
    // its tooltip and the lamp's.
    auto *status = new StatusText(Picture4);
    status->setObjectName(QStringLiteral("Label27"));
    status->setGeometry(kBoardGroupLeft + 260, 7, 180, 34);
    status->shareTooltipWith(Shape3);
    Label27 = status;

    Combo1 = new QComboBox(Picture4);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Combo1->setEditable(true);
    Combo1->addItems(virtualProjectItems());
    Combo1->setEditText(QStringLiteral("Virtual Projects"));
    Combo1->setGeometry(kBoardGroupLeft + 450, 12, kChooserWidth, 24);
    // The list shows every entry whole, also where the box is narrowed.
    Combo1->view()->setMinimumWidth(Combo1->view()->sizeHintForColumn(0) + 16);

    Picture6 = new QWidget(Picture4);
    Picture6->setObjectName(QStringLiteral("Picture6"));
    Picture6->setAutoFillBackground(true);
    Picture6->resize(123, 45);
    Label16 = label(Picture6, QString(), QRect(2, 4, 119, 18), QStringLiteral("Label16"));
    Label17 = label(Picture6, QString(), QRect(2, 24, 119, 18), QStringLiteral("Label17"));
    QFont bold = Label16->font();
    bold.setBold(true);
    Label16->setFont(bold);
}

QToolButton *frmMain::addStripButton(const QString &name, const QString &tip, const QPixmap &picture, int left)
{
    auto *b = new QToolButton(Picture4);
    b->setObjectName(name);
    b->setToolTip(tip);
    b->setAutoRaise(true);
    b->setIconSize(QSize(28, 28));
    b->setIcon(picture);
    b->setCursor(Qt::PointingHandCursor);
    b->setGeometry(left, 8, 32, 32);
    return b;
}

void frmMain::buildCanvas()
{
    WorkSpace = new CanvasView(mState, Picture3);
    VScroll1 = new ctlTcrollBar(WorkSpace);
    VScroll1->setObjectName(QStringLiteral("VScroll1"));
    VScroll1->setOrientation(1);
    VScroll1->resize(kScrollThickness, 200);
    VScroll1->Refresh();
    HScroll1 = new ctlTcrollBar(WorkSpace);
    HScroll1->setObjectName(QStringLiteral("HScroll1"));
    HScroll1->setOrientation(0);
    HScroll1->resize(200, kScrollThickness);
    HScroll1->Refresh();
    connect(VScroll1, &ctlTcrollBar::Change, this, &frmMain::VScroll1_Change);
    connect(HScroll1, &ctlTcrollBar::Change, this, &frmMain::HScroll1_Change);

    Command11 = new QToolButton(Picture3);
    Command11->setObjectName(QStringLiteral("Command11"));
    Command11->setToolTip(QStringLiteral("Lock and Unlock Workspace"));
    Command11->setText(QStringLiteral("\u2022"));
    Command11->resize(18, 16);
}

void frmMain::buildSidePanel()
{
    Frame1 = new QGroupBox(QStringLiteral("Program Execution"), Picture3);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->resize(kFrame1Width, kFrame1Height);
    Frame1->setAutoFillBackground(true);

    Label18 = label(Frame1, QStringLiteral("PROGRAM EXECUTION"), QRect(8, 22, 145, 16), QStringLiteral("Label18"));
    // The frame's own caption names the panel already; shown, the label
    // would say it a second time just below.
    Label18->hide();
    auto runButton = [this](const QString &caption, const QString &name, const QString &tip, int x, int y) {
        auto *b = new XpBs(Frame1);
        b->setObjectName(name);
        b->setCaption(caption);
        b->setToolTipText(tip);
        b->setGeometry(x, y, 70, 26);
        return b;
    };
    Image11 = runButton(QStringLiteral("Run"), QStringLiteral("Image11"), QStringLiteral("Run (F5)"), 8, 44);
    Image13 = runButton(QStringLiteral("Stop"), QStringLiteral("Image13"), QStringLiteral("Stop (F6)"), 83, 44);
    Image14 = runButton(QStringLiteral("Pause"), QStringLiteral("Image14"), QStringLiteral("Pause (F7)"), 8, 74);
    Image15 = runButton(QStringLiteral("Continue"), QStringLiteral("Image15"), QStringLiteral("Continue (F8)"), 83,
                        74);

    Label15 = label(Frame1, QStringLiteral("Program Speed"), QRect(8, 110, 100, 16), QStringLiteral("Label15"));
    scroll_ExecutionDelay = new ctlTcrollBar(Frame1);
    scroll_ExecutionDelay->setObjectName(QStringLiteral("scroll_ExecutionDelay"));
    scroll_ExecutionDelay->setMax(1000);
    scroll_ExecutionDelay->setGeometry(8, 130, 100, kScrollThickness);
    scroll_ExecutionDelay->Refresh();
    Text1 = new QLineEdit(Frame1);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setReadOnly(true);
    Text1->setGeometry(112, 127, 42, 22);
    // The run control owns the delay; the box shows the slider's value
    // until it takes over.
    connect(scroll_ExecutionDelay, &ctlTcrollBar::Change, this,
            [this] { Text1->setText(QString::number(scroll_ExecutionDelay->Value())); });

    Label3 = label(Frame1, QStringLiteral("Block Color"), QRect(8, 154, 100, 16), QStringLiteral("Label3"));
    Option1 = new QRadioButton(QStringLiteral("Back"), Frame1);
    Option1->setObjectName(QStringLiteral("Option1"));
    Option1->setGeometry(4, 170, 50, 20);
    Option1->setChecked(true);
    Option2 = new QRadioButton(QStringLiteral("Text"), Frame1);
    Option2->setObjectName(QStringLiteral("Option2"));
    Option2->setGeometry(52, 170, 48, 20);
    Option3 = new QRadioButton(QStringLiteral("Border"), Frame1);
    Option3->setObjectName(QStringLiteral("Option3"));
    Option3->setGeometry(98, 170, 62, 20);
    Picture5 = new PickSurface(Frame1);
    Picture5->setObjectName(QStringLiteral("Picture5"));
    Picture5->setGeometry(5, 192, kSpectrumSize.width(), kSpectrumSize.height());
    Picture5->setImage(spectrumPicture());
    Picture5->setCursor(Qt::CrossCursor);
    Shape1_8 = new QFrame(Picture5);
    Shape1_8->setObjectName(QStringLiteral("Shape1_8"));
    Shape1_8->setAttribute(Qt::WA_TransparentForMouseEvents);
    Shape1_8->setStyleSheet(
        QStringLiteral("QFrame { border: 1px solid #000000; border-radius: 4px; background: transparent; }"));
    Shape1_8->setGeometry(0, 0, 9, 9);
    Label1_1 = new QLabel(Frame1);
    Label1_1->setObjectName(QStringLiteral("Label1_1"));
    Label1_1->setGeometry(4, 300, 20, 22);
    Label1_1->setFrameShape(QFrame::Box);
    Label1_1->setAutoFillBackground(true);
    setLabelBackColor(Label1_1, RGB(192, 192, 255));
    Text3 = new QLineEdit(Frame1);
    Text3->setObjectName(QStringLiteral("Text3"));
    Text3->setGeometry(26, 300, 70, 22);
    Text2 = new QLineEdit(Frame1);
    Text2->setObjectName(QStringLiteral("Text2"));
    Text2->setGeometry(98, 300, 60, 22);
    // Small enough for "255,255,255" and "&HFFFFFF" in the panel's width.
    for (QLineEdit *box : {Text3, Text2}) {
        QFont small = box->font();
        small.setPixelSize(10);
        box->setFont(small);
        box->setTextMargins(0, 0, 0, 0);
    }

    Label7 = label(Frame1, QStringLiteral("Block Size"), QRect(8, 326, 100, 16), QStringLiteral("Label7"));
    Label1_0 = label(Frame1, QStringLiteral("Width:"), QRect(8, 345, 44, 16), QStringLiteral("Label1_0"));
    txtWidth = new QLineEdit(QStringLiteral("100"), Frame1);
    txtWidth->setObjectName(QStringLiteral("txtWidth"));
    txtWidth->setGeometry(54, 342, 48, 22);
    UpDownWidth = upDown(Frame1, QStringLiteral("UpDownWidth"), Qt::Horizontal);
    UpDownWidth->setGeometry(106, 344, 36, 18);
    Label2_8 = label(Frame1, QStringLiteral("Height:"), QRect(8, 369, 44, 16), QStringLiteral("Label2_8"));
    txtHeight = new QLineEdit(QStringLiteral("100"), Frame1);
    txtHeight->setObjectName(QStringLiteral("txtHeight"));
    txtHeight->setGeometry(54, 366, 48, 22);
    UpDownHeight = upDown(Frame1, QStringLiteral("UpDownHeight"), Qt::Horizontal);
    UpDownHeight->setGeometry(106, 368, 36, 18);
    connect(UpDownWidth, &QScrollBar::valueChanged, this, &frmMain::UpDownWidth_Change);
    connect(UpDownHeight, &QScrollBar::valueChanged, this, &frmMain::UpDownHeight_Change);
    connect(Picture5, &PickSurface::mouseDown, this, &frmMain::Picture5_MouseDown);
    connect(Picture5, &PickSurface::mouseMove, this, &frmMain::Picture5_MouseMove);

    Frame3 = new QGroupBox(QStringLiteral("Recent Project Files"), Picture3);
    Frame3->setObjectName(QStringLiteral("Frame3"));
    Frame3->resize(kFrame1Width, 300);
    Frame3->setAutoFillBackground(true);
    Label19 = label(Frame3, QStringLiteral("Log ->"), QRect(8, 20, 60, 16), QStringLiteral("Label19"));
    List1 = new QListWidget(Frame3);
    List1->setObjectName(QStringLiteral("List1"));
    List1->setGeometry(6, 40, kFrame1Width - 12, 150);
    Command3 = new XpBs(Frame3);
    Command3->setObjectName(QStringLiteral("Command3"));
    Command3->setCaption(QStringLiteral("Remove File"));
    Command3->setGeometry(6, 196, 90, 24);
    Command3->setEnabledState(false);

    Picture1_0 = new QLabel(Picture3);
    Picture1_0->setObjectName(QStringLiteral("Picture1_0"));
    Picture1_0->resize(170, 50);
}

void frmMain::drawCanvasGrid()
{
    // As large as the screen; the layout then fits it into the work area.
    if (const QScreen *screen = this->screen())
        WorkSpace->resize(screen->size());
    WorkSpace->setGridStep(mGridStep > 1 ? mGridStep : 0);
    WorkSpace->setEnabled(true);
}

void frmMain::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    Form_Resize();
}

void frmMain::Form_Resize()
{
    if (isMinimized())
        return;
    if (mPanelHidden) {
        HideShowPanel_Click();
        return;
    }
    const QSize client = centralWidget()->size();
    Picture4->setGeometry(0, 0, client.width(), Picture4->height());
    Picture2->setGeometry(0, Picture4->height(), Picture2->width(), client.height());
    // The work area reaches past the right and bottom edges by the palette's
    // width and the strip's height; the constants below place the side
    // panel and the scroll bars at the window's edges.
    Picture3->setGeometry(Picture2->width(), Picture4->height() - 1, client.width(), client.height());
    const int W = Picture3->width();
    const int H = Picture3->height();
    WorkSpace->setGeometry(0, 0, W, H);
    layOutStripRight(client.width());
    Frame1->move(W - Frame1->width() - 81, 1);
    Frame3->setGeometry(W - Frame1->width() - 81, Frame1->height(), Frame3->width(), H);
    VScroll1->setGeometry(W - Frame1->width() - VScroll1->width() - 81, 0, VScroll1->width(),
                          H - 49 - Command11->height());
    HScroll1->setGeometry(0, H - HScroll1->height() - 48, VScroll1->x(), HScroll1->height());
    Command11->move(HScroll1->width() + 1, HScroll1->y());
    Picture1_0->move(W - Frame1->width() - 78, H - Picture1_0->height() - 50);
    Frame3->resize(Frame3->width(), std::max(60, Picture1_0->y() - Frame3->y() - 4));
}

namespace {

// The width of a combo box that shows `sample` and its arrow.
int comboWidthFor(const QComboBox *box, const QString &sample)
{
    QStyleOptionComboBox option;
    option.initFrom(box);
    option.editable = box->isEditable();
    const QSize text(box->fontMetrics().horizontalAdvance(sample), box->fontMetrics().height());
    return box->style()->sizeFromContents(QStyle::CT_ComboBox, &option, text, box).width();
}

} // namespace

StripLayout frmMain::stripLayout(int stripWidth) const
{
    // The right part of the strip, right of the pictures, from the left:
    // the port's caption, the port box, the detect, connect and refresh
    // buttons, the lamp, the status text, the chooser and the version box.
    // At the designed sizes it needs about 1360 pixels. Where it has less,
    // what only shows something gives way first: the version box (the About
    // box shows the version too), then the status text, which wraps, is cut
    // short (its tooltip and the lamp's keep the whole text) and at last
    // goes. The controls that open something (the port box and its buttons,
    // the chooser) stay whole: the chooser and then the port box narrow down
    // to what still shows their texts, then the port's caption goes and the
    // gaps close. `stripMinimumWidth` is the narrowest width where that
    // holds; the window is never narrower.
    constexpr int kRightMargin = 6;
    constexpr int kGap = 8;
    constexpr int kStatusWithVersion = 90; // narrower, the version box goes
    constexpr int kStatusShown = 40;       // narrower, the status text goes
    const int portFull = kPortBoxWidth;
    const int chooserFull = kChooserWidth;
    const int portLeast = std::min(portFull, comboWidthFor(cmbComPort, QStringLiteral("COM88")));
    const int chooserLeast = std::min(chooserFull, comboWidthFor(Combo1, QStringLiteral("Virtual Pro")));
    const int refreshWide = Image6 ? Image6->width() + 8 : 0;
    const int refreshTight = Image6 ? Image6->width() + 4 : 0;

    StripLayout l;
    // With the caption and the designed gaps, everything right of the port
    // box up to the status text.
    const int afterPortWide = 4 + cmdDetect->width() + 4 + cmdOpenCom->width() + 2 + refreshWide + Shape3->width() + 6;
    const int portLeftWide = kBoardGroupLeft + 10 + Label8->width() + 2;
    // Without the caption and with narrow gaps.
    const int afterPortTight = 2 + cmdDetect->width() + 2 + cmdOpenCom->width() + 2 + refreshTight + Shape3->width() + 4;
    const int portLeftTight = kBoardGroupLeft;

    int room = stripWidth - kRightMargin - portLeftWide - afterPortWide; // for port, chooser, status, version
    const int withVersion = portFull + chooserFull + kGap + kStatusWithVersion + kGap + Picture6->width();
    const int withStatus = portFull + chooserFull + kGap + kStatusShown;
    l.caption = true;
    l.portLeft = portLeftWide;
    l.afterPort = afterPortWide;
    l.port = portFull;
    l.chooser = chooserFull;
    if (room >= withVersion) {
        l.version = true;
        l.status = room - (withVersion - kStatusWithVersion);
    } else if (room >= withStatus) {
        l.status = room - (withStatus - kStatusShown);
    } else {
        if (room < portLeast + chooserLeast) {
            l.caption = false;
            l.portLeft = portLeftTight;
            l.afterPort = afterPortTight;
            room = stripWidth - kRightMargin - portLeftTight - afterPortTight;
        }
        // The port box and the chooser each give up half of what is short.
        const int shortBy = std::max(0, portFull + chooserFull - room);
        l.port = std::max(portLeast, portFull - shortBy / 2);
        l.chooser = std::clamp(room - l.port, chooserLeast, chooserFull);
    }
    l.minimumWidth = portLeftTight + portLeast + afterPortTight + chooserLeast + kRightMargin;
    l.gap = kGap;
    l.rightMargin = kRightMargin;
    return l;
}

int frmMain::stripMinimumWidth() const
{
    return stripLayout(0).minimumWidth;
}

void frmMain::layOutStripRight(int stripWidth)
{
    const StripLayout l = stripLayout(stripWidth);
    Label8->setVisible(l.caption);
    if (l.caption)
        Label8->move(kBoardGroupLeft + 10, Label8->y());
    int x = l.portLeft;
    cmbComPort->setGeometry(x, cmbComPort->y(), l.port, cmbComPort->height());
    x += l.port + (l.caption ? 4 : 2);
    cmdDetect->move(x, cmdDetect->y());
    x += cmdDetect->width() + (l.caption ? 4 : 2);
    cmdOpenCom->move(x, cmdOpenCom->y());
    x += cmdOpenCom->width() + 2;
    if (Image6) {
        Image6->move(x, Image6->y());
        x += Image6->width() + (l.caption ? 8 : 4);
    }
    Shape3->move(x, Shape3->y());
    x += Shape3->width() + (l.caption ? 6 : 4);
    Label27->setVisible(l.status > 0);
    if (l.status > 0) {
        Label27->setGeometry(x, 7, l.status, 34);
        x += l.status + l.gap;
    }
    Combo1->setGeometry(x, Combo1->y(), l.chooser, Combo1->height());
    Picture6->setVisible(l.version);
    if (l.version)
        Picture6->move(Combo1->x() + Combo1->width() + l.gap, 2);
    // The window is never narrower than the strip's controls need.
    if (minimumWidth() != l.minimumWidth)
        setMinimumWidth(l.minimumWidth);
}

void frmMain::HideShowPanel_Click()
{
    if (HideShowPanel->isChecked()) {
        // The check mark says the panel is hidden: show it again.
        HideShowPanel->setChecked(false);
        mPanelHidden = false;
        Frame1->show();
        Frame3->show();
        Picture1_0->show();
        Form_Resize();
        return;
    }
    HideShowPanel->setChecked(true);
    mPanelHidden = false;
    Frame1->show();
    Frame3->show();
    Picture1_0->show();
    Form_Resize();
    mPanelHidden = true;
    Frame1->hide();
    Frame3->hide();
    Picture1_0->hide();
    const QSize client = centralWidget()->size();
    const int W = Picture3->width();
    const int H = Picture3->height();
    Picture2->setGeometry(0, Picture4->height(), Picture2->width(), H);
    Picture3->setGeometry(Picture2->width(), Picture4->height(), client.width(), client.height());
    VScroll1->setGeometry(W - VScroll1->width() - 82, 0, VScroll1->width(), H - Command11->height() - 50);
    HScroll1->setGeometry(0, H - HScroll1->height() - 48, W - VScroll1->width() - 83, HScroll1->height());
    Command11->move(HScroll1->width(), HScroll1->y());
}

QRect frmMain::ownedWindowArea() const
{
    const QScreen *screen = this->screen();
    const QRect area = screen ? screen->availableGeometry() : QRect();
    if (!isVisible() || isMinimized() || !Picture4)
        return area;
    // The band from the window's top edge (title bar, menu bar) to the
    // bottom of the toolbar strip, across the whole area.
    const int bandTop = frameGeometry().top();
    const int bandBottom = Picture4->mapToGlobal(QPoint(0, Picture4->height())).y();
    const int areaBottom = area.y() + area.height();
    if (bandBottom <= area.y() || bandTop >= areaBottom)
        return area;
    const int above = std::max(0, bandTop - area.y());
    const int below = std::max(0, areaBottom - bandBottom);
    if (below >= above)
        return QRect(area.x(), std::max(area.y(), bandBottom), area.width(), below);
    return QRect(area.x(), area.y(), area.width(), above);
}

QRect frmMain::canvasArea() const
{
    if (!WorkSpace || !isVisible())
        return {};
    // Left of the side panel's scroll bar and above the lower one.
    const QRect canvas(WorkSpace->mapToGlobal(QPoint(0, 0)), QSize(VScroll1->x(), HScroll1->y()));
    return canvas.intersected(ownedWindowArea());
}
