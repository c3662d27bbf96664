#pragma once

#include <QVector>
#include <functional>
#include <vector>

#include "model/seir.h"
#include "observed/fit_measures.h"

// What a fit sweep varies and the refinement may move: λ, γ, β (the death share, 1 - α), or
// the isolation k1 (the command line's sweep only).
enum class FitRate { lambda, gamma, beta, k1 };

struct FitVariable {
    FitRate rate;
    double low = 0, high = 0;  // the table row's range
    double start = 0;          // the sweep's optimum
};

// A fit sweep's scoring as the grid does it, without the window: from the sweep's start state,
// `days` days of the model with the variables set, scored against the observed data.
struct FitProblem {
    Compartments start;
    Rates rates;        // the rates of the start state; the variables override theirs
    int start_day = 0;  // the day of the start state
    int days = 0;
    Weights weights{};
    QVector<double> confirmed, cured, deaths;
    std::vector<FitVariable> variables;
};

struct FitScore {
    double error = 0, severity = 0;
};
FitScore score(const FitProblem& p, const std::vector<double>& values);
// The problem's rates with the variables set to the values.
Rates rates_with(const FitProblem& p, const std::vector<double>& values);

// One scored point of the refinement.
struct FitPoint {
    std::vector<double> values;
    double error;
};

struct RefineResult {
    std::vector<double> best;  // three decimals each, inside every range
    FitScore score;
    int evaluations = 0;
    bool stopped = false;          // ended early by the caller
    std::vector<FitPoint> scored;  // every evaluation, the optimiser's and the roundings'
};

// Minimises the error over the variables, each inside its range, from their start values
// (NLopt's Sbplx, derivative-free, at most 2,000 evaluations, relative change 1e-8), then keeps the
// best of the three-decimal points around the result. `going` is asked after every evaluation
// with the count and the best error so far; false ends the search with the best point found.
RefineResult refine(const FitProblem& p,
                    const std::function<bool(int evaluations, double best)>& going = {});
