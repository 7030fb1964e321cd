#pragma once
// `Form12`, the "Robot Maze " window: the user loads a picture of a maze
// and a flowchart drives the robot over it with MFWD and MRG. It has no
// open flag and no scan step: the chooser shows it ("Robot Maze"), the
// blocks reach it through Simulation::mazePanel(). Its load (the
// constructor) and Reset put the robot into its start state; nothing keeps
// the robot inside the maze or detects walls.
//
// The robot's position and heading live in RobotMazeState (beside
// SimulationState); the window shows the robot picture from there and
// writes it through `placeRobot` and `setRobotPicture`.
#include "simulation/robot_maze_state.h"
#include "simulation/simulation_panel.h"

#include <QPixmap>

class QLabel;
class XpBs;

class Form12 : public SimulationPanel {
    Q_OBJECT
public:
    Form12(QWidget *owner, RobotMazeState &robot);

    QLabel *Image2;   // the maze, stretched over the top of the window
    QLabel *Aimage7;  // the goal flag over the maze
    QLabel *Label4;   // the hint "Please Load Maze image to Start"
    QLabel *Robot;    // the robot picture, hidden until a maze is loaded
    QLabel *Label3;   // the line under the maze
    QLabel *Label1;   // hidden: the step count MFWD writes
    QLabel *Label2;   // hidden: the position MFWD writes
    QLabel *Image1;   // the robot badge at the bottom left
    XpBs *Mload;      // "Load Maze"
    XpBs *Command1;   // "Reset"
    XpBs *Command2;   // "Exit"

    // The start state: the built-in maze, the hint shown, the robot hidden
    // at its start place facing up (as the state's reset).
    void Form_Load();
    // Reset: the robot to its start place and heading; shown or hidden as
    // it was.
    void Command1_click();
    // Exit: closes the window.
    void Command2_click();
    // Load Maze: asks for a picture; a picture becomes the maze, shows the
    // robot and hides the hint. A file that is no picture is refused with a
    // message and changes nothing; a cancel changes nothing.
    void Mload_click();

    // Puts the robot picture at a place (mm) and records it in the state.
    void placeRobot(double left, double top);
    // The robot picture of a heading ("rUP", "rDN", "rLF", "rRG").
    void setRobotPicture(const QString &heading);

    RobotMazeState &robot() const { return mRobot; }
    // The picture a heading name stands for (the hidden rUP, rDN, rLF, rRG).
    QPixmap headingPicture(const QString &heading) const;
    // The loaded maze, as read ("" path: the built-in one).
    const QString &mazeFile() const { return mMazeFile; }

    // The folder Load Maze starts in: the setting "Maze/folder", else
    // "Maze/" under the data root.
    static QString mazeFolder();

signals:
    // The robot picture was placed (mm).
    void robotPlaced(double left, double top);

private:
    void showMaze(const QImage &image);

    RobotMazeState &mRobot;
    QPixmap rUP, rDN, rLF, rRG;
    QString mMazeFile;
};

// The open-file dialog of Load Maze (the program's general picker); the
// filter is in the Windows form ("label|*.a;*.b"), "" when cancelled.
QString pickMazeFile(const QString &title, const QString &folder, const QString &filter);
