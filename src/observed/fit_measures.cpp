#include "observed/fit_measures.h"

#include <algorithm>
#include <cmath>

double weighted_severity(const Weights& w, double cumulative, double healed, double dead) {
    return w[0] * cumulative + w[1] * healed + w[2] * dead;
}

WeightedError weighted_error(const ResultWindow& window, const Weights& w,
                             const ObservedSeries& observed, int day_cnt) {
    WeightedError r;
    const int n = window.cumulative.size();
    const int m = observed.days < 0 ? observed.confirmed.size()
                                    : std::min(observed.days, int(observed.confirmed.size()));
    const int D = day_cnt;
    int s = D + 1 - n, e = D + 1;
    if (n > 0)
        r.severity = weighted_severity(w, window.cumulative.last(), window.healed.last(),
                                       window.dead.last());
    if (s > m) {
        r.just_result = true;
        return r;
    }
    int count = n;
    if (e > m) {
        count = n - (e - m);
        e = m;
    }
    const QVector<double>* obs[3] = {&observed.confirmed, &observed.cured, &observed.deaths};
    const QVector<double>* sim[3] = {&window.cumulative, &window.healed, &window.dead};
    const bool with_derivative = std::fabs(w[3]) > 1e-6;
    for (int x = 0; x < 3; ++x) {
        double positive = 0, negative = 0;
        for (int k = 0; k < count; ++k) {
            const double d = (*obs[x])[s + k] - (*sim[x])[k];
            if (d > 0)
                positive += d;
            else
                negative += d;
        }
        r.level[x] = (positive * w[4] - negative) * w[x];
        if (with_derivative) {
            double g = 0;
            for (int k = 0; k + 1 < count; ++k) {
                const double observed_step = (*obs[x])[s + k + 1] - (*obs[x])[s + k];
                const double simulated_step = (*sim[x])[k + 1] - (*sim[x])[k];
                g += std::fabs(observed_step - simulated_step);
            }
            r.derivative[x] = w[x] * w[3] * g;
        }
        r.error += r.level[x] + r.derivative[x];
    }
    return r;
}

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
