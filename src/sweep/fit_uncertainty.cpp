#include "sweep/fit_uncertainty.h"

#include <cmath>
#include <limits>

#include "model/run_model.h"
#include "sweep/refine.h"

namespace {
constexpr size_t most_within = 20000;  // points kept for the band

// How near its bound a range's end is found: a rate's to 0.0005, the seeded start's to 0.01
// persons, the effective N's and the dispersion's to 0.1 %.
double end_precision(const FitVariable& v, double at) {
    if (v.lattice.relative()) return 0.001 * std::fabs(at);
    if (v.part == StartPart::seeded) return 0.01;
    return 0.0005;
}
}  // namespace

double RangeRule::limit(double best_error) const {
    if (model == ErrorModel::weighted) return best_error * (1 + tolerance / 100);
    return best_error + chi_square_1_quantile(level / 100) / 2;
}

FitUncertainty profile_ranges(const FitProblem& p, const std::vector<double>& best,
                              double tolerance_percent, const std::function<bool()>& going,
                              double level_percent) {
    const ErrorAt error = [&p](const std::vector<double>& x) { return score(p, x).error; };
    return profile_ranges(error, p.variables, best,
                          RangeRule{p.model, tolerance_percent, level_percent}, going);
}

FitUncertainty profile_ranges(const ErrorAt& error_of, const std::vector<FitVariable>& variables,
                              const std::vector<double>& best, const RangeRule& rule,
                              const std::function<bool()>& going) {
    FitUncertainty u;
    const size_t n = variables.size();
    const double best_error = error_of(best);
    u.limit = rule.limit(best_error);
    u.level = rule.model == ErrorModel::weighted ? 0 : rule.level;
    const auto keep = [&u](const std::vector<double>& x, double e) {
        if (e <= u.limit && u.within.size() < most_within) u.within.push_back(x);
    };
    const ErrorAt error = [&](const std::vector<double>& x) {
        const double e = error_of(x);
        ++u.evaluations;
        keep(x, e);
        return e;
    };
    keep(best, best_error);
    const auto stopped = [&going] { return going && !going(); };
    for (size_t k = 0; k < n; ++k) {
        FitRange r;
        r.best = r.low = r.high = best[k];
        std::vector<bool> held(n, false);
        held[k] = true;
        // the profile at v, from the other variables' values in `guess`, which it moves to the
        // inner minimum
        const auto profile = [&](double v, std::vector<double>& guess) {
            guess[k] = v;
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
            double inside = best[k], outside = edge;
            std::vector<double> inside_at = best;
            std::vector<double> guess = best;
            bool at_edge = false;
            if (std::fabs(edge - inside) <= 1e-12) {
                at_edge = true;
            } else if (profile(edge, guess) <= u.limit) {
                inside = edge;
                at_edge = true;
            } else {
                while (std::fabs(outside - inside) > end_precision(variables[k], inside) &&
                       !stopped()) {
                    const double middle = geometric && inside > 0
                                              ? std::sqrt(inside) * std::sqrt(outside)
                                              : (inside + outside) / 2;
                    guess = inside_at;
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
        }
        u.ranges.push_back(r);
    }
    return u;
}

ForecastBand forecast_band(const FitProblem& p, const FitUncertainty& u, int days,
                           RandomSource& random, int samples_per_variable) {
    ForecastBand b;
    if (days < 0 || u.ranges.size() != p.variables.size()) return b;
    b.start_day = p.start_day;
    for (int k = 0; k < 3; ++k) {
        b.low[k].fill(std::numeric_limits<double>::infinity(), days + 1);
        b.high[k].fill(-std::numeric_limits<double>::infinity(), days + 1);
    }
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
    };
    for (const std::vector<double>& x : u.within) span(x);
    // a sample of the box the ranges bound, kept where within the tolerance
    const size_t n = p.variables.size();
    const int samples = samples_per_variable * int(n);
    constexpr int resolution = 1 << 30;
    std::vector<double> x(n);
    for (int s = 0; s < samples; ++s) {
        for (size_t k = 0; k < n; ++k) {
            const FitRange& r = u.ranges[k];
            x[k] = r.low + (r.high - r.low) * (random.below(resolution) + 0.5) / resolution;
        }
        if (score(p, x).error <= u.limit) span(x);
    }
    return b;
}
