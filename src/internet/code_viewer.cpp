/*
 * Joins a built-in table of script lines into one text and shows it in a read-only dialog from
 * which it can be copied. The text goes from kScript, joined with CR LF, into the text box with
 * LF, and back to CR LF on its way to the clipboard. The constructor builds the widgets and then
 * fills the box itself, so a new window needs no further call before it is shown. showModal blocks
 * its caller until the dialog is closed.
 */
#include "internet/code_viewer.h"

#include "platform/ui.h"

#include <QClipboard>
#include <QFont>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStringList>
#include <QVBoxLayout>

namespace {

// The web app's script, line by line (indentation is blanks).
constexpr const char *kScript[] = {
    "// Tarnwick - Google Sheet web app",
    "// Appends one timestamped row of field1 .. field5 to the active sheet",
    "// for every POST (or GET) it receives, and answers \"OK\" or \"ERR:...\".",
    "// Deploy: Extensions > Apps Script, paste this code, save, then",
    "// Deploy > New deployment > Web app, Execute as: Me,",
    "// Who has access: Anyone. Copy the deployment ID into the GS block.",
    "",
    "function doPost(e) {",
    "  try {",
    "    var sheet = SpreadsheetApp.getActiveSpreadsheet().getActiveSheet();",
    "",
    "    // First use: a header row, coloured, bold, centred and frozen.",
    "    if (sheet.getRange(\"A1\").getValue() === \"\") {",
    "      if (sheet.getLastRow() > 0) {",
    "        sheet.insertRowBefore(1);",
    "      }",
    "      var header = [\"Timestamp\", \"Field 1\", \"Field 2\", \"Field 3\", \"Field 4\", \"Field 5\"];",
    "      var headerRange = sheet.getRange(1, 1, 1, header.length);",
    "      headerRange.setValues([header]);",
    "      headerRange.setBackground(\"#4285F4\");",
    "      headerRange.setFontColor(\"#FFFFFF\");",
    "      headerRange.setFontWeight(\"bold\");",
    "      headerRange.setHorizontalAlignment(\"center\");",
    "      sheet.setFrozenRows(1);",
    "    }",
    "",
    "    // The row: the time, then the five fields (a missing one stays empty).",
    "    var p = (e && e.parameter) ? e.parameter : {};",
    "    var row = [new Date()];",
    "    for (var i = 1; i <= 5; i++) {",
    "      var value = p[\"field\" + i];",
    "      if (value === undefined) {",
    "        value = \"\";",
    "      } else if (String(value).charAt(0) === \"=\") {",
    "        value = \"'\" + value; // stored as text, never run as a formula",
    "      }",
    "      row.push(value);",
    "    }",
    "    sheet.appendRow(row);",
    "    sheet.autoResizeColumns(1, sheet.getLastColumn());",
    "",
    "    return ContentService.createTextOutput(\"OK\")",
    "      .setMimeType(ContentService.MimeType.TEXT);",
    "  } catch (err) {",
    "    return ContentService.createTextOutput(\"ERR:\" + err.message)",
    "      .setMimeType(ContentService.MimeType.TEXT);",
    "  }",
    "}",
    "",
    "// A GET with the same parameters does what a POST does.",
    "function doGet(e) {",
    "  return doPost(e);",
    "}",
};

} // namespace

QString GoogleSheetScriptText()
{
    QStringList lines;
    // fromLatin1 turns each byte into one character, so the table has to stay within Latin-1: a
    // UTF-8 sequence in a script line would come out as several wrong characters.
    for (const char *line : kScript)
        lines << QString::fromLatin1(line);
    // The separator goes only between entries, so an empty entry becomes a blank line: "a", "",
    // "b" gives a, CR LF, CR LF, b.
    return lines.join(QStringLiteral("\r\n"));
}

// The widgets belong to the dialog through Qt's parent links, and the button row joins them by
// addLayout, so the raw pointers need no delete and must not be used after the dialog is gone.
frmCodeViewer::frmCodeViewer(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmCodeViewer"));
    setWindowTitle(QStringLiteral("Google Sheet App Script"));
    resize(720, 600);
    auto *layout = new QVBoxLayout(this);
    txtCode = new QPlainTextEdit(this);
    txtCode->setObjectName(QStringLiteral("txtCode"));
    txtCode->setReadOnly(true);
    // Without wrapping, a long script line stays on one row and is reached with the horizontal
    // bar, so what looks like a line is one.
    txtCode->setLineWrapMode(QPlainTextEdit::NoWrap);
    txtCode->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtCode->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QFont mono(QStringLiteral("Courier New"));
    // Where "Courier New" is not installed, the hint has Qt look for another fixed-pitch font,
    // which keeps the indentation aligned.
    mono.setStyleHint(QFont::Monospace);
    txtCode->setFont(mono);
    // The stretch of 1 gives the spare height to the text box when the dialog grows.
    layout->addWidget(txtCode, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    cmdCopy = new QPushButton(QStringLiteral("Copy"), this);
    cmdCopy->setObjectName(QStringLiteral("cmdCopy"));
    Command1 = new QPushButton(QStringLiteral("Close"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    buttons->addWidget(cmdCopy);
    buttons->addWidget(Command1);
    layout->addLayout(buttons);
    connect(cmdCopy, &QPushButton::clicked, this, &frmCodeViewer::cmdCopy_Click);
    connect(Command1, &QPushButton::clicked, this, &frmCodeViewer::Command1_Click);
    // Has to come after txtCode is created, because it writes into it.
    Form_Load();
}

void frmCodeViewer::Form_Load()
{
    // The text box's own line breaks are LF; scriptText() gives CR LF back.
    txtCode->setPlainText(GoogleSheetScriptText().replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}

QString frmCodeViewer::scriptText() const
{
    // toPlainText() separates lines with a bare LF, so each becomes exactly one CR LF. A CR
    // already in the text would be doubled here, which is why Form_Load takes them out first.
    return txtCode->toPlainText().replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
}

void frmCodeViewer::cmdCopy_Click()
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    clipboard->setText(scriptText());
    platform::ui().messageBox(QStringLiteral("Code copied to clipboard"), platform::MsgButtons::OK,
                              platform::MsgIcon::Information);
}

void frmCodeViewer::Command1_Click()
{
    // Closing ends the exec() loop in showModal, which then returns to its caller.
    close();
}

void frmCodeViewer::showModal(QWidget *owner)
{
    // A local object is enough because exec() returns only after the dialog has closed; leaving
    // the function then destroys it, and the next call starts with a fresh window.
    frmCodeViewer window(owner);
    window.exec();
}
