#pragma once
// The Robot Maze robot as the program keeps it, beside SimulationState:
// its stored position (`gRobotX`, `gRobotY`) and heading (`gRobotHeading`),
// which the MFWD and MRG blocks move and turn, and the robot picture of
// the maze window (its place and the heading picture it shows). Headless;
// the window `Form12` shows it and writes it through its operations.
//
// The maze works in millimetres of the window's client area, at 3.7795
// pixels a millimetre (96 dots per inch); a place in pixels is rounded half
// to even. The robot starts facing right when the program starts; the
// maze window's load and its Reset put it at 12, 114 mm facing up.
#include <QString>
#include <algorithm>
#include <cmath>

struct RobotMazeState {
    static constexpr double kPixelsPerMm = 3.7795;
    static constexpr double kStepMm = 2; // one counted step of MFWD
    static constexpr double kStartLeft = 12;
    static constexpr double kStartTop = 114;

    // The stored position (mm) and heading: "rRG", "rLF", "rUP" or "rDN",
    // the names of the four heading pictures.
    double gRobotX = kStartLeft;
    double gRobotY = kStartTop;
    QString gRobotHeading = QStringLiteral("rRG");

    // The robot picture `Robot`: its left and top (mm) and the heading
    // picture it shows.
    double robotLeft = kStartLeft;
    double robotTop = kStartTop;
    QString robotPicture = QStringLiteral("rUP");

    // The maze window's load and Reset.
    void reset()
    {
        robotLeft = kStartLeft;
        robotTop = kStartTop;
        gRobotX = kStartLeft;
        gRobotY = kStartTop;
        robotPicture = QStringLiteral("rUP");
        gRobotHeading = QStringLiteral("rUP");
    }

    // A place in millimetres as whole pixels (half to even), kept within
    // what a window coordinate can hold.
    static int pixels(double mm)
    {
        const double px = std::nearbyint(mm * kPixelsPerMm);
        if (!(px == px)) // not a number
            return 0;
        return static_cast<int>(std::clamp(px, -1.0e6, 1.0e6));
    }

    // The heading an MRG direction turns to, compared exactly ("Up" ->
    // "rUP"); "" for any other text.
    static QString headingFor(const QString &direction)
    {
        if (direction == u"Up")
            return QStringLiteral("rUP");
        if (direction == u"Down")
            return QStringLiteral("rDN");
        if (direction == u"Left")
            return QStringLiteral("rLF");
        if (direction == u"Right")
            return QStringLiteral("rRG");
        return {};
    }
};
