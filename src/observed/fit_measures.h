#pragma once

#include <QVector>
#include <algorithm>
#include <array>
#include <cmath>

#include "common/lanes.h"

// The weights of confirmed, cured, deaths, the derivative term and positive errors.
using Weights = std::array<double, 5>;

// The simulated I', H and D of the last n simulated days; the last value is the current day.
struct ResultWindow {
    QVector<double> cumulative, healed, dead;
};

// The observed cumulative confirmed, cured and deaths, day 0 first.
struct ObservedSeries {
    const QVector<double>& confirmed;
    const QVector<double>& cured;
    const QVector<double>& deaths;
    int days = -1;  // the days compared, from day 0; all of them while negative
};

struct WeightedError {
    double error = 0;
    double severity = 0;               // weighted I', H and D of the current day
    bool just_result = false;          // the window lies wholly after the observed days
    double level[3] = {0, 0, 0};       // per series: asymmetric sum of differences
    double derivative[3] = {0, 0, 0};  // per series: differences of the daily increases
};

// The weighted severity of a day: w1 I' + w2 H + w3 D. Asked at every grid point: inline.
inline double weighted_severity(const Weights& w, double cumulative, double healed, double dead) {
    return w[0] * cumulative + w[1] * healed + w[2] * dead;
}

// The weighted error of consecutive days, summed a day at a time in day order. Differences are
// observed minus simulated; a simulation below the data costs w+ per person, one above it 1.
// The derivative term sums the differences of the daily increases. A fit's run adds its days
// as it makes them; the window's error adds the days of a result window.
//
// The derivative term is summed only under a weight on it (above 1e-6), decided when the sums
// are made: without it, a day adds to nothing but the six sign sums, and a run has that much
// less to carry from day to day. Callers make them through with_error_sums.
//
// V is double for one run, or Lanes for runs side by side, each lane summed as one run is.
template <bool with_derivative, class V = double>
class ErrorSums {
  public:
    explicit ErrorSums(const Weights& w) : w_(w) {}
    // The day before the first: the weighted error compares the days alone.
    void start(double, double, double, V, V, V) {}
    // The next day: its observed and its simulated I', H and D.
    void add(double confirmed, double cured, double deaths, V cumulative, V healed, V dead) {
        add<0>(confirmed, cumulative);
        add<1>(cured, healed);
        add<2>(deaths, dead);
        if constexpr (with_derivative) first_ = false;
    }
    // The error of the days added (of lane `l` of runs side by side); its severity is the
    // caller's (a run's or a window's last day's).
    [[gnu::always_inline]] WeightedError result(int l = 0) const {
        WeightedError r;
        level<0>(r, l);
        level<1>(r, l);
        level<2>(r, l);
        return r;
    }

  private:
    template <int x>
    void add(double observed, V simulated) {
        // The difference goes to one of the two sums, the other taking a zero (d − d), which
        // changes no sum: the same sums, in the same order, as a branch on its sign gives.
        // Without the branch, a sign that changes from day to day costs no mispredicted jump.
        const V d = observed - simulated;
        const V above = zero_below(d);
        positive_[x] += above;
        negative_[x] += d - above;
        if constexpr (with_derivative) {
            if (!first_)
                steps_[x] += magnitude((observed - observed_[x]) - (simulated - simulated_[x]));
            observed_[x] = observed;
            simulated_[x] = simulated;
        }
    }
    template <int x>
    void level(WeightedError& r, int l) const {
        r.level[x] = (lane(positive_[x], l) * w_[4] - lane(negative_[x], l)) * w_[x];
        if constexpr (with_derivative) r.derivative[x] = w_[x] * w_[3] * lane(steps_[x], l);
        r.error += r.level[x] + r.derivative[x];
    }
    const Weights& w_;  // the caller's, kept while the sums are
    V positive_[3] = {}, negative_[3] = {};
    // with the derivative term: its sums, and the day before's values for the daily increases
    V steps_[3] = {}, simulated_[3] = {};
    double observed_[3] = {0, 0, 0};
    bool first_ = true;
};

// Calls `sum(sums)` with the sums for weights `w`, with or without the derivative term.
template <class V = double, class Sum>
auto with_error_sums(const Weights& w, Sum&& sum) {
    if (std::fabs(w[3]) > 1e-6) {
        ErrorSums<true, V> sums(w);
        return sum(sums);
    }
    ErrorSums<false, V> sums(w);
    return sum(sums);
}

// Where a result window that ends on `day_cnt` falls on the observed days: its first day, the
// days of it the data cover (it is cut at their end), and its last day's weighted severity.
struct WindowDays {
    int first = 0, count = 0;
    double severity = 0;
    bool just_result = false;  // the window lies wholly after the observed days
};
WindowDays window_days(const ResultWindow& window, const Weights& w, const ObservedSeries& observed,
                       int day_cnt);

// The window's days against the observed days they fall on; it is cut at the end of the
// observed data.
WeightedError weighted_error(const ResultWindow& window, const Weights& w,
                             const ObservedSeries& observed, int day_cnt);

// R^2 = 1 - sum (predicted - observed)^2 / sum (observed - mean)^2.
double fit_judge(const QVector<double>& predicted, const QVector<double>& observed);

// Absolute differences and simulated sums of I', H and D against the observed series over
// the days [from, to).
struct Deviation {
    double abs[3] = {0, 0, 0};
    double sum[3] = {0, 0, 0};
    double r_square = 0;  // of the three series taken together
    double total_abs() const { return abs[0] + abs[1] + abs[2]; }
    double total_sum() const { return sum[0] + sum[1] + sum[2]; }
};
Deviation deviation(const std::array<const QVector<double>*, 3>& simulated,
                    const ObservedSeries& observed, int from, int to);
