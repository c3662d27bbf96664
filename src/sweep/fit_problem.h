#pragma once

#include <QVector>
#include <atomic>
#include <optional>
#include <vector>

#include "model/seir.h"
#include "observed/fit_measures.h"
#include "observed/log_likelihood.h"
#include "sweep/lattice.h"
#include "sweep/swept_rates.h"

// A fit on the model alone, no widgets, no window: from a start state, `days` days of the model
// with the variables set, scored against the observed data. The window's grid, its refinement,
// the ranges, the band and the command line all score this one model.

// What a variable moves besides a rate: the outbreak's start or the population it reaches.
enum class StartPart {
    none,
    seeded,  // the exposed and infective on the start day, E + I, in the start's proportion
    reached  // the effective N as a share of the start's population: the susceptible are what
             // it leaves beside E, I, H and D, the rest takes no part
};

struct FitVariable {
    const SweptRate* rate = nullptr;   // the rate it sets, or none
    double low = 0, high = 0;          // the range, low <= high
    StartPart part = StartPart::none;  // without a rate: the part of the start it sets
    // without either: the negative binomial's dispersion (its size r)
    bool dispersion = false;
    Lattice lattice = Lattice::thousandths();  // the values the fields take
};

// The negative binomial's dispersion fitted within this range, to four significant figures.
FitVariable dispersion_variable();
// The dispersion a grid scores with (no row sets it) and the refinement starts from.
constexpr double grid_dispersion = 10;

struct FitProblem {
    Compartments start;
    Rates rates;  // the rates of the start state; the variables override theirs
    Gains gains;  // the gains as the sweep found them, capped anew at every point
    int start_day = 0;
    int days = 0;
    Weights weights{};
    QVector<double> confirmed, cured, deaths;
    std::vector<FitVariable> variables;
    // the observed days the fit compares, from day 0: the days after them are held out to
    // check its forecast; all of them while negative
    int fitted_days = -1;
    // how the days are scored: the weighted error, or −log L under a law of the daily counts
    ErrorModel model = ErrorModel::weighted;
    double dispersion = grid_dispersion;  // the negative binomial's, where no variable sets it
    // set (by a signal handler) to end a point's run at its next day, unscored, and to cut a
    // run begun after it before its first day; read by every thread that scores, so an atomic,
    // lock-free and so safe to set from a handler
    const std::atomic<int>* stop = nullptr;
};

// The model's rates at a point: the variables set, then the gains capped. Asked at every grid
// point: inline.
inline Rates rates_with(const FitProblem& p, const std::vector<double>& values) {
    Rates r = p.rates;
    for (size_t k = 0; k < p.variables.size(); ++k)
        if (p.variables[k].rate) p.variables[k].rate->set(r, values[k]);
    return with_gains(r, p.gains);
}
// The rates a point gets once applied through the fields: λ, γ and α with three decimals, the
// gains' caps taken from those, as the press after the end step reads them.
Rates applied_rates(const FitProblem& p, const std::vector<double>& values);

// The start of a point's run: the start state with its parts set. The persons E + I take are
// taken from S, and an effective N (the share times the start's population) sets S to what E,
// I, H and D leave of it; the susceptible may come out below zero, a start no run is scored from.
Compartments start_with(const FitProblem& p, const std::vector<double>& values);
// The same with the parts as the fields take them, three decimals.
Compartments applied_start(const FitProblem& p, const std::vector<double>& values);
// A part of the start freed within the range a text gives, "LOW:HIGH" in either order: persons
// from 0 for the seeded E + I, a share from 0 to 1 for the population reached. Nothing when the
// text is no such range.
std::optional<FitVariable> part_in_range(StartPart part, const QString& text);
// The persons of a start: the sum of all five.
double persons(const Compartments& c);
// A start's value of a part: its E + I, or its persons as a share of the problem's start.
double part_value(const FitProblem& p, const Compartments& start, StartPart part);

// Where a point's run begins and what it runs with.
struct FitPoint {
    Compartments start;
    Rates rates;
    double dispersion = grid_dispersion;
};
// The dispersion at a point: its variable's value, else the problem's.
double dispersion_with(const FitProblem& p, const std::vector<double>& values);
inline FitPoint point_with(const FitProblem& p, const std::vector<double>& values) {
    return {start_with(p, values), rates_with(p, values), dispersion_with(p, values)};
}
// A variable's value as the fields take it: on its lattice.
double applied_value(const FitVariable& v, double x);
inline FitPoint applied_point(const FitProblem& p, const std::vector<double>& values) {
    std::vector<double> applied = values;
    for (size_t k = 0; k < p.variables.size(); ++k)
        if (p.variables[k].dispersion) applied[k] = applied_value(p.variables[k], values[k]);
    return {applied_start(p, values), applied_rates(p, values), dispersion_with(p, applied)};
}
// The values fitted: one a variable, and the dispersion when the negative binomial fits it.
int fitted_values(const FitProblem& p);

// A record's values of the variables, in their order; the parts of the start and the
// dispersion, which a record does not hold, are those of `start` and `dispersion` (the
// problem's own when none is given).
std::vector<double> values_in(const SweepRecord& record, const FitProblem& p,
                              const Compartments* start = nullptr,
                              const double* dispersion = nullptr);

// The observed days the fit compares.
int fitted_days(const FitProblem& p);
// The observed days a fit compares of `observed` when the last `holdout` are held out.
int days_to_fit(int observed, qint64 holdout);
// Whether, with those days held out, a fit from `start_day` still has an observed day after it
// to compare (none held out: whatever the days).
bool holdout_leaves_a_day(int start_day, int observed, qint64 holdout);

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
FitScore score(const FitProblem& p, const FitPoint& point, FitDetail* detail = nullptr);
// From the problem's own start.
inline FitScore score(const FitProblem& p, const Rates& rates, FitDetail* detail = nullptr) {
    return score(p, FitPoint{p.start, rates, p.dispersion}, detail);
}
inline FitScore score(const FitProblem& p, const std::vector<double>& values) {
    return score(p, point_with(p, values));
}
// Points with their rates from the problem's own start, run side by side (lane_count at once,
// on one core as fast as nearly two runs): each score what score(p, rates[l]) gives, bit for bit.
void score_side_by_side(const FitProblem& p, const Rates (&rates)[lane_count],
                        FitScore (&scores)[lane_count]);

// How a point forecasts the observed days the fit did not see: its run from the start day to
// the last observed day, and over the held-out days the weighted error (with the fit's weights)
// and the relative error, the summed absolute differences over the summed simulated values;
// under a law of the daily counts also their −log L (the first held-out day's count over the
// last fitted day's).
struct HeldOutScore {
    int days = 0;  // held out; none scored while 0
    double error = 0, relative = 0;
    // under a law of the daily counts, besides: −log L of the days held out
    double negative_log_likelihood = 0;
};
HeldOutScore held_out_score(const FitProblem& p, const FitPoint& point);
