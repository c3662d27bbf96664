/*
 * Takes the simulation back by the number of days in the field: the series are cut first, then the
 * current values are reloaded from their last entries, so both describe the same day. The fields
 * of the current column follow, and with sweep_stop set the chart and a message too.
 */
#include <cmath>

#include "common/shown_text.h"
#include "common/text_format.h"
#include "window/main_window.h"

void MyMainWindow::data_back() {
    if (!state.is_stop) return;
    const auto n = read_field(txt_sim_day);
    // 1 <= n <= day_cnt: day 0 always stays
    if (!n || std::trunc(*n) < 1 || std::trunc(*n) > state.day_cnt)
        return info(Shown::text("回退天数有误:应为1到当前天数之间的整数"), "red");
    // A fraction is cut off, so 3.7 goes back 3 days. The undo copy below must be taken before the
    // state changes.
    const int days = int(std::trunc(*n));
    // a person's rollback, not a sweep's return to its start day nor a step of an applied fit
    if (!sweep.active && !keeping_undo_) keep_undo(UndoKind::rollback);

    state.day_cnt -= days;
    // From day 10 back by 3, day_cnt is 7 and 8 entries stay, days 0 to 7.
    state.keep_days(state.day_cnt + 1);
    state.sheep_num = state.sheep_num_list.last();
    state.dog_num = state.dog_num_list.last();
    state.wolf_num = state.wolf_num_list.last();
    state.remove_num = state.remove_num_list.last();
    state.lion_num = state.lion_num_list.last();
    state.die_num = state.die_num_list.last();

    const double shown_i = true_wolf_num ? state.wolf_num : state.cumulative_infected();
    pattern_set(txt_total_2, state.total_num - state.die_num);
    pattern_set(txt_sheep_2, state.sheep_num);
    pattern_set(txt_dog_2, state.dog_num);
    pattern_set(txt_wolf_2, shown_i);
    pattern_set(txt_lion_2, state.lion_num);
    pattern_set(txt_die_2, state.die_num);

    if (state.sweep_stop) {
        chart_update();
        par_update();
        info(Shown::text("数据回退到%1天前").arg(days), "red");
    }
}
