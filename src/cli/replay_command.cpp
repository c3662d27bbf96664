/*
 * Works on a replayed run: parses the column and weight lists, loads observed data beside the run,
 * and writes the error report or the data table. load_observed has to come before report_error,
 * since it fills the r.state that the report is made from; write_table takes its rows from the
 * same state. The functions that return int give 0 or the status of a failure already said, so a
 * caller only passes it on, while the two parsers return nothing and leave the message to the
 * caller.
 */
#include "cli/replay_command.h"

#include <QFileInfo>
#include <QTextCodec>
#include <cmath>

#include "cli/output.h"
#include "common/memory_budget.h"
#include "common/text_format.h"
#include "files/number_table.h"
#include "files/text_file.h"
#include "observed/error_report.h"
#include "observed/table_import.h"

std::optional<QVector<ExportColumn>> parse_columns(const QString& list) {
    QVector<ExportColumn> out;
    for (const QString& name : list.split(',')) {
        const QString n = name.trimmed();
        if (n == "S")
            out << ExportColumn::S;
        else if (n == "E")
            out << ExportColumn::E;
        else if (n == "I")
            out << ExportColumn::I;
        else if (n == "I'")
            out << ExportColumn::I_cumulative;
        else if (n == "R")
            out << ExportColumn::R;
        else if (n == "H")
            out << ExportColumn::H;
        else if (n == "D")
            out << ExportColumn::D;
        else
            return std::nullopt;
    }
    return out;
}

std::optional<Weights> parse_weights(const QString& text) {
    const QStringList pieces = text.split(',');
    // split() keeps empty pieces, so "1,1,1,0,1," has six and is refused, as is a list of four.
    if (pieces.size() != 5) return std::nullopt;
    Weights w{};
    for (int k = 0; k < 5; ++k) {
        const auto v = read_decimal(pieces[k]);
        if (!v) return std::nullopt;
        w[size_t(k)] = *v;
    }
    return w;
}

// A table read from a file with no more rows than the memory holds at `bytes_each` a row;
// nothing, and the failure said, when it cannot be.
std::optional<TableRead> read_table(const QString& path, int min_columns, int min_rows,
                                    qint64 bytes_each, int* status) {
    TableReader reader(1, min_columns, min_rows, count_that_fits(bytes_each));
    if (const ReadFault fault = read_table_file(path, reader); fault != ReadFault::none) {
        *status = fail(QString("%1: %2").arg(path, read_fault_text(fault)));
        return std::nullopt;
    }
    TableRead table = reader.finish();
    // Only the cap on rows is checked here; anything else the table reports is left to the caller.
    if (table.too_many_rows) {
        *status = fail(QString("%1: %2").arg(path, table.error));
        return std::nullopt;
    }
    return table;
}

// Reads an observed data file, or a published table, into the replayed run; 0, or the exit
// status of the failure.
int load_observed(Replay& r, const QString& observed, const TableOptions& o) {
    // three numbers a row, their differences and the columns' growth
    constexpr qint64 bytes_each = 64;
    // The first line is read ahead because it is needed twice: by read_observed_file and, for a
    // published table, to find the separator. value(0) stands in with an empty string where there
    // is no line.
    const auto head = read_head_lines(observed, 1);
    if (!head) return fail(QString("%1: cannot be read or decoded").arg(observed));
    const ObservedFile read =
        read_observed_file(observed, head->value(0), count_that_fits(bytes_each));
    if (read.fault != ReadFault::none)
        return fail(QString("%1: %2").arg(observed, read_fault_text(read.fault)));
    // A file of numbers has no column names for --map to refer to. --key and --fill need no test
    // of their own here, as the option table admits them only with --map.
    if (!read.table) {
        if (!o.map.isEmpty())
            return fail(QString("--map: %1 is a file of numbers, not a table with a header row")
                            .arg(observed));
        if (read.numbers.too_many_rows)
            return fail(QString("%1: %2").arg(observed, read.numbers.error));
        QString why;
        if (!take_observed(read.numbers, r.state, &why))
            return fail(QString("%1: %2").arg(observed, why));
        return 0;
    }
    const QChar separator = table_separator(observed, head->value(0));
    ReadFault fault = ReadFault::none;
    // the names are enough here: a key is given, not chosen from a list
    const auto layout = read_table_header(observed, separator, &fault);
    if (!layout) return fail(QString("%1: %2").arg(observed, read_fault_text(fault)));
    if (!layout->ok()) return fail(QString("%1: %2").arg(observed, layout->detail));
    if (o.map.isEmpty())
        return fail(QString("%1 is a table with a header row: say which columns hold what with "
                            "--map date=COLUMN,confirmed=COLUMN,cured=COLUMN,deaths=COLUMN (its "
                            "columns: %2)")
                        .arg(observed, shown_names(layout->names)));
    QString why;
    auto mapping = mapping_named(o.map, layout->names, &why);
    if (!mapping) return fail(QString("--map: %1").arg(why));
    // key_named gets the address of the mapping inside the optional, so the region's filter
    // becomes part of what read_table_series is given.
    if (!o.key.isEmpty() && !key_named(o.key, layout->names, &*mapping, &why))
        return fail(QString("--key: %1").arg(why));
    // Has to be set before the series is read, since the mapping carries the choice to the reader.
    mapping->fill = o.fill;
    const auto series =
        read_table_series(observed, separator, *mapping, count_that_fits(bytes_each), &fault);
    if (!series) return fail(QString("%1: %2").arg(observed, read_fault_text(fault)));
    if (!series->ok()) {
        // The hint is added only for the two faults that filling can cure, and not when --fill was
        // given already.
        const bool fillable =
            series->fault == TableFault::empty_cell || series->fault == TableFault::missing_days;
        return fail(
            QString("%1: %2%3")
                .arg(observed, series->detail,
                     fillable && !o.fill ? " (--fill carries the last value forward)" : ""));
    }
    // The state is touched only here, after each check has passed, so a refused table leaves the
    // replayed run as it was.
    take_series(*series, r.state);
    return 0;
}

// The report of "计算误差" for the replayed run.
int report_error(const Replay& r, const Weights& weights, const QString& days_text) {
    const auto days = read_decimal(days_text);
    // A fraction is cut, not rounded: 7.9 reports on 7 days, while 0.9 becomes 0 and is refused.
    if (!days || std::trunc(*days) < 1)
        return fail(
            QString("--days: %1 is not a number of days of at least 1").arg(quoted(days_text)));
    // The cap comes before the conversion: a double beyond the range of int, such as 1e12, must
    // not be converted, and becomes 1000000000 days.
    const ErrorReport e = error_report(r.state, int(std::min(std::trunc(*days), 1e9)), weights);
    if (!e.refusal.isEmpty()) return fail(e.refusal);
    return write_out(e.recent + QStringLiteral(" / ") + e.whole + '\n');
}

// The data table of the replayed run, to a file or to standard output.
int write_table(const Replay& r, const QVector<ExportColumn>& columns, const QString& export_to) {
    if (export_to == "-") return write_out(data_table_text(r.state, columns, false));
    // a CSV is for a spreadsheet: UTF-8, as "导出" writes it
    const bool csv = export_to.endsWith(".csv", Qt::CaseInsensitive);
    // what the name holds afterwards, said truly: the old file whole, or nothing new
    const QFileInfo before(export_to);
    // Looked up before the write, because afterwards the old state of the name can no longer be
    // told. Something that exists but is no regular file, a directory for instance, gets no
    // remark.
    const QString kept = before.isFile()   ? QStringLiteral(" (it holds what it held before)")
                         : before.exists() ? QString()
                                           : QStringLiteral(" (no file was made)");
    WriteFault fault = WriteFault::none;
    if (write_text_file(export_to, data_table_text(r.state, columns, csv),
                        csv ? QTextCodec::codecForName("UTF-8") : nullptr, &fault))
        return 0;
    // These two faults get their own message, as the file is refused for the link's owner and
    // place and not for a failed write.
    if (fault == WriteFault::foreign_link || fault == WriteFault::foreign_link_on_path)
        return fail(QString("%1: %2 a link in a folder others may write (sticky), made by another "
                            "user; it is not followed (no file was written)")
                        .arg(export_to, fault == WriteFault::foreign_link ? QStringLiteral("is")
                                                                          : "leads through"));
    return fail(QString("%1: cannot be written%2").arg(export_to, kept));
}
