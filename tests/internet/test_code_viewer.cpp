// The spreadsheet script viewer: the script's form, and Copy.
#include "internet/code_viewer.h"

#include "support/printers.h"
#include "support/recording_ui.h"

#include <QApplication>
#include <QClipboard>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

TEST(CodeViewer, TheScriptHas53LinesWithBothEntryFunctions)
{
    const QString text = GoogleSheetScriptText();
    const QStringList lines = text.split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), 53);
    // 53 lines have 52 breaks between them. With 52 of each character and 52 CR LF pairs, no CR or
    // LF can stand alone.
    EXPECT_EQ(text.count('\n'), 52);
    EXPECT_EQ(text.count('\r'), 52);
    EXPECT_FALSE(text.endsWith('\n'));
    EXPECT_FALSE(text.contains('\t'));
    EXPECT_TRUE(lines.contains("function doPost(e) {"));
    EXPECT_TRUE(lines.contains("function doGet(e) {"));
    EXPECT_TRUE(lines.contains("  return doPost(e);"));
    // The contract of the spreadsheet requests.
    for (const char *part : {"\"OK\"", "\"ERR:\" + err.message", "\"field\" + i", "#4285F4", "#FFFFFF",
                             "setFrozenRows(1)", "appendRow(row)", "autoResizeColumns", "\"Timestamp\"",
                             "\"Field 5\"", "ContentService.MimeType.TEXT"})
        EXPECT_TRUE(text.contains(part)) << part;
    // Every brace closes.
    EXPECT_EQ(text.count('{'), text.count('}'));
    // Only the totals are compared; a wrong order of brackets would pass.
    EXPECT_EQ(text.count('('), text.count(')'));
}

TEST(CodeViewer, CopyPutsExactlyTheScriptOnTheClipboard)
{
    // Takes the message box that Copy shows, so the test can read it afterwards.
    RecordingUi ui;
    frmCodeViewer window;
    EXPECT_EQ(window.windowTitle(), "Google Sheet App Script");
    EXPECT_EQ(window.txtCode->font().family(), "Courier New");
    EXPECT_EQ(window.cmdCopy->text(), "Copy");
    EXPECT_EQ(window.Command1->text(), "Close");
    // The editor gives its plain text with bare LF, so the split differs from the CR LF one used
    // on the script itself.
    EXPECT_EQ(window.txtCode->toPlainText().split('\n').size(), 53);

    // Foreign text first, so that a click which copies nothing cannot pass on an earlier content.
    QGuiApplication::clipboard()->setText("something else");
    window.cmdCopy->click();
    // Compared with the CR LF script: a copy taken from the editor's plain text would have lost
    // its CRs and fail.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), GoogleSheetScriptText());
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, "Code copied to clipboard");
    EXPECT_EQ(ui.boxes[0].icon, platform::MsgIcon::Information);
}

TEST(CodeViewer, ShownModallyUntilClosed)
{
    bool shown = false;
    // Armed before showModal, which blocks: the callback runs inside the dialog's own event loop
    // and closes it, and only then does the call below return.
    QTimer::singleShot(0, [&] {
        auto *viewer = qobject_cast<frmCodeViewer *>(QApplication::activeModalWidget());
        shown = viewer != nullptr;
        if (viewer)
            viewer->Command1->click();
    });
    frmCodeViewer::showModal(nullptr);
    EXPECT_TRUE(shown);
}
