#include "model/rate_rules.h"

#include <cmath>

#include "common/text_format.h"

double three_decimals(double value) {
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
    if (!on) return GainResult{1, false, false};
    if (base == 0) return std::nullopt;
    GainResult r{written, written < 1, false};
    if (written > 1 / base) {
        r.value = 1 / base;
        r.capped = true;
    }
    return r;
}
