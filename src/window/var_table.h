#pragma once

#include <QTableWidget>

// The columns of the sweep variable table.
enum VarColumn { col_update, col_name, col_range, col_times, col_step, col_now, col_done };

// A cell's text; empty where the cell has no item.
inline QString cell_text(const QTableWidget* t, int row, int column) {
    const QTableWidgetItem* item = t->item(row, column);
    return item ? item->text() : QString();
}
