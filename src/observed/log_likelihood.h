#pragma once

#include <array>
#include <cmath>
#include <type_traits>

#include "observed/fit_measures.h"

// The laws a fit may take the observed daily counts to follow around the model's: the weighted
// error is no law (the default); under Poisson and the negative binomial a fit maximises the
// likelihood, and scores −log L.
enum class ErrorModel { weighted, poisson, negative_binomial };

// log P(o) of a count o (any real o >= 0, through the gamma function) under Poisson with mean
// mu, and under the negative binomial with mean mu and size r (variance mu + mu² / r; Poisson as
// r grows). A mean at or below zero is taken as `least_mean`: a count where the model expects
// none is very unlikely, not impossible, so the fit can move away from it.
constexpr double least_mean = 1e-9;
inline double poisson_log_probability(double o, double mu) {
    mu = std::max(mu, least_mean);
    return o * std::log(mu) - mu - std::lgamma(o + 1);
}
inline double negative_binomial_log_probability(double o, double mu, double r) {
    mu = std::max(mu, least_mean);
    // ln Γ(o + r) − ln Γ(r) − o ln r, which vanishes as r grows: by its series where r is far
    // above o, where the difference of the two large logarithms would lose it
    const double rising = r > 1e6 * (o + 1) * (o + 1)
                              ? o * (o - 1) / (2 * r) - o * (o - 1) * (2 * o - 1) / (12 * r * r)
                              : std::lgamma(o + r) - std::lgamma(r) - o * std::log(r);
    return rising - std::lgamma(o + 1) + o * std::log(mu) - (r + o) * std::log1p(mu / r);
}

// −log L of consecutive days, summed a day at a time as a run makes them, of the daily new
// counts: a day's observed and simulated increase of each cumulative series (confirmed I',
// cured H, deaths D) over the day before, the first day's over `start`. A series' weight
// scales its log-likelihood; one of weight 0 is left out. A day whose observed increase is
// below zero (a published correction) is left out too: no law gives it.
//
// The same interface as ErrorSums, so a run scores either; V is double for one run, or Lanes
// for runs side by side, each lane summed as one run is.
template <class V = double>
class LogLikelihoodSums {
    static constexpr int lanes = std::is_same_v<V, double> ? 1 : lane_count;

  public:
    LogLikelihoodSums(const Weights& w, ErrorModel model, double dispersion)
        : w_(w), negative_binomial_(model == ErrorModel::negative_binomial), r_(dispersion) {}
    // The day before the first: its observed and simulated values.
    void start(double confirmed, double cured, double deaths, V cumulative, V healed, V dead) {
        observed_ = {confirmed, cured, deaths};
        simulated_ = {cumulative, healed, dead};
    }
    void add(double confirmed, double cured, double deaths, V cumulative, V healed, V dead) {
        add(0, confirmed, cumulative);
        add(1, cured, healed);
        add(2, deaths, dead);
    }
    // The error is −log L of the days added; the severity is the caller's.
    WeightedError result(int l = 0) const {
        WeightedError r;
        for (int x = 0; x < 3; ++x) {
            r.level[x] = -total_[x][size_t(l)];
            r.error += r.level[x];
        }
        return r;
    }

  private:
    void add(int x, double observed, V simulated) {
        const double o = observed - observed_[size_t(x)];
        if (w_[size_t(x)] != 0 && o >= 0)
            for (int l = 0; l < lanes; ++l) {
                const double mu = lane(simulated, l) - lane(simulated_[size_t(x)], l);
                total_[size_t(x)][size_t(l)] +=
                    w_[size_t(x)] * (negative_binomial_
                                         ? negative_binomial_log_probability(o, mu, r_)
                                         : poisson_log_probability(o, mu));
            }
        observed_[size_t(x)] = observed;
        simulated_[size_t(x)] = simulated;
    }
    const Weights w_;  // a copy: five numbers, and no reference left to outlive
    const bool negative_binomial_;
    const double r_;
    std::array<double, 3> observed_{};
    std::array<V, 3> simulated_{};
    std::array<std::array<double, lane_count>, 3> total_{};
};

// −log L of a result window against the observed days it falls on, as weighted_error scores
// it otherwise (cut at the end of the observed data, the severity the window's last day's);
// `before` is the simulated I', H and D of the day before the window's first.
WeightedError window_log_likelihood(const ResultWindow& window, const Weights& w, ErrorModel model,
                                    double dispersion, const std::array<double, 3>& before,
                                    const ObservedSeries& observed, int day_cnt);

// The quantile of the χ² law with one degree of freedom at `level` (0 < level < 1): the square
// of the normal quantile at (1 + level) / 2. A profile interval at that level holds the values
// where 2 (log L_max − log L_profile) stays below it.
double chi_square_1_quantile(double level);
