#pragma once
// A window that shows a grid over data that lives on without it (the
// variable and stack windows): closing only hides it, and many changes
// between two events repaint it once, and only while it is shown. A cell
// shows its text cut to what a screen can show (platform/shown_text.h); the
// data keeps it whole, and no cell is ever written back.
#include <QWidget>

class QTableWidget;
class QTableWidgetItem;

class GridWindow : public QWidget {
    Q_OBJECT
public:
    QTableWidget *grid() const { return mGrid; }
    // Shows the data's current contents now.
    virtual void refresh() = 0;

protected:
    GridWindow(const QString &title, QWidget *parent);
    // A cell that is shown, not edited, with the text cut as shownInCell
    // cuts it; a fixed one is grey.
    static QTableWidgetItem *cell(const QString &text, bool fixed);
    // The text as a cell shows it.
    static QString shownInCell(const QString &text);
    // Connect the data's change signal here.
    void scheduleRefresh();
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    // Where the window stands when it is first shown: by default beside its
    // owner's canvas (controls/window_placement.h).
    virtual void placeOnFirstShow();

private:
    QTableWidget *mGrid;
    bool mRefreshPending = false;
    bool mPlaced = false;
};
