#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <cmath>
#include <limits>

#include "chart/chart_canvas.h"
#include "common/memory_budget.h"
#include "common/shown_text.h"
#include "common/text_format.h"
#include "sweep/fit_session.h"
#include "sweep/grid.h"
#include "sweep/grid_walk.h"
#include "sweep/swept_rates.h"
#include "window/main_window.h"
#include "window/var_table.h"

namespace {
void set_cell(QTableWidget* t, int row, int column, const QString& text) {
    // an item set outside the rows would never be freed
    if (row >= t->rowCount()) return;
    if (QTableWidgetItem* item = t->item(row, column))
        item->setText(text);
    else
        t->setItem(row, column, new QTableWidgetItem(text));
}
}  // namespace

void MyMainWindow::fresh_sweep(std::vector<FitRow> rows) {
    // an applied fit's undo would put back results this sweep clears; a rollback's stays
    if (undo_ && undo_->kind == UndoKind::fit) clear_undo();
    sweep.sweep_data_res.clear();
    const auto lists = create_sweep_var_list();
    sweep.sweep_var_list = lists ? lists->first : QVector<QVector<double>>();
    sweep.var_whole_times = lists ? lists->second : 0;
    sweep.sweep_list_pause = QVector<int>(sweep.sweep_var_list.size(), 0);
    sweep.grid_optimum = -1;
    sweep.refined.reset();
    sweep.refined_start.reset();
    sweep.refined_dispersion.reset();
    sweep.start_applied = false;
    FitSession& f = sweep.session;
    f.holdout = qint64(std::trunc(*read_field(txt_holdout)));
    // the grid's errors are of the model chosen now
    const ErrorModel models[] = {ErrorModel::weighted, ErrorModel::poisson,
                                 ErrorModel::negative_binomial};
    f.model = models[std::clamp(cbx_error_model->currentIndex(), 0, 2)];
    f.start = state.compartments();
    f.rates = state.rates();
    f.start_day = state.day_cnt;
    // every point is capped from the gains as they are now, whatever point came before it
    f.gains = {chk_help_escape->isChecked(), state.escape_rato_k,
               chk_help_escape_success->isChecked(), state.escape_success_rato_k};
    f.rows = std::move(rows);
    f.parts.clear();
    sweep.rate_texts = QStringList{txt_see->text(), txt_hunt->text(), txt_escape->text(),
                                   txt_escape_success->text(), txt_unescape->text()};
    sweep.gain_texts[0] = txt_escape_ga->text();
    sweep.gain_texts[1] = txt_escape_success_ga->text();
    sweep.row_names.clear();
    for (int r = 0; r < table_var_info->rowCount(); ++r)
        sweep.row_names << cell_text(table_var_info, r, col_name);
    sweep.fitted = false;
    fit_interval_update();
}

void MyMainWindow::sweep_start_iter() {
    if (sweep.active) return;
    // a press or a replay that runs holds the model: no sweep may score it meanwhile
    if (!state.is_stop) return info_(Shown::text("正在运行,请先停止"));
    const bool fresh = !state.sweep_pause;
    std::vector<FitRow> rows;
    const QString error = sweep_input_error(fresh, &rows);
    if (!error.isEmpty()) return info(error, "red");
    // refused before any question is asked or any setting changed
    if (table_var_info->rowCount() == 0)
        return info(Shown::text("请先在扫描变量表中添加扫描参数"), "red");
    if (!sweep_var_check()) return;
    if (retry_days_ && *retry_days_ < 1)
        return info(Shown::text("重试后的扫描天数为0:模拟已在导入数据的最后一天,无法扫描"), "red");
    sweep.just_sweep = chk_just_sweep->isChecked();
    // the ranges of a fit before are not worked on meanwhile: the sweep's end makes its own
    interval_work_cancel();
    if (fresh) fresh_sweep(std::move(rows));
    chk_update->setChecked(false);
    sweep.sweep_days = retry_days_ ? *retry_days_ : sweep_day_count().value_or(0);
    state.sweep_stop = false;
    state.sweep_pause = false;
    for (size_t k = 0; k < 5; ++k) sweep.var_weight[k] = *read_field(weight_fields()[k].field);
    sweep.var_weight = fit_weights(sweep.var_weight);
    sweep.session.days = sweep.sweep_days;
    sweep.session.weights = sweep.var_weight;
    // the time a sweep took goes on over a pause: its share and its time left stay true
    if (fresh) sweep.seconds_before = 0, sweep.points_before = 0;
    sweep.sweep_start_time = clock().now();
    sweep_problem_ = sweep_fit_problem();
    sweep_room_.invalidate();
    sweep_limited_ = memory_limited();
    sweep.var_cnt = 0;
    sweep.var_n = sweep.sweep_var_list.size();
    sweep.active = true;
    const struct Idle {
        MyMainWindow* w;
        ~Idle() {
            w->sweep.active = false;
            w->sweep.seconds_before += w->clock().now() - w->sweep.sweep_start_time;
            w->sweep.points_before += w->sweep.var_cnt;
        }
    } idle{this};
    const bool held = run_sweep_walk(fresh);
    if (held) {
        // the model stands at the sweep's start day: so do its rates, fields and chart
        state.set_rates(sweep.session.rates);
        const QStringList& texts = sweep.rate_texts;
        QLineEdit* const fields[] = {txt_see, txt_hunt, txt_escape, txt_escape_success,
                                     txt_unescape};
        for (int k = 0; k < texts.size() && k < 5; ++k) fields[k]->setText(texts[k]);
        return show_model_state();
    }
    show_model_state();
    const bool stopped = state.sweep_stop && !state.sweep_pause;
    if (!stopped) info_(Shown::text("扫描完成"));
    state.sweep_stop = true;
    state.sweep_pause = false;
    sweep_start_text(QT_TRANSLATE_NOOP("MainWindow", "开始"));
    if (!sweep.just_sweep) sweep_res_out();
    if (sweep_memory_stop_)
        info(Shown::text("内存不足,扫描在第%1个点停止;已扫描完的点保留").arg(sweep.var_cnt + 1),
             "red");
}

bool MyMainWindow::run_sweep_walk(bool fresh) {
    bool held = false;
    sweep_memory_stop_ = false;
    {
        // one paint of the chart and one push of the texts at the end, or where events run
        const ChartCanvas::Batch one_paint(canvas_chart);
        DisplayBuffer::Hold hold(display_);
        resuming_ = !fresh;
        try {
            held = dep_sweep_list(0);
        } catch (const std::bad_alloc&) {
            sweep_memory_stop_ = true;
        }
        show_sweep_texts();
        if (sweep_memory_stop_) {
            // the point memory ended is not scored; the sweep ends on its start day
            held = false;
            state.sweep_stop = true;
            state.sweep_pause = false;
            if (state.day_cnt > sweep.session.start_day) {
                txt_sim_day->setText(QString::number(state.day_cnt - sweep.session.start_day));
                data_back();
            }
        }
    }
    // a pause during the last point leaves nothing to score, but it is a pause all the same:
    // the sweep is held, and "继续" runs what is left of it, its end step
    if (!held && state.sweep_pause && !sweep_memory_stop_) {
        sweep.sweep_list_pause.fill(0);
        if (!sweep.sweep_list_pause.isEmpty())
            sweep.sweep_list_pause[0] = sweep.sweep_var_list[0].size();
        info_(Shown::text("暂停中"));
        held = true;
    }
    return held;
}

void MyMainWindow::show_model_state() {
    const ChartCanvas::Batch one_paint(canvas_chart);
    current_value_show();
    chart_update();
    end_check();
    par_update();
}

void MyMainWindow::sweep_pause() {
    if (!sweep.active || state.sweep_stop) return;
    state.sweep_stop = true;
    state.sweep_pause = true;
    sweep_start_text(QT_TRANSLATE_NOOP("MainWindow", "继续"));
}

void MyMainWindow::sweep_stop() {
    if (state.sweep_stop) info(Shown::text("调用绘图"));
    state.sweep_stop = true;
    state.sweep_pause = false;
    sweep_start_text(QT_TRANSLATE_NOOP("MainWindow", "开始"));
}

void MyMainWindow::sweep_text(QLineEdit* field, int row, int column, const QString& text) {
    for (SweepText& t : sweep_texts_)
        if (t.field == field && (field || (t.row == row && t.column == column))) {
            t.text = text;
            return;
        }
    sweep_texts_.push_back({field, row, column, text});
}

void MyMainWindow::show_sweep_texts() {
    for (const SweepText& t : sweep_texts_) {
        if (t.field)
            t.field->setText(t.text);
        else
            set_cell(table_var_info, t.row, t.column, t.text);
    }
    sweep_texts_.clear();
}

bool MyMainWindow::dep_sweep_list(int n) {
    // the loops of row n and the rows inside it, as the grid's one walk takes them
    const int rows = sweep.var_n;
    std::vector<qint64> counts, resume;
    for (int k = n; k < rows; ++k) {
        counts.push_back(sweep.sweep_var_list[k].size());
        if (resuming_) resume.push_back(sweep.sweep_list_pause[k]);
    }
    resuming_ = false;
    NestedWalk walk(counts, resume);
    std::vector<SweepPass> passes(static_cast<size_t>(rows));
    bool paused = false;
    for (NestedWalk::Step step = walk.next(); step != NestedWalk::Step::over; step = walk.next()) {
        const int row = n + walk.row();
        SweepPass& pass = passes[size_t(row)];
        const auto stars = [row] { return QString("**").repeated(row); };
        switch (step) {
            case NestedWalk::Step::pass_begins:
                pass.name = cell_text(table_var_info, row, col_name);
                pass.update = table_var_info->item(row, col_update) &&
                              table_var_info->item(row, col_update)->checkState() == Qt::Checked;
                pass.started = clock().now();
                msg(stars() + QStringLiteral("--------SWEEP DEPTH:%1---------").arg(row));
                break;
            case NestedWalk::Step::value:
                if (state.sweep_pause) {
                    walk.pause();
                    for (int k = n; k < rows; ++k)
                        sweep.sweep_list_pause[k] = int(walk.positions()[size_t(k - n)]);
                    info_(Shown::text("暂停中"));
                    paused = true;
                } else if (state.sweep_stop) {
                    info_(Shown::text("已停止(扫描变量表第%1行)").arg(row + 1));
                    walk.end_pass();
                } else if (!sweep_value(row, int(walk.index()), pass)) {
                    walk.end_pass();
                }
                break;
            case NestedWalk::Step::value_done:
                sweep_value_done(row, int(walk.index()), pass);
                break;
            case NestedWalk::Step::pass_ends:
                show_sweep_texts();
                msg(stars() + QStringLiteral("--------SWEEP DEPTH:%1-----time_used:%2----")
                                  .arg(row)
                                  .arg(fmt_fixed(clock().now() - pass.started, 3)));
                break;
            case NestedWalk::Step::over:
                break;
        }
    }
    return paused;
}

bool MyMainWindow::sweep_value(int row, int i, const SweepPass& pass) {
    const double value = sweep.sweep_var_list.at(row).at(i);
    const QString now = fmt_fixed(value, 3);
    sweep_text(nullptr, row, col_now, now);
    set_var_value(pass.name, value);
    if (row != sweep.var_n - 1) return true;
    if (!pass.update && sweep_point_on_the_model()) {
        ++sweep.var_cnt;
        return true;
    }
    show_sweep_texts();  // the press reads the fields
    const int day_before = state.day_cnt;
    const ResultWindow window = sweep_days(sweep.sweep_days, pass.update);
    const int added = state.day_cnt - day_before;
    if (point_short_of_memory_) {
        // its days did not fit: the point is not scored and the sweep ends here
        sweep_memory_stop_ = true;
        state.sweep_stop = true;
        return false;
    }
    set_cell(table_var_info, row, col_now, now);
    if (!sweep.just_sweep) {
        auto [error, severity] = calc_sweep_diff(window, sweep.var_weight);
        // a run that ended before its days (not finite, or stopped) has no error
        if (added < sweep.sweep_days) error = severity = std::nan("");
        sweep_res_add(error, severity);
    } else {
        export_fun(get_sweep_file_name(), true);
    }
    // back to the sweep's start day, by exactly the days this point added
    if (added > 0) {
        txt_sim_day->setText(QString::number(added));
        data_back();
        txt_sim_day->setText(QString::number(sweep.sweep_days));
    }
    ++sweep.var_cnt;
    return true;
}

void MyMainWindow::sweep_value_done(int row, int i, const SweepPass& pass) {
    const int count = sweep.sweep_var_list.at(row).size();
    sweep_text(nullptr, row, col_done, fmt_fixed(double(i + 1) / count * 100, 1) + '%');
    // a row with its update box handles events after every value; the others once a display
    // frame, so that Pause and Stop still answer within one
    if (pass.update) {
        show_sweep_texts();
        ui_update();
    } else if (!sweep_frame_.isValid() || sweep_frame_.elapsed() >= 16) {
        show_sweep_texts();
        ui_update();
        sweep_frame_.start();
    }
}

void MyMainWindow::set_var_value(const QString& var_name, double value) {
    const SweptRate* rate = swept_rate_in(var_name);
    if (!rate) return;
    Rates r = state.rates();
    rate->set(r, rate->swept(value));
    state.set_rates(with_gains(r, sweep.session.gains));
    // the rate's own field shows what the model now holds of it (a β outside 0 .. 1 is 0, as
    // its rule makes it); α follows a β
    const std::pair<QChar, QLineEdit*> fields[] = {{QChar(0x03BB), txt_see},
                                                   {QChar(0x03C3), txt_hunt},
                                                   {QChar(0x03B3), txt_escape},
                                                   {QChar(0x03B2), txt_unescape}};
    for (const auto& [letter, field] : fields)
        if (letter == rate->letter) sweep_text(field, 0, 0, fmt_fixed(rate->get(state.rates()), 3));
    if (rate->letter == QChar(0x03B2))
        sweep_text(txt_escape_success, 0, 0, fmt_fixed(state.escape_success_rato, 3));
    // a reset at day 0 reads the gains' fields: they hold what the sweep found
    if (txt_escape_ga->text() != sweep.gain_texts[0]) txt_escape_ga->setText(sweep.gain_texts[0]);
    if (txt_escape_success_ga->text() != sweep.gain_texts[1])
        txt_escape_success_ga->setText(sweep.gain_texts[1]);
    if (!rate->refinable) msg("No support");
}

// A point with observed data to fit, no live editing and no update box needs nothing of the
// press but its numbers: it is scored on the model alone, from the sweep's start day with the
// rates set, and leaves what the press and its rollback leave: the same record, trace line and
// status (the press's last day, the sweep's time), the model at the start day. A point the
// press would refuse for memory, or whose run ends on numbers that are not finite, takes the
// press, which says so.
bool MyMainWindow::sweep_point_on_the_model() {
    if (sweep.just_sweep || state.con_num_list.isEmpty() || chk_update_current->isChecked() ||
        chk_update->isChecked() || state.day_cnt != sweep.session.start_day || !state.is_stop)
        return false;
    // what the press would refuse for memory takes the press. Nothing here stores the days:
    // the room is looked at before every point where a limit was set at the sweep's start,
    // else once a display frame (the system's memory moves slowly, and each look costs calls)
    if (sweep_limited_ || !sweep_room_.isValid() || sweep_room_.elapsed() >= 16) {
        if (sweep.sweep_days > count_that_fits(bytes_per_day)) return false;
        sweep_room_.start();
    }
    FitDetail run;
    const FitScore sc = score(sweep_problem_, state.rates(), &run);
    if (run.overflow || run.days < sweep.sweep_days) return false;
    run_cut_short = false;
    memory_short_ = false;
    point_short_of_memory_ = false;
    // the day field holds the point's days, as the press and its rollback leave it
    const QString days = QString::number(sweep.sweep_days);
    if (txt_sim_day->text() != days) txt_sim_day->setText(days);
    if (run.days > 0)
        display_.message_day(
            {state.day_cnt + int(run.days), int(run.days), sweep.sweep_days, run.last});
    sweep_time_info();
    take_sweep_error(run.error);
    sweep_res_add(sc.error, sc.severity);
    return true;
}

ResultWindow MyMainWindow::sweep_days(int days, bool is_show) {
    const int before = state.day_cnt;
    txt_sim_day->setText(QString::number(days));
    next_day_fun();
    // taken now: a press clicked while the events below run has a verdict of its own
    point_short_of_memory_ = memory_short_;
    if (is_show && !point_short_of_memory_) {
        try {
            chart_update();
        } catch (const std::bad_alloc&) {
            point_short_of_memory_ = true;
        }
        ui_update(3);
    }
    // the days this run added; fewer than asked when it ended early
    const int added = std::max(0, std::min(days, state.day_cnt - before));
    const ModelState& s = state;
    return {s.wolf_num_list2.mid(s.wolf_num_list2.size() - added),
            s.lion_num_list.mid(s.lion_num_list.size() - added),
            s.die_num_list.mid(s.die_num_list.size() - added)};
}

QString MyMainWindow::get_sweep_file_name() {
    QStringList names, values;
    for (int r = 0; r < table_var_info->rowCount(); ++r) {
        names << cell_text(table_var_info, r, col_name);
        values << cell_text(table_var_info, r, col_now);
    }
    return sweep_file_name(names, values);
}
