/*
 * Checks NestedWalk by writing it and a recursive model of the same loops as text traces of begin,
 * value, done, pause, stop and end, which have to match line for line. A paused run hands its
 * positions to a second run, which goes on from the value the first one held. The fit checks are a
 * table in which a row holds a deferred call with the fault and item expected of it. The session
 * test fills a FitSession by hand and follows it into its problem, grid and refinement starts. The
 * program's result is the sum of the failures of TestCore and the runners called after it.
 */
#include <QtTest>
#include <functional>

#include "sweep/fit_session.h"
#include "sweep/grid_walk.h"

// The plain core alone, no window: the grid's one walk, the fit session's checks and what it
// derives. Linked against the core library only, which needs nothing of a display.

namespace {

// The window's nested sweep as it was first written, a recursion a row, told apart from the
// walk: a pause at value number `pause_at` (counted from 1) holds every loop where it stands,
// and from value number `stop_at` on every value ends its row's loop, as a Stop does.
struct Recursion {
    // The tests fill this struct by braces in member order: counts, resume, resuming. The resume
    // vector is read only while resuming is true, so a fresh run may leave it empty.
    std::vector<qint64> counts, resume;
    bool resuming = false;
    int pause_at = -1, stop_at = 1 << 30;
    // Counts the values of all rows together, outer ones included: a full 2x3x2 run has 2 + 6 + 12
    // = 20.
    int values = 0;
    QStringList steps;
    std::vector<qint64> positions;

    // Returns true only for a pause, which makes each outer loop record its own index and leave as
    // well. A stop returns false, so the outer row still writes its "done" and goes on to its next
    // value.
    bool loop(size_t n) {
        steps << QString("begin %1").arg(n);
        const bool last = n + 1 == counts.size();
        const qint64 first = resuming ? resume[n] : 0;
        // The saved indices serve one descent only. Once the innermost row has read its own, every
        // later pass has to begin at 0; left set, the flag would skip the first values of those
        // passes too.
        if (last) resuming = false;
        bool paused = false;
        for (qint64 i = first; i < counts[n]; ++i) {
            ++values;
            if (values == pause_at) {
                steps << QString("pause %1 %2").arg(n).arg(i);
                positions[n] = i;
                // A pause on an outer value comes before the deeper rows have begun, so they
                // resume at 0. In 2x3x2 a pause at value 5 gives positions 0, 1, 0.
                for (size_t k = n + 1; k < counts.size(); ++k) positions[k] = 0;
                paused = true;
                break;
            }
            // The test is >= because the outer rows go on counting after an inner one stops. From
            // value 3 in 2x3x2 the trace has "stop 2 0", then "stop 1 1" and "stop 0 1".
            if (values >= stop_at) {
                steps << QString("stop %1 %2").arg(n).arg(i);
                break;
            }
            steps << QString("value %1 %2").arg(n).arg(i);
            if (!last && loop(n + 1)) {
                positions[n] = i;
                paused = true;
                break;
            }
            steps << QString("done %1 %2").arg(n).arg(i);
        }
        // Written after a pause too, so a paused trace closes each row it had begun, innermost
        // first.
        steps << QString("end %1").arg(n);
        return paused;
    }
    QStringList run() {
        positions.assign(counts.size(), 0);
        if (!counts.empty()) loop(0);
        return steps;
    }
};

// The walk, driven as the window drives it, with the same pause and stop.
QStringList walked(const std::vector<qint64>& counts, const std::vector<qint64>& resume,
                   int pause_at, int stop_at, std::vector<qint64>* positions,
                   std::vector<std::vector<qint64>>* points = nullptr) {
    NestedWalk walk(counts, resume);
    QStringList steps;
    int values = 0;
    for (NestedWalk::Step s = walk.next(); s != NestedWalk::Step::over; s = walk.next()) {
        // Row and index are read before pause() or end_pass() is called, so the trace names the
        // value the walk stood on when it was told.
        const int n = walk.row();
        const qint64 i = walk.index();
        switch (s) {
            case NestedWalk::Step::pass_begins:
                steps << QString("begin %1").arg(n);
                break;
            case NestedWalk::Step::value:
                ++values;
                if (values == pause_at) {
                    walk.pause();
                    steps << QString("pause %1 %2").arg(n).arg(i);
                } else if (values >= stop_at) {
                    walk.end_pass();
                    steps << QString("stop %1 %2").arg(n).arg(i);
                } else {
                    steps << QString("value %1 %2").arg(n).arg(i);
                    // Only at a value of the innermost row do the positions name a whole grid
                    // point. A value paused at is not recorded here; the continued walk records
                    // it.
                    if (points && size_t(n) + 1 == counts.size())
                        points->push_back(walk.positions());
                }
                break;
            case NestedWalk::Step::value_done:
                steps << QString("done %1 %2").arg(n).arg(i);
                break;
            case NestedWalk::Step::pass_ends:
                steps << QString("end %1").arg(n);
                break;
            case NestedWalk::Step::over:
                break;
        }
    }
    *positions = walk.positions();
    return steps;
}

}  // namespace

using CheckFunction = std::function<FitCheck()>;
using Counts = std::vector<qint64>;
// QTest stores table cells by metatype. An alias is the same type as what it names, so columns
// written as std::function<FitCheck()> use this declaration.
Q_DECLARE_METATYPE(CheckFunction)
Q_DECLARE_METATYPE(Counts)

class TestCore : public QObject {
    Q_OBJECT

  private slots:
    // QTest pairs a slot with its _data slot by name and runs it once for each table row.
    void nested_walk_is_the_nested_loops_data();
    void nested_walk_is_the_nested_loops();
    void nested_walk_visits_the_grid_in_grid_order();
    void fit_checks_data();
    void fit_checks();
    void fit_session_problem_and_band();
};

void TestCore::nested_walk_is_the_nested_loops_data() {
    QTest::addColumn<std::vector<qint64>>("counts");
    QTest::addColumn<int>("pause_at");
    QTest::addColumn<int>("stop_at");
    // Far above the number of values in these grids, so no stop comes. A pause_at of -1 is
    // likewise never met, as values count from 1.
    const int never = 1 << 30;
    QTest::newRow("one row of three") << std::vector<qint64>{3} << -1 << never;
    QTest::newRow("two by three") << std::vector<qint64>{2, 3} << -1 << never;
    // The middle row begins and ends without a value, so the innermost row never begins, yet both
    // outer values are still done.
    QTest::newRow("an empty inner row") << std::vector<qint64>{2, 0, 2} << -1 << never;
    QTest::newRow("an empty outer row") << std::vector<qint64>{0, 3} << -1 << never;
    // The first outer value takes 1 + 3 + 6 = 10 values, so 1 to 14 covers pauses and stops in
    // each of the three rows and reaches into the second outer value.
    for (int at = 1; at <= 14; ++at) {
        QTest::newRow(qPrintable(QString("2x3x2, pause at value %1").arg(at)))
            << std::vector<qint64>{2, 3, 2} << at << never;
        QTest::newRow(qPrintable(QString("2x3x2, stop from value %1").arg(at)))
            << std::vector<qint64>{2, 3, 2} << -1 << at;
    }
    // 2 + 4 = 6 values in all, so the continued walk has just this one left to visit.
    QTest::newRow("pause at the last value") << std::vector<qint64>{2, 2} << 6 << never;
}

// Every step, a pause's positions, and the continued walk from them are those of the
// recursion the window first ran.
void TestCore::nested_walk_is_the_nested_loops() {
    QFETCH(std::vector<qint64>, counts);
    QFETCH(int, pause_at);
    QFETCH(int, stop_at);
    Recursion first{counts};
    first.pause_at = pause_at;
    first.stop_at = stop_at;
    std::vector<qint64> positions;
    // Also fills first.positions, which the steps below read, so it has to run before them.
    QCOMPARE(walked(counts, {}, pause_at, stop_at, &positions), first.run());
    if (pause_at < 0) return;
    QCOMPARE(positions, first.positions);
    Recursion then{counts, first.positions, true};
    std::vector<qint64> after;
    QCOMPARE(walked(counts, positions, -1, 1 << 30, &after), then.run());
}

// Paused at every value and continued, the grid points come once each, in the order of the
// grid's index, whose values the odometer gives.
void TestCore::nested_walk_visits_the_grid_in_grid_order() {
    // The last row turns fastest: index 1 is 0.1, 1, 20 and index 7 is 0.2, 1, 20.
    const GridPoints grid{{{0.1, 0.2}, {1, 2, 3}, {10, 20}}};
    const std::vector<qint64> counts = {2, 3, 2};
    for (int pause_at = 1; pause_at <= 14; ++pause_at) {
        std::vector<std::vector<qint64>> points;
        std::vector<qint64> positions;
        walked(counts, {}, pause_at, 1 << 30, &positions, &points);
        // Appends to the same points. With a pause at value 4 the first walk records 0, 0, 0 and
        // holds at 0, 0, 1, where this one starts. The vector may be both input and output, as
        // walked() writes it only after its last step.
        walked(counts, positions, -1, 1 << 30, &positions, &points);
        // Has to pass before the loop, which indexes points up to the grid's size.
        QCOMPARE(qint64(points.size()), grid.size());
        for (qint64 index = 0; index < grid.size(); ++index) {
            std::vector<double> values, from_walk;
            grid.values_at(index, &values);
            for (size_t k = 0; k < counts.size(); ++k)
                from_walk.push_back(grid.rows[k][int(points[size_t(index)][k])]);
            QCOMPARE(from_walk, values);
        }
    }
}

void TestCore::fit_checks_data() {
    QTest::addColumn<std::function<FitCheck()>>("check");
    QTest::addColumn<int>("fault");
    QTest::addColumn<int>("item");
    const auto row = [](QString range, QString count) {
        // Captures by copy, because the check runs in fit_checks(), after this function and its
        // arguments are gone.
        return [=] {
            FitRow r;
            return read_fit_row(swept_rate_named("λ"), range, count, 2, &r);
        };
    };
    const auto grid = [](std::vector<int> counts) {
        return [=] {
            std::vector<FitRow> rows;
            for (int c : counts) rows.push_back({{}, QVector<double>(c)});
            return check_grid(rows);
        };
    };
    using F = FitFault;
    const auto add = [](const char* name, std::function<FitCheck()> c, FitFault f, int item) {
        QTest::newRow(name) << c << int(f) << item;
    };
    add("a row", row("0.1:0.5", "5"), F::none, -1);
    add("a row's range", row("0.1", "5"), F::range, 2);
    add("a row's count", row("0.1:0.5", "x"), F::count, 2);
    add("a negative count", row("0.1:0.5", "-1"), F::count, 2);
    add("a million values", row("0.1:0.5", "1000000"), F::none, -1);
    // The fraction counts: 1000000 passes above, and half a value more is already too many.
    add("more than a million", row("0.1:0.5", "1000000.5"), F::too_many_values, 2);
    // 1000 to the fourth is 10^12, so a last row of 30 meets the limit exactly and 31 passes it.
    add("3·10^13 points", grid({1000, 1000, 1000, 1000, 30}), F::none, -1);
    add("3.1·10^13 points", grid({1000, 1000, 1000, 1000, 31}), F::too_many_points, -1);
    // The other three rows alone would make 10^18 points; the empty one brings the product to 0.
    add("an empty row: no points", grid({0, 1000000, 1000000, 1000000}), F::none, -1);
    add(
        "a day", [] { return check_days(1.9); }, F::none, -1);
    add(
        "no day", [] { return check_days(0.9); }, F::days, -1);
    add(
        "10^9 days", [] { return check_days(1e9); }, F::none, -1);
    add(
        "past 10^9 days", [] { return check_days(1e9 + 1); }, F::days, -1);
    add(
        "no days", [] { return check_days(std::nullopt); }, F::days, -1);
    // day 5 of ten observed days: four held out leave days 0 to 5, none after day 5
    add(
        "held out, one day left", [] { return check_holdout(3, 5, 10); }, F::none, -1);
    add(
        "held out, none left", [] { return check_holdout(4, 5, 10); }, F::nothing_left_to_fit, -1);
    add(
        "held out, no data", [] { return check_holdout(40, 5, 0); }, F::none, -1);
    add(
        "held out, negative", [] { return check_holdout(-1, 5, 10); }, F::holdout, -1);
    add(
        "tolerance 0", [] { return check_tolerance(0); }, F::none, -1);
    add(
        "tolerance below 0", [] { return check_tolerance(-0.1); }, F::tolerance, -1);
    add(
        "band of 10^6 days", [] { return check_band_days(1e6); }, F::none, -1);
    add(
        "band past 10^6 days", [] { return check_band_days(1e6 + 1); }, F::band_days, -1);
    // a start of 10,000 persons
    const auto part = [](StartPart p, QString text, int day) {
        return [=] {
            FitVariable v;
            return read_start_part(p, text, day, 10000, 1, &v);
        };
    };
    // The range is given high to low, which is accepted.
    add("start 1:100", part(StartPart::seeded, "100:1", 0), F::none, -1);
    add("start below 0", part(StartPart::seeded, "-1:100", 0), F::part_range, 1);
    add("share above 1", part(StartPart::reached, "0:1.5", 0), F::part_range, 1);
    add("start after day 0", part(StartPart::seeded, "1:100", 3), F::part_after_day_0, 1);
    add("start between two steps", part(StartPart::seeded, "0.0001:0.0002", 0),
        F::part_holds_nothing, 1);
    add("start of one step", part(StartPart::seeded, "0.002:0.002", 0), F::none, -1);
    // Of 10,000 persons this is 0 to 0.01 of a person. That the range includes 0 is not enough to
    // pass.
    add("share below one person", part(StartPart::reached, "0:0.000001", 0), F::part_holds_nothing,
        1);
    // 0.5 to 0.9 of a person.
    add("share between two steps", part(StartPart::reached, "0.00005:0.00009", 0),
        F::part_holds_nothing, 1);
    add("share of one step, 10 persons", part(StartPart::reached, "0:0.001", 0), F::none, -1);
    add(
        "σ refined",
        [] {
            // The item is the place in the list counted from 0: λ passes and σ, at 1, is the one
            // reported.
            return check_refinable({{{swept_rate_named("λ")}, {}}, {{swept_rate_named("σ")}, {}}});
        },
        F::not_refinable, 1);
    add(
        "a row with no rate refined",
        [] {
            return check_refinable({{{nullptr}, {}}});
        },
        F::not_refinable, 0);
}

void TestCore::fit_checks() {
    QFETCH(std::function<FitCheck()>, check);
    QFETCH(int, fault);
    QFETCH(int, item);
    const FitCheck c = check();
    QCOMPARE(int(c.fault), fault);
    // The item matters only with a fault, so the -1 in passing rows is not checked. For a fault
    // that belongs to no item, -1 is required.
    if (fault != int(FitFault::none)) QCOMPARE(c.item, item);
}

void TestCore::fit_session_problem_and_band() {
    FitSession f;
    f.start = {9990, 10, 0, 0, 0};
    f.start_day = 3;
    f.confirmed = f.cured = f.deaths = QVector<double>(20, 1.0);
    FitRow lambda, unnamed, gamma;
    QVERIFY(read_fit_row(swept_rate_named("λ"), "0.1:0.3", "3", 0, &lambda).ok());
    // A row without a rate is valid. It still multiplies the grid, but gives the problem no
    // variable.
    QVERIFY(read_fit_row(nullptr, "0:1", "2", 1, &unnamed).ok());
    QVERIFY(read_fit_row(swept_rate_named("γ"), "0.2:0.1", "2", 2, &gamma).ok());
    f.rows = {lambda, unnamed, gamma};
    f.parts = {FitVariable{nullptr, 1, 100, StartPart::seeded}};
    f.weights = {1, 1, 1, 0, 0};
    f.holdout = 5;
    f.band_days = 30;
    const FitProblem p = f.problem();
    // the rows that set a rate, then the parts of the start; a range low to high
    QCOMPARE(int(p.variables.size()), 3);
    QCOMPARE(p.variables[0].rate, swept_rate_named("λ"));
    QCOMPARE(p.variables[1].rate, swept_rate_named("γ"));
    QCOMPARE(p.variables[1].low, 0.1);
    QCOMPARE(p.variables[1].high, 0.2);
    QCOMPARE(p.variables[2].part, StartPart::seeded);
    QCOMPARE(p.weights[4], 0.001);  // a zero positive-error weight stands in as 0.001
    QCOMPARE(fitted_days(p), 15);
    // 3 · 2 · 2, the row without a rate included.
    QCOMPARE(f.grid().size(), qint64(12));
    // to 30 days after the last observed day (19), from the start day
    QCOMPARE(f.band_span(), 19 + 30 - 3);
    // the refinement starts from the grid's best, its own start's E + I beside the rates
    const auto starts = f.refine_starts(p, {}, 4, [&](qint64 index) {
        std::vector<double> v;
        f.grid().values_at(index, &v);
        // Values come for all three grid rows, so the middle one, which sets no rate, is left out
        // to match the problem's variables.
        return std::vector<double>{v[0], v[2]};
    });
    QCOMPARE(int(starts.size()), 1);
    // Index 4 is 1 · 4 + 0 · 2 + 0: the second λ, 0.2, and the first γ. That is 0.2 as well,
    // because the grid keeps the order typed, 0.2 before 0.1, though the problem's range is turned
    // low to high.
    QCOMPARE(starts[0], (std::vector<double>{0.2, 0.2, 10}));
}

int run_numbers(int argc, char** argv);
int run_model_rules(int argc, char** argv);
int run_fit(int argc, char** argv);
int run_file_formats(int argc, char** argv);
int run_scenarios(int argc, char** argv);

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    TestCore t;
    // qExec returns the number of failed tests, and the runners below are called whatever it is.
    int failed = QTest::qExec(&t, argc, argv);
    for (const auto run : {run_numbers, run_model_rules, run_fit, run_file_formats, run_scenarios})
        failed += run(argc, argv);
    return failed;
}

#include "test_core.moc"
