#include "model/seir.h"

#include <cmath>
#include <limits>

namespace {
// A value that has decayed below the smallest normal double is zero, its sign kept. Such a
// remnant of rounding never reaches zero by itself (5e-324 times 0.9 rounds back to 5e-324),
// prints as zero everywhere, and makes every later step many times slower.
double settled(double v) {
    return std::abs(v) < std::numeric_limits<double>::min() ? std::copysign(0.0, v) : v;
}
}  // namespace

Flows compute_flows(const Compartments& c, const Rates& r) {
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

Compartments apply_flows(const Compartments& c, const Flows& f) {
    Compartments n;
    n.S = settled(c.S - f.see + f.sheep_again);
    n.E = settled(c.E + f.see - f.hunt);
    n.I = settled(c.I - f.escape + f.hunt);
    n.H = settled(c.H - f.sheep_again + f.escape_success);
    n.D = settled(c.D + f.die);
    return n;
}
