#include "model/seir.h"

#include <cmath>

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
    n.S = c.S - f.see + f.sheep_again;
    n.E = c.E + f.see - f.hunt;
    n.I = c.I - f.escape + f.hunt;
    n.H = c.H - f.sheep_again + f.escape_success;
    n.D = c.D + f.die;
    return n;
}

bool all_finite(const Compartments& c) {
    return std::isfinite(c.S) && std::isfinite(c.E) && std::isfinite(c.I) && std::isfinite(c.H) &&
           std::isfinite(c.D);
}
