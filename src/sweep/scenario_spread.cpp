#include "sweep/scenario_spread.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <limits>
#include <thread>

#include "common/order_statistic.h"
#include "model/run_model.h"

namespace {

// The series a point's run fills, kept between runs so that a run allocates nothing; at a
// level also a chunk's values of each plan, day by day, before they go to the store together.
struct RunSeries {
    QVector<double> infective, cumulative, exposed, dead;
    std::vector<std::vector<double>> block[2];  // [series][plan]: day d, point jj at d * chunk + jj
};

ScenarioOutcome run_plan(const FitPoint& point, int start_day, const ScenarioPlan& plan,
                         const EndRule& rule, RunSeries& s) {
    const ModelState& kept = *plan.kept;
    const int total = int(plan.last_day()) + 1;
    const QVector<double>* from[] = {&kept.wolf_num_list, &kept.wolf_num_list2, &kept.dog_num_list,
                                     &kept.die_num_list};
    QVector<double>* to[] = {&s.infective, &s.cumulative, &s.exposed, &s.dead};
    double* at[4];
    for (int k = 0; k < 4; ++k) {
        to[k]->resize(total);
        at[k] = to[k]->data();
        std::copy(from[k]->begin(), from[k]->begin() + start_day, at[k]);
    }
    int day = start_day;
    const auto take = [&](const Compartments& c) {
        at[0][day] = c.I;
        at[1][day] = cumulative_infected(c);
        at[2][day] = c.E;
        at[3][day] = c.D;
        ++day;
    };
    Compartments c = point.start;
    take(c);
    MeasuredDays measured(plan.measures);
    const auto before = [&](long long d, Compartments&, Rates& r) {
        r = measured.on(point.rates, start_day + d);
        return true;
    };
    const auto after = [&](long long, const Compartments& now, const Flows&) {
        take(now);
        return true;
    };
    Rates r = point.rates;
    run_model(c, r, total - 1 - start_day, before, after);
    // a run whose numbers ran out of range ends there: its series end with it
    for (int k = 0; k < 4; ++k) to[k]->resize(day);
    return scenario_outcome(s.infective, s.cumulative, s.exposed, s.dead, rule);
}

// A band being gathered: at a level every point's value of every day, else the lowest and
// highest so far (one of these a thread, merged after).
struct Gathered {
    std::vector<double> values[2];  // at a level: day d, point j at d * points + j
    QVector<double> low[2], high[2];
};

}  // namespace

PointRuns runs_over_points(const std::vector<FitPoint>& points, int start_day,
                           const std::vector<ScenarioPlan>& plans, const EndRule& rule,
                           double level_percent, bool with_bands, int threads,
                           const std::function<bool()>& going) {
    for (const ScenarioPlan& p : plans)
        if (!p.kept || p.last_day() < start_day || p.kept->wolf_num_list.size() < start_day)
            return {};
    const size_t n = points.size(), m = plans.size();
    const bool at_level = level_percent > 0;
    // the bands: at a level every value kept, else each day's lowest and highest
    const bool store = with_bands && at_level, envelope = with_bands && !at_level;
    std::vector<std::vector<ScenarioOutcome>> outcomes(m, std::vector<ScenarioOutcome>(n));
    if (threads <= 0) threads = int(std::max(1u, std::thread::hardware_concurrency()));
    threads = int(std::min<size_t>(size_t(threads), std::max<size_t>(1, n / 64)));
    std::vector<int> days(m);  // a plan's band days from the start day, that day included
    for (size_t s = 0; s < m; ++s) days[s] = int(plans[s].last_day() - start_day + 1);
    // per thread and plan the envelope; at a level one store of all the values per plan
    const std::vector<Gathered> one_a_plan(m);
    std::vector<std::vector<Gathered>> gathered(size_t(threads), one_a_plan);
    std::vector<Gathered> stored(store ? m : 0);
    for (size_t s = 0; s < stored.size(); ++s)
        for (int k = 0; k < 2; ++k) stored[s].values[k].resize(size_t(days[s]) * n);
    for (auto& per_thread : gathered)
        for (size_t s = 0; s < m && envelope; ++s)
            for (int k = 0; k < 2; ++k) {
                per_thread[s].low[k].fill(std::numeric_limits<double>::infinity(), days[s]);
                per_thread[s].high[k].fill(-std::numeric_limits<double>::infinity(), days[s]);
            }
    std::atomic<size_t> next{0};
    std::atomic<bool> ended{false};
    constexpr size_t chunk = 64;
    // takes the next points; false once none are left
    const auto run_chunk = [&](int thread, RunSeries& series) {
        const size_t first = next.fetch_add(chunk);
        if (first >= n) return false;
        const size_t last = std::min(n, first + chunk);
        if (store)
            for (int k = 0; k < 2; ++k) {
                series.block[k].resize(m);
                for (size_t s = 0; s < m; ++s) series.block[k][s].resize(chunk * size_t(days[s]));
            }
        for (size_t j = first; j < last; ++j)
            for (size_t s = 0; s < m; ++s) {
                outcomes[s][j] = run_plan(points[j], start_day, plans[s], rule, series);
                QVector<double>* of[2] = {&series.infective, &series.cumulative};
                for (int k = 0; k < 2 && with_bands; ++k) {
                    // a run whose numbers ran out of range ended early: NaN after, no value
                    const int had = of[k]->size(), whole = start_day + days[s];
                    of[k]->resize(whole);
                    for (int i = had; i < whole; ++i) (*of[k])[i] = std::nan("");
                    const double* v = of[k]->constData() + start_day;
                    if (store) {
                        // near at hand: the chunk's block, a few hundred kilobytes
                        double* to = series.block[k][s].data() + (j - first);
                        for (int d = 0; d < days[s]; ++d) to[size_t(d) * chunk] = v[d];
                        continue;
                    }
                    Gathered& g = gathered[size_t(thread)][s];
                    for (int d = 0; d < days[s]; ++d) {
                        g.low[k][d] = std::min(g.low[k][d], v[d]);
                        g.high[k][d] = std::max(g.high[k][d], v[d]);
                    }
                }
            }
        // the chunk's days each in one piece into the store
        for (int k = 0; store && k < 2; ++k)
            for (size_t s = 0; s < m; ++s)
                for (int d = 0; d < days[s]; ++d)
                    std::copy_n(series.block[k][s].data() + size_t(d) * chunk, last - first,
                                stored[s].values[k].data() + size_t(d) * n + first);
        return true;
    };
    std::vector<std::thread> workers;
    for (int t = 1; t < threads; ++t)
        workers.emplace_back([&, t] {
            RunSeries series;
            while (!ended && run_chunk(t, series)) {
            }
        });
    // the calling thread works too, and alone asks whether to go on
    RunSeries series;
    for (;;) {
        if (going && !going()) {
            ended = true;
            break;
        }
        if (!run_chunk(0, series)) break;
    }
    for (std::thread& t : workers) t.join();
    if (ended) return {};
    PointRuns out;
    out.outcomes = std::move(outcomes);
    if (!with_bands) return out;
    out.bands.resize(m);
    const double q = at_level ? (1 - level_percent / 100) / 2 : 0;
    for (size_t s = 0; s < m; ++s) {
        PlanBand& b = out.bands[s];
        b.start_day = start_day;
        for (int k = 0; k < 2; ++k) {
            b.low[k].resize(days[s]);
            b.high[k].resize(days[s]);
            for (int d = 0; d < days[s] && envelope; ++d) {
                b.low[k][d] = std::numeric_limits<double>::infinity();
                b.high[k][d] = -std::numeric_limits<double>::infinity();
                for (const auto& per_thread : gathered) {
                    b.low[k][d] = std::min(b.low[k][d], per_thread[s].low[k][d]);
                    b.high[k][d] = std::max(b.high[k][d], per_thread[s].high[k][d]);
                }
            }
        }
    }
    if (store) {
        // each day's quantiles, the days shared out over the threads
        std::vector<std::array<int, 3>> tasks;  // plan, series, day
        for (size_t s = 0; s < m; ++s)
            for (int k = 0; k < 2; ++k)
                for (int d = 0; d < days[s]; ++d) tasks.push_back({int(s), k, d});
        std::atomic<size_t> task{0};
        const auto work = [&] {
            for (size_t t; (t = task.fetch_add(1)) < tasks.size();) {
                const auto [s, k, d] = tasks[t];
                double* v = stored[size_t(s)].values[k].data() + size_t(d) * n;
                out.bands[size_t(s)].low[k][d] = outward_quantile(v, n, q);
                out.bands[size_t(s)].high[k][d] = outward_quantile(v, n, 1 - q);
            }
        };
        std::vector<std::thread> helpers;
        for (int t = 1; t < threads; ++t) helpers.emplace_back(work);
        work();
        for (std::thread& t : helpers) t.join();
    }
    return out;
}
