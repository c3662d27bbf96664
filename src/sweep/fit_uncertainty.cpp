#include "sweep/fit_uncertainty.h"

#include <cmath>
#include <limits>

#include "model/run_model.h"
#include "sweep/refine.h"

namespace {
constexpr double precision = 0.0005;   // of a range's ends
constexpr size_t most_within = 20000;  // points kept for the band
}  // namespace

FitUncertainty profile_ranges(const FitProblem& p, const std::vector<double>& best,
                              double tolerance_percent, const std::function<bool()>& going) {
    const ErrorAt error = [&p](const std::vector<double>& x) { return score(p, x).error; };
    return profile_ranges(error, p.variables, best, tolerance_percent, going);
}

FitUncertainty profile_ranges(const ErrorAt& error_of, const std::vector<FitVariable>& variables,
                              const std::vector<double>& best, double tolerance_percent,
                              const std::function<bool()>& going) {
    FitUncertainty u;
    const size_t n = variables.size();
    const double best_error = error_of(best);
    u.limit = best_error * (1 + tolerance_percent / 100);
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
            const LocalMinimum m =
                minimise(error, guess, variables, held, 600, [&] { return !stopped(); });
            guess = m.at;
            return m.error;
        };
        for (const int direction : {-1, 1}) {
            const double edge = direction < 0 ? variables[k].low : variables[k].high;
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
                while (std::fabs(outside - inside) > precision && !stopped()) {
                    const double middle = (inside + outside) / 2;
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
