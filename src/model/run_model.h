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
    // the last day's v − v summed, a lane each: zero while every value was finite, NaN from a
    // day with an infinity or NaN on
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
// A lane's day is taken as it is: whether any day was not finite is read off the last one.
// Every compartment's next value is its own plus and minus the day's flows, and a sum with an
// infinity or a NaN in it is never finite, so a lane that is not finite on one day stays so on
// every day after it. (This holds while nothing but the model sets the state between days: the
// lanes run with fixed rates and nothing before a day.)
inline bool take_day(RunEndLanes& end, long long d, const CompartmentLanes& next,
                     CompartmentLanes& c) {
    c = next;
    end.days = d;
    return true;
}

// The end of a run, on the state it ended on.
inline RunEnd ended(const RunEnd& end, const Compartments&) {
    return end;
}
inline RunEndLanes ended(RunEndLanes end, const CompartmentLanes& c) {
    end.unfinite = (c.S - c.S) + (c.E - c.E) + (c.I - c.I) + (c.H - c.H) + (c.D - c.D);
    return end;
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
        if (!before(d, c, r)) return run_detail::ended(end, c);
        const auto f = compute_flows(c, r);
        if (!run_detail::take_day(end, d, apply_flows(c, f), c)) return run_detail::ended(end, c);
        if (!after(d, c, f)) return run_detail::ended(end, c);
    }
    return run_detail::ended(end, c);
}

// The same with fixed rates and nothing before a day.
template <class C, class R, class After>
auto run_model(C& c, R r, long long days, After&& after) {
    return run_model(
        c, r, days, [](long long, C&, R&) { return true; }, std::forward<After>(after));
}
