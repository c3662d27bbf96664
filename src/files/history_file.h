#pragma once

#include <QString>
#include <QStringList>
#include <QVector>
#include <array>
#include <optional>

// The population header of a parameter history file: "# total:..;easy_infect:..;...". Gives
// the six values by position, or nothing when a piece has no ":" or fewer than six remain.
std::optional<QStringList> history_header_values(const QString& line);

QString history_header_line(const QStringList& six_fields);  // without the "# "
extern const char* const history_column_titles;

struct TableRead;

// The rates λ, σ, γ, α, μ, k1, k2, k3 of one table row (columns 2 to 9).
using RateRow = std::array<double, 8>;
RateRow rates_of(const TableRead& table, int row);

// Rows 1 on as runs of equal rates: the rates and the number of rows they hold for.
struct RateRun {
    RateRow rates;
    int days;
};
QVector<RateRun> rate_runs(const TableRead& table);
