/*
 * Scores a window by likelihood on the days window_days finds, and gives the chi-square quantile
 * by bisection. The sums work on daily increases, so they need the day before the window first,
 * then the days in order.
 */
#include "observed/log_likelihood.h"

#include <algorithm>

WeightedError window_log_likelihood(const ResultWindow& window, const Weights& w, ErrorModel model,
                                    double dispersion, const std::array<double, 3>& before,
                                    const ObservedSeries& observed, int day_cnt) {
    const WindowDays days = window_days(window, w, observed, day_cnt);
    WeightedError r;
    r.severity = days.severity;
    r.just_result = days.just_result;
    if (days.just_result) return r;
    const int s = days.first, count = days.count;
    LogLikelihoodSums<> sums(w, model, dispersion);
    // A window from day 0 has no day before it: the sums keep their zeros, and day 0's whole value
    // counts as its increase.
    if (s >= 1 && count > 0)
        sums.start(observed.confirmed[s - 1], observed.cured[s - 1], observed.deaths[s - 1],
                   before[0], before[1], before[2]);
    for (int k = 0; k < count; ++k)
        sums.add(observed.confirmed[s + k], observed.cured[s + k], observed.deaths[s + k],
                 window.cumulative[k], window.healed[k], window.dead[k]);
    WeightedError summed = sums.result();
    summed.severity = r.severity;
    return summed;
}

// A level of 0.95 leaves a tail of 0.05, z about 1.96 and a result of about 3.84.
double chi_square_1_quantile(double level) {
    // P(|Z| > z) = erfc(z / √2) falls from 1 at 0: bisected to the last bit
    const double tail = 1 - level;
    // At 40 the tail is zero in a double, so the root lies between the ends.
    double low = 0, high = 40;
    for (int i = 0; i < 200 && high - low > 0; ++i) {
        const double middle = (low + high) / 2;
        // Once the ends are neighbouring doubles, the middle rounds to one of them and nothing
        // more can be gained.
        if (middle == low || middle == high) break;
        (std::erfc(middle / std::sqrt(2.0)) > tail ? low : high) = middle;
    }
    const double z = (low + high) / 2;
    return z * z;
}
