/*
 * Drives the main window the way a user does and checks the model state, the field texts, the
 * status line and the chart lines that result. A test builds its own WindowFixture, types into
 * fields, presses buttons or calls run() with a day count, then reads f->state. setText alone
 * changes a field's text without its finished-editing rule; finish() enters a text and lets the
 * rule act. In the recorded series index 0 is the starting day, so n days from the start leave n +
 * 1 entries. Expected numbers come from rows of test data or from stepping the core's flows beside
 * the window.
 */
#include <qcustomplot.h>
#include <QtTest>
#include <cmath>
#include <cstring>

#include "common/memory_limit.h"
#include "common/record_difference.h"
#include "common/text_format.h"
#include "common/window_fixture.h"
#include "model/field_expr.h"
#include "model/seir.h"
#include "model/step_pattern.h"

// QtTest calls the private slots in the order declared. A slot ending in _data is no test: it
// fills the table for the slot of the same name without the ending, which then runs once for each
// row and takes its columns with QFETCH by name and type. A new test has to be declared here, or
// it never runs.
class TestModel : public QObject {
    Q_OBJECT

  private slots:
    void long_run_prints_as_plain_arithmetic();

    void default_runs_data();
    void default_runs();
    void one_day_steps_equal_one_long_step();
    void million_day_press_keeps_every_record();
    void stop_rules_data();
    void stop_rules();
    void nobody_alive();
    void a_run_that_overflows_stops();
    void negative_susceptibles_inside_a_sweep();
    void bad_day_counts_data();
    void bad_day_counts();
    void stop_during_a_long_run();
    void stop_during_a_long_press_without_the_live_chart();
    void closing_ends_a_running_press();
    void presses_that_cannot_be_held_are_refused();
    void the_count_a_refusal_names_runs();
    void memory_that_runs_out_mid_press();
    void reset_during_a_run();
    void observed_data_prevent_the_automatic_reset();

    void field_rules_data();
    void field_rules();
    void gain_rules_data();
    void gain_rules();
    void gamma_change_caps_k2_at_the_next_step();
    void isolation_box();

    void total_follows_its_parts();
    void cumulative_display_and_totals();
    void toggle_between_i_and_cumulative();
    void live_editing_with_patterns_data();
    void live_editing_with_patterns();
    void live_editing_bad_expression_stops_the_run();
    void live_editing_in_cumulative_display();
    void normalised_display_switches_live_editing_off();

    void rollback_data();
    void rollback();
    void rollback_then_rerun_gives_the_same_series();
    void rollback_keeps_rates_and_shows_persons();
};

// ---- plain core ----

// After 8,000 days E and I have decayed through the subnormal range (I falls by a tenth a
// day): every value shows the digits that plain arithmetic gives.
void TestModel::long_run_prints_as_plain_arithmetic() {
    WindowFixture f;
    f->chk_update->setChecked(false);
    f.run("8000");
    QCOMPARE(f->state.day_cnt, 8000);
    // Comparing with 0.0 leaves no room: QCOMPARE's tolerance for doubles is relative to the
    // smaller magnitude, so a tiny leftover would fail. The run has to end at a true zero. Decay
    // by a tenth a day over 8,000 days is a factor of about 1e-366, below what a double can hold.
    QCOMPARE(f->state.wolf_num, 0.0);
    QCOMPARE(f->state.dog_num, 0.0);
    Rates r;
    r.lambda = 0.231, r.sigma = 0.2, r.gamma = 0.1, r.alpha = 0.8;
    Compartments c{9990, 10, 0, 0, 0};
    bool reached_subnormal = false;
    for (int d = 1; d <= 8000; ++d) {
        const Flows fl = compute_flows(c, r);
        c = {c.S - fl.see + fl.sheep_again, c.E + fl.see - fl.hunt, c.I - fl.escape + fl.hunt,
             c.H - fl.sheep_again + fl.escape_success, c.D + fl.die};
        reached_subnormal |= std::fpclassify(c.I) == FP_SUBNORMAL;
        const double plain[] = {c.S, c.E, c.I, c.H, c.D};
        const double run[] = {f->state.sheep_num_list[d], f->state.dog_num_list[d],
                              f->state.wolf_num_list[d], f->state.lion_num_list[d],
                              f->state.die_num_list[d]};
        for (int k = 0; k < 5; ++k) {
            // The two series may differ in their bits here: the window's run must hold no
            // subnormal number, while the plain one passes through them. Only the printed digits
            // have to agree, at two decimals and at three.
            QVERIFY(std::fpclassify(run[k]) != FP_SUBNORMAL);
            for (int decimals : {2, 3})
                if (fmt_fixed(run[k], decimals) != fmt_fixed(plain[k], decimals))
                    QFAIL(qPrintable(QString("day %1, compartment %2: %3 against %4")
                                         .arg(d)
                                         .arg(k)
                                         .arg(run[k], 0, 'g', 17)
                                         .arg(plain[k], 0, 'g', 17)));
        }
    }
    QVERIFY(reached_subnormal);  // the plain run did go through the range
}

// ---- day step ----

void TestModel::default_runs_data() {
    QTest::addColumn<QString>("days");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QVector<double>>("seihd");
    QTest::addColumn<double>("tolerance");
    QTest::addColumn<QStringList>("current");
    QTest::addColumn<bool>("dog_bite");
    // Infections are 0.231 * 10 * 9990 / 10000 = 2.30769 and onsets 0.2 * 10 = 2, so S = 9990 -
    // 2.30769 = 9987.69231 and E = 10 + 2.30769 - 2 = 10.30769. The space after the S text is part
    // of what the field shows.
    QTest::newRow("one day")
        << "1"
        << "Day:1 - 1/1 感染人数:2.308 发病人数:2.000 移除人数:0.000(复好人数:0.000 "
           "死亡人数:0.000) 返易感人数:0.000"
        << QVector<double>{9987.69231, 10.30769, 2, 0, 0} << 5e-6
        << QStringList{"10000.00", "9987.69 ", "10.31", "2.00", "0.00", "0.00"} << true;
    // The 2.097 removed on the last day split by alpha 0.8 into 1.678 recovered and 0.419 dead.
    // The total counts the living: 10000 - 1.8723 = 9998.13.
    QTest::newRow("ten days")
        << "10"
        << "Day:10 - 10/10 感染人数:11.938 发病人数:6.201 移除人数:2.097(复好人数:1.678 "
           "死亡人数:0.419) 返易感人数:0.000"
        << QVector<double>{9928.8188, 36.7420, 25.0775, 7.4894, 1.8723} << 5e-5
        << QStringList{"9998.13", "9928.82 ", "36.74", "25.08", "7.49", "1.87"} << true;
    // exposed persons not infectious: nobody is infective yet on day 1, only the onset
    QTest::newRow("no dog bite")
        << "1"
        << "Day:1 - 1/1 感染人数:0.000 发病人数:2.000 移除人数:0.000(复好人数:0.000 "
           "死亡人数:0.000) 返易感人数:0.000"
        << QVector<double>{9990, 8, 2, 0, 0} << 1e-12
        << QStringList{"10000.00", "9990.00 ", "8.00", "2.00", "0.00", "0.00"} << false;
}

// Numbers are compared within the tolerance of their row, texts exactly. is_dog_bite is checked
// before the run, because the box has to reach the state at once and not at the first step.
// day_list has one entry more than the days run, for day 0.
void TestModel::default_runs() {
    QFETCH(QString, days);
    QFETCH(QString, status);
    QFETCH(QVector<double>, seihd);
    QFETCH(double, tolerance);
    QFETCH(QStringList, current);
    QFETCH(bool, dog_bite);
    WindowFixture f;
    f->chk_dog_bite->setChecked(dog_bite);
    QCOMPARE(f->state.is_dog_bite, dog_bite);
    f.run(days);
    QCOMPARE(f.status(), status);
    QCOMPARE(f.colour(), QString("color:black"));
    const ModelState& s = f->state;
    const double got[5] = {s.sheep_num, s.dog_num, s.wolf_num, s.lion_num, s.die_num};
    for (int k = 0; k < 5; ++k)
        QVERIFY2(std::fabs(got[k] - seihd[k]) < tolerance,
                 qPrintable(QString::number(got[k], 'f', 6)));
    QCOMPARE(s.day_cnt, days.toInt());
    QCOMPARE(s.day_list.size(), days.toInt() + 1);
    QStringList shown;
    for (QLineEdit* e :
         {f->txt_total_2, f->txt_sheep_2, f->txt_dog_2, f->txt_wolf_2, f->txt_lion_2, f->txt_die_2})
        shown << e->text();
    QCOMPARE(shown, current);
    QVERIFY(s.is_stop);
    CHECK_INVARIANTS(s);
}

// Two windows reach day 10 by different ways, ten presses of one day and one press of ten. A press
// that took its start from rounded field texts, or reset the model after day 0, would show up as a
// difference; record_difference gives an empty text when it finds none.
void TestModel::one_day_steps_equal_one_long_step() {
    WindowFixture one, ten;
    for (int k = 0; k < 10; ++k) one.run("1");
    ten.run("10");
    QCOMPARE(one->state.day_list, ten->state.day_list);
    QCOMPARE(record_difference(one->state, ten->state), QString());
    CHECK_INVARIANTS(one->state);
}

// A press of a million days with the chart clear records every day as the core's day step
// gives it, stepped day by day apart from the window: each compartment, I' = I + H + D and
// R = H + D in that order of sums, the rates in force and the day numbers; the daily rate table
// has a row for every day.
void TestModel::million_day_press_keeps_every_record() {
    WindowFixture f;
    f->chk_update->setChecked(false);
    f.run("1000000");
    const ModelState& s = f->state;
    QCOMPARE(s.day_cnt, 1000000);
    Compartments c{9990, 10, 0, 0, 0};
    const Rates r = s.rates();
    // The loop below uses the window's own rates, so it would agree with a wrong lambda too; this
    // check ties it to the default.
    QCOMPARE(r.lambda, 0.231);
    QStringList wrong;
    // Ends once three differences are noted: a wrong day carries its error into the days after it,
    // which could otherwise give a million messages.
    for (int d = 0; d <= 1000000 && wrong.size() < 3; ++d) {
        if (d > 0) c = apply_flows(c, compute_flows(c, r));
        const double want[7] = {c.S, c.E, c.I, c.I + c.H + c.D, c.H, c.D, c.H + c.D};
        const double got[7] = {s.sheep_num_list[d], s.dog_num_list[d],  s.wolf_num_list[d],
                               s.wolf_num_list2[d], s.lion_num_list[d], s.die_num_list[d],
                               s.remove_num_list[d]};
        // Compares the bytes and not the values, so a difference in the last bit counts, and so
        // does 0.0 against -0.0, which == would let pass.
        for (int k = 0; k < 7; ++k)
            if (std::memcmp(&want[k], &got[k], sizeof(double)) != 0)
                wrong << QString("day %1 series %2: %3 for %4")
                             .arg(d)
                             .arg(k)
                             .arg(got[k], 0, 'g', 17)
                             .arg(want[k], 0, 'g', 17);
        if (s.day_list[d] != d || s.see_rato_list[d] != r.lambda ||
            s.hunt_rato_list[d] != r.sigma || s.escape_rato_list[d] != r.gamma ||
            s.escape_success_rato_list[d] != r.alpha)
            wrong << QString("day %1: its day or rates").arg(d);
    }
    QCOMPARE(wrong, QStringList());
    // Day 0 has an entry in each series and a row in the table, so 1,000,000 days give 1,000,001.
    for (const QVector<double>* series : s.value_series()) QCOMPARE(series->size(), 1000001);
    for (const RunLengthSeries* series : s.rate_series()) QCOMPARE(series->size(), 1000001);
    QCOMPARE(f->table_var_sweep->rowCount(), 1000001);
}

void TestModel::stop_rules_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("days_done");
    QTest::addColumn<QString>("suffix");
    // Day 1 brings 2000 * 10 * 9990 / 10000 = 19980 infections, which leaves S = 9990 - 19980 =
    // -9990. The day that broke the rule stays in the record, so one day is done.
    QTest::newRow("S below 0") << "txt_see"
                               << "2000" << 1 << " / 易感人数小于0,推演停止";
    // Day 1 ends with I = 2. On day 2 removals are 3 * 2 = 6 and onsets 0.2 * 10.30769 = 2.06, so
    // I = 2 - 6 + 2.06 = -1.94.
    QTest::newRow("I below 0") << "txt_escape"
                               << "3" << 2 << " / 感染人数小于0,推演停止";
}

// The widget is found by its object name, which the rows carry as text, so renaming one breaks the
// rows without a compile error. Setting the text is enough, as the press reads the parameter
// fields itself. arg() fills both %1 at once: two days done give "Day:2 - 2/10 ".
void TestModel::stop_rules() {
    QFETCH(QString, field);
    QFETCH(QString, value);
    QFETCH(int, days_done);
    QFETCH(QString, suffix);
    WindowFixture f;
    f->findChild<QLineEdit*>(field)->setText(value);
    f.run("10");
    QCOMPARE(f->state.day_cnt, days_done);
    QVERIFY2(f.status().startsWith(QString("Day:%1 - %1/10 ").arg(days_done)),
             qPrintable(f.status()));
    QVERIFY2(f.status().endsWith(suffix), qPrintable(f.status()));
    CHECK_INVARIANTS(f->state);
}

void TestModel::nobody_alive() {
    WindowFixture f;
    f->txt_sheep->setText("0");
    f->txt_dog->setText("0");
    f->txt_die->setText("10");
    f.run("3");
    QCOMPARE(f->state.day_cnt, 3);
    for (const QVector<double>* series : f->state.value_series())
        for (double v : *series) QVERIFY(std::isfinite(v));
    QCOMPARE(f->state.die_num, 10.0);
    CHECK_INVARIANTS(f->state);
}

// A rate of 1e308 times ten exposed persons passes the largest double, about 1.8e308. Unlike a day
// that ends with S below 0, the day that overflows is not recorded, so day_cnt stays 0 and the
// series keep finite values only.
void TestModel::a_run_that_overflows_stops() {
    WindowFixture f;
    f->txt_see->setText("1e308");
    for (bool in_sweep : {false, false, true}) {  // a second press, then inside a sweep
        // sweep_stop is true while no sweep runs. An overflow has to end the press in both cases,
        // whereas a negative S ends it only outside a sweep.
        f->state.sweep_stop = !in_sweep;
        f->sweep.var_whole_times = 1;
        f.run("10");
        QCOMPARE(f->state.day_cnt, 0);
        QVERIFY2(f.status().startsWith("第1天的人群数值溢出(不是有限数),推演停止,请检查参数"),
                 qPrintable(f.status()));
        QCOMPARE(f.colour(), QString("color:red"));
        QVERIFY(f->state.is_stop);
    }
    f->state.sweep_stop = true;
    for (const QVector<double>* series : f->state.value_series())
        for (double v : *series) QVERIFY(std::isfinite(v));
    // live editing read a new H for the day that overflowed: R follows it
    f->txt_see->setText("0.231");
    f.run("3");
    f->txt_see->setText("1e308");
    f->chk_update_current->setChecked(true);
    f->txt_lion_2->setText("7");
    f.run("10");
    // The failed day adds no record, but the current column is read before the day is computed, so
    // the 7 typed as H stays in the state.
    QCOMPARE(f->state.day_cnt, 3);
    QCOMPARE(f->state.lion_num, 7.0);
    CHECK_INVARIANTS(f->state);
    f->chk_update_current->setChecked(false);
    // a population of nobody, shown as shares: numbers, never nan
    f->txt_see->setText("0.231");
    // All three are set by hand, since setText does not make the total follow its parts. After the
    // reset the shares have a total of 0 to be divided by.
    for (QLineEdit* field : {f->txt_total, f->txt_sheep, f->txt_dog}) field->setText("0");
    f->btn_reset->click();
    f.run("3");
    f->chk_normlized->setChecked(true);
    for (QLineEdit* field :
         {f->txt_total_2, f->txt_sheep_2, f->txt_dog_2, f->txt_wolf_2, f->txt_lion_2, f->txt_die_2})
        QVERIFY2(!field->text().contains("nan") && !field->text().contains("inf"),
                 qPrintable(field->text()));
    // The chart's lines hold their own copies of the numbers, so finite field texts alone would
    // not prove them finite.
    for (QCPGraph* line : {f->line_dog, f->line_wolf, f->line_lion, f->line_die})
        for (auto it = line->data()->constBegin(); it != line->data()->constEnd(); ++it)
            QVERIFY(std::isfinite(it->value));
    CHECK_INVARIANTS(f->state);
}

// A rate of 2000 drives S to -9990 on day 1, which ends a press outside a sweep. Inside one the
// point runs all its days, so day_cnt reaches 5 with a negative S in the record.
void TestModel::negative_susceptibles_inside_a_sweep() {
    WindowFixture f;
    f->txt_see->setText("2000");
    f->state.sweep_stop = false;  // as a running sweep leaves it
    f->sweep.var_whole_times = 4;
    f->sweep.var_cnt = 1;
    // Setting the start back from the fixture's clock makes the elapsed time 2.2 s however fast
    // the test runs. var_cnt counts from 0, so 1 means 2 / 4 = 50% done, and 2.2 / 0.5 = 4.4 s in
    // all.
    f->sweep.sweep_start_time = f.clock->t - 2.2;
    f.run("5");  // the eighth day would overflow
    QCOMPARE(f->state.day_cnt, 5);
    QVERIFY(f->state.sheep_num_list[1] < 0);
    // elapsed 2.2 s when the point just run is the second of four: half the days
    QVERIFY2(f.status().endsWith(" / 扫描用时2.2秒,预计共4.4秒,已完成50.0%"),
             qPrintable(f.status()));
    CHECK_INVARIANTS(f->state);
}

void TestModel::bad_day_counts_data() {
    QTest::addColumn<QString>("days");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("colour");
    const QString reset_text =
        "推演重置 Day:0  总人数:10000 易感人数:9990.000 潜伏期人数:10.000 感染人数:0.000 "
        "移除人数:0.000 (治愈人数;0.000 死亡人数:0.000) 返易感人数:0.000";
    // A count of 0 or below is still a whole number and therefore no error: the press leaves the
    // model at its reset state and shows the reset line in black.
    QTest::newRow("zero") << "0" << reset_text << "black";
    QTest::newRow("negative") << "-3" << reset_text << "black";
    QTest::newRow("fraction") << "2.5"
                              << "推演天数应为整数"
                              << "red";
    QTest::newRow("empty") << ""
                           << "推演天数应为整数"
                           << "red";
    QTest::newRow("word") << "abc"
                          << "推演天数应为整数"
                          << "red";
    QTest::newRow("too large") << "99999999999999999999"
                               << "推演天数应为整数"
                               << "red";
}

void TestModel::bad_day_counts() {
    QFETCH(QString, days);
    QFETCH(QString, status);
    QFETCH(QString, colour);
    WindowFixture f;
    f->txt_dog->setText("20");  // the automatic reset reads the initial column
    f.run(days);
    // The replacement acts only on rows that expect the reset line; the error text does not
    // contain the phrase. The total in that line stays 10000, because setText on txt_dog does not
    // update txt_total.
    QCOMPARE(f.status(), status.replace("潜伏期人数:10.000", "潜伏期人数:20.000"));
    QCOMPARE(f.colour(), "color:" + colour);
    QCOMPARE(f->state.day_cnt, 0);
    // E is 20 for the refused counts as well: the initial column is read even when the day count
    // is then turned down.
    QCOMPARE(f->state.dog_num, 20.0);
    QVERIFY(f->state.is_stop);
    CHECK_INVARIANTS(f->state);
}

void TestModel::stop_during_a_long_run() {
    WindowFixture f;
    QVERIFY(f->chk_update->isChecked());
    // The handler runs inside the day loop, as the signal comes while the status line is being
    // set. A click during day 5's message does not cut off the day that follows: day 6 is
    // completed and recorded whole, and then the press ends.
    connect(f->statusbar, &QStatusBar::messageChanged, f.w.get(), [&](const QString& m) {
        if (m.startsWith("Day:5 - ")) f->btn_stop->click();
    });
    f.run("100");
    QCOMPARE(f->state.day_cnt, 6);
    QVERIFY2(f.status().startsWith("Day:6 - 6/100 "), qPrintable(f.status()));
    QVERIFY2(f.status().endsWith(") 返易感人数:0.000 / 推演已停止"), qPrintable(f.status()));
    QVERIFY(f->state.is_stop);
    CHECK_INVARIANTS(f->state);
}

// Without the live chart a long press still shows how far it has come, in the status line and
// the current column, and "停止" clicked meanwhile ends it within a few days.
void TestModel::stop_during_a_long_press_without_the_live_chart() {
    WindowFixture f;
    // Simulated mouse clicks need a widget that is shown.
    f->show();
    f->chk_update->setChecked(false);
    QString seen, column;
    int day_seen = -1;
    // The timer fires when the press first lets events through, so its handler sees the window in
    // the middle of the run. It copies what is shown before it clicks, because stopping rewrites
    // the status line and the current column.
    QTimer::singleShot(0, f.w.get(), [&] {
        // the first events the press handles: a person reads the line, then clicks 停止
        seen = f.status();
        column = f->txt_sheep_2->text().trimmed();
        day_seen = f->state.day_cnt;
        QTest::mouseClick(f->btn_stop, Qt::LeftButton);
    });
    f.run("1000000");
    const auto progress = QRegularExpression("^Day:(\\d+) - (\\d+)/1000000 ").match(seen);
    QVERIFY2(progress.hasMatch(), qPrintable(seen));
    QCOMPARE(progress.captured(1).toInt(), day_seen);
    QCOMPARE(progress.captured(2).toInt(), day_seen);
    // The text is compared with the recorded S of the day the status line named, so the line and
    // the column must belong to the same day.
    QCOMPARE(column, fmt_fixed(f->state.sheep_num_list[day_seen], 2));
    // A day above 0 shows that the line came from the run itself. The bound of 1024 days limits
    // how long the loop may go on before a click takes effect.
    QVERIFY2(day_seen > 0 && f->state.day_cnt - day_seen <= 1024,
             qPrintable(QString("%1 %2").arg(day_seen).arg(f->state.day_cnt)));
    QVERIFY2(f.status().endsWith(" / 推演已停止"), qPrintable(f.status()));
    CHECK_INVARIANTS(f->state);
}

void TestModel::closing_ends_a_running_press() {
    WindowFixture f;
    f->show();
    bool closed = false;
    // The flag keeps the handler from closing the window again if another message begins the same
    // way.
    connect(f->statusbar, &QStatusBar::messageChanged, f.w.get(), [&](const QString& m) {
        if (!closed && m.startsWith("Day:3 - ")) {
            closed = true;
            f->close();  // as the window system's close arrives in the run's event handling
        }
    });
    f.run("100000");
    QVERIFY(closed);
    QVERIFY(!f->isVisible());
    // Day 3 was on show when the window closed, so 5 leaves room for the day in progress and
    // little more. A loop that ignored the close would go on for 100,000 days behind a hidden
    // window.
    QVERIFY2(f->state.day_cnt <= 5, qPrintable(QString::number(f->state.day_cnt)));
    QVERIFY(f->state.is_stop);
    CHECK_INVARIANTS(f->state);
}

// Two billion days need a terabyte: refused before the first day, with the count that fits.
void TestModel::presses_that_cannot_be_held_are_refused() {
    WindowFixture f;
    // Ten days come first, so that the refusal can be seen to leave them alone: day_cnt is still
    // 10 after it.
    f.run("10");
    f.run("2000000000");
    QVERIFY2(f.status().startsWith("推演天数太多,内存不够:最多还能推演约"), qPrintable(f.status()));
    QCOMPARE(f.colour(), QString("color:red"));
    QCOMPARE(f->state.day_cnt, 10);
    QVERIFY(f->state.is_stop);
    // Takes the number between 约 and the next 天, as 12345 from 约12345天. toLongLong gives 0 for a
    // text that is no number, which the lower bound then catches.
    const qint64 fit = f.status().section("约", 1).section("天", 0, 0).toLongLong();
    QVERIFY(fit > 100000 && fit < 2000000000);
    f.run("5");  // the next press works
    QCOMPARE(f->state.day_cnt, 15);
    // a sweep whose points could not be held does not start (within the most days a point
    // may have, 10^9, which a sweep refuses beyond)
    f->cbx_var_list->setCurrentIndex(0);
    f->btn_add->click();
    f->txt_sweep_days->setText("900000000");
    f->btn_sweep_start->click();
    f.settle();
    QVERIFY2(f.status().startsWith("扫描参数有误,请检查:扫描天数(内存最多容纳约"),
             qPrintable(f.status()));
    QVERIFY(f->sweep.sweep_data_res.isEmpty());
}

// Under a real address-space limit: the count a refusal gives runs whole in the shown window.
void TestModel::the_count_a_refusal_names_runs() {
    REQUIRE_MEMORY_LIMITS();
    WindowFixture f;
    f->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.w.get()));
    f->chk_update->setChecked(false);
    f.run("1");
    // 400 << 20 bytes are 400 MiB. The limit is set after the window is exposed and a first day
    // has run, so it weighs on the long press and not on opening the window.
    const MemoryLimit limit(400 << 20);
    f.run("3000000");
    QVERIFY2(f.status().startsWith("推演天数太多,内存不够:最多还能推演约"), qPrintable(f.status()));
    QCOMPARE(f.colour(), QString("color:red"));
    const qint64 fit = f.status().section("约", 1).section("天", 0, 0).toLongLong();
    QVERIFY2(fit > 100000 && fit < 3000000, qPrintable(f.status()));
    // The number from the message is typed back in: were the estimate too high, this press would
    // run short of memory. day_cnt ends at 1 + fit because of the day run before the limit.
    f.run(QString::number(fit));
    QCOMPARE(qint64(f->state.day_cnt), 1 + fit);
    QVERIFY2(!f.status().contains("内存"), qPrintable(f.status()));
    CHECK_INVARIANTS(f->state);
}

// Memory that runs out between the days of a press: the days recorded whole stay, the press
// ends and says so, and once memory is back the next press goes on and the chart's lines run
// to its last day.
void TestModel::memory_that_runs_out_mid_press() {
    REQUIRE_MEMORY_LIMITS();
    WindowFixture f;
    f->chk_update->setChecked(false);
    f.run("250000");
    f->chk_update->setChecked(true);  // the day loop handles events: the squeeze comes there
    {
        // 1 << 30 is 1 GiB and 2 << 20 is 2 MiB. The condition holds from day 250,003 on, three
        // days into the second press. squeeze is declared after limit and so is destroyed before
        // it; both end with the braces, which lets the later press run without them.
        const MemoryLimit limit(1 << 30);
        const SqueezeWhen squeeze(limit, 2 << 20, [&] { return f->state.day_cnt >= 250003; });
        f.run("100000");
        // Guards against a pass for the wrong reason: if the condition had never been met, the
        // checks below would not be about the squeeze.
        QVERIFY(squeeze.done);
    }
    const int day = f->state.day_cnt;
    // More than 250,003 means that days were still recorded after the squeeze was due, and less
    // than 350,000 that the press did not reach its end.
    QVERIFY2(day > 250003 && day < 350000, qPrintable(QString::number(day)));
    QCOMPARE(f.status(), QStringLiteral("内存不足,推演在第%1天停止;已推演的天数保留").arg(day));
    QCOMPARE(f.colour(), QString("color:red"));
    QVERIFY(f->state.is_stop);
    CHECK_INVARIANTS(f->state);
    QVERIFY(f->txt_sheep_2->text().startsWith(fmt_fixed(f->state.sheep_num_list.last(), 2)));
    f->chk_update->setChecked(false);
    f.run("10");
    QCOMPARE(f->state.day_cnt, day + 10);
    CHECK_INVARIANTS(f->state);
    // the I line runs to the last day
    QCOMPARE((f->line_wolf->data()->constEnd() - 1)->key, double(day + 10));
}

void TestModel::reset_during_a_run() {
    WindowFixture f;
    bool pressed = false;
    connect(f->statusbar, &QStatusBar::messageChanged, f.w.get(), [&](const QString& m) {
        if (!pressed && m.startsWith("Day:3 - ")) {
            // Set before the clicks, since both change the status line and so call this handler
            // again from inside itself. The refusal is added to the end of the Day:3 line, which
            // would match once more.
            pressed = true;
            f->btn_next_day->click();  // refused: a step is running
            QVERIFY(f.status().endsWith(" / 正在运行,请先停止"));
            f->btn_reset->click();
        }
    });
    f.run("100");
    // The reset takes the record back to day 0, but the press still does the day that was next.
    // Its fourth day becomes day 1 of the new record, hence "Day:1 - 4/100".
    QCOMPARE(f->state.day_cnt, 1);  // one more day from the reset state
    QVERIFY2(f.status().startsWith("Day:1 - 4/100 "), qPrintable(f.status()));
    QVERIFY(f.status().endsWith(" / 推演已停止"));
    QCOMPARE(f->state.sheep_num_list[0], 9990.0);
    CHECK_INVARIANTS(f->state);
}

// At day 0 a press reads the initial column again unless observed series are loaded, while the
// rates are read in both cases. So E keeps the 10 it had although the field says 20, and the new
// rate of 0 is in force from day 1.
void TestModel::observed_data_prevent_the_automatic_reset() {
    WindowFixture f;
    f->state.con_num_list = {1, 2, 3};
    f->state.cure_num_list = {0, 0, 0};
    f->state.death_num_list = {0, 0, 0};
    f->txt_dog->setText("20");  // not read again
    f->txt_see->setText("0");   // read again
    f.run("1");
    QCOMPARE(f->state.dog_num_list[0], 10.0);
    QCOMPARE(f->state.see_rato_list[1], 0.0);
    QCOMPARE(f->state.con_num_list.size(), 3);
}

// ---- field rules ----

void TestModel::field_rules_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("colour");
    QTest::addColumn<QStringList>("fields");  // name=text pairs to check afterwards
    QTest::addColumn<QString>("rate");        // "sigma", "alpha", "lambda" or none
    QTest::addColumn<double>("value");
    // A refused sigma is replaced together with its partner, the mean latent days: 1 / 0.25 = 4,
    // so the two fields never contradict each other here.
    QTest::newRow("sigma zero") << "txt_hunt"
                                << "0"
                                << "发病率(σ)应大于0,已重置为0.25"
                                << "red" << QStringList{"txt_hunt=0.25", "txt_hunt_day=4.000"}
                                << "sigma" << 0.25;
    // The partner field shows 0.333, but the state has to hold 1 / 3 unrounded: a rate read back
    // from the shown text would fail the comparison.
    QTest::newRow("latent days three") << "txt_hunt_day"
                                       << "3"
                                       << ""
                                       << "" << QStringList{"txt_hunt=0.333"} << "sigma" << 1 / 3.0;
    QTest::newRow("latent days zero")
        << "txt_hunt_day"
        << "0"
        << "平均潜伏期应大于0天,已重置为4天"
        << "red" << QStringList{"txt_hunt_day=4.00", "txt_hunt=0.250"} << "sigma" << 0.25;
    QTest::newRow("gamma sets the delay") << "txt_escape"
                                          << "0.3"
                                          << ""
                                          << "" << QStringList{"txt_end_delay=3 "} << "" << 0.0;
    // With a gamma of 0 the delay field keeps its 20, where 0.3 rewrites it.
    QTest::newRow("gamma zero keeps the delay")
        << "txt_escape"
        << "0"
        << ""
        << "" << QStringList{"txt_end_delay=20"} << "" << 0.0;
    QTest::newRow("alpha above 1")
        << "txt_escape_success"
        << "1.2"
        << "治/自愈率不能大于1,最大为1"
        << "black" << QStringList{"txt_escape_success=1", "txt_unescape=0.000"} << "alpha" << 1.0;
    QTest::newRow("alpha below 0")
        << "txt_escape_success"
        << "-0.5"
        << "治/自愈率不能大于1,最大为1"
        << "black" << QStringList{"txt_escape_success=1", "txt_unescape=0.000"} << "alpha" << 1.0;
    // The two shares add up to 1, so 0.7 gives 1 - 0.7 = 0.300. The edited field keeps the text as
    // typed; its partner is written with three decimals.
    QTest::newRow("alpha") << "txt_escape_success"
                           << "0.7"
                           << ""
                           << "" << QStringList{"txt_unescape=0.300"} << "alpha" << 0.7;
    QTest::newRow("beta below 0") << "txt_unescape"
                                  << "-0.1"
                                  << "死亡率为介于0到1之间的数"
                                  << "black"
                                  << QStringList{"txt_unescape=0", "txt_escape_success=1.000"}
                                  << "alpha" << 1.0;
    QTest::newRow("beta") << "txt_unescape"
                          << "0.25"
                          << ""
                          << "" << QStringList{"txt_escape_success=0.750"} << "alpha" << 0.75;
    QTest::newRow("lambda") << "txt_see"
                            << "0.3"
                            << "该参数下，病毒携带者人均感染率为1.500"
                            << "black" << QStringList{} << "lambda" << 0.3;
    QTest::newRow("day field") << "txt_sim_day"
                               << "x"
                               << "推演天数应为整数"
                               << "red" << QStringList{} << "" << 0.0;
    // A text that is no number changes only the status line: the partner field keeps its 0.2 and
    // the state its alpha of 0.8.
    QTest::newRow("alpha not a number")
        << "txt_escape_success"
        << "abc"
        << "传播参数设置有误,请检查"
        << "red" << QStringList{"txt_unescape=0.2"} << "alpha" << 0.8;
    // 1e400 has the form of a number but lies beyond the range of a double. It is refused like a
    // word, so no infinite rate gets into the state.
    QTest::newRow("sigma out of range") << "txt_hunt"
                                        << "1e400"
                                        << "传播参数设置有误,请检查"
                                        << "red" << QStringList{"txt_hunt_day=5"} << "sigma" << 0.2;
}

// The "before" line serves as a marker: an empty status in the row means that the rule must leave
// the line alone. An empty colour or rate skips that check. Pairs such as txt_hunt=0.333 are split
// at the equals sign into object name and expected text.
void TestModel::field_rules() {
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(QString, status);
    QFETCH(QString, colour);
    QFETCH(QStringList, fields);
    QFETCH(QString, rate);
    QFETCH(double, value);
    WindowFixture f;
    f->info("before");
    f.finish(f->findChild<QLineEdit*>(field), text);
    QCOMPARE(f.status(), status.isEmpty() ? QString("before") : status);
    if (!colour.isEmpty()) QCOMPARE(f.colour(), "color:" + colour);
    for (const QString& pair : fields) {
        const QStringList kv = pair.split('=');
        QCOMPARE(f->findChild<QLineEdit*>(kv[0])->text(), kv[1]);
    }
    const ModelState& s = f->state;
    if (rate == "sigma") QCOMPARE(s.hunt_rato, value);
    if (rate == "alpha") QCOMPARE(s.escape_success_rato, value);
    if (rate == "lambda") QCOMPARE(s.see_rato, value);
}

void TestModel::gain_rules_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("gain");
    QTest::addColumn<QString>("base");  // gamma or alpha field text
    QTest::addColumn<double>("stored");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("colour");
    QTest::addColumn<QString>("shown");
    const QString k2cap =
        "加强不能使得移除率大于1,如果考虑大于1,如潜伏期内也能一定程度处理,请减小潜伏期,现为最大值";
    QTest::newRow("k2 default") << "chk_help_escape"
                                << "txt_escape_ga"
                                << "1.2"
                                << "0.1" << 1.2 << "before"
                                << "black"
                                << "1.2";
    // The cap keeps gamma times the gain at 1 or below: 1 / 0.1 = 10, so the 20 becomes 10 in the
    // state and in the field.
    QTest::newRow("k2 capped") << "chk_help_escape"
                               << "txt_escape_ga"
                               << "20"
                               << "0.1" << 10.0 << k2cap << "black"
                               << "10.000";
    QTest::newRow("k2 below 1") << "chk_help_escape"
                                << "txt_escape_ga"
                                << "0.8"
                                << "0.1" << 0.8 << "推荐该参数大于1"
                                << "red"
                                << "0.8";
    // A gamma of 0 gives no cap to work out, as it would be 1 / 0. The gain in force is then 1,
    // while the field keeps what was typed.
    QTest::newRow("k2 zero gamma") << "chk_help_escape"
                                   << "txt_escape_ga"
                                   << "1.2"
                                   << "0" << 1.0 << "传播参数设置有误,请检查"
                                   << "red"
                                   << "1.2";
    QTest::newRow("k3 capped") << "chk_help_escape_success"
                               << "txt_escape_success_ga"
                               << "1.5"
                               << "0.8" << 1.25 << "治愈率增益不能使之大于1,现为最大值"
                               << "black"
                               << "1.250";
    // 1 / 4 = 0.25 is below the typed 0.5, so the cap cuts even a gain under 1, and its message is
    // the one shown.
    QTest::newRow("k3 below 1 and capped") << "chk_help_escape_success"
                                           << "txt_escape_success_ga"
                                           << "0.5"
                                           << "4" << 0.25 << "治愈率增益不能使之大于1,现为最大值"
                                           << "black"
                                           << "0.250";
    QTest::newRow("k3 not a number") << "chk_help_escape_success"
                                     << "txt_escape_success_ga"
                                     << "x"
                                     << "0.8" << 1.0 << "传播参数设置有误,请检查"
                                     << "red"
                                     << "x";
}

void TestModel::gain_rules() {
    QFETCH(QString, box);
    QFETCH(QString, field);
    QFETCH(QString, gain);
    QFETCH(QString, base);
    QFETCH(double, stored);
    QFETCH(QString, status);
    QFETCH(QString, colour);
    QFETCH(QString, shown);
    WindowFixture f;
    auto* gain_field = f->findChild<QLineEdit*>(field);
    QVERIFY(gain_field->isReadOnly());
    // setText leaves out the rules that finishing an edit would apply, so an alpha of 4 reaches
    // the cap as typed instead of being turned into 1 first.
    gain_field->setText(gain);
    (box == "chk_help_escape" ? f->txt_escape : f->txt_escape_success)->setText(base);
    f->info("before");
    // Checking the box applies the gain at once, without a day being run, and unlocks the field
    // for later edits.
    f->findChild<QCheckBox*>(box)->setChecked(true);
    QCOMPARE(f.status(), status);
    QCOMPARE(f.colour(), "color:" + colour);
    QCOMPARE(gain_field->text(), shown);
    QVERIFY(!gain_field->isReadOnly());
    QCOMPARE(box == "chk_help_escape" ? f->state.escape_rato_k : f->state.escape_success_rato_k,
             stored);
    // switched off again: gain 1, field read-only, its text kept
    f->findChild<QCheckBox*>(box)->setChecked(false);
    QCOMPARE(box == "chk_help_escape" ? f->state.escape_rato_k : f->state.escape_success_rato_k,
             1.0);
    QVERIFY(gain_field->isReadOnly());
    QCOMPARE(gain_field->text(), shown);
}

// At gamma 0.5 a gain of 5 gives 2.5, above 1, yet the edit of gamma leaves the gain alone. The
// next day's step brings it down to 1 / 0.5 = 2 in the state, the field and the record of that
// day.
void TestModel::gamma_change_caps_k2_at_the_next_step() {
    WindowFixture f;
    f->txt_escape_ga->setText("5");
    f->chk_help_escape->setChecked(true);
    QCOMPARE(f->state.escape_rato_k, 5.0);
    f.finish(f->txt_escape, "0.5");
    QCOMPARE(f->state.escape_rato_k, 5.0);
    f.run("1");
    QCOMPARE(f->state.escape_rato_k, 2.0);
    QCOMPARE(f->txt_escape_ga->text(), QString("2.000"));
    QCOMPARE(f->state.escape_rato_k_list[1], 2.0);
}

void TestModel::isolation_box() {
    WindowFixture f;
    QVERIFY(f->txt_see_shelf->isReadOnly());
    f->info("before");
    f->chk_shelf->setChecked(true);
    QCOMPARE(f->state.shelf_rato, 0.7);
    QCOMPARE(f.status(), QString("before / 隔离强度(k1)已更新"));
    QVERIFY(!f->txt_see_shelf->isReadOnly());
    // A strength of 1 stops infection altogether, so S stays at 9990 through the five days. The
    // field takes this edit only while the box is checked; clearing the box sets the strength in
    // force back to 0.
    f.finish(f->txt_see_shelf, "1");
    f.run("5");
    for (int d = 1; d <= 5; ++d) QCOMPARE(f->state.sheep_num_list[d], 9990.0);  // no infections
    f->chk_shelf->setChecked(false);
    QCOMPARE(f->state.shelf_rato, 0.0);
    QVERIFY(f->txt_see_shelf->isReadOnly());
}

// ---- population columns ----

void TestModel::total_follows_its_parts() {
    WindowFixture f;
    // A changed part moves the total: 9990 + 20 = 10010. A changed total is met by S alone: 10100
    // - 20 = 10080. When the text is no number, the field that would have followed keeps its own.
    f.finish(f->txt_dog, "20");
    QCOMPARE(f->txt_total->text(), QString("10010.0"));
    f.finish(f->txt_total, "10100");
    QCOMPARE(f->txt_sheep->text(), QString("10080.0"));
    f.finish(f->txt_sheep, "abc");
    QCOMPARE(f.status(), QString("数据有误"));
    QCOMPARE(f.colour(), QString("color:black"));
    QCOMPARE(f->txt_total->text(), QString("10100"));
    f.finish(f->txt_total, "many");
    QCOMPARE(f.status(), QString("数据有误"));
    QCOMPARE(f.colour(), QString("color:red"));
    QCOMPARE(f->txt_sheep->text(), QString("abc"));
}

void TestModel::cumulative_display_and_totals() {
    WindowFixture f;
    f->txt_wolf->setText("12");
    f->txt_lion->setText("3");
    f->txt_die->setText("1");
    f->true_wolf_num = false;  // the I row holds I'
    f.finish(f->txt_lion, "3");
    QCOMPARE(f->txt_total->text(), QString("10012.0"));  // 9990 + 10 + 12: H is inside I'
    f->btn_reset->click();
    QCOMPARE(f->state.wolf_num, 8.0);
    QCOMPARE(f->state.remove_num, 4.0);
    QCOMPARE(f->state.wolf_num_list2[0], 12.0);
    CHECK_INVARIANTS(f->state);
}

// The button converts the text of the initial column: 5 + 2 + 1 = 8.000, and back 8 - 2 - 1 =
// 5.000. It needs H and D as numbers for this, which is why a bad H stops the change of mode. The
// button's label follows lang as it stands at the click.
void TestModel::toggle_between_i_and_cumulative() {
    WindowFixture f;
    f->txt_wolf->setText("5");
    f->txt_lion->setText("2");
    f->txt_die->setText("1");
    f->btn_wolf_change->click();
    QCOMPARE(f->txt_wolf->text(), QString("8.000"));
    QCOMPARE(f.status(), QString("将显示累积的感染人数,包含了移除者R(治愈H+死亡D)"));
    QCOMPARE(f->btn_wolf_change->text(), QString("累积确感(I`)"));
    QVERIFY(!f->true_wolf_num);
    f->lang = "en";
    f->btn_wolf_change->click();
    QCOMPARE(f->txt_wolf->text(), QString("5.000"));
    QCOMPARE(f->btn_wolf_change->text(), QString("Infective(I)"));
    QCOMPARE(f.status(), QString("将显示确定的感染人数,不包含移除者R(治愈者H+死亡者D)"));
    f->btn_wolf_change->click();
    QCOMPARE(f->btn_wolf_change->text(), QString("Infective`(I`)"));
    // a field that is not a number keeps the mode
    f->txt_lion->setText("?");
    f->btn_wolf_change->click();
    QCOMPARE(f.status(), QString("人数设置不正确"));
    QVERIFY(!f->true_wolf_num);
    QCOMPARE(f->state.wolf_num, 0.0);  // the state is never touched
}

void TestModel::live_editing_with_patterns_data() {
    QTest::addColumn<int>("warm_up");   // days run before the edit
    QTest::addColumn<QString>("text");  // typed into txt_sheep_2
    QTest::addColumn<QString>("shown");
    QTest::addColumn<double>("s");  // S recorded on the day after the edit
    // The +10 acts before the day's step: S is 10000 among 10010 persons, infections are 0.231 *
    // 10 * 10000 / 10010 = 2.3077, and 9997.6923 remain. The pattern stays in the field behind the
    // new value, ready to act again the next day.
    QTest::newRow("plus ten") << 0 << "9990.000 +10"
                              << "9997.692 +10" << 9997.6923;
    // 9990 * 1.01 = 10089.9 before the step; less 2.3077 infections this gives 10087.592.
    QTest::newRow("one per cent") << 0 << "9990.000 *1.01"
                                  << "10087.592 *1.01" << 10087.5923;
    // at day 0 the automatic reset rewrites a plain value, so this edit comes after a day
    QTest::newRow("plain value") << 1 << "5000"
                                 << "4997.163" << 4997.163;
}

void TestModel::live_editing_with_patterns() {
    QFETCH(int, warm_up);
    QFETCH(QString, text);
    QFETCH(QString, shown);
    QFETCH(double, s);
    WindowFixture f;
    if (warm_up > 0) f.run(QString::number(warm_up));
    f->chk_update_current->setChecked(true);
    QVERIFY(!f->txt_sheep_2->isReadOnly());
    f->txt_sheep_2->setText(text);
    f.run("1");
    QCOMPARE(f->txt_sheep_2->text(), shown);
    const double got = f->state.sheep_num_list[warm_up + 1];
    QVERIFY2(std::fabs(got - s) < 1e-3, qPrintable(QString::number(got, 'f', 5)));
    CHECK_INVARIANTS(f->state);
}

void TestModel::live_editing_bad_expression_stops_the_run() {
    WindowFixture f;
    f.run("3");
    f->chk_update_current->setChecked(true);
    f->txt_die_2->setText("0.000 +1");
    f.run("2");
    QVERIFY(f->state.die_num_list[4] > 1);  // one more person at the start of every day
    QVERIFY(f->state.die_num_list[5] > f->state.die_num_list[4] + 1);
    QCOMPARE(f->txt_total_2->text(), fmt_fixed(10000 - f->state.die_num, 3));
    // Two points in a row make no number, so the press ends before its first day: day_cnt stays at
    // the 5 days already run.
    f->txt_dog_2->setText("12..5");
    f.run("5");
    QCOMPARE(f->state.day_cnt, 5);
    // The fixture keeps the dialog call as text, with kind, title and message parted by bars, so
    // the test can compare it in one go.
    QCOMPARE(f.dialogs->calls.last(), QString("critical|参数错误导致停止|请检查人群参数的设置"));
    QCOMPARE(f.status(), QString("动态修改参数错误"));
    QVERIFY(f->state.is_stop);
    CHECK_INVARIANTS(f->state);
    // H is read and stored before a bad D: R follows the H now held
    f->txt_dog_2->setText("12.5");
    f->txt_lion_2->setText("500");
    f->txt_die_2->setText("x");
    f.run("1");
    QCOMPARE(f->state.lion_num, 500.0);
    QCOMPARE(f->state.remove_num, 500.0 + f->state.die_num);
    CHECK_INVARIANTS(f->state);
}

void TestModel::live_editing_in_cumulative_display() {
    WindowFixture f;
    f.run("3");
    f->btn_wolf_change->click();  // show I'
    f->chk_update_current->setChecked(true);
    const double i_before = f->state.wolf_num;
    f->txt_wolf_2->setText("500");
    f->txt_lion_2->setText("100");
    QVERIFY(f->update_hum_par2());
    QCOMPARE(f->state.wolf_num, i_before);
    QCOMPARE(f->state.lion_num, 100.0);
}

// Shares and live editing exclude each other, so checking either box clears the other: a share
// read back as a number of persons would spoil the state. Clearing live editing also takes the
// +0.2 off the text and locks the fields.
void TestModel::normalised_display_switches_live_editing_off() {
    WindowFixture f;
    f->chk_update_current->setChecked(true);
    f.run("1");
    f->txt_sheep_2->setText("9987.692 +0.2");
    f->chk_normlized->setChecked(true);
    QVERIFY(!f->chk_update_current->isChecked());
    QCOMPARE(f->txt_sheep_2->text(), QString("9987.692 "));
    for (QLineEdit* e :
         {f->txt_total_2, f->txt_sheep_2, f->txt_dog_2, f->txt_wolf_2, f->txt_lion_2, f->txt_die_2})
        QVERIFY(e->isReadOnly());
    f->chk_update_current->setChecked(true);
    QVERIFY(!f->chk_normlized->isChecked());
    f.run("1");
    // A single decimal point shows that the field holds one number and no pattern behind it.
    QCOMPARE(f->txt_sheep_2->text().count('.'), 1);
}

// ---- rollback ----

void TestModel::rollback_data() {
    QTest::addColumn<int>("simulated");
    QTest::addColumn<QString>("back");
    QTest::addColumn<int>("day_cnt");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("colour");
    const QString refused = "回退天数有误:应为1到当前天数之间的整数";
    QTest::newRow("three of ten") << 10 << "3" << 7 << "数据回退到3天前"
                                  << "red";
    QTest::newRow("all ten") << 10 << "10" << 0 << "数据回退到10天前"
                             << "red";
    // A fraction is cut off and not rounded: 2.9 goes back 2 days, to day 8, and the message names
    // the 2.
    QTest::newRow("truncated") << 10 << "2.9" << 8 << "数据回退到2天前"
                               << "red";
    QTest::newRow("too many") << 10 << "11" << 10 << refused << "red";
    QTest::newRow("zero") << 10 << "0" << 10 << refused << "red";
    QTest::newRow("negative") << 10 << "-1" << 10 << refused << "red";
    // The allowed range runs from 1 to the current day, so at day 0 it is empty and no count is
    // accepted.
    QTest::newRow("at day 0") << 0 << "1" << 0 << refused << "red";
    QTest::newRow("not a number") << 10 << "abc" << 10 << refused << "red";
    // 1e300 is a valid number but fits no int. Its size has to be judged before the conversion,
    // which C++ leaves undefined for such a value.
    QTest::newRow("huge") << 10 << "1e300" << 10 << refused << "red";
}

void TestModel::rollback() {
    QFETCH(int, simulated);
    QFETCH(QString, back);
    QFETCH(int, day_cnt);
    QFETCH(QString, status);
    QFETCH(QString, colour);
    WindowFixture f;
    if (simulated > 0) f.run(QString::number(simulated));
    // A full copy from before the click, from which the expected values are cut. Going back to day
    // 7 keeps mid(0, 8), the days 0 to 7.
    const ModelState before = f->state;
    const QString shown_before = f->txt_sheep_2->text();
    f->txt_sim_day->setText(back);
    f->btn_back->click();
    QCOMPARE(f.status(), status);
    QCOMPARE(f.colour(), "color:" + colour);
    const ModelState& s = f->state;
    QCOMPARE(s.day_cnt, day_cnt);
    QCOMPARE(s.sheep_num_list, before.sheep_num_list.mid(0, day_cnt + 1));
    QCOMPARE(s.sheep_num, before.sheep_num_list[day_cnt]);
    QCOMPARE(s.die_num, before.die_num_list[day_cnt]);
    QCOMPARE(s.remove_num, before.remove_num_list[day_cnt]);
    // The row's status tells the two outcomes apart, as the colour is red for both. A rollback
    // writes S with three decimals; a refused one leaves the field as it was.
    const bool moved = status.startsWith("数据回退到");
    QCOMPARE(f->txt_sheep_2->text(), moved ? fmt_fixed(s.sheep_num, 3) : shown_before);
    QCOMPARE(f->txt_sim_day->text(), back);
    CHECK_INVARIANTS(s);
}

// Back 4 from day 10 is day 6, and four more days reach day 10 again. The series can match only if
// the rollback restores the recorded numbers unrounded and leaves nothing of the days taken back.
void TestModel::rollback_then_rerun_gives_the_same_series() {
    WindowFixture first, again;
    first.run("10");
    again.run("10");
    again->txt_sim_day->setText("4");
    again->btn_back->click();
    again.run("4");
    QCOMPARE(record_difference(first->state, again->state), QString());
    // a running step refuses the rollback
    again->state.is_stop = false;
    again->btn_back->click();
    QCOMPARE(again->state.day_cnt, 10);
    again->state.is_stop = true;
}

// The 0.5 typed after the run stays in force, while the record keeps 0.231 for days 0 to 5, six
// entries. Observed data are not cut to the day reached. The total shows persons again, 10,000
// less the dead, although shares had been switched on.
void TestModel::rollback_keeps_rates_and_shows_persons() {
    WindowFixture f;
    f.run("10");
    f.finish(f->txt_see, "0.5");
    f->chk_normlized->setChecked(true);
    f->state.con_num_list = {5, 6};
    f->txt_sim_day->setText("5");
    f->btn_back->click();
    QCOMPARE(f->state.see_rato, 0.5);
    QCOMPARE(f->state.see_rato_list.toVector(), QVector<double>(6, 0.231));
    QCOMPARE(f->txt_total_2->text(), fmt_fixed(10000 - f->state.die_num, 3));
    QCOMPARE(f->state.con_num_list, (QVector<double>{5, 6}));
    CHECK_INVARIANTS(f->state);
}

// Gives the program its main and the application object that widgets need. The class with Q_OBJECT
// stands in a .cpp file, so its .moc has to be included at the end.
QTEST_MAIN(TestModel)
#include "test_model.moc"
