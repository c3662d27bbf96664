/*
 * Scores model results against the observed series, for a sweep's points and for the error the
 * user asks for by hand. A sweep's result window goes through a weighted error or a log
 * likelihood, as the session's model says, while the manual path reads its days and weights from
 * the window and scores the recorded state. Both paths leave their just_result in
 * sweep_just_result, so the later one overwrites the earlier.
 */
#include <cmath>

#include "common/shown_text.h"
#include "common/text_format.h"
#include "observed/error_report.h"
#include "observed/log_likelihood.h"
#include "window/main_window.h"

std::pair<double, double> MyMainWindow::calc_sweep_diff(const ResultWindow& sweep_res,
                                                        const Weights& var_weight) {
    // the days held out are not the fit's
    const ObservedSeries observed{state.con_num_list, state.cure_num_list, state.death_num_list,
                                  days_to_fit(state.con_num_list.size(), sweep.session.holdout)};
    // under a law, −log L of the daily counts, the first over the sweep's start
    const Compartments& start = sweep.session.start;
    // Both branches return a WeightedError, so what follows treats them alike: lower-level details
    // go to the trace, and the caller gets error and severity as a pair.
    const WeightedError r =
        sweep.session.model == ErrorModel::weighted
            ? weighted_error(sweep_res, var_weight, observed, state.day_cnt)
            : window_log_likelihood(sweep_res, var_weight, sweep.session.model, grid_dispersion,
                                    {cumulative_infected(start), start.H, start.D}, observed,
                                    state.day_cnt);
    take_sweep_error(r);
    return {r.error, r.severity};
}

void MyMainWindow::take_sweep_error(const WeightedError& r) {
    sweep_just_result = r.just_result;
    if (!r.just_result) msg(weighted_trace(r));
}
double MyMainWindow::fit_judge(const QVector<double>& pre_list, const QVector<double>& ori_list) {
    // The leading :: reaches the free function; without it the method would call itself without
    // end.
    return ::fit_judge(pre_list, ori_list);
}

// The order is a contract with custom_diff_calc(), which copies entry k to values[k + 1] and fills
// Weights by position. Moving an entry here would silently swap weights.
std::array<MyMainWindow::WeightField, 5> MyMainWindow::weight_fields() const {
    return {WeightField{txt_con_w, QT_TRANSLATE_NOOP("MainWindow", "确感")},
            {txt_cure_w, QT_TRANSLATE_NOOP("MainWindow", "自/治愈")},
            {txt_die_w, QT_TRANSLATE_NOOP("MainWindow", "死亡数")},
            {txt_diff_w, QT_TRANSLATE_NOOP("MainWindow", "导数")},
            {txt_pos_w, QT_TRANSLATE_NOOP("MainWindow", "正负")}};
}

void MyMainWindow::custom_diff_calc() {
    // every field is read before anything is reported: a bad one names itself
    const auto days = read_field(txt_sweep_days);
    // The fraction is cut before the test: 0.9 days is refused, 1.9 counts as 1.
    if (!days || std::trunc(*days) < 1)
        return info(Shown::text("误差计算参数设置有误,请检查:") + Shown::text("扫描天数"), "red");
    double values[6] = {*days};
    for (size_t k = 0; k < 5; ++k) {
        const auto v = read_field(weight_fields()[k].field);
        if (!v)
            return info(
                Shown::text("误差计算参数设置有误,请检查:") + Shown::text(weight_fields()[k].label),
                "red");
        values[k + 1] = *v;
    }
    // Capped while still a double, because converting a value beyond int's range is undefined: 7.9
    // becomes 7, and 5e9 becomes 1000000000.
    const int n = int(std::min(std::trunc(values[0]), 1e9));
    const Weights weights = {values[1], values[2], values[3], values[4], values[5]};
    const ErrorReport r = error_report(state, n, weights);
    // A refusal returns before sweep_just_result is touched, so the flag of the last scored result
    // stays; a report that was not scored leaves it too.
    if (!r.refusal.isEmpty()) return info(r.refusal, r.refusal_colour);
    if (r.scored) sweep_just_result = r.weighted.just_result;
    for (const QString& line : r.trace) msg(line);
    info(r.recent);
    info_(r.whole);
}
