#pragma once

#include <cmath>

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

Flows compute_flows(const Compartments& c, const Rates& r);
Compartments apply_flows(const Compartments& c, const Flows& f);

// Every compartment is a finite number (an overflow turns a day into infinities and NaN).
// Asked after every day of every run: inline, and the five asked together, without a branch.
inline bool all_finite(const Compartments& c) {
    return std::isfinite(c.S) & std::isfinite(c.E) & std::isfinite(c.I) & std::isfinite(c.H) &
           std::isfinite(c.D);
}
