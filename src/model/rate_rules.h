#pragma once

#include <array>
#include <optional>

#include "model/seir.h"

// The rules of the rate fields on numbers, no widgets: the fields' handlers apply them to what
// the user typed, the history replay to what a file holds, the fit to the rates it scores.

// What a field shows of a value and the model reads back from it: three decimals.
double three_decimals(double value);

struct RuleResult {
    double value;
    bool reset;  // the input was out of range and the rule's own value replaced it
};
RuleResult sigma_rule(double sigma);       // below 1e-7: 0.25
RuleResult latent_days_rule(double days);  // at most 1e-6: 4 days
RuleResult alpha_rule(double alpha);       // outside 0 .. 1: 1
RuleResult beta_rule(double beta);         // outside 0 .. 1: 0

// A gain (k2 on γ, k3 on α): 1 while switched off; switched on, the written gain, capped at
// 1 / base so that it never lifts its rate above 1. Nothing when the cap would divide by zero.
constexpr double gain_switched_off = 1;
struct GainResult {
    double value;
    bool below_one;  // advice only: the gain is applied
    bool capped;
};
std::optional<GainResult> gain_rule(bool on, double written, double base);

// The rates that λ, σ, γ, α, μ, k1, k2, k3 as written (a history's row, a day's measured
// rates) give the model through the fields and their rules: three decimals, σ below 1e-7 is
// 0.25, α outside 0 .. 1 is 1, a gain written as 1 is switched off and one switched on is capped
// at 1 / its rate; k1 of magnitude below 1e-6 is switched off. Nothing where a press would stop
// at its fields (a gain switched on over a rate of 0, a value that is no number). The infectious
// latent period is on.
std::optional<Rates> rates_through_fields(const std::array<double, 8>& written);
