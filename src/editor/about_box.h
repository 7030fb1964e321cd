#pragma once
// frmAbout, the About box of the Help menu: a picture, the rights notice in
// a frame, the publisher, the build ("Build : 06232026"), the version
// (gVersion), contact and reference lines, and an XpBs "Close". Shown
// modally over its owner:
//     frmAbout::showModal(mainWindow, state.gVersion);
#include <QDialog>
#include <QString>

class QLabel;
class XpBs;

class frmAbout : public QDialog {
    Q_OBJECT
public:
    explicit frmAbout(const QString &version, QWidget *owner = nullptr);

    static void showModal(QWidget *owner, const QString &version);

    // Fills the notice and the version value.
    void Form_Load();
    void Command1_Click();

    QLabel *Picture1 = nullptr;  // the program's picture at the left
    QLabel *lblNotice = nullptr; // the rights notice, in its frame
    QLabel *lblPublisher = nullptr;
    QLabel *lblBuild = nullptr;  // "Build : 06232026"
    QLabel *lblVersionHeading = nullptr; // "Version :"
    QLabel *lblVersion = nullptr;        // gVersion
    QLabel *lblContact = nullptr;
    QLabel *lblReference = nullptr;
    XpBs *Command1 = nullptr;    // "Close"

private:
    QString mVersion;
};
