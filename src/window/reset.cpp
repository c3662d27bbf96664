#include "chart/chart_canvas.h"
#include "common/shown_text.h"
#include "common/text_format.h"
#include "model/model_texts.h"
#include "window/main_window.h"

bool MyMainWindow::update_hum_par() {
    // each value is stored as soon as it is read; a bad field stops the reading there
    const std::pair<QLineEdit*, double*> fields[] = {
        {txt_total, &state.total_num}, {txt_sheep, &state.sheep_num}, {txt_dog, &state.dog_num},
        {txt_wolf, &state.wolf_num},   {txt_lion, &state.lion_num},   {txt_die, &state.die_num}};
    for (const auto& [field, target] : fields) {
        const auto v = read_field(field);
        if (!v) {
            info(Shown::text("人群参数设置有误,请检查"), "red");
            return false;
        }
        *target = *v;
    }
    if (!true_wolf_num) state.wolf_num -= state.removed();  // the field held I'
    state.remove_num = state.removed();
    return true;
}

bool MyMainWindow::update_infect_par() {
    auto fail = [this] {
        info(Shown::text("传播参数设置有误,请检查"), "red");
        return false;
    };
    auto read_into = [this](QLineEdit* field, double& target) {
        const auto v = read_field(field);
        if (v) target = *v;
        return v.has_value();
    };
    if (!read_into(txt_see, state.see_rato)) return fail();
    if (!shelf_rato_set()) return fail();
    if (!read_into(txt_hunt, state.hunt_rato) || !read_into(txt_escape, state.escape_rato) ||
        !read_into(txt_escape_success, state.escape_success_rato) ||
        !read_into(txt_sheep_again, state.be_sheep_rato))
        return fail();
    state.is_dog_bite = chk_dog_bite->isChecked();
    if (!escape_rato_k_set() || !escape_success_rato_k_set()) return fail();
    return true;
}

void MyMainWindow::current_value_show() {
    const double shown_i = true_wolf_num ? state.wolf_num : state.cumulative_infected();
    // the total of the current column is the living population
    const double values[6] = {state.total_num - state.die_num,
                              state.sheep_num,
                              state.dog_num,
                              shown_i,
                              state.lion_num,
                              state.die_num};
    const auto fields = current_column();
    if (chk_update_current->isChecked()) {
        for (int k = 0; k < 6; ++k) pattern_set(fields[size_t(k)], values[k]);
        return;
    }
    // a population of nobody has no shares: its values stand as they are
    const bool normalised = chk_normlized->isChecked() && state.total_num != 0;
    for (int k = 0; k < 6; ++k) {
        const double v = normalised ? values[k] / state.total_num : values[k];
        display_.set_field_fixed2(fields[size_t(k)], v, fields[size_t(k)] == txt_sheep_2);
    }
}

void MyMainWindow::btn_reset_fun() {
    DisplayBuffer::Hold hold(display_);
    if (!keeping_undo_) clear_undo();
    canvas_chart->forget_legend_place();  // a legend the person moved goes back to its best place
    setWindowTitle(title);
    update_hum_par();
    update_infect_par();
    // a read that failed half-way leaves H and D from two different readings; R follows them
    state.remove_num = state.removed();
    state.seed_series();
    info(reset_text(state));
    current_value_show();
    state.con_num_list.clear();
    state.cure_num_list.clear();
    state.death_num_list.clear();
    state.day_cnt = 0;
    state.is_stop = true;
    state.day_list = QVector<int>{0};
    // the start the last sweep was fitted from is gone: no intervals, no band
    sweep.fitted = false;
    band_ = ForecastBand{};
    if (!scenario_runs_.outcomes.empty()) {
        scenario_runs_ = PointRuns{};
        scenario_table_update();
    }
    fit_interval_update();
    line_init();
    chart_update();
    par_update();
}
