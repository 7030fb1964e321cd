/*
 * Keeps a read-only table window in step with data held elsewhere. A change signal reaches
 * scheduleRefresh, which queues a single refresh for the next pass of the event loop. Showing the
 * window refreshes it directly, so changes skipped while it was hidden still appear.
 */
#include "interpreter/grid_window.h"

#include "controls/window_placement.h"
#include "platform/shown_text.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QHeaderView>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

GridWindow::GridWindow(const QString &title, QWidget *parent)
    : QWidget(parent, kOwnedWindowFlags), mGrid(new QTableWidget(this))
{
    setWindowTitle(title);
    mGrid->horizontalHeader()->hide();
    mGrid->verticalHeader()->hide();
    // Row height follows the font: a font 16 pixels high gives rows of 22.
    mGrid->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    mGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(mGrid);
}

QString GridWindow::shownInCell(const QString &text)
{
    return platform::shownText(text);
}

QTableWidgetItem *GridWindow::cell(const QString &text, bool fixed)
{
    auto *item = new QTableWidgetItem(shownInCell(text));
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    if (fixed)
        item->setBackground(QColor(0xC0, 0xC0, 0xC0));
    return item;
}

void GridWindow::scheduleRefresh()
{
    if (mRefreshPending || !isVisible())
        return;
    mRefreshPending = true;
    QTimer::singleShot(0, this, [this] {
        // Cleared before refresh runs, so that a change signalled during it can queue another.
        mRefreshPending = false;
        refresh();
    });
}

void GridWindow::placeOnFirstShow()
{
    placeBesideCanvas(this);
}

void GridWindow::showEvent(QShowEvent *event)
{
    if (!mPlaced) {
        // Later shows skip placement, so the window stays where the user moved it.
        mPlaced = true;
        placeOnFirstShow();
    }
    refresh();
    QWidget::showEvent(event);
}

void GridWindow::closeEvent(QCloseEvent *event)
{
    // Closing only hides the window: what it shows lives on.
    if (!QCoreApplication::closingDown()) {
        event->ignore();
        hide();
        return;
    }
    QWidget::closeEvent(event);
}
