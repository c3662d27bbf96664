#pragma once

#include <QString>
#include <QVector>
#include <functional>
#include <optional>
#include <vector>

#include "observed/fit_measures.h"
#include "sweep/fit_problem.h"
#include "sweep/grid_scan.h"

// One fit as the window and the command line both run it, no widgets, no window: the sweep's
// settings, checked once against one set of limits, and what follows from them: the fit
// problem, the refinement's starts and the band's days. A check gives a fault, never a text:
// each front end words it in its own language and terms.

namespace fit_limits {
constexpr double values_a_row = 1e6;  // more could not be held, let alone run
constexpr double points = 3e13;       // a year at a million points a second
constexpr double days = 1e9;          // of one grid point
constexpr double holdout = 1e9;
constexpr double band_days = 1e6;
constexpr int other_starts = 4;  // the grid's other valleys the refinement also starts from
}  // namespace fit_limits

enum class FitFault {
    none,
    range,                // a row's range is no FROM:TO
    count,                // a row's count is no number of at least 0
    too_many_values,      // a row's count is above the most a row holds
    too_many_points,      // the grid's points are more than the most
    days,                 // a point's days are no number from 1 to the most
    holdout,              // the days held out are no number from 0 to the most
    nothing_left_to_fit,  // the days held out leave no observed day after the start day
    tolerance,            // no percentage of at least 0
    level,                // no percentage above 0 and below 100
    band_days,            // no number of days from 0 to the most
    part_range,           // a part of the start's range is no range of its kind
    part_after_day_0,     // the start can be freed only in a fit from day 0
    part_holds_nothing,   // a part's range holds no value the fit can take
    not_refinable,        // a row's rate is none the end step applies
};

struct FitCheck {
    FitFault fault = FitFault::none;
    int item = -1;      // the row or the part it is about
    double points = 0;  // the grid's points
    bool ok() const { return fault == FitFault::none; }
};

// A row of the grid: the rate it sets (none for a table row whose name holds no rate's letter),
// its range, and the values a grid point takes of it.
struct FitRow {
    FitVariable variable;
    QVector<double> values;
};

// A row from the texts of its range "FROM:TO" and its count (a number, truncated toward zero).
FitCheck read_fit_row(const SweptRate* rate, const QString& range, const QString& count, int item,
                      FitRow* row);
// The grid's points, the product of the rows' counts (0 with an empty row).
FitCheck check_grid(const std::vector<FitRow>& rows);
// A point's days, truncated toward zero.
FitCheck check_days(std::optional<double> days);
// The observed days held out, truncated toward zero, of a fit from `start_day` on `observed`
// days (none observed: nothing to leave).
FitCheck check_holdout(std::optional<double> holdout, int start_day, int observed);
FitCheck check_tolerance(std::optional<double> percent);
// A level of intervals in percent, above 0 and below 100.
FitCheck check_level(std::optional<double> percent);
FitCheck check_band_days(std::optional<double> days);
// A part of the start freed within the range `text` gives, in a fit from `start_day` of a
// start of `persons`. The fit takes the seeded start in steps of `start_part_step` persons, and
// the effective N to four significant figures from one person on: a range that holds no such
// value leaves nothing to fit.
FitCheck read_start_part(StartPart part, const QString& text, int start_day, double persons,
                         int item, FitVariable* variable);
constexpr double start_part_step = 0.001;
// Every row sets a rate the refinement may move.
FitCheck check_refinable(const std::vector<FitRow>& rows);

// The weights a fit scores with: a positive-error weight of magnitude below 1e-6 is 0.001.
Weights fit_weights(Weights w);

struct FitSession {
    // where every point's run begins: the model on the start day
    Compartments start;
    Rates rates;
    Gains gains;  // as the sweep found them, capped anew at every point
    int start_day = 0;
    QVector<double> confirmed, cured, deaths;
    // what the user asked
    std::vector<FitRow> rows;
    int days = 0;
    Weights weights{};
    qint64 holdout = 0;
    std::vector<FitVariable> parts;  // the parts of the start the refinement frees
    double tolerance = 10;           // percent, of the weighted error's ranges and band
    int band_days = 30;              // the band's days after the last observed day
    // how the days are scored; under a law, the level of the intervals and the band
    ErrorModel model = ErrorModel::weighted;
    double level = 95;  // percent

    GridPoints grid() const;
    // The fit of the rows that set a rate, then of the parts of the start, then, under the
    // negative binomial, of its dispersion (which the grid holds at grid_dispersion).
    FitProblem problem() const;
    // The refinement's starts: the grid's best point, then up to four other valleys of the grid
    // (`errors` in grid order, shorter when it was not scored whole). `rate_values` gives a
    // grid point's values of the rows with a rate; the parts are the problem's own start's.
    std::vector<std::vector<double>> refine_starts(
        const FitProblem& p, const std::vector<double>& errors, qint64 best,
        const std::function<std::vector<double>(qint64)>& rate_values) const;
    // The band's days from the start day: up to band_days after the last observed day;
    // negative when that lies before the start day.
    int band_span() const;
};
