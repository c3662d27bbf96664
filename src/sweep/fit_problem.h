#pragma once

#include <QVector>
#include <atomic>
#include <vector>

#include "model/seir.h"
#include "observed/fit_measures.h"
#include "sweep/swept_rates.h"

// A fit on the model alone, no widgets, no window: from a start state, `days` days of the model
// with the variables set, scored against the observed data. The window's grid, its refinement,
// the ranges, the band and the command line all score this one model.

struct FitVariable {
    const SweptRate* rate = nullptr;
    double low = 0, high = 0;  // the range, low <= high
};

struct FitProblem {
    Compartments start;
    Rates rates;  // the rates of the start state; the variables override theirs
    Gains gains;  // the gains as the sweep found them, capped anew at every point
    int start_day = 0;
    int days = 0;
    Weights weights{};
    QVector<double> confirmed, cured, deaths;
    std::vector<FitVariable> variables;
    // set (by a signal handler) to end a point's run at its next day, unscored; read by every
    // thread that scores, so an atomic, lock-free and so safe to set from a handler
    const std::atomic<int>* stop = nullptr;
};

// The model's rates at a point: the variables set, then the gains capped.
Rates rates_with(const FitProblem& p, const std::vector<double>& values);
// The rates a point gets once applied through the fields: λ, γ and α with three decimals, the
// gains' caps taken from those, as the press after the end step reads them.
Rates applied_rates(const FitProblem& p, const std::vector<double>& values);

// A record's values of the variables, in their order.
std::vector<double> values_in(const SweepRecord& record, const std::vector<FitVariable>& variables);

struct FitScore {
    double error = 0, severity = 0;  // NaN when the run ends before its days (not finite)
    bool stopped = false;            // `stop` ended the run: no score
};
// What a scored run did besides its score: the weighted error's parts, the last day's flows,
// the days it ran, and whether it ended on numbers that were not finite.
struct FitDetail {
    WeightedError error;
    Flows last;
    long long days = 0;
    bool overflow = false;
};
FitScore score(const FitProblem& p, const Rates& rates, FitDetail* detail = nullptr);
inline FitScore score(const FitProblem& p, const std::vector<double>& values) {
    return score(p, rates_with(p, values));
}
