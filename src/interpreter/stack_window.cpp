#include "interpreter/stack_window.h"

#include "interpreter/call_stack.h"

#include <QCloseEvent>
#include <algorithm>
#include <QCoreApplication>
#include <QHeaderView>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

frmStack::frmStack(CallStack &stack, QWidget *parent)
    : QWidget(parent, Qt::Window), mStack(stack), mGrid(new QTableWidget(CallStack::kRows, 3, this))
{
    setWindowTitle(QStringLiteral("Stack"));
    resize(260, 420);
    mGrid->horizontalHeader()->hide();
    mGrid->verticalHeader()->hide();
    mGrid->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    mGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Narrow columns for the row number and the marker, sized to the font.
    mGrid->setColumnWidth(0, fontMetrics().horizontalAdvance(QStringLiteral("249")) + 12);
    mGrid->setColumnWidth(1, fontMetrics().horizontalAdvance(QStringLiteral("SP >")) + 12);
    mGrid->horizontalHeader()->setStretchLastSection(true);
    for (int row = 0; row < CallStack::kRows; ++row) {
        for (int column = 0; column < 3; ++column) {
            auto *item = new QTableWidgetItem;
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            if (column < 2)
                item->setBackground(QColor(0xC0, 0xC0, 0xC0));
            mGrid->setItem(row, column, item);
        }
        mGrid->item(row, 0)->setText(QString::number(row));
    }
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(mGrid);
    connect(&mStack, &CallStack::changed, this, &frmStack::scheduleRefresh);
    refresh();
}

void frmStack::scheduleRefresh()
{
    if (mRefreshPending || !isVisible())
        return;
    mRefreshPending = true;
    QTimer::singleShot(0, this, [this] {
        mRefreshPending = false;
        refresh();
    });
}

void frmStack::refresh()
{
    for (int row = 0; row < CallStack::kRows; ++row) {
        mGrid->item(row, 1)->setText(row == mStack.Sp() ? QStringLiteral("SP >") : QString());
        mGrid->item(row, 2)->setText(mStack.entry(row));
    }
    // Keep the top entry in sight.
    mGrid->scrollToItem(mGrid->item(std::clamp(mStack.Sp(), 0, CallStack::kRows - 1), 2));
}

void frmStack::showEvent(QShowEvent *event)
{
    refresh();
    QWidget::showEvent(event);
}

void frmStack::closeEvent(QCloseEvent *event)
{
    if (!QCoreApplication::closingDown()) {
        event->ignore();
        hide();
        return;
    }
    QWidget::closeEvent(event);
}
