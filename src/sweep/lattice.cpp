#include "sweep/lattice.h"

#include <algorithm>
#include <cmath>

namespace {
// values in thousandths: a whole count, within what a count holds (a range may reach 1e300)
long long whole(double v) {
    return std::isnan(v) ? 0 : (long long)std::clamp(v, -1e15, 1e15);
}
constexpr int lowest_exponent = -3, highest_exponent = 15;

// 10^k exactly where it can be: a power of ten up to 10^22 is a double, and a quotient of two
// exact numbers is rounded once
double times_power_of_ten(double m, int k) {
    return k >= 0 ? m * std::pow(10.0, k) : m / std::pow(10.0, -k);
}
}  // namespace

long long Lattice::number_of(double v, Rounding rounding) const {
    const double x = v * scale_;
    if (!(x > 0)) return number(1000, lowest_exponent);
    if (!std::isfinite(x)) return number(9999, highest_exponent);
    int e = int(std::floor(std::log10(x)));
    // log10 may be one off near a power of ten
    if (times_power_of_ten(1000, e - 3) > x) --e;
    if (times_power_of_ten(10000, e - 3) <= x) ++e;
    if (e < lowest_exponent) return number(1000, lowest_exponent);
    if (e > highest_exponent) return number(9999, highest_exponent);
    // a mantissa a rounding away from a whole one is that one
    const double mantissa = times_power_of_ten(x, 3 - e);
    const double m = rounding == Rounding::down ? std::floor(mantissa + 1e-9)
                     : rounding == Rounding::up ? std::ceil(mantissa - 1e-9)
                                                : std::round(mantissa);
    if (m >= 10000) return number(1000, e + 1);
    if (m < 1000) return number(9999, e - 1);
    return number((long long)m, e);
}

long long Lattice::nearest(double v) const {
    if (!relative_) return whole(std::round(v * 1000));
    return number_of(v, Rounding::nearest);
}

long long Lattice::first_from(double v) const {
    if (!relative_) return whole(std::ceil(v * 1000 - 1e-6));
    return number_of(v, Rounding::up);
}

long long Lattice::last_to(double v) const {
    if (!relative_) return whole(std::floor(v * 1000 + 1e-6));
    return number_of(v, Rounding::down);
}

double Lattice::scaled(long long i) const {
    if (!relative_) return double(i) / 1000 * scale_;
    const long long e = i >= 0 ? i / 9000 : -((-i + 8999) / 9000);
    const long long m = 1000 + (i - e * 9000);
    return times_power_of_ten(double(m), int(e) - 3);
}

double Lattice::value(long long i) const {
    if (!relative_) return double(i) / 1000;
    return scaled(i) / scale_;
}
