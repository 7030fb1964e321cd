#include "interpreter/vars_window.h"

#include "interpreter/variable_store.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QHeaderView>
#include <QScreen>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Grid cells are shown, not edited.
QTableWidgetItem *cell(const QString &text, bool fixed)
{
    auto *item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    if (fixed)
        item->setBackground(QColor(0xC0, 0xC0, 0xC0));
    return item;
}

} // namespace

frmVars::frmVars(VariableStore &store, QWidget *parent)
    : QWidget(parent, Qt::Window), mStore(store), mGrid(new QTableWidget(this))
{
    setWindowTitle(QStringLiteral("Variables"));
    resize(520, 110);
    mGrid->horizontalHeader()->hide();
    mGrid->verticalHeader()->hide();
    mGrid->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    mGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(mGrid);
    connect(&mStore, &VariableStore::changed, this, &frmVars::scheduleRefresh);
    refresh();
}

void frmVars::scheduleRefresh()
{
    // Many changes between two events repaint once, and only when shown.
    if (mRefreshPending || !isVisible())
        return;
    mRefreshPending = true;
    QTimer::singleShot(0, this, [this] {
        mRefreshPending = false;
        refresh();
    });
}

void frmVars::refresh()
{
    const int columns = mStore.columnCount();
    mGrid->setRowCount(2);
    mGrid->setColumnCount(columns);
    for (int c = 0; c < columns; ++c) {
        mGrid->setItem(0, c, cell(mStore.nameAt(c), true));
        mGrid->setItem(1, c, cell(c == 0 ? QString() : mStore.valueAt(c), c == 0));
    }
}

void frmVars::showEvent(QShowEvent *event)
{
    if (!mPlaced) {
        // Near the right edge of the screen, a seventh of the free height down.
        mPlaced = true;
        if (const QScreen *screen = this->screen()) {
            const QRect area = screen->availableGeometry();
            move(std::max(area.left(), area.right() - width() - 700),
                 area.top() + (area.height() - height()) / 7);
        }
    }
    refresh();
    QWidget::showEvent(event);
}

void frmVars::closeEvent(QCloseEvent *event)
{
    // Closing only hides the window: what it shows lives on.
    if (!QCoreApplication::closingDown()) {
        event->ignore();
        hide();
        return;
    }
    QWidget::closeEvent(event);
}
