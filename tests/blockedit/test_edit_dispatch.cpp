/*
 * Checks that the edit, duplicate and creation tables agree with the block catalogue and with one
 * another, then works the property dialogs through the DialogTest fixture. Where a dialog should
 * appear, a test first queues a function with scripts or onShow and then calls edit, create or a
 * mouse helper, which opens the dialog and runs that function. The outcome is read from shared
 * state: the block's contents, state.messages, state.gModified and shownForms. Small dialogs
 * registered under real form names cause failures or log the calls they get.
 */
#include "blockedit/core_dialogs.h"
#include "blockedit/edit_tables.h"
#include "dialog_fixture.h"
#include "model/block_catalogue.h"
#include "model/run_error.h"

#include <set>

TEST(EditTables, EveryBlockTypeHasOneRowInEachTable)
{
    // Counting instead of looking up finds both kinds of mistake: 0 means that a type was
    // forgotten, 2 that it is listed twice, in two rows or within one.
    for (const BlockType &t : blockCatalogue()) {
        const QString type = QString::fromLatin1(t.type);
        int edits = 0, duplicates = 0;
        for (const EditRow &row : editDispatch())
            for (const char *x : row.types)
                edits += type == QLatin1String(x);
        for (const DuplicateRow &row : duplicateTable())
            for (const char *x : row.types)
                duplicates += type == QLatin1String(x);
        EXPECT_EQ(edits, 1) << t.type;
        EXPECT_EQ(duplicates, 1) << t.type;
    }
}

TEST(EditTables, DuplicatesArmKeywordsThatPlaceTheirOwnDialog)
{
    // Follows a type from its duplicate row through the keyword to the creation row and then to
    // the edit row. All three must name the same form, so a form changed in one table has to be
    // changed in the others too.
    for (const DuplicateRow &row : duplicateTable()) {
        for (const char *t : row.types) {
            const QString keyword = duplicateKeyword(row, QString::fromLatin1(t));
            if (keyword.isEmpty())
                continue;
            const CreationRow *creation = findCreationRow(keyword);
            // The row is dereferenced below, so a null has to end the test here.
            ASSERT_NE(creation, nullptr) << t;
            // The placed block opens the dialog the duplicate filled.
            EXPECT_STREQ(creation->dialog ? creation->dialog : "", row.form ? row.form : "") << t;
            const auto &types = creation->types;
            // qstrcmp compares the characters; comparing the pointers would test addresses, which
            // may differ for equal names.
            EXPECT_TRUE(std::any_of(types.begin(), types.end(), [&](const char *x) { return qstrcmp(x, t) == 0; }))
                << t;
            // Edit opens the same dialog.
            const EditRow *edit = findEditRow(QString::fromLatin1(t));
            ASSERT_NE(edit, nullptr);
            // A null form counts as an empty one on both sides, so two types without a dialog
            // compare as equal.
            EXPECT_STREQ(edit->form ? edit->form : "", row.form ? row.form : "") << t;
        }
    }
}

TEST(EditTables, IsLetterAcceptsExactlyOneLetter)
{
    // The rejected texts cover both conditions: the length must be 1 ("" and "ab" fail) and the
    // character must be a letter ("1", a blank and "_" fail).
    const std::pair<const char *, bool> cases[] = {{"a", true}, {"Z", true}, {"", false}, {"ab", false},
                                                   {"1", false}, {" ", false}, {"_", false}};
    for (const auto &[text, expected] : cases)
        EXPECT_EQ(IsLetter(QString::fromLatin1(text)), expected) << text;
}

TEST_F(DialogTest, EditWithoutSelectionSaysSoAndTouchesNothing)
{
    // The block exists, so the message comes from the missing selection and not from an empty
    // chart.
    block("id1", 100, 100);
    state.gSelectedShape = -1;
    state.canvas.shp_Selector().visible = false;
    w().propertyDialogs().EditSelectedBlock(w());
    EXPECT_EQ(state.messages.text(), "Block not selected!\r\n");
    EXPECT_FALSE(state.canvas.shp_Selector().visible);
    EXPECT_TRUE(shownForms.isEmpty());
}

TEST_F(DialogTest, TypesWithoutDialogGiveTheirMessagesAndFrameTheBlock)
{
    // ROBOTCOODINATE expects an empty text: it is framed like the others but writes no line.
    const std::pair<const char *, const char *> cases[] = {
        {"STOP", "STOP can not be edited!\r\n"},
        {"INTERSECTION", "INTERSECTION can not be edited!\r\n"},
        {"WRDATA", "Edit not supported yet for function: WRDATA. sorry\r\n"},
        {"output", "Edit not supported yet for function: output. sorry\r\n"},
        {"ROBOTCOODINATE", ""},
    };
    int n = 0;
    for (const auto &[type, message] : cases) {
        const BlockPtr b = block(QStringLiteral("id%1").arg(++n), 100, 60 * n, type);
        const QStringList before = blockContents(*b);
        // Messages, frame and modified flag are reset for each type; otherwise a result left by
        // the case before could pass for this one's.
        state.messages.clear();
        state.canvas.shp_Selector().visible = false;
        state.gModified = false;
        edit(b);
        EXPECT_EQ(state.messages.text(), message) << type;
        EXPECT_TRUE(state.canvas.shp_Selector().visible) << type;
        EXPECT_EQ(blockContents(*b), before) << type;
        EXPECT_FALSE(state.gModified) << type;
    }
    EXPECT_TRUE(shownForms.isEmpty());
}

TEST_F(DialogTest, DoubleClickAndCtrlEOpenTheBlocksDialog)
{
    const BlockPtr b = block("id1", 100, 100, "OUTPUT");
    // Queued before the double click, because the dialog opens and is finished within that call.
    onShow<frmDlgOutput>(exit);
    doubleClick(middle(b));
    onShow<frmDlgOutput>(exit);
    // Ctrl+E carries the control character 5 as its text, E being the fifth letter. The event is
    // sent straight to WorkSpace, so the focus plays no part.
    QKeyEvent e(QEvent::KeyPress, Qt::Key_E, Qt::ControlModifier, QString(QChar(5)));
    QCoreApplication::sendEvent(window->WorkSpace, &e);
    EXPECT_EQ(shownForms, (QStringList{"frmDlgOutput", "frmDlgOutput"}));
}

TEST_F(DialogTest, RobotWithoutBoardShowsTheCommunicationErrorAndNoDialog)
{
    const BlockPtr b = block("id1", 100, 100, "ROBOT");
    w().mBoardConnected = false;
    edit(b);
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text,
              "NO Communication with Arduino Established.... Click 'OPEN' to open the displayed Port");
    EXPECT_EQ(ui.boxes[0].title, "Communication Error");
    EXPECT_EQ(ui.boxes[0].icon, platform::MsgIcon::Exclamation);
    EXPECT_TRUE(shownForms.isEmpty());
    // With the board its dialog (a stand-in for now) opens.
    w().mBoardConnected = true;
    scripts.push_back(ok);
    edit(b);
    // One entry after two calls of edit: the call without a board added none.
    EXPECT_EQ(shownForms, QStringList{"RT2"});
}

TEST_F(DialogTest, DialogNotBuiltYetLeavesAnEditedBlockUntouched)
{
    const BlockPtr b = block("id1", 100, 100, "ShowNumber");
    // The block gets a value of its own and a matching caption, so that defaults written over it
    // would show in the comparison.
    b->zParam[1] = "5";
    b->setCaptionToAction();
    const QStringList before = blockContents(*b);
    state.gModified = false;
    scripts.push_back([](PropertyDialog &d) {
        auto *text = d.findChild<QLabel *>("Label1");
        // ASSERT leaves this lambda and not the test, so with a missing label ok is not reached.
        ASSERT_NE(text, nullptr);
        EXPECT_TRUE(text->text().contains("frmFunctions"));
        EXPECT_TRUE(text->text().contains("not built yet"));
        ok(d);
    });
    edit(b);
    EXPECT_EQ(shownForms, QStringList{"frmFunctions"});
    EXPECT_EQ(blockContents(*b), before);
    EXPECT_FALSE(state.gModified);
}

TEST_F(DialogTest, NewBlockOfADialogNotBuiltYetIsPlacedByOkAndRemovedByExit)
{
    scripts.push_back(ok);
    const BlockPtr function = create("FUNC", {200, 100});
    ASSERT_NE(function, nullptr);
    // The keyword and the action differ: FUNC places a block whose action is OUTBIT.
    EXPECT_EQ(function->zAction, "OUTBIT");
    scripts.push_back(exit);
    EXPECT_EQ(create("FUNC", {200, 200}), nullptr);
    // The block left with Exit was taken out again, so the count is 1 and not 2.
    EXPECT_EQ(state.theBlockCollection.count(), 1);
}

namespace {

// A dialog that fails while being filled or while writing the block.
struct FailingDialog : PropertyDialog {
    // Chooses the point of failure: true throws in prefill, before the dialog is shown; false lets
    // it open and throws in writeBlock.
    bool failInFill;
    FailingDialog(BlockDialogs &host, bool fill)
        : PropertyDialog(host, "frmDlgOutput", "failing"), failInFill(fill)
    {
        buttonRow();
    }
    void prefill(const cBlock &) override
    {
        if (failInFill)
            throw RunError::invalidPropertyValue();
    }
    void writeBlock(cBlock &block) override
    {
        // Two fields change before the throw, so a caller that did not undo a half finished write
        // would be found out.
        block.zAction = "INPUT";
        block.zParam[1] = "half written";
        throw RunError::typeMismatch();
    }
};

} // namespace

TEST_F(DialogTest, FailureWhileFillingLeavesTheBlockAndWritesOneLine)
{
    // Registering under frmDlgOutput makes OUTPUT blocks open this dialog.
    host->registerDialog("frmDlgOutput", [](BlockDialogs &h) { return new FailingDialog(h, true); });
    const BlockPtr b = block("id1", 100, 100, "OUTPUT");
    b->zParam[1] = "Hello";
    const QStringList before = blockContents(*b);
    state.gModified = false;
    edit(b);
    EXPECT_TRUE(shownForms.isEmpty());
    EXPECT_EQ(blockContents(*b), before);
    EXPECT_EQ(state.messages.text().count("\r\n"), 1);
    EXPECT_TRUE(messaged("Invalid property value"));
    // A dialog that failed to fill does not stay loaded.
    EXPECT_EQ(host->loaded("frmDlgOutput"), nullptr);
    EXPECT_FALSE(state.gModified);
}

TEST_F(DialogTest, FailureInOkPutsTheBlockBackAndWritesOneLine)
{
    host->registerDialog("frmDlgOutput", [](BlockDialogs &h) { return new FailingDialog(h, false); });
    const BlockPtr b = block("id1", 100, 100, "OUTPUT");
    b->zParam[1] = "Hello";
    b->setCaptionToAction();
    const QStringList before = blockContents(*b);
    state.gModified = false;
    scripts.push_back(ok);
    edit(b);
    EXPECT_EQ(blockContents(*b), before);
    EXPECT_EQ(state.messages.text().count("\r\n"), 1);
    EXPECT_TRUE(messaged("Type mismatch"));
    EXPECT_FALSE(state.gModified);
    // A new block whose dialog fails is not kept.
    scripts.push_back(ok);
    // A new block has no earlier contents to go back to, so it is removed: create gives null and
    // id1 alone remains.
    EXPECT_EQ(create("OUTPUT", {300, 300}), nullptr);
    EXPECT_EQ(state.theBlockCollection.count(), 1);
}

namespace {

struct ArmedDialog : PropertyDialog {
    QStringList *armed;
    ArmedDialog(BlockDialogs &host, QStringList *log) : PropertyDialog(host, "frmRTimer", "timer"), armed(log)
    {
        buttonRow();
    }
    void toolArmed(const QString &keyword) override { *armed << keyword; }
    void writeBlock(cBlock &) override {}
};

} // namespace

TEST_F(DialogTest, ArmingATimerToolTellsTheTimerDialog)
{
    QStringList armed;
    host->registerDialog("frmRTimer", [&armed](BlockDialogs &h) { return new ArmedDialog(h, &armed); });
    // Looked up by keyword, so the test still holds when the order of the palette changes.
    const PaletteEntry *entry = findPaletteEntry("TON");
    ASSERT_NE(entry, nullptr);
    w().Image10_Click(entry->index);
    EXPECT_EQ(armed, QStringList{"TON"});
    // Nothing opened this dialog before, so the click itself has loaded it.
    ASSERT_NE(host->loaded("frmRTimer"), nullptr);
    // Other tools reach no dialog that is not built.
    w().Image10_Click(findPaletteEntry("FUNC")->index);
    EXPECT_EQ(host->loaded("frmFunctions"), nullptr);
}

namespace {

// Records who filled it and who showed it.
struct OpenerDialog : PropertyDialog {
    QStringList *log;
    OpenerDialog(BlockDialogs &host, QStringList *l) : PropertyDialog(host, "frmDlgOutput", "opener"), log(l)
    {
        buttonRow();
    }
    static QString name(DialogOpener o)
    {
        switch (o) {
        case DialogOpener::NewBlock:
            return "new";
        case DialogOpener::Edit:
            return "edit";
        case DialogOpener::Duplicate:
            return "duplicate";
        }
        return "?";
    }
    // The opener must be set before the dialog is filled, and it can change before it is shown: a
    // duplicate fills as "duplicate" and shows later as "new".
    void prefill(const cBlock &) override { *log << "fill " + name(opener()); }
    void Form_Activate() override { *log << "show " + name(opener()); }
    void writeBlock(cBlock &block) override { block.zAction = "OUTPUT"; }
};

} // namespace

TEST_F(DialogTest, ThePreFillKnowsWhetherEditOrDuplicateCalledIt)
{
    QStringList log;
    host->registerDialog("frmDlgOutput", [&log](BlockDialogs &h) { return new OpenerDialog(h, &log); });
    const BlockPtr b = block("id1", 100, 100, "OUTPUT");
    scripts.push_back(ok);
    edit(b);
    // Fills the dialog without showing it, so no function is queued for this call.
    duplicate(b);
    scripts.push_back(ok);
    click({500, 400});
    scripts.push_back(ok);
    ASSERT_NE(create("OUTPUT", {300, 300}), nullptr);
    // Edit logs a fill and a show, the duplicate a fill, and the click that places it a show
    // without a second fill, which would wipe the copied values. The last create logs just a show,
    // as a plain new block is not filled from another.
    EXPECT_EQ(log, (QStringList{"fill edit", "show edit", "fill duplicate", "show new", "show new"}));
}
