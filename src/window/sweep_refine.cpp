/*
 * Refines the best grid point of a finished sweep and applies the result to the model.
 * sweep_refine first collects any reason to refuse and the parts of the start to free, then builds
 * a problem from a copy of the sweep's session and the present data. run_refinement searches with
 * the window still responding, and apply_refinement stores the outcome and runs the model with it.
 * The reports come last because they read the stored result. Until the search succeeds, the
 * sweep's optimum and session stay as they were.
 */
#include <QElapsedTimer>
#include <QHeaderView>
#include <QScopedValueRollback>
#include <cmath>

#include "chart/chart_canvas.h"
#include "common/shown_text.h"
#include "common/text_format.h"
#include "sweep/fit_session.h"
#include "sweep/grid.h"
#include "sweep/refine.h"
#include "window/main_window.h"
#include "window/text_room.h"
#include "window/var_table.h"

namespace {
constexpr int frame_ms = 16;  // one display frame
}  // namespace

// Works on a copy, so the session kept with the sweep does not take on the newer data.
FitProblem MyMainWindow::sweep_fit_problem() const {
    // the observed data as they stand now
    FitSession f = sweep.session;
    f.confirmed = state.con_num_list;
    f.cured = state.cure_num_list;
    f.deaths = state.death_num_list;
    return f.problem();
}

// sweep.optimum() is dereferenced unchecked, so a caller must know that there is one. A fitted
// start or dispersion counts only while sweep.refined is set; otherwise null is passed for it.
std::vector<double> MyMainWindow::optimum_values(const FitProblem& p) const {
    const bool refined_start = sweep.refined && sweep.refined_start;
    const bool refined_dispersion = sweep.refined && sweep.refined_dispersion;
    return values_in(*sweep.optimum(), p, refined_start ? &*sweep.refined_start : nullptr,
                     refined_dispersion ? &*sweep.refined_dispersion : nullptr);
}

QString MyMainWindow::error_name() const {
    return sweep.session.model == ErrorModel::weighted ? Shown::text("误差")
                                                       : QStringLiteral("−log L ");
}

// Returns the first reason that applies, or a null string when refinement may go ahead. The order
// matters to the user: a missing sweep is named before anything that depends on one.
QString MyMainWindow::refine_refusal() const {
    if (sweep.sweep_start_time == 0) return Shown::text("还没有扫描");
    if (sweep.just_sweep) return Shown::text("仅扫描模式的扫描没有误差");
    if (sweep_just_result) return Shown::text("扫描仅用于结果统计,没有拟合误差");
    if (!sweep.fitted || sweep.grid_optimum < 0) return Shown::text("上次扫描没有可用的最优参数");
    if (state.con_num_list.isEmpty()) return Shown::text("未导入IHD比较数据");
    // The refined run starts at the sweep's start day. data_back can return there from a later
    // day, but a model already behind it cannot be brought forward this way.
    if (state.day_cnt < sweep.session.start_day)
        return Shown::text("模型已回退到扫描开始之前,请重新扫描");
    if (const FitCheck c = check_refinable(sweep.session.rows); !c.ok())
        return Shown::text("扫描变量表第%1行的变量%2不能精细拟合")
            .arg(c.item + 1)
            .arg(sweep.row_names.value(c.item));
    if (sweep.session.rows.empty()) return Shown::text("扫描变量表是空的");
    return {};
}

// Unticked choices add nothing, so parts may stay empty with no error. After an error it can still
// hold a part read before the faulty one.
QString MyMainWindow::read_start_parts(std::vector<FitVariable>* parts) const {
    for (const StartChoice& c : start_choices()) {
        if (!c.box->isChecked()) continue;
        FitVariable part;
        const double start_persons = persons(sweep.session.start);
        // parts->size() is the index this part will have if it is accepted.
        const FitCheck check = read_start_part(c.part, c.field->text(), sweep.session.start_day,
                                               start_persons, int(parts->size()), &part);
        if (check.fault == FitFault::part_holds_nothing)
            return (c.part == StartPart::reached
                        ? Shown::text("有效比例的范围%1中没有可拟合的值:有效N取四位有效数字,且至少"
                                      "应为%2人中的1人")
                              .arg(c.field->text())
                              .arg(start_persons, 0, 'g', 15)
                        : Shown::text("起始E+I的范围%1中没有可拟合的值:起始以%2人为步长")
                              .arg(c.field->text())
                              .arg(start_part_step));
        if (check.fault == FitFault::part_range)
            return c.part == StartPart::reached
                       ? Shown::text("有效比例的范围有误,应在0到1之间,如0.01:1")
                       : Shown::text("起始E+I的范围有误,应如1:100,且不小于0");
        // Faults other than the two range faults above end up here.
        if (!check.ok()) return Shown::text("起始与有效比例只能在从第0天开始的扫描之后拟合");
        parts->push_back(part);
    }
    return {};
}

void MyMainWindow::sweep_refine() {
    if (!state.is_stop || sweep.active) return info_(Shown::text("正在运行,请先停止"));
    // the parts of the start freed beside the rates, each within its range
    std::vector<FitVariable> parts;
    QString why = refine_refusal();
    // The start fields are read only when nothing else stands in the way, so an earlier reason is
    // not overwritten.
    if (why.isEmpty()) why = read_start_parts(&parts);
    if (!why.isEmpty()) return info(Shown::text("无法精细拟合:") + why, "red");
    // the parts of an earlier refinement give way to those chosen now
    FitSession session = sweep.session;
    session.parts = parts;
    session.confirmed = state.con_num_list;
    session.cured = state.cure_num_list;
    session.deaths = state.death_num_list;
    const FitProblem p = session.problem();
    // from the grid's best and from the other valleys the grid shows
    std::vector<double> errors;
    // errors has the same order as sweep_data_res, so grid_optimum and the index g below are valid
    // for both.
    for (const SweepRecord& r : sweep.sweep_data_res) errors.push_back(r.error);
    // The callback lists the rates of grid point g in the order of p.variables. Variables without
    // a rate, such as the freed parts of the start, are skipped because the grid has no value for
    // them.
    const std::vector<std::vector<double>> starts =
        session.refine_starts(p, errors, sweep.grid_optimum, [&](qint64 g) {
            std::vector<double> v;
            for (const FitVariable& var : p.variables)
                if (var.rate) v.push_back(value_in(sweep.sweep_data_res[int(g)], *var.rate));
            return v;
        });
    // The error before is computed anew under the same problem as the refined one, so the two
    // figures in the message can be compared.
    const double before = score(p, applied_point(p, starts.front())).error;
    const RefineResult result = run_refinement(p, starts);
    // Leaving before apply_refinement is what keeps the sweep's optimum in force after a failure.
    if (!result.failure.isEmpty()) {
        msg("refine failed: " + result.failure);
        return info(Shown::text("精细拟合失败:%1;扫描的最优参数保持不变").arg(result.failure),
                    "red");
    }
    msg(QStringLiteral("refine: error %1 -> %2, %3 evaluations, %4 starts%5")
            .arg(fmt_fixed(before, 3), fmt_fixed(result.score.error, 3))
            .arg(result.evaluations)
            .arg(starts.size())
            .arg(result.stopped ? ", stopped" : ""));
    // A stopped search gets here too: its best point so far is applied, and the message says that
    // it was stopped.
    apply_refinement(p, result, parts);
    // behind the boundary check's texts
    info_(Shown::text("精细拟合%1:%2%3→%4,评估%5次")
              .arg(result.stopped ? Shown::text("已停止") : Shown::text("完成"), error_name(),
                   fmt_fixed(before, 3), fmt_fixed(result.score.error, 3))
              .arg(result.evaluations));
    if (sweep.refined_dispersion)
        info_(Shown::text("负二项离散度%1").arg(fmt_shortest(*sweep.refined_dispersion)));
    if (sweep.refined_start) {
        const Compartments& c = *sweep.refined_start;
        info_(Shown::text("起始E+I %1,有效N %2(比例%3)")
                  .arg(fmt_fixed(part_value(p, c, StartPart::seeded), 3), fmt_fixed(persons(c), 3),
                       fmt_fixed(part_value(p, c, StartPart::reached), 3)));
    }
    // Must follow apply_refinement, because optimum_values picks up the refined start and
    // dispersion stored there.
    held_out_report();
    fit_interval_update();
    tabWidget->setCurrentWidget(tab_fit_result);
}

RefineResult MyMainWindow::run_refinement(const FitProblem& p,
                                          const std::vector<std::vector<double>>& starts) {
    // a loop runs: presses are refused meanwhile, and either "停止" ends it
    sweep.active = true;
    // Both flags must be cleared before the search, as the callback ends it when either one is
    // set.
    state.sweep_stop = false;
    state.is_stop = false;
    // The destructor puts the window back to idle however the function is left, an exception
    // included. Without it sweep_refine would go on refusing as if a run were active.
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
    const RefineResult result = refine(p, starts, [&](int evaluations, double best) {
        // Evaluations less than 16 ms after the last update skip the display, so short ones are
        // not slowed by repainting. The flags are still tested after each evaluation.
        if (frame.elapsed() >= frame_ms) {
            display_.progress(Shown::text("精细拟合中:第%1次评估,最小误差%2")
                                  .arg(evaluations)
                                  .arg(fmt_fixed(best, 3)));
            ui_update();
            frame.restart();
        }
        return !state.sweep_stop && !state.is_stop;
    });
    state.is_stop = true;
    // "暂停" ends a refinement as "停止" does: there is no sweep to continue after it
    if (state.sweep_pause) {
        state.sweep_pause = false;
        sweep_start_text(QT_TRANSLATE_NOOP("MainWindow", "开始"));
    }
    return result;
}

void MyMainWindow::apply_refinement(const FitProblem& p, const RefineResult& result,
                                    const std::vector<FitVariable>& parts) {
    // The undo state has to be taken before anything below overwrites the fit.
    keep_fit_undo();
    // The flag stays true through data_back and apply_sweep_optimum, and gets its former value
    // back when the function ends.
    const QScopedValueRollback<bool> kept(keeping_undo_, true);
    sweep.refine_evaluations = result.evaluations;
    sweep.refined =
        record_of(applied_rates(p, result.best), result.score.error, result.score.severity);
    sweep.session.parts = parts;
    // Both optional values are emptied first, so that nothing from an earlier refinement outlives
    // one that did not fit them.
    sweep.refined_start.reset();
    if (!parts.empty()) sweep.refined_start = applied_start(p, result.best);
    sweep.refined_dispersion.reset();
    if (p.model == ErrorModel::negative_binomial)
        sweep.refined_dispersion = applied_point(p, result.best).dispersion;
    // applied as the sweep's end step applies its optimum, from the sweep's start day
    if (state.day_cnt > sweep.session.start_day) {
        // The day field tells data_back how far to go: on day 45 with a start day of 10 it is set
        // to 35. It is then set again, to the sweep's length, for the run forward.
        txt_sim_day->setText(QString::number(state.day_cnt - sweep.session.start_day));
        data_back();
    }
    txt_sim_day->setText(QString::number(sweep.sweep_days));
    // The batch lives to the end of the function and so spans the run in apply_sweep_optimum.
    const ChartCanvas::Batch one_paint(canvas_chart);
    state.sweep_stop = true;  // the run that follows is the user's own, not a grid point's
    apply_sweep_optimum();
}

// The order here is the order in which read_start_parts appends the parts. QT_TRANSLATE_NOOP only
// marks the labels, so they must be translated where they are shown.
std::array<MyMainWindow::StartChoice, 2> MyMainWindow::start_choices() const {
    return {StartChoice{chk_fit_start, txt_fit_start, StartPart::seeded,
                        QT_TRANSLATE_NOOP("MainWindow", "起始E+I")},
            StartChoice{chk_fit_size, txt_fit_size, StartPart::reached,
                        QT_TRANSLATE_NOOP("MainWindow", "有效比例")}};
}

void MyMainWindow::apply_fitted_start(const Compartments& c) {
    // the model stands on day 0, where the start is the reset's: the initial column says it
    state.total_num = persons(c);
    state.set_compartments(c);
    state.seed_series();
    ++state.revision;
    txt_total->setText(fmt_shortest(state.total_num));
    txt_sheep->setText(fmt_shortest(c.S));
    txt_dog->setText(fmt_shortest(c.E));
    // The box shows either those infected now or the cumulative count, as true_wolf_num selects.
    txt_wolf->setText(fmt_shortest(true_wolf_num ? c.I : cumulative_infected(c)));
    txt_lion->setText(fmt_shortest(c.H));
    txt_die->setText(fmt_shortest(c.D));
    current_value_show();
}

void MyMainWindow::held_out_report() {
    // Cleared first, so an early return leaves no score from a previous fit behind.
    sweep.held_out = HeldOutScore{};
    // The test for an optimum also protects the dereferences in optimum_values and in the messages
    // below.
    if (sweep.session.holdout <= 0 || !sweep.optimum()) return;
    const FitProblem p = sweep_fit_problem();
    const HeldOutScore h = held_out_score(p, applied_point(p, optimum_values(p)));
    if (h.days <= 0) return;
    sweep.held_out = h;
    if (p.model != ErrorModel::weighted)
        return info_(Shown::text("检验%1天:−log L %2,相对误差%3(拟合%4天的−log L %5)")
                         .arg(h.days)
                         .arg(fmt_fixed(h.negative_log_likelihood, 3), fmt_fixed(h.relative, 4))
                         .arg(fitted_days(p))
                         .arg(fmt_fixed(sweep.optimum()->error, 3)));
    info_(Shown::text("检验%1天:权重误差%2,相对误差%3(拟合%4天的权重误差%5)")
              .arg(h.days)
              .arg(fmt_fixed(h.error, 3), fmt_fixed(h.relative, 4))
              .arg(fitted_days(p))
              .arg(fmt_fixed(sweep.optimum()->error, 3)));
}
