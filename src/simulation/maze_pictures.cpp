/*
 * Paints the images of the maze window. builtInMaze draws its walls from Cells, which carves the
 * passages once and is kept for later calls. The other functions draw fixed shapes through
 * drawnPicture, and only robot depends on an argument, the heading, which it turns into an angle.
 */
#include "simulation/maze_pictures.h"

#include "controls/drawn_picture.h"

#include <QPainter>
#include <QPainterPath>
#include <array>
#include <cstdint>
#include <vector>

namespace maze_pictures {

namespace {

constexpr int kColumns = 8;
constexpr int kRows = 10;

// A fixed maze: the same on every run, cut by a depth-first walk driven by
// a small fixed-seed generator.
struct Cells {
    // Open sides of each cell: bit 0 up, 1 right, 2 down, 3 left.
    std::array<std::uint8_t, kColumns * kRows> open{};

    // Walks from cell to unseen neighbour, opening the wall between them, and backs up along path
    // where no unseen neighbour is left. Every cell is entered exactly once, so the 80 cells are
    // joined by 79 openings and just one route connects two cells.
    Cells()
    {
        std::uint32_t seed = 20240611u;
        // Unsigned arithmetic wraps at 32 bits, which the generator relies on. The upper half is
        // returned because the low bits of such a generator repeat after short periods.
        auto next = [&seed] {
            seed = seed * 1664525u + 1013904223u;
            return seed >> 16;
        };
        std::array<bool, kColumns * kRows> seen{};
        std::vector<int> path{(kRows - 1) * kColumns}; // from the bottom left
        seen[static_cast<size_t>(path.back())] = true;
        // Column and row offsets by direction, in the order of the bits in open: up, right, down,
        // left.
        const int dc[4] = {0, 1, 0, -1}, dr[4] = {-1, 0, 1, 0};
        while (!path.empty()) {
            const int cell = path.back();
            const int c = cell % kColumns, r = cell / kColumns;
            int choices[4], n = 0;
            for (int d = 0; d < 4; ++d) {
                const int nc = c + dc[d], nr = r + dr[d];
                if (nc >= 0 && nc < kColumns && nr >= 0 && nr < kRows && !seen[static_cast<size_t>(nr * kColumns + nc)])
                    choices[n++] = d;
            }
            if (n == 0) {
                path.pop_back();
                continue;
            }
            const int d = choices[next() % static_cast<std::uint32_t>(n)];
            const int to = (r + dr[d]) * kColumns + (c + dc[d]);
            open[static_cast<size_t>(cell)] |= static_cast<std::uint8_t>(1u << d);
            // The neighbour's side is the opposite one: going right (1) opens its left side, (1 +
            // 2) % 4 = 3. Both cells must agree, or one of them would still draw the wall.
            open[static_cast<size_t>(to)] |= static_cast<std::uint8_t>(1u << ((d + 2) % 4));
            seen[static_cast<size_t>(to)] = true;
            path.push_back(to);
        }
        open[static_cast<size_t>((kRows - 1) * kColumns)] |= 1u << 2; // the way in
        open[3] |= 1u << 0;                                          // the way out
    }
};

} // namespace

QImage builtInMaze()
{
    static const Cells cells;
    QImage image(kMazeSize, QImage::Format_RGB32);
    image.fill(QColor(236, 232, 220));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // A cell is 39 by 39.7 pixels; the sizes stay fractional so that ten rows fill the height
    // exactly.
    const double w = double(kMazeSize.width()) / kColumns;
    const double h = double(kMazeSize.height()) / kRows;
    // A faint floor grid.
    p.setPen(QPen(QColor(220, 214, 198), 1));
    for (int c = 1; c < kColumns; ++c)
        p.drawLine(QPointF(c * w, 0), QPointF(c * w, kMazeSize.height()));
    for (int r = 1; r < kRows; ++r)
        p.drawLine(QPointF(0, r * h), QPointF(kMazeSize.width(), r * h));
    // The walls: every closed side of every cell.
    p.setPen(QPen(QColor(30, 60, 120), 5, Qt::SolidLine, Qt::RoundCap));
    for (int r = 0; r < kRows; ++r) {
        for (int c = 0; c < kColumns; ++c) {
            const std::uint8_t open = cells.open[static_cast<size_t>(r * kColumns + c)];
            // Half the pen's width inwards keeps the outer walls whole inside the image. An inner
            // wall is drawn by both its cells, 5 pixels apart, which makes a band 10 pixels wide.
            const double x0 = c * w + 2.5, y0 = r * h + 2.5;
            const double x1 = (c + 1) * w - 2.5, y1 = (r + 1) * h - 2.5;
            if (!(open & 1))
                p.drawLine(QPointF(x0, y0), QPointF(x1, y0));
            if (!(open & 2))
                p.drawLine(QPointF(x1, y0), QPointF(x1, y1));
            if (!(open & 4))
                p.drawLine(QPointF(x0, y1), QPointF(x1, y1));
            if (!(open & 8))
                p.drawLine(QPointF(x0, y0), QPointF(x0, y1));
        }
    }
    return image;
}

QPixmap robot(const QString &heading)
{
    double angle = 0; // the robot is drawn facing up
    if (heading == u"rRG")
        angle = 90;
    else if (heading == u"rDN")
        angle = 180;
    else if (heading == u"rLF")
        angle = 270;
    return drawnPicture(kRobotSize, [&](QPainter &p) {
        // Moves the origin to the middle of the 50 x 50 picture before turning, so the robot turns
        // about itself. A positive angle is clockwise: at 90 the arrow's tip goes from (0, -23) to
        // (23, 0), still inside the 25 pixels to the edge.
        p.translate(25, 25);
        p.rotate(angle);
        // Wheels.
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(30, 30, 30));
        for (double x : {-21.0, 15.0})
            for (double y : {-17.0, 7.0})
                p.drawRoundedRect(QRectF(x, y, 6, 11), 2, 2);
        // Body.
        p.setPen(QPen(QColor(120, 20, 10), 1.5));
        p.setBrush(QColor(225, 60, 40));
        p.drawRoundedRect(QRectF(-15, -19, 30, 38), 7, 7);
        // The nose: an arrow pointing the way it drives.
        QPainterPath arrow;
        arrow.moveTo(0, -23);
        arrow.lineTo(9, -11);
        arrow.lineTo(-9, -11);
        arrow.closeSubpath();
        p.setPen(QPen(QColor(120, 90, 0), 1));
        p.setBrush(QColor(255, 210, 40));
        p.drawPath(arrow);
        // Two eyes behind the nose and a top plate.
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawEllipse(QPointF(-6, -5), 4, 4);
        p.drawEllipse(QPointF(6, -5), 4, 4);
        p.setBrush(QColor(20, 20, 20));
        // The pupils sit one pixel ahead of the whites, so the robot looks the way it drives.
        p.drawEllipse(QPointF(-6, -6), 2, 2);
        p.drawEllipse(QPointF(6, -6), 2, 2);
        p.setBrush(QColor(160, 30, 20));
        p.drawRoundedRect(QRectF(-9, 4, 18, 10), 3, 3);
    });
}

QPixmap goalFlag()
{
    return drawnPicture(QSize(50, 50), [](QPainter &p) {
        p.setPen(QPen(QColor(60, 40, 20), 3, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(12, 6), QPointF(12, 46));
        // A chequered flag.
        const double cell = 6.5;
        // The flag measures 26 x 19.5 pixels; its top left square is light because r + c is even
        // there.
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 4; ++c)
                p.fillRect(QRectF(13 + c * cell, 7 + r * cell, cell, cell),
                           (r + c) % 2 ? QColor(20, 20, 20) : QColor(250, 250, 250));
        p.setPen(QPen(QColor(20, 20, 20), 1));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(13, 7, 4 * cell, 3 * cell));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(60, 40, 20));
        p.drawEllipse(QPointF(12, 46), 6, 2.5);
    });
}

QPixmap badge()
{
    return drawnPicture(QSize(80, 42), [](QPainter &p) {
        p.setPen(QPen(QColor(30, 30, 30), 1.5));
        p.setBrush(QColor(250, 200, 40));
        p.drawRoundedRect(QRectF(1, 1, 78, 40), 8, 8);
        // A robot head on the left.
        p.setBrush(QColor(225, 60, 40));
        p.drawRoundedRect(QRectF(7, 9, 24, 22), 4, 4);
        p.drawLine(QPointF(19, 9), QPointF(19, 4));
        p.setBrush(Qt::white);
        p.drawEllipse(QPointF(14, 18), 3.5, 3.5);
        p.drawEllipse(QPointF(24, 18), 3.5, 3.5);
        p.drawLine(QPointF(13, 26), QPointF(25, 26));
        QFont f(QStringLiteral("Arial"));
        f.setBold(true);
        // A size in pixels does not grow with the display's dots per inch, while the space for the
        // word is fixed.
        f.setPixelSize(13);
        p.setFont(f);
        p.setPen(QColor(30, 30, 30));
        p.drawText(QRectF(34, 4, 44, 34), Qt::AlignCenter, QStringLiteral("MAZE"));
    });
}

} // namespace maze_pictures
