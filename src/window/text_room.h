#pragma once

#include <QObject>
#include <QString>

class QPushButton;
class QTableWidget;

// What a text needs to show whole is measured as the style draws it: a push button's label
// area, a header section less its margins, a cell less its focus margins.

// A push button never narrower than its text: its minimum width grows to what the text needs.
void keep_text_width(QPushButton* button, int form_minimum);

// Widens a table's column to what its header or the text needs, at most to the table's
// width; never narrows it.
void widen_column_for(QTableWidget* table, int column, const QString& text);
// The same for a cell's new text alone, where the header's need is already met: one text
// measured, as a sweep writes cells point by point.
void widen_column_for_cell(QTableWidget* table, int column, const QString& text);

// Sets every column of a table to what its header and its widest cell need, each at most the
// table's width: the columns take no more room than their texts.
void fit_columns_to_text(QTableWidget* table);

// Draws a button's text at the largest size up to the form's that fits the button: whenever
// the button is resized, and on refit() after its text changed.
class FitFont : public QObject {
  public:
    explicit FitFont(QPushButton* button);
    void refit();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QPushButton* button_;
    double largest_;  // the form's point size
};
