// The servo, stepper and tone dialogs: what a fresh dialog stores, what Edit
// and Duplicate show, and stored texts the sliders cannot show.
#include "blockedit/dialog_fixture.h"
#include "controls/tcroll_bar.h"
#include "dialogs/install_dialogs.h"
#include "dialogs/rc_servo.h"
#include "dialogs/slider_text.h"
#include "dialogs/stepper.h"
#include "dialogs/tone.h"

#include <QLineEdit>
#include <QRadioButton>

namespace {

// The property dialogs are installed for the window under test. Dialogs are driven through
// handlers given to onShow; these run while create, edit or a placing click is in progress, so a
// handler has to be registered before the call that opens its dialog.
struct MotionDialogs : DialogTest {
    BlockDialogs &install(frmMain &window) override { return installPropertyDialogs(window); }

    // Parameters are stored from zParam[1] upwards, so the first list entry is parameter 1. The id
    // and the position both derive from the current count: the first block gets id1 at y 60, the
    // second id2 at y 110, which keeps several blocks in one test apart.
    BlockPtr typed(const QString &type, std::initializer_list<QString> params)
    {
        const BlockPtr b = block(QStringLiteral("id%1").arg(state.theBlockCollection.count() + 1), 100,
                                 60 + 50 * state.theBlockCollection.count(), type, 90, 35);
        int i = 1;
        for (const QString &p : params)
            b->zParam[i++] = p;
        b->setCaptionToAction();
        return b;
    }
    // The returned list starts at 0 while zParam is read from 1, so entry k of the result is
    // zParam[k + 1].
    static QStringList params(const cBlock &b, int count)
    {
        QStringList p;
        for (int i = 1; i <= count; ++i)
            p << b.zParam[i];
        return p;
    }
};

} // namespace

TEST(SliderText, LeadingNumbersRoundHalfToEvenInsideTheRange)
{
    struct Row {
        const char *text;
        // Empty both for a text without a leading number and for a number outside the range;
        // callers can then leave the slider alone.
        std::optional<int> inRange; // 0..255
        int clamped;                // 0..180
    };
    // Rounding comes before the range check: 255.4 becomes 255 and still fits, and -0.4 becomes 0.
    // Ties go to the even neighbour, so 12.5 gives 12 but 13.5 gives 14. Values too large for an
    // int, or even for a double, must still end at the proper limit: 99999999999 and 1e999 clamp
    // to 180, -1e999 to 0.
    const Row rows[] = {
        {"120", 120, 120},   {"12.6", 13, 13},       {"12.5", 12, 12},    {"13.5", 14, 14},
        {" 20 ", 20, 20},    {"7abc", 7, 7},         {"abc", {}, 0},      {"", {}, 0},
        {"256", {}, 180},    {"-1", {}, 0},          {"255.4", 255, 180}, {"1e999", {}, 180},
        {"-1e999", {}, 0},   {"99999999999", {}, 180}, {".5", 0, 0},      {"-0.4", 0, 0},
    };
    for (const Row &r : rows) {
        EXPECT_EQ(sliderValueIn(QString::fromLatin1(r.text), 0, 255), r.inRange) << r.text;
        EXPECT_EQ(sliderValueClamped(QString::fromLatin1(r.text), 0, 180), r.clamped) << r.text;
    }
}

// ---- RCServo ----

TEST_F(MotionDialogs, ServoFreshOkStoresAllOffAndZeros)
{
    onShow<RCServo>([](RCServo &d) {
        EXPECT_EQ(d.windowTitle(), "RC Servo Control");
        for (int i = 0; i < 3; ++i)
            EXPECT_FALSE(d.Servo[i]->isEnabled());
        EXPECT_EQ(d.Check[0]->text(), "Pin 12");
        EXPECT_EQ(d.SPScroll[0]->Max(), 255);
        ok(d);
    });
    const BlockPtr b = create("SERVO", {200, 100});
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->zAction, "SERVO");
    // The nine parameters are three groups of three: switches in 1 to 3, angles in 4 to 6, speeds
    // in 7 to 9. Control index i maps to parameters 1 + i, 4 + i and 7 + i, and the switch names
    // run S2, S3, S1 in that index order.
    EXPECT_EQ(params(*b, 9), (QStringList{"S2-OFF", "S3-OFF", "S1-OFF", "0", "0", "0", "0", "0", "0"}));
}

TEST_F(MotionDialogs, ServoTicksEnableTheAngleAndOkStoresWhatIsShown)
{
    onShow<RCServo>([](RCServo &d) {
        d.Check[2]->click(); // "Pin 11": servo S1
        EXPECT_TRUE(d.Servo[2]->isEnabled());
        d.Servo[2]->setEditText("90");
        d.Check[0]->click();
        // The angle is free text, so a word is accepted and must reach the block unchanged.
        d.Servo[0]->setEditText("angle");
        d.Check[0]->click(); // unticked again: disabled, the text stays
        EXPECT_FALSE(d.Servo[0]->isEnabled());
        d.SPScroll[1]->setValue(200);
        EXPECT_EQ(d.SsPEED[1]->text(), "200");
        d.SsPEED[2]->setText("1000"); // typing moves no slider
        EXPECT_EQ(d.SPScroll[2]->Value(), 0);
        ok(d);
    });
    const BlockPtr b = create("SERVO", {200, 100});
    ASSERT_NE(b, nullptr);
    // Index 0 is off yet keeps its angle text, and index 2 stores speed 1000 although its slider
    // is still at 0: OK reads the text boxes, not the sliders.
    EXPECT_EQ(params(*b, 9), (QStringList{"S2-OFF", "S3-OFF", "S1-ON", "angle", "0", "90", "0", "200", "1000"}));
}

TEST_F(MotionDialogs, ServoEditShowsTheBlockAndSpeedsTheSliderCannotShow)
{
    // The switch text is matched exactly, so "S3-on" counts as off and OK rewrites it as S3-OFF.
    // The three speeds cover a plain number, a word and a fraction.
    const BlockPtr b = typed("SERVO", {"S2-ON", "S3-on", "S1-ON", "45", "x", "90", "120", "fast", "12.6"});
    onShow<RCServo>([](RCServo &d) {
        EXPECT_TRUE(d.Check[0]->isChecked());
        EXPECT_TRUE(d.Servo[0]->isEnabled());
        EXPECT_FALSE(d.Check[1]->isChecked());
        EXPECT_TRUE(d.Check[2]->isChecked());
        EXPECT_EQ(d.Servo[0]->currentText(), "45");
        EXPECT_EQ(d.SPScroll[0]->Value(), 120);
        EXPECT_EQ(d.SsPEED[0]->text(), "120");
        EXPECT_EQ(d.SPScroll[1]->Value(), 0);
        EXPECT_EQ(d.SsPEED[1]->text(), "fast");
        EXPECT_EQ(d.SPScroll[2]->Value(), 13);
        // Setting the slider to the rounded 13 also rewrites the text box, so opening and
        // confirming turns a stored 12.6 into 13. "fast" moves no slider and therefore survives.
        EXPECT_EQ(d.SsPEED[2]->text(), "13");
        ok(d);
    });
    edit(b);
    EXPECT_EQ(params(*b, 9), (QStringList{"S2-ON", "S3-OFF", "S1-ON", "45", "x", "90", "120", "fast", "13"}));
    // A speed beyond the slider stays as stored.
    const BlockPtr wide = typed("SERVO", {"S2-ON", "S3-OFF", "S1-OFF", "1", "2", "3", "300", "-4", "99999"});
    onShow<RCServo>([](RCServo &d) {
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(d.SPScroll[i]->Value(), 0) << i;
        ok(d);
    });
    edit(wide);
    // mid(6) skips the switches and angles and leaves parameters 7 to 9, the speeds.
    EXPECT_EQ(params(*wide, 9).mid(6), (QStringList{"300", "-4", "99999"}));
}

TEST_F(MotionDialogs, ServoDuplicatePlacesACopy)
{
    const BlockPtr source = typed("SERVO", {"S2-OFF", "S3-ON", "S1-OFF", "1", "v", "3", "4", "5", "6"});
    // Duplicating only arms the tool; the copy and its dialog come with the later click, which is
    // why the handler is registered in between.
    duplicate(source);
    EXPECT_EQ(w().mPendingTool, "SERVO");
    onShow<RCServo>(ok);
    click({500, 400});
    const BlockPtr copy = state.theBlockCollection.Item(state.theBlockCollection.count());
    // Item counts from 1 and the newest block is last. Had the click placed nothing, the last
    // block would be the source, and the comparison below would pass against itself.
    ASSERT_NE(copy, source);
    EXPECT_EQ(params(*copy, 9), params(*source, 9));
}

// ---- Stepper ----

TEST_F(MotionDialogs, StepperFreshOkAndChoices)
{
    onShow<Stepper>([](Stepper &d) {
        EXPECT_EQ(d.windowTitle(), "Stepper Motor");
        EXPECT_TRUE(d.Option1->isChecked());
        ok(d);
    });
    const BlockPtr fresh = create("STEPPER", {200, 100});
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->zAction, "STEPPER");
    // Parameter 1 is the step count, 2 the speed and 3 the direction, where Option1 stands for CW
    // and Option2 for CCW.
    EXPECT_EQ(params(*fresh, 3), (QStringList{"0", "0", "CW"}));

    onShow<Stepper>([](Stepper &d) {
        d.Option2->click();
        d.Steps->setEditText("steps");
        d.Sp->setValue(250);
        EXPECT_EQ(d.Speed->text(), "250");
        ok(d);
    });
    const BlockPtr b = create("STEPPER", {200, 200});
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(params(*b, 3), (QStringList{"steps", "250", "CCW"}));
}

TEST_F(MotionDialogs, StepperEditShowsTheBlock)
{
    struct Row {
        // An initializer_list does not own its strings. The arrays behind these live as long as
        // rows, so a Row must not be copied out to outlive it.
        std::initializer_list<QString> stored;
        bool cw;
        int slider;
        QStringList okStores;
    };
    // Only the exact text "CCW" selects the second direction; "ccw" and an empty text show CW and
    // are stored as CW. An empty speed stays empty, unlike the "0" of a fresh dialog, and 1000
    // keeps its text while the slider rests at 0.
    const Row rows[] = {
        {{"200", "10", "CCW"}, false, 10, {"200", "10", "CCW"}},
        {{"200", "10", "ccw"}, true, 10, {"200", "10", "CW"}},
        {{"5", "12.6", "CW"}, true, 13, {"5", "13", "CW"}},
        {{"5", "1000", "CW"}, true, 0, {"5", "1000", "CW"}},
        {{"5", "slow", "CW"}, true, 0, {"5", "slow", "CW"}},
        {{"", "", ""}, true, 0, {"", "", "CW"}},
    };
    for (const Row &r : rows) {
        const BlockPtr b = typed("STEPPER", r.stored);
        onShow<Stepper>([&](Stepper &d) {
            EXPECT_EQ(d.Option1->isChecked(), r.cw);
            EXPECT_EQ(d.Sp->Value(), r.slider);
            ok(d);
        });
        edit(b);
        EXPECT_EQ(params(*b, 3), r.okStores);
    }
}

TEST_F(MotionDialogs, StepperTypedSpeedMovesNoSlider)
{
    onShow<Stepper>([](Stepper &d) {
        d.Speed->setText("1000");
        EXPECT_EQ(d.Sp->Value(), 0);
        ok(d);
    });
    const BlockPtr b = create("STEPPER", {200, 100});
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->zParam[2], "1000");
}

// ---- TONE ----

TEST(TonePitches, TheListIsTheScaleInWholeHertz)
{
    const QStringList pitches = TONE::pitchList();
    // A fatal check, because the lines below index up to entry 87.
    ASSERT_EQ(pitches.size(), 88);
    EXPECT_EQ(pitches[0], "33");
    // The entries follow 440 * 2^((i - 45) / 12). For i = 18 that is about 92.4986, which plain
    // rounding would make 92, while the list holds 93; recomputing the list from the formula alone
    // would change this entry.
    EXPECT_EQ(pitches[18], "93");
    EXPECT_EQ(pitches[45], "440");
    EXPECT_EQ(pitches[87], "4978");
    EXPECT_EQ(pitches.mid(0, 13).join(','), "33,35,37,39,41,44,46,49,52,55,58,62,65");
    EXPECT_EQ(pitches.mid(83).join(','), "3951,4186,4435,4699,4978");
}

TEST_F(MotionDialogs, ToneAfterLoadWantsAPitch)
{
    onShow<TONE>([this](TONE &d) {
        EXPECT_EQ(d.windowTitle(), "Tone ");
        EXPECT_EQ(d.Option1->chosen(), 2);
        EXPECT_TRUE(d.Option1->isLit(2));
        EXPECT_EQ(d.Option1->option(2)->text(), "Pin 8");
        EXPECT_EQ(d.cMelody->currentText(), "");
        EXPECT_EQ(d.cMelody->lineEdit()->placeholderText(), "Pitch value");
        EXPECT_EQ(d.cDuration->currentText(), "100");
        EXPECT_EQ(d.cDuration->count(), 10);
        // With no pitch chosen, OK shows a message and leaves the dialog open, so the same handler
        // can fill in the fields and press OK again.
        ok(d);
        ASSERT_EQ(ui.boxes.size(), 1u);
        EXPECT_EQ(ui.boxes[0].text, "Please choose a pitch.");
        EXPECT_FALSE(d.unloadRequested());
        d.cMelody->setCurrentIndex(45);
        d.cDuration->setEditText("250");
        ok(d);
    });
    const BlockPtr b = create("TONE", {200, 100});
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->zAction, "TONE");
    EXPECT_EQ(params(*b, 3), (QStringList{"8", "440", "250"}));
    // Still one message: the second OK was accepted without another.
    EXPECT_EQ(ui.boxes.size(), 1u);
}

TEST_F(MotionDialogs, ToneEditShowsThePinAndKeepsOldTexts)
{
    struct Row {
        const char *pin;
        int chosen;
        QStringList okStores;
    };
    // Pins are compared as exact text. "6" selects option 0 and "10" option 4, but the unlisted
    // "11" and " 6" with its blank fall back to option 2, and OK then stores that option's pin, 8.
    const Row rows[] = {
        {"6", 0, {"6", "Pitch value", "100"}},
        {"10", 4, {"10", "Pitch value", "100"}},
        {"11", 2, {"8", "Pitch value", "100"}},
        {" 6", 2, {"8", "Pitch value", "100"}},
    };
    for (const Row &r : rows) {
        const BlockPtr b = typed("TONE", {QString::fromLatin1(r.pin), "Pitch value", "100"});
        onShow<TONE>([&](TONE &d) {
            EXPECT_EQ(d.Option1->chosen(), r.chosen) << r.pin;
            for (int k = 0; k < 5; ++k)
                EXPECT_EQ(d.Option1->isLit(k), k == r.chosen) << r.pin;
            ok(d);
        });
        edit(b);
        EXPECT_EQ(params(*b, 3), r.okStores) << r.pin;
    }
    // "Pitch value" as a stored text counts as a pitch; it is an empty pitch that OK refuses.
    EXPECT_TRUE(ui.boxes.empty());
}

TEST_F(MotionDialogs, ToneTypedPitchAndDuplicate)
{
    // Neither the pitch, which is not in the list, nor the non-numeric duration may be altered on
    // the way into the copy.
    const BlockPtr source = typed("TONE", {"9", "1000", "x"});
    duplicate(source);
    EXPECT_EQ(w().mPendingTool, "TONE");
    onShow<TONE>([](TONE &d) {
        EXPECT_EQ(d.Option1->chosen(), 3);
        EXPECT_EQ(d.cMelody->currentText(), "1000");
        ok(d);
    });
    click({500, 400});
    const BlockPtr copy = state.theBlockCollection.Item(state.theBlockCollection.count());
    ASSERT_NE(copy, source);
    EXPECT_EQ(params(*copy, 3), (QStringList{"9", "1000", "x"}));
}
