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

// outcomes[s][j]: plan s run from point j, from `start_day` to its last day with its measures.
// Empty when `going` ended the work or a plan ends before the start day. The points are shared
// out over `threads` threads (all the cores when 0 or less).
std::vector<std::vector<ScenarioOutcome>> outcomes_over_points(
    const std::vector<FitPoint>& points, int start_day, const std::vector<ScenarioPlan>& plans,
    const EndRule& rule, int threads = 0, const std::function<bool()>& going = {});
