#pragma once

#include <QChar>
#include <QVector>
#include <optional>

#include "sweep/sweep_state.h"

// The value a record holds for a swept variable: λ, σ, γ, or β = 1 − α.
std::optional<double> record_value(const SweepRecord& r, QChar letter);

// A result kind over one or two swept variables. For each grid cell z is the smallest result
// of the records there (over every other swept variable); NaN where no record has a number.
struct ResultGrid {
    QVector<double> xs, ys;  // the distinct values, ascending; ys empty for a curve over x
    QVector<double> z;       // z[ix + iy * xs.size()]
    double at(int ix, int iy = 0) const { return z[ix + iy * xs.size()]; }
};

// z_index is 5 for the weighted error, 6 for the severity. y_letter null: a curve over x.
ResultGrid result_grid(const QVector<SweepRecord>& records, QChar x_letter, QChar y_letter,
                       int z_index);
