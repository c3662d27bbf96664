/*
 * Checks the choices in the sweep's boxes, then replaces the previous plot with a heat map or a
 * curve of the records, marking the optimum when there is one.
 */
#include "app/main_window.h"
#include "sweep/grid.h"
#include "sweep/results_plot.h"

void MyMainWindow::sweep_draw() {
    const QString z_name = cbx_sweep_z->currentText();
    // The index is the result's slot in a record: the five rates take 0 to 4, the error 5 and the
    // severity 6.
    const int z_index = z_name == "拟合度" ? 5 : z_name == "严重程度" ? 6 : -1;
    if (sweep.sweep_data_res.isEmpty() || cbx_sweep_x->count() == 0)
        return info("没有扫描结果可绘制,请先完成一次拟合扫描", "red");
    if (z_index < 0) return info("请选择要绘制的结果种类(z):拟合度或严重程度", "red");
    const ResultsPlot::Axis x{cbx_sweep_x->currentText(), swept_letter(cbx_sweep_x->currentText())};
    ResultsPlot::Axis y{cbx_sweep_y->currentText(), swept_letter(cbx_sweep_y->currentText())};
    if (x.letter.isNull() || y.letter.isNull())
        return info("所选变量不是可绘制的扫描变量(λ, σ, γ, β)", "red");
    // This has to come after the null check above, which would otherwise refuse the curve.
    if (y.letter == x.letter) y.letter = QChar();  // one variable: its curve
    std::optional<QPointF> optimum;
    if (sweep.found_optimum) {
        // Only the rates are read from this record, so its two result slots can stay 0.
        const SweepRecord best = {sweep.see_rato_opt,
                                  sweep.hunt_rato_opt,
                                  sweep.escape_rato_opt,
                                  sweep.escape_success_rato_opt,
                                  sweep.shelf_rato_opt,
                                  0,
                                  0};
        optimum = QPointF(*record_value(best, x.letter),
                          y.letter.isNull() ? 0 : *record_value(best, y.letter));
    }
    delete results_plot;
    results_plot = new ResultsPlot(
        sweep.sweep_data_res, x, y, z_index, z_name, optimum, dialogs(),
        [this](const QString& text) { info(text); }, this);
    results_plot->show();
    info(QStringLiteral("扫描结果已绘制: ") + z_name);
}
