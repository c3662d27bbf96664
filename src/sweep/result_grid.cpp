#include "sweep/result_grid.h"

#include <algorithm>
#include <cmath>
#include <limits>

std::optional<double> record_value(const SweepRecord& r, QChar letter) {
    switch (letter.unicode()) {
        case 0x03BB:
            return r[0];  // λ
        case 0x03C3:
            return r[1];  // σ
        case 0x03B3:
            return r[2];  // γ
        case 0x03B2:
            return 1 - r[3];  // β
        default:
            return std::nullopt;
    }
}

namespace {
// grid values agree to far below the three decimals the fields show
double key(double v) {
    return std::round(v * 1e9) / 1e9;
}

QVector<double> distinct(const QVector<SweepRecord>& records, QChar letter) {
    QVector<double> v;
    for (const SweepRecord& r : records)
        if (const auto x = record_value(r, letter)) v.append(key(*x));
    std::sort(v.begin(), v.end());
    v.erase(std::unique(v.begin(), v.end()), v.end());
    return v;
}
}  // namespace

ResultGrid result_grid(const QVector<SweepRecord>& records, QChar x_letter, QChar y_letter,
                       int z_index) {
    ResultGrid g;
    g.xs = distinct(records, x_letter);
    if (!y_letter.isNull()) g.ys = distinct(records, y_letter);
    const int rows = g.ys.isEmpty() ? 1 : g.ys.size();
    g.z = QVector<double>(g.xs.size() * rows, std::numeric_limits<double>::quiet_NaN());
    for (const SweepRecord& r : records) {
        const auto x = record_value(r, x_letter);
        const double z = r[size_t(z_index)];
        if (!x || std::isnan(z)) continue;
        const int ix = int(std::lower_bound(g.xs.begin(), g.xs.end(), key(*x)) - g.xs.begin());
        int iy = 0;
        if (!g.ys.isEmpty()) {
            const auto y = record_value(r, y_letter);
            if (!y) continue;
            iy = int(std::lower_bound(g.ys.begin(), g.ys.end(), key(*y)) - g.ys.begin());
        }
        double& cell = g.z[ix + iy * g.xs.size()];
        if (std::isnan(cell) || z < cell) cell = z;
    }
    return g;
}
