#pragma once

#include <functional>
#include <vector>

#include "model/scenario.h"
#include "sweep/fit_problem.h"

// Scenarios run from the points of the fit's band, plain: no widgets, no window. Every scenario
// is run from the same points, so that what one averts against the baseline is taken point by
// point.

// A scenario as the points run it: its measures, its last day, and the run it was kept from,
// whose days before the fit's start day stand as they are (a point's run begins on that day).
struct ScenarioPlan {
    std::vector<Measure> measures;
    const ModelState* kept = nullptr;
    qint64 last_day() const { return kept ? kept->day_cnt : 0; }
};

// What the points' runs of the plans give: outcomes[s][j] of plan s run from point j, from
// `start_day` to its last day with its measures; and per plan the band of I and of I' on each
// day from the start day (index 0), the lowest and highest over the points, or at a level their
// quantiles (1 ∓ level) / 2.
struct PlanBand {
    int start_day = 0;
    QVector<double> low[2], high[2];  // [0]: I, [1]: I'
};
struct PointRuns {
    std::vector<std::vector<ScenarioOutcome>> outcomes;
    std::vector<PlanBand> bands;
    bool done() const { return !outcomes.empty(); }
};
// The bands only `with_bands` (at a level they hold every point's every day while they are
// made). Nothing when `going` ended the work or a plan ends before the start day. The points
// are shared out over `threads` threads (all the cores when 0 or less).
PointRuns runs_over_points(const std::vector<FitPoint>& points, int start_day,
                           const std::vector<ScenarioPlan>& plans, const EndRule& rule,
                           double level_percent, bool with_bands, int threads = 0,
                           const std::function<bool()>& going = {});

// The outcomes alone.
inline std::vector<std::vector<ScenarioOutcome>> outcomes_over_points(
    const std::vector<FitPoint>& points, int start_day, const std::vector<ScenarioPlan>& plans,
    const EndRule& rule, int threads = 0, const std::function<bool()>& going = {}) {
    return runs_over_points(points, start_day, plans, rule, 0, false, threads, going).outcomes;
}
