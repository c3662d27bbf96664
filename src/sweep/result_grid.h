#pragma once

#include <QVector>

#include "sweep/swept_rates.h"

// A result kind over one or two swept variables. For each grid cell z is the smallest result
// of the records there (over every other swept variable); NaN where no record has a number.
struct ResultGrid {
    QVector<double> xs, ys;  // the distinct values, ascending; ys empty for a curve over x
    QVector<double> z;       // z[ix + iy * xs.size()]
    double at(int ix, int iy = 0) const { return z[ix + iy * xs.size()]; }
};

// The result kinds a record holds.
using ResultKind = double SweepRecord::*;

// y null: a curve over x.
ResultGrid result_grid(const QVector<SweepRecord>& records, const SweptRate& x, const SweptRate* y,
                       ResultKind z);
