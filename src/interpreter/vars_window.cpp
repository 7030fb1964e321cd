#include "interpreter/vars_window.h"

#include "controls/window_placement.h"
#include "interpreter/variable_store.h"

#include <QScreen>
#include <QTableWidget>

frmVars::frmVars(VariableStore &store, QWidget *parent)
    : GridWindow(QStringLiteral("Variables"), parent), mStore(store)
{
    resize(520, 110);
    connect(&mStore, &VariableStore::changed, this, &frmVars::scheduleRefresh);
    refresh();
}

void frmVars::refresh()
{
    QTableWidget *g = grid();
    const int columns = mStore.columnCount();
    g->setRowCount(2);
    g->setColumnCount(columns);
    for (int c = 0; c < columns; ++c) {
        g->setItem(0, c, cell(mStore.nameAt(c), true));
        g->setItem(1, c, cell(c == 0 ? QString() : mStore.valueAt(c), c == 0));
    }
}

void frmVars::placeOnFirstShow()
{
    // Near the right edge of the screen, a seventh of the free height down;
    // kept clear of the main window's menus.
    if (const QScreen *screen = this->screen()) {
        const QRect area = screen->availableGeometry();
        placeWindow(this, QPoint(std::max(area.left(), area.right() - width() - 700),
                                 area.top() + (area.height() - height()) / 7));
    }
}
