#pragma once

#include <cmath>
#include <limits>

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

// Persons per day, all taken from the state at the start of the day.
struct Flows {
    double see = 0;             // S to E
    double hunt = 0;            // E to I
    double escape = 0;          // out of I
    double escape_success = 0;  // the part of the removal that heals
    double die = 0;             // the part of the removal that dies
    double sheep_again = 0;     // H to S
};

// Defined below, inline: the sweeps run them billions of times.
Flows compute_flows(const Compartments& c, const Rates& r);
Compartments apply_flows(const Compartments& c, const Flows& f);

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
}  // namespace seir_detail

inline Flows compute_flows(const Compartments& c, const Rates& r) {
    Flows f;
    // the dead do not mix: the denominator is the living population S + I + E + H
    const double living = c.S + c.I + c.E + c.H;
    const double infectious = r.dog_bite ? c.I + c.E : c.I;
    // with nobody alive there is nobody to infect
    f.see = living == 0 ? 0.0 : infectious * r.lambda * (1 - r.k1) * c.S / living;
    f.hunt = c.E * r.sigma;
    f.escape = c.I * r.gamma * r.k2;
    f.escape_success = f.escape * r.alpha * r.k3;
    f.die = f.escape - f.escape_success;
    f.sheep_again = c.H * r.mu;
    return f;
}

inline Compartments apply_flows(const Compartments& c, const Flows& f) {
    Compartments n;
    n.S = seir_detail::settled(c.S - f.see + f.sheep_again);
    n.E = seir_detail::settled(c.E + f.see - f.hunt);
    n.I = seir_detail::settled(c.I - f.escape + f.hunt);
    n.H = seir_detail::settled(c.H - f.sheep_again + f.escape_success);
    n.D = seir_detail::settled(c.D + f.die);
    return n;
}
