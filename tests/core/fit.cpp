#include <QtTest>
#include <cmath>
#include <cstring>

#include "common/independent_model.h"
#include "common/memory_limit.h"
#include "common/random_source.h"
#include "common/text_format.h"
#include "files/text_file.h"
#include "model/rate_rules.h"
#include "observed/fit_measures.h"
#include "observed/log_likelihood.h"
#include "observed/table_import.h"
#include "sweep/fit_run.h"
#include "sweep/fit_uncertainty.h"
#include "sweep/grid.h"
#include "sweep/grid_scan.h"
#include "sweep/refine.h"
#include "sweep/result_grid.h"
#include "sweep/swept_rates.h"

// The fit on the model alone: the rate table, the grid's values, points side by side, the
// refinement, the ranges and the band against closed forms and brute force; the fit measures.

class TestFit : public QObject {
    Q_OBJECT

  private slots:
    void value_lists_and_file_names_data();
    void value_lists_and_file_names();
    void swept_rate_table_data();
    void swept_rate_table();
    void grid_walk_gives_each_points_values();
    void a_batchs_best_is_its_first_least_error();
    void points_side_by_side_score_as_alone_data();
    void points_side_by_side_score_as_alone();
    void lattice_descent_leaves_the_rounded_cell();
    void lattice_descent_crosses_a_wide_range();
    void start_parts_and_held_out_days_by_hand();
    void grid_local_minima_are_starts();
    void profile_of_a_quadratic_is_its_closed_form();
    void ranges_and_band_tell_progress_and_stop();
    void one_point_band_is_its_run();
    void ranges_and_band_against_brute_force_data();
    void ranges_and_band_against_brute_force();
    void fit_and_relative_error();
    void log_likelihoods_by_hand();
    void profile_interval_of_one_poisson_rate();
    void relative_lattice_reaches_small_shares();
    void likelihood_intervals_hold_the_truth();
};

void TestFit::value_lists_and_file_names_data() {
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QStringList>("values");
    QTest::addColumn<QString>("file");
    QTest::newRow("the example") << QStringList{"I(λ)", "R(γ)"} << QStringList{"0.100", "0.050"}
                                 << "sweep/var_I(λ)_0.100_R(γ)_0.050.txt";
    QTest::newRow("marked name keeps its form")
        << QStringList{"*I(λ)"} << QStringList{"0.200"} << "sweep/var_*I(λ)_0.200.txt";
    QTest::newRow("separators and parent folders")
        << QStringList{"../../etc/I(λ)", "a\\b"} << QStringList{"0.1/..", "x"}
        << "sweep/var_____etc_I(λ)_0.1___a_b_x.txt";
}

void TestFit::value_lists_and_file_names() {
    QFETCH(QStringList, names);
    QFETCH(QStringList, values);
    QFETCH(QString, file);
    QCOMPARE(sweep_file_name(names, values), file);
    QVERIFY(!sweep_file_name(names, values).mid(6).contains('/'));
    // value lists: evenly spaced and inclusive
    QCOMPARE(value_list(0, 0.5, 3), (QVector<double>{0, 0.25, 0.5}));
    QCOMPARE(value_list(0.2, 0.9, 1), QVector<double>{0.2});
    QVERIFY(value_list(0, 1, 0).isEmpty());
}

void TestFit::swept_rate_table_data() {
    QTest::addColumn<QString>("row_name");
    QTest::addColumn<QString>("word");
    QTest::addColumn<double>("value");
    QTest::addColumn<double>("swept");      // what a grid point takes
    QTest::addColumn<double>("alpha");      // α after the value is set (0.8 before)
    QTest::addColumn<double>("read_back");  // the value read from the rates again
    QTest::newRow("λ") << "I(λ)"
                       << "lambda" << 0.12345 << 0.12345 << 0.8 << 0.12345;
    QTest::newRow("σ") << "E(σ)"
                       << "sigma" << 0.3 << 0.3 << 0.8 << 0.3;
    QTest::newRow("γ") << "R(γ)"
                       << "gamma" << 0.0777 << 0.0777 << 0.8 << 0.0777;
    QTest::newRow("β through three decimals") << "D(β)"
                                              << "beta" << 0.12345 << 0.123 << 0.877 << 0.123;
    QTest::newRow("β above 1 is 0") << "D(β)"
                                    << "beta" << 1.5 << 1.5 << 1.0 << 0.0;
    QTest::newRow("k1, the command line's") << ""
                                            << "k1" << 0.4 << 0.4 << 0.8 << 0.4;
}

void TestFit::swept_rate_table() {
    QFETCH(QString, row_name);
    QFETCH(QString, word);
    QFETCH(double, value);
    QFETCH(double, swept);
    QFETCH(double, alpha);
    QFETCH(double, read_back);
    const SweptRate* rate = swept_rate_named(word);
    QVERIFY(rate);
    QCOMPARE(swept_rate_named(QString::fromUtf8(rate->symbol)), rate);
    if (!row_name.isEmpty()) QCOMPARE(swept_rate_in("**" + row_name), rate);
    QVERIFY(std::fabs(rate->swept(value) - swept) < 1e-15);
    Rates r;
    r.alpha = 0.8;
    rate->set(r, rate->swept(value));
    QVERIFY(std::fabs(r.alpha - alpha) < 1e-12);
    QVERIFY(std::fabs(rate->get(r) - read_back) < 1e-12);
    QVERIFY(!swept_rate_in("other"));
    QVERIFY(!swept_rate_named("μ"));

    // the caps, by hand: k2 = min(5, 1 / γ), k3 = min(1.5, 1 / α); off is 1; γ = 0 leaves it
    const Gains on{true, 5, true, 1.5};
    const std::tuple<double, double, double, double> caps[] = {
        {0.1, 0.8, 5, 1.25}, {0.4, 0.5, 2.5, 1.5}, {0, 0.9, 5, 1 / 0.9}};
    for (const auto& [gamma, a, k2, k3] : caps) {
        Rates x;
        x.gamma = gamma;
        x.alpha = a;
        const Rates capped = with_gains(x, on);
        QVERIFY(std::fabs(capped.k2 - k2) < 1e-12 && std::fabs(capped.k3 - k3) < 1e-12);
        const Rates off = with_gains(x, Gains{});
        QVERIFY(off.k2 == 1 && off.k3 == 1);
    }
}

// A batch's best, by hand: the first of equal least errors, strictly below the bound, never an
// undefined error; the index in the whole grid through the shard.
void TestFit::a_batchs_best_is_its_first_least_error() {
    const double nan = std::nan("");
    const struct {
        std::vector<double> errors;
        double bound;
        size_t least;
    } cases[] = {
        {{5, 3, 4, 3}, 10, 1},   // the first of two least
        {{5, 3, 4}, 3, 3},       // none strictly below the bound
        {{nan, 7, nan}, 10, 1},  // an undefined error never wins
        {{nan, nan}, 1e300, 2},  // nor does a batch of them
        {{}, 10, 0},             // an empty batch has none
        {{2, -1, -1, 0}, 0, 1},  // below zero too
    };
    for (const auto& c : cases) {
        std::vector<FitScore> scores;
        for (double e : c.errors) scores.push_back({e, 0});
        const ScoredPoints points{Shard{2, 3}, 4, scores.data(), scores.size(), {}};
        QCOMPARE(points.least_below(c.bound), c.least);
    }
    // point 4 of shard 2/3 is the grid's point 1 + 4 * 3
    const FitScore one[] = {{1, 0}};
    QCOMPARE((ScoredPoints{Shard{2, 3}, 4, one, 1, {}}.index(0)), qint64(13));
}

// Walking a grid from any point, by any step (a shard's), gives at every point the values its
// index gives: against each index worked out on its own, over grids of one to three rows.
void TestFit::grid_walk_gives_each_points_values() {
    const std::vector<std::vector<int>> shapes = {{7}, {3, 4}, {2, 1, 5}, {1, 1}, {4, 3, 2}};
    for (const std::vector<int>& counts : shapes) {
        GridPoints grid;
        for (size_t k = 0; k < counts.size(); ++k) {
            QVector<double> row;
            for (int i = 0; i < counts[k]; ++i) row << 100.0 * double(k) + i;
            grid.rows.push_back(row);
        }
        const qint64 size = grid.size();
        for (qint64 step : {qint64(1), qint64(2), qint64(3), qint64(5), size - 1, size, size + 2})
            for (qint64 from = 0; from < std::min<qint64>(size, 4); ++from) {
                if (step < 1) continue;
                GridPoints::Walk walk(grid, from, step);
                for (qint64 index = from; index < size; index += step) {
                    if (index > from) walk.next();
                    std::vector<double> expected;
                    qint64 rest = index;
                    for (size_t k = counts.size(); k-- > 0;) {
                        expected.insert(expected.begin(),
                                        100.0 * double(k) + double(rest % counts[k]));
                        rest /= counts[k];
                    }
                    QVERIFY2(walk.values() == expected,
                             qPrintable(QString("index %1, step %2").arg(index).arg(step)));
                }
            }
    }
}

void TestFit::points_side_by_side_score_as_alone_data() {
    QTest::addColumn<QString>("change");
    QTest::addColumn<QVector<double>>("lambdas");
    QTest::addColumn<QVector<double>>("gammas");
    const QVector<double> near = {0.22, 0.237, 0.25, 0.3}, gammas = {0.083, 0.07, 0.1, 0.083};
    QTest::newRow("plain") << "" << near << gammas;
    QTest::newRow("one overflows") << "" << QVector<double>{0.237, 1e300, 0.25, 0.3} << gammas;
    // on its third and last day S and E overflow while I, H and D, which are scored, do not
    QTest::newRow("one overflows on the last day")
        << "three days" << QVector<double>{0.237, 1e300, 0.25, 0.3} << gammas;
    QTest::newRow("one NaN") << "" << QVector<double>{0.237, 0.25, qQNaN(), 0.3} << gammas;
    QTest::newRow("below zero") << "" << QVector<double>{-0.3, 0.237, -1e-3, 0.0} << gammas;
    QTest::newRow("derivative, w+ 2") << "derivative" << near << gammas;
    QTest::newRow("nobody alive") << "dead start" << near << gammas;
    QTest::newRow("remnants settle")
        << "decay" << QVector<double>{0, 0, 0, 0} << QVector<double>{0.9, 0.95, 0.99, 0.5};
    QTest::newRow("not dog bite") << "not dog bite" << near << gammas;
    QTest::newRow("held out, later start") << "held out" << near << gammas;
    QTest::newRow("more days than data") << "long" << near << gammas;
    QTest::newRow("stopped") << "stopped" << near << gammas;
}

// Four points run side by side score bit for bit as each alone, whatever a lane does: the
// lanes' arithmetic against the one run's, and the plain ones against the model written apart.
void TestFit::points_side_by_side_score_as_alone() {
    QFETCH(QString, change);
    QFETCH(QVector<double>, lambdas);
    QFETCH(QVector<double>, gammas);
    FitProblem p = made_problem(0.05);
    std::atomic<int> stop{1};
    if (change == "derivative") p.weights = {1, 0.5, 2, 0.5, 2};
    if (change == "dead start") p.start = {0, 0, 0, 0, 5};
    if (change == "decay") p.start = {0, 0, 1e3, 0, 0}, p.days = 900;  // I falls below 1e-308
    if (change == "held out") p.fitted_days = 25, p.start_day = 3;
    if (change == "long") p.days = 70;
    if (change == "three days") p.days = 3;
    if (change == "stopped") p.stop = &stop;
    Rates rates[lane_count];
    for (int l = 0; l < lane_count; ++l) {
        rates[l] = p.rates;
        rates[l].lambda = lambdas[l], rates[l].gamma = gammas[l];
        rates[l].dog_bite = change != "not dog bite";
    }
    FitScore together[lane_count];
    score_side_by_side(p, rates, together);
    const auto bits = [](double v) {
        quint64 b;
        std::memcpy(&b, &v, sizeof b);
        return b;
    };
    for (int l = 0; l < lane_count; ++l) {
        const FitScore alone = score(p, rates[l]);
        const QString at = QString("lane %1").arg(l);
        QVERIFY2(bits(together[l].error) == bits(alone.error), qPrintable(at));
        QVERIFY2(bits(together[l].severity) == bits(alone.severity), qPrintable(at));
        QCOMPARE(together[l].stopped, alone.stopped);
        QCOMPARE(together[l].stopped, change == "stopped");
        if (change.isEmpty() && lambdas[l] > 0 && lambdas[l] < 1) {
            const auto run =
                independent_run({9990, 10, 0, 0, 0}, lambdas[l], 0.2, gammas[l], 0.8, 1, p.days);
            const double expected = independent_error(run, p.confirmed, p.cured, p.deaths, 1);
            QVERIFY2(std::fabs(together[l].error - expected) <= 1e-9 * expected, qPrintable(at));
        }
    }
    if (change == "one overflows" || change == "three days") QVERIFY(std::isnan(together[1].error));
    if (change == "decay") QVERIFY(std::isfinite(together[0].error));
}

// A narrow valley along x = 1.3 y through (0.26154, 0.13421): the best lattice point near the
// optimum lies outside the 0.001 cell around it.
void TestFit::lattice_descent_leaves_the_rounded_cell() {
    const auto valley = [](const std::vector<double>& v) {
        const double u = (v[0] - 0.26154) - 1.3 * (v[1] - 0.13421);
        const double w = (v[0] - 0.26154) + (v[1] - 0.13421);
        return 1e6 * u * u + w * w;
    };
    const std::vector<FitVariable> bounds = {{nullptr, 0.2, 0.3}, {nullptr, 0.1, 0.2}};
    // brute force over the lattice near the optimum
    double best = 1e300;
    std::vector<double> best_at;
    for (int i = 240; i <= 285; ++i)
        for (int j = 115; j <= 155; ++j) {
            const std::vector<double> x = {i / 1000.0, j / 1000.0};
            if (valley(x) < best) best = valley(x), best_at = x;
        }
    bool in_cell = false;
    for (double x : {0.261, 0.262})
        for (double y : {0.134, 0.135}) in_cell = in_cell || (x == best_at[0] && y == best_at[1]);
    QVERIFY2(!in_cell, "the fixture must put the best lattice point outside the cell");
    double error = 0;
    const std::vector<double> found = lattice_descent(valley, {0.26154, 0.13421}, bounds, &error);
    QCOMPARE(found, best_at);
    QCOMPARE(error, best);
    // kept inside the ranges: a start past the end stays on the lattice inside
    const std::vector<FitVariable> narrow = {{nullptr, 0.2, 0.2605}, {nullptr, 0.1, 0.2}};
    QVERIFY(lattice_descent(valley, {0.26154, 0.13421}, narrow, &error)[0] <= 0.2605);
}

// A population fitted on the 0.001 lattice walks thousands of persons: the descent gets there
// in a few hundred evaluations, to the lattice point brute force finds.
void TestFit::lattice_descent_crosses_a_wide_range() {
    int evaluations = 0;
    const auto bowl = [&evaluations](const std::vector<double>& v) {
        ++evaluations;
        return std::fabs(v[0] - 3000.2004) + 0.5 * std::fabs(v[1] - 24.9996);
    };
    const std::vector<FitVariable> bounds = {{nullptr, 1000, 10000}, {nullptr, 1, 100}};
    double error = 0;
    const std::vector<double> found = lattice_descent(bowl, {10000, 1}, bounds, &error);
    QCOMPARE(found, (std::vector<double>{3000.2, 25.0}));
    QVERIFY(std::fabs(error - (0.0004 + 0.5 * 0.0004)) < 1e-9);
    QVERIFY2(evaluations < 2000, qPrintable(QString::number(evaluations)));
}

// The parts of the start set by hand, and a held-out score worked out by hand: nobody is
// infected, I decays at γ = 0.1 into H (α = 1), so I' stays 10 and H is 10 (1 - 0.9^d).
void TestFit::start_parts_and_held_out_days_by_hand() {
    FitProblem p;
    p.start = {9980, 8, 2, 6, 4};
    p.variables = {{nullptr, 1, 100, StartPart::seeded}, {nullptr, 0.01, 1, StartPart::reached}};
    const Compartments seeded = start_with(p, {25, 1});
    QCOMPARE(seeded.E, 20.0);
    QCOMPARE(seeded.I, 5.0);
    QCOMPARE(seeded.S, 9965.0);  // what 25 exposed and infective and H, D leave of 10,000
    const Compartments reached = start_with(p, {25, 0.3});  // 3,000 of the 10,000
    QCOMPARE(reached.S, 2965.0);
    QCOMPARE(values_in(SweepRecord{}, p), (std::vector<double>{10, 1}));
    p.days = 10;
    p.confirmed = p.cured = p.deaths = QVector<double>(11, 0);
    QVERIFY(std::isnan(score(p, point_with(p, {25, 0.003})).error));  // fewer than no susceptible

    FitProblem q;
    q.start = {100, 0, 10, 0, 0};
    q.rates.gamma = 0.1;
    q.rates.alpha = 1;
    q.days = 3;
    q.weights = {1, 1, 1, 0.5, 2};
    q.confirmed = {10, 12, 15, 9};
    q.cured = {0, 1, 2, 3};
    q.deaths = {0, 0, 0, 1};
    q.fitted_days = 2;
    const FitPoint point{q.start, q.rates};
    // the fit sees day 1 alone: the confirmed 2 above the run, at w+ = 2
    QVERIFY(std::fabs(score(q, point).error - 4) < 1e-12);
    // days 2 and 3: I' 10, 10; H 1.9, 2.71; D 0, 0 against 15, 9; 2, 3; 0, 1
    //   levels (5 * 2 + 1) + (0.39 * 2) + (1 * 2), increases 0.5 * (6 + 0.19 + 1)
    const HeldOutScore h = held_out_score(q, point);
    QCOMPARE(h.days, 2);
    QVERIFY2(std::fabs(h.error - 17.375) < 1e-12, qPrintable(QString::number(h.error, 'g', 17)));
    QVERIFY(std::fabs(h.relative - 7.39 / 24.61) < 1e-12);
    // not held out, the same days count in the fit
    q.fitted_days = -1;
    QVERIFY(std::fabs(score(q, point).error - 22.925) < 1e-12);
    QCOMPARE(held_out_score(q, point).days, 0);
}

void TestFit::grid_local_minima_are_starts() {
    // 3 x 4 in grid order (the second row fastest), the optimum (1, 1) = 0 excluded: minima
    // (2, 3) = 2 and (0, 3) = 3, lowest first; (0, 0) = 1 lies beside the optimum
    const double nan = std::nan("");
    const std::vector<double> errors = {1, 5, 6, 3, 5, 0, 9, 8, 7, 9, 4, 2};
    QCOMPARE(grid_local_minima({3, 4}, errors, 5, 4), (std::vector<long long>{11, 3}));
    std::vector<double> with_nan = errors;
    with_nan[5] = nan;  // a point without an error is no rival: (0, 0) is a minimum now
    QCOMPARE(grid_local_minima({3, 4}, with_nan, -1, 4), (std::vector<long long>{0, 11, 3}));
    QCOMPARE(grid_local_minima({3, 4}, with_nan, -1, 1), (std::vector<long long>{0}));
    // a grid scored in part: the missing points are no rivals
    QCOMPARE(grid_local_minima({3, 4}, {3, 2, 4}, 1, 4), (std::vector<long long>{}));
}

// f = 1 + 4 (x - 0.3)² + 4 (x - 0.3)(y - 0.1) + 2 (y - 0.1)²: the profile of x is
// 1 + 2 (x - 0.3)², so at 10 % x spans 0.3 ± sqrt(0.05); of y, 1 + (y - 0.1)², y ± sqrt(0.1).
void TestFit::profile_of_a_quadratic_is_its_closed_form() {
    const auto f = [](const std::vector<double>& v) {
        const double a = v[0] - 0.3, b = v[1] - 0.1;
        return 1 + 4 * a * a + 4 * a * b + 2 * b * b;
    };
    const std::vector<FitVariable> bounds = {{nullptr, -1, 1}, {nullptr, -1, 0.4}};
    const FitUncertainty u = profile_ranges(f, bounds, {0.3, 0.1}, 10);
    QCOMPARE(u.limit, 1.1);
    QCOMPARE(int(u.ranges.size()), 2);
    const double dx = std::sqrt(0.05), dy = std::sqrt(0.1);
    QVERIFY2(std::fabs(u.ranges[0].low - (0.3 - dx)) <= 0.0005,
             qPrintable(QString::number(u.ranges[0].low)));
    QVERIFY2(std::fabs(u.ranges[0].high - (0.3 + dx)) <= 0.0005,
             qPrintable(QString::number(u.ranges[0].high)));
    QVERIFY(std::fabs(u.ranges[1].low - (0.1 - dy)) <= 0.0005);
    QVERIFY(!u.ranges[0].low_at_edge && !u.ranges[1].low_at_edge);
    // the upper end of y lies past its range's end 0.4 (0.1 + 0.316): the edge, marked
    QCOMPARE(u.ranges[1].high, 0.4);
    QVERIFY(u.ranges[1].high_at_edge);
    for (const std::vector<double>& x : u.within) QVERIFY(f(x) <= 1.1);
}

// The work on another thread: its shares rise to the whole without changing what is found,
// and a stop ends it with no band (a cut band would pass for a whole one).
void TestFit::ranges_and_band_tell_progress_and_stop() {
    FitProblem p = made_problem(0.05);
    p.variables = {{swept_rate_named("lambda"), 0.1, 0.5}, {swept_rate_named("gamma"), 0.02, 0.2}};
    const std::vector<double> best = {0.237, 0.083};
    std::vector<double> shares;
    const auto keep = [&shares](double share) { shares.push_back(share); };
    const FitUncertainty told = profile_ranges(
        p, best, 10, [] { return true; }, 95, keep);
    const FitUncertainty alone = profile_ranges(p, best, 10);
    QCOMPARE(told.ranges.size(), alone.ranges.size());
    for (size_t k = 0; k < alone.ranges.size(); ++k) {
        QCOMPARE(told.ranges[k].low, alone.ranges[k].low);
        QCOMPARE(told.ranges[k].high, alone.ranges[k].high);
    }
    QVERIFY(shares.size() > 4);
    QVERIFY(std::is_sorted(shares.begin(), shares.end()));
    QVERIFY(shares.front() >= 0 && shares.back() == 1.0);
    // a stop after a few evaluations leaves the ends where they stood
    int evaluations = 0;
    const FitUncertainty cut = profile_ranges(p, best, 10, [&] { return ++evaluations < 5; });
    QVERIFY(cut.evaluations < alone.evaluations);
    for (const auto& [law, name] :
         {std::pair{ErrorModel::weighted, "weighted"}, std::pair{ErrorModel::poisson, "poisson"}}) {
        FitProblem q = p;
        q.model = law;
        const FitUncertainty u = profile_ranges(q, best, 10, {}, 95);
        int looks = 0;
        SeededRandom random;
        const auto going = [&looks] { return ++looks < 3; };
        const ForecastBand stopped = law == ErrorModel::weighted
                                         ? forecast_band(q, u, 30, random, 1000, going)
                                         : prediction_band(q, best, u, 30, random, going);
        QVERIFY2(stopped.start_day < 0 && stopped.points == 0 && stopped.from.empty(), name);
        shares.clear();
        SeededRandom again;
        const ForecastBand whole = law == ErrorModel::weighted
                                       ? forecast_band(q, u, 30, again, 1000, {}, keep)
                                       : prediction_band(q, best, u, 30, again, {}, keep);
        QVERIFY2(whole.start_day == 0 && whole.points > 0, name);
        QVERIFY2(!shares.empty() && std::is_sorted(shares.begin(), shares.end()), name);
        QVERIFY2(shares.back() <= 1.0 && shares.back() > 0.5, name);
    }
}

void TestFit::one_point_band_is_its_run() {
    FitProblem p = made_problem(0);
    p.variables = {{swept_rate_named("lambda"), 0.2, 0.3}, {swept_rate_named("gamma"), 0.05, 0.1}};
    FitUncertainty u;
    u.limit = 0;
    u.within = {{0.25, 0.07}};
    u.ranges = {{0.25, 0.25, 0.25}, {0.07, 0.07, 0.07}};
    SeededRandom random;
    const ForecastBand b = forecast_band(p, u, 60, random, 1);
    QCOMPARE(b.start_day, 0);
    const auto run = independent_run({9990, 10, 0, 0, 0}, 0.25, 0.2, 0.07, 0.8, 1, 60);
    QCOMPARE(b.low[0].size(), 61);
    QCOMPARE(b.low[0][0], 0.0);
    for (int d = 1; d <= 60; ++d) {
        const Day& x = run[size_t(d - 1)];
        const double values[3] = {x.I + x.H + x.D, x.H, x.D};
        for (int k = 0; k < 3; ++k) {
            QCOMPARE(b.low[k][d], b.high[k][d]);
            QVERIFY(std::fabs(b.low[k][d] - values[k]) <= 1e-9 * std::max(1.0, values[k]));
        }
    }
}

// 5 % noise: every range end within 0.001 of the profile a brute force over the 0.0005 lattice
// gives, and the band's ends on its last day within 0.5 % of the envelope of the runs of every
// lattice point within the tolerance; two rates at 10 %, three at 20 %.
void TestFit::ranges_and_band_against_brute_force_data() {
    QTest::addColumn<int>("rates");
    QTest::addColumn<double>("tolerance");
    QTest::newRow("λ, γ at 10 %") << 2 << 10.0;
    QTest::newRow("λ, γ, β at 20 %") << 3 << 20.0;
}

void TestFit::ranges_and_band_against_brute_force() {
    QFETCH(int, rates);
    QFETCH(double, tolerance);
    FitProblem p = made_problem(0.05);
    p.variables = {{swept_rate_named("lambda"), 0.1, 0.5}, {swept_rate_named("gamma"), 0.02, 0.2}};
    std::vector<double> start = {0.2, 0.065};
    if (rates == 3) {
        p.variables.push_back({swept_rate_named("beta"), 0.05, 0.4});
        start.push_back(0.3);
    }
    const RefineResult r = refine(p, {start});
    QVERIFY(r.failure.isEmpty());
    const FitUncertainty u = profile_ranges(p, r.best, tolerance);
    // the lattice over a box that holds the tolerance set with room
    const double step = 0.0005;
    const int margin = 20;
    std::vector<double> first(static_cast<size_t>(rates), 0.0);
    std::vector<int> count(size_t(rates), 0);
    for (int k = 0; k < rates; ++k) {
        first[size_t(k)] = std::round(u.ranges[size_t(k)].low / step) * step - margin * step;
        count[size_t(k)] =
            int(std::lround((u.ranges[size_t(k)].high - u.ranges[size_t(k)].low) / step)) +
            2 * margin;
    }
    std::vector<double> low(size_t(rates), 1), high(size_t(rates), 0);
    double band_low[3] = {1e300, 1e300, 1e300}, band_high[3] = {-1e300, -1e300, -1e300};
    const int days = 39 + 30;
    std::vector<int> at(size_t(rates), 0);
    for (;;) {
        std::vector<double> x(static_cast<size_t>(rates));
        for (int k = 0; k < rates; ++k) x[size_t(k)] = first[size_t(k)] + at[size_t(k)] * step;
        const double alpha = rates == 3 ? 1 - x[2] : 0.8;
        const auto run = independent_run({9990, 10, 0, 0, 0}, x[0], 0.2, x[1], alpha, 1, days);
        const std::vector<Day> fitted(run.begin(), run.begin() + 39);
        if (independent_error(fitted, p.confirmed, p.cured, p.deaths, 1) <= u.limit) {
            for (int k = 0; k < rates; ++k) {
                low[size_t(k)] = std::min(low[size_t(k)], x[size_t(k)]);
                high[size_t(k)] = std::max(high[size_t(k)], x[size_t(k)]);
            }
            const Day& last = run.back();
            const double values[3] = {last.I + last.H + last.D, last.H, last.D};
            for (int k = 0; k < 3; ++k) {
                band_low[k] = std::min(band_low[k], values[k]);
                band_high[k] = std::max(band_high[k], values[k]);
            }
        }
        int k = rates - 1;
        while (k >= 0 && ++at[size_t(k)] > count[size_t(k)]) at[size_t(k--)] = 0;
        if (k < 0) break;
    }
    for (int k = 0; k < rates; ++k) {
        const FitRange& range = u.ranges[size_t(k)];
        QVERIFY2(low[size_t(k)] > first[size_t(k)] &&
                     high[size_t(k)] < first[size_t(k)] + count[size_t(k)] * step,
                 "the box must hold the tolerance set");
        QVERIFY2(std::fabs(range.low - low[size_t(k)]) <= 0.001 &&
                     std::fabs(range.high - high[size_t(k)]) <= 0.001,
                 qPrintable(QString("rate %1: [%2, %3] against [%4, %5]")
                                .arg(k)
                                .arg(range.low)
                                .arg(range.high)
                                .arg(low[size_t(k)])
                                .arg(high[size_t(k)])));
    }
    SeededRandom random;
    const ForecastBand b = forecast_band(p, u, days, random);
    for (int k = 0; k < 3; ++k) {
        const double band_lo = b.low[k][days], band_hi = b.high[k][days];
        QVERIFY2(std::fabs(band_lo - band_low[k]) <= 0.005 * band_low[k] &&
                     std::fabs(band_hi - band_high[k]) <= 0.005 * band_high[k],
                 qPrintable(QString("series %1: [%2, %3] against [%4, %5]")
                                .arg(k)
                                .arg(band_lo)
                                .arg(band_hi)
                                .arg(band_low[k])
                                .arg(band_high[k])));
    }
}

void TestFit::fit_and_relative_error() {
    const QVector<double> confirmed = {10, 20, 30}, cured = {0, 1, 2}, deaths = {0, 0, 1};
    const QVector<double> cumulative = {10, 18, 33}, healed = {0, 1, 2}, dead = {0, 0, 1};
    const ObservedSeries observed{confirmed, cured, deaths};
    const Deviation recent = deviation({&cumulative, &healed, &dead}, observed, 1, 3);
    QCOMPARE(recent.total_abs(), 5.0);
    QCOMPARE(recent.total_sum(), 55.0);
    QVERIFY(std::fabs(recent.r_square - (1 - 13.0 / 820)) < 1e-12);
    const Deviation whole = deviation({&cumulative, &healed, &dead}, observed, 0, 3);
    QCOMPARE(whole.total_sum(), 65.0);
    QCOMPARE(fmt_fixed(whole.r_square, 4), QString("0.9863"));
    // a window one day long has no derivative term, however large its weight
    const QVector<double> one_c = {33}, one_h = {2}, one_d = {1};
    const WeightedError one = weighted_error({one_c, one_h, one_d}, {1, 1, 1, 5, 1}, observed, 2);
    QCOMPARE(one.error, 3.0);
    // a window wholly after the data gives only the severity
    const WeightedError after =
        weighted_error({{50, 60}, {5, 6}, {1, 1}}, {1, 1, 1, 0, 1}, observed, 5);
    QVERIFY(after.just_result);
    QCOMPARE(after.error, 0.0);
    QCOMPARE(after.severity, 67.0);
}

int run_fit(int argc, char** argv) {
    TestFit t;
    return QTest::qExec(&t, argc, argv);
}

#include "fit.moc"

// Three days of daily counts: confirmed 2, 3, 4 against the model's 1.5, 2.5, 4; cured 1, 0, 2
// against 1, 1, 1; deaths -1 (a correction, left out), 1, 0 against 0.5, 0.5, 0.5. Poisson's
// log p = o ln mu - mu - ln o!, the negative binomial's with r = 2
// ln (o + 1)! / o! ... written as ln ((o + r - 1)! / ((r - 1)! o!)) + r ln (r / (r + mu)) +
// o ln (mu / (r + mu)).
void TestFit::log_likelihoods_by_hand() {
    const double o[3][3] = {{2, 3, 4}, {1, 0, 2}, {-1, 1, 0}};
    const double mu[3][3] = {{1.5, 2.5, 4}, {1, 1, 1}, {0.5, 0.5, 0.5}};
    const double factorial[] = {1, 1, 2, 6, 24, 120};
    const auto poisson = [&](double k, double m) {
        return k * std::log(m) - m - std::log(factorial[int(k)]);
    };
    // (o + 1)! / (1! o!) = o + 1 for r = 2
    const auto negative_binomial = [&](double k, double m) {
        return std::log(k + 1) + 2 * std::log(2 / (2 + m)) + k * std::log(m / (2 + m));
    };
    for (const ErrorModel model : {ErrorModel::poisson, ErrorModel::negative_binomial}) {
        const Weights w = {2, 0.5, 1, 0, 1};
        double by_hand = 0;
        for (int x = 0; x < 3; ++x)
            for (int d = 0; d < 3; ++d)
                if (o[x][d] >= 0)
                    by_hand -= w[size_t(x)] * (model == ErrorModel::poisson
                                                   ? poisson(o[x][d], mu[x][d])
                                                   : negative_binomial(o[x][d], mu[x][d]));
        LogLikelihoodSums<> sums(w, model, 2);
        double observed[3] = {10, 5, 3}, simulated[3] = {10, 5, 3};
        sums.start(observed[0], observed[1], observed[2], simulated[0], simulated[1], simulated[2]);
        for (int d = 0; d < 3; ++d) {
            for (int x = 0; x < 3; ++x) {
                observed[x] += o[x][d];
                simulated[x] += mu[x][d];
            }
            sums.add(observed[0], observed[1], observed[2], simulated[0], simulated[1],
                     simulated[2]);
        }
        QVERIFY2(std::fabs(sums.result().error - by_hand) < 1e-12,
                 qPrintable(QString("%1 against %2")
                                .arg(sums.result().error, 0, 'g', 17)
                                .arg(by_hand, 0, 'g', 17)));
        // a series of weight 0 is left out
        const Weights unweighted = {0, 0, 0, 0, 1};
        LogLikelihoodSums<> none(unweighted, model, 2);
        none.add(20, 9, 7, 3, 4, 5);
        QCOMPARE(none.result().error, 0.0);
    }
    // the negative binomial tends to Poisson as its size grows: by (o (o - 1) / 2 - o mu +
    // mu² / 2) / r to first order
    const double r = 1e7, gap = (7 * 6 / 2.0 - 7 * 3.5 + 3.5 * 3.5 / 2) / r;
    QVERIFY(std::fabs(negative_binomial_log_probability(7, 3.5, r) -
                      poisson_log_probability(7, 3.5) - gap) < 1e-8);
    // and the χ² quantile of one degree of freedom: 3.841458820694124 at 95 %
    QVERIFY(std::fabs(chi_square_1_quantile(0.95) - 3.841458820694124) < 1e-12);
    QVERIFY(std::fabs(chi_square_1_quantile(0.6826894921370859) - 1) < 1e-12);
}

// Nobody is infected (λ = 0) and I decays at γ into H and D: the deaths of day t have the mean
// β γ I0 (1 - γ)^(t-1), a known c_t times β. Of Poisson counts o_t the maximum is
// β̂ = Σo / Σc, and the likelihood-ratio interval holds the β where
// 2 (Σo ln (β̂ / β) - (β̂ - β) Σc) stays below the χ² quantile.
void TestFit::profile_interval_of_one_poisson_rate() {
    FitProblem p;
    p.start = {0, 0, 1000, 0, 0};
    p.rates.gamma = 0.1;
    p.rates.alpha = 0.7;
    p.days = 20;
    p.weights = {0, 0, 1, 0, 1};
    p.model = ErrorModel::poisson;
    p.variables = {{swept_rate_named("beta"), 0.01, 0.99}};
    const double counts[] = {31, 24, 30, 22, 27, 16, 21, 15, 19, 13,
                             14, 9,  11, 8,  12, 5,  9,  7,  5,  6};
    double sum_o = 0, sum_c = 0, I = 1000;
    p.confirmed = p.cured = QVector<double>(21, 0);
    p.deaths = {0};
    for (double o : counts) {
        sum_o += o;
        sum_c += 0.1 * I;
        I *= 0.9;
        p.deaths << p.deaths.last() + o;
    }
    const double hat = sum_o / sum_c;
    const auto statistic = [&](double b) {
        return 2 * (sum_o * std::log(hat / b) - (hat - b) * sum_c);
    };
    const auto root = [&](double inside, double outside) {
        for (int i = 0; i < 200; ++i) {
            const double m = (inside + outside) / 2;
            (statistic(m) < 3.841458820694124 ? inside : outside) = m;
        }
        return inside;
    };
    // from the maximum as the fields take it
    const std::vector<double> best = {three_decimals(hat)};
    const FitUncertainty u = profile_ranges(p, best, 10, {}, 95);
    QCOMPARE(u.level, 95.0);
    QVERIFY2(std::fabs(u.ranges[0].low - root(hat, 0.01)) < 2e-5,
             qPrintable(QString("%1 against %2").arg(u.ranges[0].low).arg(root(hat, 0.01))));
    QVERIFY2(std::fabs(u.ranges[0].high - root(hat, 0.99)) < 2e-5,
             qPrintable(QString("%1 against %2").arg(u.ranges[0].high).arg(root(hat, 0.99))));
    // at 99 % the interval is wider, and it holds the 95 % one
    const FitUncertainty wide = profile_ranges(p, best, 10, {}, 99);
    QVERIFY(wide.ranges[0].low < u.ranges[0].low - 1e-3);
    QVERIFY(wide.ranges[0].high > u.ranges[0].high + 1e-3);
}

// The effective N goes by four significant figures: a share of 0.0004 of ten million persons is
// reached, and the fit of an outbreak that reached it ends on it, the best lattice point near.
void TestFit::relative_lattice_reaches_small_shares() {
    const Lattice l = Lattice::significant(1e7);
    for (const double share : {1e-7, 0.0004, 0.00042437, 0.5, 1.0}) {
        const long long i = l.nearest(share);
        QVERIFY2(std::fabs(l.value(i) - share) <= 5e-4 * share, qPrintable(QString::number(share)));
        QCOMPARE(l.nearest(l.value(i)), i);
        QVERIFY(l.value(i + 1) > l.value(i));
    }
    QCOMPARE(l.scaled(l.nearest(0.00042437)), 4244.0);
    QCOMPARE(l.scaled(l.nearest(0.99999)), 1e7);
    QCOMPARE(l.value(l.nearest(9.9995e-4) - 1) < 9.9995e-4, true);
    QVERIFY(l.first_from(0.00042435) > l.last_to(0.00042437));  // 4243.5 to 4243.7: none

    FitSession f;
    f.start = {1e7 - 10, 10, 0, 0, 0};
    f.rates.lambda = 0.3, f.rates.sigma = 0.2, f.rates.gamma = 0.1, f.rates.alpha = 0.8;
    f.days = 59;
    f.weights = {1, 1, 1, 0, 1};
    const std::vector<Day> run = independent_run({3990, 10, 0, 0, 0}, 0.3, 0.2, 0.1, 0.8, 1, 59);
    f.confirmed = f.cured = f.deaths = {0};
    for (const Day& d : run) {
        f.confirmed << d.I + d.H + d.D;
        f.cured << d.H;
        f.deaths << d.D;
    }
    FitRow l_row, g_row;
    QVERIFY(read_fit_row(swept_rate_named("lambda"), "0.1:0.5", "21", 0, &l_row).ok());
    QVERIFY(read_fit_row(swept_rate_named("gamma"), "0.02:0.2", "19", 1, &g_row).ok());
    f.rows = {l_row, g_row};
    FitVariable size;
    QVERIFY(read_start_part(StartPart::reached, "0.0001:1", 0, 1e7, 0, &size).ok());
    f.parts = {size};
    const FitRun fit = fit_whole(f);
    QCOMPARE(fit.refined_point.rates.lambda, 0.3);
    QCOMPARE(fit.refined_point.rates.gamma, 0.1);
    QCOMPARE(persons(fit.refined_point.start), 4000.0);
    QVERIFY(fit.refined.score.error < 1e-6);
    // no lattice point within four steps of each variable scores lower
    const FitProblem p = f.problem();
    const std::vector<double>& at = fit.refined.best;
    for (int a = -4; a <= 4; ++a)
        for (int b = -4; b <= 4; ++b)
            for (int c = -4; c <= 4; ++c) {
                const std::vector<double> x = {at[0] + a * 0.001, at[1] + b * 0.001,
                                               size.lattice.value(size.lattice.nearest(at[2]) + c)};
                QVERIFY(!(score(p, applied_point(p, x)).error < fit.refined.score.error));
            }
}

// Outbreaks made apart from the program, their daily counts drawn from Poisson around the
// model's: the 95 % intervals of λ and γ hold the truth about as often as they say; the weighted
// error's ranges at their default tolerance, fitted to the same outbreaks, fall well short.
void TestFit::likelihood_intervals_hold_the_truth() {
    std::mt19937_64 engine(1);
    const int outbreaks = 40;
    int held[2][2] = {{0, 0}, {0, 0}};  // [law or weighted][λ or γ]
    for (int n = 0; n < outbreaks; ++n) {
        const std::vector<Day> run =
            independent_run({9990, 10, 0, 0, 0}, 0.3, 0.2, 0.1, 0.8, 1, 59);
        FitSession f;
        f.start = {9990, 10, 0, 0, 0};
        f.rates.lambda = 0.3, f.rates.sigma = 0.2, f.rates.gamma = 0.1, f.rates.alpha = 0.8;
        f.days = 59;
        f.weights = {1, 1, 1, 0, 1};
        f.confirmed = f.cured = f.deaths = {0};
        Day before{9990, 10, 0, 0, 0};
        for (const Day& d : run) {
            const double means[3] = {(d.I + d.H + d.D) - (before.I + before.H + before.D),
                                     d.H - before.H, d.D - before.D};
            QVector<double>* series[3] = {&f.confirmed, &f.cured, &f.deaths};
            for (int k = 0; k < 3; ++k)
                *series[k] << series[k]->last() + std::poisson_distribution<long long>(
                                                      std::max(means[k], 1e-12))(engine);
            before = d;
        }
        FitRow l_row, g_row;
        read_fit_row(swept_rate_named("lambda"), "0.1:0.5", "21", 0, &l_row);
        read_fit_row(swept_rate_named("gamma"), "0.02:0.2", "19", 1, &g_row);
        f.rows = {l_row, g_row};
        for (const int law : {0, 1}) {
            f.model = law == 0 ? ErrorModel::poisson : ErrorModel::weighted;
            const FitRun fit = fit_whole(f);
            QCOMPARE(int(fit.uncertainty.ranges.size()), 2);
            const double truth[2] = {0.3, 0.1};
            for (int k = 0; k < 2; ++k)
                held[law][k] += fit.uncertainty.ranges[size_t(k)].low <= truth[k] &&
                                truth[k] <= fit.uncertainty.ranges[size_t(k)].high;
        }
    }
    const QString said =
        QString("λ %1, γ %2 of %3 held under Poisson; %4, %5 by the weighted error")
            .arg(held[0][0])
            .arg(held[0][1])
            .arg(outbreaks)
            .arg(held[1][0])
            .arg(held[1][1]);
    qInfo("%s", qPrintable(said));
    // 95 % of 40 is 38: 33 or fewer comes by chance less than once in two hundred
    QVERIFY2(held[0][0] >= 34 && held[0][1] >= 34, qPrintable(said));
    QVERIFY2(held[1][0] < 34 || held[1][1] < 34, qPrintable(said));
}
