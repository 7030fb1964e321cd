#pragma once
// frmCodeViewer, "Google Sheet App Script": shows the script of the
// spreadsheet web app that the GS block and the test console's
// SendToGoogleSheet post to, so that the user can copy it into the
// spreadsheet's script editor and deploy it. A POST or GET with field1 ..
// field5 appends one timestamped row (a header row first, on a fresh
// sheet) and answers the plain text "OK" or "ERR:" + the error's message.
// The Help menu shows it modally:
//     frmCodeViewer::showModal(mainWindow);
#include <QDialog>
#include <QString>

class QPlainTextEdit;
class QPushButton;

// The script: 53 lines joined by CR LF, no line break after the last.
QString GoogleSheetScriptText();

class frmCodeViewer : public QDialog {
    Q_OBJECT
public:
    explicit frmCodeViewer(QWidget *parent = nullptr);

    // Creates the window, shows it modally and unloads it when closed.
    static void showModal(QWidget *owner);

    void Form_Load();
    // Puts the script on the clipboard and says so.
    void cmdCopy_Click();
    void Command1_Click();

    // The script as the window shows it, with CR LF line breaks.
    QString scriptText() const;

    QPlainTextEdit *txtCode = nullptr; // the script, read-only, "Courier New", scroll bars
    QPushButton *cmdCopy = nullptr;    // "Copy"
    QPushButton *Command1 = nullptr;   // "Close"
};
