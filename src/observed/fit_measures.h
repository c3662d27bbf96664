#pragma once

#include <QVector>
#include <algorithm>
#include <array>
#include <cmath>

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

// The weighted severity of a day: w1 I' + w2 H + w3 D.
double weighted_severity(const Weights& w, double cumulative, double healed, double dead);

// The weighted error of consecutive days, summed a day at a time in day order. Differences are
// observed minus simulated; a simulation below the data costs w+ per person, one above it 1.
// The derivative term sums the differences of the daily increases. A fit's run adds its days
// as it makes them; the window's error adds the days of a result window.
class ErrorSums {
  public:
    explicit ErrorSums(const Weights& w) : w_(w), with_derivative_(std::fabs(w[3]) > 1e-6) {}
    // The next day: its observed and its simulated I', H and D.
    void add(double confirmed, double cured, double deaths, double cumulative, double healed,
             double dead) {
        add(series_[0], confirmed, cumulative);
        add(series_[1], cured, healed);
        add(series_[2], deaths, dead);
        ++days_;
    }
    // The error of the days added; its severity is the caller's (a run's or a window's last
    // day's). Inline, as the rest: a run's sums then stay in registers, never in memory.
    WeightedError result() const {
        WeightedError r;
        for (int x = 0; x < 3; ++x) {
            const Series& s = series_[x];
            r.level[x] = (s.positive * w_[4] - s.negative) * w_[x];
            if (with_derivative_) r.derivative[x] = w_[x] * w_[3] * s.steps;
            r.error += r.level[x] + r.derivative[x];
        }
        return r;
    }

  private:
    struct Series {
        double positive = 0, negative = 0, steps = 0;
        double observed = 0, simulated = 0;  // the day before's, for the daily increases
    };
    void add(Series& s, double observed, double simulated) {
        // The difference goes to one of the two sums, the other taking a zero (d − d), which
        // changes no sum: the same sums, in the same order, as a branch on its sign gives.
        // Without the branch, a sign that changes from day to day costs no mispredicted jump.
        const double d = observed - simulated;
        const double above = std::max(d, 0.0);
        s.positive += above;
        s.negative += d - above;
        if (with_derivative_ && days_ > 0)
            s.steps += std::fabs((observed - s.observed) - (simulated - s.simulated));
        s.observed = observed;
        s.simulated = simulated;
    }
    Weights w_;
    bool with_derivative_;
    Series series_[3];
    long long days_ = 0;
};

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
