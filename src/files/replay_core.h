#pragma once

#include <QString>
#include <QStringList>
#include <optional>

#include "model/model_state.h"

// A parameter history replayed on the model alone, as the window replays it: the population
// of the header, the first row's rates on day 0, then each run of rows with equal rates. Rates
// go through the fields' three decimals and their rules (σ below 1e-7 is 0.25, α outside 0..1
// is 1, a gain is capped at 1 / its rate); the infectious latent period is on.
struct Replay {
    ModelState state;
    QString error;           // why the file cannot be replayed; the state is then empty
    int file_days = 0;       // the days the file records
    bool cut_short = false;  // a stop rule or an overflow ended it before the file's last day
};
Replay replay_history(const QString& text);
// The same from the header line and the table read from the file.
struct TableRead;
Replay replay_history(const QString& header_line, const TableRead& table);

// The data table of the export: the day column and the chosen series, as "导出" writes it
// (a CSV with one header cell per column when csv).
enum class ExportColumn { S, E, I, I_cumulative, R, H, D };
QString data_table_text(const ModelState& s, const QVector<ExportColumn>& columns, bool csv);
