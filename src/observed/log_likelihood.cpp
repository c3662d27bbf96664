#include "observed/log_likelihood.h"

#include <algorithm>

WeightedError window_log_likelihood(const ResultWindow& window, const Weights& w, ErrorModel model,
                                    double dispersion, const std::array<double, 3>& before,
                                    const ObservedSeries& observed, int day_cnt) {
    WeightedError r;
    const int n = window.cumulative.size();
    const int m = observed.days < 0 ? observed.confirmed.size()
                                    : std::min(observed.days, int(observed.confirmed.size()));
    const int s = day_cnt + 1 - n;
    if (n > 0)
        r.severity = weighted_severity(w, window.cumulative.last(), window.healed.last(),
                                       window.dead.last());
    if (s > m) {
        r.just_result = true;
        return r;
    }
    const int count = std::min(n, m - s);
    LogLikelihoodSums<> sums(w, model, dispersion);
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

double chi_square_1_quantile(double level) {
    // P(|Z| > z) = erfc(z / √2) falls from 1 at 0: bisected to the last bit
    const double tail = 1 - level;
    double low = 0, high = 40;
    for (int i = 0; i < 200 && high - low > 0; ++i) {
        const double middle = (low + high) / 2;
        if (middle == low || middle == high) break;
        (std::erfc(middle / std::sqrt(2.0)) > tail ? low : high) = middle;
    }
    const double z = (low + high) / 2;
    return z * z;
}
