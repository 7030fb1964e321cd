// The MEDIA block's dialog, "Media File Input".
#include "blockedit/frm_media.h"
#include "dialog_fixture.h"
#include "platform/media_files.h"
#include "support/temporary_data_root.h"
#include "support/test_settings.h"

// Only the variable name goes to the recent list; the path is stored in the block but is not
// offered again elsewhere.
TEST_F(DialogTest, MediaDialogStoresThePathAndTheVariableAndRemembersOnlyTheVariable)
{
    onShow<frmmedia>([](frmmedia &d) {
        EXPECT_EQ(d.windowTitle(), "Media File Input");
        EXPECT_EQ(d.lblMessage->text(), "Media Files:");
        EXPECT_EQ(d.Load->Caption(), "Load");
        // Both names must refer to the same button, so a click through either one leaves the
        // dialog.
        EXPECT_EQ(d.Command2, d.Command1); // Exit
        EXPECT_EQ(d.Command2->Caption(), "Exit");
        // Typed, not checked: the file need not exist.
        d.txtText->setText("C:\\Sounds\\not there.wav");
        d.cboxVarName->setEditText("song");
        ok(d);
    });
    const BlockPtr b = create("MEDIA", {200, 100});
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->zAction, "MEDIA");
    EXPECT_EQ(b->zParam[1], "C:\\Sounds\\not there.wav");
    EXPECT_EQ(b->zParam[2], "song");
    EXPECT_TRUE(state.gModified);
    EXPECT_EQ(host->lists.ListBox_vars_vals, QStringList{"song"});

    // Edit shows what the block holds; an empty path is stored as well.
    onShow<frmmedia>([](frmmedia &d) {
        EXPECT_EQ(d.txtText->text(), "C:\\Sounds\\not there.wav");
        EXPECT_EQ(d.cboxVarName->currentText(), "song");
        // Clears the path but not the variable, so the edit must overwrite zParam[1] with an empty
        // text and leave zParam[2] as it was.
        d.txtText->clear();
        ok(d);
    });
    edit(b);
    EXPECT_EQ(b->zParam[1], "");
    EXPECT_EQ(b->zParam[2], "song");
}

TEST_F(DialogTest, MediaDialogLoadPicksAFileInTheMediaFolder)
{
    TemporaryDataRoot root;
    writeSetting("MediaFiles/folder", "/srv/sounds");
    // Only one answer is queued. The first Load uses it; the second finds none and counts as
    // cancelled.
    ui.fileAnswers.push_back("/srv/sounds/ding.wav");
    onShow<frmmedia>([this](frmmedia &d) {
        d.txtText->setText("typed.wav");
        d.Load->performClick();
        EXPECT_EQ(d.txtText->text(), "/srv/sounds/ding.wav");
        EXPECT_EQ(ui.fileDialogs, QStringList{"Open Media File"});
        // The setting has no trailing slash, yet the file dialog is given the folder with one.
        EXPECT_EQ(ui.fileFolders, QStringList{"/srv/sounds/"});
        EXPECT_TRUE(ui.fileFilters.value(0).startsWith("Media Files (*.wav *.mp2 *.mp3 "));
        EXPECT_TRUE(ui.fileFilters.value(0).endsWith(";;All Files (*)"));
        // A successful pick shows no message, so the single box counted after the second Load
        // belongs to the cancel.
        EXPECT_TRUE(ui.boxes.empty());

        // Cancelled: the path stays and the user is told.
        d.Load->performClick();
        EXPECT_EQ(d.txtText->text(), "/srv/sounds/ding.wav");
        ASSERT_EQ(ui.boxes.size(), 1u);
        EXPECT_EQ(ui.boxes[0].text, "Please select a file.");
        EXPECT_EQ(ui.boxes[0].icon, platform::MsgIcon::Information);
        EXPECT_EQ(ui.boxes[0].title, "Quellon 6");
        ok(d);
    });
    const BlockPtr b = create("MEDIA", {200, 100});
    ASSERT_NE(b, nullptr);
    // The picked path replaced "typed.wav" and survived the cancelled second Load, so it is what
    // OK stores.
    EXPECT_EQ(b->zParam[1], "/srv/sounds/ding.wav");
}

TEST_F(DialogTest, MediaDialogExitLeavesTheBlockAsItWas)
{
    const BlockPtr b = block("id1", 100, 100, "MEDIA");
    b->zParam[1] = "/a.wav";
    b->zParam[2] = "v";
    b->setCaptionToAction();
    const QStringList before = blockContents(*b);
    // Cleared once the block is set up, so that a true value at the end could only come from the
    // edit.
    state.gModified = false;
    onShow<frmmedia>([](frmmedia &d) {
        d.txtText->setText("/b.wav");
        exit(d);
    });
    edit(b);
    EXPECT_EQ(blockContents(*b), before);
    EXPECT_FALSE(state.gModified);
}

// Unlike the math functions, MEDIA has no prefilled copy: no tool is armed, and its form is
// neither shown nor loaded.
TEST_F(DialogTest, DuplicatingAMediaBlockArmsNothing)
{
    const BlockPtr b = block("id1", 100, 100, "MEDIA");
    b->zParam[1] = "/a.wav";
    duplicate(b);
    EXPECT_TRUE(w().mPendingTool.isEmpty());
    EXPECT_TRUE(shownForms.isEmpty());
    EXPECT_EQ(host->loaded("frmmedia"), nullptr);
}
