/*
 * Runs a state forward under measures, reads a few key figures off the resulting series and
 * compares them between scenarios. run_scenario() works on its own copy of the state and records
 * each day into it; scenario_outcome() reduces such a record to one outcome. compare_scenarios()
 * takes those outcomes, with the first as the baseline, and comparison_csv() writes the result.
 * The values of a line travel as small arrays, matched by index with tables of member pointers.
 */
#include "model/scenario.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "common/order_statistic.h"
#include "common/text_format.h"
#include "model/run_model.h"

ScenarioRun run_scenario(const ModelState& from, const std::vector<Measure>& measures,
                         long long days) {
    ScenarioRun out{from, false};
    ModelState& s = out.state;
    const Rates in_force = s.rates();
    Compartments c = s.compartments();
    Rates day_rates = in_force;
    MeasuredDays measured(measures);
    const auto before = [&](long long, Compartments&, Rates& r) {
        // Asks for the day about to be recorded, one past day_cnt. Each day starts again from
        // in_force, so a measure's effect does not pile up from day to day, and day_rates keeps
        // what record_day() has to write.
        r = day_rates = measured.on(in_force, s.day_cnt + 1);
        return true;
    };
    const auto after = [&](long long, const Compartments& now, const Flows&) {
        // Must come before record_day(), which reads the persons from the state's fields.
        s.set_compartments(now);
        s.record_day(day_rates);
        // The day is already recorded at this point, so the series end with the negative value.
        if (now.S < 0 || now.I < 0) {
            out.cut_short = true;
            return false;
        }
        return true;
    };
    const RunEnd end = run_model(c, day_rates, days, before, after);
    // The day that overflowed was not taken, so the last recorded day is still finite.
    if (end.overflow) out.cut_short = true;
    s.set_rates(in_force);
    return out;
}

std::vector<Measure> measures_of_history(const ModelState& run) {
    std::vector<Measure> out;
    const int days = run.see_rato_list.size();
    if (days < 3) return out;  // day 0 and day 1 alone change nothing
    std::vector<Rates> recorded;
    // Day 0 is left out, so day d sits at index d - 1.
    for (int d = 1; d < days; ++d) recorded.push_back(run.rates_of_day(d));
    for (const MeasureRate rate : measure_rates) {
        const double first = rate_in(recorded[0], rate);
        // For λ of 0.5, 0.5, 0.3, 0.3, 0.5, 0.2 on days 1 to 6 this gives two rows: 0.3 on days 3
        // to 4 and 0.2 on day 6. Day 5 is back at the first value and needs none.
        for (int d = 2; d < days;) {
            const double v = rate_in(recorded[size_t(d - 1)], rate);
            if (v == first) {
                ++d;
                continue;
            }
            int last = d;
            while (last + 1 < days && rate_in(recorded[size_t(last)], rate) == v) ++last;
            out.push_back({d, last, rate, MeasureOp::set, v});
            d = last + 1;
        }
    }
    return out;
}

ScenarioOutcome scenario_outcome(const QVector<double>& infective,
                                 const QVector<double>& cumulative, const QVector<double>& exposed,
                                 const QVector<double>& dead, const EndRule& rule) {
    ScenarioOutcome o;
    // The strict comparison keeps the earliest of equal peaks: 3, 9, 9, 4 gives day 1. Day 0 is
    // taken whatever its value, so a series that stays below 0 still has a peak.
    for (int d = 0; d < infective.size(); ++d)
        if (infective[d] > o.peak_i || d == 0) {
            o.peak_i = infective[d];
            o.peak_day = d;
        }
    o.infected = cumulative.isEmpty() ? 0 : cumulative.last();
    o.deaths = dead.isEmpty() ? 0 : dead.last();
    const EndDay end = end_day(rule, cumulative, infective, exposed);
    o.end_day = end.met ? end.day : -1;
    return o;
}

namespace {

// As infinity it sorts after every real day, so quantiles over the points still work with runs
// that do not end.
constexpr double none = std::numeric_limits<double>::infinity();  // a day that does not come

// A scenario's values in the order of its line, and what it averts against the baseline.
std::array<double, 5> values_of(const ScenarioOutcome& o) {
    return {double(o.peak_day), o.peak_i, o.infected, o.deaths,
            o.end_day >= 0 ? double(o.end_day) : none};
}
std::array<double, 3> averted_of(const ScenarioOutcome& base, const ScenarioOutcome& o) {
    const double infections = base.infected - o.infected;
    // A baseline of 200 against 150 gives 50 averted and a share of 0.25; a scenario worse than
    // the baseline gives negative numbers.
    return {infections, base.deaths - o.deaths,
            base.infected != 0 ? infections / base.infected : std::nan("")};
}
// The order must match values_of(), and the day flags in comparison_csv() follow it too.
constexpr Spread ScenarioLine::*line_spreads[] = {&ScenarioLine::peak_day, &ScenarioLine::peak_i,
                                                  &ScenarioLine::infected, &ScenarioLine::deaths,
                                                  &ScenarioLine::end_day};
constexpr Spread AvertedLine::*averted_spreads[] = {&AvertedLine::infections, &AvertedLine::deaths,
                                                    &AvertedLine::share};

// The low and high of `values` (reordered): at the level, or the lowest and highest.
void spread_of(std::vector<double>& values, double level, Spread* out) {
    // A level of 90 puts 5 percent on each side, the quantiles 0.05 and 0.95; a level of 0 gives 0
    // and 1.
    const double q = level > 0 ? (1 - level / 100) / 2 : 0;
    out->low = outward_quantile(values, q);
    out->high = outward_quantile(values, 1 - q);
}

}  // namespace

ScenarioComparison compare_scenarios(const QStringList& names,
                                     const std::vector<ScenarioOutcome>& best,
                                     const std::vector<std::vector<ScenarioOutcome>>& over_points,
                                     double level_percent) {
    ScenarioComparison c;
    // Surplus names or outcomes are ignored.
    const size_t n = std::min<size_t>(size_t(names.size()), best.size());
    c.spread = n > 0 && over_points.size() >= n && !over_points[0].empty();
    const size_t points = c.spread ? over_points[0].size() : 0;
    // One row with a different number of points turns the spread off for the whole comparison,
    // since the pairing by point needs every row to be equally long.
    for (size_t s = 0; c.spread && s < n; ++s) c.spread = over_points[s].size() == points;
    c.points = c.spread ? int(points) : 0;
    c.level = c.spread ? level_percent : 0;
    std::vector<double> v(points);
    for (size_t s = 0; s < n; ++s) {
        ScenarioLine line{names[int(s)], {}, {}, {}, {}, {}};
        const auto values = values_of(best[s]);
        for (size_t k = 0; k < values.size(); ++k) {
            Spread& out = line.*line_spreads[k];
            out.best = values[k];
            if (!c.spread) continue;
            // Filled anew for each value, because spread_of() leaves the numbers in another order.
            for (size_t j = 0; j < points; ++j) v[j] = values_of(over_points[s][j])[k];
            spread_of(v, c.level, &out);
        }
        c.scenarios.push_back(line);
        // The baseline gets no averted line, as it would only be compared with itself.
        if (s == 0) continue;
        AvertedLine a{names[int(s)], {}, {}, {}};
        const auto averted = averted_of(best[0], best[s]);
        for (size_t k = 0; k < averted.size(); ++k) {
            Spread& out = a.*averted_spreads[k];
            out.best = averted[k];
            if (!c.spread) continue;
            // point by point: the baseline and the scenario under the same rates and start
            for (size_t j = 0; j < points; ++j)
                v[j] = averted_of(over_points[0][j], over_points[s][j])[k];
            spread_of(v, c.level, &out);
        }
        c.averted.push_back(a);
    }
    return c;
}

namespace {
// A value as the CSV writes it: "none" for a day that does not come and a share of nothing.
QString spread_cell(double v, bool day) {
    // Has to come before the conversion below, since an infinity has no integer value.
    if (!std::isfinite(v)) return QStringLiteral("none");
    return day ? QString::number(qint64(v)) : fmt_shortest(v);
}

void add_cells(QStringList& cells, const Spread& s, bool day, bool spread) {
    cells << spread_cell(s.best, day);
    // Depends on the comparison, not on the value, so every line of a kind has the same number of
    // cells: a scenario line has 7 without spread and 17 with it.
    if (spread) cells << spread_cell(s.low, day) << spread_cell(s.high, day);
}
}  // namespace

QString comparison_csv(const ScenarioComparison& c) {
    QString out;
    const bool days[] = {true, false, false, false, true};  // of the line's values
    for (const ScenarioLine& l : c.scenarios) {
        QStringList cells = {QStringLiteral("scenario"), csv_cell(l.name)};
        for (size_t k = 0; k < std::size(line_spreads); ++k)
            add_cells(cells, l.*line_spreads[k], days[k], c.spread);
        out += cells.join(',') + '\n';
    }
    for (const AvertedLine& a : c.averted) {
        QStringList cells = {QStringLiteral("averted"), csv_cell(a.name)};
        for (Spread AvertedLine::*spread : averted_spreads)
            add_cells(cells, a.*spread, false, c.spread);
        out += cells.join(',') + '\n';
    }
    return out;
}

// The pointer leads into `run` itself, so it must not be used after that state is gone.
const QVector<double>* series_named(const ModelState& run, QStringView symbol) {
    struct Row {
        const char* symbol;
        QVector<double> ModelState::*series;
    };
    static const Row rows[] = {
        {"S", &ModelState::sheep_num_list},  {"E", &ModelState::dog_num_list},
        {"I", &ModelState::wolf_num_list},   {"I'", &ModelState::wolf_num_list2},
        {"R", &ModelState::remove_num_list}, {"H", &ModelState::lion_num_list},
        {"D", &ModelState::die_num_list}};
    for (const Row& r : rows)
        if (symbol == QLatin1String(r.symbol)) return &(run.*r.series);
    return nullptr;
}
