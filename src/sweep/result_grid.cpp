/*
 * Turns sweep records into a table over one or two variables by collecting each axis's distinct
 * values and keeping the smallest result that falls in each cell.
 */
#include "sweep/result_grid.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {
// grid values agree to far below the three decimals the fields show
double key(double v) {
    // Values that differ only by floating-point noise become equal: 0.1 + 0.2 and 0.3 get the same
    // key.
    return std::round(v * 1e9) / 1e9;
}

QVector<double> distinct(const QVector<SweepRecord>& records, const SweptRate& rate) {
    QVector<double> v;
    for (const SweepRecord& r : records) v.append(key(value_in(r, rate)));
    std::sort(v.begin(), v.end());
    v.erase(std::unique(v.begin(), v.end()), v.end());
    return v;
}
}  // namespace

ResultGrid result_grid(const QVector<SweepRecord>& records, const SweptRate& x, const SweptRate* y,
                       ResultKind z_kind) {
    ResultGrid g;
    g.xs = distinct(records, x);
    if (y) g.ys = distinct(records, *y);
    const int rows = g.ys.isEmpty() ? 1 : g.ys.size();
    g.z = QVector<double>(g.xs.size() * rows, std::numeric_limits<double>::quiet_NaN());
    for (const SweepRecord& r : records) {
        const double z = r.*z_kind;
        if (std::isnan(z)) continue;
        // The search finds an exact match, since the axis was built from the same keys of the same
        // records.
        const int ix =
            int(std::lower_bound(g.xs.begin(), g.xs.end(), key(value_in(r, x))) - g.xs.begin());
        const int iy =
            y ? int(std::lower_bound(g.ys.begin(), g.ys.end(), key(value_in(r, *y))) - g.ys.begin())
              : 0;
        double& cell = g.z[ix + iy * g.xs.size()];
        // A NaN cell is still empty and needs its own test, as z < NaN is false.
        if (std::isnan(cell) || z < cell) cell = z;
    }
    return g;
}
