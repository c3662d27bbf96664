#pragma once

#include <QString>
#include <QVector>
#include <optional>

#include "files/number_table.h"
#include "files/replay_core.h"
#include "observed/fit_measures.h"

// The command line's work on a replayed history: its data table, the observed data beside it
// and the report of "计算误差".

// The series named in a list of S, E, I, I', R, H, D.
std::optional<QVector<ExportColumn>> parse_columns(const QString& list);
// Five numbers, comma-separated.
std::optional<Weights> parse_weights(const QString& text);

// A table read from a file with no more rows than the memory holds at `bytes_each` a row;
// nothing, and the failure said (its status in `status`), when it cannot be.
std::optional<TableRead> read_table(const QString& path, int min_columns, int min_rows,
                                    qint64 bytes_each, int* status);

// How a published table is read: its columns by name, the region's rows, gaps filled or not.
struct TableOptions {
    QString map, key;
    bool fill = false;
};
// Reads an observed data file, or a published table, into the replayed run; 0, or the exit
// status of the failure.
int load_observed(Replay& r, const QString& observed, const TableOptions& o);

// The report of "计算误差" for the replayed run.
int report_error(const Replay& r, const Weights& weights, const QString& days_text);
// The data table of the replayed run, to a file or to standard output ("-").
int write_table(const Replay& r, const QVector<ExportColumn>& columns, const QString& export_to);
