/*
 * Parses numeric tables that arrive in pieces, and writes series out as such tables. feed() cuts
 * the text at line breaks, take() gathers the number part of the current line and end_line() turns
 * it into a row; the gathered text, the comment flag and the line counter carry over from piece to
 * piece. finish() must follow the last piece, because it closes the last line and checks the row
 * count. After fail() no further text is taken in.
 */
#include "files/number_table.h"

#include "common/text_format.h"

#include <algorithm>

namespace {
bool is_blank(QChar c) {
    // Counting \r as a blank lets lines ending in \r\n read like those ending in \n.
    return c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v';
}

// The cells are views into the line, valid only while its text is neither changed nor cleared.
QVector<QStringView> cells_of(QStringView line) {
    QVector<QStringView> cells;
    qsizetype i = 0;
    const qsizetype n = line.size();
    while (i < n) {
        while (i < n && is_blank(line[i])) ++i;
        const qsizetype start = i;
        while (i < n && !is_blank(line[i])) ++i;
        if (i > start) cells.append(line.mid(start, i - start));
    }
    return cells;
}
}  // namespace

TableReader::TableReader(int skip_lines, int min_columns, int min_rows, qint64 max_rows)
    : skip_lines_(skip_lines),
      min_columns_(min_columns),
      min_rows_(min_rows),
      max_rows_(std::min<qint64>(max_rows, std::numeric_limits<int>::max() - 1)) {}

void TableReader::fail(const QString& why) {
    t_.columns.clear();
    t_.error_line = line_ + 1;
    t_.error = why;
}

void TableReader::feed(QStringView text) {
    qsizetype i = 0;
    while (i < text.size() && !failed()) {
        const qsizetype nl = text.indexOf(QLatin1Char('\n'), i);
        take(text.mid(i, (nl < 0 ? text.size() : nl) - i));
        // Without a line break the line stays open, and the next piece continues it.
        if (nl < 0) break;
        end_line();
        i = nl + 1;
    }
}

void TableReader::take(QStringView piece) {
    // Skipped lines are not gathered, but end_line() still counts them, so error lines refer to
    // the whole text.
    if (line_ < skip_lines_ || in_comment_ || failed()) return;
    const qsizetype hash = piece.indexOf(QLatin1Char('#'));
    if (hash >= 0) {
        piece = piece.left(hash);
        in_comment_ = true;
    }
    numbers_.append(piece);
    if (numbers_.size() <= max_line) return;
    // a run of blanks counts as one: a wide layout is no long line (what was compacted before
    // stays so)
    QChar* const c = numbers_.data();
    // Looking back at c[kept - 1] also joins a blank run split between two pieces: "1 " followed
    // by "  2" becomes "1 2".
    int kept = compacted_;
    for (int i = compacted_; i < numbers_.size(); ++i) {
        const bool blank = is_blank(c[i]);
        if (blank && kept > 0 && c[kept - 1] == ' ') continue;
        c[kept++] = blank ? QChar(' ') : c[i];
    }
    numbers_.truncate(kept);
    compacted_ = kept;
    if (numbers_.size() > max_line) fail(QString("longer than %1 characters").arg(max_line));
}

void TableReader::end_line() {
    const QVector<QStringView> cells = cells_of(numbers_);
    if (!cells.isEmpty() && !failed()) {
        if (columns_ >= 0 && cells.size() != columns_)
            return fail(QString("%1 columns where the rows before have %2")
                            .arg(cells.size())
                            .arg(columns_));
        if (cells.size() < min_columns_)
            return fail(
                QString("%1 columns, at least %2 needed").arg(cells.size()).arg(min_columns_));
        // Tested before the row is added, so exactly max_rows_ rows still pass.
        if (t_.rows >= max_rows_) {
            t_.too_many_rows = true;
            return fail(QString("too many rows for the memory: about %1 fit").arg(max_rows_));
        }
        if (columns_ < 0) {
            columns_ = cells.size();
            // With min_columns_ 3, a file of 9 columns keeps 3; with 0 it keeps 1.
            t_.columns.resize(std::min(columns_, std::max(min_columns_, 1)));
        }
        // every cell must be a number; the columns beyond those needed are not kept
        for (int c = 0; c < columns_; ++c) {
            const auto v = read_decimal(cells[c]);
            if (!v) return fail(QString("%1 is not a number").arg(quoted(cells[c])));
            if (c < t_.columns.size()) t_.columns[c].append(*v);
        }
        ++t_.rows;
    }
    numbers_.clear();
    compacted_ = 0;
    in_comment_ = false;
    ++line_;
}

TableRead TableReader::finish() {
    if (!failed()) {
        // The last line may lack its line break. After a final break the open line is empty and
        // adds no row.
        end_line();
        // the line count of the text: the last line is the one after the last line break
        --line_;
    }
    if (!failed() && t_.rows < min_rows_)
        fail(QString("%1 data rows, at least %2 needed").arg(t_.rows).arg(min_rows_));
    if (!t_.ok()) {
        t_.columns.clear();
        t_.rows = 0;
    }
    return t_;
}

TableRead read_number_table(const QString& text, int skip_lines, int min_columns, int min_rows) {
    TableReader reader(skip_lines, min_columns, min_rows);
    reader.feed(text);
    return reader.finish();
}

QString write_number_table(const QStringList& comments,
                           const QVector<const QVector<double>*>& columns,
                           const QVector<CellForm>& forms, const QString& separator,
                           const QString& row_end) {
    QString out;
    for (const QString& c : comments) out += QStringLiteral("# ") + c + QLatin1Char('\n');
    const int rows = columns.isEmpty() ? 0 : columns.first()->size();
    out.reserve(out.size() + rows * (columns.size() * 12 + 2));
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns.size(); ++c) {
            if (c > 0) out += separator;
            const double v = (*columns[c])[r];
            // A value of 2.9 is written as 2 in whole form and as 2.900 in fixed3.
            out += forms[c] == CellForm::whole ? fmt_trunc(v) : fmt_fixed(v, 3);
        }
        out += row_end;
        out += QLatin1Char('\n');
    }
    return out;
}
