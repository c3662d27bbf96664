/*
 * Plain passes over a series of daily values, giving its maximum or its steps.
 */
#include "model/series_stats.h"

#include <algorithm>
#include <cmath>

double largest(const QVector<double>& v) {
    double m = 0;
    bool any = false;
    for (double x : v) {
        if (std::isnan(x)) continue;
        // The first number is taken whatever its sign, so -3, -1 gives -1, not 0.
        if (!any || x > m) m = x;
        any = true;
    }
    return m;
}

QVector<double> differences(const QVector<double>& v) {
    QVector<double> d;
    // An empty series would otherwise ask for -1 places.
    d.reserve(std::max(0, v.size() - 1));
    for (int i = 1; i < v.size(); ++i) d.append(v[i] - v[i - 1]);
    return d;
}
