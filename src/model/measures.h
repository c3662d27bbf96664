#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "model/seir.h"

// Interventions on a timeline, plain: no widgets, no window. A measure changes one rate on the
// days FROM to TO (both included, days counted from 1 as the day step records them): times a
// factor, or set to a value. The day step applies every measure of a day over the rates in
// force, in the order given, so the history records the changed rates and replays them.

enum class MeasureRate { lambda, sigma, gamma, alpha, mu, k1, k2, k3 };
enum class MeasureOp { times, set };

struct Measure {
    long long from = 1;
    long long to = -1;  // the last day it holds; -1: to the end of the run
    MeasureRate rate = MeasureRate::lambda;
    MeasureOp op = MeasureOp::times;
    double value = 1;
    bool holds_on(long long day) const { return day >= from && (to < 0 || day <= to); }
};

// The rate by its symbol ("λ", "σ", "γ", "α", "μ", "k1", "k2", "k3"), or for the Greek
// letters also by its name in Latin letters ("lambda").
std::optional<MeasureRate> measure_rate_named(const QString& name);
// The rate's value in a set of rates.
double& rate_in(Rates& r, MeasureRate rate);
double rate_in(const Rates& r, MeasureRate rate);
inline constexpr MeasureRate measure_rates[] = {
    MeasureRate::lambda, MeasureRate::sigma, MeasureRate::gamma, MeasureRate::alpha,
    MeasureRate::mu,     MeasureRate::k1,    MeasureRate::k2,    MeasureRate::k3};

enum class MeasureFault {
    none,
    fields,    // a line is not FROM TO RATE OP VALUE
    from_day,  // FROM is no whole number of at least 1
    to_day,    // TO is no whole number, nor "-" or empty
    to_before_from,
    rate,      // no rate of the model
    op,        // the change is neither "*" (or "×", "x") nor "="
    value,     // no number
    negative,  // a factor or a value below 0
    share,     // α set above 1, a share
    sigma,     // σ set below 1e-7 or times 0: no onset rate
    past_run,  // FROM lies after the run's last day
};

struct MeasureCheck {
    MeasureFault fault = MeasureFault::none;
    int line = 0;    // from 1: the table's row or the file's line
    QString detail;  // the piece that is wrong, as given
    bool ok() const { return fault == MeasureFault::none; }
};

// A row from its cells: from, to ("" or "-": to the end), the rate, and the change, an operator
// followed by a number ("*0.5", "× 0.5", "=10").
MeasureCheck read_measure(const QString& from, const QString& to, const QString& rate,
                          const QString& change, int line, Measure* out);

// A scenario file: one measure a line, "FROM TO RATE OP VALUE"; "#" begins a comment and blank
// lines are skipped. An empty file is the run without interventions. `last_day`, when not
// negative, is the run's last day: a measure that begins after it is refused.
MeasureCheck read_measures_text(const QString& text, long long last_day, std::vector<Measure>* out);

// The measures' rates on day `day` over `in_force`, in their order. Where one of them holds, the
// day's rates are then those the fields would hold (three decimals, α at most 1, γ·k2 and α·k3
// at most 1, the gain capped), so that the history's row of the day replays them; nothing
// changes on a day none of them holds.
Rates measured_rates(const Rates& in_force, const std::vector<Measure>& measures, long long day);

// The same, remembered: a day's rates are worked out anew only when the rates in force or the
// measures that hold change, so a long run pays for them once a stretch, not once a day.
class MeasuredDays {
  public:
    explicit MeasuredDays(std::vector<Measure> measures = {}) : measures_(std::move(measures)) {}
    const Rates& on(const Rates& in_force, long long day);
    const std::vector<Measure>& measures() const { return measures_; }

  private:
    std::vector<Measure> measures_;
    std::vector<char> holding_;  // of the last day worked out
    Rates in_force_, out_;
    bool known_ = false;
};
