/*
 * Reads and writes the population header of a history file, and turns its table into rates per row
 * and runs of equal rows. Header values go by position: the names before the colons are not
 * checked.
 */
#include "files/history_file.h"

#include "files/number_table.h"

// the file's own line, in Chinese in every language
const char* const history_column_titles =
    "天数,感染率,发病率,移除率,治愈率,返易感率,隔离度,收容提升,治愈提升";

std::optional<QStringList> history_header_values(const QString& line) {
    QString text = line;
    text.remove('#');
    QStringList values;
    for (const QString& piece : text.split(';')) {
        const int colon = piece.indexOf(':');
        if (colon < 0) return std::nullopt;
        // the text after the first ":", up to a further ":" if any
        values << piece.mid(colon + 1).section(':', 0, 0);
    }
    if (values.size() < 6) return std::nullopt;
    return values.mid(0, 6);
}

QString history_header_line(const QStringList& f) {
    return QStringLiteral("total:%1;easy_infect:%2;dog_num:%3;wolf_num:%4;lion_num:%5;death_num:%6")
        .arg(f.value(0), f.value(1), f.value(2), f.value(3), f.value(4), f.value(5));
}

RateRow rates_of(const TableRead& table, int row) {
    RateRow r;
    // Column 0 is skipped, so the table must have been read with at least nine columns.
    for (int k = 0; k < 8; ++k) r[size_t(k)] = table.columns[k + 1][row];
    return r;
}

QVector<RateRun> rate_runs(const TableRead& table) {
    QVector<RateRun> runs;
    for (int i = 1; i < table.rows; ++i) {
        const RateRow r = rates_of(table, i);
        // Only neighbouring rows are joined, by exact equality: rows 1 to 4 with rates A, A, B, A
        // give A for 2 days, B for 1, A for 1.
        if (!runs.isEmpty() && runs.last().rates == r)
            ++runs.last().days;
        else
            runs.append({r, 1});
    }
    return runs;
}
