/*
 * Creates one row of cells per stack entry up front, then rewrites just the marker and entry texts
 * when the stack reports a change. The cells must exist before the first refresh, which uses them
 * without a null check.
 */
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
        g->setItem(row, 0, cell(QString::number(row), true));
        g->setItem(row, 1, cell(QString(), true));
        g->setItem(row, 2, cell(QString(), false));
    }
    // The signal covers later changes; the direct call shows what the stack already holds.
    connect(&mStack, &CallStack::changed, this, &frmStack::scheduleRefresh);
    refresh();
}

void frmStack::refresh()
{
    QTableWidget *g = grid();
    for (int row = 0; row < CallStack::kRows; ++row) {
        // An Sp outside the rows, say -1, marks no row; the scroll below clamps it to row 0, since
        // item(-1, 2) would be null.
        g->item(row, 1)->setText(row == mStack.Sp() ? QStringLiteral("SP >") : QString());
        g->item(row, 2)->setText(shownInCell(mStack.entry(row)));
    }
    // Keep the top entry in sight.
    g->scrollToItem(g->item(std::clamp(mStack.Sp(), 0, CallStack::kRows - 1), 2));
}
