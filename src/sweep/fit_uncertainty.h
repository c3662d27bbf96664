#pragma once

#include <QVector>
#include <array>
#include <functional>
#include <limits>
#include <vector>

#include "common/random_source.h"
#include "sweep/fit_problem.h"

// How far the data let the fitted rates go, no widgets: each rate's range as a profile, and
// the band the runs within the tolerance give I', H and D.

struct FitRange {
    double best = 0, low = 0, high = 0;
    bool low_at_edge = false, high_at_edge = false;  // the end is the variable's range end
};

struct FitUncertainty {
    double limit = 0;  // the error the ranges reach
    double level = 0;  // percent, of a likelihood's intervals; 0 for the weighted error's ranges
    std::vector<FitRange> ranges;             // one a variable
    std::vector<std::vector<double>> within;  // the points the profiles found within the limit
    int evaluations = 0;
};

// How far the ranges reach. The weighted error's: to the best error × (1 + tolerance / 100).
// A likelihood's: its profile interval at the level, where 2 (log L_max − log L_profile) stays
// below the χ² quantile with one degree of freedom, −log L within half that of its least.
struct RangeRule {
    ErrorModel model = ErrorModel::weighted;
    double tolerance = 10, level = 95;  // percent
    double limit(double best_error) const;
};

// For each variable, the values v at which the error, minimised over the other variables with
// this one held at v, stays within the rule's limit. Each end is found by bisection from the best
// toward the range's end (a rate's to 0.0005, the seeded start's to 0.01 persons, the effective
// N's and the dispersion's to 0.1 %; an interval's fifty times as near), every step an inner
// minimisation started from the solution beside it. `going` false ends the work early (ranges then
// partial); `progress` is told the share of the ends found, as the work goes.
using Progress = std::function<void(double share)>;
FitUncertainty profile_ranges(const FitProblem& p, const std::vector<double>& best,
                              double tolerance_percent, const std::function<bool()>& going = {},
                              double level_percent = 95, const Progress& progress = {});
// The same for any error over the variables' ranges.
FitUncertainty profile_ranges(const std::function<double(const std::vector<double>&)>& error,
                              const std::vector<FitVariable>& variables,
                              const std::vector<double>& best, const RangeRule& rule,
                              const std::function<bool()>& going = {},
                              const Progress& progress = {});
inline FitUncertainty profile_ranges(const std::function<double(const std::vector<double>&)>& error,
                                     const std::vector<FitVariable>& variables,
                                     const std::vector<double>& best, double tolerance_percent,
                                     const std::function<bool()>& going = {}) {
    return profile_ranges(error, variables, best,
                          RangeRule{ErrorModel::weighted, tolerance_percent}, going);
}

// Per series (I', H, D) the lowest and highest value of each day from the start day (index 0)
// to `days` after it, over the runs of every point within the limit: the profiles' points and
// a sample of the box the ranges bound, drawn through `random`.
struct ForecastBand {
    int start_day = -1;  // no band while negative
    std::array<QVector<double>, 3> low, high;
    int points = 0;  // the runs it spans
    // where those runs began and what they ran with: a "what if" is run from the same points
    std::vector<FitPoint> from;
    // a prediction band's besides: its level (percent; 0 for the weighted error's envelope),
    // the band of the daily counts, and of the days held out the share of (series, day) that
    // fall inside it, over the series the weights select (NaN without such days)
    double level = 0;
    std::array<QVector<double>, 3> daily_low, daily_high;
    int held_out_days = 0;
    double held_out_inside = std::numeric_limits<double>::quiet_NaN();
};
// `going` false ends the work early, with no band.
ForecastBand forecast_band(const FitProblem& p, const FitUncertainty& u, int days,
                           RandomSource& random, int samples_per_variable = 1000,
                           const std::function<bool()>& going = {}, const Progress& progress = {});

// Under a law of the daily counts, the prediction band at the intervals' level of what may be
// observed on each day from the start day to `days` after it: the points of the fit's
// uncertainty drawn by a seeded random walk (Metropolis) on its likelihood from `best`, its steps
// scaled to the intervals, each run with counts drawn from the law around its daily means; per
// day the quantiles (1 ∓ level) / 2 of the daily counts and of the cumulative series. The
// cumulative series start from the observed values of the start day, and, after the last day
// fitted, from that day's: what the data already tell is not drawn again.
// `going` false ends the work early, with no band.
ForecastBand prediction_band(const FitProblem& p, const std::vector<double>& best,
                             const FitUncertainty& u, int days, RandomSource& random,
                             const std::function<bool()>& going = {},
                             const Progress& progress = {});
