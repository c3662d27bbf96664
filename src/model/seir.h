#pragma once

#include <cmath>
#include <limits>

#include "common/lanes.h"

// The extended SEIR model: one explicit step per day. Nothing else knows these formulas.

struct Compartments {
    double S = 0, E = 0, I = 0, H = 0, D = 0;
};

struct Rates {
    double lambda = 0;     // infections per infectious person per day
    double k1 = 0;         // isolation: share of contacts removed
    double sigma = 0;      // onset, 1 / mean latent days
    double gamma = 0;      // removal of I per day
    double alpha = 0;      // share of removals that heal
    double mu = 0;         // loss of immunity, share of H per day
    bool dog_bite = true;  // exposed persons are infectious too
    double k2 = 1;         // admission gain on gamma
    double k3 = 1;         // cure gain on alpha
};

// The removed R = H + D and the cumulative infected I' = I + H + D of a state (or of states side
// by side), summed in this one order everywhere.
template <class C>
[[gnu::always_inline]] inline auto removed(const C& c) {
    return c.H + c.D;
}
template <class C>
[[gnu::always_inline]] inline auto cumulative_infected(const C& c) {
    return c.I + c.H + c.D;
}

// Persons per day, all taken from the state at the start of the day.
struct Flows {
    double see = 0;             // S to E
    double hunt = 0;            // E to I
    double escape = 0;          // out of I
    double escape_success = 0;  // the part of the removal that heals
    double die = 0;             // the part of the removal that dies
    double sheep_again = 0;     // H to S
};

// Runs side by side (see common/lanes.h): the same compartments, rates and flows, a lane each.
struct CompartmentLanes {
    Lanes S{}, E{}, I{}, H{}, D{};
};
struct RateLanes {
    Lanes lambda{}, k1{}, sigma{}, gamma{}, alpha{}, mu{}, k2{}, k3{};
    bool dog_bite = true;  // one for all the lanes
};
struct FlowLanes {
    Lanes see{}, hunt{}, escape{}, escape_success{}, die{}, sheep_again{};
};

// The runs side by side of one state each, and of one set of rates each (their dog_bite the
// first's: the caller puts side by side only runs that share it). Each lane pair is made from
// its two numbers in registers: written into the pair one at a time through memory, the pair's
// read would wait for both writes to land.
template <class T, class Field>
[[gnu::always_inline]] inline Lanes lanes_of(const T (&v)[lane_count], Field field) {
    static_assert(lane_count == 4, "four lanes in two pairs");
    return {LanePair{v[0].*field, v[1].*field}, LanePair{v[2].*field, v[3].*field}};
}
inline CompartmentLanes side_by_side(const Compartments (&c)[lane_count]) {
    return {lanes_of(c, &Compartments::S), lanes_of(c, &Compartments::E),
            lanes_of(c, &Compartments::I), lanes_of(c, &Compartments::H),
            lanes_of(c, &Compartments::D)};
}
inline RateLanes side_by_side(const Rates (&r)[lane_count]) {
    return {lanes_of(r, &Rates::lambda), lanes_of(r, &Rates::k1),    lanes_of(r, &Rates::sigma),
            lanes_of(r, &Rates::gamma),  lanes_of(r, &Rates::alpha), lanes_of(r, &Rates::mu),
            lanes_of(r, &Rates::k2),     lanes_of(r, &Rates::k3),    r[0].dog_bite};
}

// Every compartment is a finite number (an overflow turns a day into infinities and NaN).
// Asked after every day of every run: inline, and the five asked together, without a branch.
inline bool all_finite(const Compartments& c) {
    return std::isfinite(c.S) & std::isfinite(c.E) & std::isfinite(c.I) & std::isfinite(c.H) &
           std::isfinite(c.D);
}

namespace seir_detail {
// A value that has decayed below the smallest normal double is zero, its sign kept. Such a
// remnant of rounding never reaches zero by itself (5e-324 times 0.9 rounds back to 5e-324),
// prints as zero everywhere, and makes every later step many times slower.
inline double settled(double v) {
    return std::abs(v) < std::numeric_limits<double>::min() ? std::copysign(0.0, v) : v;
}
// The same lane by lane, from the bits: where the magnitude is below the smallest normal
// double, the magnitude's bits are cleared from the value (an exclusive or of the value with
// them), which leaves its sign; elsewhere nothing is. Four instructions, where a choice
// between the two values by the mask takes six.
inline LanePair settled(LanePair v) {
    const LanePair m = magnitude(v);
    return LanePair(PairMask(v) ^ (PairMask(m) & PairMask(m < std::numeric_limits<double>::min())));
}
inline Lanes settled(Lanes v) {
    return {settled(v.low), settled(v.high)};
}

// The flows of one run or of runs side by side (declared only, for their types).
Flows flows_of(const Compartments&);
FlowLanes flows_of(const CompartmentLanes&);
}  // namespace seir_detail

// The day's flows and the next day, of one run (Compartments, Rates, Flows) or of runs side by
// side (the lanes): the model's formulas, written once. Always inline: the sweeps run them
// billions of times, and a call a day would cost more than the day.
template <class C, class R>
[[gnu::always_inline]] inline auto compute_flows(const C& c, const R& r) {
    decltype(seir_detail::flows_of(c)) f;
    // the dead do not mix: the denominator is the living population S + I + E + H
    const auto living = c.S + c.I + c.E + c.H;
    const auto infectious = r.dog_bite ? c.I + c.E : c.I;
    // with nobody alive there is nobody to infect
    f.see = zero_where_zero(living,
                            [&] { return infectious * r.lambda * (1.0 - r.k1) * c.S / living; });
    f.hunt = c.E * r.sigma;
    f.escape = c.I * r.gamma * r.k2;
    f.escape_success = f.escape * r.alpha * r.k3;
    f.die = f.escape - f.escape_success;
    f.sheep_again = c.H * r.mu;
    return f;
}

template <class C, class F>
[[gnu::always_inline]] inline C apply_flows(const C& c, const F& f) {
    using seir_detail::settled;
    C n;
    n.S = settled(c.S - f.see + f.sheep_again);
    n.E = settled(c.E + f.see - f.hunt);
    n.I = settled(c.I - f.escape + f.hunt);
    n.H = settled(c.H - f.sheep_again + f.escape_success);
    n.D = settled(c.D + f.die);
    return n;
}
