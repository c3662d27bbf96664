#pragma once

#include <QObject>
#include <QString>
#include <functional>

class QTableWidget;

// Keeps a table's cells only for the rows in view and a page above and below: they are made
// as rows scroll or resize into view and dropped as they leave it, so a table of a million
// rows holds a few hundred items. The owner sets the row count and says where a cell's text
// comes from; a null text makes no cell.
class ShownRows : public QObject {
  public:
    using Text = std::function<QString(int row, int column)>;
    ShownRows(QTableWidget* table, int columns, Text text);

    void clear();  // drops every cell, as when the values behind the rows change
    void fill();   // makes the missing cells of the rows in view
    int first_row() const { return first_; }
    int end_row() const { return end_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QTableWidget* table_;
    QObject* viewport_;
    int columns_;
    Text text_;
    int first_ = 0, end_ = 0;  // the rows that hold cells
};
