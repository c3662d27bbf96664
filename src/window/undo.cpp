#include <algorithm>

#include "chart/chart_canvas.h"
#include "common/shown_text.h"
#include "window/main_window.h"

std::vector<QLineEdit*> MyMainWindow::undo_fields() const {
    // the rates, the initial and current columns and the day field: what a rollback or an
    // applied fit rewrites
    std::vector<QLineEdit*> fields = {txt_see,       txt_see_shelf,
                                      txt_hunt,      txt_hunt_day,
                                      txt_escape,    txt_escape_success,
                                      txt_unescape,  txt_sheep_again,
                                      txt_escape_ga, txt_escape_success_ga,
                                      txt_total,     txt_sheep,
                                      txt_dog,       txt_wolf,
                                      txt_lion,      txt_die,
                                      txt_sim_day};
    for (QLineEdit* field : current_column()) fields.push_back(field);
    return fields;
}

void MyMainWindow::keep_undo(UndoKind kind) {
    UndoStep step;
    step.kind = kind;
    step.state = state;  // the series are shared until one side changes them
    for (QLineEdit* field : undo_fields())
        step.fields.emplace_back(field, display_.field_text(field));
    step.true_wolf_num = true_wolf_num;
    undo_ = std::move(step);
    action_undo->setEnabled(true);
}

void MyMainWindow::keep_fit_undo() {
    keep_undo(UndoKind::fit);
    FitApplied f;
    f.fitted = sweep.fitted;
    f.refined = sweep.refined;
    f.refined_start = sweep.refined_start;
    f.refined_dispersion = sweep.refined_dispersion;
    f.start_applied = sweep.start_applied;
    f.parts = sweep.session.parts;
    f.refine_evaluations = sweep.refine_evaluations;
    f.held_out = sweep.held_out;
    undo_->fit = f;
}

void MyMainWindow::keep_sweep_end_undo() {
    keep_undo(UndoKind::fit);
    // the walk left the last point's rates in the model and its fields; the person had these
    undo_->state.set_rates(sweep.session.rates);
    QLineEdit* const rate_fields[] = {txt_see, txt_hunt, txt_escape, txt_escape_success,
                                      txt_unescape};
    for (auto& [field, text] : undo_->fields)
        for (int k = 0; k < 5 && k < sweep.rate_texts.size(); ++k)
            if (field == rate_fields[k]) text = sweep.rate_texts[k];
}

void MyMainWindow::clear_undo() {
    undo_.reset();
    action_undo->setEnabled(false);
}

void MyMainWindow::undo() {
    if (!state.is_stop || sweep.active) return info_(Shown::text("正在运行,请先停止"));
    if (!undo_) return info(Shown::text("没有可撤销的操作"), "red");
    UndoStep step = std::move(*undo_);
    clear_undo();
    const ChartCanvas::Batch one_paint(canvas_chart);
    // the run flags are the window's as they are now; every series is drawn anew
    const quint64 revision = state.revision;
    const bool sweep_stop = state.sweep_stop, sweep_pause = state.sweep_pause;
    state = std::move(step.state);
    state.revision = revision + 1;
    state.is_stop = true;
    state.sweep_stop = sweep_stop;
    state.sweep_pause = sweep_pause;
    const auto column = current_column();
    for (const auto& [field, text] : step.fields) {
        // the current column's numbers show from their start, as every day writes them
        const bool current = std::find(column.begin(), column.end(), field) != column.end();
        display_.set_field_text(field, text, current);
    }
    // the texts are of the I or I' display they were kept in: the switch turns them to the one
    // shown now
    if (step.true_wolf_num != true_wolf_num) {
        true_wolf_num = step.true_wolf_num;
        wolf_type_toggle();
    }
    if (step.fit) {
        const FitApplied& f = *step.fit;
        sweep.fitted = f.fitted;
        sweep.refined = f.refined;
        sweep.refined_start = f.refined_start;
        sweep.refined_dispersion = f.refined_dispersion;
        sweep.start_applied = f.start_applied;
        sweep.session.parts = f.parts;
        sweep.refine_evaluations = f.refine_evaluations;
        sweep.held_out = f.held_out;
        fit_interval_update();  // the ranges, the band and the results panel of that optimum
    } else if (band_.start_day < 0 && chk_fit_band->isChecked()) {
        fit_band_update();  // a rollback past the sweep's start day took the band with it
    }
    end_of_run_refresh();
    info(step.kind == UndoKind::rollback ? Shown::text("已撤销回退")
                                         : Shown::text("已撤销应用的拟合"));
}
