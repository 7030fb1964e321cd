#pragma once
// `Panel16x2`, the small window "Virtual 16 x 2 LCD Panel" around the one
// LCD16x2 control `LCD16x21`, with the operations the rest of the program
// writes it through. The first operation makes the window (hidden) and its
// load clears the display; closing the window destroys it with its text.
// The owner keeps the one instance (see Simulation::lcdPanel).
#include <QString>
#include <QWidget>

class LCD16x2;

class Panel16x2 : public QWidget {
    Q_OBJECT
public:
    explicit Panel16x2(QWidget *owner);
    ~Panel16x2() override;

    LCD16x2 *LCD16x21 = nullptr;

    // Both rows from the column on, repainted once after both. The batch
    // is closed even when a write fails; the failure then goes on to the
    // caller.
    void lcdWriteBoth(const QString &sRow1, const QString &sRow2, int col);
    // One row from the column on, repainted at once.
    void lcdWriteRow(int Row, const QString &sText, int col);
    void lcdClear();

    // Where the window places itself on a screen of that size (pixels):
    // near the top right.
    static QPoint placement(QSize screen, QSize window);
};
