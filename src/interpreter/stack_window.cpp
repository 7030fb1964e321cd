#include "interpreter/stack_window.h"

#include "interpreter/call_stack.h"

#include <QHeaderView>
#include <QTableWidget>
#include <algorithm>

frmStack::frmStack(CallStack &stack, QWidget *parent)
    : GridWindow(QStringLiteral("Stack"), parent), mStack(stack)
{
    resize(260, 420);
    QTableWidget *g = grid();
    g->setRowCount(CallStack::kRows);
    g->setColumnCount(3);
    // Narrow columns for the row number and the marker, sized to the font.
    g->setColumnWidth(0, fontMetrics().horizontalAdvance(QStringLiteral("249")) + 12);
    g->setColumnWidth(1, fontMetrics().horizontalAdvance(QStringLiteral("SP >")) + 12);
    g->horizontalHeader()->setStretchLastSection(true);
    for (int row = 0; row < CallStack::kRows; ++row) {
        for (int column = 0; column < 3; ++column) {
            auto *item = new QTableWidgetItem;
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            if (column < 2)
                item->setBackground(QColor(0xC0, 0xC0, 0xC0));
            g->setItem(row, column, item);
        }
        g->item(row, 0)->setText(QString::number(row));
    }
    connect(&mStack, &CallStack::changed, this, &frmStack::scheduleRefresh);
    refresh();
}

void frmStack::refresh()
{
    QTableWidget *g = grid();
    for (int row = 0; row < CallStack::kRows; ++row) {
        g->item(row, 1)->setText(row == mStack.Sp() ? QStringLiteral("SP >") : QString());
        g->item(row, 2)->setText(mStack.entry(row));
    }
    // Keep the top entry in sight.
    g->scrollToItem(g->item(std::clamp(mStack.Sp(), 0, CallStack::kRows - 1), 2));
}
