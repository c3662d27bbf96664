#pragma once

#include <QVector>
#include <cmath>
#include <vector>

#include "sweep/fit_problem.h"

// The model and its error written apart from the program, to check the fit against.

// The model and the error written apart from the program, from the formulas as published:
// one explicit step a day, the error as the asymmetric sum with weights 1, 1, 1, 0, w+.
struct Day {
    double S, E, I, H, D;
};
inline std::vector<Day> independent_run(Day c, double lambda, double sigma, double gamma,
                                        double alpha, double k2, int days) {
    std::vector<Day> out;
    for (int d = 0; d < days; ++d) {
        const double living = c.S + c.E + c.I + c.H;
        const double see = (c.I + c.E) * lambda * c.S / living;
        const double onset = c.E * sigma, removed = c.I * gamma * k2;
        c = {c.S - see, c.E + see - onset, c.I + onset - removed, c.H + removed * alpha,
             c.D + removed * (1 - alpha)};
        out.push_back(c);
    }
    return out;
}
inline double independent_error(const std::vector<Day>& run, const QVector<double>& confirmed,
                                const QVector<double>& cured, const QVector<double>& deaths,
                                double w_positive) {
    double e = 0;
    for (size_t d = 0; d < run.size(); ++d) {
        const double diffs[3] = {confirmed[int(d) + 1] - (run[d].I + run[d].H + run[d].D),
                                 cured[int(d) + 1] - run[d].H, deaths[int(d) + 1] - run[d].D};
        for (double x : diffs) e += x > 0 ? x * w_positive : -x;
    }
    return e;
}

// 40 days the model made at λ = 0.237, σ = 0.2, γ = 0.083, α = 0.8 from 9990 S and 10 E, each
// value shifted by a fixed pseudo-random share of up to ±`noise`.
inline FitProblem made_problem(double noise) {
    FitProblem p;
    p.start = {9990, 10, 0, 0, 0};
    p.rates.lambda = 0.237, p.rates.sigma = 0.2, p.rates.gamma = 0.083, p.rates.alpha = 0.8;
    p.days = 39;
    p.weights = {1, 1, 1, 0, 1};
    const std::vector<Day> run =
        independent_run({9990, 10, 0, 0, 0}, 0.237, 0.2, 0.083, 0.8, 1, 39);
    unsigned seed = 12345;
    const auto shift = [&](double v) {
        seed = seed * 1103515245u + 12345u;
        return v * (1 + noise * (double((seed >> 8) % 2001) / 1000 - 1));
    };
    p.confirmed << 0;
    p.cured << 0;
    p.deaths << 0;
    for (const Day& d : run) {
        p.confirmed << shift(d.I + d.H + d.D);
        p.cured << shift(d.H);
        p.deaths << shift(d.D);
    }
    return p;
}
