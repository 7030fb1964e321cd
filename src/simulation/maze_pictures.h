#pragma once
// The pictures of the Robot Maze window, drawn with QPainter: the built-in
// maze (312 x 397), the robot seen from above in its four headings
// (50 x 50), the goal flag over the maze (50 x 50) and the small robot
// badge at the bottom left (80 x 42).
#include <QImage>
#include <QPixmap>
#include <QString>

namespace maze_pictures {

inline constexpr QSize kMazeSize{312, 397};
inline constexpr QSize kRobotSize{50, 50};

// The built-in maze: walls on a light floor, open at the bottom left and
// the top.
QImage builtInMaze();
// The robot facing "rUP", "rDN", "rLF" or "rRG" (any other name: up).
QPixmap robot(const QString &heading);
QPixmap goalFlag();
QPixmap badge();

} // namespace maze_pictures
