#pragma once
// RT2 ("Robot Position Teach"): the property dialog of the ROBOT block and
// the teach pendant of the six-axis arm (servos on pins 6, 9, 10, 11, 12,
// 13). Every change of a slider, by the user or by code, goes to the board
// at once, so the arm follows the sliders while a pose is taught; the pose
// line in Text9 follows them too, and "Create Block" / "Update Block"
// (Command4, the OK of the pattern) stores it in the block's zParam1. Exit
// is Command2. Sliders, GO and Command4 stay disabled until HOME has sent
// the arm home once since the program started (gRobotHomed).
//
// Commands go to the main window's board link through the session below; a
// closed port sends nothing and the window behaves the same. What it sends:
//   axis slider k     letter k, value, ",", remembered speed   (P96,20)
//   speed slider      the whole pose line                       (L96,...,20)
//   HOME              the sliders' moves, then the home pose line
//   GO                the typed line, then the moves of the axes it names
// Edit fills the sliders from the block (moving the arm: the window is
// shown); Duplicate fills them the same way but sends nothing.
#include "blockedit/property_dialog.h"

#include <QLineEdit>
#include <QObject>
#include <QPushButton>
#include <array>
#include <functional>

class BoardPort;
class ctlTcrollBar;
class QLabel;

// What the teach window keeps beyond one loading of its form, for as long as
// its program's dialogs live: the texts of the values the seven sliders last
// reported ("" until they first do), the board port and the wait routine.
class RobotArmSession : public QObject {
    Q_OBJECT
public:
    explicit RobotArmSession(BlockDialogs &host);
    // The session of a window's dialogs (made on first use).
    static RobotArmSession &of(BlockDialogs &host);

    std::array<QString, 6> axis; // axes 1..6
    QString speed;
    // Where commands go: the main window's board link; tests put a recording
    // port here.
    BoardPort *port;
    // HOME's half-second wait, which lets events run (tests replace it).
    std::function<void(double)> wait;
};

class RT2 : public PropertyDialog {
    Q_OBJECT
public:
    explicit RT2(BlockDialogs &host);
    void Form_Load() override;
    void prefill(const cBlock &block) override;

    // The sliders of axes 1..6 and the speed (0..180 each).
    ctlTcrollBar *HScroll3, *HScroll4, *HScroll5, *HScroll6, *HScroll7, *HScroll11, *HScroll8;
    // Value boxes: 0..4 axes 1..5, 5 the speed, 6 axis 6.
    std::array<QLineEdit *, 7> Text8{};
    QLineEdit *Text9; // the command line that the block stores
    QLineEdit *Text7; // a command line typed for GO
    XpBs *Command9;   // "Home"
    QPushButton *Command8; // "GO"
    XpBs *Command4;   // "Create Block" / "Update Block"
    XpBs *Command2;   // "Exit"
    QLabel *Image1;   // picture of the arm

    // The slider of axis k (1..6) and the value box it writes.
    ctlTcrollBar *axisBar(int k) const;
    QLineEdit *axisBox(int k) const;

    void Command9_click(); // HOME
    void Command8_Click(); // GO
    void BuildCommandLine();

    static QString homeLine() { return QStringLiteral("L96,122,90,33,78,86,20"); }

protected:
    void writeBlock(cBlock &block) override;
    void done(int result) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void axisChange(int k);
    void speedChange();
    void send(const QString &line);
    void setSlidersEnabled(bool enabled);

    RobotArmSession &mSession;
    bool mSilent = false; // a Duplicate pre-fill: the sliders move, nothing is sent
    int mCloses = 0;      // how often the window was closed (Exit, close box, store)
};
