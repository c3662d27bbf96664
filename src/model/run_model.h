#pragma once

#include <utility>

#include "model/seir.h"

// The one loop that runs the model, no widgets: the day step, the fit's scoring, the band and
// the history replay all advance the model through it.

struct RunEnd {
    long long days = 0;     // the days taken
    bool overflow = false;  // the next day's values were not finite numbers: not taken
};
// The same of runs side by side, a lane each. A lane whose next day is not finite is marked
// and runs on with the others, its numbers meaningless from then on: the runs take the same
// days, and a lane's check costs no branch.
struct RunEndLanes {
    long long days = 0;
    // the days' v − v summed, a lane each: zero while every value was finite, NaN for good
    // from a day with an infinity or NaN on (no finite sum of zeros ever gives NaN)
    Lanes unfinite{};
};

// Whether the run (of lane `l`) ended on a day whose values were not finite.
inline bool overflowed(const RunEnd& end, int) {
    return end.overflow;
}
inline bool overflowed(const RunEndLanes& end, int l) {
    return !(end.unfinite[l] == 0);
}

namespace run_detail {
// The end of one run or of runs side by side (declared only, for their types).
RunEnd end_of(const Compartments&);
RunEndLanes end_of(const CompartmentLanes&);

// Takes day `d`, `next`, where its values are finite; false once no run goes on.
inline bool take_day(RunEnd& end, long long d, const Compartments& next, Compartments& c) {
    if (!all_finite(next)) {
        end.overflow = true;
        return false;
    }
    c = next;
    end.days = d;
    return true;
}
inline bool take_day(RunEndLanes& end, long long d, const CompartmentLanes& next,
                     CompartmentLanes& c) {
    end.unfinite += (next.S - next.S) + (next.E - next.E) + (next.I - next.I) + (next.H - next.H) +
                    (next.D - next.D);
    c = next;
    end.days = d;
    return true;
}
}  // namespace run_detail

// From `c` with rates `r`, up to `days` days: one run (Compartments, Rates) or runs side by side
// (the lanes). Before each day `before(day, c, r)` may change the state and the rates (live
// editing, a handler that ran); false ends the run before that day. After each day
// `after(day, c, flows)` sees the new state; false ends the run there. Days count from 1.
template <class C, class R, class Before, class After>
auto run_model(C& c, R& r, long long days, Before&& before, After&& after) {
    decltype(run_detail::end_of(c)) end;
    for (long long d = 1; d <= days; ++d) {
        if (!before(d, c, r)) return end;
        const auto f = compute_flows(c, r);
        if (!run_detail::take_day(end, d, apply_flows(c, f), c)) return end;
        if (!after(d, c, f)) return end;
    }
    return end;
}

// The same with fixed rates and nothing before a day.
template <class C, class R, class After>
auto run_model(C& c, R r, long long days, After&& after) {
    return run_model(
        c, r, days, [](long long, C&, R&) { return true; }, std::forward<After>(after));
}
