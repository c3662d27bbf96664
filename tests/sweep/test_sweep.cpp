#include <qcustomplot.h>
#include <QtTest>
#include <cmath>
#include <cstring>

#include "chart/chart_canvas.h"
#include "common/independent_model.h"
#include "common/memory_limit.h"
#include "common/record_difference.h"
#include "common/shown_window.h"
#include "common/text_format.h"
#include "common/window_fixture.h"
#include "sweep/fit_uncertainty.h"
#include "sweep/grid.h"
#include "sweep/grid_scan.h"
#include "sweep/refine.h"
#include "sweep/result_grid.h"
#include "sweep/swept_rates.h"
#include "window/results_plot.h"

Q_DECLARE_METATYPE(QMessageBox::StandardButton)

namespace {

enum Column { col_update, col_name, col_range, col_times, col_step, col_now, col_done };

// Observed data made by the model itself with known rates: days 0 .. days-1.
void observe_run(MyMainWindow& w, double lambda, double gamma, int days, double alpha = 0.8) {
    WindowFixture truth;
    truth->txt_see->setText(fmt_fixed(lambda, 3));
    truth->txt_escape->setText(fmt_fixed(gamma, 3));
    truth->txt_escape_success->setText(fmt_fixed(alpha, 3));
    truth.run(QString::number(days - 1));
    ModelState& s = w.state;
    s.con_num_list = truth->state.wolf_num_list2;
    s.cure_num_list = truth->state.lion_num_list;
    s.death_num_list = truth->state.die_num_list;
    s.con_increase_list.clear();
    for (int k = 1; k < s.con_num_list.size(); ++k)
        s.con_increase_list << s.con_num_list[k] - s.con_num_list[k - 1];
}

// Forty days the model made at λ = 0.237, γ = 0.083, the confirmed and cured shifted by a
// fixed pattern of up to ±spread.
void observe_noisy(MyMainWindow& w, double spread) {
    observe_run(w, 0.237, 0.083, 40);
    ModelState& s = w.state;
    for (int d = 1; d < 40; ++d) {
        const double share = 1 + spread * ((d * 7) % 5 - 2) / 2.0;
        s.con_num_list[d] *= share;
        s.cure_num_list[d] *= 2 - share;
    }
}

// A row of the variable table as the entry fields and "添加" make it.
void add_row(MyMainWindow& w, int chooser, const QString& range, const QString& times,
             bool update = false) {
    w.cbx_var_list->setCurrentIndex(chooser);
    w.txt_var_range->setText(range);
    w.txt_var_times->setText(times);
    w.btn_add->click();
    const int row = w.table_var_info->rowCount() - 1;
    w.table_var_info->item(row, col_update)->setCheckState(update ? Qt::Checked : Qt::Unchecked);
}

// The fit of λ and γ on a 5 × 5 grid to the forty days the model made at λ = 0.237, γ = 0.083,
// points of `days` days.
void grid_of_the_made_outbreak(MyMainWindow& w, const QString& days = "39") {
    observe_run(w, 0.237, 0.083, 40);
    add_row(w, 0, "0.1:0.5", "5");
    add_row(w, 2, "0.02:0.2", "5");
    w.txt_sweep_days->setText(days);
}

QString cell(MyMainWindow& w, int row, int column) {
    return w.table_var_info->item(row, column)->text();
}

}  // namespace

class TestSweep : public QObject {
    Q_OBJECT

  private slots:
    void range_count_and_step_data();
    void range_count_and_step();
    void typed_count_stays();
    void adding_and_deleting_rows();
    void empty_table_refused_before_anything_changes();
    void showing_and_hiding_the_panel();

    void one_row_of_three();
    void two_rows_in_grid_order();
    void pause_and_continue_data();
    void pause_and_continue();
    void pause_during_the_last_point_is_a_pause();
    void progress_goes_on_over_a_pause();
    void pause_answers_with_every_box_clear();
    void points_on_the_model_match_the_press();
    void pause_then_stop_and_idle_presses();
    void questions_at_ten_observed_days_data();
    void questions_at_ten_observed_days();
    void statistics_only_without_observed_data();
    void scan_only_with_four_rows();
    void bad_cells_and_fields_do_not_start_data();
    void bad_cells_and_fields_do_not_start();

    void fit_recovers_known_rates();
    void boundary_check_data();
    void boundary_check();
    void beta_row_and_equal_errors();
    void stopped_sweep_applies_its_best();
    void no_optimum_applies_nothing();
    void results_plot();
    void result_choosers_keep_what_was_chosen();
    void results_plot_legend_data();
    void results_plot_legend();
    void sweep_refused_while_a_press_runs();
    void rows_of_a_running_sweep_stay();
    void points_that_no_longer_fit_end_the_sweep();
    void memory_failing_in_the_sweeps_bookkeeping();
    void grids_past_counting_refused();
    void refine_finds_the_rates_the_data_were_made_with();
    void stop_while_the_ranges_are_worked_out();
    void scenarios_take_the_fit_s_spread();
    void refine_from_an_optimum_on_the_boundary();
    void undo_of_an_applied_fit_data();
    void undo_of_an_applied_fit();
    void fit_results_panel();
    void table_cells_whole_and_steps_follow();
    void band_goes_with_a_rollback_past_the_start();
    void refine_refused_data();
    void refine_refused();
    void refine_stopped_keeps_its_best_data();
    void refine_stopped_keeps_its_best();
    void results_plot_edges();

    void grid_scores_do_not_depend_on_order();
    void overflowing_point_scores_nan();
    void refined_error_is_the_applied_runs();
    void legend_leaves_the_band_seen();
    void optimiser_failure_keeps_the_grid_optimum();
};

void TestSweep::range_count_and_step_data() {
    QTest::addColumn<QString>("edit");  // the field whose edit finishes
    QTest::addColumn<QString>("range");
    QTest::addColumn<QString>("times");
    QTest::addColumn<QString>("step");
    QTest::addColumn<QString>("times_after");
    QTest::addColumn<QString>("step_after");
    QTest::addColumn<QString>("status");  // empty: untouched
    QTest::newRow("count 1") << "times"
                             << "0:0.5"
                             << "1"
                             << "9"
                             << "2"
                             << "0.500"
                             << "";
    QTest::newRow("count 0") << "range"
                             << "0:0.5"
                             << "0"
                             << "9"
                             << "2"
                             << "0.500"
                             << "";
    QTest::newRow("count 10") << "range"
                              << "0:0.5"
                              << "10"
                              << "9"
                              << "10"
                              << "0.056"
                              << "";
    QTest::newRow("three pieces are no range") << "range"
                                               << "0:0.5:7"
                                               << "6"
                                               << "9"
                                               << "6"
                                               << "9"
                                               << "扫描范围有误:应为冒号隔开的两个数,如0:0.5";
    QTest::newRow("bad range") << "range"
                               << "0-0.5"
                               << "10"
                               << "9"
                               << "10"
                               << "9"
                               << "扫描范围有误:应为冒号隔开的两个数,如0:0.5";
    QTest::newRow("bad count") << "times"
                               << "0:0.5"
                               << "ten"
                               << "9"
                               << "ten"
                               << "9"
                               << "扫描次数有误:应为数字";
    QTest::newRow("step gives count") << "step"
                                      << "0:0.3"
                                      << "9"
                                      << "0.1"
                                      << "3"
                                      << "0.1"
                                      << "";
    QTest::newRow("step beyond the range") << "step"
                                           << "0:0.5"
                                           << "9"
                                           << "1"
                                           << "2"
                                           << "0.500"
                                           << "";
    QTest::newRow("step not shown as spacing") << "step"
                                               << "0:0.5"
                                               << "9"
                                               << "0.2"
                                               << "3"
                                               << "0.2"
                                               << "";
    QTest::newRow("step zero") << "step"
                               << "0:0.5"
                               << "9"
                               << "0"
                               << "9"
                               << "0"
                               << "扫描间隔有误:范围与间隔应为数字,且间隔不能为0";
}

void TestSweep::range_count_and_step() {
    QFETCH(QString, edit);
    QFETCH(QString, range);
    QFETCH(QString, times);
    QFETCH(QString, step);
    QFETCH(QString, times_after);
    QFETCH(QString, step_after);
    QFETCH(QString, status);
    WindowFixture f;
    f->info("before");
    f->txt_var_range->setText(range);
    f->txt_var_times->setText(times);
    f->txt_var_interval->setText(step);
    QLineEdit* field = edit == "range"   ? f->txt_var_range
                       : edit == "times" ? f->txt_var_times
                                         : f->txt_var_interval;
    emit field->editingFinished();
    QCOMPARE(f->txt_var_times->text(), times_after);
    QCOMPARE(f->txt_var_interval->text(), step_after);
    QCOMPARE(f.status(), status.isEmpty() ? QString("before") : status);
    if (!status.isEmpty()) QCOMPARE(f.colour(), QString("color:red"));
}

// Typed as a person types it: γ, range, count 9, Tab to the step, a click on 添加. Leaving the
// step field that shows the count's rounded step keeps the count.
void TestSweep::typed_count_stays() {
    WindowFixture f;
    f->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.w.get()));
    f->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(f.w.get()));
    f->cbx_var_list->setCurrentIndex(2);
    f->txt_var_range->setFocus();
    f->txt_var_range->selectAll();
    QTest::keyClicks(f->txt_var_range, "0.02:0.2");
    QTest::keyClick(f->txt_var_range, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), f->txt_var_times);
    f->txt_var_times->selectAll();
    QTest::keyClicks(f->txt_var_times, "9");
    QTest::keyClick(f->txt_var_times, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), f->txt_var_interval);
    QCOMPARE(f->txt_var_interval->text(), QString("0.023"));  // 0.0225 shown rounded
    QTest::mouseClick(f->btn_add, Qt::LeftButton);
    QCOMPARE(QApplication::focusWidget(), f->btn_add);
    QCOMPARE(f->txt_var_times->text(), QString("9"));
    const int row = f->table_var_info->rowCount() - 1;
    QCOMPARE(cell(*f.w, row, col_times), QString("9"));
    QCOMPARE(cell(*f.w, row, col_range), QString("0.02:0.2"));
    // a step the user types still sets the count: 0.05 over 0.18 is 3 steps, 4 values
    f->txt_var_interval->setFocus();
    f->txt_var_interval->selectAll();
    QTest::keyClicks(f->txt_var_interval, "0.05");
    QTest::keyClick(f->txt_var_interval, Qt::Key_Tab);
    QCOMPARE(f->txt_var_times->text(), QString("4"));
    f->txt_var_interval->setFocus();
    QTest::keyClick(f->txt_var_interval, Qt::Key_Tab);  // left again unchanged
    QCOMPARE(f->txt_var_times->text(), QString("4"));
}

void TestSweep::adding_and_deleting_rows() {
    WindowFixture f;
    QTableWidget* t = f->table_var_info;
    QCOMPARE(t->columnCount(), 7);
    QCOMPARE(f->cbx_var_list->count(), 3);
    f->cbx_var_list->setCurrentIndex(0);
    f->btn_add->click();
    QCOMPARE(t->rowCount(), 1);
    QCOMPARE(t->item(0, col_update)->checkState(), Qt::Checked);
    QStringList row;
    for (int c = col_name; c <= col_done; ++c) row << cell(*f.w, 0, c);
    QCOMPARE(row, (QStringList{"I(λ)", "0:0.5", "10", "0.5", "0", "0"}));
    f->btn_add->click();  // the same entry again: its mark accumulates
    QCOMPARE(cell(*f.w, 1, col_name), QString("*I(λ)"));
    QCOMPARE(f->cbx_var_list->itemText(0), QString("**I(λ)"));
    for (int k = 0; k < 3; ++k) {
        f->cbx_var_list->setCurrentIndex(1 + k % 2);
        f->btn_add->click();
    }
    QCOMPARE(t->rowCount(), 5);
    f->cbx_var_list->setCurrentIndex(2);
    f->txt_var_range->setText("0:9");
    f->btn_add->click();  // a sixth replaces the fifth
    QCOMPARE(t->rowCount(), 5);
    QCOMPARE(cell(*f.w, 4, col_range), QString("0:9"));
    QCOMPARE(cell(*f.w, 3, col_range), QString("0:0.5"));

    t->setCurrentCell(0, col_update);
    f->btn_del->click();
    QCOMPARE(f.status(), QString("请先选择要删除的行"));
    QCOMPARE(f.colour(), QString("color:red"));
    QCOMPARE(t->rowCount(), 5);
    t->setCurrentCell(0, col_name);
    f->btn_del->click();
    QCOMPARE(f.status(), QString("已删除第1行"));
    QCOMPARE(f.colour(), QString("color:black"));
    QCOMPARE(t->rowCount(), 4);
    QCOMPARE(cell(*f.w, 0, col_name), QString("*I(λ)"));
    t->setCurrentCell(2, col_range);
    f->btn_del->click();
    QCOMPARE(f.status(), QString("已删除第3行"));
    QCOMPARE(t->rowCount(), 3);
    QCOMPARE(cell(*f.w, 2, col_range), QString("0:9"));  // the third row went, the last moved up
    t->setCurrentCell(-1, -1);
    f->btn_del->click();
    QCOMPARE(f.status(), QString("请先选择要删除的行"));
    QCOMPARE(f.colour(), QString("color:red"));
    QCOMPARE(t->rowCount(), 3);
}

// Start with an empty table and no data: refused at once, no question asked, the live chart
// box and the day field as they were.
void TestSweep::empty_table_refused_before_anything_changes() {
    WindowFixture f;
    f->chk_update->setChecked(true);
    f->txt_sim_day->setText("3");
    f->txt_sweep_days->setText("5");
    f.dialogs->question_answers = {QMessageBox::Yes};
    f->btn_sweep_start->click();
    f.settle();
    QCOMPARE(f.status(), QString("请先在扫描变量表中添加扫描参数"));
    QCOMPARE(int(f.dialogs->question_answers.size()), 1);  // no question was asked
    QVERIFY(f->chk_update->isChecked());
    QCOMPARE(f->txt_sim_day->text(), QString("3"));
    QCOMPARE(f->state.day_cnt, 0);
}

void TestSweep::showing_and_hiding_the_panel() {
    WindowFixture f;
    f->show();
    QCOMPARE(f->gpb_sweep->maximumWidth(), 308);
    f->btn_var_fun->click();
    QCOMPARE(f->gpb_sweep->maximumWidth(), 0);
    QTRY_COMPARE(f->gpb_sweep->width(), 0);
    f->btn_var_fun->click();
    QCOMPARE(f->gpb_sweep->maximumWidth(), 308);  // the width its tables fit
    QTRY_COMPARE(f->gpb_sweep->width(), 308);
    f->btn_var_fun->click();
    QCOMPARE(f->gpb_sweep->maximumWidth(), 0);
}

// ---- the run ----

void TestSweep::one_row_of_three() {
    WindowFixture f;
    observe_run(*f.w, 0.3, 0.1, 40);
    add_row(*f.w, 0, "0.2:0.4", "3");
    QStringList done;
    connect(f->table_var_info, &QTableWidget::itemChanged, f.w.get(), [&](QTableWidgetItem* item) {
        if (item->column() == col_done) done << item->text();
    });
    f->txt_sweep_days->setText("10");
    QStringList said;
    connect(f->statusbar, &QStatusBar::messageChanged, f.w.get(),
            [&](const QString& m) { said << m; });
    TraceLines trace;
    f->btn_sweep_start->click();
    f.settle();
    // the progress cell is set where the window shows it (once a display frame, and at the
    // end): in order, ending at 100 %
    const QStringList steps = {"33.3%", "66.7%", "100.0%"};
    QVERIFY(!done.isEmpty() && done.last() == "100.0%");
    for (int k = 1; k < done.size(); ++k)
        QVERIFY(steps.indexOf(done[k - 1]) >= 0 &&
                steps.indexOf(done[k - 1]) < steps.indexOf(done[k]));
    QCOMPARE(f->sweep.sweep_data_res.size(), 3);
    QVERIFY(!f->chk_update->isChecked());
    QVERIFY(f->state.sweep_stop && !f->state.sweep_pause && !f->sweep.active);
    QCOMPARE(trace.lines.first(), QString("sweep var check"));
    QCOMPARE(trace.lines[1], QString("--------SWEEP DEPTH:0---------"));
    QVERIFY(trace.lines.contains("****Min_diff:" + fmt_fixed(f->sweep.min_diff(), 3) +
                                 " see_rato:0.300 hunt_rato:0.200 escape_rato:0.100 "
                                 "escape_success_rato:0.800 shelf_rato:0.000"));
    // the status line reports the same optimum in the user's words
    QVERIFY2(said.contains("扫描最优:误差" + fmt_fixed(f->sweep.min_diff(), 3) +
                           " λ=0.300 σ=0.200 γ=0.100 α=0.800 k1=0.000"),
             qPrintable(said.join("\n")));
    // the optimum was applied and run once more from the start day
    QCOMPARE(f->txt_see->text(), QString("0.300"));
    QCOMPARE(f->state.day_cnt, 10);
    QCOMPARE(f->txt_sim_day->text(), QString("10"));
    QCOMPARE(cell(*f.w, 0, col_now), QString("0.300"));
    QVERIFY2(f.status().startsWith("最优参数边界检查 / I(λ)不在边界,范围合理 "),
             qPrintable(f.status()));
}

void TestSweep::two_rows_in_grid_order() {
    WindowFixture f;
    observe_run(*f.w, 0.3, 0.1, 40);
    add_row(*f.w, 0, "0.2:0.3", "2");
    add_row(*f.w, 2, "0.05:0.15", "3");
    int outer = 0, inner = 0;
    connect(f->table_var_info, &QTableWidget::itemChanged, f.w.get(), [&](QTableWidgetItem* item) {
        if (item->column() == col_now && item->row() == 0) ++outer;
        if (item->column() == col_now && item->row() == 1) ++inner;
    });
    f->btn_sweep_start->click();
    f.settle();
    const QVector<SweepRecord>& r = f->sweep.sweep_data_res;
    QCOMPARE(r.size(), 6);
    QVector<QPair<double, double>> order;
    for (const SweepRecord& rec : r) order << qMakePair(rec.lambda, rec.gamma);
    QCOMPARE(order,
             (QVector<QPair<double, double>>{
                 {0.2, 0.05}, {0.2, 0.1}, {0.2, 0.15}, {0.3, 0.05}, {0.3, 0.1}, {0.3, 0.15}}));
    // "now" changes at most 2 and 6 times in the run (it is set where the window shows it);
    // the end step writes the optimum, 0.3 (unchanged) and 0.1 (a change)
    QVERIFY(outer >= 1 && outer <= 2);
    QVERIFY(inner >= 1 && inner <= 6 + 1);
    QCOMPARE(cell(*f.w, 0, col_now), QString("0.300"));
    QCOMPARE(cell(*f.w, 1, col_now), QString("0.100"));
    QCOMPARE(f->sweep.var_whole_times, 6);
    QCOMPARE(f->cbx_sweep_x->count(), 2);
    QCOMPARE(f->cbx_sweep_z->itemText(1), QString("拟合度"));
}

void TestSweep::pause_and_continue_data() {
    QTest::addColumn<int>("pause_after");  // the grid point during which "暂停" is clicked
    for (int k = 1; k <= 6; ++k) QTest::newRow(qPrintable(QString("point %1").arg(k))) << k;
}

// The click reaches the sweep where a person's would: in the event handling after a point.
void TestSweep::pause_and_continue() {
    QFETCH(int, pause_after);
    WindowFixture f;
    observe_run(*f.w, 0.3, 0.1, 40);
    add_row(*f.w, 0, "0.2:0.3", "2");
    add_row(*f.w, 2, "0.05:0.15", "3", true);  // events handled after each point
    TraceLines trace;
    trace.hook = [&](const QString& l) {
        if (l.startsWith("--Data res add") && trace.count("--Data res add") == pause_after)
            QMetaObject::invokeMethod(f->btn_sweep_puse, &QPushButton::click, Qt::QueuedConnection);
    };
    f->btn_sweep_start->click();
    f.settle();
    trace.hook = {};
    QCOMPARE(f->sweep.sweep_data_res.size(), pause_after);
    QVERIFY(!f->sweep.active);
    // also after the last point: a pause that finds nothing left holds the end step
    QVERIFY(f->state.sweep_pause && f->state.sweep_stop);
    QCOMPARE(f->btn_sweep_start->text(), QString("继续"));
    QCOMPARE(f->state.day_cnt, 0);  // a pause leaves the model at the start day
    QCOMPARE(trace.count("****Min_diff"), 0);
    f->btn_sweep_start->click();
    f.settle();
    QCOMPARE(trace.count("sweep var check"), 2);
    // every point exactly once, in grid order, and the end step once
    QVector<QPair<double, double>> order;
    for (const SweepRecord& rec : f->sweep.sweep_data_res)
        order << qMakePair(rec.lambda, rec.gamma);
    QCOMPARE(order,
             (QVector<QPair<double, double>>{
                 {0.2, 0.05}, {0.2, 0.1}, {0.2, 0.15}, {0.3, 0.05}, {0.3, 0.1}, {0.3, 0.15}}));
    QCOMPARE(trace.count("****Min_diff"), 1);
    QVERIFY(!f->state.sweep_pause && f->state.sweep_stop);
    QCOMPARE(f->btn_sweep_start->text(), QString("开始"));
    QCOMPARE(f->txt_see->text(), QString("0.300"));  // the optimum applied
    QCOMPARE(f->txt_escape->text(), QString("0.100"));
    // a stop now keeps the finished sweep's results
    f->btn_sweep_stop->click();
    QCOMPARE(f->sweep.sweep_data_res.size(), 6);
}

// Six points of a second each on the clock, a pause of 100 s after the second: after the third
// the sweep has run 3 s and half its days, and the pause counts in neither.
void TestSweep::progress_goes_on_over_a_pause() {
    WindowFixture f;
    observe_run(*f.w, 0.3, 0.1, 40);
    add_row(*f.w, 0, "0.2:0.3", "2");
    add_row(*f.w, 2, "0.05:0.15", "3", true);
    QStringList seen;
    TraceLines trace;
    trace.hook = [&](const QString& l) {
        if (!l.startsWith("--Data res add")) return;
        f.clock->t += 1;
        seen << f->display().message_text().section(" / ", -1);
        if (trace.count("--Data res add") == 2)
            QMetaObject::invokeMethod(f->btn_sweep_puse, &QPushButton::click, Qt::QueuedConnection);
    };
    f->btn_sweep_start->click();
    f.settle();
    f.clock->t += 100;
    f->btn_sweep_start->click();
    f.settle();
    QCOMPARE(seen.value(0), QString("扫描用时0.0秒,预计共0.0秒,已完成16.7%"));
    QCOMPARE(seen.value(1), QString("扫描用时1.0秒,预计共3.0秒,已完成33.3%"));
    QCOMPARE(seen.value(2), QString("扫描用时2.0秒,预计共4.0秒,已完成50.0%"));
    QCOMPARE(seen.size(), 6);
}

// Long points, "暂停" clicked while the last one runs (delivered once its days are done, before
// its rollback): the sweep is held as paused, the window shows the start day, and "继续" runs
// nothing again but the end step.
void TestSweep::pause_during_the_last_point_is_a_pause() {
    WindowFixture f;
    observe_run(*f.w, 0.3, 0.1, 40);
    add_row(*f.w, 2, "0.2:0.3", "2", true);
    f->txt_sweep_days->setText("300000");
    f.dialogs->question_answers = {QMessageBox::Yes, QMessageBox::Yes};
    const QString gamma_text = f->txt_escape->text();
    TraceLines trace;
    int paused_on = -1;
    trace.hook = [&](const QString& l) {
        if (!l.startsWith("--Data res add") || trace.count("--Data res add") != 1) return;
        // the events after the first point post this; it comes in the second point's events
        QTimer::singleShot(0, f.w.get(), [&] {
            QTimer::singleShot(0, f.w.get(), [&] {
                paused_on = f->state.day_cnt;
                f->btn_sweep_puse->click();
            });
        });
    };
    f->btn_sweep_start->click();
    f.settle();
    trace.hook = {};
    QCOMPARE(paused_on, 300000);  // inside the last point, its days run
    QCOMPARE(f->sweep.sweep_data_res.size(), 2);
    QVERIFY(f->state.sweep_pause && f->state.sweep_stop && !f->sweep.active);
    QCOMPARE(f->btn_sweep_start->text(), QString("继续"));
    QVERIFY2(f.status().endsWith(" / 暂停中"), qPrintable(f.status()));
    QCOMPARE(trace.count("****Min_diff"), 0);
    // the window shows the model as it stands: the start day
    QCOMPARE(f->state.day_cnt, 0);
    QCOMPARE(f->txt_escape->text(), gamma_text);
    QCOMPARE(f->state.escape_rato, 0.1);
    QVERIFY(f->canvas_chart->xAxis->range().upper < 100);
    QCOMPARE(f->table_var_sweep->rowCount(), 1);
    QCOMPARE(f->txt_sheep_2->text().trimmed(), f->txt_sheep->text() + ".00");
    // continued: the question again, no point again, the end step once
    f->btn_sweep_start->click();
    f.settle();
    QCOMPARE(trace.count("sweep var check"), 2);
    QCOMPARE(f->sweep.sweep_data_res.size(), 2);
    QCOMPARE(trace.count("****Min_diff"), 1);
    QVERIFY(!f->state.sweep_pause && f->state.sweep_stop);
    QCOMPARE(f->btn_sweep_start->text(), QString("开始"));
    QCOMPARE(f->state.day_cnt, 300000);  // the optimum run from the start day
    QVERIFY(f->canvas_chart->xAxis->range().upper >= 300000);
}

// With every update box clear the sweep still handles events once a display frame: a click on
// 暂停 a moment after the start holds it well before its end, and 继续 scores the rest.
void TestSweep::pause_answers_with_every_box_clear() {
    WindowFixture f;
    observe_run(*f.w, 0.3, 0.1, 40);
    add_row(*f.w, 0, "0.2:0.4", "40");
    add_row(*f.w, 2, "0.05:0.15", "40");
    add_row(*f.w, 1, "0.1:0.3", "40");  // 64,000 points
    f->txt_sweep_days->setText("30");
    TraceLines trace;  // kept here, not printed
    // what the screen shows while the sweep runs (the events of a display frame): the rows'
    // current values of the last point scored
    QStringList seen, scored;
    QTimer::singleShot(100, f.w.get(), [&] {
        const SweepRecord& at = f->sweep.sweep_data_res.last();
        for (int r = 0; r < 3; ++r) {
            seen << cell(*f.w, r, col_now);
            const SweptRate* rate = swept_rate_in(cell(*f.w, r, col_name));
            scored << (rate ? fmt_fixed(value_in(at, *rate), 3) : QString());
        }
        f->btn_sweep_puse->click();
    });
    f->btn_sweep_start->click();
    f.settle();
    QCOMPARE(seen, scored);
    const int held = f->sweep.sweep_data_res.size();
    QVERIFY2(held > 0 && held < 64000, qPrintable(QString::number(held)));
    QVERIFY(f->state.sweep_pause && !f->sweep.active);
    // the paused window shows the last point scored in the rows' current values, and how far
    // the last row got; its fields, like its model, are back at the sweep's start
    const SweepRecord& last = f->sweep.sweep_data_res.last();
    for (int r = 0; r < 3; ++r) {
        const SweptRate* rate = swept_rate_in(cell(*f.w, r, col_name));
        QVERIFY(rate);
        QCOMPARE(cell(*f.w, r, col_now), fmt_fixed(value_in(last, *rate), 3));
    }
    QCOMPARE(f->txt_see->text(), QString("0.231"));
    QCOMPARE(cell(*f.w, 2, col_done), fmt_fixed(double((held - 1) % 40 + 1) / 40 * 100, 1) + '%');
    f->btn_sweep_start->click();
    f.settle();
    QCOMPARE(f->sweep.sweep_data_res.size(), 64000);
}

// A point scored on the model alone (every update box clear) leaves what the press leaves: the
// same records, trace lines, status, fields and model as a sweep whose last row takes the press
// for each point (its update box ticked, which draws each point too). Also where points
// overflow. The fast points sum their error as the run goes, the press over the window it made.
void TestSweep::points_on_the_model_match_the_press() {
    // with every observed day fitted, with the last eight held out, and with those held out and
    // the daily increases weighed, positive differences twice
    struct Case {
        const char* held_out;
        bool weighed;
    };
    double all_days = 0;
    for (const Case c : {Case{"0", false}, Case{"8", false}, Case{"8", true}}) {
        const auto sweep_with = [c](bool press, QStringList* lines) {
            auto f = std::make_unique<WindowFixture>();
            observe_run(*f->w, 0.3, 0.1, 40);
            add_row(*f->w, 0, "0.2:1e200", "4");
            add_row(*f->w, 2, "0.05:0.15", "3", press);
            (*f)->txt_sweep_days->setText("50");  // past the data: the fit takes the days it has
            (*f)->txt_holdout->setText(c.held_out);
            if (c.weighed) {
                (*f)->txt_diff_w->setText("0.5");
                (*f)->txt_pos_w->setText("2");
            }
            f->dialogs->question_answers = {QMessageBox::Yes};
            TraceLines trace;
            (*f)->btn_sweep_start->click();
            *lines = trace.lines;
            return f;
        };
        QStringList fast_lines, press_lines;
        const auto fast = sweep_with(false, &fast_lines);
        const auto press = sweep_with(true, &press_lines);
        QCOMPARE((*fast)->sweep.sweep_data_res.size(), 12);
        for (int k = 0; k < 12; ++k)
            QCOMPARE(record_text((*fast)->sweep.sweep_data_res[k]),
                     record_text((*press)->sweep.sweep_data_res[k]));
        QVERIFY(std::isnan((*fast)->sweep.sweep_data_res[11].error));  // λ 1e200 overflowed
        const double first = (*fast)->sweep.sweep_data_res[0].error;
        if (c.weighed) {
            // the increases' terms were summed, not left at zero
            const QString sums = fast_lines.filter("con_diff").value(0);
            QVERIFY2(!sums.endsWith("0.000 0.000 0.000"), qPrintable(sums));
        } else {
            // eight days fewer compared: a smaller sum of differences
            if (all_days > 0) QVERIFY(first < all_days);
            all_days = first;
        }
        QCOMPARE(fast_lines, press_lines);
        QCOMPARE(fast->status(), press->status());
        QCOMPARE((*fast)->state.day_cnt, (*press)->state.day_cnt);
        QCOMPARE((*fast)->txt_see->text(), (*press)->txt_see->text());
        QCOMPARE((*fast)->txt_escape->text(), (*press)->txt_escape->text());
        QCOMPARE((*fast)->txt_sim_day->text(), (*press)->txt_sim_day->text());
    }
}

void TestSweep::pause_then_stop_and_idle_presses() {
    WindowFixture f;
    observe_run(*f.w, 0.3, 0.1, 40);
    f->btn_sweep_puse->click();  // idle: nothing changes
    QCOMPARE(f->btn_sweep_start->text(), QString("开始"));
    QVERIFY(!f->state.sweep_pause);
    add_row(*f.w, 0, "0.2:0.4", "3", true);
    TraceLines trace;
    trace.hook = [&](const QString& l) {
        if (l.startsWith("--Data res add") && trace.count("--Data res add") == 1)
            f->btn_sweep_puse->click();
    };
    f->btn_sweep_start->click();
    f.settle();
    QCOMPARE(f->sweep.sweep_data_res.size(), 1);
    trace.hook = {};
    f->btn_sweep_stop->click();
    QCOMPARE(f.status(), QString("调用绘图"));
    QCOMPARE(f->btn_sweep_start->text(), QString("开始"));
    QCOMPARE(trace.count("****Min_diff"), 0);  // no end step
    f->btn_sweep_start->click();               // a fresh sweep: the records start again
    QCOMPARE(f->sweep.sweep_data_res.size(), 3);
}

void TestSweep::questions_at_ten_observed_days_data() {
    QTest::addColumn<QMessageBox::StandardButton>("answer");
    QTest::addColumn<int>("points_run");
    QTest::addColumn<int>("days_per_point");
    QTest::addColumn<QString>("appended");
    QTest::addColumn<int>("run_first");
    QTest::newRow("yes") << QMessageBox::Yes << 2 << 5 << "继续扫描" << 7;
    QTest::newRow("retry") << QMessageBox::Retry << 2 << 2 << "减小天数进行扫描" << 7;
    QTest::newRow("cancel") << QMessageBox::Cancel << 0 << 0 << "取消任务" << 7;
    QTest::newRow("retry with no day left")
        << QMessageBox::Retry << 0 << 0 << "重试后的扫描天数为0:模拟已在导入数据的最后一天,无法扫描"
        << 9;
}

void TestSweep::questions_at_ten_observed_days() {
    QFETCH(QMessageBox::StandardButton, answer);
    QFETCH(int, points_run);
    QFETCH(int, days_per_point);
    QFETCH(QString, appended);
    QFETCH(int, run_first);
    WindowFixture f;
    observe_run(*f.w, 0.3, 0.1, 10);
    f.run(QString::number(run_first));
    f->sweep_just_result = true;  // as a statistics-only sweep before this one left it
    add_row(*f.w, 0, "0.2:0.3", "2");
    f->txt_sweep_days->setText("5");
    f.dialogs->question_answers = {answer};
    QString asked_status;
    TraceLines trace;
    trace.hook = [&](const QString& l) {
        if (l == "sweep var check") asked_status = "asked";
    };
    f->btn_sweep_start->click();
    f.settle();
    QCOMPARE(f.dialogs->calls.size(), 1);
    QVERIFY(
        f.dialogs->calls[0].startsWith("question|扫描警告|将要扫描的结束天数会超过导入的数据,"));
    QCOMPARE(f->sweep.sweep_data_res.size(), points_run);
    if (points_run == 0) {
        // refused or answered no: everything as it was
        QCOMPARE(f.status(), answer == QMessageBox::Cancel
                                 ? "扫描的结束天数将超出导入的数据,询问 / " + appended
                                 : appended);
        QCOMPARE(f->state.day_cnt, run_first);
        QCOMPARE(f->txt_sim_day->text(), QString::number(run_first));
        QVERIFY(f->chk_update->isChecked());
        QCOMPARE(f->txt_sweep_days->text(), QString("5"));
        QVERIFY(f->sweep_just_result);
        return;
    }
    QVERIFY(!f->sweep_just_result);
    QCOMPARE(f->sweep.sweep_days, days_per_point);
    QCOMPARE(f->txt_sim_day->text(), QString::number(days_per_point));
    QCOMPARE(f->state.day_cnt, 7 + days_per_point);  // the optimum's run
}

void TestSweep::statistics_only_without_observed_data() {
    WindowFixture f;
    f.run("3");
    add_row(*f.w, 0, "0.2:0.3", "2");
    f.dialogs->question_answers = {QMessageBox::Yes};
    const QString see = f->txt_escape->text();
    f->btn_sweep_start->click();
    f.settle();
    QVERIFY(f.dialogs->calls[0].startsWith("question|扫描警告|没有导入数据,扫描将仅用于统计"));
    QCOMPARE(f->sweep.sweep_data_res.size(), 2);
    for (const SweepRecord& r : f->sweep.sweep_data_res) QCOMPARE(r.error, 0.0);
    QCOMPARE(f.status(), QString("仅统计的扫描完成,可在结果页绘制结果"));
    QCOMPARE(f->cbx_sweep_z->count(), 2);
    QCOMPARE(f->cbx_sweep_z->itemText(1), QString("严重程度"));
    QCOMPARE(f->state.day_cnt, 3);  // back at the start day
    QCOMPARE(f->txt_escape->text(), see);
    // the weight 0 became 0.001 for the sweep, the field stays "0"
    f->txt_pos_w->setText("0");
    f.dialogs->question_answers = {QMessageBox::Cancel};
    f->btn_sweep_start->click();
    f.settle();
    QCOMPARE(
        f.status(),
        QString(
            "仿真天数已经大于导入数据,询问是否仅用于结果统计而不是用于最优拟合 / 取消扫描任务"));
    f.dialogs->question_answers = {QMessageBox::Yes};
    f->btn_sweep_start->click();
    f.settle();
    QCOMPARE(f->sweep.var_weight[4], 0.001);
    QCOMPARE(f->txt_pos_w->text(), QString("0"));
}

void TestSweep::scan_only_with_four_rows() {
    QTemporaryDir dir;
    const QString before = QDir::currentPath();
    QDir::setCurrent(dir.path());
    {
        WindowFixture f;
        f.run("2");
        f->chk_just_sweep->setChecked(true);
        QVERIFY(QDir("sweep").exists());
        add_row(*f.w, 0, "0.2:0.3", "2");
        add_row(*f.w, 2, "0.1:0.2", "2");
        add_row(*f.w, 1, "0.1:0.2", "2");
        add_row(*f.w, 0, "0.25:0.35", "2");
        f->table_var_info->item(3, col_name)->setText("../I(λ)");  // a hostile name
        f->btn_sweep_start->click();
        f.settle();
        QCOMPARE(f->sweep.var_cnt, 16);
        const QStringList files = QDir("sweep").entryList(QDir::Files);
        QCOMPARE(files.size(), 16);
        QVERIFY(files.contains("var_I(λ)_0.200_R(γ)_0.100_D(β)_0.100___I(λ)_0.250.txt"));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList());  // nothing outside
        QVERIFY(f->sweep.sweep_data_res.isEmpty());
        QCOMPARE(f->state.day_cnt, 2);  // back at the start day, no end step
        QCOMPARE(f.status().left(6), QString("导出文件成功").left(6));
    }
    QDir::setCurrent(before);
}

void TestSweep::bad_cells_and_fields_do_not_start_data() {
    QTest::addColumn<QString>("what");
    QTest::addColumn<QString>("named");
    QTest::newRow("range cell") << "range"
                                << "扫描变量表第1行的范围";
    QTest::newRow("count cell") << "times"
                                << "扫描变量表第1行的次数";
    QTest::newRow("negative count") << "negative"
                                    << "扫描变量表第1行的次数";
    QTest::newRow("day field") << "days"
                               << "扫描天数";
    QTest::newRow("day count beyond a count") << "huge days"
                                              << "扫描天数";
    QTest::newRow("weight field") << "weight"
                                  << "导数";
}

void TestSweep::bad_cells_and_fields_do_not_start() {
    QFETCH(QString, what);
    QFETCH(QString, named);
    WindowFixture f;
    observe_run(*f.w, 0.3, 0.1, 40);
    add_row(*f.w, 0, "0.2:0.3", "2");
    if (what == "range") f->table_var_info->item(0, col_range)->setText("0.2-0.3");
    if (what == "times") f->table_var_info->item(0, col_times)->setText("two");
    if (what == "negative") f->table_var_info->item(0, col_times)->setText("-2");
    if (what == "days") f->txt_sweep_days->setText("");
    if (what == "huge days") f->txt_sweep_days->setText("3000000000");
    if (what == "weight") f->txt_diff_w->setText("x");
    TraceLines trace;
    f->btn_sweep_start->click();
    f.settle();
    QCOMPARE(f.status(), "扫描参数有误,请检查:" + named);
    QCOMPARE(f.colour(), QString("color:red"));
    QVERIFY(trace.lines.isEmpty());
    QVERIFY(f->sweep.sweep_data_res.isEmpty());
    QVERIFY(f.dialogs->calls.isEmpty());
}

// ---- results ----

void TestSweep::fit_recovers_known_rates() {
    // the road of a fit: observed data from a file, then the sweep over λ and γ
    WindowFixture truth;
    truth->txt_see->setText("0.3");
    truth->txt_escape->setText("0.08");
    truth.run("39");
    QTemporaryDir dir;
    QString text = "确诊 治愈 死亡\n";
    for (int d = 0; d <= 39; ++d)
        text += QString("%1 %2 %3\n")
                    .arg(fmt_shortest(truth->state.wolf_num_list2[d]),
                         fmt_shortest(truth->state.lion_num_list[d]),
                         fmt_shortest(truth->state.die_num_list[d]));
    QFile file(dir.filePath("observed.txt"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(text.toUtf8());
    file.close();
    WindowFixture f;
    f.dialogs->file_answers = {file.fileName()};
    f->btn_import->click();
    QCOMPARE(f->state.con_num_list.size(), 40);
    add_row(*f.w, 0, "0.1:0.5", "9");
    add_row(*f.w, 2, "0.02:0.2", "10");
    f->txt_sweep_days->setText("39");
    f->btn_sweep_start->click();
    f.settle();
    QCOMPARE(f->sweep.sweep_data_res.size(), 90);
    QCOMPARE(f->sweep.see_rato_opt(), 0.3);
    QVERIFY(std::fabs(f->sweep.escape_rato_opt() - 0.08) < 1e-12);
    QCOMPARE(f->txt_see->text(), QString("0.300"));
    QCOMPARE(f->txt_escape->text(), QString("0.080"));
    QVERIFY(f->sweep.min_diff() < 1);
    QCOMPARE(f->state.day_cnt, 39);
    QCOMPARE(f->table_var_sweep->item(39, 2)->text(), QString("0.080"));
}

void TestSweep::boundary_check_data() {
    QTest::addColumn<double>("true_lambda");
    QTest::addColumn<QString>("appended");
    QTest::addColumn<QColor>("background");
    QTest::newRow("optimum at the end")
        << 0.6 << "警告:I(λ) 变量扫描最优值在边界,意味着可能不是最优值,建议调整参数范围扫描"
        << QColor(Qt::red);
    QTest::newRow("optimum inside") << 0.3 << "I(λ)不在边界,范围合理 " << QColor(Qt::white);
}

void TestSweep::boundary_check() {
    QFETCH(double, true_lambda);
    QFETCH(QString, appended);
    QFETCH(QColor, background);
    WindowFixture f;
    observe_run(*f.w, true_lambda, 0.1, 30);
    add_row(*f.w, 0, "0:0.5", "6");
    f->txt_sweep_days->setText("20");
    f->btn_sweep_start->click();
    f.settle();
    QCOMPARE(f.status(), "最优参数边界检查 / " + appended);
    QCOMPARE(f->table_var_info->item(0, col_name)->background().color(), background);
}

namespace {
// The interval table's row of a variable: name, best, low, high.
QStringList interval_row(MyMainWindow& w, int row) {
    QStringList texts;
    for (int c = 0; c < w.table_fit_interval->columnCount(); ++c)
        texts << w.table_fit_interval->item(row, c)->text();
    return texts;
}

bool legend_has_no_band(MyMainWindow& w) {
    for (int i = 0; i < w.canvas_chart->legend->itemCount(); ++i)
        if (auto* item = qobject_cast<QCPPlottableLegendItem*>(w.canvas_chart->legend->item(i)))
            if (item->plottable()->name().endsWith("区间")) return false;
    return true;
}

double bound(const QString& text) {
    QString t = text;
    return t.remove(QStringLiteral("≤")).remove(QStringLiteral("≥")).toDouble();
}
}  // namespace

// After a refinement with its band, kept runs are run again from the band's points: the table
// gives each value with its low and high, and each kept run's band can be drawn.
void TestSweep::scenarios_take_the_fit_s_spread() {
    WindowFixture f;
    grid_of_the_made_outbreak(*f.w);
    f->btn_sweep_start->click();
    f.settle();
    f->btn_sweep_refine->click();
    f.settle();
    f->chk_fit_band->setChecked(true);
    f.settle();
    QVERIFY(f->band_points() > 0);
    f->txt_sim_day->setText("80");
    f->btn_next_day->click();
    f->btn_keep_scenario->click();
    f->txt_sim_day->setText("80");
    f->btn_back->click();
    f->btn_measure_add->click();
    const QStringList cells = {"45", "", "λ", "×0.5"};
    for (int c = 0; c < 4; ++c) f->table_measures->item(0, c)->setText(cells[c]);
    f->txt_sim_day->setText("80");
    f->btn_next_day->click();
    f->btn_keep_scenario->click();
    QTableWidget* t = f->table_scenarios;
    QCOMPARE(t->rowCount(), 2);
    QCOMPARE(
        f->lbl_scenarios->text(),
        QString("第一个为基准。区间:从拟合容差内的%1个点推演,最低与最高").arg(f->band_points()));
    // "best (low – high)", the best within; the halved contacts avert infections at every point
    const QRegularExpression spread("^(\\S+) \\((\\S+) – (\\S+)\\)$");
    for (int c : {2, 3, 4, 6}) {
        const auto m = spread.match(t->item(1, c)->text());
        QVERIFY2(m.hasMatch(), qPrintable(t->item(1, c)->text()));
        QVERIFY(m.captured(2).toDouble() <= m.captured(1).toDouble());
        QVERIFY(m.captured(1).toDouble() <= m.captured(3).toDouble());
        if (c == 6) QVERIFY(m.captured(2).toDouble() > 0);
    }
    // each kept run's band on request, of what the I line shows
    f->chk_scenario_band->setChecked(true);
    int channels = 0;
    for (int i = 0; i < f->canvas_chart->graphCount(); ++i) {
        const QCPGraph* g = f->canvas_chart->graph(i);
        if (g->visible() && g->channelFillGraph() && g->data()->size() == 120) ++channels;
    }
    QCOMPARE(channels, 2);
}

// Forty days the model made at λ = 0.237, γ = 0.083; a 5 x 5 grid cannot hold them, the
// refinement finds them.
void TestSweep::refine_finds_the_rates_the_data_were_made_with() {
    WindowFixture f;
    grid_of_the_made_outbreak(*f.w);
    f->btn_sweep_start->click();
    f.settle();
    QCOMPARE(f->sweep.sweep_data_res.size(), 25);
    const double grid_error = f->sweep.min_diff();
    QVERIFY(f->txt_see->text() != "0.237");
    TraceLines trace;
    f->btn_sweep_refine->click();
    f.settle();
    QCOMPARE(f->txt_see->text(), QString("0.237"));
    QCOMPARE(f->txt_escape->text(), QString("0.083"));
    QCOMPARE(f->state.see_rato, 0.237);
    QCOMPARE(f->state.escape_rato, 0.083);
    QVERIFY(f->sweep.min_diff() < grid_error);
    QVERIFY2(f->sweep.min_diff() < 1e-6, qPrintable(QString::number(f->sweep.min_diff())));
    QVERIFY2(f.status().startsWith("最优参数边界检查 / "), qPrintable(f.status()));
    // applied as the end step applies an optimum: the start day plus the sweep's days
    QCOMPARE(f->state.day_cnt, 39);
    QCOMPARE(f->state.see_rato_list.last(), 0.237);
    QCOMPARE(f->sweep.sweep_data_res.size(), 25);  // the grid's records alone
    QCOMPARE(f->sweep.refined->lambda, 0.237);
    QCOMPARE(trace.count("refine: error "), 1);
    const int evaluations = f->sweep.refine_evaluations;
    QVERIFY(evaluations > 4);
    // the intervals hold the true rates
    f.settle();
    QCOMPARE(f->table_fit_interval->rowCount(), 2);
    const QStringList lambda = interval_row(*f.w, 0), gamma = interval_row(*f.w, 1);
    QCOMPARE(lambda[1], QString("0.237"));
    QCOMPARE(gamma[1], QString("0.083"));
    QVERIFY(bound(lambda[2]) <= 0.237 && 0.237 <= bound(lambda[3]));
    QVERIFY(bound(gamma[2]) <= 0.083 && 0.083 <= bound(gamma[3]));
    QVERIFY(bound(lambda[3]) < 0.5 && !lambda[3].startsWith("≥"));
    // the forecast band holds the observed series on every observed day
    for (QCheckBox* b : {f->chk_wolf_target, f->chk_lion_target, f->chk_die_target})
        b->setChecked(true);
    f->chk_fit_band->setChecked(true);
    f.settle();
    const QVector<double>* observed[] = {&f->state.con_num_list, &f->state.cure_num_list,
                                         &f->state.death_num_list};
    QStringList labels;
    for (int k = 0; k < 3; ++k) {
        const QCPGraph* lower = f->canvas_chart->graph(12 + 2 * k);
        const QCPGraph* upper = f->canvas_chart->graph(13 + 2 * k);
        QVERIFY(upper->visible() && upper->channelFillGraph() == lower);
        labels << upper->name();
        QCOMPARE(upper->data()->size(), 40 + 30);  // to 30 days after the last observed day
        for (int d = 0; d < 40; ++d) {
            const double low = (lower->data()->constBegin() + d)->value;
            const double high = (upper->data()->constBegin() + d)->value;
            QVERIFY2(low <= (*observed[k])[d] && (*observed[k])[d] <= high,
                     qPrintable(QString("series %1 day %2").arg(k).arg(d)));
        }
    }
    QCOMPARE(labels, (QStringList{"I'区间", "H区间", "D区间"}));
    QVERIFY(f->canvas_chart->xAxis->range().upper >= 69);
    f->chk_lion_target->setChecked(false);  // a band goes with its observed line
    QVERIFY(!f->canvas_chart->graph(15)->visible());
    f->chk_fit_band->setChecked(false);
    f.settle();
    QVERIFY(!f->canvas_chart->graph(13)->visible());
    f->chk_fit_band->setChecked(true);
    f.settle();
    QVERIFY(f->canvas_chart->graph(13)->visible());

    // a wider tolerance widens them; a new sweep empties them
    f.finish(f->txt_fit_tol, "100000");
    f.settle();
    QVERIFY(bound(interval_row(*f.w, 0)[2]) <= bound(lambda[2]));
    QVERIFY(bound(interval_row(*f.w, 0)[3]) >= bound(lambda[3]));
    f->txt_sim_day->setText("39");
    f->btn_back->click();
    QVERIFY(f->canvas_chart->graph(13)->visible());  // back to the start day: it stays
    f->btn_sweep_start->click();
    f.settle();
    QCOMPARE(f->table_fit_interval->rowCount(), 2);
    f->chk_wolf_increased->setChecked(true);  // every line drawn while the reset rewrites them
    f->btn_reset->click();
    QCOMPARE(f->table_fit_interval->rowCount(), 0);
    QCOMPARE(f->canvas_chart->graphCount(), 12);  // the band went with the reset
    CHECK_INVARIANTS(f->state);
}

namespace {
QStringList interval_firsts(MyMainWindow& w) {
    QStringList firsts;
    for (int r = 0; r < w.table_fit_interval->rowCount(); ++r) firsts << interval_row(w, r)[0];
    return firsts;
}
}  // namespace

// 停止, clicked in the shown window while the ranges are worked out on their own thread: the
// refined point stays in the fields and the model, the table, what is copied of it and the
// status line say what was not computed, and no band is drawn. Stopped during the band, the
// ranges stay.
void TestSweep::stop_while_the_ranges_are_worked_out() {
    ShownWindow f;
    grid_of_the_made_outbreak(*f.w);
    f->chk_fit_band->setChecked(true);
    f->btn_sweep_start->click();
    f.settle();
    f->btn_sweep_refine->click();
    QVERIFY(f->intervals_working());
    QCOMPARE(interval_firsts(*f.w), QStringList{"区间计算中……"});
    QVERIFY(f->bar_fit_interval->isVisible() && f->btn_fit_interval_stop->isVisible());
    QTest::mouseClick(f->btn_fit_interval_stop, Qt::LeftButton);
    QVERIFY(!f->intervals_working());
    QCOMPARE(f->txt_see->text(), QString("0.237"));
    QCOMPARE(f->state.see_rato, 0.237);
    QVERIFY(f->sweep.refined && !f->sweep.uncertainty);
    QCOMPARE(f.status(), QString("已停止:区间与预测带未计算,拟合的最优点保留"));
    QCOMPARE(interval_firsts(*f.w), QStringList{"区间未计算(已停止)"});
    QCOMPARE(f->band_points(), 0);
    QVERIFY(!f->bar_fit_interval->isVisible() && !f->btn_fit_interval_stop->isVisible());
    QTest::mouseClick(f->btn_fit_copy, Qt::LeftButton);
    QVERIFY(QApplication::clipboard()->text().contains("区间未计算(已停止)"));
    {
        // the note follows the language, as the window's other texts do
        const InEnglish english(f.w.get(), true);
        QCOMPARE(interval_firsts(*f.w), QStringList{"Ranges not computed (stopped)"});
        // and the report beside it is the fit's, in English, not the form's empty text
        const QString report = f->txt_fit_result->toPlainText();
        QVERIFY2(report.contains("0.237") && !report.contains("No fit results"),
                 qPrintable(report));
    }
    QCOMPARE(interval_firsts(*f.w), QStringList{"区间未计算(已停止)"});
    // the ranges worked out again, whole; then the band stopped
    f->chk_fit_band->setChecked(false);
    f.finish(f->txt_fit_tol, "10");
    QCOMPARE(interval_firsts(*f.w), QStringList{"区间计算中……"});
    f.settle();
    QCOMPARE(interval_firsts(*f.w), (QStringList{"I(λ)", "R(γ)"}));
    f->chk_fit_band->setChecked(true);
    QCOMPARE(interval_firsts(*f.w), (QStringList{"I(λ)", "R(γ)", "预测带计算中……"}));
    QTest::mouseClick(f->btn_fit_interval_stop, Qt::LeftButton);
    QCOMPARE(interval_firsts(*f.w), (QStringList{"I(λ)", "R(γ)", "预测带未计算(已停止)"}));
    QCOMPARE(f.status(), QString("已停止:预测带未计算,区间与拟合的最优点保留"));
    QCOMPARE(f->band_points(), 0);
    QVERIFY(f->sweep.uncertainty);
    // a band asked for again is made whole, and the note of the stopped one goes
    f->chk_fit_band->setChecked(false);
    f->chk_fit_band->setChecked(true);
    f.settle();
    QVERIFY(f->band_points() > 0);
    QCOMPARE(interval_firsts(*f.w), (QStringList{"I(λ)", "R(γ)"}));
}

void TestSweep::refine_from_an_optimum_on_the_boundary() {
    WindowFixture f;
    observe_run(*f.w, 0.45, 0.1, 30);
    add_row(*f.w, 0, "0.1:0.3", "5");  // the data want more than the range allows
    f->txt_sweep_days->setText("20");
    f->btn_sweep_start->click();
    f.settle();
    QCOMPARE(f->txt_see->text(), QString("0.300"));
    f->btn_sweep_refine->click();
    f.settle();
    QCOMPARE(f->txt_see->text(), QString("0.300"));  // kept inside the range
    QVERIFY2(
        f.status().startsWith("最优参数边界检查 / 警告:I(λ) "
                              "变量扫描最优值在边界,意味着可能不是最优值,建议调整参数范围扫描 / "
                              "精细拟合完成:误差"),
        qPrintable(f.status()));
    QCOMPARE(f->table_var_info->item(0, col_name)->background().color(), QColor(Qt::red));
    f.settle();
    QCOMPARE(interval_row(*f.w, 0)[3], QString("≥0.300"));
}

namespace {
// The fields an applied fit rewrites: the rates, the initial and the current column.
QStringList fit_fields(MyMainWindow& w) {
    QStringList texts;
    for (QLineEdit* e :
         {w.txt_see, w.txt_hunt, w.txt_escape, w.txt_escape_success, w.txt_unescape, w.txt_total,
          w.txt_sheep, w.txt_dog, w.txt_wolf, w.txt_lion, w.txt_die, w.txt_total_2, w.txt_sheep_2,
          w.txt_dog_2, w.txt_wolf_2, w.txt_lion_2, w.txt_die_2})
        texts << e->text();
    return texts;
}
}  // namespace

void TestSweep::undo_of_an_applied_fit_data() {
    QTest::addColumn<bool>("refined");
    QTest::newRow("the sweep's end step") << false;
    QTest::newRow("a refinement") << true;
}

// 撤销 after a sweep's end step puts back the model as the sweep found it, with the rates the
// person had (the grid's own results stay); after a refinement, the grid's optimum as it was
// applied, with its error and ranges.
void TestSweep::undo_of_an_applied_fit() {
    QFETCH(bool, refined);
    WindowFixture f;
    grid_of_the_made_outbreak(*f.w);
    ModelState before = f->state;
    QStringList fields = fit_fields(*f.w);
    f->btn_sweep_start->click();
    f.settle();
    QCOMPARE(f->state.day_cnt, 39);
    const double grid_error = f->sweep.min_diff();
    QStringList ranges;
    if (refined) {
        before = f->state;
        fields = fit_fields(*f.w);
        for (int r = 0; r < f->table_fit_interval->rowCount(); ++r)
            ranges << interval_row(*f.w, r).join(' ');
        QVERIFY(!ranges.isEmpty());
        f->btn_sweep_refine->click();
        f.settle();
        QCOMPARE(f->txt_see->text(), QString("0.237"));
    }
    QVERIFY(fit_fields(*f.w) != fields);
    QVERIFY(f->action_undo->isEnabled());
    f->action_undo->trigger();
    QCOMPARE(f.status(), QString("已撤销应用的拟合"));
    QCOMPARE(fit_fields(*f.w), fields);
    QCOMPARE(f->state.day_cnt, before.day_cnt);
    QCOMPARE(record_difference(f->state, before), QString());
    QCOMPARE(f->state.see_rato, before.see_rato);
    QCOMPARE(f->state.escape_rato, before.escape_rato);
    QCOMPARE(f->sweep.min_diff(), grid_error);
    QVERIFY(f->sweep.fitted && !f->sweep.refined);
    f.settle();
    if (refined) {
        QStringList shown;
        for (int r = 0; r < f->table_fit_interval->rowCount(); ++r)
            shown << interval_row(*f.w, r).join(' ');
        QCOMPARE(shown, ranges);
    } else {
        QCOMPARE(f->txt_see->text(), QString("0.231"));  // the form's, which the sweep began from
    }
    QVERIFY(!f->action_undo->isEnabled());
    CHECK_INVARIANTS(f->state);
    // what the grid found can be applied again: the refinement goes on from it
    f->btn_sweep_refine->click();
    f.settle();
    QCOMPARE(f->txt_see->text(), QString("0.237"));
    QCOMPARE(f->state.day_cnt, 39);
}

// A refinement freed of the start, with days held out: the results panel holds every result
// whole and in view, each equal to what the fields and the status line say; copied, it is the
// panel and the ranges; exported, the same as comma-separated values in UTF-8.
void TestSweep::fit_results_panel() {
    WindowFixture f;
    f->show();
    observe_run(*f.w, 0.33, 0.09, 40);
    QVERIFY(!f->btn_fit_copy->isEnabled());
    add_row(*f.w, 0, "0.1:0.5", "5");
    add_row(*f.w, 2, "0.05:0.2", "4");
    f->txt_sweep_days->setText("39");
    f->txt_holdout->setText("5");
    f->btn_sweep_start->click();
    f.settle();
    const auto lines = [&] { return f->txt_fit_result->toPlainText().split('\n'); };
    const QString grid_point =
        "扫描最优点: I(λ) " + f->txt_see->text() + ", R(γ) " + f->txt_escape->text();
    QVERIFY2(lines().contains(grid_point), qPrintable(f->txt_fit_result->toPlainText()));
    f->chk_fit_start->setChecked(true);
    f->btn_sweep_refine->click();
    f.settle();
    QCOMPARE(f->tabWidget->currentWidget(), f->tab_fit_result);
    const QStringList shown = lines();
    QVERIFY2(shown.contains("精细拟合点: I(λ) " + f->txt_see->text() + ", R(γ) " +
                            f->txt_escape->text()),
             qPrintable(shown.join('\n')));
    QVERIFY(shown.contains(grid_point));  // the grid's point stays beside the refined one
    QVERIFY(shown.contains("评估次数: " + QString::number(f->sweep.refine_evaluations)));
    QVERIFY(f->sweep.refine_evaluations > 0);
    const double seeded = f->txt_dog->text().toDouble() + f->txt_wolf->text().toDouble();
    QVERIFY(shown.contains("起始E+I: " + fmt_fixed(seeded, 3)));
    QVERIFY(shown.contains("拟合天数: 35") && shown.contains("检验天数: 5"));
    // the held-out error the status line gives, to the digit
    const auto held =
        QRegularExpression("检验5天:权重误差([0-9.]+),相对误差([0-9.]+)").match(f.status());
    QVERIFY2(held.hasMatch(), qPrintable(f.status()));
    QVERIFY(shown.contains("检验日的权重误差: " + held.captured(1)));
    QVERIFY(shown.contains("检验日的相对误差: " + held.captured(2)));
    // nothing of it scrolls out of view: every line and every row of the ranges shows
    f.settle();
    QCoreApplication::processEvents();
    QCOMPARE(f->txt_fit_result->verticalScrollBar()->maximum(), 0);
    QTableWidget* t = f->table_fit_interval;
    QCOMPARE(t->rowCount(), 3);
    QCOMPARE(t->verticalScrollBar()->maximum(), 0);
    for (int c = 0; c < t->columnCount(); ++c)
        for (int r = 0; r < t->rowCount(); ++r)
            QVERIFY2(t->fontMetrics().horizontalAdvance(t->item(r, c)->text()) <= t->columnWidth(c),
                     qPrintable(t->item(r, c)->text()));

    QStringList rows;
    for (int r = 0; r < t->rowCount(); ++r) rows << interval_row(*f.w, r).join('\t');
    QStringList header_texts;
    for (int c = 0; c < t->columnCount(); ++c) header_texts << t->horizontalHeaderItem(c)->text();
    QCOMPARE(header_texts, (QStringList{"变量", "最优", "下限", "上限"}));
    const QString headers = header_texts.join('\t');
    f->btn_fit_copy->click();
    QCOMPARE(QApplication::clipboard()->text(),
             f->txt_fit_result->toPlainText() + "\n" + headers + "\n" + rows.join('\n') + "\n");

    QTemporaryDir dir;
    const QString file = dir.filePath("fit.csv");
    f.dialogs->file_answers = {file};
    f->btn_fit_export->click();
    QCOMPARE(f.status(), "拟合结果已导出到" + file);
    QFile written(file);
    QVERIFY(written.open(QIODevice::ReadOnly));
    const QByteArray bytes = written.readAll();
    QString csv;
    for (const QString& line : f->txt_fit_result->toPlainText().split('\n', Qt::SkipEmptyParts)) {
        const QString value = line.section(": ", 1);
        csv += line.section(": ", 0, 0) + ',' + (value.contains(',') ? '"' + value + '"' : value) +
               '\n';  // a comma quoted
    }
    QString ranges = rows.join('\n');
    ranges.replace('\t', ',');
    QCOMPARE(QString::fromUtf8(bytes),
             csv + "\n" + QString(headers).replace('\t', ',') + "\n" + ranges + "\n");
    QVERIFY(!bytes.startsWith("\xEF\xBB\xBF"));

    // a reset leaves no results to copy or export
    f->btn_reset->click();
    QVERIFY(!f->btn_fit_copy->isEnabled());
    QCOMPARE(f->txt_fit_result->toPlainText(), QString("还没有拟合结果:请先导入数据并扫描"));
}

// The variable table shows every cell whole on one line, in both languages, and the step of a
// row follows a range or a count typed into its cells, as the fields' step follows theirs.
void TestSweep::table_cells_whole_and_steps_follow() {
    WindowFixture f;
    f->show();
    add_row(*f.w, 0, "0.12:0.52", "100");
    add_row(*f.w, 2, "0.05:0.2", "16");
    QTableWidget* t = f->table_var_info;
    QVERIFY(!t->wordWrap());
    const auto all_whole = [&] {
        QCoreApplication::processEvents();
        const int margin = t->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, t) + 1;
        for (int r = 0; r < t->rowCount(); ++r)
            for (int c = col_name; c <= col_done; ++c) {
                const QString text = t->item(r, c)->text();
                if (t->fontMetrics().horizontalAdvance(text) + 2 * margin > t->columnWidth(c))
                    return text;
            }
        return QString();
    };
    QCOMPARE(all_whole(), QString());
    t->item(0, col_times)->setText("5");  // as a person types it into the cell
    QCOMPARE(cell(*f.w, 0, col_step), QString("0.100"));
    t->item(1, col_range)->setText("0.05:0.45");
    QCOMPARE(cell(*f.w, 1, col_step), QString("0.027"));
    t->item(1, col_times)->setText("1");  // a count below 2 gives the range in one step
    QCOMPARE(cell(*f.w, 1, col_step), QString("0.400"));
    t->item(0, col_range)->setText("0.000001:0.5000001");
    QCOMPARE(all_whole(), QString());
    f->lang_set_en();
    QCOMPARE(all_whole(), QString());
}

// A sweep from day 5: the band starts there, and a rollback past that day takes it away.
void TestSweep::band_goes_with_a_rollback_past_the_start() {
    WindowFixture f;
    observe_run(*f.w, 0.3, 0.1, 30);
    f->chk_wolf_target->setChecked(true);
    f.run("5");
    add_row(*f.w, 0, "0.2:0.4", "5");
    f->txt_sweep_days->setText("20");
    f->chk_fit_band->setChecked(true);
    f.settle();
    f->btn_sweep_start->click();
    f.settle();
    QCOMPARE(f->sweep.session.start_day, 5);
    const QCPGraph* upper = f->canvas_chart->graph(13);
    QVERIFY(upper->visible());
    QCOMPARE(upper->data()->constBegin()->key, 5.0);
    QCOMPARE((upper->data()->constEnd() - 1)->key, 29.0 + 30);
    f->txt_sim_day->setText("21");
    f->btn_back->click();
    QCOMPARE(f->state.day_cnt, 4);
    QVERIFY(!upper->visible());
    QVERIFY(legend_has_no_band(*f.w));
}

void TestSweep::refine_refused_data() {
    QTest::addColumn<QString>("setup");
    QTest::addColumn<QString>("said");
    QTest::newRow("no sweep yet") << ""
                                  << "还没有扫描";
    QTest::newRow("scan-only") << "scan"
                               << "仅扫描模式的扫描没有误差";
    QTest::newRow("statistics only") << "statistics"
                                     << "扫描仅用于结果统计,没有拟合误差";
    QTest::newRow("no observed data") << "forget"
                                      << "未导入IHD比较数据";
    QTest::newRow("a σ row") << "sigma"
                             << "扫描变量表第2行的变量E(σ)不能精细拟合";
    QTest::newRow("a share above 1") << "share"
                                     << "有效比例的范围有误,应在0到1之间,如0.01:1";
    QTest::newRow("a start range that is no range") << "start"
                                                    << "起始E+I的范围有误,应如1:100,且不小于0";
    QTest::newRow("a share below one person of the form's 10000")
        << "tiny share"
        << "有效比例的范围0:0.000001中没有可拟合的值:有效N取四位有效数字,且至少应为10000人中的1人";
    QTest::newRow("a start between two steps")
        << "tiny start"
        << "起始E+I的范围0.0001:0.0002中没有可拟合的值:起始以0.001人为步长";
    QTest::newRow("the start after day 0") << "later"
                                           << "起始与有效比例只能在从第0天开始的扫描之后拟合";
}

void TestSweep::refine_refused() {
    QFETCH(QString, setup);
    QFETCH(QString, said);
    WindowFixture f;
    const QDir before = QDir::current();
    QTemporaryDir dir;
    QDir::setCurrent(dir.path());
    if (setup != "statistics") observe_run(*f.w, 0.3, 0.1, 30);
    add_row(*f.w, 0, "0.2:0.4", "3");
    f->txt_sweep_days->setText("10");
    f->chk_just_sweep->setChecked(setup == "scan");
    if (setup == "statistics") f.dialogs->question_answers = {QMessageBox::Yes};
    if (setup == "sigma") {
        // a row whose name the user edited to σ: swept, never applied, so never refined
        add_row(*f.w, 0, "0.1:0.3", "2");
        f->table_var_info->item(1, col_name)->setText("E(σ)");
    }
    if (setup == "later") f.run("3");
    if (!setup.isEmpty()) f->btn_sweep_start->click();
    if (setup == "forget") f->state.con_num_list.clear();
    f->chk_fit_size->setChecked(setup == "share" || setup == "later" || setup == "tiny share");
    f->txt_fit_size->setText(setup == "share"        ? "0.5:1.5"
                             : setup == "tiny share" ? "0:0.000001"
                                                     : "0.01:1");
    f->chk_fit_start->setChecked(setup == "start" || setup == "tiny start");
    f->txt_fit_start->setText(setup == "start"        ? "1-100"
                              : setup == "tiny start" ? "0.0001:0.0002"
                                                      : "1:100");
    const QString fields = f->txt_see->text() + f->txt_escape->text();
    const int day = f->state.day_cnt, records = f->sweep.sweep_data_res.size();
    f->btn_sweep_refine->click();
    f.settle();
    QDir::setCurrent(before.path());
    QCOMPARE(f.status(), "无法精细拟合:" + said);
    QCOMPARE(f.colour(), QString("color:red"));
    QCOMPARE(f->txt_see->text() + f->txt_escape->text(), fields);
    QCOMPARE(f->state.day_cnt, day);
    QCOMPARE(f->sweep.sweep_data_res.size(), records);
}

void TestSweep::refine_stopped_keeps_its_best_data() {
    QTest::addColumn<QString>("button");
    QTest::newRow("the sweep's 停止") << "btn_sweep_stop";
    QTest::newRow("the run's 停止") << "btn_stop";
    QTest::newRow("the sweep's 暂停") << "btn_sweep_puse";
}

void TestSweep::refine_stopped_keeps_its_best() {
    QFETCH(QString, button);
    WindowFixture f;
    // long points (the days after the data count for nothing) make each evaluation slow
    grid_of_the_made_outbreak(*f.w, "30000");
    f.dialogs->question_answers = {QMessageBox::Yes};
    f->btn_sweep_start->click();
    f.settle();
    const double grid_error = f->sweep.min_diff();
    // "停止" is clicked when the first progress shows, a display frame into the refinement
    bool clicked = false;
    connect(f->statusbar, &QStatusBar::messageChanged, f.w.get(), [&](const QString& m) {
        if (!clicked && m.startsWith("精细拟合中:第")) {
            clicked = true;
            // a press meanwhile is refused, as during any run
            f->txt_sim_day->setText("5");
            f->btn_next_day->click();
            QMetaObject::invokeMethod(f->findChild<QPushButton*>(button), "click",
                                      Qt::QueuedConnection);
        }
    });
    TraceLines trace;
    f->btn_sweep_refine->click();
    f.settle();
    QVERIFY(clicked);
    QVERIFY2(f.status().contains(" / 精细拟合已停止:误差"), qPrintable(f.status()));
    QCOMPARE(trace.count("refine: error "), 1);
    QVERIFY(trace.lines.filter("refine: error ").first().endsWith(", stopped"));
    QVERIFY(f->sweep.min_diff() <= grid_error);
    QVERIFY(f->sweep.refine_evaluations < 500);
    QCOMPARE(f->txt_see->text(), fmt_fixed(f->sweep.see_rato_opt(), 3));
    QVERIFY(f->state.is_stop && f->state.sweep_stop && !f->sweep.active);
    QCOMPARE(f->state.day_cnt, 30000);
    // nothing is left paused: the next start is a fresh sweep
    QVERIFY(!f->state.sweep_pause);
    QCOMPARE(f->btn_sweep_start->text(), QString("开始"));
}

void TestSweep::sweep_refused_while_a_press_runs() {
    WindowFixture f;
    observe_run(*f.w, 0.3, 0.1, 40);
    add_row(*f.w, 0, "0.2:0.4", "3");
    f->txt_sweep_days->setText("10");
    bool clicked = false;
    connect(f->statusbar, &QStatusBar::messageChanged, f.w.get(), [&](const QString& m) {
        if (!clicked && m.startsWith("Day:3 - ")) {
            clicked = true;
            f->btn_sweep_start->click();  // handled in the run's event handling
            f.settle();
        }
    });
    const QString see = f->txt_see->text();
    f.run("8");
    QVERIFY(clicked);
    QCOMPARE(f->state.day_cnt, 8);
    QVERIFY(f->sweep.sweep_data_res.isEmpty());
    QCOMPARE(f->txt_see->text(), see);
    QVERIFY(!f->sweep.active && f->state.sweep_stop);
}

// "添加" and "删除" clicked while the sweep handles its events change nothing it sweeps.
void TestSweep::rows_of_a_running_sweep_stay() {
    WindowFixture f;
    observe_run(*f.w, 0.3, 0.1, 40);
    add_row(*f.w, 0, "0.2:0.3", "2");
    add_row(*f.w, 2, "0.05:0.15", "3", true);
    TraceLines trace;
    trace.hook = [&](const QString& l) {
        if (!l.startsWith("--Data res add") || trace.count("--Data res add") != 2) return;
        f->table_var_info->setCurrentCell(1, col_name);
        QMetaObject::invokeMethod(f->btn_del, &QPushButton::click, Qt::QueuedConnection);
        QMetaObject::invokeMethod(f->btn_add, &QPushButton::click, Qt::QueuedConnection);
    };
    f->btn_sweep_start->click();
    f.settle();
    trace.hook = {};
    QCOMPARE(f->table_var_info->rowCount(), 2);
    QCOMPARE(f->sweep.sweep_data_res.size(), 6);
    QCOMPARE(cell(*f.w, 1, col_range), QString("0.05:0.15"));
    f->btn_del->click();  // idle again: the row goes
    QCOMPARE(f->table_var_info->rowCount(), 1);
}

// Memory that no longer holds a point's days: that point is not scored, the sweep ends on
// its start day with the points scored whole, and the next sweep runs every point.
void TestSweep::points_that_no_longer_fit_end_the_sweep() {
    REQUIRE_MEMORY_LIMITS();
    WindowFixture f;
    observe_run(*f.w, 0.3, 0.1, 40);
    add_row(*f.w, 0, "0.2:0.4", "5");
    f->txt_sweep_days->setText("30");
    {
        const MemoryLimit limit(1 << 30);
        TraceLines trace;
        trace.hook = [&](const QString& l) {
            // what is left after the window's reserve holds a few days, not thirty
            if (l.startsWith("--Data res add") && trace.count("--Data res add") == 2)
                limit.lower((64 << 20) + 10 * 512);
        };
        f->btn_sweep_start->click();
        f.settle();
    }
    QCOMPARE(f->sweep.sweep_data_res.size(), 2);
    QCOMPARE(f.status(), QString("内存不足,扫描在第3个点停止;已扫描完的点保留"));
    QCOMPARE(f.colour(), QString("color:red"));
    QVERIFY(!f->sweep.active && f->state.sweep_stop && f->state.is_stop);
    QCOMPARE(f->btn_sweep_start->text(), QString("开始"));
    CHECK_INVARIANTS(f->state);
    QCOMPARE(f->state.day_cnt, 0);  // the optimum's run did not fit either
    f->btn_sweep_start->click();
    f.settle();
    QVERIFY2(f->sweep.sweep_data_res.size() == 5, qPrintable(f.status()));
}

// Memory that fails in the sweep's own bookkeeping (here: while a record is traced): the sweep
// ends cleanly back on its start day, keeps the records made, and applies its best.
void TestSweep::memory_failing_in_the_sweeps_bookkeeping() {
    WindowFixture f;
    observe_run(*f.w, 0.3, 0.1, 40);
    add_row(*f.w, 0, "0.2:0.4", "5");
    f->txt_sweep_days->setText("30");
    {
        TraceLines trace;
        trace.hook = [&](const QString& l) {
            if (l.startsWith("--Data res add") && trace.count("--Data res add") == 3)
                throw std::bad_alloc();
        };
        f->btn_sweep_start->click();
        f.settle();
    }
    QCOMPARE(f->sweep.sweep_data_res.size(), 3);
    QCOMPARE(f.status(), QString("内存不足,扫描在第3个点停止;已扫描完的点保留"));
    QCOMPARE(f.colour(), QString("color:red"));
    QVERIFY(!f->sweep.active && f->state.sweep_stop && f->state.is_stop);
    CHECK_INVARIANTS(f->state);
    QCOMPARE(f->state.day_cnt, 30);  // the best of the three, run from the start day
    f->txt_sim_day->setText("30");
    f->btn_back->click();
    f->btn_sweep_start->click();
    f.settle();
    QCOMPARE(f->sweep.sweep_data_res.size(), 5);
}

void TestSweep::grids_past_counting_refused() {
    WindowFixture f;
    observe_run(*f.w, 0.3, 0.1, 40);
    for (int r = 0; r < 5; ++r) add_row(*f.w, 0, "0.2:0.4", "1000000");
    f->txt_sweep_days->setText("10");
    f->btn_sweep_start->click();
    f.settle();
    QCOMPARE(
        f.status(),
        QString("扫描参数有误,请检查:扫描变量表的times(网格共1e+30个点,最多30000000000000个)"));
    QCOMPARE(f.colour(), QString("color:red"));
    QVERIFY(f->sweep.sweep_data_res.isEmpty());
    // the count itself saturates where it would wrap
    const auto lists = f->create_sweep_var_list();
    QVERIFY(lists && lists->second == std::numeric_limits<qint64>::max());
}

void TestSweep::beta_row_and_equal_errors() {
    WindowFixture f;
    observe_run(*f.w, 0.231, 0.1, 30, 0.92);
    add_row(*f.w, 1, "0.04:0.12", "5");  // D(β): 0.04, 0.06, 0.08, 0.10, 0.12
    f->txt_sweep_days->setText("20");
    f->btn_sweep_start->click();
    f.settle();
    QVERIFY(std::fabs(f->sweep.escape_success_rato_opt() - 0.92) < 1e-9);
    QCOMPARE(cell(*f.w, 0, col_now), QString("0.080"));
    QCOMPARE(f->txt_escape_success->text(), QString("0.920"));
    // two points with the same error: the first stays the optimum
    f->sweep.grid_optimum = -1;
    f->state.see_rato = 0.1;
    f->sweep_res_add(5, 1);
    f->state.see_rato = 0.2;
    f->sweep_res_add(5, 1);
    QCOMPARE(f->sweep.see_rato_opt(), 0.1);
    f->sweep_res_add(std::nan(""), 1);  // an undefined error never wins
    QCOMPARE(f->sweep.see_rato_opt(), 0.1);
}

void TestSweep::stopped_sweep_applies_its_best() {
    WindowFixture f;
    observe_run(*f.w, 0.3, 0.1, 30);
    add_row(*f.w, 0, "0.25:0.45", "5", true);
    f->txt_sweep_days->setText("20");
    TraceLines trace;
    trace.hook = [&](const QString& l) {
        if (l.startsWith("--Data res add") && trace.count("--Data res add") == 2)
            f->btn_sweep_stop->click();
    };
    f->btn_sweep_start->click();
    f.settle();
    QCOMPARE(f->sweep.sweep_data_res.size(), 2);  // 0.25 and 0.30
    QCOMPARE(f->sweep.see_rato_opt(), 0.3);
    QCOMPARE(f->txt_see->text(), QString("0.300"));
    QVERIFY(f.status().startsWith("最优参数边界检查"));
}

void TestSweep::no_optimum_applies_nothing() {
    WindowFixture f;
    observe_run(*f.w, 0.3, 0.1, 30);
    add_row(*f.w, 0, "0.25:0.35", "3");
    f->txt_sweep_days->setText("20");
    f->btn_sweep_start->click();  // an earlier sweep with an optimum of 0.3
    f.settle();
    QCOMPARE(f->txt_see->text(), QString("0.300"));
    f->btn_reset->click();
    observe_run(*f.w, 0.3, 0.1, 30);
    f->txt_see->setText("0.111");
    f->table_var_info->item(0, col_times)->setText("0");  // an empty grid
    f->btn_sweep_start->click();
    f.settle();
    QCOMPARE(f.status(), QString("本次扫描没有可用的最优参数(没有扫描点或误差均无效),参数未改变"));
    QCOMPARE(f->txt_see->text(), QString("0.111"));
    QCOMPARE(f->state.day_cnt, 0);
}

void TestSweep::results_plot() {
    WindowFixture f;
    f->info("before");
    f->btn_sweep_draw->click();
    QCOMPARE(f.status(), QString("没有扫描结果可绘制,请先完成一次拟合扫描"));
    QVERIFY(!f->results_plot);
    observe_run(*f.w, 0.3, 0.08, 30);
    add_row(*f.w, 0, "0.2:0.4", "5");
    add_row(*f.w, 2, "0.04:0.12", "5");
    f->txt_sweep_days->setText("20");
    f->btn_sweep_start->click();
    f.settle();
    f->cbx_sweep_z->setCurrentIndex(0);
    f->btn_sweep_draw->click();
    QCOMPARE(f.status(), QString("请选择要绘制的结果种类(z):拟合度或严重程度"));
    f->cbx_sweep_x->setCurrentIndex(0);
    f->cbx_sweep_y->setCurrentIndex(1);
    f->cbx_sweep_z->setCurrentIndex(1);
    f->btn_sweep_draw->click();
    QVERIFY(f->results_plot);
    auto* plot = qobject_cast<ResultsPlot*>(f->results_plot.data());
    QCOMPARE(plot->grid.xs.size(), 5);
    QCOMPARE(plot->grid.ys.size(), 5);
    // the smallest error of the map is the optimum
    int best = 0;
    for (int i = 1; i < plot->grid.z.size(); ++i)
        if (plot->grid.z[i] < plot->grid.z[best]) best = i;
    QCOMPARE(plot->grid.xs[best % 5], 0.3);
    QVERIFY(std::fabs(plot->grid.ys[best / 5] - 0.08) < 1e-9);
    QCOMPARE(plot->canvas->plottableCount(), 3);  // map, grid points, optimum
    QVERIFY(qobject_cast<QCPColorMap*>(plot->canvas->plottable(0)));
    // x equal to y: the curve of the smallest error over λ
    f->cbx_sweep_y->setCurrentIndex(0);
    f->btn_sweep_draw->click();
    plot = qobject_cast<ResultsPlot*>(f->results_plot.data());
    QVERIFY(plot->grid.ys.isEmpty());
    QCOMPARE(plot->canvas->graph(0)->data()->size(), 5);
    const ResultGrid g =
        result_grid(f->sweep.sweep_data_res, *swept_rate_named("λ"), nullptr, &SweepRecord::error);
    double smallest_at_03 = 1e300;
    for (const SweepRecord& r : f->sweep.sweep_data_res)
        if (std::fabs(r.lambda - 0.3) < 1e-9) smallest_at_03 = std::min(smallest_at_03, r.error);
    QCOMPARE(g.at(2), smallest_at_03);
}

// The results tab's choosers after a sweep: x on the first row, y on the second, so that two
// rows give their map at once; what the person picks stays through a sweep of the same rows;
// other rows start over, the kind of result picked stays.
void TestSweep::result_choosers_keep_what_was_chosen() {
    const auto texts = [](const QComboBox* box) {
        QStringList out;
        for (int i = 0; i < box->count(); ++i) out << box->itemText(i);
        return out;
    };
    {
        WindowFixture f;
        observe_run(*f.w, 0.3, 0.1, 60);  // room for three sweeps of 10 days, one after another
        add_row(*f.w, 0, "0.2:0.3", "2");
        add_row(*f.w, 2, "0.05:0.15", "2");
        f->txt_sweep_days->setText("10");
        f->btn_sweep_start->click();
        f.settle();
        QCOMPARE(f->sweep.sweep_data_res.size(), 4);
        QCOMPARE(texts(f->cbx_sweep_x), (QStringList{"I(λ)", "R(γ)"}));
        QCOMPARE(texts(f->cbx_sweep_y), (QStringList{"I(λ)", "R(γ)"}));
        QCOMPARE(f->cbx_sweep_x->currentText(), QString("I(λ)"));
        QCOMPARE(f->cbx_sweep_y->currentText(), QString("R(γ)"));
        f->cbx_sweep_x->setCurrentIndex(1);
        f->cbx_sweep_y->setCurrentIndex(0);
        f->cbx_sweep_z->setCurrentIndex(f->cbx_sweep_z->findText("严重程度"));
        f->btn_sweep_start->click();  // the same rows again
        f.settle();
        QCOMPARE(f->sweep.session.start_day, 10);
        QCOMPARE(texts(f->cbx_sweep_x), (QStringList{"I(λ)", "R(γ)"}));
        QCOMPARE(f->cbx_sweep_x->currentText(), QString("R(γ)"));
        QCOMPARE(f->cbx_sweep_y->currentText(), QString("I(λ)"));
        QCOMPARE(texts(f->cbx_sweep_z), (QStringList{"无", "拟合度", "严重程度"}));
        QCOMPARE(f->cbx_sweep_z->currentText(), QString("严重程度"));
        add_row(*f.w, 1, "0.1:0.2", "2");
        f->btn_sweep_start->click();
        f.settle();
        QCOMPARE(f->sweep.session.start_day, 20);
        QCOMPARE(texts(f->cbx_sweep_x), (QStringList{"I(λ)", "R(γ)", "D(β)"}));
        QCOMPARE(f->cbx_sweep_x->currentText(), QString("I(λ)"));
        QCOMPARE(f->cbx_sweep_y->currentText(), QString("R(γ)"));
        QCOMPARE(f->cbx_sweep_z->currentText(), QString("严重程度"));
    }
    {
        WindowFixture f;  // one row: both on it, its curve
        observe_run(*f.w, 0.3, 0.1, 30);
        add_row(*f.w, 0, "0.2:0.3", "2");
        f->txt_sweep_days->setText("10");
        f->btn_sweep_start->click();
        f.settle();
        QCOMPARE(f->cbx_sweep_x->currentText(), QString("I(λ)"));
        QCOMPARE(f->cbx_sweep_y->currentText(), QString("I(λ)"));
    }
}

void TestSweep::results_plot_legend_data() {
    QTest::addColumn<bool>("english");
    QTest::addColumn<bool>("one_variable");
    QTest::addColumn<bool>("refined");
    QTest::addColumn<QStringList>("legend");
    QTest::newRow("map") << false << false << false << QStringList{"网格点", "扫描最优点"};
    QTest::newRow("map with the refined point")
        << false << false << true << QStringList{"网格点", "扫描最优点", "精细拟合点"};
    QTest::newRow("map, English") << true << false << true
                                  << QStringList{"Grid points", "Grid optimum", "Refined point"};
    QTest::newRow("curve") << false << true << true << QStringList{"扫描最优点", "精细拟合点"};
    QTest::newRow("curve, English") << true << true << false << QStringList{"Grid optimum"};
}

// The results plot names its marks in a legend, in the language in force: each entry drawn as
// its mark is, the mark's own graph on a map, the dashed line's pen on a curve.
void TestSweep::results_plot_legend() {
    QFETCH(bool, english);
    QFETCH(bool, one_variable);
    QFETCH(bool, refined);
    QFETCH(QStringList, legend);
    WindowFixture f;
    const InEnglish language(f.w.get(), english);
    observe_run(*f.w, 0.3, 0.08, 30);
    add_row(*f.w, 0, "0.2:0.4", "3");
    add_row(*f.w, 2, "0.04:0.12", "3");
    f->txt_sweep_days->setText("20");
    f->btn_sweep_start->click();
    f.settle();
    if (refined) {
        f->btn_sweep_refine->click();
        f.settle();
        QVERIFY(f->sweep.refined);
    }
    if (one_variable) f->cbx_sweep_y->setCurrentIndex(0);
    f->cbx_sweep_z->setCurrentIndex(1);  // the error
    f->btn_sweep_draw->click();
    auto* plot = qobject_cast<ResultsPlot*>(f->results_plot.data());
    QVERIFY(plot);
    QCustomPlot* c = plot->canvas;
    QStringList entries;
    for (int i = 0; i < c->legend->itemCount(); ++i)
        if (auto* item = qobject_cast<QCPPlottableLegendItem*>(c->legend->item(i)))
            entries << item->plottable()->name();
    QCOMPARE(entries, legend);
    QVERIFY(c->legend->visible());
    if (one_variable) {
        QStringList lines, keys;
        for (int i = 0; i < c->itemCount(); ++i)
            if (auto* line = qobject_cast<QCPItemStraightLine*>(c->item(i)))
                lines << line->pen().color().name() + " " + QString::number(line->pen().style());
        for (int i = 0; i < c->legend->itemCount(); ++i) {
            const QPen pen =
                qobject_cast<QCPPlottableLegendItem*>(c->legend->item(i))->plottable()->pen();
            keys << pen.color().name() + " " + QString::number(pen.style());
        }
        QCOMPARE(keys, lines);
    } else {
        QStringList
            marks;  // the star of the grid's optimum, the circled cross of the refined point
        for (int i = 0; i < c->graphCount(); ++i) {
            const auto shape = c->graph(i)->scatterStyle().shape();
            if (shape == QCPScatterStyle::ssStar || shape == QCPScatterStyle::ssCrossCircle)
                marks << c->graph(i)->name();
        }
        QCOMPARE(marks, legend.mid(1));
        QCOMPARE(c->graph(0)->name(), legend.first());  // the grid points
    }
}

namespace {
QVector<SweepRecord> records_over(const QVector<double>& lambdas, const QVector<double>& gammas,
                                  bool first_missing) {
    QVector<SweepRecord> out;
    for (double l : lambdas)
        for (double g : gammas)
            if (!(first_missing && out.isEmpty() && l == lambdas.first() && g == gammas.first()))
                out << SweepRecord{l, 0.2, g, 0.8, 0, 10 * l + g, 0};
            else
                first_missing = false;
    return out;
}

QColor pixel_at(ResultsPlot& plot, double x, double y) {
    const QImage image =
        plot.canvas->toPixmap(plot.canvas->width(), plot.canvas->height()).toImage();
    return image.pixelColor(int(plot.canvas->xAxis->coordToPixel(x)),
                            int(plot.canvas->yAxis->coordToPixel(y)));
}
}  // namespace

void TestSweep::results_plot_edges() {
    FakeDialogs dialogs;
    const SweptRate* lambda = swept_rate_named("λ");
    const SweptRate* gamma = swept_rate_named("γ");
    {
        // the first cell was never evaluated: the colours span the cells that were
        ResultsPlot plot(records_over({0.1, 0.2, 0.3}, {0.1, 0.2}, true), {"λ", lambda},
                         {"γ", gamma}, &SweepRecord::error, "误差", std::nullopt, std::nullopt,
                         dialogs, {});
        QVERIFY(std::isnan(plot.grid.at(0, 0)));
        auto* map = qobject_cast<QCPColorMap*>(plot.canvas->plottable(0));
        QCOMPARE(map->dataRange().lower, 10 * 0.1 + 0.2);
        QCOMPARE(map->dataRange().upper, 10 * 0.3 + 0.2);
    }
    {
        // one λ only: the column is drawn as wide as its place on the axis
        ResultsPlot plot(records_over({0.3}, {0.1, 0.2, 0.3}, false), {"λ", lambda}, {"γ", gamma},
                         &SweepRecord::error, "误差", std::nullopt, std::nullopt, dialogs, {});
        plot.resize(720, 540);
        plot.canvas->replot();
        const QColor middle = pixel_at(plot, 0.5, 0.2);  // beside the grid point's dot
        const QColor expected =
            QCPColorGradient(QCPColorGradient::gpThermal).color(3.2, QCPRange(3.1, 3.3));
        QVERIFY2(std::abs(middle.red() - expected.red()) < 30 &&
                     std::abs(middle.green() - expected.green()) < 30,
                 qPrintable(middle.name() + " " + expected.name()));
        // the grid points show on every colour of the map: dark ring, light dot
        const QCPScatterStyle dot = plot.canvas->graph(0)->scatterStyle();
        for (double t : {0.0, 0.25, 0.5, 0.75, 1.0}) {
            const QColor c = QCPColorGradient(QCPColorGradient::gpThermal).color(t, QCPRange(0, 1));
            const int contrast =
                std::max(std::abs(dot.pen().color().lightness() - c.lightness()),
                         std::abs(dot.brush().color().lightness() - c.lightness()));
            QVERIFY2(contrast >= 100, qPrintable(c.name()));
        }
    }
}

// ---- the fit core ----

// k2 = 5 switched on, γ swept up to 0.5: each point is capped at γ·k2 = 1 from its own γ, in a
// descending range as in an ascending one, and scores what a model written apart gives.
void TestSweep::grid_scores_do_not_depend_on_order() {
    QMap<QString, QVector<SweepRecord>> records;
    for (const QString range : {"0.1:0.5", "0.5:0.1"}) {
        WindowFixture f;
        observe_run(*f.w, 0.231, 0.083, 31);
        f->chk_help_escape->setChecked(true);
        f.finish(f->txt_escape_ga, "5");
        add_row(*f.w, 2, range, "5");
        f->txt_sweep_days->setText("30");
        f->btn_sweep_start->click();
        f.settle();
        QCOMPARE(f->sweep.sweep_data_res.size(), 5);
        QVector<SweepRecord> sorted = f->sweep.sweep_data_res;
        std::sort(sorted.begin(), sorted.end(),
                  [](const SweepRecord& a, const SweepRecord& b) { return a.gamma < b.gamma; });
        records[range] = sorted;
        // the γ = 0.4 point against the model written apart, with k2 = 1 / 0.4
        const SweepRecord& at = sorted[3];
        QCOMPARE(at.gamma, 0.4);
        const ModelState& s = f->state;
        const auto run = independent_run({9990, 10, 0, 0, 0}, 0.231, 0.2, 0.4, 0.8, 2.5, 30);
        const double expected =
            independent_error(run, s.con_num_list, s.cure_num_list, s.death_num_list, 1);
        QVERIFY2(std::fabs(at.error - expected) <= 1e-9 * expected,
                 qPrintable(QString("%1 %2").arg(at.error).arg(expected)));
        // the field the user typed keeps its value
        QCOMPARE(f->txt_escape_ga->text(), QString("5"));
    }
    const QVector<SweepRecord>& up = records["0.1:0.5"];
    const QVector<SweepRecord>& down = records["0.5:0.1"];
    for (int k = 0; k < 5; ++k) {
        QCOMPARE(up[k].gamma, down[k].gamma);
        QCOMPARE(up[k].error, down[k].error);
        QCOMPARE(up[k].severity, down[k].severity);
    }
}

void TestSweep::overflowing_point_scores_nan() {
    FitProblem p = made_problem(0);
    p.variables = {{swept_rate_named("lambda"), 0.1, 1e300}};
    QVERIFY(std::isfinite(score(p, std::vector<double>{0.237}).error));
    QVERIFY(std::isnan(score(p, std::vector<double>{1e300}).error));
    // in the window: the point is recorded without an error and never is the optimum
    WindowFixture f;
    observe_run(*f.w, 0.3, 0.1, 30);
    add_row(*f.w, 0, "0.3:1e300", "2");
    f->txt_sweep_days->setText("20");
    f->btn_sweep_start->click();
    f.settle();
    QCOMPARE(f->sweep.sweep_data_res.size(), 2);
    QVERIFY(std::isnan(f->sweep.sweep_data_res[1].error));
    QCOMPARE(f->sweep.grid_optimum, 0);
    QCOMPARE(f->txt_see->text(), QString("0.300"));
    CHECK_INVARIANTS(f->state);
}

// Through the window: noisy data, a 5 x 5 grid, 精细拟合, then 计算误差 reports the refined
// error for the run applied; the results plot draws the grid's records alone.
void TestSweep::refined_error_is_the_applied_runs() {
    WindowFixture f;
    observe_noisy(*f.w, 0.04);  // ±4 %
    add_row(*f.w, 0, "0.1:0.5", "5");
    add_row(*f.w, 2, "0.02:0.2", "5");
    f->txt_sweep_days->setText("39");
    f->btn_sweep_start->click();
    f.settle();
    f->btn_diff_calc->click();
    const QString grid_applied = f.status();
    f->btn_sweep_refine->click();
    f.settle();
    QVERIFY(f->sweep.refined);
    const double refined = f->sweep.refined->error;
    QVERIFY2(f.status().contains(QStringLiteral("→%1,").arg(fmt_fixed(refined, 3))),
             qPrintable(f.status()));
    f->btn_diff_calc->click();
    QVERIFY2(f.status().contains("计算的权重误差为:" + fmt_fixed(refined, 2) + " "),
             qPrintable(f.status() + " against " + fmt_fixed(refined, 2)));
    // never worse than the grid's best as applied
    const int at = grid_applied.indexOf("计算的权重误差为:") + 9;
    QVERIFY(refined <= grid_applied.mid(at, grid_applied.indexOf(' ', at) - at).toDouble());

    f->cbx_sweep_x->setCurrentIndex(0);
    f->cbx_sweep_y->setCurrentIndex(1);
    f->cbx_sweep_z->setCurrentIndex(1);
    f->btn_sweep_draw->click();
    auto* plot = qobject_cast<ResultsPlot*>(f->results_plot.data());
    QVERIFY(plot);
    QCOMPARE(plot->grid.xs.size(), 5);
    QCOMPARE(plot->grid.ys.size(), 5);
    for (const SweepRecord& r : f->sweep.sweep_data_res) {
        const int ix = plot->grid.xs.indexOf(std::round(r.lambda * 1e9) / 1e9);
        const int iy = plot->grid.ys.indexOf(std::round(r.gamma * 1e9) / 1e9);
        QVERIFY(ix >= 0 && iy >= 0);
        QCOMPARE(plot->grid.at(ix, iy), r.error);
    }
    QCOMPARE(plot->canvas->plottableCount(), 4);  // map, grid points, grid's best, refined
    const QCPGraph* mark = plot->canvas->graph(1);
    QCOMPARE(mark->data()->constBegin()->key,
             f->sweep.sweep_data_res[f->sweep.grid_optimum].lambda);
    const QCPGraph* refined_mark = plot->canvas->graph(2);
    QCOMPARE(refined_mark->data()->constBegin()->key, 0.237);
}

// A wide band of noisy data at 50 %: the legend stands where it covers no band, or lets what
// it covers show through.
void TestSweep::legend_leaves_the_band_seen() {
    WindowFixture f;
    observe_noisy(*f.w, 0.1);  // ±10 %
    for (QCheckBox* b : {f->chk_wolf_target, f->chk_lion_target, f->chk_die_target})
        b->setChecked(true);
    add_row(*f.w, 0, "0.1:0.5", "9");
    add_row(*f.w, 2, "0.02:0.2", "9");
    f->txt_sweep_days->setText("39");
    f->txt_fit_tol->setText("50");
    f->chk_fit_band->setChecked(true);
    f.settle();
    f->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.w.get()));
    // the chart in place of the logo or the model diagram, as the toggle shows it
    for (int k = 0; k < 2 && !f->canvas_chart->isVisible(); ++k) f->btn_seir_show->click();
    QVERIFY(f->canvas_chart->isVisible());
    f->btn_sweep_start->click();
    f.settle();
    f->canvas_chart->replot();
    const QRect legend = f->canvas_chart->legend->outerRect();
    int covered_points = 0, band_points = 0;
    for (int k = 0; k < 6; ++k) {
        const QCPGraph* edge = f->canvas_chart->graph(12 + k);
        QVERIFY(edge->visible());
        for (auto p = edge->data()->constBegin(); p != edge->data()->constEnd(); ++p) {
            ++band_points;
            covered_points +=
                legend.contains(QPoint(int(edge->keyAxis()->coordToPixel(p->key)),
                                       int(edge->valueAxis()->coordToPixel(p->value))));
        }
    }
    QVERIFY(band_points == 6 * 70);
    QVERIFY2(covered_points == 0 || f->canvas_chart->legend->brush().color().alpha() < 255,
             qPrintable(QString("%1 band points under an opaque legend").arg(covered_points)));
}

// Memory runs out inside the optimiser: the status line says so in red, and the grid's
// optimum stays applied.
void TestSweep::optimiser_failure_keeps_the_grid_optimum() {
    WindowFixture f;
    grid_of_the_made_outbreak(*f.w, "30000");  // slow evaluations: the progress shows
    f.dialogs->question_answers = {QMessageBox::Yes};
    f->btn_sweep_start->click();
    f.settle();
    const QString fields = f->txt_see->text() + " " + f->txt_escape->text();
    bool thrown = false;
    connect(f->statusbar, &QStatusBar::messageChanged, f.w.get(), [&](const QString& m) {
        if (!thrown && m.startsWith("精细拟合中:第")) {
            thrown = true;
            throw std::bad_alloc();
        }
    });
    f->btn_sweep_refine->click();
    f.settle();
    QVERIFY(thrown);
    QCOMPARE(f.status(), QString("精细拟合失败:内存不足;扫描的最优参数保持不变"));
    QCOMPARE(f.colour(), QString("color:red"));
    QCOMPARE(f->txt_see->text() + " " + f->txt_escape->text(), fields);
    QVERIFY(!f->sweep.refined);
    QCOMPARE(f->state.day_cnt, 30000);
    QVERIFY(f->state.is_stop && f->state.sweep_stop && !f->sweep.active);
}

QTEST_MAIN(TestSweep)
#include "test_sweep.moc"
