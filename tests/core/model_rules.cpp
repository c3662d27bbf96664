/*
 * Checks the model's functions with Qt Test, partly from tables of rows and partly against a
 * simpler reference run beside them. A slot whose name ends in _data fills the table, and Qt Test
 * then calls its partner once per row, where QFETCH reads the columns by name. The day step over
 * several lanes is held against the single-run step, and the run-length series against a plain
 * vector put through the same operations. The fixture has no fields, so the slots share no state
 * and need no order among themselves.
 */
#include <QtTest>
#include <cmath>
#include <cstring>
#include <random>

#include "common/memory_limit.h"
#include "common/text_format.h"
#include "model/end_search.h"
#include "model/field_expr.h"
#include "model/run_length_series.h"
#include "model/seir.h"
#include "model/step_pattern.h"

// The model's rules: field expressions, step patterns, the day step's edge cases, the
// end-of-outbreak search.

class TestModelRules : public QObject {
    Q_OBJECT

  private slots:
    // Qt Test finds these slots through the moc data and runs them in declaration order. It pairs
    // a table with its test by name, so X and X_data must be renamed together.
    void field_expressions_data();
    void field_expressions();
    void step_patterns_data();
    void step_patterns();
    void flows_with_nobody_alive();
    void remnants_below_the_normal_range_data();
    void remnants_below_the_normal_range();
    void day_step_side_by_side_is_each_runs();
    void value_days_data();
    void value_days();
    void search_from_the_peak_data();
    void search_from_the_peak();
    void runs_read_as_the_days_appended();
};

// Rows marked invalid carry 0.0 merely to fill the column; the test does not compare it.
void TestModelRules::field_expressions_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<double>("value");
    QTest::newRow("sum") << "9990+10" << true << 10000.0;
    QTest::newRow("blanks") << " 100 * 1.01 " << true << 101.0;
    QTest::newRow("precedence") << "2+3*4" << true << 14.0;
    QTest::newRow("negative") << "-3" << true << -3.0;
    // Grouping from the right would give 10-(2-3) = 11 here, and 8/(4/2) = 4 in the next row.
    QTest::newRow("left to right minus") << "10-2-3" << true << 5.0;
    QTest::newRow("left to right divide") << "8/4/2" << true << 1.0;
    QTest::newRow("signed operand") << "2*-3" << true << -6.0;
    QTest::newRow("pattern as written") << "9990.000 +0.2" << true << 9990.2;
    QTest::newRow("point forms") << ".5+5." << true << 5.5;
    QTest::newRow("division by zero") << "5/0" << false << 0.0;
    QTest::newRow("empty") << "" << false << 0.0;
    QTest::newRow("blank only") << "   " << false << 0.0;
    QTest::newRow("word") << "abc" << false << 0.0;
    QTest::newRow("dangling operator") << "1+" << false << 0.0;
    QTest::newRow("two numbers") << "1 2" << false << 0.0;
    QTest::newRow("exponent is not allowed") << "1e5" << false << 0.0;
    QTest::newRow("brackets are not allowed") << "(1)" << false << 0.0;
    QTest::newRow("two points") << "1.2.3" << false << 0.0;
    // 400 nines are about 1e400, past the largest double of about 1.8e308, so the result must be
    // no value and not infinity.
    QTest::newRow("overflow") << QString(400, '9') << false << 0.0;
}

void TestModelRules::field_expressions() {
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QFETCH(double, value);
    const auto v = eval_field_expression(text);
    // QCOMPARE leaves the function on a mismatch, so the next line never dereferences an empty
    // optional.
    QCOMPARE(v.has_value(), valid);
    if (valid) QCOMPARE(*v, value);
}

// The set column picks the function under test; rows for removal leave value at 0.0, which is not
// read for them.
void TestModelRules::step_patterns_data() {
    QTest::addColumn<bool>("set");
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("expected");
    // The first minus belongs to the number and the second starts the pattern, so only -5.000 is
    // replaced and " -0.1" stays.
    QTest::newRow("set keeps a minus pattern") << true << "-5.000 -0.1" << -4.2 << "-4.200 -0.1";
    QTest::newRow("set keeps a product") << true << "12.000 *1.01" << 15.0 << "15.000 *1.01";
    QTest::newRow("set plain") << true << "12.5" << 15.0 << "15.000";
    // A leading minus alone is no pattern: the whole text gives way to the new value, written with
    // three decimals.
    QTest::newRow("set ignores the sign") << true << "-3.00" << 7.0 << "7.000";
    // 9997.6923 is rounded to three decimals, and a blank is put before the operator although the
    // old text had none.
    QTest::newRow("set unspaced pattern") << true << "9990+10" << 9997.6923 << "9997.692 +10";
    // Removal cuts from the operator on, so the blank before it stays in the expected text.
    QTest::newRow("remove") << false << "-5.000 +0.1" << 0.0 << "-5.000 ";
    QTest::newRow("remove keeps a sign") << false << "-5.00" << 0.0 << "-5.00";
    QTest::newRow("remove minus") << false << "10.000 -2" << 0.0 << "10.000 ";
    // Both steps go, *2 as well as +3, leaving the first number and its blank.
    QTest::newRow("remove: the last operator decides") << false << "1.000 *2+3" << 0.0 << "1.000 ";
}

void TestModelRules::step_patterns() {
    QFETCH(bool, set);
    QFETCH(QString, text);
    QFETCH(double, value);
    QFETCH(QString, expected);
    QCOMPARE(set ? pattern_set_text(text, value) : pattern_remove_text(text), expected);
}

// The whole population sits in D, so a share taken of the living would be 0/0, a NaN that would
// then spread into the next day's compartments.
void TestModelRules::flows_with_nobody_alive() {
    Rates r;
    r.lambda = 0.3;
    r.sigma = 0.2;
    r.gamma = 0.1;
    r.alpha = 0.8;
    const Flows f = compute_flows(Compartments{0, 0, 0, 0, 50}, r);
    // Qt compares doubles with a relative tolerance, which shrinks to nothing against 0.0, so a
    // tiny remainder or a NaN fails here.
    QCOMPARE(f.see, 0.0);
    const Compartments next = apply_flows(Compartments{0, 0, 0, 0, 50}, f);
    QCOMPARE(next.S, 0.0);
    QCOMPARE(next.D, 50.0);
}

// A value that decays below the smallest normal double becomes zero with its sign; the
// normal range is untouched.
void TestModelRules::remnants_below_the_normal_range_data() {
    QTest::addColumn<double>("before");
    QTest::addColumn<double>("after");
    // min() is the smallest positive normal double, about 2.2e-308, and denorm_min() the smallest
    // step above zero, about 4.9e-324. Their difference is exact and is the largest subnormal, so
    // the rows stand on both sides of the border.
    const double smallest = std::numeric_limits<double>::min();
    const double tiniest = std::numeric_limits<double>::denorm_min();
    QTest::newRow("smallest subnormal") << tiniest << 0.0;
    QTest::newRow("negative subnormal") << -tiniest << -0.0;
    QTest::newRow("largest subnormal") << smallest - tiniest << 0.0;
    QTest::newRow("smallest normal") << smallest << smallest;
    QTest::newRow("negative normal") << -smallest << -smallest;
    QTest::newRow("one") << 1.0 << 1.0;
    QTest::newRow("nan") << std::nan("") << std::nan("");
}

void TestModelRules::remnants_below_the_normal_range() {
    QFETCH(double, before);
    QFETCH(double, after);
    // no flows: each compartment keeps its value, save a remnant
    const Compartments next =
        apply_flows(Compartments{before, before, before, before, before}, Flows{});
    for (double v : {next.S, next.E, next.I, next.H, next.D}) {
        QVERIFY(std::fpclassify(v) != FP_SUBNORMAL);
        // 0.0 == -0.0 holds, so a lost sign would pass the value comparison below and has to be
        // checked by itself. NaN gets its own branch because it is unequal even to itself.
        QCOMPARE(std::signbit(v), std::signbit(after));
        if (std::isnan(after))
            QVERIFY(std::isnan(v));
        else
            QCOMPARE(v, after);
    }
}

// The day step of four runs side by side gives each lane bit for bit its run's step alone, on
// states where a lane's arithmetic could part from one run's: remnants to settle (either sign),
// negative zeros, nobody alive, infinities and NaN, values past the normal range.
void TestModelRules::day_step_side_by_side_is_each_runs() {
    const double tiny = std::numeric_limits<double>::denorm_min(), inf = qInf(), nan = qQNaN();
    const double small = std::numeric_limits<double>::min();
    // In the last but one state the two 1e308 compartments add up to more than a double holds, so
    // a total over them becomes infinite.
    const std::vector<Compartments> states = {
        {9990, 10, 0, 0, 0},         {tiny, -tiny, 3 * tiny, small, -small},
        {-0.0, 0.0, -0.0, -0.0, 1},  {0, 0, 0, 0, 7},
        {inf, 10, 1, 0, 0},          {1, nan, 2, 3, 4},
        {-50, 20, -3, 1e308, 1e308}, {1e-300, 1e-10, 1e-300, 1e-9, 0}};
    Rates r[lane_count];
    for (int l = 0; l < lane_count; ++l) {
        // Most rates differ from lane to lane, for example lambda is 0.1 in lane 0 and 0.4 in lane
        // 1, so a rate read from the wrong lane changes the result. Lane 0 also has k1, gamma and
        // mu at zero.
        r[l].lambda = 0.1 + 0.3 * l, r[l].k1 = 0.1 * l, r[l].sigma = 0.2, r[l].gamma = 0.05 * l;
        r[l].alpha = 0.8 - 0.1 * l, r[l].mu = 0.01 * l, r[l].k2 = 1 + l, r[l].k3 = 1.0 / (1 + l);
    }
    // Comparing bytes tells -0.0 from 0.0 and accepts a NaN with the same bits; == would do the
    // opposite on both, and QCOMPARE would forgive small differences.
    const auto same = [](double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; };
    for (bool dog_bite : {true, false}) {
        for (Rates& each : r) each.dog_bite = dog_bite;
        // every state in every lane
        for (size_t from = 0; from < states.size(); ++from) {
            Compartments c[lane_count];
            // The starting state moves on by one per pass and wraps round: with eight states and
            // four lanes, from = 6 puts states 6, 7, 0 and 1 in the lanes.
            for (int l = 0; l < lane_count; ++l) c[l] = states[(from + size_t(l)) % states.size()];
            const CompartmentLanes lanes = side_by_side(c);
            const RateLanes rate_lanes = side_by_side(r);
            const FlowLanes f = compute_flows(lanes, rate_lanes);
            const CompartmentLanes next = apply_flows(lanes, f);
            for (int l = 0; l < lane_count; ++l) {
                const Flows alone = compute_flows(c[l], r[l]);
                const Compartments n = apply_flows(c[l], alone);
                // These cases are loop passes and not table rows, so the message has to name the
                // one that failed.
                const QString at = QString("state %1, lane %2, dog bite %3")
                                       .arg((from + size_t(l)) % states.size())
                                       .arg(l)
                                       .arg(dog_bite);
                // Flows are compared before the states built from them. If they match and the next
                // check fails, the difference arose in apply_flows.
                QVERIFY2(same(f.see[l], alone.see) && same(f.hunt[l], alone.hunt) &&
                             same(f.escape[l], alone.escape) &&
                             same(f.escape_success[l], alone.escape_success) &&
                             same(f.die[l], alone.die) && same(f.sheep_again[l], alone.sheep_again),
                         qPrintable(at));
                QVERIFY2(same(next.S[l], n.S) && same(next.E[l], n.E) && same(next.I[l], n.I) &&
                             same(next.H[l], n.H) && same(next.D[l], n.D),
                         qPrintable(at));
            }
        }
    }
}

// Text without a days part means one day, while text that cannot be read gives 0 and 0. In the
// search tested further down, 0 days finds nothing.
void TestModelRules::value_days_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("threshold");
    QTest::addColumn<int>("days");
    QTest::newRow("threshold only") << "60" << 60.0 << 1;
    QTest::newRow("with days") << "5:3" << 5.0 << 3;
    QTest::newRow("blanks around pieces") << " 5 : 3 " << 5.0 << 3;
    // The fraction is dropped, not rounded: 2.7 gives 2.
    QTest::newRow("fractional days") << "5:2.7" << 5.0 << 2;
    // With a third piece the threshold is kept, but the days fall back to 1 and the 3 is not used.
    QTest::newRow("three pieces") << "5:3:9" << 5.0 << 1;
    QTest::newRow("zero days") << "5:0" << 5.0 << 0;
    QTest::newRow("negative days") << "5:-1" << 5.0 << -1;
    QTest::newRow("empty") << "" << 0.0 << 0;
    QTest::newRow("word") << "abc" << 0.0 << 0;
    // Days that cannot be read void the threshold too, unlike the row with three pieces.
    QTest::newRow("bad days") << "5:x" << 0.0 << 0;
    QTest::newRow("missing days") << "5:" << 0.0 << 0;
}

void TestModelRules::value_days() {
    QFETCH(QString, text);
    QFETCH(double, threshold);
    QFETCH(int, days);
    const ValueDays v = get_value_days(text);
    QCOMPARE(v.threshold, threshold);
    QCOMPARE(v.days, days);
}

// Positions count from 0. A position of -1 means nothing was found, and value is then 0.0.
void TestModelRules::search_from_the_peak_data() {
    QTest::addColumn<QVector<double>>("values");
    QTest::addColumn<double>("threshold");
    QTest::addColumn<int>("times");
    QTest::addColumn<int>("position");
    QTest::addColumn<double>("value");
    const QVector<double> increases = {2, 4, 8, 10, 8, 6, 4, 3, 2, 1, 1};
    const QVector<double> infective = {0, 20, 50, 80, 70, 65, 58, 61, 55, 40, 30, 25};
    // The peak is 10 at position 3, so the low 2 and 4 before it do not count. After it 4, 3 and 2
    // at positions 6 to 8 are at most 5, and the third of them is the answer.
    QTest::newRow("daily increase of the example") << increases << 5.0 << 3 << 8 << 2.0;
    // 58 at position 6 would already do for one day, but 61 at position 7 is above 60 again, so
    // the count restarts and 55 at position 8 is found.
    QTest::newRow("infective of the example: a later rise resets")
        << infective << 60.0 << 1 << 8 << 55.0;
    QTest::newRow("equal to the threshold passes")
        << QVector<double>{0, 100, 60, 50} << 60.0 << 1 << 2 << 60.0;
    QTest::newRow("peak at the threshold: no outbreak")
        << QVector<double>{1, 1, 0.5, 0.2} << 1.0 << 3 << -1 << 0.0;
    // The 0 after the peak is below 5, yet a series of two values is expected to give no result.
    QTest::newRow("two values only") << QVector<double>{10, 0} << 5.0 << 1 << -1 << 0.0;
    QTest::newRow("no days") << increases << 5.0 << 0 << -1 << 0.0;
    // Only the last five values, 4, 3, 2, 1 and 1, are at most 5, one short of the six asked for.
    QTest::newRow("not long enough") << increases << 5.0 << 6 << -1 << 0.0;
}

void TestModelRules::search_from_the_peak() {
    QFETCH(QVector<double>, values);
    QFETCH(double, threshold);
    QFETCH(int, times);
    QFETCH(int, position);
    QFETCH(double, value);
    const Found f = first(values, times, [threshold](double v) { return v <= threshold; });
    QCOMPARE(f.position, position);
    QCOMPARE(f.value, value);
}

// A rate's days held as runs read back as a plain vector of the same days would, through
// appends of repeated and new values (NaN and -0 among them), cuts, growth and fills.
void TestModelRules::runs_read_as_the_days_appended() {
    // 0.231 stands twice, so even a fresh draw often repeats the last day. A 0.0 followed by -0.0
    // must not be merged into one run, or the second sign would be lost on reading back.
    const double nan = std::nan(""), values[] = {0.231, 0.231, 0.0, -0.0, nan, 1e308, 0.5};
    // The seed is fixed and the draws use % instead of a library distribution, so the sequence is
    // the same on each platform and a failing step number can be reproduced.
    std::mt19937 chance(7);
    RunLengthSeries runs;
    QVector<double> plain;
    const auto bits = [](double v) {
        quint64 b;
        std::memcpy(&b, &v, sizeof b);
        return b;
    };
    // Reads the days by index and as a whole vector, since either way could go wrong alone.
    const auto same_days = [&] {
        if (runs.size() != plain.size()) return false;
        for (int d = 0; d < plain.size(); ++d)
            if (bits(runs[d]) != bits(plain[d])) return false;
        const QVector<double> whole = runs.toVector();
        for (int d = 0; d < plain.size(); ++d)
            if (bits(whole[d]) != bits(plain[d])) return false;
        // Just before the first day and just past the last the fallback must come back; 9 is not
        // among the drawn values, so it cannot be mistaken for a day.
        return runs.value(-1, 9) == 9 && runs.value(plain.size(), 9) == 9;
    };
    for (int step = 0; step < 4000; ++step) {
        // Of 20 outcomes 16 append, 2 resize, 1 fills and 1 folds over the values.
        const int what = int(chance() % 20);
        if (what < 16) {
            // mostly the same value again, as a rate stays for days
            const double v = what < 12 && !plain.isEmpty() ? plain.last() : values[chance() % 7];
            runs.append(v);
            plain.append(v);
        } else if (what < 18) {
            // The new size runs from 0 to four more than the present one, so this both cuts and
            // grows.
            const int n = int(chance() % uint(plain.size() + 5));
            runs.resize(n);
            // QVector gives added days the value 0.0, so the runs have to grow by zeros as well.
            plain.resize(n);
        } else if (what < 19) {
            const int n = int(chance() % 9);
            runs.fill(values[chance() % 7], n);
            // The drawn value was not kept, so it is read back from the runs. With n = 0 both end
            // up empty and the value has no effect.
            plain.fill(runs.value(0), n);
        } else {
            // the smallest and largest over the first days, one visit a run
            const int count = int(chance() % uint(plain.size() + 1));
            double low = 1e300, high = -1e300, low_all = 1e300, high_all = -1e300;
            runs.each_value(count, [&](double v) {
                // std::min and std::max keep their first argument on a tie or a NaN, so repeats
                // change nothing and one visit a run is enough. Order still matters: 0.0 then -0.0
                // leaves 0.0, the reverse leaves -0.0, and the bits are compared below.
                low = std::min(low, v);
                high = std::max(high, v);
            });
            for (int d = 0; d < count; ++d) {
                low_all = std::min(low_all, plain[d]);
                high_all = std::max(high_all, plain[d]);
            }
            QCOMPARE(bits(low), bits(low_all));
            QCOMPARE(bits(high), bits(high_all));
        }
        QVERIFY2(same_days(), qPrintable(QString("after step %1").arg(step)));
    }
    // a run is held once: a million equal days cost one entry
    RunLengthSeries held;
    for (int d = 0; d < 1000000; ++d) held.append(0.231);
    QCOMPARE(held.runs(), 1);
    held.append(0.1);
    QCOMPARE(held.runs(), 2);
    // Day 999999 is the last of the first run, right at the border with the new one.
    QCOMPARE(held[999999], 0.231);
    QCOMPARE(held.last(), 0.1);
    // equal as the days compare: a NaN day is unequal, -0 equals 0
    QVERIFY(RunLengthSeries({0.0, 1.0}) == RunLengthSeries({-0.0, 1.0}));
    QVERIFY(RunLengthSeries({1.0, 1.0, 2.0}) == RunLengthSeries({1.0, 1.0, 2.0}));
    // Both sides have three days and the same run values, 1 then 2; only the run lengths differ,
    // so equality must look at these too.
    QVERIFY(RunLengthSeries({1.0, 1.0, 2.0}) != RunLengthSeries({1.0, 2.0, 2.0}));
    QVERIFY(RunLengthSeries({nan}) != RunLengthSeries({nan}));
    QVERIFY(RunLengthSeries({1.0}) != RunLengthSeries({1.0, 1.0}));
}

// Returns what qExec returns: 0 when the tests pass, otherwise a count of failures. The arguments
// are handed on, so Qt Test's own options work.
int run_model_rules(int argc, char** argv) {
    TestModelRules t;
    return QTest::qExec(&t, argc, argv);
}

#include "model_rules.moc"
