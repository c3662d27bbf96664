#include "sweep/fit_problem.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "model/rate_rules.h"
#include "model/run_model.h"

Rates rates_with(const FitProblem& p, const std::vector<double>& values) {
    Rates r = p.rates;
    for (size_t k = 0; k < p.variables.size(); ++k) p.variables[k].rate->set(r, values[k]);
    return with_gains(r, p.gains);
}

Rates applied_rates(const FitProblem& p, const std::vector<double>& values) {
    Rates r = p.rates;
    for (size_t k = 0; k < p.variables.size(); ++k)
        p.variables[k].rate->set(r, three_decimals(values[k]));
    r.lambda = three_decimals(r.lambda);
    r.gamma = three_decimals(r.gamma);
    r.alpha = alpha_rule(three_decimals(r.alpha)).value;
    return with_gains(r, p.gains);
}

std::vector<double> values_in(const SweepRecord& record,
                              const std::vector<FitVariable>& variables) {
    std::vector<double> values;
    for (const FitVariable& v : variables) values.push_back(value_in(record, *v.rate));
    return values;
}

FitScore score(const FitProblem& p, const Rates& rates, FitDetail* detail) {
    // only the days the data cover are compared; of the others the last gives the severity
    const int m = p.confirmed.size();
    const int compared = std::max(0, std::min(p.days, m - 1 - p.start_day));
    Compartments c = p.start;
    // one window a thread, its room kept from point to point, written in place day by day
    thread_local ResultWindow window;
    for (QVector<double>* series : {&window.cumulative, &window.healed, &window.dead})
        series->resize(compared);
    double* const cumulative = window.cumulative.data();
    double* const healed = window.healed.data();
    double* const dead = window.dead.data();
    bool stopped = false;
    const RunEnd end =
        run_model(c, rates, p.days, [&](long long d, const Compartments& now, const Flows& f) {
            if (detail) detail->last = f;
            if (d <= compared) {
                cumulative[d - 1] = now.I + now.H + now.D;
                healed[d - 1] = now.H;
                dead[d - 1] = now.D;
            }
            stopped = p.stop && p.stop->load(std::memory_order_relaxed) != 0;
            return !stopped;
        });
    // the days a run that ended early did not reach are not in the window
    const int reached = int(std::min<long long>(compared, end.days));
    for (QVector<double>* series : {&window.cumulative, &window.healed, &window.dead})
        series->resize(reached);
    if (detail) {
        detail->days = end.days;
        detail->overflow = end.overflow;
    }
    const double nan = std::numeric_limits<double>::quiet_NaN();
    if (stopped && end.days < p.days) return {nan, nan, true};
    // a run that overflowed before its days has no error: it never is the optimum
    if (end.overflow) return {nan, nan};
    const WeightedError e =
        weighted_error(window, p.weights, {p.confirmed, p.cured, p.deaths}, p.start_day + compared);
    if (detail) detail->error = e;
    // the last day's, as the whole window's last value gives it
    const double severity =
        p.days > 0 ? weighted_severity(p.weights, c.I + c.H + c.D, c.H, c.D) : 0;
    return {e.error, severity};
}
