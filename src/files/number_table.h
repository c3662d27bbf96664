#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>
#include <QVector>
#include <limits>

// Whitespace-separated numeric tables with "#" comments, the form of every data file.

struct TableRead {
    QVector<QVector<double>> columns;  // the first min_columns columns, each `rows` long
    int rows = 0;
    int error_line = 0;          // 1-based line of the first fault, 0 when the table is good
    QString error;               // why, for the trace line
    bool too_many_rows = false;  // the fault is more rows than were allowed

    bool ok() const { return error_line == 0 && error.isEmpty(); }
};

// Reads a table from text given piece by piece as it arrives (a line may be cut anywhere),
// keeping only the numbers and the line being read, so a file costs what its numbers need.
// Skips the first `skip_lines` lines; drops everything from a "#" to the end of its line and
// the lines left blank; reads every other line as a row of decimal numbers separated by
// blanks or tabs. Every row must have the same number of columns, at least min_columns; there
// must be at least min_rows rows and at most max_rows. Only the first min_columns columns are
// kept, so what a row costs is known before the file is read. The first fault ends the reading.
class TableReader {
  public:
    // characters of numbers one line may hold, a run of blanks counted once; a longer line is a
    // fault, not read whole
    static constexpr int max_line = 1 << 20;

    TableReader(int skip_lines, int min_columns, int min_rows,
                qint64 max_rows = std::numeric_limits<int>::max() - 1);
    void feed(QStringView text);
    bool failed() const { return !t_.error.isEmpty(); }
    TableRead finish();  // the last line, then the row count; the table, empty on a fault

  private:
    void take(QStringView piece);
    void end_line();
    void fail(const QString& why);

    const int skip_lines_, min_columns_, min_rows_;
    const qint64 max_rows_;
    int line_ = 0;       // 0-based index of the line being read
    QString numbers_;    // of the line being read, up to its "#"
    int compacted_ = 0;  // the start of numbers_ whose blank runs are single blanks
    bool in_comment_ = false;
    int columns_ = -1;
    TableRead t_;
};

// The whole text at once.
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
