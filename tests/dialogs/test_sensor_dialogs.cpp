// The sensor dialogs (Sonar, DHT11, analog input), and Exit on every dialog
// of this folder's board blocks.
#include "device_dialog_fixture.h"
#include "dialogs/sensor_dialogs.h"

#include <QCheckBox>
#include <QRadioButton>
#include <QTest>

// The list is checked from both sides here: OK on the new block stores the name and puts it on the
// recent list, and the later edit finds that same name as the only entry to pick.
TEST_F(DeviceDialogTest, SonarStoresTheNameAndOffersItNextTime)
{
    onShow<Sonar>([](Sonar &d) {
        EXPECT_EQ(d.windowTitle(), "Sonar Sensor");
        d.cboxVarName->setEditText("dist");
        ok(d);
    });
    const BlockPtr b = create("SONAR", {200, 100});
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->zAction, "SONAR");
    EXPECT_EQ(b->zParam[1], "dist");
    EXPECT_EQ(b->sCaption, " SonarRead( dist ) ");
    EXPECT_EQ(recent(), QStringList{"dist"});

    // Marks a parameter the dialog does not use. OK on an edit must rewrite zParam[1] alone, so
    // the marker has to survive the change from "dist" to "range".
    b->zParam[2] = "kept";
    onShow<Sonar>([](Sonar &d) {
        EXPECT_EQ(d.cboxVarName->currentText(), "dist");
        ASSERT_EQ(d.cboxVarName->count(), 1);
        EXPECT_EQ(d.cboxVarName->itemText(0), "dist");
        d.cboxVarName->setEditText("range");
        ok(d);
    });
    edit(b);
    EXPECT_EQ(b->zParam[1], "range");
    EXPECT_EQ(b->zParam[2], "kept");
}

TEST_F(DeviceDialogTest, Dht11StoresAndRemembersTemperatureBeforeHumidity)
{
    // Far longer than the 16 characters the temperature box holds, to show that the humidity box
    // takes them all.
    const QString longName(40, QLatin1Char('h'));
    onShow<DHT11>([&](DHT11 &d) {
        EXPECT_EQ(d.windowTitle(), "DHT11 Sensor");
        // Typed key by key, so the box takes the first 16 characters and drops the final "!".
        QTest::keyClicks(d.DHTTemp, "temperature_in_c!"); // 17 characters
        EXPECT_EQ(d.DHTTemp->text(), "temperature_in_c");
        QTest::keyClicks(d.DHTHUM, longName);
        EXPECT_EQ(d.DHTHUM->text(), longName);
        // Short names replace the typed ones, which keeps the stored values and the caption below
        // easy to compare.
        d.DHTTemp->setText("t");
        d.DHTHUM->setText("h");
        ok(d);
    });
    const BlockPtr b = create("DHT11", {200, 100});
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->zAction, "DHT11");
    EXPECT_EQ(b->zParam[1], "t");
    EXPECT_EQ(b->zParam[2], "h");
    EXPECT_EQ(b->sCaption, "  t , h  ");
    EXPECT_EQ(recent(), (QStringList{"t", "h"}));

    onShow<DHT11>([](DHT11 &d) {
        EXPECT_EQ(d.DHTTemp->text(), "t");
        EXPECT_EQ(d.DHTHUM->text(), "h");
        // An emptied box is a valid answer: OK overwrites the stored "h" with an empty text
        // instead of keeping it.
        d.DHTHUM->setText("");
        ok(d);
    });
    edit(b);
    EXPECT_EQ(b->zParam[2], "");
}

TEST_F(DeviceDialogTest, AnalogInputRoundTripsThroughEdit)
{
    onShow<frmAnalogInput>([](frmAnalogInput &d) {
        EXPECT_EQ(d.windowTitle(), "Analog Input - Arduino");
        EXPECT_EQ(d.Option1->litColour(), LampOptions::Lit::Green);
        // Lamp index and object name do not run in step: lamp 0 is Image1, but lamp 3 is Image6.
        EXPECT_EQ(d.Option1->lamp(0)->objectName(), "Image1");
        EXPECT_EQ(d.Option1->lamp(3)->objectName(), "Image6");
        // An index of -1 means that no option is chosen and no lamp is lit.
        expectOnlyLit(*d.Option1, -1);
        // The option's index becomes the pin name, so option 2 is stored as "A2".
        d.Option1->option(2)->click();
        d.cboxVarName->setText("light");
        ok(d);
    });
    const BlockPtr b = create("ANALOG-INPUT", {200, 100});
    ASSERT_NE(b, nullptr);
    // The palette keyword ANALOG-INPUT differs from the stored type ANALOGINP, which is why the
    // blocks placed directly further down use the latter.
    EXPECT_EQ(b->zAction, "ANALOGINP");
    EXPECT_EQ(b->zParam[1], "A2");
    EXPECT_EQ(b->zParam[2], "light");
    EXPECT_EQ(b->sCaption, " analogRead( A2, light) ");
    EXPECT_EQ(recent(), QStringList{"light"});

    onShow<frmAnalogInput>([](frmAnalogInput &d) {
        expectOnlyLit(*d.Option1, 2);
        EXPECT_EQ(d.cboxVarName->text(), "light");
        ok(d);
    });
    edit(b);
    EXPECT_EQ(b->zParam[1], "A2");
    EXPECT_EQ(b->zParam[2], "light");

    // Pin names are matched exactly. The lower-case "a2" selects nothing, and OK without a choice
    // leaves it as stored, neither corrected to "A2" nor emptied.
    const BlockPtr small = placed("ANALOGINP", {"a2", "v"});
    onShow<frmAnalogInput>([](frmAnalogInput &d) {
        expectOnlyLit(*d.Option1, -1);
        ok(d);
    });
    edit(small);
    EXPECT_EQ(small->zParam[1], "a2");
}

TEST_F(DeviceDialogTest, SensorDuplicatesCopyTheNames)
{
    const BlockPtr source = placed("DHT11", {"temp", "hum"}, 100);
    // The script only presses OK, so the names found in the copy must have been filled in by the
    // duplicate command.
    onShow<DHT11>([](DHT11 &d) { ok(d); });
    const BlockPtr copy = duplicated(source);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->zParam[1], "temp");
    EXPECT_EQ(copy->zParam[2], "hum");

    const BlockPtr input = placed("ANALOGINP", {"A3", "pot"});
    onShow<frmAnalogInput>([](frmAnalogInput &d) { ok(d); });
    const BlockPtr inputCopy = duplicated(input);
    ASSERT_NE(inputCopy, nullptr);
    EXPECT_EQ(inputCopy->zParam[1], "A3");
    EXPECT_EQ(inputCopy->zParam[2], "pot");
}

// Changes every control of a dialog: each text, each list, the last option.
static void changeEverything(PropertyDialog &d)
{
    // Appending, not replacing, guarantees a different text even for an empty box. The search also
    // finds the line edit inside an editable combo box, whose text the next loop then overwrites.
    for (QLineEdit *box : d.findChildren<QLineEdit *>())
        box->setText(box->text() + "changed");
    // A fixed list refuses free text, so its last entry is picked instead.
    for (QComboBox *combo : d.findChildren<QComboBox *>()) {
        if (combo->isEditable())
            combo->setEditText("changed");
        else
            combo->setCurrentIndex(combo->count() - 1);
    }
    // Some dialogs have no options, and last() must not be called on an empty list. click() is
    // used because it also runs the handlers that a user's click would run.
    const QList<QRadioButton *> options = d.findChildren<QRadioButton *>();
    if (!options.isEmpty())
        options.last()->click();
}

TEST_F(DeviceDialogTest, ExitAfterChangingEveryControlLeavesEachBlockByteIdentical)
{
    struct Row {
        const char *type;
        std::initializer_list<QString> params;
    };
    // Each row fills zParam from index 1. Values such as "p2" for SONAR or "p3" for DHT11 lie
    // beyond what those dialogs store and must survive too.
    const Row rows[] = {
        {"aINP", {"p1", "PIN2", "Start", "l3", "l4", "l5", "p7"}},
        {"PulseOUT", {"8", "0.2", "p3"}},
        {"SHIFT-OFF", {"1", "", "p3"}},
        {"SHIFT-ON", {"1", "var", "p3"}},
        {"ANALOGWRITE", {"9", "100", "p3"}},
        {"SONAR", {"dist", "p2"}},
        {"DHT11", {"t", "h", "p3"}},
        {"ANALOGINP", {"A1", "light", "p3"}},
    };
    for (const Row &row : rows) {
        const BlockPtr b = placed(row.type, row.params, 100);
        // A parameter past the ones set by the rows, with an accented letter in it.
        b->zParam[15] = QString::fromUtf8("z\u00e9");
        const QStringList before = blockContents(*b);
        // Cleared after the setup, so that a set flag can only come from the edit.
        state.gModified = false;
        // Written against the base class, so that one script serves every dialog type in the
        // table.
        onShow<PropertyDialog>([](PropertyDialog &d) {
            changeEverything(d);
            exit(d);
        });
        edit(b);
        EXPECT_EQ(blockContents(*b), before) << row.type;
        EXPECT_FALSE(state.gModified) << row.type;
        ASSERT_FALSE(shownForms.isEmpty());
        // Exit must unload the dialog, otherwise its changed controls could show up the next time
        // it opens.
        EXPECT_EQ(host->loaded(shownForms.last()), nullptr) << row.type;
    }
    // SHIFT-OFF and SHIFT-ON share one dialog, hence the repeated name.
    EXPECT_EQ(shownForms, (QStringList{"frmARIN", "PulseOUT", "FrmSHIFT", "FrmSHIFT", "frmAnalogWrite", "Sonar",
                                       "DHT11", "frmAnalogInput"}));
    EXPECT_TRUE(recent().isEmpty());
}
