// The nine dialogs of the internet-service blocks on the real main window:
// what OK writes, the box limits and masks, the recent lists, the edit and
// duplicate pre-fills, and the bot token check.
#include "blockedit/dialog_fixture.h"
#include "dialogs/install_dialogs.h"
#include "dialogs/internet_dialogs.h"
#include "model/flowchart_file.h"

#include <limits>

namespace {

// Checks the dialogs end to end through the fixture's window: a test queues a script for a form,
// then create(), edit() or a click opens that form, and the script fills its boxes and presses OK
// or Exit. The test then reads the block's zParam and the shared lists in host->lists. A script
// has to be queued before the call that opens its dialog. Forms keep their contents between
// showings, so within a test an earlier step can decide what a later dialog starts with.
struct InternetDialogsTest : DialogTest {
    BlockDialogs &install(frmMain &window) override { return installPropertyDialogs(window); }

    // Builds a filled block without opening a dialog, for tests that start from existing
    // parameters. The count of blocks gives both the id and the place, eight to a column: with 9
    // blocks present the new one is "id10" at x = 40 + 240 * 1 = 280, y = 40 + 60 * 1 = 100.
    BlockPtr typed(const QString &type, std::initializer_list<QString> params)
    {
        const int n = state.theBlockCollection.count();
        const BlockPtr b = block(QStringLiteral("id%1").arg(n + 1), 40 + 240 * (n / 8), 40 + 60 * (n % 8), type, 180,
                                 40);
        // Parameters count from 1, so the first value given lands in zParam[1].
        int i = 1;
        for (const QString &p : params)
            b->zParam[i++] = p;
        return b;
    }
    static QStringList comboItems(const QComboBox *c)
    {
        QStringList items;
        for (int i = 0; i < c->count(); ++i)
            items << c->itemText(i);
        return items;
    }
};

} // namespace

TEST_F(InternetDialogsTest, OkOnEmptyBoxesWritesTheTypeAndEmptyParameters)
{
    struct Row {
        const char *keyword, *form, *type, *caption;
    };
    // The form name can't be derived from the keyword: some forms carry a "frm" prefix, others
    // don't, and TELEGRAMREAD opens "TelegramREAD". TRECEIVE is absent because its dialog refuses
    // an empty token.
    const Row rows[] = {
        {"IOT", "frmIOT", "IOT", "THINGs to cloud"},
        {"GS", "frmGS", "GS", "Send Data to Google Sheet"},
        {"BlynkWRITE", "frmBlynkWRITE", "BlynkWRITE", "Send Data to Blynk App"},
        {"BlynkREAD", "BlynkREAD", "BlynkREAD", "Read Data from Blynk App"},
        {"ThingsBoardSEND", "ThingsBoardSEND", "ThingsBoardSEND", "Send Data to ThingBoard Widget"},
        {"EMAIL", "frmEMAIL", "EMAIL", "Send Email..."},
        {"TELEGRAM", "frmTelegram", "TELEGRAM", "Telegram Send  Messaging"},
        {"TELEGRAMREAD", "TelegramREAD", "TELEGRAMREAD", "Receive Message from Telegram"},
    };
    int y = 40;
    for (const Row &r : rows) {
        QString caption;
        // Pushed as a script on the base class because the form type differs from row to row. The
        // caption is taken by reference and filled while create() runs, so it can be compared
        // afterwards.
        scripts.push_back([&caption](PropertyDialog &d) {
            caption = d.windowTitle();
            ok(d);
        });
        const BlockPtr b = create(r.keyword, {300, static_cast<double>(y += 50)});
        ASSERT_NE(b, nullptr) << r.keyword;
        EXPECT_EQ(shownForms.back(), r.form);
        EXPECT_EQ(caption, r.caption);
        EXPECT_EQ(b->zAction, r.type);
        for (int i = 1; i <= 15; ++i)
            EXPECT_EQ(b->zParam[i], "") << r.keyword << " " << i;
        EXPECT_TRUE(state.gModified);
    }
    EXPECT_TRUE(ui.boxes.empty());
    // An empty box must not leave an empty entry among the remembered names, and the function list
    // must still equal that of a fresh frmLists.
    EXPECT_TRUE(host->lists.ListBox_vars_vals.isEmpty());
    EXPECT_EQ(host->lists.ListBox_functions, frmLists().ListBox_functions);
}

TEST_F(InternetDialogsTest, BoxesHaveTheirLimitsAndSecretsEchoMasked)
{
    struct Row {
        QLineEdit *box;
        int limit;
        bool masked;
    };
    auto &iot = host->form<frmIOT>("frmIOT");
    auto &gs = host->form<frmGS>("frmGS");
    auto &write = host->form<frmBlynkWRITE>("frmBlynkWRITE");
    auto &read = host->form<BlynkREAD>("BlynkREAD");
    auto &board = host->form<ThingsBoardSEND>("ThingsBoardSEND");
    auto &mail = host->form<frmEMAIL>("frmEMAIL");
    auto &send = host->form<frmTelegram>("frmTelegram");
    auto &start = host->form<frmRTelegram>("frmRTelegram");
    auto &receive = host->form<TelegramREAD>("TelegramREAD");
    // A QLineEdit stops at 32767 characters by default, so a box without a limit has to have had
    // its maximum raised explicitly.
    const int none = std::numeric_limits<int>::max(); // any length
    const Row rows[] = {
        {iot.cboxDIDName, 200, true},   {gs.cboxDIDName, 300, true},     {write.cboxTokenID, 300, true},
        {read.TokenID, none, true},     {read.bReadVar, 16, false},      {board.TokenID, none, true},
        {board.KeyName, 16, false},     {mail.cboxDIDName, 200, false},  {send.cboxToken, 200, true},
        {send.cboxChartID, none, false}, {start.cboxToken, 200, true},   {receive.tReadVar, 16, false},
    };
    for (const Row &r : rows) {
        EXPECT_EQ(r.box->maxLength(), r.limit) << r.box->objectName().toStdString();
        // Compared as a bool so that the rows with false also prove that their box shows plain
        // text.
        EXPECT_EQ(r.box->echoMode() == QLineEdit::Password, r.masked) << r.box->objectName().toStdString();
        EXPECT_EQ(r.box->text(), "");
    }
    EXPECT_EQ(iot.cboxParam.size(), 5u);
    EXPECT_EQ(write.cboxParam.size(), 6u);
    EXPECT_EQ(comboItems(read.vPin), (QStringList{"V0", "V1", "V2", "V3", "V4", "V5", "V6", "V7", "V8", "V9", "V10"}));
    // The pins are offered but none is preselected, so OK on an untouched form stores an empty
    // pin.
    EXPECT_EQ(read.vPin->currentText(), "");
}

TEST_F(InternetDialogsTest, OkStoresWhatWasTypedAndOnlyVariableNamesAreRemembered)
{
    onShow<BlynkREAD>([](BlynkREAD &d) {
        d.TokenID->setText(" tok ");
        d.bReadVar->setText("level");
        // V12 lies outside the offered V0 to V10: the pin box takes typed text as well as a choice
        // from its list.
        d.vPin->setEditText("V12");
        ok(d);
    });
    const BlockPtr read = create("BlynkREAD", {300, 100});
    EXPECT_EQ(read->zParam[1], " tok ");
    EXPECT_EQ(read->zParam[2], "level");
    EXPECT_EQ(read->zParam[3], "V12");

    // The dialog opens again with what it held; the name is kept once.
    onShow<BlynkREAD>([](BlynkREAD &d) {
        EXPECT_EQ(d.bReadVar->text(), "level");
        ok(d);
    });
    create("BlynkREAD", {300, 160});
    EXPECT_EQ(host->lists.ListBox_vars_vals, QStringList{"level"});

    // The key family remembers nothing, but offers the recent names.
    onShow<frmIOT>([this](frmIOT &d) {
        for (QComboBox *c : d.cboxParam)
            EXPECT_EQ(comboItems(c), QStringList{"level"});
        d.cboxDIDName->setText("WRITEKEY");
        d.cboxParam[0]->setEditText("level");
        // The key takes zParam[1], so cboxParam[i] is stored in zParam[i + 2]: box 0 goes to 2 and
        // box 4 to 6.
        d.cboxParam[4]->setEditText("42");
        ok(d);
    });
    const BlockPtr iot = create("IOT", {300, 220});
    EXPECT_EQ(iot->zParam[1], "WRITEKEY");
    EXPECT_EQ(iot->zParam[2], "level");
    EXPECT_EQ(iot->zParam[6], "42");
    // Only the last four characters of the key reach the caption: WRITEKEY ends in EKEY.
    EXPECT_EQ(iot->sCaptionUp, "Thinkspeak API : ****EKEY");
    // "42" was typed too, so it would show up here if this dialog remembered its values.
    EXPECT_EQ(host->lists.ListBox_vars_vals, QStringList{"level"});

    onShow<frmTelegram>([](frmTelegram &d) {
        d.cboxToken->setText("1:ABCD");
        d.cboxChartID->setText("42");
        d.tMessage->setPlainText("hello");
        ok(d);
    });
    onShow<frmEMAIL>([](frmEMAIL &d) {
        d.cboxDIDName->setText("a@b.com");
        d.eMessage->setPlainText("hi");
        ok(d);
    });
    create("TELEGRAM", {300, 280});
    create("EMAIL", {300, 340});
    EXPECT_EQ(host->lists.ListBox_functions, frmLists().ListBox_functions);
    EXPECT_EQ(host->lists.ListBox_vars_vals, QStringList{"level"});

    onShow<ThingsBoardSEND>([](ThingsBoardSEND &d) {
        d.KeyName->setText("temp");
        d.cboxVAR->setEditText("t1");
        ok(d);
    });
    onShow<TelegramREAD>([](TelegramREAD &d) {
        d.tReadVar->setText("said");
        ok(d);
    });
    create("ThingsBoardSEND", {300, 400});
    create("TELEGRAMREAD", {300, 460});
    // New names are appended in the order of the OKs. The key name "temp" is not among them; only
    // the variable boxes feed the list.
    EXPECT_EQ(host->lists.ListBox_vars_vals, (QStringList{"level", "t1", "said"}));
}

TEST_F(InternetDialogsTest, ATwoLineMessageIsStoredWithItsBreakAndReadBack)
{
    onShow<frmTelegram>([](frmTelegram &d) {
        d.tMessage->setPlainText("a\nb");
        ok(d);
    });
    // The box works with a bare LF, while the parameter holds CR LF.
    const BlockPtr b = create("TELEGRAM", {300, 100});
    EXPECT_EQ(b->zParam[3], "a\r\nb");

    const QByteArray file = formatFlowchart(captureFlowchart(state));
    // In the file the break is the four visible characters [\n], which keeps the parameter on one
    // line; parsing turns them back into CR LF.
    EXPECT_TRUE(file.contains("a[\\n]b"));
    const FlowchartData back = parseFlowchart(file);
    EXPECT_EQ(back.blocks.back().zParam[3], "a\r\nb");

    onShow<frmTelegram>([](frmTelegram &d) {
        EXPECT_EQ(d.tMessage->toPlainText(), "a\nb");
        ok(d);
    });
    edit(b);
    // OK on an untouched message must leave the break as it was, neither doubled nor reduced to
    // LF.
    EXPECT_EQ(b->zParam[3], "a\r\nb");
}

TEST_F(InternetDialogsTest, EditFillsTheBoxesByTheParameterMapping)
{
    const BlockPtr write = typed("BlynkWRITE", {"tok", "a", "b", "c", "d", "e", ""});
    onShow<frmBlynkWRITE>([](frmBlynkWRITE &d) {
        EXPECT_EQ(d.cboxTokenID->text(), "tok");
        EXPECT_EQ(d.cboxParam[0]->currentText(), "a");
        EXPECT_EQ(d.cboxParam[4]->currentText(), "e");
        EXPECT_EQ(d.cboxParam[5]->currentText(), "");
        ok(d);
    });
    edit(write);
    // The sixth box, cboxParam[5], belongs to zParam[7]. Checking it together with zParam[6] shows
    // that an empty last box doesn't shift the values before it.
    EXPECT_EQ(write->zParam[7], "");
    EXPECT_EQ(write->zParam[6], "e");

    const BlockPtr board = typed("ThingsBoardSEND", {"dev", "temp", "t"});
    onShow<ThingsBoardSEND>([](ThingsBoardSEND &d) {
        EXPECT_EQ(d.TokenID->text(), "dev");
        EXPECT_EQ(d.KeyName->text(), "temp");
        EXPECT_EQ(d.cboxVAR->currentText(), "t");
        exit(d);
    });
    edit(board);
    EXPECT_EQ(board->zParam[1], "dev");

    const BlockPtr mail = typed("EMAIL", {"a@b.com", "x\r\ny"});
    onShow<frmEMAIL>([](frmEMAIL &d) {
        EXPECT_EQ(d.cboxDIDName->text(), "a@b.com");
        // text() gives the message with CR LF, as stored, whereas toPlainText() gives LF only.
        EXPECT_EQ(d.eMessage->text(), "x\r\ny");
        exit(d);
    });
    edit(mail);
}

TEST_F(InternetDialogsTest, TheBotStartRefusesABlankTokenAndKeepsBlanksOfAGoodOne)
{
    onShow<frmRTelegram>([this](frmRTelegram &d) {
        d.cboxToken->setText("   ");
        ok(d);
        ASSERT_EQ(ui.boxes.size(), 1u);
        EXPECT_EQ(ui.boxes[0].text, "Please enter your Bot Token ....");
        EXPECT_EQ(ui.boxes[0].icon, platform::MsgIcon::Exclamation);
        EXPECT_EQ(ui.boxes[0].title, "");
        EXPECT_EQ(d.cboxToken->text(), "   ");
        EXPECT_FALSE(d.unloadRequested());
        // Rejected is also a QDialog's initial result, so together with the missing unload request
        // this shows that the refused OK did not finish the dialog. The same script can therefore
        // correct the token and press OK again.
        EXPECT_EQ(d.result(), QDialog::Rejected);
        d.cboxToken->setText(" 123:ABC ");
        ok(d);
    });
    const BlockPtr b = create("TRECEIVE", {300, 100});
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->zAction, "TRECEIVE");
    // Blanks count only in deciding whether the token is empty; an accepted token is stored
    // untrimmed.
    EXPECT_EQ(b->zParam[1], " 123:ABC ");
    EXPECT_EQ(host->lists.ListBox_functions, frmLists().ListBox_functions);

    // Refused, then Exit: the new block goes again.
    host->unload("frmRTelegram");
    onShow<frmRTelegram>([](frmRTelegram &d) {
        ok(d);
        exit(d);
    });
    const int before = state.theBlockCollection.count();
    EXPECT_EQ(create("TRECEIVE", {300, 200}), nullptr);
    EXPECT_EQ(state.theBlockCollection.count(), before);
}

TEST_F(InternetDialogsTest, DuplicateArmsTheBotBlocksAndTheBlynkPairButNotIotGsOrEmail)
{
    const BlockPtr source = typed("TRECEIVE", {"123:TOKEN"});
    duplicate(source);
    // Duplicating only arms the tool; the dialog opens, pre-filled from the source, at the click
    // that places the copy.
    EXPECT_EQ(w().mPendingTool, "TRECEIVE");
    onShow<frmRTelegram>([](frmRTelegram &d) {
        EXPECT_EQ(d.cboxToken->text(), "123:TOKEN");
        ok(d);
    });
    click({500, 300});
    // Item() counts from 1, so the index count() is the newest block.
    const BlockPtr copy = state.theBlockCollection.Item(state.theBlockCollection.count());
    EXPECT_EQ(copy->zAction, "TRECEIVE");
    EXPECT_EQ(copy->zParam[1], "123:TOKEN");

    for (const char *type : {"IOT", "GS", "EMAIL"}) {
        // Cleared on each round so that a tool left armed by an earlier duplicate can't be taken
        // for this one's.
        w().mPendingTool.clear();
        const BlockPtr b = typed(type, {"k", "1"});
        duplicate(b);
        EXPECT_TRUE(w().mPendingTool.isEmpty()) << type;
    }
    for (const char *type : {"TELEGRAM", "TELEGRAMREAD", "BlynkREAD", "BlynkWRITE", "ThingsBoardSEND"}) {
        w().mPendingTool.clear();
        const BlockPtr b = typed(type, {"k", "1"});
        duplicate(b);
        EXPECT_EQ(w().mPendingTool, type);
    }
    // The one form shown is that of the placed copy: none of the later duplicates opened a dialog
    // by itself.
    EXPECT_EQ(shownForms, QStringList{"frmRTelegram"});
}
