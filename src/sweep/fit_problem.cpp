#include "sweep/fit_problem.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "model/rate_rules.h"
#include "model/run_model.h"
#include "sweep/grid.h"

Rates applied_rates(const FitProblem& p, const std::vector<double>& values) {
    Rates r = p.rates;
    for (size_t k = 0; k < p.variables.size(); ++k)
        if (p.variables[k].rate) p.variables[k].rate->set(r, three_decimals(values[k]));
    r.lambda = three_decimals(r.lambda);
    r.gamma = three_decimals(r.gamma);
    r.alpha = alpha_rule(three_decimals(r.alpha)).value;
    return with_gains(r, p.gains);
}

std::optional<FitVariable> part_in_range(StartPart part, const QString& text) {
    const auto range = parse_range(text);
    const double most = part == StartPart::reached ? 1 : 1e15;
    if (!range) return std::nullopt;
    const double low = std::min(range->first, range->second);
    const double high = std::max(range->first, range->second);
    if (low < 0 || high > most) return std::nullopt;
    return FitVariable{nullptr, low, high, part};
}

double persons(const Compartments& c) {
    return c.S + c.E + cumulative_infected(c);
}

double part_value(const FitProblem& p, const Compartments& start, StartPart part) {
    switch (part) {
        case StartPart::seeded:
            return start.E + start.I;
        case StartPart::reached:
            return persons(start) / persons(p.start);
        case StartPart::none:
            break;
    }
    return 0;
}

namespace {
Compartments start_from(const FitProblem& p, const std::vector<double>& values, bool applied) {
    Compartments c = p.start;
    double reached = persons(c);
    for (size_t k = 0; k < p.variables.size(); ++k) {
        const FitVariable& variable = p.variables[k];
        switch (variable.part) {
            case StartPart::seeded: {
                const double v = applied ? three_decimals(values[k]) : values[k];
                // E and I keep their proportion; a start without either is seeded as exposed
                const double before = c.E + c.I;
                const double exposed = before > 0 ? c.E / before : 1;
                c.S += before - v;
                c.E = v * exposed;
                c.I = v - c.E;
                break;
            }
            case StartPart::reached:
                // the persons as the lattice writes them, not a share of the start times it
                reached = !applied ? values[k] * persons(p.start)
                          : variable.lattice.relative()
                              ? variable.lattice.scaled(variable.lattice.nearest(values[k]))
                              : three_decimals(values[k]) * persons(p.start);
                break;
            case StartPart::none:
                break;
        }
    }
    c.S = reached - (c.E + cumulative_infected(c));
    return c;
}
}  // namespace

Compartments start_with(const FitProblem& p, const std::vector<double>& values) {
    return start_from(p, values, false);
}

Compartments applied_start(const FitProblem& p, const std::vector<double>& values) {
    return start_from(p, values, true);
}

FitVariable dispersion_variable() {
    FitVariable v;
    v.low = 0.01;
    v.high = 1e6;
    v.dispersion = true;
    v.lattice = Lattice::significant(1);
    return v;
}

double dispersion_with(const FitProblem& p, const std::vector<double>& values) {
    // a grid point's values are of its rows alone
    for (size_t k = 0; k < p.variables.size() && k < values.size(); ++k)
        if (p.variables[k].dispersion) return values[k];
    return p.dispersion;
}

double applied_value(const FitVariable& v, double x) {
    return v.lattice.relative() ? v.lattice.rounded(x) : three_decimals(x);
}

int fitted_values(const FitProblem& p) {
    return int(p.variables.size());
}

std::vector<double> values_in(const SweepRecord& record, const FitProblem& p,
                              const Compartments* start, const double* dispersion) {
    std::vector<double> values;
    for (const FitVariable& v : p.variables)
        values.push_back(v.rate         ? value_in(record, *v.rate)
                         : v.dispersion ? (dispersion ? *dispersion : p.dispersion)
                                        : part_value(p, start ? *start : p.start, v.part));
    return values;
}

int days_to_fit(int observed, qint64 holdout) {
    return int(std::max<qint64>(0, observed - std::max<qint64>(0, holdout)));
}

bool holdout_leaves_a_day(int start_day, int observed, qint64 holdout) {
    return holdout <= 0 || start_day + 1 < days_to_fit(observed, holdout);
}

int fitted_days(const FitProblem& p) {
    const int m = p.confirmed.size();
    return p.fitted_days < 0 ? m : std::min(p.fitted_days, m);
}

namespace {
// The run of a point and its error, of one point (C = Compartments, one score) or of points side
// by side (C = CompartmentLanes, a score a lane, each what its point alone gives). The last
// day's flows are kept only with the detail: the sweeps' runs then carry no more from day to
// day than the state and the sums. (With more, the values written to the stack every day made
// some runs up to half as slow again, depending on where the data and the stack fell in memory,
// which even a file name's length could decide.)
template <bool with_detail, class C, class R, class Sums>
void scored_run(const FitProblem& p, C c, const R& rates, FitDetail* detail, Sums& sums,
                FitScore* scores) {
    constexpr int points = std::is_same_v<C, Compartments> ? 1 : lane_count;
    // only the days the data cover are compared; of the others the last gives the severity
    const int m = fitted_days(p);
    const int compared = std::max(0, std::min(p.days, m - 1 - p.start_day));
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // fewer than no susceptible is no start (an effective N below E, I, H and D)
    bool started = false;
    for (int l = 0; l < points; ++l) started |= !(lane(c.S, l) < 0);
    if (!started) {
        std::fill_n(scores, points, FitScore{nan, nan});
        return;
    }
    // a run begun after the stop signal is cut before its first day (even a run of no days)
    if (p.stop && p.stop->load(std::memory_order_relaxed) != 0) {
        std::fill_n(scores, points, FitScore{nan, nan, true});
        return;
    }
    // the days compared are scored as the run makes them
    const double *confirmed = p.confirmed.constData(), *cured = p.cured.constData(),
                 *deaths = p.deaths.constData();
    const int from = p.start_day;
    const C start = c;
    if (compared > 0)
        sums.start(confirmed[from], cured[from], deaths[from], cumulative_infected(c), c.H, c.D);
    bool stopped = false;
    decltype(compute_flows(c, rates)) last;
    const auto end = run_model(c, rates, p.days, [&](long long d, const C& now, const auto& f) {
        if constexpr (with_detail) last = f;
        if (d <= compared)
            sums.add(confirmed[from + d], cured[from + d], deaths[from + d],
                     cumulative_infected(now), now.H, now.D);
        stopped = p.stop && p.stop->load(std::memory_order_relaxed) != 0;
        return !stopped;
    });
    if constexpr (with_detail) {
        detail->last = last;
        detail->days = end.days;
        detail->overflow = end.overflow;
    }
    const auto severity = cumulative_infected(c);
    for (int l = 0; l < points; ++l) {
        FitScore& out = scores[l];
        if (lane(start.S, l) < 0) {
            out = {nan, nan};
        } else if (overflowed(end, l)) {
            // a run that overflowed before its days has no error: it never is the optimum (a
            // run on its own that overflows was not stopped before)
            out = {nan, nan};
        } else if (stopped && end.days < p.days) {
            out = {nan, nan, true};
        } else {
            WeightedError e = sums.result(l);
            // a start on or after the last observed day compares nothing: the run is a result
            e.just_result = p.start_day + 1 > m;
            // the last day's, as the whole window's last value gives it
            e.severity = p.days > 0 ? weighted_severity(p.weights, lane(severity, l), lane(c.H, l),
                                                        lane(c.D, l))
                                    : 0;
            if constexpr (with_detail) detail->error = e;
            out = {e.error, e.severity};
        }
    }
}
}  // namespace

namespace {
// Calls `sum(sums)` with the sums of the problem's error model at `dispersion`.
template <class V = double, class Sum>
void with_fit_sums(const FitProblem& p, double dispersion, Sum&& sum) {
    if (p.model == ErrorModel::weighted) return with_error_sums<V>(p.weights, sum);
    LogLikelihoodSums<V> sums(p.weights, p.model, dispersion);
    sum(sums);
}
}  // namespace

FitScore score(const FitProblem& p, const FitPoint& point, FitDetail* detail) {
    FitScore out;
    with_fit_sums(p, point.dispersion, [&](auto& sums) {
        if (detail)
            scored_run<true>(p, point.start, point.rates, detail, sums, &out);
        else
            scored_run<false>(p, point.start, point.rates, nullptr, sums, &out);
    });
    return out;
}

void score_side_by_side(const FitProblem& p, const Rates (&rates)[lane_count],
                        FitScore (&scores)[lane_count]) {
    bool shared = true;
    for (const Rates& r : rates) shared &= r.dog_bite == rates[0].dog_bite;
    if (!shared) {
        for (int l = 0; l < lane_count; ++l) scores[l] = score(p, rates[l]);
        return;
    }
    Compartments starts[lane_count];
    std::fill_n(starts, lane_count, p.start);
    with_fit_sums<Lanes>(p, p.dispersion, [&](auto& sums) {
        scored_run<false>(p, side_by_side(starts), side_by_side(rates), nullptr, sums, scores);
    });
}

HeldOutScore held_out_score(const FitProblem& p, const FitPoint& point) {
    HeldOutScore out;
    const int m = p.confirmed.size(), from = std::max(fitted_days(p), p.start_day + 1);
    if (from >= m || point.start.S < 0) return out;
    // the run from the start day to the last observed day, kept by day number from the first
    // day held out on
    QVector<double> simulated[3] = {QVector<double>(m), QVector<double>(m), QVector<double>(m)};
    Compartments c = point.start;
    // the day before the first held out, for its daily counts
    simulated[0][p.start_day] = cumulative_infected(c);
    simulated[1][p.start_day] = c.H;
    simulated[2][p.start_day] = c.D;
    const RunEnd end = run_model(c, point.rates, m - 1 - p.start_day,
                                 [&](long long d, const Compartments& now, const Flows&) {
                                     const int day = p.start_day + int(d);
                                     if (day >= from - 1) {
                                         simulated[0][day] = cumulative_infected(now);
                                         simulated[1][day] = now.H;
                                         simulated[2][day] = now.D;
                                     }
                                     return true;
                                 });
    out.days = m - from;
    if (end.overflow || end.days < m - 1 - p.start_day) {
        out.error = out.relative = std::numeric_limits<double>::quiet_NaN();
        return out;
    }
    const ObservedSeries observed{p.confirmed, p.cured, p.deaths};
    const ResultWindow window{simulated[0].mid(from), simulated[1].mid(from),
                              simulated[2].mid(from)};
    out.error = weighted_error(window, p.weights, observed, m - 1).error;
    // the relative error of the error report, over the days held out
    const Deviation d = deviation({&simulated[0], &simulated[1], &simulated[2]}, observed, from, m);
    out.relative = d.total_abs() / d.total_sum();
    if (p.model != ErrorModel::weighted) {
        LogLikelihoodSums<> sums(p.weights, p.model, point.dispersion);
        sums.start(p.confirmed[from - 1], p.cured[from - 1], p.deaths[from - 1],
                   simulated[0][from - 1], simulated[1][from - 1], simulated[2][from - 1]);
        for (int day = from; day < m; ++day)
            sums.add(p.confirmed[day], p.cured[day], p.deaths[day], simulated[0][day],
                     simulated[1][day], simulated[2][day]);
        out.negative_log_likelihood = sums.result().error;
    }
    return out;
}
