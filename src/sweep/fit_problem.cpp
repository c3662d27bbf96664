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

FitScore score(const FitProblem& p, const Rates& rates) {
    // only the days the data cover are compared; of the others the last gives the severity
    const int m = p.confirmed.size();
    const int compared = std::max(0, std::min(p.days, m - 1 - p.start_day));
    Compartments c = p.start;
    ResultWindow window;
    window.cumulative.reserve(compared);
    window.healed.reserve(compared);
    window.dead.reserve(compared);
    bool stopped = false;
    const RunEnd end =
        run_model(c, rates, p.days, [&](long long d, const Compartments& now, const Flows&) {
            if (d <= compared) {
                window.cumulative.append(now.I + now.H + now.D);
                window.healed.append(now.H);
                window.dead.append(now.D);
            }
            stopped = p.stop && *p.stop;
            return !stopped;
        });
    const double nan = std::numeric_limits<double>::quiet_NaN();
    if (stopped && end.days < p.days) return {nan, nan, true};
    // a run that overflowed before its days has no error: it never is the optimum
    if (end.overflow) return {nan, nan};
    const WeightedError e =
        weighted_error(window, p.weights, {p.confirmed, p.cured, p.deaths}, p.start_day + compared);
    // the last day's, as the whole window's last value gives it
    const double severity =
        p.days > 0 ? weighted_severity(p.weights, c.I + c.H + c.D, c.H, c.D) : 0;
    return {e.error, severity};
}
