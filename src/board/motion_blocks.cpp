/*
 * Turns motion and sound blocks into command lines for the board. registerMotionBlocks puts one
 * handler per block name into the table; a handler reads its parameters through operand, lets a
 * board:: function build the line and writes it to the run's port. It then calls run.leaveBy() to
 * move on, also when nothing was sent. ROBOT alone can end without that call, when the arm is not
 * homed or its pose is incomplete.
 */
#include "board/motion_blocks.h"

#include "board/board_commands.h"
#include "interpreter/interpreter.h"
#include "model/block.h"
#include "model/helpers.h"
#include "model/program_state.h"
#include "model/run_error.h"
#include "platform/ui.h"

namespace {

QString operand(Interpreter &run, const cBlock &block, int k)
{
    return run.ifVarGetValue(block.zParam[k]);
}

// One servo of the SERVO block: its flag, angle and speed parameters.
struct ServoRow {
    // Indexes into the block's parameters, counted from 1. The flag must equal the text in `on`
    // exactly for the servo to be sent.
    int flag, angle, speed;
    const char16_t *on;
    char16_t letter;
};

// In the order the block sends them: servo 2 (pin 12), 3 (pin 13), 1 (pin 11).
constexpr ServoRow kServos[] = {
    {1, 4, 7, u"S2-ON", u'T'},
    {2, 5, 8, u"S3-ON", u'U'},
    {3, 6, 9, u"S1-ON", u'V'},
};

void servoBlock(Interpreter &run, cBlock &block)
{
    // Ten entries with the first unused, so that p[k] matches zParam[k]. All nine operands are
    // read before the first line goes out. In the first row, p[1] "S2-ON", p[4] "90" and p[7] "5"
    // give ServoCommand('T', "90", "5").
    QString p[10];
    for (int k = 1; k <= 9; ++k)
        p[k] = operand(run, block, k);
    for (const ServoRow &s : kServos) {
        if (p[s.flag] == QStringView(s.on))
            run.boardPort().SerWrite(
                board::ServoCommand(QChar(s.letter), LTrimBlanks(p[s.angle]), LTrimBlanks(p[s.speed])));
    }
    run.leaveBy();
}

void robotBlock(Interpreter &run, cBlock &block)
{
    if (!run.state().gRobotHomed) {
        // The run is stopped before the box opens, so it is already over while the user reads the
        // message.
        run.Stop();
        platform::ui().messageBox(QStringLiteral("Click the first block to edit and then click the Home button to "
                                                 "Home all the Servo Motors first"),
                                  platform::MsgButtons::OK, platform::MsgIcon::None, QStringLiteral("Quellon 6"));
        return; // the run is over; the step goes nowhere
    }
    const board::ArmPoseFields pose = board::splitArmPose(operand(run, block, 1));
    // A pose that cannot be cut into six axes and a speed is an invalid
    // argument; nothing is sent.
    if (!pose.complete())
        throw RunError::invalidArgument();
    const QStringList axes(pose.axes.begin(), pose.axes.end());
    // The cut to four characters comes before the trim, so leading blanks count towards the four:
    // "  505" becomes "50".
    run.boardPort().SerWrite(board::ArmPoseCommand(axes, TrimBlanks(pose.rest.left(4))));
    run.leaveBy();
}

} // namespace

void registerMotionBlocks(BlockTable &table)
{
    table.registerBlock(QStringLiteral("SETUPSERVO"), [](Interpreter &run, cBlock &block) {
        const QString value = operand(run, block, 1);
        // The comparison is on text, not on numbers, so "01" matches neither case.
        if (value == u"1")
            run.boardPort().SerWrite(board::ServoAttachCommand(true));
        else if (value == u"0")
            run.boardPort().SerWrite(board::ServoAttachCommand(false));
        run.leaveBy();
    });

    table.registerBlock(QStringLiteral("SERVO"), servoBlock);

    table.registerBlock(QStringLiteral("STEPPER"), [](Interpreter &run, cBlock &block) {
        QString steps = operand(run, block, 1);
        const QString speed = operand(run, block, 2);
        // The direction becomes the sign of the step count: "200" with "CCW" is sent as "-200".
        // Any other direction text leaves the steps as they are.
        if (operand(run, block, 3) == u"CCW")
            steps.prepend(u'-');
        run.boardPort().SerWrite(board::StepperCommand(LTrimBlanks(steps), LTrimBlanks(speed)));
        run.leaveBy();
    });

    table.registerBlock(QStringLiteral("TONE"), [](Interpreter &run, cBlock &block) {
        const QString pin = operand(run, block, 1);
        const QString frequency = operand(run, block, 2);
        const QString duration = operand(run, block, 3);
        run.boardPort().SerWrite(
            board::ToneCommand(LTrimBlanks(pin), LTrimBlanks(frequency), LTrimBlanks(duration)));
        run.leaveBy();
    });

    table.registerBlock(QStringLiteral("ROBOT"), robotBlock);
}
