/*
 * Draws the results of the last sweep over one or two chosen variables. The choices are checked
 * first, and a refusal leaves the plot already there in place. A new ResultsPlot then replaces the
 * old one, with the grid optimum and the refined point marked where they exist.
 */
#include "common/shown_text.h"
#include "window/main_window.h"
#include "window/results_plot.h"

void MyMainWindow::sweep_draw() {
    const QString z_name = cbx_sweep_z->currentText();
    const QVariant kind = cbx_sweep_z->currentData();
    // z points to the record member to plot; a choice that matches neither kind leaves it null and
    // is refused below.
    const ResultKind z = kind == int(ResultChoice::error)      ? &SweepRecord::error
                         : kind == int(ResultChoice::severity) ? &SweepRecord::severity
                                                               : nullptr;
    if (sweep.sweep_data_res.isEmpty() || cbx_sweep_x->count() == 0)
        return info(Shown::text("没有扫描结果可绘制,请先完成一次拟合扫描"), "red");
    if (!z) return info(Shown::text("请选择要绘制的结果种类(z):拟合度或严重程度"), "red");
    const ResultsPlot::Axis x{cbx_sweep_x->currentText(),
                              swept_rate_in(cbx_sweep_x->currentText())};
    ResultsPlot::Axis y{cbx_sweep_y->currentText(), swept_rate_in(cbx_sweep_y->currentText())};
    if (!x.rate || !y.rate)
        return info(Shown::text("所选变量不是可绘制的扫描变量(λ, σ, γ, β)"), "red");
    if (y.rate == x.rate) y.rate = nullptr;  // one variable: its curve
    // Called only once x.rate is known to be set. A null y.rate puts the marker at height 0.
    const auto place = [&](const SweepRecord& r) {
        return QPointF(value_in(r, *x.rate), y.rate ? value_in(r, *y.rate) : 0);
    };
    std::optional<QPointF> optimum, refined;
    if (sweep.grid_optimum >= 0) optimum = place(sweep.sweep_data_res[sweep.grid_optimum]);
    if (sweep.refined) refined = place(*sweep.refined);
    delete results_plot;
    results_plot = new ResultsPlot(
        sweep.sweep_data_res, x, y, z, z_name, optimum, refined, dialogs(),
        [this](const QString& text) { info(text); }, this);
    results_plot->show();
    info(Shown::text("扫描结果已绘制: ") + z_name);
}
