/*
 * Builds each distribution on the one before: uniforms make normals, normals and uniforms make
 * gammas, and a gamma sets the mean of a Poisson count. No state is kept between calls but the
 * RandomSource's, so the order and number of draws are part of the result for a seed.
 */
#include "sweep/count_draws.h"

#include <cmath>

double uniform_draw(RandomSource& random) {
    const double high = random.below(1 << 26), low = random.below(1 << 27);
    // 26 high and 27 low bits make 53; the added half keeps the result above zero, where
    // normal_draw takes its logarithm.
    return (high * double(1 << 27) + low + 0.5) / 9007199254740992.0;  // 2^53
}

double normal_draw(RandomSource& random) {
    const double u = uniform_draw(random), v = uniform_draw(random);
    return std::sqrt(-2 * std::log(u)) * std::cos(2 * M_PI * v);
}

double gamma_draw(RandomSource& random, double shape) {
    if (shape < 1) {
        // a shape below one from one above it: G(a) = G(a + 1) U^(1/a)
        const double u = uniform_draw(random);
        return gamma_draw(random, shape + 1) * std::pow(u, 1 / shape);
    }
    // Shape is at least 1 here, so d is at least 2/3 and the root is real.
    const double d = shape - 1.0 / 3, c = 1 / std::sqrt(9 * d);
    for (;;) {
        double x, v;
        do {
            x = normal_draw(random);
            v = 1 + c * x;
        } while (v <= 0);
        v = v * v * v;
        const double u = uniform_draw(random);
        // A cheap test that spares most logarithms; the exact one follows.
        if (u < 1 - 0.0331 * x * x * x * x) return d * v;
        if (std::log(u) < 0.5 * x * x + d * (1 - v + std::log(v))) return d * v;
    }
}

double poisson_draw(RandomSource& random, double mu) {
    if (!(mu > 0)) return 0;
    if (mu < 10) {
        const double limit = std::exp(-mu);
        double product = uniform_draw(random), k = 0;
        // For mu = 2 the limit is 0.135: uniforms 0.5, 0.4, 0.6 give 0.5, 0.2, 0.12, so k = 2.
        while (product > limit) {
            product *= uniform_draw(random);
            ++k;
        }
        return k;
    }
    const double s = std::sqrt(mu), log_mu = std::log(mu);
    const double b = 0.931 + 2.53 * s, a = -0.059 + 0.02483 * b;
    const double inverse_alpha = 1.1239 + 1.1328 / (b - 3.4), vr = 0.9277 - 3.6224 / (b - 2);
    for (;;) {
        const double u = uniform_draw(random) - 0.5, v = uniform_draw(random);
        const double us = 0.5 - std::fabs(u);
        const double k = std::floor((2 * a / us + b) * u + mu + 0.43);
        if (us >= 0.07 && v <= vr) return k;
        // Negative k must go before lgamma.
        if (k < 0 || (us < 0.013 && v > us)) continue;
        if (std::log(v) + std::log(inverse_alpha) - std::log(a / (us * us) + b) <=
            -mu + k * log_mu - std::lgamma(k + 1))
            return k;
    }
}

double negative_binomial_draw(RandomSource& random, double mu, double r) {
    if (!(mu > 0)) return 0;
    // The gamma's mean is r, so scaling by mu / r gives mean mu.
    return poisson_draw(random, gamma_draw(random, r) * mu / r);
}
