#pragma once

#include <QChar>
#include <QString>
#include <QVector>
#include <optional>

#include "model/rate_rules.h"
#include "model/seir.h"

// The rates a sweep can vary, one row each in one table (no widgets, no window): the letter a
// variable table row's name carries, the command line's names, and how a value is read from
// and written into Rates. Every caller looks a rate up here.
struct SweptRate {
    QChar letter;        // in a table row's name; null for k1, which only the command line sweeps
    const char* word;    // the command line's name beside the letter
    const char* symbol;  // the command line's other name, and the letter of its "range" rows
    bool refinable;      // the end step applies it, so the refinement may move it
    double (*get)(const Rates&);
    void (*set)(Rates&, double);  // with the field rule of its own value (β outside 0 .. 1 is 0)
    double (*swept)(double);      // the value a grid point takes: β its field's three decimals
};

// λ, σ, γ, β, k1: the order in which a row's name is searched for a letter.
const QVector<SweptRate>& swept_rates();
// The rate a table row's name stands for, by the first of λ, σ, γ, β it contains.
const SweptRate* swept_rate_in(const QString& name);
// The rate the command line names ("λ" or "lambda", ..., "k1").
const SweptRate* swept_rate_named(const QString& name);

// The gains as the sweep found them: every point is scored with k2 = min(k2, 1 / γ) and
// k3 = min(k3, 1 / α) taken from these, whatever point came before it.
struct Gains {
    bool k2_on = false;
    double k2 = 1;
    bool k3_on = false;
    double k3 = 1;
};
// The rates with the gains' caps applied to their γ and α (a cap that would divide by zero
// leaves the gain as it was). Asked at every grid point: inline where the gains are off.
Rates with_capped_gains(Rates r, const Gains& g);
inline Rates with_gains(Rates r, const Gains& g) {
    // gains switched off are what the rule gives them (every point of most sweeps)
    if (!g.k2_on && !g.k3_on) {
        r.k2 = r.k3 = gain_switched_off;
        return r;
    }
    return with_capped_gains(r, g);
}

// One scored grid point: λ, σ, γ, α and k1 as the model held them, the weighted error and the
// weighted severity.
struct SweepRecord {
    double lambda = 0, sigma = 0, gamma = 0, alpha = 0, k1 = 0;
    double error = 0, severity = 0;
};
SweepRecord record_of(const Rates& r, double error, double severity);
// The record's rates over `base` (which gives what a record does not hold).
Rates rates_of(const SweepRecord& record, Rates base = {});
double value_in(const SweepRecord& record, const SweptRate& rate);
// "[λ, σ, γ, α, k1, E, V]"
QString record_text(const SweepRecord& record);
