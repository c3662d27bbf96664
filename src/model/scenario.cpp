#include "model/scenario.h"

#include <algorithm>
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
        r = day_rates = measured.on(in_force, s.day_cnt + 1);
        return true;
    };
    const auto after = [&](long long, const Compartments& now, const Flows&) {
        s.set_compartments(now);
        s.record_day(day_rates);
        if (now.S < 0 || now.I < 0) {
            out.cut_short = true;
            return false;
        }
        return true;
    };
    const RunEnd end = run_model(c, day_rates, days, before, after);
    if (end.overflow) out.cut_short = true;
    s.set_rates(in_force);
    return out;
}

std::vector<Measure> measures_of_history(const ModelState& run) {
    struct Recorded {
        MeasureRate rate;
        const QVector<double> ModelState::*series;
    };
    const Recorded recorded[] = {{MeasureRate::lambda, &ModelState::see_rato_list},
                                 {MeasureRate::sigma, &ModelState::hunt_rato_list},
                                 {MeasureRate::gamma, &ModelState::escape_rato_list},
                                 {MeasureRate::alpha, &ModelState::escape_success_rato_list},
                                 {MeasureRate::mu, &ModelState::be_sheep_rato_list},
                                 {MeasureRate::k1, &ModelState::shelf_rato_list},
                                 {MeasureRate::k2, &ModelState::escape_rato_k_list},
                                 {MeasureRate::k3, &ModelState::escape_success_rato_k_list}};
    std::vector<Measure> out;
    for (const Recorded& r : recorded) {
        const QVector<double>& v = run.*r.series;
        if (v.size() < 3) continue;  // day 0 and day 1 alone change nothing
        const double first = v[1];
        for (int d = 2; d < v.size();) {
            if (v[d] == first) {
                ++d;
                continue;
            }
            int last = d;
            while (last + 1 < v.size() && v[last + 1] == v[d]) ++last;
            out.push_back({d, last, r.rate, MeasureOp::set, v[d]});
            d = last + 1;
        }
    }
    return out;
}

ScenarioOutcome scenario_outcome(const QVector<double>& infective,
                                 const QVector<double>& cumulative, const QVector<double>& exposed,
                                 const QVector<double>& dead, const EndRule& rule) {
    ScenarioOutcome o;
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

constexpr double none = std::numeric_limits<double>::infinity();

// The low and high of `values` (reordered): at the level, or the lowest and highest.
void spread_of(std::vector<double>& values, double level, Spread* out) {
    const double q = level > 0 ? (1 - level / 100) / 2 : 0;
    out->low = outward_quantile(values, q);
    out->high = outward_quantile(values, 1 - q);
}

double day_value(qint64 day, bool as_best) {
    return day >= 0 ? double(day) : (as_best ? -1 : none);
}

double share_of(double averted, double baseline) {
    return baseline != 0 ? averted / baseline : std::nan("");
}

}  // namespace

ScenarioComparison compare_scenarios(const QStringList& names,
                                     const std::vector<ScenarioOutcome>& best,
                                     const std::vector<std::vector<ScenarioOutcome>>& over_points,
                                     double level_percent) {
    ScenarioComparison c;
    const size_t n = std::min<size_t>(size_t(names.size()), best.size());
    c.spread = n > 0 && over_points.size() >= n && !over_points[0].empty();
    const size_t points = c.spread ? over_points[0].size() : 0;
    for (size_t s = 0; c.spread && s < n; ++s) c.spread = over_points[s].size() == points;
    c.points = c.spread ? int(points) : 0;
    c.level = c.spread ? level_percent : 0;
    std::vector<double> v(points);
    const auto over = [&](size_t s, auto value, Spread* out) {
        for (size_t j = 0; j < points; ++j) v[j] = value(over_points[s][j], j);
        spread_of(v, c.level, out);
    };
    for (size_t s = 0; s < n; ++s) {
        const ScenarioOutcome& o = best[s];
        ScenarioLine line{names[int(s)], {double(o.peak_day)}, {o.peak_i},
                          {o.infected},  {o.deaths},           {day_value(o.end_day, true)}};
        if (c.spread) {
            over(
                s, [](const ScenarioOutcome& p, size_t) { return double(p.peak_day); },
                &line.peak_day);
            over(
                s, [](const ScenarioOutcome& p, size_t) { return p.peak_i; }, &line.peak_i);
            over(
                s, [](const ScenarioOutcome& p, size_t) { return p.infected; }, &line.infected);
            over(
                s, [](const ScenarioOutcome& p, size_t) { return p.deaths; }, &line.deaths);
            over(
                s, [](const ScenarioOutcome& p, size_t) { return day_value(p.end_day, false); },
                &line.end_day);
        }
        c.scenarios.push_back(line);
        if (s == 0) continue;
        const ScenarioOutcome& b = best[0];
        AvertedLine a{names[int(s)],
                      {b.infected - o.infected},
                      {b.deaths - o.deaths},
                      {share_of(b.infected - o.infected, b.infected)}};
        if (c.spread) {
            // point by point: the baseline and the scenario under the same rates and start
            const auto& base = over_points[0];
            over(
                s,
                [&](const ScenarioOutcome& p, size_t j) { return base[j].infected - p.infected; },
                &a.infections);
            over(
                s, [&](const ScenarioOutcome& p, size_t j) { return base[j].deaths - p.deaths; },
                &a.deaths);
            over(
                s,
                [&](const ScenarioOutcome& p, size_t j) {
                    return share_of(base[j].infected - p.infected, base[j].infected);
                },
                &a.share);
        }
        c.averted.push_back(a);
    }
    return c;
}

QString spread_cell(double v, bool day) {
    if (std::isnan(v) || std::isinf(v) || (day && v < 0)) return QStringLiteral("none");
    return day ? QString::number(qint64(v)) : fmt_shortest(v);
}

namespace {
QString csv_name(const QString& name) {
    if (!name.contains(',') && !name.contains('"') && !name.contains('\n') && !name.contains('\r'))
        return name;
    return '"' + QString(name).replace('"', QStringLiteral("\"\"")) + '"';
}

void add_cells(QStringList& cells, const Spread& s, bool day, bool spread) {
    cells << spread_cell(s.best, day);
    if (spread) cells << spread_cell(s.low, day) << spread_cell(s.high, day);
}
}  // namespace

QString comparison_csv(const ScenarioComparison& c) {
    QString out;
    for (const ScenarioLine& l : c.scenarios) {
        QStringList cells = {QStringLiteral("scenario"), csv_name(l.name)};
        add_cells(cells, l.peak_day, true, c.spread);
        add_cells(cells, l.peak_i, false, c.spread);
        add_cells(cells, l.infected, false, c.spread);
        add_cells(cells, l.deaths, false, c.spread);
        add_cells(cells, l.end_day, true, c.spread);
        out += cells.join(',') + '\n';
    }
    for (const AvertedLine& a : c.averted) {
        QStringList cells = {QStringLiteral("averted"), csv_name(a.name)};
        add_cells(cells, a.infections, false, c.spread);
        add_cells(cells, a.deaths, false, c.spread);
        add_cells(cells, a.share, false, c.spread);
        out += cells.join(',') + '\n';
    }
    return out;
}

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

SeriesSet series_set(const QString& name, const ModelState& run, const QStringList& symbols) {
    SeriesSet set{name, {}};
    for (const QString& symbol : symbols)
        if (const QVector<double>* v = series_named(run, symbol))
            set.series.push_back({symbol, *v});
    return set;
}
