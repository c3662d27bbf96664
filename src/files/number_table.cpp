#include "files/number_table.h"

#include "app/text_format.h"

namespace {
bool is_blank(QChar c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v';
}

QVector<QStringRef> cells_of(const QStringRef& line) {
    QVector<QStringRef> cells;
    int i = 0;
    const int n = line.size();
    while (i < n) {
        while (i < n && is_blank(line[i])) ++i;
        const int start = i;
        while (i < n && !is_blank(line[i])) ++i;
        if (i > start) cells.append(line.mid(start, i - start));
    }
    return cells;
}
}  // namespace

TableRead read_number_table(const QString& text, int skip_lines, int min_columns, int min_rows) {
    TableRead t;
    const QVector<QStringRef> lines = text.splitRef('\n');
    int columns = -1;
    for (int i = skip_lines; i < lines.size(); ++i) {
        QStringRef line = lines[i];
        const int hash = line.indexOf('#');
        if (hash >= 0) line = line.left(hash);
        const QVector<QStringRef> cells = cells_of(line);
        if (cells.isEmpty()) continue;
        const auto fail = [&](const QString& why) {
            t.rows.clear();
            t.error_line = i + 1;
            t.error = why;
            return t;
        };
        if (columns >= 0 && cells.size() != columns)
            return fail(
                QString("%1 columns where the rows before have %2").arg(cells.size()).arg(columns));
        if (cells.size() < min_columns)
            return fail(
                QString("%1 columns, at least %2 needed").arg(cells.size()).arg(min_columns));
        columns = cells.size();
        QVector<double> row;
        row.reserve(columns);
        for (const QStringRef& cell : cells) {
            const auto v = read_decimal(cell);
            if (!v) return fail(QString("\"%1\" is not a number").arg(cell.toString()));
            row.append(*v);
        }
        t.rows.append(row);
    }
    if (t.rows.size() < min_rows) {
        t.error_line = lines.size();
        t.error = QString("%1 data rows, at least %2 needed").arg(t.rows.size()).arg(min_rows);
        t.rows.clear();
    }
    return t;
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
            out += forms[c] == CellForm::whole ? fmt_trunc(v) : fmt_fixed(v, 3);
        }
        out += row_end;
        out += QLatin1Char('\n');
    }
    return out;
}
