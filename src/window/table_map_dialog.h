#pragma once

#include <QDialog>
#include <array>

#include "observed/published_table.h"

class QCheckBox;
class QComboBox;

// The small dialog of an import from a published table: which column is the date, the
// confirmed, cured and deaths (each cumulative or daily), which rows are the region's, and
// whether gaps are filled.
class TableMapDialog : public QDialog {
    Q_OBJECT

  public:
    TableMapDialog(QWidget* parent, const QString& title, const TableLayout& layout,
                   const TableMapping& first);
    TableMapping mapping() const;

    // the choosers, for whoever drives the dialog
    QComboBox* date_column;
    std::array<QComboBox*, 3> series_columns;  // confirmed, cured, deaths
    std::array<QCheckBox*, 3> daily;
    QComboBox* key_column;
    QComboBox* key_value;
    QCheckBox* fill;

  private:
    void key_values();  // the chosen key column's values

    TableLayout layout_;
};
