#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

// Plain: the quantile q of n values as the bands and the comparisons take it, the order
// statistic outward of q, so that a band is a count of values and never narrower than its
// level. Values that are no numbers (a run that overflowed) take no part; the values are
// reordered; NaN for none.
inline double outward_quantile(double* values, size_t n, double q) {
    n = size_t(std::partition(values, values + n, [](double v) { return !std::isnan(v); }) -
               values);
    if (n == 0) return std::nan("");
    const double at = q * double(n - 1);
    const size_t i = size_t(q < 0.5 ? std::floor(at) : std::ceil(at));
    std::nth_element(values, values + i, values + n);
    return values[i];
}
inline double outward_quantile(std::vector<double>& values, double q) {
    return outward_quantile(values.data(), values.size(), q);
}
