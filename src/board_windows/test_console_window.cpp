/*
 * Builds the board test window and keeps its widgets in step with mConsole, which holds the state.
 * Clicks and edits go to mConsole through the constructor's connections; its change signals call
 * the show functions, which read its fields again and write them to the widgets. The constructor
 * has to finish the controls before Form_Load, because loading writes to them. OpenTestConsole
 * frees the main link and then runs the window modally; done() and the destructor both end in
 * Form_Unload, which does its work once per load.
 */
#include "board_windows/test_console_window.h"

#include "controls/window_placement.h"

#include "board/board_link.h"
#include "board/port_controls.h"
#include "board_windows/console_outputs_panel.h"
#include "controls/drawn_picture.h"
#include "controls/gdi_bars.h"
#include "controls/tcroll_bar.h"
#include "controls/themed_combo_box.h"
#include "controls/xp_button.h"
#include "model/helpers.h"
#include "model/run_error.h"
#include "platform/shown_text.h"
#include "platform/ui.h"
#include "platform/win_color.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QStyle>
#include <QSignalBlocker>
#include <QTimer>
#include <QVBoxLayout>
#include <exception>

namespace {

// The pointer the main window shows from the click on its console button
// until the console has loaded.
bool gPanelPointerHeld = false;

void holdPanelPointer()
{
    // Qt keeps override cursors on a stack, so a second hold without its own restore would leave
    // the busy pointer on for good; the flag allows one at a time. Without a QGuiApplication there
    // is no cursor to set.
    if (gPanelPointerHeld || !qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return;
    QGuiApplication::setOverrideCursor(QCursor(Qt::BusyCursor));
    gPanelPointerHeld = true;
}

void releasePanelPointer()
{
    // May be called more than once for one hold: Form_Load releases first and OpenTestConsole
    // releases again afterwards. Without this test the second call would take another override
    // cursor off Qt's stack.
    if (!gPanelPointerHeld)
        return;
    QGuiApplication::restoreOverrideCursor();
    gPanelPointerHeld = false;
}

QLabel *makeLabel(QWidget *parent, const QString &name, const QString &text = {})
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(name);
    return l;
}

XpBs *makeButton(QWidget *parent, const QString &name, const QString &caption, const QString &tip = {})
{
    auto *b = new XpBs(parent);
    b->setObjectName(name);
    b->setCaption(caption);
    if (!tip.isEmpty())
        b->setToolTipText(tip);
    b->setCursor(Qt::PointingHandCursor);
    b->setMinimumHeight(26);
    return b;
}

// The tick is set before the caller can connect to the box, so the starting state raises no
// toggled signal that reaches the console.
QCheckBox *makeCheck(QWidget *parent, const QString &name, const QString &caption, bool ticked)
{
    auto *c = new QCheckBox(caption, parent);
    c->setObjectName(name);
    c->setChecked(ticked);
    c->setCursor(Qt::PointingHandCursor);
    return c;
}

// A reading shown in a sunken box.
QLabel *makeValue(QWidget *parent, const QString &name)
{
    QLabel *l = makeLabel(parent, name);
    l->setFrameShape(QFrame::StyledPanel);
    l->setFrameShadow(QFrame::Sunken);
    l->setAlignment(Qt::AlignCenter);
    l->setMinimumWidth(60);
    QFont bold = l->font();
    bold.setBold(true);
    l->setFont(bold);
    return l;
}

// A round lamp in a colour (Windows RGB), with a dark rim.
void paintLamp(QLabel *lamp, std::uint32_t colour)
{
    // The picture is 24 pixels wide for a disc of 22. The disc starts at 1, so the rim, one pixel
    // wide and centred on the edge, reaches from 0.5 to 23.5 and is not cut off.
    const int d = 22;
    lamp->setPixmap(drawnPicture(QSize(d + 2, d + 2), [&](QPainter &p) {
        p.setPen(QPen(QColor(60, 60, 60), 1));
        p.setBrush(WinColor(colour));
        p.drawEllipse(QRectF(1, 1, d, d));
    }));
}

// Redraws a bar picture: light grey, the part value / max from the left in
// the colour.
void drawBar(QLabel *bar, std::int32_t value, std::int32_t max, std::uint32_t colour)
{
    // The picture fills the label inside its frame. The lower bound of 1 by 1 keeps the image from
    // being null, which could not be painted on, when the label has no room.
    QImage image(bar->contentsRect().size().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    DrawProgressBar(image, value, max, colour);
    bar->setPixmap(QPixmap::fromImage(image));
}

// The groups hold plain QWidget pointers, but XpBs and ctlTcrollBar are switched through their own
// setEnabledState, so the real type is looked up first. Other widgets take Qt's setEnabled. A new
// control type with a state function of its own needs a branch here.
void enableControl(QWidget *w, bool enabled)
{
    if (auto *b = qobject_cast<XpBs *>(w))
        b->setEnabledState(enabled);
    else if (auto *s = qobject_cast<ctlTcrollBar *>(w))
        s->setEnabledState(enabled);
    else
        w->setEnabled(enabled);
}

} // namespace

// The order matters. buildControls makes the mPanels layout that the outputs panel adds itself to,
// and the widgets the connections name; Form_Load comes last, when the signals are connected and
// the labels that the bot and the show functions write to exist.
arduinoCB::arduinoCB(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("arduinoCB"));
    setWindowTitle(TranslateText(QStringLiteral("Arduino Control Panel")));
    mConsole.setParent(this);
    mBot = new ConsoleBot(*this, this);
    buildControls();
    new ConsoleOutputsPanel(*this); // the outputs, servos and arm (adds itself)
    ThemedComboBox1 = new ThemedComboBox(this);

    connect(&mConsole, &TestConsole::portControlsChanged, this, &arduinoCB::showPortControls);
    connect(&mConsole, &TestConsole::statusChanged, this, &arduinoCB::showStatus);
    connect(&mConsole, &TestConsole::readingsChanged, this, &arduinoCB::showReadings);
    connect(&mConsole, &TestConsole::groupsChanged, this, &arduinoCB::showGroups);

    // Fires both for a picked entry and for typed text, so mConsole knows the port as the user
    // types it. showPortControls blocks this signal while it writes to the box itself.
    connect(cmbComPort, &QComboBox::currentTextChanged, &mConsole,
            [this](const QString &text) { mConsole.setPortText(text); });
    connect(cmdOpenCom, &XpBs::click, &mConsole, &TestConsole::cmdOpenCom_click);
    connect(cport, &XpBs::click, &mConsole, &TestConsole::cport_click);
    connect(Command3, &XpBs::click, &mConsole, &TestConsole::Command3_click);
    connect(Command2, &XpBs::click, this, &arduinoCB::Command2_click);
    // toggled also fires when code changes a box, which is why showReadings blocks the signals of
    // these boxes before it sets them.
    for (int i = 0; i < 4; ++i) {
        connect(Check1[i], &QCheckBox::toggled, &mConsole, [this, i](bool on) { mConsole.setCheck1(i, on); });
        connect(Check3[i], &QCheckBox::toggled, &mConsole, [this, i](bool on) { mConsole.setCheck3(i, on); });
    }

    Form_Load();
}

// Covers a window that goes away without done(), for example when an exception leaves the modal
// run. The members are still alive in the destructor's body, so the unload steps can use them;
// after done() the call returns at once.
arduinoCB::~arduinoCB()
{
    Form_Unload();
}

// The frames are created with the window as parent, but adding them to layouts that belong to the
// page moves them under the page, so they scroll with it. mPanels stays empty here and is filled
// through addPanel.
void arduinoCB::buildControls()
{
    // Every control lies in one page inside a scroll area, which scrolls
    // only where the screen is too small for the whole console.
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    mScroll = new QScrollArea(this);
    mScroll->setObjectName(QStringLiteral("ScrollConsole"));
    mScroll->setFrameShape(QFrame::NoFrame);
    mScroll->setWidgetResizable(true);
    outer->addWidget(mScroll);
    auto *page = new QWidget(mScroll);
    page->setObjectName(QStringLiteral("ConsolePage"));
    mScroll->setWidget(page);
    // The board's controls stand in the upper part (the inputs in a column
    // at the left, the output panels beside it), the chat bot and the
    // e-mail panel below them: on a small screen the scroll area hides the
    // latter first.
    auto *rows = new QVBoxLayout(page);
    auto *top = new QHBoxLayout;
    rows->addLayout(top);
    auto *column = new QVBoxLayout;
    top->addLayout(column);
    mPanels = new QHBoxLayout;
    top->addLayout(mPanels);

    // Port.
    auto *portFrame = new QGroupBox(TranslateText(QStringLiteral("Communication Port")), this);
    portFrame->setObjectName(QStringLiteral("FramePort"));
    auto *portLayout = new QVBoxLayout(portFrame);
    auto *portRow = new QHBoxLayout;
    portRow->addWidget(makeLabel(portFrame, QStringLiteral("LabelPort"), QStringLiteral("PORT :")));
    cmbComPort = new QComboBox(portFrame);
    cmbComPort->setObjectName(QStringLiteral("cmbComPort"));
    // Editable, so a port that the list does not contain can be typed in; showPortControls handles
    // such a name too.
    cmbComPort->setEditable(true);
    cmbComPort->setMinimumWidth(110);
    portRow->addWidget(cmbComPort);
    cport = makeButton(portFrame, QStringLiteral("cport"), QStringLiteral("?"),
                       QStringLiteral("Check Connected board's Com port..."));
    cport->setFixedWidth(30);
    portRow->addWidget(cport);
    cmdOpenCom = makeButton(portFrame, QStringLiteral("cmdOpenCom"), QStringLiteral("OPEN"),
                            QStringLiteral("Open and Close Com Port..."));
    cmdOpenCom->setFixedWidth(80);
    portRow->addWidget(cmdOpenCom);
    Command3 = makeButton(portFrame, QStringLiteral("Command3"), QStringLiteral("RESCAN"),
                          QStringLiteral("Refresh Com Port..."));
    Command3->setFixedWidth(80);
    portRow->addWidget(Command3);
    portRow->addStretch();
    portLayout->addLayout(portRow);
    Label21 = makeLabel(portFrame, QStringLiteral("Label21"));
    Label39 = makeLabel(portFrame, QStringLiteral("Label39"));
    for (QLabel *l : {Label21, Label39}) {
        QFont bold = l->font();
        bold.setBold(true);
        l->setFont(bold);
        l->setWordWrap(true);
        portLayout->addWidget(l);
    }
    column->addWidget(portFrame);

    // Analog inputs.
    auto *analogFrame = new QGroupBox(TranslateText(QStringLiteral("Analog Input")), this);
    analogFrame->setObjectName(QStringLiteral("FrameAnalog"));
    auto *analog = new QGridLayout(analogFrame);
    for (int i = 0; i < 4; ++i) {
        analog->addWidget(makeLabel(analogFrame, QStringLiteral("LabelA%1").arg(i), QStringLiteral("A%1").arg(i)), i, 0);
        Check1[i] = makeCheck(analogFrame, QStringLiteral("Check1_%1").arg(i), TranslateText(QStringLiteral("Show")),
                              false);
        analog->addWidget(Check1[i], i, 1);
        Label3[i] = makeValue(analogFrame, QStringLiteral("Label3_%1").arg(i));
        analog->addWidget(Label3[i], i, 2);
        cProcessbar1[i] = makeLabel(analogFrame, QStringLiteral("cProcessbar1_%1").arg(i));
        cProcessbar1[i]->setFrameShape(QFrame::Box);
        cProcessbar1[i]->setFixedSize(220, 18);
        analog->addWidget(cProcessbar1[i], i, 3);
    }
    column->addWidget(analogFrame);

    // Sensors and the board number, two by two, so that the column stays
    // narrow enough for the outputs beside it on a 1366-pixel screen.
    auto *sensors = new QGridLayout;
    int sensorCount = 0;
    // Makes one frame with a caption and a value label per row, and stores each new label through
    // the pointer given with its caption. sensorCount places the frames: 0 Sonar at row 0, column
    // 0; 1 DHT at row 0, column 1; 2 Load Cell at row 1, column 0; 3 Board at row 1, column 1. The
    // order of the calls is therefore the order on screen.
    auto sensorFrame = [&](const QString &name, const QString &caption,
                           std::initializer_list<std::pair<QString, QLabel **>> rows) {
        auto *frame = new QGroupBox(TranslateText(caption), this);
        frame->setObjectName(name);
        auto *grid = new QGridLayout(frame);
        int r = 0;
        for (const auto &[rowCaption, target] : rows) {
            grid->addWidget(makeLabel(frame, QString(), TranslateText(rowCaption)), r, 0);
            *target = makeValue(frame, QString());
            grid->addWidget(*target, r, 1);
            ++r;
        }
        sensors->addWidget(frame, sensorCount / 2, sensorCount % 2);
        ++sensorCount;
    };
    sensorFrame(QStringLiteral("FrameSonar"), QStringLiteral("Sonar"), {{QStringLiteral("Distance :"), &Label7}});
    sensorFrame(QStringLiteral("FrameDht"), QStringLiteral("DHT Sensor - Pin 5"),
                {{QStringLiteral("Humidity :"), &Label32}, {QStringLiteral("Temperature :"), &Label33}});
    sensorFrame(QStringLiteral("FrameLoadCell"), QStringLiteral("Load Cell - HX711"),
                {{QStringLiteral("Weight :"), &Label48}});
    // The board number is the fifth entry of Label3, after the four analog readings, so
    // showReadings fills all five in one loop.
    sensorFrame(QStringLiteral("FrameBoard"), QStringLiteral("Board"), {{QStringLiteral("Board ID :"), &Label3[4]}});
    // sensorFrame makes its value labels without names, so they are named here, once the pointers
    // have been filled.
    Label7->setObjectName(QStringLiteral("Label7"));
    Label32->setObjectName(QStringLiteral("Label32"));
    Label33->setObjectName(QStringLiteral("Label33"));
    Label48->setObjectName(QStringLiteral("Label48"));
    Label3[4]->setObjectName(QStringLiteral("Label3_4"));
    column->addLayout(sensors);

    // Digital inputs: pins 2..5 from the left; pin 2 follows Check3(3).
    auto *digitalFrame = new QGroupBox(TranslateText(QStringLiteral("Digital Inputs")), this);
    digitalFrame->setObjectName(QStringLiteral("FrameDigital"));
    auto *digital = new QGridLayout(digitalFrame);
    for (int k = 0; k < 4; ++k) {
        auto *pin = makeLabel(digitalFrame, QStringLiteral("LabelPin%1").arg(k + 2), QStringLiteral("Pin %1").arg(k + 2));
        pin->setAlignment(Qt::AlignCenter);
        digital->addWidget(pin, 0, k);
        Shape[k] = makeLabel(digitalFrame, QStringLiteral("Shape%1").arg(k + 1));
        Shape[k]->setAlignment(Qt::AlignCenter);
        digital->addWidget(Shape[k], 1, k);
        Label31[k] = makeLabel(digitalFrame, QStringLiteral("Label31_%1").arg(k));
        Label31[k]->setAlignment(Qt::AlignCenter);
        digital->addWidget(Label31[k], 2, k);
        // The boxes run against the pins while Shape and Label31 run with them: k = 0 is pin 2
        // with box 3, k = 1 is pin 3 with box 2, and k = 3 is pin 5 with box 0. The console's own
        // Check3 gives the starting tick under the same index.
        const int box = 3 - k;
        Check3[box] = makeCheck(digitalFrame, QStringLiteral("Check3_%1").arg(box), TranslateText(QStringLiteral("Show")),
                                mConsole.Check3[box]);
        digital->addWidget(Check3[box], 3, k, Qt::AlignCenter);
    }
    column->addWidget(digitalFrame);

    auto *bottom = new QHBoxLayout;
    bottom->addStretch();
    Command2 = makeButton(this, QStringLiteral("Command2"), QStringLiteral("CLOSE"));
    Command2->setFixedWidth(100);
    bottom->addWidget(Command2);
    column->addLayout(bottom);
    column->addStretch();

    // The chat bot and the e-mail panel (test_console_services.cpp).
    auto *services = new QHBoxLayout;
    // This call also makes shpStatus, lblStatus and Label55, which Form_Load and the bot's
    // callbacks use without a null test, so it must run before loading.
    services->addLayout(buildServicePanels());
    services->addStretch();
    rows->addLayout(services);
    rows->addStretch();
}

// ---- Events ----

void arduinoCB::Form_Load()
{
    // Cleared first, so that Form_Activate passes its test and a later Form_Unload does its work
    // again.
    mUnloaded = false;
    mBot->Form_Load(); // Timer4 3000 ms and Timer5 180 ms, both off; "Telegram Idle"
    releasePanelPointer();
    mConsole.Form_Load();
    Label55->hide();
    // Fills the widgets once from the loaded state, whether or not loading raised any of the
    // change signals.
    showPortControls();
    showStatus();
    showReadings();
    showGroups();
}

// Sizes the window to the page's full size, or to the room on screen where that is less. For
// example, with a page of 1200 by 900, room for 1300 by 700 and a scroll bar of 17, the size is
// first cut to 1200 by 700; the height falls short, so a vertical bar appears and the width grows
// to 1217. Without that the bar would cover part of the page's width and force a horizontal one as
// well.
void arduinoCB::fitOnScreen()
{
    QWidget *page = mScroll->widget();
    const QSize wanted = page->sizeHint();
    // The page and resize() measure the inside of the window, while the screen area has to hold
    // the frame too, so the frame's share is taken off the room.
    const QSize frame = expectedFrameSize(this) - size();
    const QSize room = placementArea(this).size() - frame;
    QSize fitted = wanted.boundedTo(room);
    // A scroll bar in one direction takes room in the other.
    const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    if (fitted.width() < wanted.width())
        fitted.setHeight(std::min(room.height(), fitted.height() + bar));
    if (fitted.height() < wanted.height())
        fitted.setWidth(std::min(room.width(), fitted.width() + bar));
    // Resized first, so that the window is placed with its final size.
    resize(fitted);
    placeBesideCanvas(this);
}

void arduinoCB::showEvent(QShowEvent *event)
{
    // Fitted at the first showing only; a later one keeps the size and place the user gave the
    // window.
    if (!mFitted) {
        mFitted = true;
        fitOnScreen();
    }
    QDialog::showEvent(event);
    // The first activation of this showing detects the board once the
    // window is on screen.
    const QPointer<arduinoCB> self(this);
    // A zero timer fires when control is back in the event loop, which for a modal window is
    // inside exec(). The detection therefore does not hold up the show event.
    QTimer::singleShot(0, this, [self] {
        if (self)
            self->Form_Activate();
    });
}

void arduinoCB::Form_Activate()
{
    // The window may have been closed between the show event and the timer; the console must not
    // start on the board again after its unload.
    if (!mUnloaded)
        mConsole.Form_Activate();
}

// Stops the console, the bot and the senders. It is reached from done() and again from the
// destructor, and the flag turns the second call into a no-op. Exceptions from the console and the
// bot end here, since one leaving a destructor would end the program.
void arduinoCB::Form_Unload()
{
    if (mUnloaded)
        return;
    // Set before the steps run, so a call that comes in while one of them is still at work returns
    // at once instead of unloading twice.
    mUnloaded = true;
    // Every step runs, whatever an earlier one did.
    try {
        mConsole.Form_Unload();
    } catch (...) {
    }
    try {
        mBot->Form_Unload();
    } catch (...) {
    }
    mSenders.Form_Unload(); // a waiting e-mail or sheet row ends at once
}

// The CLOSE button closes the board and stops the bot's Timer4 before the window goes. close()
// then leads through QDialog's reject() to done(), so Form_Unload still runs afterwards.
void arduinoCB::Command2_click()
{
    mConsole.CloseBoard();
    mBot->Timer4->stop();
    Label55->hide();
    close();
}

// QDialog brings accept, reject, Escape and the close box together here, so one override covers
// them. Unloading comes before the base call, so the port and the senders are dealt with before
// exec() returns to the caller.
void arduinoCB::done(int result)
{
    // The close box unloads directly, without CloseBoard; a waiting OPEN
    // ends at once and the port is closed.
    Form_Unload();
    QDialog::done(result);
}

// ---- Panels ----

void arduinoCB::addPanel(QWidget *panel)
{
    // The window becomes the owner, so a caller such as the constructor need not keep a pointer or
    // delete the panel. The top alignment keeps a short panel from being stretched to the height
    // of the input column.
    panel->setParent(this);
    mPanels->addWidget(panel, 0, Qt::AlignTop);
}

// Puts a control under a group's enabled state. It takes the current state at once, because
// groupsChanged reports only later changes. The list holds a QPointer, which turns null when the
// control is deleted, so a control may go before the window does.
void arduinoCB::addBoardControl(BoardGroup group, QWidget *control)
{
    mGroupControls[static_cast<size_t>(group)] << QPointer<QWidget>(control);
    enableControl(control, mConsole.groupEnabled(group));
}

// ---- Showing the console's state ----

void arduinoCB::showPortControls()
{
    {
        // clear() and addItems() change the box's text, and without the blocker currentTextChanged
        // would write those passing values into mConsole as the chosen port.
        const QSignalBlocker quiet(cmbComPort);
        QStringList items;
        for (int i = 0; i < cmbComPort->count(); ++i)
            items << cmbComPort->itemText(i);
        // The list is rebuilt only when it differs, since a rebuild also loses the typed text. The
        // text is compared after this step, so whatever the rebuild left in the box is put right.
        if (items != mConsole.portList()) {
            cmbComPort->clear();
            cmbComPort->addItems(mConsole.portList());
        }
        // Only what differs, so the user's typing is left alone.
        if (cmbComPort->currentText() != mConsole.portText()) {
            // indexOf gives -1 for a port that is not in the list, which leaves no entry chosen
            // and empties the box. The text must therefore be set after the index; the other way
            // round a typed name would be lost.
            cmbComPort->setCurrentIndex(static_cast<int>(mConsole.portList().indexOf(mConsole.portText())));
            cmbComPort->setEditText(mConsole.portText());
        }
    }
    cmbComPort->setEnabled(mConsole.comboEnabled());
    cmdOpenCom->setCaption(mConsole.openCaption());
    cmdOpenCom->setBackColor(mConsole.openColour());
    cmdOpenCom->setEnabledState(mConsole.openEnabled());
    cport->setEnabledState(mConsole.cportEnabled());
    Command3->setEnabledState(mConsole.rescanEnabled());
}

// The leading colons call the free function that takes a label, a text and a colour; inside the
// class the plain name means this method.
void arduinoCB::showStatus()
{
    ::showStatus(Label21, mConsole.Label21.text, mConsole.Label21.colour);
    ::showStatus(Label39, mConsole.Label39.text, mConsole.Label39.colour);
}

// Copies all readings, lamps, ticks and bars on each change, without tracking which one changed.
// That keeps the widgets right even if one signal stands for several changes.
void arduinoCB::showReadings()
{
    const TestConsole &c = mConsole;
    // A reading is what the board sent between two letters, as long as a
    // line of the port's ring: each label shows it as the screen does.
    const auto show = [](QLabel *label, const QString &reading) { label->setText(platform::shownText(reading)); };
    for (int i = 0; i < 5; ++i)
        show(Label3[i], c.Label3[i]);
    show(Label7, c.Label7);
    show(Label32, c.Label32);
    show(Label33, c.Label33);
    show(Label48, c.Label48);
    for (int k = 0; k < 4; ++k) {
        paintLamp(Shape[k], c.lampColour[k]);
        Label31[k]->setText(c.Label31[k]);
    }
    // Without the blockers setChecked would raise toggled and call setCheck1 or setCheck3 on the
    // console from within its own update. Each blocker lasts for one pass of the loop.
    for (int i = 0; i < 4; ++i) {
        const QSignalBlocker quiet1(Check1[i]);
        Check1[i]->setChecked(c.Check1[i]);
        const QSignalBlocker quiet3(Check3[i]);
        Check3[i]->setChecked(c.Check3[i]);
        drawBar(cProcessbar1[i], c.barValue[i], TestConsole::kBarMax, c.barColour[i]);
    }
}

// The index of mGroupControls is the BoardGroup value, as in addBoardControl, so the enum has to
// count up from 0 without gaps. Entries whose control has been deleted are null and are skipped.
void arduinoCB::showGroups()
{
    for (size_t g = 0; g < mGroupControls.size(); ++g)
        for (const QPointer<QWidget> &w : mGroupControls[g])
            if (w)
                enableControl(w, mConsole.groupEnabled(static_cast<BoardGroup>(g)));
}

// ---- The chat bot's host ----

void arduinoCB::setLedColour(int index, std::uint32_t colour)
{
    // An index outside the array is ignored and raises no signal.
    if (index < 0 || index >= static_cast<int>(ledColours.size()))
        return;
    // Stored before the signal, so a slot that reads ledColours for this index finds the new
    // colour.
    ledColours[static_cast<size_t>(index)] = colour;
    emit ledColourChanged(index);
}

void arduinoCB::setLampFill(std::uint32_t colour)
{
    paintLamp(shpStatus, colour);
}

QString arduinoCB::statusCaption() const
{
    return lblStatus->text();
}

void arduinoCB::setStatusCaption(const QString &caption)
{
    lblStatus->setText(caption);
}

// The free function sets text and colour together, so the caption already shown is passed back in
// and only the colour changes.
void arduinoCB::setStatusColour(std::uint32_t colour)
{
    ::showStatus(lblStatus, lblStatus->text(), colour);
}


// ---- Showing it ----

std::function<void(arduinoCB &)> &arduinoCB::modalRun()
{
    // The function is returned by reference, so assigning to it replaces how showModal runs the
    // window. By default it is exec(), which comes back once the dialog is done.
    static std::function<void(arduinoCB &)> run = [](arduinoCB &window) { window.exec(); };
    return run;
}

void arduinoCB::showModal(QWidget *owner)
{
    // The window lives on the stack: it is destroyed when the run returns or throws, and its
    // destructor then unloads whatever is still open. The owner is its parent but never gets to
    // delete it, because the window is gone first.
    arduinoCB window(owner);
    modalRun()(window);
}

void OpenTestConsole(BoardLink &mainLink, QWidget *owner)
{
    try {
        // The reader stops, the port closes, the status reads "NOT
        // Connected" and a run holds where it is; the main window does not
        // reconnect afterwards.
        mainLink.releaseForTestConsole();
        // Held only once the main link has been released, so a failure there leaves the pointer
        // unchanged. Form_Load normally drops it while the window is being built.
        holdPanelPointer();
        arduinoCB::showModal(owner);
        releasePanelPointer();
    } catch (const std::exception &e) {
        // Needed when building the window throws before Form_Load has released the pointer; it
        // comes before the message box, so the user does not answer under a busy pointer.
        releasePanelPointer();
        // A RunError gives its text as a QString through description(); for other exceptions
        // what() is read as text in the system's local 8-bit encoding.
        const auto *run = dynamic_cast<const RunError *>(&e);
        platform::ui().messageBox(TranslateText(QStringLiteral("Cannot open Arduino panel: "))
                                      + (run ? run->description() : QString::fromLocal8Bit(e.what())),
                                  platform::MsgButtons::OK, platform::MsgIcon::Critical);
    }
}
