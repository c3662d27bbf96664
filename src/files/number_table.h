#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

// Whitespace-separated numeric tables with "#" comments, the form of every data file.

struct TableRead {
    QVector<QVector<double>> rows;
    int error_line = 0;  // 1-based line of the first fault, 0 when the table is good
    QString error;       // why, for the trace line

    bool ok() const { return error_line == 0 && error.isEmpty(); }
};

// Skips the first `skip_lines` lines; drops everything from a "#" to the end of its line and
// the lines left blank; reads every other line as a row of decimal numbers separated by
// blanks or tabs. Every row must have the same number of columns, at least min_columns, and
// there must be at least min_rows rows.
TableRead read_number_table(const QString& text, int skip_lines, int min_columns, int min_rows);

// One cell form per column.
enum class CellForm {
    whole,  // "%d"
    fixed3  // "%.3f"
};

// "# " before every comment line, then one line per row: the cells joined by `separator`,
// followed by `row_end`. Columns are given as series of equal length.
QString write_number_table(const QStringList& comments,
                           const QVector<const QVector<double>*>& columns,
                           const QVector<CellForm>& forms, const QString& separator,
                           const QString& row_end);
