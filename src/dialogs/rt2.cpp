/*
 * Keeps seven sliders, their value boxes, the pose line in Text9 and the arm in step. A slider's
 * Change signal is the central path: its handler records the value in the session, refreshes the
 * boxes, rebuilds Text9 and sends a command. HOME, GO and prefill therefore work mainly by setting
 * sliders and letting those handlers run, which also means that the order in which they fill boxes
 * and move sliders matters. Storing reads Text9 alone. The session belongs to the host rather than
 * the form, so the remembered speed carries over to the next form.
 */
#include "dialogs/rt2.h"

#include "blockedit/block_dialogs.h"
#include "board/board_commands.h"
#include "board/board_link.h"
#include "controls/drawn_picture.h"
#include "controls/tcroll_bar.h"
#include "controls/xp_button.h"
#include "dialogs/slider_text.h"
#include "editor/dialog_host.h"
#include "model/block.h"
#include "model/helpers.h"
#include "model/program_state.h"
#include "model/run_error.h"
#include "platform/ui.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QScopedValueRollback>
#include <QVBoxLayout>

namespace {

// Axis k (1..6): its value box in Text8 and its caption.
constexpr int kBoxOfAxis[7] = {-1, 0, 1, 2, 3, 4, 6};
// Lies between the boxes of axis 5 and axis 6, which is why axis boxes are reached through
// kBoxOfAxis and not by k - 1.
constexpr int kSpeedBox = 5;
// Entry 0 only fills the place so that k indexes directly; there is no entry 7 for the speed row.
const char *const kAxisCaptions[7] = {nullptr,          "Axis 1 - Pin 6",  "Axis 2 - Pin 9", "Axis 3 - Pin 10",
                                      "Axis 4 - Pin 11", "Axis 5 - Pin 12", "Axis 6 - Pin 13"};
// The home pose: axes 1..6, then the speed.
const char *const kHome[7] = {"96", "122", "90", "33", "78", "86", "20"};

// Gives the message text for a caught exception. The pointer form of dynamic_cast yields null for
// other types instead of throwing, and those fall back to what().
QString describe(const std::exception &e)
{
    if (const auto *run = dynamic_cast<const RunError *>(&e))
        return run->description();
    return QString::fromLocal8Bit(e.what());
}

// A side view of the arm: base, two links, a wrist and a gripper.
QPixmap armPicture()
{
    return drawnPicture(QSize(150, 170), [](QPainter &p) {
        p.setPen(QPen(QColor(60, 60, 60), 2));
        p.setBrush(QColor(90, 90, 100));
        p.drawRoundedRect(QRectF(35, 145, 80, 18), 4, 4); // base
        p.setBrush(QColor(240, 170, 40));
        p.drawRect(QRectF(62, 120, 26, 26));             // turntable
        const QPointF shoulder(75, 118), elbow(45, 60), wrist(105, 35);
        QPen link(QColor(240, 170, 40), 12, Qt::SolidLine, Qt::RoundCap);
        p.setPen(link);
        p.drawLine(shoulder, elbow);
        p.drawLine(elbow, wrist);
        p.setPen(QPen(QColor(60, 60, 60), 2));
        p.setBrush(QColor(200, 200, 210));
        // Drawn after the links so that the circles, 14 across, cover the ends of the 12 wide
        // lines.
        for (const QPointF &joint : {shoulder, elbow, wrist})
            p.drawEllipse(joint, 7, 7);
        p.setPen(QPen(QColor(60, 60, 60), 4, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(wrist + QPointF(6, 2), wrist + QPointF(24, -6)); // gripper
        p.drawLine(wrist + QPointF(6, 6), wrist + QPointF(26, 8));
    });
}

// The 0 to 180 range also serves the speed slider. GO and prefill limit their numbers to the same
// range, so a change here must be made there too.
ctlTcrollBar *makeSlider(QWidget *parent, const char *name)
{
    auto *bar = new ctlTcrollBar(parent);
    bar->setObjectName(QString::fromLatin1(name));
    bar->setOrientation(0);
    bar->setMax(180);
    bar->setMin(0);
    bar->setSmallChange(1);
    bar->setLargeChange(10);
    bar->setMinimumWidth(260);
    return bar;
}

XpBs *makeButton(QWidget *parent, const char *name, const char *caption)
{
    auto *button = new XpBs(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setCaption(TranslateText(QString::fromLatin1(caption)));
    button->setFixedSize(101, 27);
    return button;
}

} // namespace

// ---- RobotArmSession ----

RobotArmSession::RobotArmSession(BlockDialogs &host)
    : QObject(&host), port(&host.window().board()), wait([](double seconds) { Wait(seconds); })
{
    setObjectName(QStringLiteral("RobotArmSession"));
}

RobotArmSession &RobotArmSession::of(BlockDialogs &host)
{
    // Direct children are enough, because the constructor makes the host the parent.
    if (auto *session = host.findChild<RobotArmSession *>(QString(), Qt::FindDirectChildrenOnly))
        return *session;
    // Not a leak: the host owns the new session and deletes it with its other children. The
    // mSession reference in RT2 relies on the host outliving the form.
    return *new RobotArmSession(host);
}

// ---- RT2 ----

RT2::RT2(BlockDialogs &host)
    : PropertyDialog(host, QStringLiteral("RT2"), TranslateText(QStringLiteral("Robot Position Teach"))),
      mSession(RobotArmSession::of(host))
{
    auto *outer = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    auto *grid = new QGridLayout;
    // The sliders and the boxes must exist before the row loop below, since axisBar and axisBox
    // just hand out these members. Their ranges are set before any signal is connected, so
    // building the form sends nothing.
    HScroll3 = makeSlider(this, "HScroll3");
    HScroll4 = makeSlider(this, "HScroll4");
    HScroll5 = makeSlider(this, "HScroll5");
    HScroll6 = makeSlider(this, "HScroll6");
    HScroll7 = makeSlider(this, "HScroll7");
    HScroll11 = makeSlider(this, "HScroll11");
    HScroll8 = makeSlider(this, "HScroll8");
    for (int i = 0; i < 7; ++i) {
        Text8[i] = new TextBox(this);
        Text8[i]->setText(QStringLiteral("0"));
        Text8[i]->setObjectName(QStringLiteral("Text8_%1").arg(i));
        Text8[i]->setFixedWidth(50);
    }
    for (int k = 1; k <= 7; ++k) {
        // Row 7 is the speed. It must be told apart before kAxisCaptions, axisBar or axisBox is
        // used with k, as all three stop at 6.
        const bool speed = k == 7;
        auto *caption = new QLabel(TranslateText(QString::fromLatin1(speed ? "Speed" : kAxisCaptions[k])), this);
        caption->setObjectName(speed ? QStringLiteral("lblSpeed") : QStringLiteral("lblAxis%1").arg(k));
        grid->addWidget(caption, k - 1, 0);
        grid->addWidget(speed ? HScroll8 : axisBar(k), k - 1, 1);
        grid->addWidget(speed ? Text8[kSpeedBox] : axisBox(k), k - 1, 2);
        if (!speed)
            connect(axisBar(k), &ctlTcrollBar::Change, this, [this, k] { axisChange(k); });
    }
    connect(HScroll8, &ctlTcrollBar::Change, this, [this] { speedChange(); });
    top->addLayout(grid, 1);
    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setPixmap(armPicture());
    top->addWidget(Image1, 0, Qt::AlignTop);
    outer->addLayout(top);

    auto *lines = new QGridLayout;
    auto *lblCommandLine = new QLabel(TranslateText(QStringLiteral("Command Line :")), this);
    lblCommandLine->setObjectName(QStringLiteral("lblCommandLine"));
    Text9 = new TextBox(this);
    Text9->setObjectName(QStringLiteral("Text9"));
    auto *lblSerialCommand = new QLabel(TranslateText(QStringLiteral("Serial Command :")), this);
    lblSerialCommand->setObjectName(QStringLiteral("lblSerialCommand"));
    Text7 = new TextBox(this);
    Text7->setObjectName(QStringLiteral("Text7"));
    Command8 = new QPushButton(TranslateText(QStringLiteral("GO")), this);
    Command8->setObjectName(QStringLiteral("Command8"));
    // Otherwise GO would be an auto-default button of the dialog and could be pressed by Enter.
    Command8->setAutoDefault(false);
    lines->addWidget(lblCommandLine, 0, 0);
    lines->addWidget(Text9, 0, 1, 1, 2);
    lines->addWidget(lblSerialCommand, 1, 0);
    lines->addWidget(Text7, 1, 1);
    lines->addWidget(Command8, 1, 2);
    lines->setColumnStretch(1, 1);
    outer->addLayout(lines);
    connect(Command8, &QPushButton::clicked, this, [this] { Command8_Click(); });
    // Enter needs its own check of the button: setSlidersEnabled leaves Text7 usable while GO is
    // disabled, so a line could otherwise be sent before HOME.
    connect(Text7, &QLineEdit::returnPressed, this, [this] {
        if (Command8->isEnabled())
            Command8_Click();
    });

    auto *buttons = new QHBoxLayout;
    Command9 = makeButton(this, "Command9", "Home");
    Command4 = makeButton(this, "Command4", "Create Block");
    Command2 = makeButton(this, "Command2", "Exit");
    buttons->addWidget(Command9);
    buttons->addStretch(1);
    buttons->addWidget(Command4);
    buttons->addWidget(Command2);
    outer->addLayout(buttons);
    connect(Command9, &XpBs::click, this, [this] { Command9_click(); });
    // The store and Exit buttons take the pattern's OK and Exit roles.
    cmdOK = Command4;
    Command1 = Command2;
    connect(Command4, &XpBs::click, this, [this] { cmdOK_click(); });
    connect(Command2, &XpBs::click, this, [this] { Command1_click(); });
}

// Returns null outside 1..6, and the callers use the result unchecked, so they must stay within
// that range. The member numbers do not run on: axis 6 is HScroll11, while HScroll8 is the speed.
ctlTcrollBar *RT2::axisBar(int k) const
{
    switch (k) {
    case 1:
        return HScroll3;
    case 2:
        return HScroll4;
    case 3:
        return HScroll5;
    case 4:
        return HScroll6;
    case 5:
        return HScroll7;
    case 6:
        return HScroll11;
    default:
        return nullptr;
    }
}

QLineEdit *RT2::axisBox(int k) const
{
    return k >= 1 && k <= 6 ? Text8[kBoxOfAxis[k]] : nullptr;
}

// For a new block Command4 starts disabled even if the arm was homed earlier; Command9_click
// enables it again through setSlidersEnabled. The check for homing comes last and disables
// Command4 for an existing block as well.
void RT2::Form_Load()
{
    const ProgramState &s = state();
    if (s.gRobotNewBlock)
        Command4->setEnabledState(false);
    else
        Command4->setCaption(TranslateText(QStringLiteral("Update Block")));
    if (!s.gRobotHomed)
        setSlidersEnabled(false);
}

// Switches everything that needs a homed arm. The Home button is left out on purpose of reach: it
// must stay usable, as it is what enables the rest.
void RT2::setSlidersEnabled(bool enabled)
{
    for (int k = 1; k <= 6; ++k)
        axisBar(k)->setEnabledState(enabled);
    HScroll8->setEnabledState(enabled);
    Command8->setEnabled(enabled);
    Command4->setEnabledState(enabled);
}

// The one way out to the board, so mSilent and a null port are checked here and nowhere else.
// Exceptions pass to the caller: the slider handlers swallow them, HOME and GO report them.
void RT2::send(const QString &line)
{
    if (!mSilent && mSession.port)
        mSession.port->SerWrite(line);
}

// Takes the axes from the boxes but the speed from the session, so a caller must update both
// first. Boxes 96, 122, 90, 33, 78, 86 with a remembered speed of 20 give
// "L96,122,90,33,78,86,20".
void RT2::BuildCommandLine()
{
    QString text = QStringLiteral("L");
    for (int k = 1; k <= 6; ++k)
        text += LTrimBlanks(axisBox(k)->text()) + u',';
    Text9->setText(text + LTrimBlanks(mSession.speed));
}

// Updates the session, the boxes and the line before sending, so a failed send still leaves the
// window showing the slider's position.
void RT2::axisChange(int k)
{
    try {
        const QString value = QString::number(axisBar(k)->Value());
        mSession.axis[static_cast<size_t>(k - 1)] = value;
        axisBox(k)->setText(value);
        // Puts back the speed the command below will carry, replacing whatever else stood in the
        // speed box.
        Text8[kSpeedBox]->setText(mSession.speed);
        BuildCommandLine();
        send(board::ServoCommand(board::servoLetterForAxis(k), value, LTrimBlanks(mSession.speed)));
    } catch (...) {
        // A slider's handling fails silently.
    }
}

// Sends the whole pose, with the axes read from their boxes. The new speed must be in the session
// before BuildCommandLine, which reads it there.
void RT2::speedChange()
{
    try {
        mSession.speed = QString::number(HScroll8->Value());
        Text8[kSpeedBox]->setText(mSession.speed);
        BuildCommandLine();
        QStringList axes;
        for (int k = 1; k <= 6; ++k)
            axes << LTrimBlanks(axisBox(k)->text());
        send(board::ArmPoseCommand(axes, LTrimBlanks(mSession.speed)));
    } catch (...) {
    }
}

void RT2::Command9_click()
{
    // The wait below runs events, so the form may be deleted or closed before it returns. The
    // QPointer detects the first; the saved count detects the second, even if the form has been
    // opened again by then.
    const QPointer<RT2> self(this);
    const int closes = mCloses;
    try {
        state().gRobotHomed = true;
        state().gRobotNewBlock = false;
        mSession.wait(0.5);
        // Closed meanwhile (Exit, the close box, the store): HOME is over.
        if (!self || mCloses != closes)
            return;
        // All boxes are filled before a slider moves, because every slider handler builds its line
        // from all six axis boxes.
        for (int k = 1; k <= 6; ++k)
            axisBox(k)->setText(QString::fromLatin1(kHome[k - 1]));
        Text8[kSpeedBox]->setText(QString::fromLatin1(kHome[6]));
        for (int k = 1; k <= 6; ++k)
            axisBar(k)->setValue(QString::fromLatin1(kHome[k - 1]).toInt());
        // The speed goes last: each axis handler puts the remembered speed back into the speed
        // box, and this move then makes 20 the remembered one.
        HScroll8->setValue(QString::fromLatin1(kHome[6]).toInt());
        // Records the pose directly as well, so the session is right even for a slider that was
        // already in place and reported no change.
        for (int k = 1; k <= 6; ++k)
            mSession.axis[static_cast<size_t>(k - 1)] = axisBox(k)->text();
        mSession.speed = Text8[kSpeedBox]->text();
        setSlidersEnabled(true);
        // homeLine spells out the same pose as kHome; change the two together.
        Text9->setText(homeLine());
        // Failures while the sliders moved were swallowed in their handlers, so this is the send
        // that can lead to the message below.
        send(board::ArmHomeCommand());
    } catch (...) {
        if (!self)
            return;
        platform::ui().messageBox(TranslateText(QStringLiteral("No communication with Arduino established."))
                                      + QStringLiteral("\r\n")
                                      + TranslateText(QStringLiteral(
                                          "Close this window and click OPEN to connect the port.")),
                                  platform::MsgButtons::OK, platform::MsgIcon::Exclamation,
                                  QStringLiteral("Communication Error"));
    }
}

void RT2::Command8_Click()
{
    const QString typed = Text7->text();
    if (TrimBlanks(typed).isEmpty())
        return;
    try {
        // The line goes out as typed, before it is taken apart. If sending throws, the boxes and
        // sliders keep their old values.
        send(board::TypedCommand(typed));
        // The axes whose comma is there take their fields; the speed field
        // travels with the line only.
        const board::ArmPoseFields pose = board::splitArmPose(typed);
        // With terminated at 2, axes 1 and 2 take the typed fields and axes 3 to 6 keep their box
        // texts. A line that starts with a comma leaves axis 1 as it was.
        for (int k = 1; k <= 6; ++k) {
            if (pose.terminated < k || (k == 1 && pose.startsWithComma))
                continue;
            axisBox(k)->setText(TrimBlanks(pose.axes[static_cast<size_t>(k - 1)]));
        }
        // Every box is read before the first slider moves: a slider's
        // handling rewrites the speed box.
        std::array<int, 7> values{};
        for (int k = 1; k <= 6; ++k)
            values[k - 1] = sliderValueClamped(axisBox(k)->text(), 0, 180);
        // This is the speed shown in the box, not the one in the typed line.
        values[6] = sliderValueClamped(Text8[kSpeedBox]->text(), 0, 180);
        for (int k = 1; k <= 6; ++k)
            axisBar(k)->setValue(values[k - 1]);
        HScroll8->setValue(values[6]);
    } catch (const std::exception &e) {
        platform::ui().messageBox(TranslateText(QStringLiteral("Command error: ")) + describe(e),
                                  platform::MsgButtons::OK, platform::MsgIcon::Exclamation,
                                  QStringLiteral("RT2 Error"));
    }
}

void RT2::prefill(const cBlock &block)
{
    // The sliders and the arm take the whole pose; the line box shows it as
    // a screen can.
    const QString line = wholeText(block.zParam[1]);
    // A duplicate differs in three ways: it stops early without the placing tool, moves the
    // sliders silently, and keeps the line their handlers build.
    const bool duplicate = opener() == DialogOpener::Duplicate;
    if (duplicate) {
        Text9->setText(shownRemembered(line));
        // Without the placing tool (Load GUI off) the copy stops here.
        if (!state().gLoadGui)
            return;
    }
    // Missing fields read 0, and numbers are limited to the sliders' range,
    // so any stored text opens.
    const board::ArmPoseFields pose = board::splitArmPose(line);
    // What follows the six axis fields is taken as the speed.
    const QString speed = TrimBlanks(pose.rest);
    std::array<int, 7> values{};
    for (int k = 1; k <= 6; ++k)
        values[k - 1] = sliderValueClamped(pose.axes[static_cast<size_t>(k - 1)], 0, 180);
    values[6] = sliderValueClamped(speed, 0, 180);
    {
        // A duplicate moves the sliders but not the arm.
        const QScopedValueRollback<bool> silent(mSilent, duplicate);
        for (int k = 1; k <= 6; ++k)
            axisBar(k)->setValue(values[k - 1]);
        HScroll8->setValue(values[6]);
    }
    if (duplicate) {
        state().gRobotNewBlock = false;
        return;
    }
    // The slider handlers have just rewritten Text9 from limited values, so the stored texts are
    // put back. An axis stored as 200 has its slider at 180 but still reads 200 in the line, and
    // is stored that way unless a slider moves.
    if (pose.complete()) {
        QString text = QStringLiteral("L");
        for (const QString &axis : pose.axes)
            text += axis + u',';
        Text9->setText(shownRemembered(text + speed));
    } else {
        Text9->setText(shownRemembered(line));
    }
}

// Text9 decides what is stored, even where it differs from the sliders. It may hold the form made
// by shownRemembered, hence wholeText before trimming.
void RT2::writeBlock(cBlock &block)
{
    block.zAction = QStringLiteral("ROBOT");
    block.zParam[1] = TrimBlanks(wholeText(Text9->text()));
}

void RT2::keyPressEvent(QKeyEvent *event)
{
    // Enter in a box is no button press: it would home the arm or store
    // the block by surprise (Enter in the command box is GO, above).
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // Stops here because QDialog's own handling of Enter presses a default button; other keys,
        // Escape among them, go on to the base class.
        event->accept();
        return;
    }
    PropertyDialog::keyPressEvent(event);
}

void RT2::done(int result)
{
    // Counted before the base class closes the form. A counter rather than a flag lets a waiting
    // HOME notice a close that was followed by a reopening.
    ++mCloses;
    PropertyDialog::done(result);
}
