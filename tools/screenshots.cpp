// Makes the README's and the manual's screenshots by using the window as a person does:
// clicks, typing and a real double click. The main window after a 120-day default run with
// the date axis, the readout at day 40 and the end marker, in Chinese and in English; the
// results plot of a sweep that fits λ and γ to 40 days the model made with λ = 0.3 and
// γ = 0.08, imported as an observed data file; and the window after a coarse fit to data made
// with λ = 0.237 and γ = 0.083, refined, with the forecast band.
//   cmake --build build --target screenshots
//   cd build && QT_QPA_PLATFORM=offscreen ./screenshots ../docs
// mouse input goes through the window, as the window system's does: a double click arrives
// as press, release, double-click, release
#define QTEST_QPA_MOUSE_HANDLING
#include <QApplication>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QtTest>
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "chart/chart_canvas.h"
#include "chart/date_axis.h"
#include "common/text_format.h"
#include "window/main_window.h"
#include "window/results_plot.h"

namespace {

// Until the fit's ranges and band, worked out on their own thread, are in.
void settle(const MyMainWindow& w) {
    while (w.intervals_working()) QTest::qWait(10);
}

void click(QWidget* w) {
    QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
}

// Clicks into a field, replaces its text and presses Return, which runs the field's rule.
void type(QLineEdit* field, const QString& text) {
    click(field);
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(field, text);
    QTest::keyClick(field, Qt::Key_Return);
}

// Opens a menu of the menu bar and clicks one of its entries.
void choose(QMainWindow& w, QMenu* menu, QAction* action) {
    QMenuBar* bar = w.menuBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(menu->menuAction()).center());
    QTest::qWaitForWindowExposed(menu);
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
}

// Picks a combo box entry with the keyboard, as far down from the top as asked.
void pick(QComboBox* box, int entry) {
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Home);
    for (int k = 0; k < entry; ++k) QTest::keyClick(box, Qt::Key_Down);
}

bool save(QWidget* w, const QString& file) {
    const bool ok = w->grab().save(file);
    std::printf("%s %s\n", ok ? "wrote" : "could not write", qPrintable(file));
    return ok;
}

// The main window: a run, the readout switched on by a double click, the cursor on day 40.
bool main_window_shots(const QString& folder) {
    MyMainWindow w;
    w.show();
    QTest::qWaitForWindowExposed(&w);
    click(w.chk_date);
    type(w.txt_sim_day, "120");
    click(w.btn_next_day);
    QTest::qWait(400);  // a person's double click comes well after the last press
    const QPoint middle = w.ax_chart->rect().center();
    QTest::mouseDClick(w.canvas_chart, Qt::LeftButton, {}, middle);
    // the cursor at midday of day 40, wherever the layout put the chart
    const auto point_at_day_40 = [&w, &middle] {
        const double day40 = date_x(w.date_picker->date()) + 40 * 86400.0 + 43200;
        const QPoint at(int(w.canvas_chart->xAxis->coordToPixel(day40)), middle.y());
        QTest::mouseMove(w.canvas_chart, at - QPoint(5, 0));
        QTest::mouseMove(w.canvas_chart, at);
        w.canvas_chart->draw_now();
    };
    point_at_day_40();
    QApplication::processEvents();
    if (!w.data_pick) std::printf("the double click did not switch the readout on\n");
    bool ok = w.data_pick && save(&w, folder + "/screenshot.png");
    // the English window: the catalogues are read from the working directory
    choose(w, w.menu_lan, w.actionEnglish);
    QApplication::processEvents();
    point_at_day_40();
    QApplication::processEvents();
    ok = save(&w, folder + "/screenshot_en.png") && ok;
    return ok;
}

// Forty days of the model's own run with λ and γ typed into a window, written as an observed
// data file; with `whole`, in whole persons, as counts are reported.
// With `noise`, each day's new counts are off by up to that share either way (a fixed
// pseudo-random sequence), as reports are.
QString observed_file(const QTemporaryDir& dir, const char* lambda, const char* gamma,
                      bool whole = false, double noise = 0) {
    MyMainWindow truth;
    truth.show();
    QTest::qWaitForWindowExposed(&truth);
    type(truth.txt_see, lambda);
    type(truth.txt_escape, gamma);
    type(truth.txt_sim_day, "39");
    click(truth.btn_next_day);
    QFile file(dir.filePath(QString("observed_%1_%2.txt").arg(lambda, gamma)));
    if (!file.open(QIODevice::WriteOnly)) return {};
    file.write("确诊 治愈 死亡\n");
    const auto count = [whole](double v) {
        return whole ? QString::number(std::llround(v)) : fmt_shortest(v);
    };
    const QVector<double>* series[3] = {&truth.state.wolf_num_list2, &truth.state.lion_num_list,
                                        &truth.state.die_num_list};
    double reported[3] = {(*series[0])[0], (*series[1])[0], (*series[2])[0]};
    std::uint32_t seed = 20261217;
    for (int d = 0; d <= 39; ++d) {
        QStringList cells;
        for (int k = 0; k < 3; ++k) {
            if (d > 0) {
                seed = seed * 1664525u + 1013904223u;  // the same sequence every time
                const double share = noise * (2.0 * (seed >> 8) / double(1 << 24) - 1);
                reported[k] += ((*series[k])[d] - (*series[k])[d - 1]) * (1 + share);
            }
            cells << count(reported[k]);
        }
        file.write((cells.join(' ') + '\n').toUtf8());
    }
    file.close();
    truth.close();
    return file.fileName();
}

// The open dialog's answer is the file a person would choose in it.
struct ChooseFile : Dialogs {
    QString answer;
    QString open_file(QWidget*, const QString&, const QString&, const QString&) override {
        return answer;
    }
    QString save_file(QWidget*, const QString&, const QString&, const QString&) override {
        return {};
    }
    QMessageBox::StandardButton question(QWidget*, const QString&, const QString&,
                                         QMessageBox::StandardButtons,
                                         QMessageBox::StandardButton) override {
        return QMessageBox::Yes;
    }
    void critical(QWidget*, const QString&, const QString&) override {}
    void about(QWidget*, const QString&, const QString&) override {}
    QString choose(QWidget*, const QString&, const QString&, const QStringList& items,
                   int current) override {
        return items.value(current);
    }
    bool map_table(QWidget*, const QString&, const TableLayout&, TableMapping*) override {
        return true;
    }
    bool open_url(const QString&) override { return true; }
};

// A row of the variable table: the chooser's entry, the range and the count typed.
struct GridRow {
    int entry;
    const char* range;
    const char* count;
};

// Imports the file, adds the rows, types the sweep's and the held-out days and starts the fit;
// the results tab is shown at the end.
void sweep_by_clicks(MyMainWindow& fit, std::initializer_list<GridRow> rows, const char* days,
                     const char* held_out = "0") {
    click(fit.btn_import);
    for (const GridRow& r : rows) {
        pick(fit.cbx_var_list, r.entry);
        type(fit.txt_var_range, r.range);
        type(fit.txt_var_times, r.count);
        click(fit.btn_add);
    }
    type(fit.txt_sweep_days, days);
    type(fit.txt_holdout, held_out);
    click(fit.btn_sweep_start);
    QTabBar* tabs = fit.tabWidget->tabBar();
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
}

// A λ and a γ row with the counts given, 39 days a point.
void fit_by_clicks(MyMainWindow& fit, const char* lambda_count, const char* gamma_count) {
    sweep_by_clicks(fit, {{0, "0.1:0.5", lambda_count}, {2, "0.02:0.2", gamma_count}}, "39");
}

// The results plot of a fit to data the model made itself with λ = 0.3 and γ = 0.08.
bool results_plot_shot(const QString& folder) {
    QTemporaryDir dir;
    auto dialogs = std::make_shared<ChooseFile>();
    dialogs->answer = observed_file(dir, "0.3", "0.08");
    MyMainWindow fit(nullptr, Seams{dialogs, {}, {}});
    fit.show();
    QTest::qWaitForWindowExposed(&fit);
    fit_by_clicks(fit, "17", "19");
    pick(fit.cbx_sweep_x, 0);
    pick(fit.cbx_sweep_y, 1);
    pick(fit.cbx_sweep_z, 1);
    click(fit.btn_sweep_draw);
    if (!fit.results_plot) return false;
    fit.results_plot->resize(720, 540);
    QTest::qWaitForWindowExposed(fit.results_plot);
    qobject_cast<ResultsPlot*>(fit.results_plot.data())->canvas->draw_now();
    QApplication::processEvents();
    return save(fit.results_plot, folder + "/results_plot.png");
}

// The worked example of the manual's fitting section: data made with λ = 0.237, γ = 0.083, a
// 5 x 5 grid that cannot hold them, "精细拟合", then "预测区间".
bool refine_shot(const QString& folder) {
    QTemporaryDir dir;
    auto dialogs = std::make_shared<ChooseFile>();
    dialogs->answer = observed_file(dir, "0.237", "0.083", true);
    MyMainWindow fit(nullptr, Seams{dialogs, {}, {}});
    fit.resize(1112, 726);
    fit.show();
    QTest::qWaitForWindowExposed(&fit);
    fit_by_clicks(fit, "5", "5");
    const QString grid = fit.txt_see->text() + " " + fit.txt_escape->text();
    click(fit.btn_sweep_refine);
    // the band's box is on the results tab; the refinement shows its own
    fit.tabWidget->setCurrentWidget(fit.tab_sweep_res);
    click(fit.chk_fit_band);
    settle(fit);
    fit.canvas_chart->draw_now();
    QApplication::processEvents();
    std::printf("grid optimum %s, refined %s %s, intervals %d rows\n", qPrintable(grid),
                qPrintable(fit.txt_see->text()), qPrintable(fit.txt_escape->text()),
                fit.table_fit_interval->rowCount());
    return fit.table_fit_interval->rowCount() == 2 && save(&fit, folder + "/fit_band.png");
}

// An outbreak that reached 3,000 of 10,000 people from 25 exposed, in whole persons: the last
// ten days held out, the start and the size freed, the band across the days held out.
bool held_out_shot(const QString& folder) {
    QTemporaryDir dir;
    MyMainWindow truth;
    truth.show();
    QTest::qWaitForWindowExposed(&truth);
    type(truth.txt_sheep, "2975");
    type(truth.txt_dog, "25");
    type(truth.txt_see, "0.45");
    type(truth.txt_sim_day, "69");
    click(truth.btn_reset);
    click(truth.btn_next_day);
    QFile file(dir.filePath("outbreak.txt"));
    if (!file.open(QIODevice::WriteOnly)) return false;
    file.write("确诊 治愈 死亡\n");
    for (int d = 0; d <= 69; ++d)
        file.write(QString("%1 %2 %3\n")
                       .arg(std::llround(truth.state.wolf_num_list2[d]))
                       .arg(std::llround(truth.state.lion_num_list[d]))
                       .arg(std::llround(truth.state.die_num_list[d]))
                       .toUtf8());
    file.close();
    truth.close();
    auto dialogs = std::make_shared<ChooseFile>();
    dialogs->answer = file.fileName();
    MyMainWindow fit(nullptr, Seams{dialogs, {}, {}});
    fit.resize(1112, 726);
    fit.show();
    QTest::qWaitForWindowExposed(&fit);
    sweep_by_clicks(fit, {{0, "0.2:0.8", "13"}, {2, "0.05:0.2", "16"}}, "69", "10");
    click(fit.chk_fit_start);
    click(fit.chk_fit_size);
    click(fit.btn_sweep_refine);
    // the band's box is on the results tab; the refinement shows its own
    fit.tabWidget->setCurrentWidget(fit.tab_sweep_res);
    click(fit.chk_fit_band);
    settle(fit);
    fit.canvas_chart->draw_now();
    QApplication::processEvents();
    std::printf("held out: %s\n", qPrintable(fit.statusbar->currentMessage()));
    return fit.table_fit_interval->rowCount() == 4 && save(&fit, folder + "/held_out.png");
}

// The manual's "what if": a fit to forty days reported with up to 30 % noise on each day's new
// counts, its band drawn (a tolerance of 100 %), then two runs of 119 days kept from day 0, as is
// and with λ halved from day 30 to 60, each with its band, in English.
bool scenarios_shot(const QString& folder) {
    QTemporaryDir dir;
    auto dialogs = std::make_shared<ChooseFile>();
    dialogs->answer = observed_file(dir, "0.237", "0.083", true, 0.3);
    MyMainWindow fit(nullptr, Seams{dialogs, {}, {}});
    fit.resize(1112, 726);
    fit.show();
    QTest::qWaitForWindowExposed(&fit);
    fit.actionEnglish->trigger();
    fit_by_clicks(fit, "5", "5");
    click(fit.btn_sweep_refine);
    // the band's box is on the results tab; the refinement shows its own
    fit.tabWidget->setCurrentWidget(fit.tab_sweep_res);
    click(fit.chk_fit_band);
    // a tolerance of 100 %, so that the bands stand out at the chart's scale; I' and D shown,
    // not the data
    type(fit.txt_fit_tol, "100");
    for (QCheckBox* b :
         {fit.chk_dog, fit.chk_lion, fit.chk_wolf_target, fit.chk_lion_target, fit.chk_die_target})
        b->setChecked(false);
    type(fit.txt_sim_day, "80");
    click(fit.btn_next_day);
    fit.tabs_run->setCurrentWidget(fit.tab_scenarios);
    click(fit.btn_keep_scenario);
    type(fit.txt_sim_day, "119");
    click(fit.btn_back);
    fit.tabs_run->setCurrentWidget(fit.tab_measures);
    click(fit.btn_measure_add);
    if (fit.table_measures->rowCount() != 1) return false;
    const QStringList cells = {"30", "60", "λ", "×0.5"};
    for (int c = 0; c < 4; ++c) fit.table_measures->item(0, c)->setText(cells[c]);
    click(fit.btn_next_day);
    fit.tabs_run->setCurrentWidget(fit.tab_scenarios);
    click(fit.btn_keep_scenario);
    if (fit.table_scenarios->rowCount() != 2) return false;
    fit.table_scenarios->item(0, 0)->setText("baseline");
    fit.table_scenarios->item(1, 0)->setText("λ × 0.5");
    click(fit.chk_scenario_band);
    fit.canvas_chart->draw_now();
    QApplication::processEvents();
    std::printf("scenarios: %s\n", qPrintable(fit.lbl_scenarios->text()));
    return fit.table_scenarios->rowCount() == 2 && save(&fit, folder + "/scenarios.png");
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QString folder = argc > 1 ? argv[1] : ".";
    const bool windows = main_window_shots(folder);
    const bool plot = results_plot_shot(folder);
    const bool refined = refine_shot(folder);
    const bool held_out = held_out_shot(folder);
    const bool scenarios = scenarios_shot(folder);
    return windows && plot && refined && held_out && scenarios ? 0 : 1;
}
