#pragma once

#include "common/random_source.h"

// Draws of chance through a RandomSource (so the same seed gives the same draws everywhere):
// a uniform number, a normal one, and counts under Poisson and the negative binomial.

// Uniform in (0, 1), of 53 bits.
double uniform_draw(RandomSource& random);
// Standard normal (Box–Muller).
double normal_draw(RandomSource& random);
// Gamma with shape `shape` (> 0) and scale 1 (Marsaglia and Tsang).
double gamma_draw(RandomSource& random, double shape);
// A Poisson count of mean mu (0 at or below zero): by multiplication below 10, above it by
// Hörmann's transformed rejection (PTRS).
double poisson_draw(RandomSource& random, double mu);
// A negative binomial count of mean mu and size r: Poisson of a gamma mean.
double negative_binomial_draw(RandomSource& random, double mu, double r);
