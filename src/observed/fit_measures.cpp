/*
 * Scores simulated series against observed ones in two ways. For the weighted error, window_days
 * first finds which observed days the window covers, and the sums then run over those days alone.
 * The deviation takes a day range from its caller and does no clipping, so the range must lie
 * within both sides.
 */
#include "observed/fit_measures.h"

#include <algorithm>
#include <cmath>

WindowDays window_days(const ResultWindow& window, const Weights& w, const ObservedSeries& observed,
                       int day_cnt) {
    WindowDays d;
    const int n = window.cumulative.size();
    // A negative `days` means all the observed days; a larger one than the data hold is cut to
    // their length.
    const int m = observed.days < 0 ? observed.confirmed.size()
                                    : std::min(observed.days, int(observed.confirmed.size()));
    // Counted back from the current day: day 10 and 3 values give first = 8. With 10 observed days
    // the count is then min(3, 10 - 8) = 2, the days 8 and 9.
    d.first = day_cnt + 1 - n;
    // An empty window has no last value to read; its severity stays 0.
    if (n > 0)
        d.severity = weighted_severity(w, window.cumulative.last(), window.healed.last(),
                                       window.dead.last());
    d.just_result = d.first > m;
    d.count = d.just_result ? 0 : std::min(n, m - d.first);
    return d;
}

WeightedError weighted_error(const ResultWindow& window, const Weights& w,
                             const ObservedSeries& observed, int day_cnt) {
    const WindowDays days = window_days(window, w, observed, day_cnt);
    WeightedError r;
    r.severity = days.severity;
    r.just_result = days.just_result;
    if (days.just_result) return r;
    const int s = days.first;
    // The parameter is generic because the sums' type depends on the derivative weight. The result
    // is taken inside, as the sums live only during the call.
    WeightedError summed = with_error_sums(w, [&](auto& sums) {
        for (int k = 0; k < days.count; ++k)
            sums.add(observed.confirmed[s + k], observed.cured[s + k], observed.deaths[s + k],
                     window.cumulative[k], window.healed[k], window.dead[k]);
        return sums.result();
    });
    // the window's last day's, also of a day after the data
    summed.severity = r.severity;
    return summed;
}

// Observed 1, 2, 3 against predicted 1, 2, 4 gives 1 - 1 / 2 = 0.5; a fit worse than the mean goes
// below zero. `predicted` must be at least as long as `observed`.
double fit_judge(const QVector<double>& predicted, const QVector<double>& observed) {
    double mean = 0;
    for (double y : observed) mean += y;
    mean /= observed.size();
    double residual = 0, total = 0;
    for (int i = 0; i < observed.size(); ++i) {
        residual += (predicted[i] - observed[i]) * (predicted[i] - observed[i]);
        total += (observed[i] - mean) * (observed[i] - mean);
    }
    return 1 - residual / total;
}

Deviation deviation(const std::array<const QVector<double>*, 3>& simulated,
                    const ObservedSeries& observed, int from, int to) {
    Deviation d;
    const QVector<double>* obs[3] = {&observed.confirmed, &observed.cured, &observed.deaths};
    QVector<double> predicted, actual;
    // The series are appended one after another, so R^2 is taken around one mean of all three.
    for (int x = 0; x < 3; ++x) {
        for (int k = from; k < to; ++k) {
            const double sim = (*simulated[x])[k], o = (*obs[x])[k];
            d.abs[x] += std::fabs(sim - o);
            d.sum[x] += sim;
            predicted.append(sim);
            actual.append(o);
        }
    }
    d.r_square = fit_judge(predicted, actual);
    return d;
}
