/*
 * Starts from the grid's best values, searches the ranges in the variable table for a lower error,
 * and applies the better of the two points as the sweep's optimum. The points scored on the way
 * gather in sweep.refined beside the grid's records in sweep_data_res. The interval table is then
 * filled from both: for each variable, the lowest and highest value whose error stays within the
 * tolerance. Both steps need a finished fit sweep and read the variable table row by row.
 */
#include <QElapsedTimer>
#include <QHeaderView>
#include <cmath>

#include "app/main_window.h"
#include "app/text_format.h"
#include "app/text_room.h"
#include "chart/chart_canvas.h"
#include "sweep/grid.h"
#include "sweep/refine.h"
#include "sweep/var_table.h"

namespace {
constexpr int frame_ms = 16;  // one display frame

// A cell that was never filled has no item and reads as empty text.
QString cell(const QTableWidget* t, int row, int column) {
    const QTableWidgetItem* item = t->item(row, column);
    return item ? item->text() : QString();
}

// The rate a table row sweeps, or nothing for σ and names the model does not know.
std::optional<FitRate> fit_rate_of(const QString& name) {
    const QChar letter = swept_letter(name);
    if (letter == QChar(0x03BB)) return FitRate::lambda;
    if (letter == QChar(0x03B3)) return FitRate::gamma;
    if (letter == QChar(0x03B2)) return FitRate::beta;
    return std::nullopt;
}

// A grid record's value of a rate.
double record_value(const SweepRecord& r, FitRate rate) {
    switch (rate) {
        case FitRate::lambda:
            return r[0];
        case FitRate::gamma:
            return r[2];
        case FitRate::beta:
            // Records hold α in this slot while the fit works with β = 1 - α, so a stored 0.3
            // reads as 0.7.
            return 1 - r[3];
        case FitRate::k1:
            return r[4];
    }
    return 0;
}
}  // namespace

// Builds the fit problem from the table and the sweep's saved start, refines it while the window
// stays responsive, then rolls the model back and applies the winner. Every refusal comes before
// the run flags or the model are touched.
void MyMainWindow::sweep_refine() {
    if (!state.is_stop || sweep.active) return info_("Be running reutrn");
    const auto refuse = [this](const QString& why) {
        info(QStringLiteral("无法精细拟合:") + why, "red");
    };
    if (sweep.sweep_start_time == 0) return refuse("还没有扫描");
    if (sweep.just_sweep) return refuse("仅扫描模式的扫描没有误差");
    if (sweep_just_result) return refuse("扫描仅用于结果统计,没有拟合误差");
    if (!sweep.fitted) return refuse("上次扫描没有可用的最优参数");
    if (state.con_num_list.isEmpty()) return refuse("未导入IHD比较数据");
    // The model can be rolled back to the start day below but not moved forward to it.
    if (state.day_cnt < sweep.start_day) return refuse("模型已回退到扫描开始之前,请重新扫描");
    QTableWidget* t = table_var_info;
    FitProblem p;
    for (int r = 0; r < t->rowCount(); ++r) {
        const QString name = cell(t, r, col_name);
        const auto rate = fit_rate_of(name);
        if (!rate)
            return refuse(
                QStringLiteral("扫描变量表第%1行的变量%2不能精细拟合").arg(r + 1).arg(name));
        const auto range = parse_range(cell(t, r, col_range));
        if (!range) return refuse(QStringLiteral("扫描变量表第%1行的range有误").arg(r + 1));
        // The last branch is β alone, as fit_rate_of never gives k1 for a table row.
        const double start = *rate == FitRate::lambda  ? sweep.see_rato_opt
                             : *rate == FitRate::gamma ? sweep.escape_rato_opt
                                                       : 1 - sweep.escape_success_rato_opt;
        // One variable is pushed per row and any unusable row refuses the whole run, so a
        // variable's index is also its table row; fit_interval_update relies on this.
        p.variables.push_back({*rate, range->first, range->second, start});
    }
    if (p.variables.empty()) return refuse("扫描变量表是空的");
    p.start = sweep.start;
    p.rates = sweep.start_rates;
    p.start_day = sweep.start_day;
    p.days = sweep.sweep_days;
    p.weights = sweep.var_weight;
    p.confirmed = state.con_num_list;
    p.cured = state.cure_num_list;
    p.deaths = state.death_num_list;

    std::vector<double> grid_best;
    // Rounded to three decimals like the refined point, 0.12345 to 0.123, so that both errors
    // belong to values the fields can show.
    for (const FitVariable& v : p.variables) grid_best.push_back(std::round(v.start * 1000) / 1000);
    const double before = score(p, grid_best).error;
    // a loop runs: presses are refused meanwhile, and either "停止" ends it
    sweep.active = true;
    state.sweep_stop = false;
    state.is_stop = false;
    // Puts the flags back on every way out of the function, an exception included; without it
    // later presses would still be refused.
    const struct Idle {
        MyMainWindow* w;
        ~Idle() {
            w->sweep.active = false;
            w->state.sweep_stop = true;
            w->state.is_stop = true;
        }
    } idle{this};
    // the progress comes once a display frame, and events with it, so "停止" can end it
    QElapsedTimer frame;
    frame.start();
    RefineResult result = refine(p, [&](int evaluations, double best) {
        if (frame.elapsed() >= frame_ms) {
            info(QStringLiteral("精细拟合中:第%1次评估,最小误差%2")
                     .arg(evaluations)
                     .arg(fmt_fixed(best, 3)));
            ui_update();
            frame.restart();
        }
        // False ends the search early, and the best point found until then is still used below.
        return !state.sweep_stop && !state.is_stop;
    });
    // Set ahead of the guard so that the rollback and the apply below already find the loop
    // stopped.
    state.is_stop = true;
    // the grid's own point stays when nothing around the refined one is better
    if (!(result.score.error < before)) {
        // The negated comparison also lands here on a tie or a NaN error, so the grid's point is
        // replaced only by a strictly lower error.
        result.best = grid_best;
        result.score = score(p, grid_best);
    }
    for (const FitPoint& f : result.scored) sweep.refined.append({f.values, f.error});

    // applied as the sweep's end step applies its optimum, from the sweep's start day
    if (state.day_cnt > sweep.start_day) {
        // The field takes the number of days to go back: at day 80 with a start on day 50 it gets
        // 30. It is set again for the new run further down.
        txt_sim_day->setText(QString::number(state.day_cnt - sweep.start_day));
        data_back();
    }
    for (size_t k = 0; k < p.variables.size(); ++k) {
        const double v = result.best[k];
        switch (p.variables[k].rate) {
            case FitRate::lambda:
                sweep.see_rato_opt = v;
                break;
            case FitRate::gamma:
                sweep.escape_rato_opt = v;
                break;
            case FitRate::beta:
                // Back from β to the α that the sweep stores.
                sweep.escape_success_rato_opt = 1 - v;
                break;
            case FitRate::k1:
                break;  // not a rate of the window's sweep
        }
    }
    // This error becomes the base of the tolerance limit in fit_interval_update, so it must be set
    // before that call.
    sweep.min_diff = result.score.error;
    // The applied point joins the grid's records, so the intervals and later plots include it; it
    // stands last, outside the grid order.
    sweep.sweep_data_res.append({sweep.see_rato_opt, p.rates.sigma, sweep.escape_rato_opt,
                                 sweep.escape_success_rato_opt, p.rates.k1, result.score.error,
                                 result.score.severity});
    msg(QStringLiteral("refine: error %1 -> %2, %3 evaluations%4")
            .arg(fmt_fixed(before, 3), fmt_fixed(result.score.error, 3))
            .arg(result.evaluations)
            .arg(result.stopped ? ", stopped" : ""));
    txt_sim_day->setText(QString::number(sweep.sweep_days));
    {
        const ChartCanvas::Batch one_paint(canvas_chart);
        state.sweep_stop = true;  // the run that follows is the user's own, not a grid point's
        apply_sweep_optimum();
    }
    // behind the boundary check's texts
    info_(QStringLiteral("精细拟合%1:误差%2→%3,评估%4次")
              .arg(result.stopped ? "已停止" : "完成", fmt_fixed(before, 3),
                   fmt_fixed(result.score.error, 3))
              .arg(result.evaluations));
    fit_interval_update();
}

// Fills one row per usable variable with its best value and the span of values whose error is
// within the tolerance.
void MyMainWindow::fit_interval_update() {
    QTableWidget* t = table_fit_interval;
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    const QStringList headers = {"var.", "best", "low", "high"};
    // The column count tells whether the table was set up before, so this is done once.
    if (t->columnCount() != headers.size()) {
        t->setColumnCount(headers.size());
        t->setHorizontalHeaderLabels(headers);
        t->verticalHeader()->setVisible(false);
        // two variables' rows under the header in the tab's room
        t->verticalHeader()->setMinimumSectionSize(1);
        t->verticalHeader()->setDefaultSectionSize(t->fontMetrics().height() + 2);
        for (int c = 0; c < headers.size(); ++c) {
            t->setColumnWidth(c, 50);
            widen_column_for(t, c, QString());
        }
    }
    // Cleared before any return, so that no old intervals remain when there is no fit or the
    // tolerance is refused.
    t->setRowCount(0);
    // the band follows the points within the tolerance
    const struct Band {
        // Its destructor runs on each return below, so the band is updated even when the table
        // stays empty.
        MyMainWindow* w;
        ~Band() { w->fit_band_update(); }
    } band{this};
    if (!sweep.fitted || sweep.just_sweep) return;
    const auto tol = read_field(txt_fit_tol);
    if (!tol || *tol < 0) return info("容差设置有误,请检查:容差%", "red");
    QTableWidget* v = table_var_info;
    // With a smallest error of 20 and a tolerance of 5 the limit is 21; a tolerance of 0 admits
    // only points as good as the best.
    const double limit = sweep.min_diff * (1 + *tol / 100);
    for (int r = 0; r < v->rowCount(); ++r) {
        const QString name = cell(v, r, col_name);
        const auto rate = fit_rate_of(name);
        const bool sigma = swept_letter(name) == QChar(0x03C3);  // scored, never refined
        const auto range = parse_range(cell(v, r, col_range));
        if ((!rate && !sigma) || !range) continue;
        const double best = sigma                      ? sweep.hunt_rato_opt
                            : *rate == FitRate::lambda ? sweep.see_rato_opt
                            : *rate == FitRate::gamma  ? sweep.escape_rato_opt
                                                       : 1 - sweep.escape_success_rato_opt;
        // Starting from the best value keeps it inside the interval even if no other point passes
        // the limit.
        double low = best, high = best;
        for (const SweepRecord& rec : sweep.sweep_data_res) {
            // Written as a negation so that a NaN error is skipped too.
            if (!(rec[5] <= limit)) continue;
            const double value = sigma ? rec[1] : record_value(rec, *rate);
            low = std::min(low, value);
            high = std::max(high, value);
        }
        for (const auto& [values, error] : sweep.refined) {
            // Refined points carry no σ, and the size check covers a table with more rows than the
            // refinement had variables.
            if (sigma || !(error <= limit) || size_t(r) >= values.size()) continue;
            low = std::min(low, values[size_t(r)]);
            high = std::max(high, values[size_t(r)]);
        }
        // The range may be given from high to low, so its ends are ordered first. For a range of
        // 0.1 to 0.5, a low of 0.1 shows as ≤0.100.
        const double edge_low = std::min(range->first, range->second);
        const double edge_high = std::max(range->first, range->second);
        // a bound on the range's edge may not be the true one: the data allow more there
        const QString texts[] = {
            name, fmt_fixed(best, 3),
            (std::fabs(low - edge_low) < 1e-9 ? QStringLiteral("≤") : QString()) +
                fmt_fixed(low, 3),
            (std::fabs(high - edge_high) < 1e-9 ? QStringLiteral("≥") : QString()) +
                fmt_fixed(high, 3)};
        const int row = t->rowCount();
        t->insertRow(row);
        for (int c = 0; c < 4; ++c) {
            t->setItem(row, c, new QTableWidgetItem(texts[c]));
            widen_column_for(t, c, texts[c]);
        }
    }
}
