// Makes the README's screenshots: the window after a 120-day default run with the date axis,
// the readout at day 40 and the end marker; and the results plot of a sweep that fits λ and γ
// to 40 days the model made with λ = 0.3 and γ = 0.08.
//   cmake --build build --target screenshots
//   cd build && QT_QPA_PLATFORM=offscreen ./screenshots ../docs
#include <QApplication>
#include <QMouseEvent>
#include <cstdio>

#include "app/main_window.h"
#include "chart/chart_canvas.h"
#include "chart/date_axis.h"
#include "sweep/results_plot.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QString folder = argc > 1 ? argv[1] : ".";
    MyMainWindow w;
    w.resize(1112, 726);
    w.show();
    w.chk_date->setChecked(true);
    w.txt_sim_day->setText("120");
    w.btn_next_day->click();
    QApplication::processEvents();
    w.data_pick = true;
    const double x = date_x(w.date_picker->date()) + 40 * 86400.0;
    const QPoint at(int(w.canvas_chart->xAxis->coordToPixel(x)) + 1,
                    w.ax_chart->rect().center().y());
    QMouseEvent move(QEvent::MouseMove, at, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w.canvas_chart, &move);
    w.canvas_chart->draw_now();
    QApplication::processEvents();
    const QString file = folder + "/screenshot.png";
    bool ok = w.grab().save(file);
    std::printf("%s %s\n", ok ? "wrote" : "could not write", qPrintable(file));
    // the English window: the catalogues are read from the working directory
    w.actionEnglish->trigger();
    w.canvas_chart->draw_now();
    QApplication::processEvents();
    const QString english = folder + "/screenshot_en.png";
    ok = w.grab().save(english) && ok;
    std::printf("wrote %s\n", qPrintable(english));
    w.actionChinese->trigger();

    MyMainWindow truth;
    truth.txt_see->setText("0.3");
    truth.txt_escape->setText("0.08");
    truth.chk_update->setChecked(false);
    truth.txt_sim_day->setText("39");
    truth.btn_next_day->click();
    MyMainWindow fit;
    fit.state.con_num_list = truth.state.wolf_num_list2;
    fit.state.cure_num_list = truth.state.lion_num_list;
    fit.state.death_num_list = truth.state.die_num_list;
    const struct {
        int entry;
        const char* range;
        const char* count;
    } rows[] = {{0, "0.1:0.5", "17"}, {2, "0.02:0.2", "19"}};
    for (const auto& r : rows) {
        fit.cbx_var_list->setCurrentIndex(r.entry);
        fit.txt_var_range->setText(r.range);
        fit.txt_var_times->setText(r.count);
        fit.btn_add->click();
        fit.table_var_info->item(fit.table_var_info->rowCount() - 1, 0)
            ->setCheckState(Qt::Unchecked);
    }
    fit.txt_sweep_days->setText("39");
    fit.btn_sweep_start->click();
    fit.cbx_sweep_x->setCurrentIndex(0);
    fit.cbx_sweep_y->setCurrentIndex(1);
    fit.cbx_sweep_z->setCurrentIndex(1);
    fit.btn_sweep_draw->click();
    if (fit.results_plot) {
        fit.results_plot->resize(720, 540);
        QApplication::processEvents();
        qobject_cast<ResultsPlot*>(fit.results_plot.data())->canvas->draw_now();
        QApplication::processEvents();
        const QString plot = folder + "/results_plot.png";
        const bool saved = fit.results_plot->grab().save(plot);
        std::printf("%s %s\n", saved ? "wrote" : "could not write", qPrintable(plot));
        ok = ok && saved;
    }
    return ok ? 0 : 1;
}
