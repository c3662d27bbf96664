#pragma once

#include <utility>

#include "model/seir.h"

// The one loop that runs the model, no widgets: the day step, the fit's scoring, the band and
// the history replay all advance the model through it.

struct RunEnd {
    long long days = 0;     // the days taken
    bool overflow = false;  // the next day's values were not finite numbers: not taken
};

// From `c` with rates `r`, up to `days` days. Before each day `before(day, c, r)` may change
// the state and the rates (live editing, a handler that ran); false ends the run before that
// day. After each day `after(day, c, flows)` sees the new state; false ends the run there.
// Days count from 1.
template <class Before, class After>
RunEnd run_model(Compartments& c, Rates& r, long long days, Before&& before, After&& after) {
    RunEnd end;
    for (long long d = 1; d <= days; ++d) {
        if (!before(d, c, r)) return end;
        const Flows f = compute_flows(c, r);
        const Compartments next = apply_flows(c, f);
        if (!all_finite(next)) {
            end.overflow = true;
            return end;
        }
        c = next;
        end.days = d;
        if (!after(d, c, f)) return end;
    }
    return end;
}

// The same with fixed rates and nothing before a day.
template <class After>
RunEnd run_model(Compartments& c, Rates r, long long days, After&& after) {
    return run_model(
        c, r, days, [](long long, Compartments&, Rates&) { return true; },
        std::forward<After>(after));
}
