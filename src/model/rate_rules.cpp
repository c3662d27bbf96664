/*
 * Applies the limits of the rate fields to plain numbers. Each rule returns the value to use and
 * flags what it changed, and rates_through_fields() chains them: rounding first, then the range
 * rules, then the gains, which need the finished γ and α as their bases.
 */
#include "model/rate_rules.h"

#include <cmath>

#include "common/text_format.h"

double three_decimals(double value) {
    // Text that does not read back as a number becomes NaN, which rates_through_fields() turns
    // into no result.
    return read_decimal(fmt_fixed(value, 3)).value_or(std::nan(""));
}

RuleResult sigma_rule(double sigma) {
    if (sigma < 1e-07) return {0.25, true};
    return {sigma, false};
}

RuleResult latent_days_rule(double days) {
    if (days <= 1e-06) return {4, true};
    return {days, false};
}

RuleResult alpha_rule(double alpha) {
    if (alpha > 1 || alpha < 0) return {1, true};
    return {alpha, false};
}

RuleResult beta_rule(double beta) {
    if (beta > 1 || beta < 0) return {0, true};
    return {beta, false};
}

std::optional<GainResult> gain_rule(bool on, double written, double base) {
    if (!on) return GainResult{gain_switched_off, false, false};
    if (base == 0) return std::nullopt;
    GainResult r{written, written < 1, false};
    // With a base of 0.25 the cap is 4: a written 5 becomes 4 and is marked capped, while 3 stays.
    if (written > 1 / base) {
        r.value = 1 / base;
        r.capped = true;
    }
    return r;
}

namespace {
// A gain recorded as 1 was switched off; a rate of 0 under a gain makes the press fail.
std::optional<double> gain(double written, double base) {
    // The switch is judged on the unrounded number: 1.0004 counts as switched on although its
    // value rounds to 1, so a base of 0 still gives nothing.
    const auto g = gain_rule(std::fabs(written - 1) >= 1e-6, three_decimals(written), base);
    if (!g) return std::nullopt;
    return g->value;
}
}  // namespace

std::optional<Rates> rates_through_fields(const std::array<double, 8>& p) {
    Rates r;
    r.lambda = three_decimals(p[0]);
    r.sigma = sigma_rule(three_decimals(p[1])).value;
    r.gamma = three_decimals(p[2]);
    r.alpha = alpha_rule(three_decimals(p[3])).value;
    r.mu = three_decimals(p[4]);
    r.dog_bite = true;
    const auto k2 = gain(p[6], r.gamma), k3 = gain(p[7], r.alpha);
    if (!k2 || !k3) return std::nullopt;
    // k1 is no gain: switched on it is the field's value, uncapped
    r.k1 = std::fabs(p[5]) < 1e-6 ? 0 : three_decimals(p[5]);
    r.k2 = *k2;
    r.k3 = *k3;
    // NaN slips through the range rules, as its comparisons are all false, and is caught here.
    for (double v : {r.lambda, r.sigma, r.gamma, r.alpha, r.mu, r.k1, r.k2, r.k3})
        if (std::isnan(v)) return std::nullopt;
    return r;
}
