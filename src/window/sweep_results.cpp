#include <QScopedValueRollback>
#include <algorithm>
#include <cmath>

#include "common/shown_text.h"
#include "common/text_format.h"
#include "sweep/fit_session.h"
#include "sweep/grid.h"
#include "window/main_window.h"
#include "window/var_table.h"

void MyMainWindow::sweep_res_add(double diff, double max_wolf_num) {
    const SweepRecord r = record_of(state.rates(), diff, max_wolf_num);
    sweep.sweep_data_res.append(r);
    // strictly smaller: of equal errors the first stays; an undefined error never wins
    if (diff < sweep.min_diff() && !sweep_just_result) {
        sweep.grid_optimum = sweep.sweep_data_res.size() - 1;
        msg("**Min update:" + record_text(r));
    }
    msg("--Data res add " + record_text(r));
}

void MyMainWindow::result_chooser_texts() {
    // the kinds by item data: the code reads the data, the user the text in the language chosen
    const char* const names[] = {QT_TRANSLATE_NOOP("MainWindow", "无"),
                                 QT_TRANSLATE_NOOP("MainWindow", "拟合度"),
                                 QT_TRANSLATE_NOOP("MainWindow", "严重程度")};
    for (int i = 0; i < cbx_sweep_z->count(); ++i)
        cbx_sweep_z->setItemText(i, Shown::text(names[cbx_sweep_z->itemData(i).toInt()]));
}

namespace {
QStringList item_texts(const QComboBox* box) {
    QStringList texts;
    for (int i = 0; i < box->count(); ++i) texts << box->itemText(i);
    return texts;
}

QVector<int> item_kinds(const QComboBox* box) {
    QVector<int> kinds;
    for (int i = 0; i < box->count(); ++i) kinds << box->itemData(i).toInt();
    return kinds;
}
}  // namespace

void MyMainWindow::result_choosers_fill() {
    // what a person chose stays while the sweep's rows, or the kinds it gives, are the same
    QTableWidget* t = table_var_info;
    QStringList names;
    for (int r = 0; r < t->rowCount(); ++r) names << cell_text(t, r, col_name);
    if (item_texts(cbx_sweep_x) != names) {
        for (QComboBox* box : {cbx_sweep_x, cbx_sweep_y}) {
            box->clear();
            box->addItems(names);
        }
        // two rows give a map at once
        cbx_sweep_y->setCurrentIndex(std::min(1, int(names.size()) - 1));
    }
    QVector<int> kinds = {int(ResultChoice::none), int(ResultChoice::severity)};
    if (!sweep_just_result) kinds.insert(1, int(ResultChoice::error));
    if (item_kinds(cbx_sweep_z) != kinds) {
        const QVariant chosen = cbx_sweep_z->currentData();
        cbx_sweep_z->clear();
        for (int kind : kinds) cbx_sweep_z->addItem(QString(), kind);
        cbx_sweep_z->setCurrentIndex(std::max(0, cbx_sweep_z->findData(chosen)));
        result_chooser_texts();
    }
}

void MyMainWindow::sweep_res_out() {
    result_choosers_fill();
    if (sweep_just_result) return info(Shown::text("仅统计的扫描完成,可在结果页绘制结果"));
    if (!sweep.optimum()) {
        // nothing of this sweep can be applied, and an earlier sweep's optimum must not be
        msg("no optimum in this sweep");
        return info(Shown::text("本次扫描没有可用的最优参数(没有扫描点或误差均无效),参数未改变"),
                    "red");
    }
    const SweepState& w = sweep;
    const QString values[] = {fmt_fixed(w.min_diff(), 3),
                              fmt_fixed(w.see_rato_opt(), 3),
                              fmt_fixed(w.hunt_rato_opt(), 3),
                              fmt_fixed(w.escape_rato_opt(), 3),
                              fmt_fixed(w.escape_success_rato_opt(), 3),
                              fmt_fixed(w.shelf_rato_opt(), 3)};
    msg(QStringLiteral("****Min_diff:%1 see_rato:%2 hunt_rato:%3 escape_rato:%4 "
                       "escape_success_rato:%5 shelf_rato:%6")
            .arg(values[0], values[1], values[2], values[3], values[4], values[5]));
    info(Shown::text("扫描最优:%1%2 λ=%3 σ=%4 γ=%5 α=%6 k1=%7")
             .arg(error_name(), values[0], values[1], values[2], values[3], values[4], values[5]));
    apply_sweep_optimum();
    sweep.fitted = true;
    held_out_report();
    fit_interval_update();
}

void MyMainWindow::apply_sweep_optimum() {
    if (!keeping_undo_) keep_sweep_end_undo();
    const QScopedValueRollback<bool> kept(keeping_undo_, true);
    QTableWidget* t = table_var_info;
    const SweepRecord& best = *sweep.optimum();
    txt_see->setText(fmt_fixed(best.lambda, 3));
    see_rato_set();
    txt_escape->setText(fmt_fixed(best.gamma, 3));
    escape_rato_set();
    txt_escape_success->setText(fmt_fixed(best.alpha, 3));
    escape_success_rato_set();
    // the rows of the rates just applied show them; the others keep their text
    for (int r = 0; r < t->rowCount(); ++r) {
        QTableWidgetItem* name = t->item(r, col_name);
        QTableWidgetItem* now = t->item(r, col_now);
        if (!name || !now) continue;
        const SweptRate* rate = swept_rate_in(name->text());
        if (rate && rate->refinable) now->setText(fmt_fixed(value_in(best, *rate), 3));
    }
    // the start the optimum was fitted from: a refined one, or the sweep's own again where an
    // earlier refinement had put its start in the model
    if (sweep.refined && sweep.refined_start) {
        apply_fitted_start(*sweep.refined_start);
        sweep.start_applied = true;
    } else if (sweep.start_applied) {
        apply_fitted_start(sweep.session.start);
        sweep.start_applied = false;
    }
    {
        // the run the fit scored, without the timeline's measures
        const QScopedValueRollback<bool> fitted_rates(measures_off_, true);
        next_day_fun();
    }
    info(Shown::text("最优参数边界检查"));
    for (int r = 0; r < t->rowCount(); ++r) {
        QTableWidgetItem* name = t->item(r, col_name);
        if (!name) continue;
        FitRow row;
        const auto v = read_decimal(cell_text(t, r, col_now));
        if (!read_fit_row(nullptr, cell_text(t, r, col_range), cell_text(t, r, col_times), r, &row)
                 .ok() ||
            !v)
            continue;
        const QVector<double>& values = row.values;
        if (values.isEmpty()) continue;
        const bool edge =
            std::fabs(*v - values.first()) < 1e-5 || std::fabs(*v - values.last()) < 1e-5;
        name->setBackground(edge ? Qt::red : Qt::white);
        info_(edge ? Shown::text("警告:") + name->text() +
                         Shown::text(
                             " 变量扫描最优值在边界,意味着可能不是最优值,建议调整参数范围扫描")
                   : name->text() + Shown::text("不在边界,范围合理 "));
    }
}
