/*
 * Ties each rate a sweep can vary to the functions that read and write it in Rates, and carries
 * scored points between Rates and SweepRecord. The lookups scan one static table and return
 * pointers into it, or null when no row matches. A record holds no k2 or k3, so rates_of takes
 * those from its base.
 */
#include "sweep/swept_rates.h"

#include "common/text_format.h"
#include "model/rate_rules.h"

namespace {
double same(double v) {
    return v;
}
}  // namespace

const QVector<SweptRate>& swept_rates() {
    // β has no field of its own: it lives in Rates as α = 1 - β, so setting 0.3 stores 0.7.
    static const QVector<SweptRate> table = {
        {QChar(0x03BB), "lambda", "λ", true, [](const Rates& r) { return r.lambda; },
         [](Rates& r, double v) { r.lambda = v; }, same},
        {QChar(0x03C3), "sigma", "σ", false, [](const Rates& r) { return r.sigma; },
         [](Rates& r, double v) { r.sigma = v; }, same},
        {QChar(0x03B3), "gamma", "γ", true, [](const Rates& r) { return r.gamma; },
         [](Rates& r, double v) { r.gamma = v; }, same},
        {QChar(0x03B2), "beta", "β", true, [](const Rates& r) { return 1 - r.alpha; },
         [](Rates& r, double v) { r.alpha = 1 - beta_rule(v).value; }, three_decimals},
        {QChar(), "k1", "k1", true, [](const Rates& r) { return r.k1; },
         [](Rates& r, double v) { r.k1 = v; }, same},
    };
    return table;
}

const SweptRate* swept_rate_in(const QString& name) {
    // Row order decides: a name with both λ and β gives λ.
    for (const SweptRate& r : swept_rates())
        if (!r.letter.isNull() && name.contains(r.letter)) return &r;
    return nullptr;
}

const SweptRate* swept_rate_named(const QString& name) {
    for (const SweptRate& r : swept_rates())
        if (name == QLatin1String(r.word) || name == QString::fromUtf8(r.symbol)) return &r;
    return nullptr;
}

Rates with_capped_gains(Rates r, const Gains& g) {
    // The cap starts from g.k2, not r.k2, so an earlier point's cap is not carried over: k2 = 5
    // with γ = 0.25 gives 4.
    if (const auto k2 = gain_rule(g.k2_on, g.k2, r.gamma))
        r.k2 = k2->value;
    else
        r.k2 = g.k2;
    if (const auto k3 = gain_rule(g.k3_on, g.k3, r.alpha))
        r.k3 = k3->value;
    else
        r.k3 = g.k3;
    return r;
}

SweepRecord record_of(const Rates& r, double error, double severity) {
    // Filled by position, so the order must follow SweepRecord's fields.
    return {r.lambda, r.sigma, r.gamma, r.alpha, r.k1, error, severity};
}

Rates rates_of(const SweepRecord& record, Rates base) {
    base.lambda = record.lambda;
    base.sigma = record.sigma;
    base.gamma = record.gamma;
    base.alpha = record.alpha;
    base.k1 = record.k1;
    return base;
}

double value_in(const SweepRecord& record, const SweptRate& rate) {
    return rate.get(rates_of(record));
}

QString record_text(const SweepRecord& r) {
    return fmt_list({r.lambda, r.sigma, r.gamma, r.alpha, r.k1, r.error, r.severity});
}
