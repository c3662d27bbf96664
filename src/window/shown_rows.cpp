/*
 * Keeps table items just for a window of rows around the view. Scrolling, a changed scroll range
 * and a resized or shown viewport all lead to fill, which drops the cells outside the new window
 * and makes the missing ones inside it. first_ and end_ record the half-open range that may hold
 * cells, and both fill and clear rely on it to find what to delete.
 */
#include "window/shown_rows.h"

#include <QEvent>
#include <QHeaderView>
#include <QScrollBar>
#include <QTableWidget>
#include <algorithm>

ShownRows::ShownRows(QTableWidget* table, int columns, Text text)
    : QObject(table),
      table_(table),
      viewport_(table->viewport()),
      columns_(columns),
      text_(std::move(text)) {
    QScrollBar* bar = table->verticalScrollBar();
    connect(bar, &QScrollBar::valueChanged, this, &ShownRows::fill);
    connect(bar, &QScrollBar::rangeChanged, this, &ShownRows::fill);
    viewport_->installEventFilter(this);
}

bool ShownRows::eventFilter(QObject* watched, QEvent* event) {
    // the viewport is known from the start: a table being destroyed is no longer one to ask
    if (watched == viewport_ && (event->type() == QEvent::Resize || event->type() == QEvent::Show))
        fill();
    // False lets the viewport handle the event as usual.
    return false;
}

void ShownRows::clear() {
    const int columns = std::min(table_->columnCount(), columns_);
    const int end = std::min(end_, table_->rowCount());
    // takeItem gives up the table's ownership, so the item must be deleted here; deleting the null
    // of an empty cell does nothing.
    for (int i = first_; i < end; ++i)
        for (int j = 0; j < columns; ++j) delete table_->takeItem(i, j);
    first_ = end_ = 0;
}

void ShownRows::fill() {
    const int rows = table_->rowCount();
    const int columns = std::min(table_->columnCount(), columns_);
    if (rows == 0 || columns == 0) return clear();
    const int row_height = std::max(1, table_->verticalHeader()->defaultSectionSize());
    // A 300 pixel view with 30 pixel rows gives a page of 12. With row 100 on top, rows 88 to 123
    // hold cells.
    const int page = table_->viewport()->height() / row_height + 2;
    int top = table_->rowAt(0);
    if (top < 0) top = std::clamp(table_->verticalScrollBar()->value(), 0, rows - 1);
    const int first = std::max(0, top - page);
    const int end = std::min(rows, top + 2 * page);
    // the rows that left the view give up their cells
    for (int i = first_; i < std::min(end_, rows); ++i) {
        if (i >= first && i < end) continue;
        for (int j = 0; j < columns; ++j) delete table_->takeItem(i, j);
    }
    for (int i = first; i < end; ++i) {
        for (int j = 0; j < columns; ++j) {
            // Existing cells are not refreshed, so changed values need clear before fill.
            if (table_->item(i, j)) continue;
            const QString text = text_(i, j);
            if (text.isNull()) continue;
            auto* item = new QTableWidgetItem;
            item->setData(Qt::DisplayRole, text);
            table_->setItem(i, j, item);
        }
    }
    first_ = first;
    end_ = end;
}
