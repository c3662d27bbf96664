/*
 * Turns a best fit into a range for each of its variables, then into daily bands for the three
 * series. profile_ranges bisects from the best point toward both ends of each variable's range and
 * gathers, on the way, the points whose error stays within the limit. Both bands take that result,
 * with one range a variable in the problem's order: forecast_band replays the gathered points and
 * a sample of the box, while prediction_band walks the likelihood and adds drawn counts to each
 * run. A band given back with a negative start_day means that the input did not suit or that the
 * work was stopped.
 */
#include "sweep/fit_uncertainty.h"

#include "common/order_statistic.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "model/run_model.h"
#include "sweep/count_draws.h"
#include "sweep/refine.h"

namespace {
// The cap bounds memory and the runs forecast_band makes later. Points past it are dropped from
// the list only, so the ranges do not depend on it.
constexpr size_t most_within = 20000;  // points kept for the band

// How near its bound a range's end is found: a rate's to 0.0005, the seeded start's to 0.01
// persons, the effective N's and the dispersion's to 0.1 %; an interval's fifty times as near
// (a likelihood's interval of a rate may be a few thousandths wide).
double end_precision(const FitVariable& v, double at, bool interval) {
    const double finer = interval ? 1.0 / 50 : 1;
    if (v.lattice.relative()) return 0.001 * finer * std::fabs(at);
    if (v.part == StartPart::seeded) return 0.01 * finer;
    return 0.0005 * finer;
}
}  // namespace

// A best error of 200 gives 220 at a tolerance of 10 %. Under a likelihood at 95 % the quantile is
// about 3.84, so the same 200 gives about 201.92, however large the error itself is.
double RangeRule::limit(double best_error) const {
    if (model == ErrorModel::weighted) return best_error * (1 + tolerance / 100);
    return best_error + chi_square_1_quantile(level / 100) / 2;
}

FitUncertainty profile_ranges(const FitProblem& p, const std::vector<double>& best,
                              double tolerance_percent, const std::function<bool()>& going,
                              double level_percent, const Progress& progress) {
    const ErrorAt error = [&p](const std::vector<double>& x) { return score(p, x).error; };
    return profile_ranges(error, p.variables, best,
                          RangeRule{p.model, tolerance_percent, level_percent}, going, progress);
}

FitUncertainty profile_ranges(const ErrorAt& error_of, const std::vector<FitVariable>& variables,
                              const std::vector<double>& best, const RangeRule& rule,
                              const std::function<bool()>& going, const Progress& progress) {
    FitUncertainty u;
    const size_t n = variables.size();
    // the share done: the likelihood's maximum counts as one end, and within an end the
    // bisection's steps against those its width and precision give
    const bool law = rule.model != ErrorModel::weighted;
    const double ends = 2.0 * double(n) + (law ? 1 : 0);
    double ends_done = 0;
    const auto report = [&](double within_end) {
        if (progress) progress(std::min(1.0, (ends_done + std::min(within_end, 0.95)) / ends));
    };
    // Scored through error_of directly, since the counting wrapper compares with u.limit, which is
    // not set until this value is known.
    const double best_error = error_of(best);
    u.limit = rule.limit(best_error);
    u.level = rule.model == ErrorModel::weighted ? 0 : rule.level;
    // A NaN error fails the comparison, so such a point is never kept.
    const auto keep = [&u](const std::vector<double>& x, double e) {
        if (e <= u.limit && u.within.size() < most_within) u.within.push_back(x);
    };
    // The minimiser is given this wrapper, so the points it tries along the way are candidates for
    // u.within too, not just the minima it ends on.
    const ErrorAt error = [&](const std::vector<double>& x) {
        const double e = error_of(x);
        ++u.evaluations;
        keep(x, e);
        return e;
    };
    keep(best, best_error);
    const auto stopped = [&going] { return going && !going(); };
    // an interval is of the likelihood's maximum, which a point on the fields' lattice misses by
    // its rounding: the continuous one, from the point
    if (rule.model != ErrorModel::weighted && n > 0) {
        const LocalMinimum m = minimise(error, best, variables, std::vector<bool>(n, false),
                                        evaluations_for(n, 500), [&] { return !stopped(); });
        // Only the limit moves to the lower minimum; the bisections below still start from best. A
        // search that found nothing lower leaves the limit as it was.
        if (m.error < best_error) u.limit = rule.limit(m.error);
        ++ends_done;
        report(0);
    }
    for (size_t k = 0; k < n; ++k) {
        FitRange r;
        r.best = r.low = r.high = best[k];
        std::vector<bool> held(n, false);
        held[k] = true;
        // the profile at v, from the other variables' values in `guess`, which it moves to the
        // inner minimum
        const auto profile = [&](double v, std::vector<double>& guess) {
            guess[k] = v;
            // With a single variable there is nothing left to minimise over, so the error is the
            // profile.
            if (n == 1) return error(guess);
            const LocalMinimum m = minimise(error, guess, variables, held, evaluations_for(n, 150),
                                            [&] { return !stopped(); });
            guess = m.at;
            return m.error;
        };
        // a variable that goes by significant figures over several tenfolds is bisected in
        // its logarithm
        const bool geometric = variables[k].lattice.relative() && lowest_value(variables[k]) > 0;
        for (const int direction : {-1, 1}) {
            const double edge = direction < 0 ? lowest_value(variables[k]) : variables[k].high;
            // The bisection keeps inside at a value whose profile is within the limit and outside
            // at one beyond it. The range's end is therefore tested first: only when it fails may
            // it serve as outside.
            double inside = best[k], outside = edge;
            std::vector<double> inside_at = best;
            std::vector<double> guess = best;
            bool at_edge = false;
            // The best already sits on this end, so there is no width to search and no
            // minimisation is spent on it.
            if (std::fabs(edge - inside) <= 1e-12) {
                at_edge = true;
            } else if (profile(edge, guess) <= u.limit) {
                inside = edge;
                at_edge = true;
            } else {
                // Each step halves the width: from 0.4 down to 0.0005 is a factor of 800, about
                // 9.6 steps. It serves the progress only, and the floor of 1 keeps the division
                // below sound.
                const double steps =
                    std::max(1.0, std::log2(std::fabs(outside - inside) /
                                            end_precision(variables[k], inside, u.level > 0)));
                // The precision is worked out anew at each step because a relative one changes as
                // inside moves. A stop leaves inside at the last value accepted, so the range is
                // then too narrow rather than too wide.
                for (int step = 0; std::fabs(outside - inside) >
                                       end_precision(variables[k], inside, u.level > 0) &&
                                   !stopped();
                     ++step) {
                    report(step / steps);
                    // Between 1000 and 100000 the geometric middle is 10000, the plain one 50500.
                    // The roots are taken apart so that the product of two large values cannot
                    // overflow.
                    const double middle = geometric && inside > 0
                                              ? std::sqrt(inside) * std::sqrt(outside)
                                              : (inside + outside) / 2;
                    // Each trial starts from the solution at inside, because a rejected trial has
                    // moved guess to a minimum farther out.
                    guess = inside_at;
                    // A NaN profile compares false and so counts as beyond the limit.
                    if (profile(middle, guess) <= u.limit) {
                        inside = middle;
                        inside_at = guess;
                    } else {
                        outside = middle;
                    }
                }
            }
            (direction < 0 ? r.low : r.high) = inside;
            (direction < 0 ? r.low_at_edge : r.high_at_edge) = at_edge;
            ++ends_done;
            report(0);
        }
        // Added after a stop as well, so the ranges keep matching the variables in number and
        // order, which both bands check.
        u.ranges.push_back(r);
    }
    return u;
}

ForecastBand forecast_band(const FitProblem& p, const FitUncertainty& u, int days,
                           RandomSource& random, int samples_per_variable,
                           const std::function<bool()>& going, const Progress& progress) {
    ForecastBand b;
    if (days < 0 || u.ranges.size() != p.variables.size()) return b;
    b.start_day = p.start_day;
    for (int k = 0; k < 3; ++k) {
        // The infinities give way to the first finite value met. A NaN from a run changes neither
        // bound, since the bound is the first argument of min and max.
        b.low[k].fill(std::numeric_limits<double>::infinity(), days + 1);
        b.high[k].fill(-std::numeric_limits<double>::infinity(), days + 1);
    }
    // Widens the band by one point's whole run and records the point, so b.from and b.points grow
    // together.
    const auto span = [&](const std::vector<double>& x) {
        const FitPoint point = point_with(p, x);
        Compartments c = point.start;
        const auto take = [&b](int d, const Compartments& now) {
            const double values[3] = {cumulative_infected(now), now.H, now.D};
            for (int k = 0; k < 3; ++k) {
                b.low[k][d] = std::min(b.low[k][d], values[k]);
                b.high[k][d] = std::max(b.high[k][d], values[k]);
            }
            return true;
        };
        take(0, c);
        run_model(c, point.rates, days,
                  [&take](long long d, const Compartments& now, const Flows&) {
                      return take(int(d), now);
                  });
        ++b.points;
        b.from.push_back(point);
    };
    const auto stopped = [&going] { return going && !going(); };
    // the share done, by the runs and the sample's points
    const double work = double(u.within.size()) + samples_per_variable * double(u.ranges.size());
    double done = 0;
    const auto report = [&] {
        if (progress && work > 0) progress(done / work);
    };
    for (const std::vector<double>& x : u.within) {
        // A fresh band is returned because b already has its start day and would pass for a
        // finished one.
        if (stopped()) return ForecastBand{};
        span(x);
        ++done;
        if (int(done) % 64 == 0) report();
    }
    // a sample of the box the ranges bound, kept where within the tolerance
    const size_t n = p.variables.size();
    const int samples = samples_per_variable * int(n);
    constexpr int resolution = 1 << 30;
    std::vector<double> x(n);
    for (int s = 0; s < samples; ++s) {
        if (s % 64 == 0) {
            if (stopped()) return ForecastBand{};
            report();
        }
        ++done;
        for (size_t k = 0; k < n; ++k) {
            const FitRange& r = u.ranges[k];
            // The half added keeps each draw strictly between the two ends, and a range of no
            // width gives its single value.
            x[k] = r.low + (r.high - r.low) * (random.below(resolution) + 0.5) / resolution;
        }
        // The box takes each variable's range by itself, so its corners combine values that
        // together may lie far beyond the limit. Each sample is scored before it may widen the
        // band.
        if (score(p, x).error <= u.limit) span(x);
    }
    return b;
}

ForecastBand prediction_band(const FitProblem& p, const std::vector<double>& best,
                             const FitUncertainty& u, int days, RandomSource& random,
                             const std::function<bool()>& going, const Progress& progress) {
    ForecastBand b;
    const auto stopped = [&going] { return going && !going(); };
    const size_t n = p.variables.size();
    const int m = p.confirmed.size();
    // The weighted error is no likelihood to walk on, and the start day must have an observation
    // for the cumulative series to begin from.
    if (days < 0 || p.model == ErrorModel::weighted || u.ranges.size() != n || best.size() != n ||
        p.start_day >= m)
        return b;
    const double level = u.level > 0 ? u.level : 95;
    const double error_of_best = score(p, best).error;
    // From a NaN start each comparison of the walk would be false and it would never leave best.
    if (std::isnan(error_of_best)) return b;
    // the walk: steps of a normal law, each variable's scaled to its interval (about four
    // standard deviations at 95 %) as suits a walk in n dimensions
    std::vector<double> step(n);
    // An interval 0.392 wide in a fit of four variables gives 0.1 × 2.38 / 2 = 0.119. A range of
    // no width gives a step of 0, so that variable stays at its best.
    for (size_t k = 0; k < n; ++k)
        step[k] = (u.ranges[k].high - u.ranges[k].low) / 3.92 * 2.38 / std::sqrt(double(n));
    // With three variables the first 600 steps are discarded and then every third position is
    // kept, which makes 3598 steps for the 1000 points.
    const int kept = 1000, thinning = int(std::max<size_t>(1, n)), burn_in = 200 * thinning;
    std::vector<std::vector<double>> points;
    std::vector<double> at = best, next(n);
    double here = error_of_best;
    // the share done: the walk's steps half, the days of the runs the other half
    const double walk_steps = burn_in + double(kept) * thinning;
    for (int s = 0; int(points.size()) < kept; ++s) {
        if (s % 64 == 0) {
            if (stopped()) return ForecastBand{};
            if (progress) progress(0.5 * std::min(1.0, s / walk_steps));
        }
        for (size_t k = 0; k < n; ++k) {
            next[k] = at[k] + step[k] * normal_draw(random);
            // A proposal outside the variable's range is marked here and refused below without
            // being scored. It is not clamped, which would pile points up at the ends.
            if (next[k] < lowest_value(p.variables[k]) || next[k] > p.variables[k].high)
                next[k] = std::nan("");
        }
        const bool inside =
            std::none_of(next.begin(), next.end(), [](double v) { return std::isnan(v); });
        const double there = inside ? score(p, next).error : std::nan("");
        // The errors are −log L, so here - there is the log of the likelihood ratio. A better
        // point is always taken, one worse by 1 with a chance of about 0.37. The uniform number is
        // drawn only for a scored point, so changing this order changes the whole seeded sequence.
        if (!std::isnan(there) && std::log(uniform_draw(random)) < here - there) {
            at = next;
            here = there;
        }
        // The current position is kept whether or not the last step was accepted; the repeats give
        // likely points their weight in the quantiles.
        if (s >= burn_in && (s - burn_in) % thinning == 0) points.push_back(at);
    }
    // the runs, advanced day by day side by side: what is held is a day of every path
    const int draws_each = 2;
    const int paths = int(points.size()) * draws_each;
    struct Path {
        Compartments c;
        Rates rates;
        double dispersion;
        double before[3];    // the model's cumulative values the day before
        double observed[3];  // the drawn cumulative counts
    };
    std::vector<Path> runs;
    runs.reserve(size_t(paths));
    const double start_observed[3] = {p.confirmed[p.start_day], p.cured[p.start_day],
                                      p.deaths[p.start_day]};
    b.from.reserve(points.size());
    for (const std::vector<double>& x : points) {
        // The draws of one point share its model run and differ only in their random counts, so
        // b.from has one entry for every two paths.
        const FitPoint point = point_with(p, x);
        b.from.push_back(point);
        for (int d = 0; d < draws_each; ++d) {
            Path path{point.start, point.rates, point.dispersion, {}, {}};
            const double values[3] = {cumulative_infected(point.start), point.start.H,
                                      point.start.D};
            for (int k = 0; k < 3; ++k) {
                path.before[k] = values[k];
                path.observed[k] = start_observed[k];
            }
            runs.push_back(path);
        }
    }
    b.start_day = p.start_day;
    b.level = level;
    b.points = int(points.size());
    // A level of 95 gives the quantiles 0.025 and 0.975.
    const double q_low = (1 - level / 100) / 2, q_high = (1 + level / 100) / 2;
    for (int k = 0; k < 3; ++k) {
        b.low[k].resize(days + 1);
        b.high[k].resize(days + 1);
        b.daily_low[k].resize(days + 1);
        b.daily_high[k].resize(days + 1);
        b.low[k][0] = b.high[k][0] = start_observed[k];
        b.daily_low[k][0] = b.daily_high[k][0] = 0;
    }
    const int last_fitted = fitted_days(p) - 1;
    std::vector<double> cumulative[3], daily[3];
    for (int k = 0; k < 3; ++k) {
        cumulative[k].resize(size_t(paths));
        daily[k].resize(size_t(paths));
    }
    const bool negative_binomial = p.model == ErrorModel::negative_binomial;
    for (int d = 1; d <= days; ++d) {
        if (stopped()) return ForecastBand{};
        if (progress && d % 16 == 0) progress(0.5 + 0.5 * d / double(days));
        const int day = p.start_day + d;
        for (size_t i = 0; i < runs.size(); ++i) {
            Path& path = runs[i];
            const auto f = compute_flows(path.c, path.rates);
            path.c = apply_flows(path.c, f);
            const double values[3] = {cumulative_infected(path.c), path.c.H, path.c.D};
            for (int k = 0; k < 3; ++k) {
                // The law's mean is the model's rise that day: from 120 to 135 it is 15. A draw of
                // 17 adds 17 to the observed sum while before becomes 135, so the noise never
                // feeds back into the model. A fall counts as a mean of 0.
                const double mu = std::max(0.0, values[k] - path.before[k]);
                const double count = !std::isfinite(mu) ? std::nan("")
                                     : negative_binomial
                                         ? negative_binomial_draw(random, mu, path.dispersion)
                                         : poisson_draw(random, mu);
                path.before[k] = values[k];
                path.observed[k] += count;
                daily[k][i] = count;
                cumulative[k][i] = path.observed[k];
            }
        }
        for (int k = 0; k < 3; ++k) {
            b.daily_low[k][d] = outward_quantile(daily[k], q_low);
            b.daily_high[k][d] = outward_quantile(daily[k], q_high);
            // Taken over the paths' own sums. Adding up the daily quantiles would give too wide a
            // band, since no path is at its extreme every day.
            b.low[k][d] = outward_quantile(cumulative[k], q_low);
            b.high[k][d] = outward_quantile(cumulative[k], q_high);
        }
        // from the last day fitted on, the draws go on from what was observed that day
        if (day == last_fitted)
            for (Path& path : runs) {
                path.observed[0] = p.confirmed[day];
                path.observed[1] = p.cured[day];
                path.observed[2] = p.deaths[day];
            }
    }
    // the days held out that the band reaches, each series the weights select
    int inside = 0, counted = 0;
    // Starts past both the last fitted day and the start day, whose values the band was given, and
    // ends with the data or the band, whichever is first.
    for (int day = std::max(last_fitted + 1, p.start_day + 1); day < m && day - p.start_day <= days;
         ++day) {
        const int d = day - p.start_day;
        const double observed[3] = {p.confirmed[day], p.cured[day], p.deaths[day]};
        for (int k = 0; k < 3; ++k) {
            if (p.weights[size_t(k)] == 0) continue;
            ++counted;
            inside += observed[k] >= b.low[k][d] && observed[k] <= b.high[k][d];
        }
        ++b.held_out_days;
    }
    // With two series selected over ten days, 19 hits of 20 give 0.95. Without a selected series
    // the share stays NaN, though the days are still counted.
    if (counted > 0) b.held_out_inside = double(inside) / counted;
    return b;
}
