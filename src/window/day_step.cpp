#include <QApplication>
#include <algorithm>

#include "chart/chart_canvas.h"
#include "common/memory_budget.h"
#include "common/shown_text.h"
#include "common/text_format.h"
#include "model/run_model.h"
#include "window/main_window.h"

namespace {
constexpr int frame_ms = 16;   // one display frame
constexpr int events_ms = 50;  // how often a press without the live chart hears a click
}  // namespace

void MyMainWindow::next_day_fun() {
    if (!state.is_stop) return info_(Shown::text("正在运行,请先停止"));
    run_cut_short = false;
    memory_short_ = false;
    DisplayBuffer::Hold hold(display_);
    // whatever ends the press, the chart on screen is the last one drawn
    const struct PaintAtEnd {
        ChartCanvas* canvas;
        ~PaintAtEnd() {
            try {
                canvas->end_of_press();
            } catch (const std::bad_alloc&) {
                // the next paint shows it
            }
        }
    } paint_at_end{canvas_chart};
    if (state.day_cnt == 0 && state.con_num_list.isEmpty() && !first_not_reset) {
        info_(Shown::text("第0天,先按初始列重置"));
        btn_reset_fun();
        show_chart = false;
        seir_show();
    }
    // a running sweep has set its rates in the state itself
    if (state.sweep_stop && !update_infect_par()) return info_(Shown::text("推演未开始"));
    // the measures a person's press runs through, the table read whole; a replay and a fit's
    // own runs take the rates as they were recorded or fitted
    std::vector<Measure> measures;
    if (state.sweep_stop && !measures_off_) {
        MeasureCheck bad;
        const auto read = read_measures_table(&bad);
        if (!read) return info(measure_fault_text(bad) + Shown::text(",推演未开始"), "red");
        measures = *read;
    }
    const auto days = read_whole_number(txt_sim_day->text());
    if (!days) return info(Shown::text("推演天数应为整数"), "red");
    const qint64 n = *days;
    // a press of the person's own moves on from what 撤销 would put back, whose days are
    // then free for it
    if (state.sweep_stop && !keeping_undo_) clear_undo();
    // days that could not be held are refused before the first of them, not found out later
    const qint64 fit = count_that_fits(bytes_per_day);
    if (n > fit) {
        memory_short_ = true;
        return info(Shown::text("推演天数太多,内存不够:最多还能推演约%1天").arg(fit), "red");
    }

    // what a kept run is run with again from the fit's points
    if (state.sweep_stop) measures_ = measures;
    state.is_stop = false;
    bool refresh = true;
    try {
        refresh = run_days(n, measures);
    } catch (const std::bad_alloc&) {
        // the days recorded whole stay; the window and the next press go on from there.
        // Cutting the series to their common length allocates nothing; the texts may fail too.
        state.is_stop = true;
        state.keep_whole_days();
        memory_short_ = true;
        run_cut_short = true;
        try {
            info(Shown::text("内存不足,推演在第%1天停止;已推演的天数保留").arg(state.day_cnt),
                 "red");
            current_value_show();
        } catch (const std::bad_alloc&) {
        }
    }
    state.is_stop = true;
    if (!refresh) return;

    if (!state.sweep_stop) sweep_time_info();
    if (state.sweep_stop || state.sweep_pause) {
        // a replay runs many short presses: their refreshes come once a display frame
        // (or, when a refresh costs more than a quarter of a frame, four times its cost)
        if (replay_refresh_.isValid() &&
            replay_refresh_.elapsed() < std::max<qint64>(frame_ms, 4 * refresh_ms_)) {
            refresh_pending_ = true;
            replay_ui_update(1);
            return;
        }
        end_of_run_refresh();
    }
}

bool MyMainWindow::run_days(qint64 n, const std::vector<Measure>& measures) {
    bool refresh = true;
    MeasuredDays measured(measures);
    Rates in_force;  // the day's: the state's, changed by the measures that hold
    // the state is the model's: live editing and the handlers that run between days change it
    Compartments c = state.compartments();
    Rates r = state.rates();
    QElapsedTimer since_events;  // a press's events without the live chart
    const auto before = [&](long long, Compartments& now, Rates& rates) {
        if (chk_update_current->isChecked() && !update_hum_par2()) {
            // the fields read before the bad one are stored; R follows the H and D now held
            state.remove_num = state.removed();
            display_.flush();
            dialogs().critical(this, Shown::text("参数错误导致停止"),
                               Shown::text("请检查人群参数的设置"));
            info(Shown::text("动态修改参数错误"));
            refresh = false;
            return false;
        }
        now = state.compartments();
        rates = in_force = measured.on(state.rates(), state.day_cnt + 1);
        return true;
    };
    const auto after = [&](long long i, const Compartments& now, const Flows& flows) {
        state.set_compartments(now);
        current_value_show();
        state.record_day(in_force);
        display_.message_day({state.day_cnt, int(i), int(n), flows});
        const char* stop = nullptr;
        if (state.is_stop)
            stop = QT_TRANSLATE_NOOP("MainWindow", "推演已停止");
        else if (state.sweep_stop && state.sheep_num < 0)
            stop = QT_TRANSLATE_NOOP("MainWindow", "易感人数小于0,推演停止");
        else if (state.sweep_stop && state.wolf_num < 0)
            stop = QT_TRANSLATE_NOOP("MainWindow", "感染人数小于0,推演停止");
        if (stop) {
            info_(Shown::text(stop));
            run_cut_short = true;
            return false;
        }
        if (chk_update->isChecked()) {
            chart_update();
            ui_update();
        } else if (state.sweep_stop && (i & 1023) == 0 && since_events.elapsed() >= events_ms) {
            // a long press without the live chart still shows how far it has come, and
            // "停止" reaches it
            ui_update();
            since_events.restart();
        }
        return true;
    };
    since_events.start();
    const RunEnd end = run_model(c, r, n, before, after);
    if (!refresh) return false;
    if (end.overflow) {
        // such a day is not recorded: the run ends on the last day that has numbers; R
        // follows the H and D that live editing may have read this day
        state.remove_num = state.removed();
        info(Shown::text("第%1天的人群数值溢出(不是有限数),推演停止,请检查参数")
                 .arg(state.day_cnt + 1),
             "red");
        run_cut_short = true;
    }
    return true;
}

void MyMainWindow::end_of_run_refresh() {
    refresh_pending_ = false;
    QElapsedTimer cost;
    cost.start();
    try {
        chart_update();
        end_check();
        par_update();
    } catch (const std::bad_alloc&) {
        // the days stay; what could not be drawn is drawn in full by the next update
        const bool said = memory_short_;
        memory_short_ = true;
        try {
            if (!said) info(Shown::text("内存不足,图表或参数表未能更新完;已推演的天数保留"), "red");
        } catch (const std::bad_alloc&) {
        }
    }
    refresh_ms_ = cost.elapsed();
    if (replay_refresh_.isValid()) replay_refresh_.restart();
    ui_update();
}

void MyMainWindow::replay_ui_update(int n) {
    // nobody sees more than a frame: a replay handles its events once a frame
    if (replay_refresh_.isValid() && replay_events_.isValid() &&
        replay_events_.elapsed() < frame_ms)
        return;
    ui_update(n);
    replay_events_.start();
}

void MyMainWindow::btn_stop_fun() {
    state.is_stop = true;
}

void MyMainWindow::ui_update(int n) {
    const int depth = display_.suspend();
    for (int k = 0; k < n; ++k) QApplication::processEvents();
    display_.resume(depth);
}

void MyMainWindow::sweep_time_info() {
    // the time of the sweep's runs, pauses left out, and its share of days run: the points
    // done and the one just run, each of the same days
    const double elapsed = sweep.seconds_before + clock().now() - sweep.sweep_start_time;
    const double done =
        (sweep.points_before + sweep.var_cnt + 1.0) / std::max<qint64>(1, sweep.var_whole_times);
    info_(Shown::text("扫描用时%1秒,预计共%2秒,已完成%3%")
              .arg(fmt_fixed(elapsed, 1), fmt_fixed(elapsed / done, 1), fmt_fixed(done * 100, 1)));
}
