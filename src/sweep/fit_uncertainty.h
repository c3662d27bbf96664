#pragma once

#include <QVector>
#include <array>
#include <functional>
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
// N's and the dispersion's to 0.1 %), every step an inner minimisation started from the solution
// beside it. `going` false ends the work early (ranges then partial).
FitUncertainty profile_ranges(const FitProblem& p, const std::vector<double>& best,
                              double tolerance_percent, const std::function<bool()>& going = {},
                              double level_percent = 95);
// The same for any error over the variables' ranges.
FitUncertainty profile_ranges(const std::function<double(const std::vector<double>&)>& error,
                              const std::vector<FitVariable>& variables,
                              const std::vector<double>& best, const RangeRule& rule,
                              const std::function<bool()>& going = {});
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
};
ForecastBand forecast_band(const FitProblem& p, const FitUncertainty& u, int days,
                           RandomSource& random, int samples_per_variable = 1000);
