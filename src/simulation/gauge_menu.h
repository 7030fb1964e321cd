#pragma once
// `picMenu`, the main window's gauge drop-down: a dark panel with rounded
// corners, drawn by code, listing the five gauges. The toolbar's
// `cmdDropdown` opens it (`cmdDropdown_Click`); the row under the mouse is
// highlighted, the row chosen last carries a cyan bar at its left edge, and
// a click anywhere in it hides it again, opening the gauge of the row
// clicked (rows of 34 pixels: 1 temperature .. 5 soil moisture).
//
//   row  caption          gauge
//    1   "Temperature"    Gauge::Temperature
//    2   "Humidity"       Gauge::Humidity
//    3   "Gas"            Gauge::Gas
//    4   "Water Level"    Gauge::WaterLevel
//    5   "Soil Moisture"  Gauge::Moisture
//
// The captions are the main window's (`mMenuCaptions`, filled by its load);
// the menu draws into a kept picture and shows it. `chooseRow` opens the
// gauge of a row (the main window connects it to its opener).
#include <QImage>
#include <QPixmap>
#include <QString>
#include <QWidget>
#include <array>
#include <functional>

class GaugeMenu : public QWidget {
    Q_OBJECT
public:
    static constexpr int kRows = 5;
    static constexpr int kRowHeight = 34;

    GaugeMenu(const std::array<QString, kRows> &captions, QWidget *parent);

    std::array<QPixmap, kRows> mMenuIcons; // optional; nothing fills them
    int mMenuHoverItem = 0;
    int mMenuSelectedItem = 0; // 0 until the first choice

    // Opens the menu: rounded corners, shown, row 1 highlighted, in front.
    void cmdDropdown_Click();
    // The mouse over the menu (pixels; only y counts).
    void picMenu_MouseMove(int button, int shift, double x, double y);
    // A press of any button: opens the row's gauge (rows 1..5), then hides.
    void picMenu_MouseDown(int button, int shift, double x, double y);
    // Repaints the whole menu from the members above.
    void DrawDropdownMenu();
    // Gives the menu rounded corners of that size.
    void RoundCorners(int cornerSize);

    // The row a y position falls in (y / 34 + 1; outside 1..5 for none).
    static int rowAt(double y);

    // What the menu shows, and how often it was drawn.
    const QImage &face() const { return mFace; }
    int drawCount() const { return mDrawCount; }

    // Opens the gauge of a row 1..5.
    std::function<void(int row)> chooseRow;

    static const QColor kBackColor; // RGB(38, 38, 38)

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void FillMenuBackground(QImage &picture);

    const std::array<QString, kRows> &mCaptions;
    QImage mFace;
    int mDrawCount = 0;
};
