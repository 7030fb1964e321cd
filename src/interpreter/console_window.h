#pragma once
// The console window `frmScreen` (caption "Screen Console"): a small tool
// window over the Console that shows its drawing, types keys into it and
// offers "Clear Screen" on the right mouse button. Closing it with its
// close box only hides it; its lines stay.
#include <QWidget>

class Console;
class QMenu;
class QAction;

class frmScreen : public QWidget {
    Q_OBJECT
public:
    // `owner` is the main window: the console stays above it and takes its icon.
    explicit frmScreen(Console &console, QWidget *owner = nullptr);

    Console &console() const { return mConsole; }
    // The console command and CLEAR: restored when minimised, then shown.
    void showConsole();
    // OUTPUT: a minimised console comes back; a hidden one stays hidden.
    void restoreIfMinimised();

    QMenu *popupMenu() const { return mPopup; }
    QAction *mnuClearScreen() const { return mClear; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void placeOnScreen();

    Console &mConsole;
    QMenu *mPopup;
    QAction *mClear;
};
