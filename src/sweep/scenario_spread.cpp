#include "sweep/scenario_spread.h"

#include <algorithm>
#include <atomic>
#include <thread>

#include "model/run_model.h"

namespace {

// The series a point's run fills, kept between runs so that a run allocates nothing.
struct RunSeries {
    QVector<double> infective, cumulative, exposed, dead;
};

ScenarioOutcome run_plan(const FitPoint& point, int start_day, const ScenarioPlan& plan,
                         const EndRule& rule, RunSeries& s) {
    const ModelState& kept = *plan.kept;
    const QVector<double>* from[] = {&kept.wolf_num_list, &kept.wolf_num_list2,
                                     &kept.dog_num_list, &kept.die_num_list};
    QVector<double>* to[] = {&s.infective, &s.cumulative, &s.exposed, &s.dead};
    for (int k = 0; k < 4; ++k) {
        to[k]->resize(start_day);
        std::copy(from[k]->begin(), from[k]->begin() + start_day, to[k]->begin());
    }
    const auto take = [&s](const Compartments& c) {
        s.infective.append(c.I);
        s.cumulative.append(cumulative_infected(c));
        s.exposed.append(c.E);
        s.dead.append(c.D);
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
    run_model(c, r, plan.last_day() - start_day, before, after);
    return scenario_outcome(s.infective, s.cumulative, s.exposed, s.dead, rule);
}

}  // namespace

std::vector<std::vector<ScenarioOutcome>> outcomes_over_points(
    const std::vector<FitPoint>& points, int start_day, const std::vector<ScenarioPlan>& plans,
    const EndRule& rule, int threads, const std::function<bool()>& going) {
    for (const ScenarioPlan& p : plans)
        if (!p.kept || p.last_day() < start_day || p.kept->wolf_num_list.size() < start_day)
            return {};
    std::vector<std::vector<ScenarioOutcome>> out(plans.size(),
                                                  std::vector<ScenarioOutcome>(points.size()));
    if (threads <= 0) threads = int(std::max(1u, std::thread::hardware_concurrency()));
    threads = int(std::min<size_t>(size_t(threads), std::max<size_t>(1, points.size() / 64)));
    std::atomic<size_t> next{0};
    std::atomic<bool> ended{false};
    constexpr size_t chunk = 64;
    // takes the next points; false once none are left
    const auto run_chunk = [&](RunSeries& series) {
        const size_t first = next.fetch_add(chunk);
        if (first >= points.size()) return false;
        for (size_t j = first; j < std::min(points.size(), first + chunk); ++j)
            for (size_t s = 0; s < plans.size(); ++s)
                out[s][j] = run_plan(points[j], start_day, plans[s], rule, series);
        return true;
    };
    const auto work = [&] {
        RunSeries series;
        while (!ended && run_chunk(series)) {
        }
    };
    std::vector<std::thread> workers;
    for (int t = 1; t < threads; ++t) workers.emplace_back(work);
    // the calling thread works too, and alone asks whether to go on
    RunSeries series;
    for (;;) {
        if (going && !going()) {
            ended = true;
            break;
        }
        if (!run_chunk(series)) break;
    }
    for (std::thread& t : workers) t.join();
    if (ended) return {};
    return out;
}
