#include <QtTest>
#include <cmath>
#include <cstring>
#include <vector>

#include "common/record_difference.h"
#include "model/measures.h"
#include "model/scenario.h"
#include "sweep/scenario_spread.h"

// "What if" runs: measures read from their lines and laid over a day's rates, scenario runs
// against the model stepped apart, their outcomes, the comparison with the baseline and its CSV,
// the outcomes over the band's points.

using Measures = std::vector<Measure>;
Q_DECLARE_METATYPE(Measures)
Q_DECLARE_METATYPE(Rates)
Q_DECLARE_METATYPE(EndRule)

namespace {

using R = MeasureRate;
using Op = MeasureOp;

// The day step written apart from the program, from the formulas: every flow taken from the
// state at the start of the day, the exposed infectious too.
struct Hand {
    double S, E, I, H, D;
};
struct HandRates {
    double lambda, sigma, gamma, alpha, mu, k1, k2, k3;
};
void step(Hand& c, const HandRates& r) {
    const double infection = (c.I + c.E) * r.lambda * (1 - r.k1) * c.S / (c.S + c.I + c.E + c.H);
    const double onset = c.E * r.sigma;
    const double removal = c.I * r.gamma * r.k2;
    const double healing = removal * r.alpha * r.k3;
    const double death = removal - healing;
    const double loss = c.H * r.mu;
    c = {c.S - infection + loss, c.E + infection - onset, c.I - removal + onset,
         c.H - loss + healing, c.D + death};
}

Rates rates_of(double lambda, double sigma, double gamma, double alpha, double mu, double k1,
               double k2, double k3, bool dog_bite = true) {
    Rates r;
    r.lambda = lambda, r.sigma = sigma, r.gamma = gamma, r.alpha = alpha, r.mu = mu;
    r.k1 = k1, r.k2 = k2, r.k3 = k3, r.dog_bite = dog_bite;
    return r;
}

bool same_bits(double a, double b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

QString number(double v) {
    return QString::number(v, 'g', 17);
}

// The first rate that is not bit for bit the one wanted, or nothing.
QString rates_difference(const Rates& got, const Rates& want) {
    const struct {
        const char* name;
        double got, want;
    } rows[] = {{"λ", got.lambda, want.lambda}, {"σ", got.sigma, want.sigma},
                {"γ", got.gamma, want.gamma},   {"α", got.alpha, want.alpha},
                {"μ", got.mu, want.mu},         {"k1", got.k1, want.k1},
                {"k2", got.k2, want.k2},        {"k3", got.k3, want.k3}};
    for (const auto& r : rows)
        if (!same_bits(r.got, r.want))
            return QString("%1 is %2, not %3")
                .arg(QString::fromUtf8(r.name), number(r.got), number(r.want));
    if (got.dog_bite != want.dog_bite) return "the exposed are infectious or not as they were not";
    return {};
}

QString outcome_difference(const ScenarioOutcome& got, const ScenarioOutcome& want) {
    if (got.peak_day != want.peak_day)
        return QString("peak on day %1, not %2").arg(got.peak_day).arg(want.peak_day);
    if (!same_bits(got.peak_i, want.peak_i))
        return QString("peak I %1, not %2").arg(number(got.peak_i), number(want.peak_i));
    if (!same_bits(got.infected, want.infected))
        return QString("I' %1, not %2").arg(number(got.infected), number(want.infected));
    if (!same_bits(got.deaths, want.deaths))
        return QString("D %1, not %2").arg(number(got.deaths), number(want.deaths));
    if (got.end_day != want.end_day)
        return QString("end on day %1, not %2").arg(got.end_day).arg(want.end_day);
    return {};
}

QStringList fields_of(const Measures& measures) {
    QStringList out;
    for (const Measure& m : measures)
        out << QString("%1 %2 rate %3 op %4 %5")
                   .arg(m.from)
                   .arg(m.to)
                   .arg(int(m.rate))
                   .arg(int(m.op))
                   .arg(number(m.value));
    return out;
}

// A state reset as the window resets it: day 0 recorded, nothing after it.
ModelState seeded(const Compartments& c, const Rates& r) {
    ModelState s;
    s.total_num = c.S + c.E + c.I + c.H + c.D;
    s.set_compartments(c);
    s.set_rates(r);
    s.day_cnt = 0;
    s.seed_series();
    s.day_list = {0};
    return s;
}

const Measures untouched = {{7, 8, R::k3, Op::set, 0.5}};

}  // namespace

class TestScenarios : public QObject {
    Q_OBJECT

  private slots:
    void measure_lines_data();
    void measure_lines();
    void faulty_measure_lines_data();
    void faulty_measure_lines();
    void measure_from_table_cells();
    void measured_rates_of_a_day_data();
    void measured_rates_of_a_day();
    void measured_days_are_measured_rates();
    void scenario_run_is_the_model_stepped_apart();
    void series_by_symbol_share_the_run();
    void measures_read_back_from_a_history();
    void outcome_of_a_series_data();
    void outcome_of_a_series();
    void comparison_with_the_baseline();
    void comparison_over_points_is_paired();
    void outcomes_over_points_are_each_points_run();
};

void TestScenarios::measure_lines_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("last_day");
    QTest::addColumn<Measures>("measures");
    QTest::newRow("λ halved") << "10 20 λ * 0.5" << 40
                              << Measures{{10, 20, R::lambda, Op::times, 0.5}};
    QTest::newRow("k1 set to the end")
        << "30 - k1 = 10" << 40 << Measures{{30, -1, R::k1, Op::set, 10}};
    QTest::newRow("λ by name, one day")
        << "5 5 lambda * 2" << -1 << Measures{{5, 5, R::lambda, Op::times, 2}};
    QTest::newRow("μ set to 0") << "1 - mu = 0" << 40 << Measures{{1, -1, R::mu, Op::set, 0}};
    QTest::newRow("σ by name, times with x")
        << "2 4 sigma x 0.5" << 40 << Measures{{2, 4, R::sigma, Op::times, 0.5}};
    QTest::newRow("α tripled: only a set share is refused")
        << "1 - α * 3" << 40 << Measures{{1, -1, R::alpha, Op::times, 3}};
    QTest::newRow("no last day: any day")
        << "1000 - λ * 0.5" << -1 << Measures{{1000, -1, R::lambda, Op::times, 0.5}};
    QTest::newRow("comments, blank lines, tabs, CRLF; from the last day")
        << "# masks from day 10\n\n10 20 λ * 0.5   # halves the contacts\n\t\r\n40\t-\tγ × 1.5\r\n"
        << 40 << Measures{{10, 20, R::lambda, Op::times, 0.5}, {40, -1, R::gamma, Op::times, 1.5}};
    QTest::newRow("empty text: no measures") << "" << 40 << Measures{};
    QTest::newRow("comments only: no measures") << "# nothing yet\n\n   # still nothing\n"
                                                << 40 << Measures{};
}

// A file's lines give their measures, in order, in place of what the output held.
void TestScenarios::measure_lines() {
    QFETCH(QString, text);
    QFETCH(int, last_day);
    QFETCH(Measures, measures);
    Measures out = untouched;
    const MeasureCheck c = read_measures_text(text, last_day, &out);
    QVERIFY2(
        c.ok(),
        qPrintable(QString("fault %1 on line %2: %3").arg(int(c.fault)).arg(c.line).arg(c.detail)));
    QCOMPARE(fields_of(out), fields_of(measures));
}

void TestScenarios::faulty_measure_lines_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("last_day");
    QTest::addColumn<int>("fault");
    QTest::addColumn<int>("line");
    using F = MeasureFault;
    const auto add = [](const char* name, const char* text, int last_day, F fault, int line) {
        QTest::newRow(name) << QString::fromUtf8(text) << last_day << int(fault) << line;
    };
    add("a day past the run", "# plan\n10 20 λ * 0.5\n41 50 λ * 0.5\n", 40, F::past_run, 3);
    add("a negative factor", "\n5 9 γ * -2\n", 40, F::negative, 2);
    add("an unknown rate", "10 20 λ * 0.5\n1 5 beta * 0.5", 40, F::rate, 2);
    add("TO before FROM", "10 9 λ * 0.5", 40, F::to_before_from, 1);
    add("TO no number", "1 x λ * 0.5", 40, F::to_day, 1);
    add("FROM 0", "0 5 λ * 0.5", 40, F::from_day, 1);
    add("FROM no whole number", "1.5 5 λ * 0.5", 40, F::from_day, 1);
    add("four fields", "1 5 λ *0.5", 40, F::fields, 1);
    add("six fields", "1 5 λ * 0.5 2", 40, F::fields, 1);
    add("no such operator", "1 5 λ / 0.5", 40, F::op, 1);
    add("value no number", "1 5 λ * half", 40, F::value, 1);
    add("α set to 1.5", "1 - α = 1.5", 40, F::share, 1);
    add("σ set to 0", "1 - σ = 0", 40, F::sigma, 1);
    add("σ times 0", "1 - sigma * 0", 40, F::sigma, 1);
}

// A faulty line is told with its line number, counted over comments and blank lines, and the
// output keeps what it held: no measure of the file is taken.
void TestScenarios::faulty_measure_lines() {
    QFETCH(QString, text);
    QFETCH(int, last_day);
    QFETCH(int, fault);
    QFETCH(int, line);
    Measures out = untouched;
    const MeasureCheck c = read_measures_text(text, last_day, &out);
    QVERIFY(!c.ok());
    QCOMPARE(int(c.fault), fault);
    QCOMPARE(c.line, line);
    QCOMPARE(fields_of(out), fields_of(untouched));
}

// A table's row: an empty TO or "-" runs to the end, the operator may touch its number, and a
// faulty row is told with the row given.
void TestScenarios::measure_from_table_cells() {
    Measure m;
    QVERIFY(read_measure(" 3 ", "", "λ", "×0.5", 4, &m).ok());
    QCOMPARE(fields_of({m}), fields_of({{3, -1, R::lambda, Op::times, 0.5}}));
    QVERIFY(read_measure("3", "-", "k2", "= 2", 4, &m).ok());
    QCOMPARE(fields_of({m}), fields_of({{3, -1, R::k2, Op::set, 2}}));
    const MeasureCheck c = read_measure("3", "2", "λ", "*0.5", 7, &m);
    QCOMPARE(int(c.fault), int(MeasureFault::to_before_from));
    QCOMPARE(c.line, 7);
    QCOMPARE(fields_of({m}), fields_of({{3, -1, R::k2, Op::set, 2}}));
}

void TestScenarios::measured_rates_of_a_day_data() {
    QTest::addColumn<Rates>("in_force");
    QTest::addColumn<Measures>("measures");
    QTest::addColumn<int>("day");
    QTest::addColumn<Rates>("expected");
    const Rates base = rates_of(0.5, 0.25, 0.1, 0.8, 0, 0, 1, 1);
    const auto base_with = [&](double Rates::*rate, double value) {
        Rates r = base;
        r.*rate = value;
        return r;
    };
    // rates no field would hold, the exposed not infectious
    const Rates odd = rates_of(0.123456789, 0.2, 1.0 / 3, 0.85, 0.0123, 0.3, 1.7, 1.1, false);
    const Measures two = {{10, 20, R::lambda, Op::times, 0.5}, {30, -1, R::gamma, Op::set, 0.2}};
    QTest::newRow("before every measure: as they were") << odd << two << 9 << odd;
    QTest::newRow("the day after one ends: as they were") << odd << two << 21 << odd;
    QTest::newRow("no measures at all") << odd << Measures{} << 15 << odd;
    // 0.0617283945 → 0.062, 1/3 → 0.333, 0.0123 → 0.012; the switch kept
    QTest::newRow("on its last day: every rate to three decimals")
        << odd << two << 20 << rates_of(0.062, 0.2, 0.333, 0.85, 0.012, 0.3, 1.7, 1.1, false);
    QTest::newRow("one without an end, long after")
        << odd << two << 1000 << rates_of(0.123, 0.2, 0.2, 0.85, 0.012, 0.3, 1.7, 1.1, false);
    const Measure halved = {1, 10, R::lambda, Op::times, 0.5},
                  set = {5, 15, R::lambda, Op::set, 0.3};
    QTest::newRow("halved, then set")
        << base << Measures{halved, set} << 7 << base_with(&Rates::lambda, 0.3);
    QTest::newRow("set, then halved")
        << base << Measures{set, halved} << 7 << base_with(&Rates::lambda, 0.15);
    QTest::newRow("halved alone") << base << Measures{set, halved} << 4
                                  << base_with(&Rates::lambda, 0.25);
    QTest::newRow("set alone") << base << Measures{halved, set} << 11
                               << base_with(&Rates::lambda, 0.3);
    QTest::newRow("α tripled is a share of 1")
        << base << Measures{{1, -1, R::alpha, Op::times, 3}} << 1 << base_with(&Rates::alpha, 1);
    // 0.1234 · 2 = 0.2468 → 0.247, and k2 = 5 lifts it past 1: k2 is 1 / 0.247, not 1 / 0.2468
    QTest::newRow("γ doubled under k2 = 5: the gain capped")
        << rates_of(0.5, 0.25, 0.1234, 0.8, 0, 0, 5, 1) << Measures{{1, -1, R::gamma, Op::times, 2}}
        << 3 << rates_of(0.5, 0.25, 0.247, 0.8, 0, 0, 1 / 0.247, 1);
    QTest::newRow("γ set to 0: its gain switched off")
        << rates_of(0.5, 0.25, 0.1, 0.8, 0, 0, 5, 1) << Measures{{1, -1, R::gamma, Op::set, 0}} << 1
        << rates_of(0.5, 0.25, 0, 0.8, 0, 0, 1, 1);
}

void TestScenarios::measured_rates_of_a_day() {
    QFETCH(Rates, in_force);
    QFETCH(Measures, measures);
    QFETCH(int, day);
    QFETCH(Rates, expected);
    const QString d = rates_difference(measured_rates(in_force, measures, day), expected);
    QVERIFY2(d.isEmpty(), qPrintable(d));
}

// Remembered, the day's rates are those worked out anew, day by day over a run whose rates in
// force change while a measure holds (day 21) and while none does (day 27).
void TestScenarios::measured_days_are_measured_rates() {
    const Measures measures = {{5, 15, R::lambda, Op::times, 0.5},
                               {18, 25, R::gamma, Op::set, 0.2},
                               {30, -1, R::k2, Op::times, 3}};
    const Rates first = rates_of(0.5, 0.25, 0.1, 0.8, 0, 0, 1, 1);
    const Rates second = rates_of(0.6, 0.25, 0.1, 0.8, 0, 0, 2, 1);
    const Rates third = rates_of(0.45, 0.2, 0.125, 0.9, 0.01, 0.2, 2, 1, false);
    MeasuredDays days(measures);
    for (long long day = 1; day <= 40; ++day) {
        const Rates& in_force = day < 21 ? first : day < 27 ? second : third;
        const QString d =
            rates_difference(days.on(in_force, day), measured_rates(in_force, measures, day));
        QVERIFY2(d.isEmpty(), qPrintable(QString("day %1: %2").arg(day).arg(d)));
    }
}

// 40 days with λ halved on days 10 to 20 are the model stepped by hand with λ = 0.25 on those
// days, bit for bit; the history holds the day's λ, and the state keeps the rates it began with.
// Run in two pieces, the measure falls on the same days: they are the state's own.
void TestScenarios::scenario_run_is_the_model_stepped_apart() {
    const Rates base = rates_of(0.5, 0.25, 0.1, 0.8, 0, 0, 1, 1);
    const ModelState from = seeded({9990, 10, 0, 0, 0}, base);
    const Measures halved = {{10, 20, R::lambda, Op::times, 0.5}};
    const ScenarioRun run = run_scenario(from, halved, 40);
    QVERIFY(!run.cut_short);
    const ModelState& s = run.state;
    QCOMPARE(s.day_cnt, 40);
    QCOMPARE(invariant_violation(s), QString());
    Hand c{9990, 10, 0, 0, 0};
    for (int d = 0; d <= 40; ++d) {
        const bool measured = d >= 10 && d <= 20;
        if (d > 0) step(c, {measured ? 0.25 : 0.5, 0.25, 0.1, 0.8, 0, 0, 1, 1});
        const struct {
            const char* name;
            double got, want;
        } values[] = {{"S", s.sheep_num_list[d], c.S},
                      {"E", s.dog_num_list[d], c.E},
                      {"I", s.wolf_num_list[d], c.I},
                      {"H", s.lion_num_list[d], c.H},
                      {"D", s.die_num_list[d], c.D},
                      {"I'", s.wolf_num_list2[d], c.I + c.H + c.D},
                      {"λ", s.see_rato_list[d], measured ? 0.25 : 0.5}};
        for (const auto& v : values)
            QVERIFY2(same_bits(v.got, v.want), qPrintable(QString("day %1: %2 is %3, not %4")
                                                              .arg(d)
                                                              .arg(QString::fromUtf8(v.name))
                                                              .arg(number(v.got), number(v.want))));
    }
    QVERIFY(same_bits(s.sheep_num, c.S) && same_bits(s.wolf_num, c.I) && same_bits(s.die_num, c.D));
    const QString d = rates_difference(s.rates(), base);
    QVERIFY2(d.isEmpty(), qPrintable(d));

    const ScenarioRun first = run_scenario(from, {}, 5);
    QCOMPARE(first.state.day_cnt, 5);
    const ScenarioRun rest = run_scenario(first.state, halved, 35);
    QCOMPARE(rest.state.day_cnt, 40);
    QCOMPARE(record_difference(rest.state, s), QString());
}

// Each symbol names the run's own series, not a copy; another names none.
void TestScenarios::series_by_symbol_share_the_run() {
    const ModelState run =
        run_scenario(seeded({9990, 10, 0, 0, 0}, rates_of(0.5, 0.25, 0.1, 0.8, 0, 0, 1, 1)), {}, 3)
            .state;
    const std::pair<const char*, const QVector<double>*> named[] = {
        {"S", &run.sheep_num_list},  {"E", &run.dog_num_list},    {"I", &run.wolf_num_list},
        {"I'", &run.wolf_num_list2}, {"R", &run.remove_num_list}, {"H", &run.lion_num_list},
        {"D", &run.die_num_list}};
    for (const auto& [symbol, series] : named)
        QVERIFY2(series_named(run, QString(symbol)) == series, symbol);
    QVERIFY(!series_named(run, QStringLiteral("I.")));
    QVERIFY(!series_named(run, QStringLiteral("λ")));
}

// What a recorded run's rates did after its first day comes back as "=" rows, one a stretch,
// and those rows run from the same start give the same run, day for day.
void TestScenarios::measures_read_back_from_a_history() {
    const Rates base = rates_of(0.5, 0.25, 0.1, 0.8, 0, 0, 1, 1);
    const ModelState from = seeded({9990, 10, 0, 0, 0}, base);
    const Measures made = {{10, 20, R::lambda, Op::times, 0.5},
                           {15, 25, R::k1, Op::set, 0.4},
                           {30, -1, R::gamma, Op::times, 1.5}};
    const ModelState run = run_scenario(from, made, 40).state;
    const Measures read = measures_of_history(run);
    // λ 0.25 on days 10-20, k1 0.4 on 15-25, γ 0.15 from 30 to the last day
    QCOMPARE(fields_of(read), fields_of(Measures{{10, 20, R::lambda, Op::set, 0.25},
                                                 {30, 40, R::gamma, Op::set, 0.15},
                                                 {15, 25, R::k1, Op::set, 0.4}}));
    const ModelState again = run_scenario(from, read, 40).state;
    QCOMPARE(record_difference(run, again), QString());
    // a run of one day changes nothing after its first
    QVERIFY(measures_of_history(run_scenario(from, made, 1).state).empty());
}

void TestScenarios::outcome_of_a_series_data() {
    QTest::addColumn<QVector<double>>("infective");
    QTest::addColumn<QVector<double>>("cumulative");
    QTest::addColumn<QVector<double>>("exposed");
    QTest::addColumn<QVector<double>>("dead");
    QTest::addColumn<EndRule>("rule");
    QTest::addColumn<int>("peak_day");
    QTest::addColumn<double>("peak_i");
    QTest::addColumn<double>("infected");
    QTest::addColumn<double>("deaths");
    QTest::addColumn<int>("end_day");
    // I is highest on days 3 and 4; the daily increases of I' are 6 20 24 20 5 2 1
    const QVector<double> i = {0, 5, 20, 30, 30, 10, 4, 1};
    const QVector<double> cumulative = {0, 6, 26, 50, 70, 75, 77, 78};
    const QVector<double> e = {10, 12, 8, 5, 3, 2, 1, 0};
    const QVector<double> d = {0, 0, 1, 2, 4, 5, 6, 6};
    EndRule ends;
    ends.increase = {5, 3};    // 5, 2, 1: met on increase 6, day 7
    ends.infective = {20, 1};  // 10 on day 5
    QTest::newRow("a tie: the first day; the end on the later day")
        << i << cumulative << e << d << ends << 3 << 30.0 << 78.0 << 6.0 << 7;
    EndRule never = ends;
    never.increase = {0.5, 3};  // I alone ends: not enough
    QTest::newRow("an end condition never met")
        << i << cumulative << e << d << never << 3 << 30.0 << 78.0 << 6.0 << -1;
    EndRule delayed = ends;
    delayed.delay_on = true;
    delayed.delay = 5;  // day 12 of a run of 8 days
    QTest::newRow("the delay past the last day")
        << i << cumulative << e << d << delayed << 3 << 30.0 << 78.0 << 6.0 << -1;
    EndRule infective_only;
    infective_only.increase_on = false;
    infective_only.infective = {20, 1};
    QTest::newRow("highest on day 0")
        << QVector<double>{40, 30, 20, 10} << QVector<double>{40, 45, 48, 50}
        << QVector<double>{5, 3, 2, 0} << QVector<double>{0, 1, 2, 3} << infective_only << 0 << 40.0
        << 50.0 << 3.0 << 2;
}

void TestScenarios::outcome_of_a_series() {
    QFETCH(QVector<double>, infective);
    QFETCH(QVector<double>, cumulative);
    QFETCH(QVector<double>, exposed);
    QFETCH(QVector<double>, dead);
    QFETCH(EndRule, rule);
    QFETCH(int, peak_day);
    QFETCH(double, peak_i);
    QFETCH(double, infected);
    QFETCH(double, deaths);
    QFETCH(int, end_day);
    const ScenarioOutcome o = scenario_outcome(infective, cumulative, exposed, dead, rule);
    QCOMPARE(o.peak_day, qint64(peak_day));
    QCOMPARE(o.peak_i, peak_i);
    QCOMPARE(o.infected, infected);
    QCOMPARE(o.deaths, deaths);
    QCOMPARE(o.end_day, qint64(end_day));
}

// Without points: what each scenario averts of the baseline's last I' and D, the share of its
// I', and the CSV to the byte, a name with a comma and quotes quoted, a day that is none and a
// share of no infections "none".
void TestScenarios::comparison_with_the_baseline() {
    const QStringList names = {"base", "masks, \"strict\"", "lockdown"};
    const std::vector<ScenarioOutcome> best = {
        {12, 340.5, 1000, 40, 50}, {20, 200.25, 750, 30, -1}, {25, 100, 250.5, 10.5, 61}};
    const ScenarioComparison c = compare_scenarios(names, best, {}, 0);
    QVERIFY(!c.spread);
    QCOMPARE(int(c.scenarios.size()), 3);
    QCOMPARE(int(c.averted.size()), 2);
    QCOMPARE(c.averted[0].name, names[1]);
    QCOMPARE(c.averted[0].infections.best, 250.0);  // 1000 − 750
    QCOMPARE(c.averted[0].deaths.best, 10.0);       // 40 − 30
    QCOMPARE(c.averted[0].share.best, 0.25);        // 250 / 1000
    QCOMPARE(c.averted[1].infections.best, 749.5);  // 1000 − 250.5
    QCOMPARE(c.averted[1].deaths.best, 29.5);       // 40 − 10.5
    QCOMPARE(c.averted[1].share.best, 0.7495);      // 749.5 / 1000
    QVERIFY(std::isnan(c.averted[1].infections.low) && std::isnan(c.scenarios[0].deaths.high));
    QCOMPARE(comparison_csv(c),
             QString("scenario,base,12,340.5,1000.0,40.0,50\n"
                     "scenario,\"masks, \"\"strict\"\"\",20,200.25,750.0,30.0,none\n"
                     "scenario,lockdown,25,100.0,250.5,10.5,61\n"
                     "averted,\"masks, \"\"strict\"\"\",250.0,10.0,0.25\n"
                     "averted,lockdown,749.5,29.5,0.7495\n"));
    const ScenarioComparison nobody =
        compare_scenarios({"a", "b"}, {{0, 0, 0, 0, -1}, {0, 0, 0, 0, -1}}, {}, 0);
    QCOMPARE(comparison_csv(nobody), QString("scenario,a,0,0.0,0.0,0.0,none\n"
                                             "scenario,b,0,0.0,0.0,0.0,none\n"
                                             "averted,b,0.0,0.0,none\n"));
}

// Over five points at level 0 the lows and highs are the least and greatest over the points;
// what is averted is taken point by point, which here differs from the baseline's low less the
// scenario's. A day that is none at some point is the high's "none".
void TestScenarios::comparison_over_points_is_paired() {
    const QStringList names = {"base", "plan"};
    const std::vector<ScenarioOutcome> best = {{11, 300, 1000, 36, 42}, {18, 120.5, 480, 12, 58}};
    const std::vector<std::vector<ScenarioOutcome>> points = {{{10, 310, 1000, 40, 40},
                                                               {12, 250, 800, 30, -1},
                                                               {9, 400, 1200, 50, 45},
                                                               {15, 200, 600, 20, 38},
                                                               {11, 280, 900, 35, 50}},
                                                              {{20, 100, 500, 20, 60},
                                                               {22, 150, 700, 28, 70},
                                                               {18, 90, 300, 10, -1},
                                                               {25, 120, 550, 18, 55},
                                                               {19, 110.5, 450, 5, 65}}};
    const ScenarioComparison c = compare_scenarios(names, best, points, 0);
    QVERIFY(c.spread);
    QCOMPARE(c.points, 5);
    QCOMPARE(c.level, 0.0);
    const AvertedLine& a = c.averted.at(0);
    // infections averted 500 100 900 50 450; deaths 20 2 40 2 30; shares 0.5 0.125 0.75 1/12 0.5
    QCOMPARE(a.infections.low, 50.0);
    QCOMPARE(a.infections.high, 900.0);
    QVERIFY(a.infections.low != 600.0 - 300.0 && a.infections.high != 1200.0 - 700.0);
    QCOMPARE(a.deaths.low, 2.0);
    QCOMPARE(a.deaths.high, 40.0);
    QVERIFY(a.deaths.low != 20.0 - 5.0 && a.deaths.high != 50.0 - 28.0);
    QCOMPARE(a.share.low, 1.0 / 12);
    QCOMPARE(a.share.high, 0.75);
    QCOMPARE(
        comparison_csv(c),
        QString("scenario,base,11,9,15,300.0,200.0,400.0,1000.0,600.0,1200.0,36.0,20.0,50.0,"
                "42,38,none\n"
                "scenario,plan,18,18,25,120.5,90.0,150.0,480.0,300.0,700.0,12.0,5.0,28.0,"
                "58,55,none\n"
                "averted,plan,520.0,50.0,900.0,24.0,2.0,40.0,0.52,0.08333333333333333,0.75\n"));
    // points for fewer scenarios than compared: no spread
    QVERIFY(!compare_scenarios(names, best, {points[0]}, 0).spread);
}

// Every plan from every point is the model stepped by hand from the point's start on the start
// day, after the kept run's days before it, with the plan's measures (one of them before the
// start day, which no point's run reaches), on one thread and on two. 130 points: the work is
// shared out 64 points at a time, so that the second thread has points of its own.
void TestScenarios::outcomes_over_points_are_each_points_run() {
    const Rates base = rates_of(0.5, 0.25, 0.1, 0.8, 0, 0, 1, 1);
    const ScenarioRun kept_a = run_scenario(seeded({9990, 10, 0, 0, 0}, base), {}, 30);
    // more infectious persons on day 0 than any point holds alive: the peak is in the kept days
    const ScenarioRun kept_b = run_scenario(seeded({1000, 0, 50000, 0, 0}, base), {}, 35);
    QVERIFY(!kept_a.cut_short && !kept_b.cut_short);
    const int start_day = 10;
    const std::vector<ScenarioPlan> plans = {
        {{}, &kept_a.state},
        {{{15, 20, R::lambda, Op::times, 0.5}, {3, 6, R::gamma, Op::set, 0.5}}, &kept_b.state}};
    const double lambdas[] = {0.4, 0.5, 0.6}, halved[] = {0.2, 0.25, 0.3};
    std::vector<FitPoint> points;
    for (int j = 0; j < 130; ++j) {
        FitPoint p;
        p.start = {8000.0 - 3 * j, 50.0 + j, 20 + 0.5 * j, 30, 2};
        p.rates = rates_of(lambdas[j % 3], 0.25, 0.1, 0.8, 0.01, 0.1, 1, 1);
        points.push_back(p);
    }
    const EndRule rule;
    std::vector<std::vector<ScenarioOutcome>> want(plans.size());
    for (size_t s = 0; s < plans.size(); ++s) {
        const ModelState& kept = *plans[s].kept;
        for (int j = 0; j < int(points.size()); ++j) {
            QVector<double> i = kept.wolf_num_list.mid(0, start_day);
            QVector<double> cumulative = kept.wolf_num_list2.mid(0, start_day);
            QVector<double> e = kept.dog_num_list.mid(0, start_day);
            QVector<double> d = kept.die_num_list.mid(0, start_day);
            const Compartments& start = points[size_t(j)].start;
            Hand c{start.S, start.E, start.I, start.H, start.D};
            const auto take = [&] {
                i << c.I;
                cumulative << c.I + c.H + c.D;
                e << c.E;
                d << c.D;
            };
            take();
            for (int day = start_day + 1; day <= kept.day_cnt; ++day) {
                const bool measured = s == 1 && day >= 15 && day <= 20;
                step(c,
                     {measured ? halved[j % 3] : lambdas[j % 3], 0.25, 0.1, 0.8, 0.01, 0.1, 1, 1});
                take();
            }
            want[s].push_back(scenario_outcome(i, cumulative, e, d, rule));
        }
    }
    for (int threads : {1, 2}) {
        const auto got = outcomes_over_points(points, start_day, plans, rule, threads);
        QCOMPARE(int(got.size()), 2);
        for (size_t s = 0; s < plans.size(); ++s) {
            QCOMPARE(int(got[s].size()), int(points.size()));
            for (size_t j = 0; j < points.size(); ++j) {
                const QString d = outcome_difference(got[s][j], want[s][j]);
                QVERIFY2(d.isEmpty(), qPrintable(QString("%1 threads, plan %2, point %3: %4")
                                                     .arg(threads)
                                                     .arg(s)
                                                     .arg(j)
                                                     .arg(d)));
            }
        }
        for (const ScenarioOutcome& o : got[1]) QCOMPARE(o.peak_day, qint64(0));
    }
    // a plan that ends before the start day, and work called off: nothing
    QVERIFY(outcomes_over_points(points, 31, plans, rule, 1).empty());
    QVERIFY(outcomes_over_points(points, start_day, plans, rule, 2, [] { return false; }).empty());
}

int run_scenarios(int argc, char** argv) {
    TestScenarios t;
    return QTest::qExec(&t, argc, argv);
}

#include "scenarios.moc"
