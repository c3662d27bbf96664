// Prints how long the program's hot paths take on this machine. Asserts nothing.
//   build/corvane_bench            (runs under the offscreen platform unless one is set)
//   build/corvane_bench --scale    only the figures of long runs
//   build/corvane_bench --replay   only the figures of long replays
//   build/corvane_bench --command-line   only the command line's sweep
//   build/corvane_bench --sweep    only the window's sweeps (--sweep N: only the Nth shape, once,
//                                  for a profiler)
//   build/corvane_bench --scenarios   only the kept scenarios and their comparison
//   build/corvane_bench --tables   only the reading of a 200 MB published table
//   build/corvane_bench --fit      only the refinement, its ranges and its band
//   build/corvane_bench --matplotlib   365 days ticked against matplotlib redrawn each day
#include <sys/resource.h>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>

#include <QFileInfo>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <thread>
#include <vector>

#include "chart/chart_canvas.h"
#include "common/independent_model.h"
#include "common/text_format.h"
#include "files/text_file.h"
#include "model/seir.h"
#include "observed/table_import.h"
#include "sweep/fit_run.h"
#include "sweep/fit_uncertainty.h"
#include "sweep/refine.h"
#include "sweep/scenario_spread.h"
#include "window/frame_pacer.h"
#include "window/main_window.h"
#include "window/program.h"

namespace {

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

void core_day_step() {
    const int days = 1000000;
    std::vector<double> ns;
    double sink = 0;
    for (int rep = 0; rep < 5; ++rep) {
        Compartments c{9990, 10, 0, 0, 0};
        Rates r;
        r.lambda = 0.231;
        r.sigma = 0.2;
        r.gamma = 0.1;
        r.alpha = 0.8;
        QElapsedTimer t;
        t.start();
        for (int d = 0; d < days; ++d) c = apply_flows(c, compute_flows(c, r));
        ns.push_back(double(t.nsecsElapsed()) / days);
        sink += c.S;
    }
    std::printf("core day step:                    %.3f ns/day (median of 5 x 10^6 days; %g)\n",
                median(ns), sink > 0 ? 0.0 : 1.0);
}

void window_day_step(bool chart_update_ticked) {
    std::vector<double> us;
    for (int rep = 0; rep < 5; ++rep) {
        MyMainWindow w;
        w.chk_update->setChecked(chart_update_ticked);
        w.btn_next_day->click();  // a warm window: first-time layout and polish done
        w.btn_reset->click();
        QApplication::processEvents();
        w.txt_sim_day->setText("10000");
        QElapsedTimer t;
        t.start();
        w.btn_next_day->click();
        us.push_back(double(t.nsecsElapsed()) / 1000.0 / 10000);
    }
    std::printf("window day step, update %s:    %.3f us/day (median of 5 x 10,000 days)\n",
                chart_update_ticked ? "ticked" : "clear ", median(us));
}

// A window shown at the form's size with the chart in view, as a user has it after a press.
struct ShownChart {
    MyMainWindow w;
    ShownChart() {
        w.resize(1112, 726);
        w.show();
        w.show_chart = false;
        w.seir_show();
        QApplication::processEvents();
    }
};

// The whole press in a shown window, from the click to the end, painting included.
double press_ms(int days, bool ticked) {
    ShownChart c;
    c.w.chk_update->setChecked(ticked);
    c.w.txt_sim_day->setText(QString::number(days));
    QElapsedTimer t;
    t.start();
    c.w.btn_next_day->click();
    // until the window and the chart have painted their last frame
    const FramePacer* pacer = c.w.findChild<FramePacer*>();
    do {
        QApplication::processEvents();
    } while (pacer->holding() || c.w.canvas_chart->draw_pending());
    return double(t.nsecsElapsed()) / 1e6;
}

double press_median_ms(int days, bool ticked, int reps) {
    std::vector<double> ms;
    for (int rep = 0; rep < reps; ++rep) ms.push_back(press_ms(days, ticked));
    return median(ms);
}

double core_ns_per_day(int days, int reps) {
    std::vector<double> ns;
    double sink = 0;
    for (int rep = 0; rep < reps; ++rep) {
        Compartments c{9990, 10, 0, 0, 0};
        Rates r;
        r.lambda = 0.231, r.sigma = 0.2, r.gamma = 0.1, r.alpha = 0.8;
        QElapsedTimer t;
        t.start();
        for (int d = 0; d < days; ++d) c = apply_flows(c, compute_flows(c, r));
        ns.push_back(double(t.nsecsElapsed()) / days);
        sink += c.S;
    }
    return sink > 0 ? median(ns) : -1;
}

double paint_ms(int days) {
    ShownChart c;
    c.w.chk_update->setChecked(false);
    c.w.txt_sim_day->setText(QString::number(days));
    c.w.btn_next_day->click();
    QApplication::processEvents();
    std::vector<double> ms;
    for (int rep = 0; rep < 9; ++rep) {
        QElapsedTimer t;
        t.start();
        c.w.canvas_chart->replot(QCustomPlot::rpImmediateRefresh);
        ms.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    return median(ms);
}

// A paint after the view moved by a hundredth of its width, as a drag does, the lines' detail
// taken anew for it.
double pan_ms(int days) {
    ShownChart c;
    c.w.chk_update->setChecked(false);
    c.w.txt_sim_day->setText(QString::number(days));
    c.w.btn_next_day->click();
    QApplication::processEvents();
    QCPAxis* x = c.w.canvas_chart->xAxis;
    std::vector<double> ms;
    for (int rep = 0; rep < 9; ++rep) {
        QElapsedTimer t;
        t.start();
        x->moveRange(x->range().size() / 100);
        c.w.canvas_chart->replot(QCustomPlot::rpImmediateRefresh);
        ms.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    return median(ms);
}

long peak_kb() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

// The peak memory of a million-day press, measured in a process of its own.
void million_day_child() {
    set_msg_sink([](const QString&) {});
    const long before = peak_kb();
    const double ms = press_ms(1000000, false);
    std::printf("%.0f %ld %ld\n", ms, before, peak_kb());
}

// The figures of long runs, each beside its goal.
void scale_figures(const char* self) {
    const auto quiet = set_msg_sink([](const QString&) {});
    std::printf("press, 100,000 days, update clear:  %7.0f ms   (goal <= 300 ms)\n",
                press_median_ms(100000, false, 3));
    std::fflush(stdout);
    QProcess child;
    child.start(self, {"--million-day-press"});
    child.waitForFinished(600000);
    double ms = 0;
    long before = 0, peak = 0;
    if (std::sscanf(child.readAllStandardOutput().constData(), "%lf %ld %ld", &ms, &before,
                    &peak) == 3)
        std::printf(
            "press, 10^6 days, update clear:     %7.0f ms   (goal <= 3000 ms), "
            "peak memory %.0f MB (goal <= 400 MB; %.0f MB before the press)\n",
            ms, peak / 1024.0, before / 1024.0);
    else
        std::printf("press, 10^6 days: the child process did not report\n");
    std::printf("press, 365 days, update ticked:     %7.0f ms   (goal <= 100 ms)\n",
                press_median_ms(365, true, 5));
    std::printf("press, 10,000 days, update ticked:  %7.0f ms   (goal <= 1000 ms)\n",
                press_median_ms(10000, true, 3));
    const double long_run = core_ns_per_day(1000000, 5), short_run = core_ns_per_day(10000, 101);
    std::printf("model step, 10^6 vs 10^4 days:      %7.1f vs %.1f ns/day (goal within 2x)\n",
                long_run, short_run);
    std::printf(
        "one whole chart paint, 100,000 days: %6.1f ms   (goal <= 30 ms); "
        "1,000 days: %.1f ms\n",
        paint_ms(100000), paint_ms(1000));
    std::printf(
        "a pan of the chart, 10^6 days:     %7.1f ms   (goal <= 50 ms); 100,000 days: %.1f ms\n",
        pan_ms(1000000), pan_ms(100000));
    std::fflush(stdout);
    set_msg_sink(quiet);
}

// 365 days of the model, the chart of its five compartments redrawn after each day, as a user
// would write it with matplotlib at the window's size: the lines, their legend placed where it
// covers least, the axes' titles and a grid, as the window's chart has them; prints the seconds.
const char* const matplotlib_reference = R"(
import time
import matplotlib
matplotlib.use('Agg')
import matplotlib.pyplot as plt
fig, ax = plt.subplots(figsize=(11.12, 7.26), dpi=100)
S, E, I, H, D = 9990.0, 10.0, 0.0, 0.0, 0.0
lam, sig, gam, alpha, N = 0.231, 0.2, 0.1, 0.8, 10000.0
days, series = [0], [[S], [E], [I], [H], [D]]
lines = [ax.plot(days, s, label=name)[0] for s, name in zip(series, 'SEIHD')]
ax.set_xlabel('day')
ax.set_ylabel('persons')
ax.grid(True)
ax.legend(loc='best')
start = time.perf_counter()
for d in range(1, 366):
    infected, ill, removed = lam * S * (E + I) / N, sig * E, gam * I
    S, E, I = S - infected, E + infected - ill, I + ill - removed
    H, D = H + alpha * removed, D + (1 - alpha) * removed
    days.append(d)
    for s, v in zip(series, (S, E, I, H, D)):
        s.append(v)
    for line, s in zip(lines, series):
        line.set_data(days, s)
    ax.relim()
    ax.autoscale_view()
    fig.canvas.draw()
print(time.perf_counter() - start)
)";

// The press of 365 days with the chart ticked, in a shown window, against the same redrawn
// each day with matplotlib, each the best of three, run in turn in the same minutes.
void matplotlib_figures() {
    const auto quiet = set_msg_sink([](const QString&) {});
    double ours = 1e300, theirs = 1e300;
    for (int round = 0; round < 3; ++round) {
        ours = std::min(ours, press_ms(365, true) / 1e3);
        QProcess python;
        python.start("/usr/bin/python3", {"-c", matplotlib_reference});
        python.waitForFinished(600000);
        bool read = false;
        const double s = python.readAllStandardOutput().trimmed().toDouble(&read);
        if (python.exitStatus() != QProcess::NormalExit || python.exitCode() != 0 || !read) {
            std::printf(
                "press, 365 days, update ticked:     %.3f s; matplotlib reference not run "
                "(Debian's python3-matplotlib is not installed)\n",
                ours);
            set_msg_sink(quiet);
            return;
        }
        theirs = std::min(theirs, s);
    }
    set_msg_sink(quiet);
    std::printf(
        "press, 365 days, update ticked:     %.3f s; matplotlib redrawn each day %.2f s: "
        "%.0fx faster (goal >= 300x)\n",
        ours, theirs, theirs / ours);
}

void one_chart_update() {
    ShownChart shown;
    MyMainWindow& w = shown.w;
    w.chk_update->setChecked(false);
    w.txt_sim_day->setText("1000");
    w.btn_next_day->click();
    std::vector<double> data_ms, paint_ms;
    for (int rep = 0; rep < 9; ++rep) {
        ++w.state.revision;  // as after a rollback: every line is given its points anew
        QElapsedTimer t;
        t.start();
        w.chart_update();
        data_ms.push_back(double(t.nsecsElapsed()) / 1e6);
        t.start();
        w.canvas_chart->replot(QCustomPlot::rpImmediateRefresh);
        paint_ms.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    std::printf("whole chart update, 1,000 days:   %.2f ms data, ranges, legend; %.2f ms paint\n",
                median(data_ms), median(paint_ms));
}

// Kept scenarios: keeping one and redrawing eight kept 365-day runs in readout mode, in a shown
// window; the comparison with the fit's spread over 20,000 points, 4 scenarios of 365 days.
// Each the best of three.
void scenario_figures() {
    ShownChart shown;
    MyMainWindow& w = shown.w;
    w.chk_update->setChecked(false);
    w.chk_sheep->setChecked(true);  // every compartment shown: six lines a kept run
    w.chk_remove->setChecked(true);
    w.txt_sim_day->setText("365");
    std::vector<double> keep_ms, redraw_ms;
    const auto run_one = [&w](int k) {
        w.btn_reset->click();
        w.txt_see->setText(QString::number(0.2 + 0.01 * k, 'f', 3));
        w.btn_next_day->click();
    };
    for (int k = 0; k < 7; ++k) {
        run_one(k);
        w.keep_scenario();
    }
    // the eighth kept, three times: every kept line drawn anew with it
    run_one(7);
    for (int rep = 0; rep < 3; ++rep) {
        QElapsedTimer t;
        t.start();
        w.keep_scenario();
        w.canvas_chart->replot(QCustomPlot::rpImmediateRefresh);
        keep_ms.push_back(double(t.nsecsElapsed()) / 1e6);
        if (rep < 2) {
            w.table_scenarios->setCurrentCell(7, 0);
            w.remove_scenario();
        }
    }
    w.data_pick = true;
    for (int rep = 0; rep < 3; ++rep) {
        QElapsedTimer t;
        t.start();
        w.scenario_table_update();  // every kept line given its points anew
        w.pick_value_show(100 + rep, QDate());
        w.canvas_chart->replot(QCustomPlot::rpImmediateRefresh);
        redraw_ms.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    std::printf(
        "keep the eighth scenario and redraw all (365 days, six lines each): best %.1f ms\n",
        *std::min_element(keep_ms.begin(), keep_ms.end()));
    std::printf("redraw 8 kept 365-day runs with the readout on: best %.1f ms\n",
                *std::min_element(redraw_ms.begin(), redraw_ms.end()));

    // the comparison's runs from the points: a spread of rates and starts about a fit
    std::vector<FitPoint> points(20000);
    std::mt19937_64 random(20261217);
    std::uniform_real_distribution<double> share(-0.1, 0.1);
    for (FitPoint& p : points) {
        p.start = {9990, 10, 0, 0, 0};
        p.rates.lambda = 0.231 * (1 + share(random));
        p.rates.sigma = 0.2;
        p.rates.gamma = 0.1 * (1 + share(random));
        p.rates.alpha = 0.8;
    }
    ModelState start;
    start.total_num = 10000;
    start.set_compartments({9990, 10, 0, 0, 0});
    start.set_rates(points[0].rates);
    start.seed_series();
    std::vector<ModelState> kept;
    std::vector<ScenarioPlan> plans;
    const std::vector<std::vector<Measure>> measures = {
        {},
        {{30, 60, MeasureRate::lambda, MeasureOp::times, 0.5}},
        {{20, -1, MeasureRate::k1, MeasureOp::set, 0.3}},
        {{40, 90, MeasureRate::gamma, MeasureOp::times, 1.5}}};
    for (const auto& m : measures) kept.push_back(run_scenario(start, m, 365).state);
    for (size_t k = 0; k < measures.size(); ++k) plans.push_back({measures[k], &kept[k]});
    for (const double level : {0.0, 95.0}) {
        double best = 1e300;
        for (int rep = 0; rep < 3; ++rep) {
            QElapsedTimer t;
            t.start();
            const PointRuns runs = runs_over_points(points, 0, plans, EndRule{}, level, false, 2);
            QStringList names = {"a", "b", "c", "d"};
            std::vector<ScenarioOutcome> outcomes;
            for (const ModelState& s : kept) outcomes.push_back(scenario_outcome(s, EndRule{}));
            const QString csv =
                comparison_csv(compare_scenarios(names, outcomes, runs.outcomes, level));
            best = std::min(best, double(t.nsecsElapsed()) / 1e9);
            if (csv.isEmpty()) std::printf("no comparison\n");
        }
        std::printf(
            "comparison with the spread, 20,000 points x 4 scenarios x 365 days%s: best %.3f s "
            "on 2 threads\n",
            level > 0 ? ", quantiles at 95 %" : ", lowest and highest", best);
        // the scenarios' bands besides, as "情景区间" asks for them
        double with_bands = 1e300;
        for (int rep = 0; rep < 3; ++rep) {
            QElapsedTimer t;
            t.start();
            const PointRuns runs = runs_over_points(points, 0, plans, EndRule{}, level, true, 2);
            with_bands = std::min(with_bands, double(t.nsecsElapsed()) / 1e9);
            if (runs.bands.size() != plans.size()) std::printf("no bands\n");
        }
        std::printf("  the runs with the four bands of I and I' besides: best %.3f s\n",
                    with_bands);
    }
}

// Dialogs that answer every file question with one file and every question with its default.
struct Answer : Dialogs {
    QString file;
    QString open_file(QWidget*, const QString&, const QString&, const QString&) override {
        return file;
    }
    QString save_file(QWidget*, const QString&, const QString&, const QString&) override {
        return file;
    }
    QMessageBox::StandardButton question(QWidget*, const QString&, const QString&,
                                         QMessageBox::StandardButtons,
                                         QMessageBox::StandardButton b) override {
        return b;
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

// Files: the observed import, the history replay and the data export, through the window.
void file_figures() {
    QTemporaryDir dir;
    const QString observed = dir.filePath("observed.txt");
    {
        QString text = "确诊 治愈 死亡\n";
        for (int d = 0; d < 100000; ++d)
            text += QString("%1 %2 %3\n").arg(10 + d).arg(d / 2).arg(d / 10);
        write_text_file(observed, text);
    }
    const QString history = dir.filePath("history.txt");
    {
        QString text =
            "# total:10000;easy_infect:9990;dog_num:10;wolf_num:0.000;lion_num:0;"
            "death_num:0\n# 天数,感染率\n";
        for (int d = 0; d <= 1000; ++d)
            text += QString("%1.000 %2 0.200 0.100 0.800 0.000 0.000 1.000 1.000\n")
                        .arg(d)
                        .arg(fmt_fixed(0.2 + (d % 2) * 0.01, 3));
        write_text_file(history, text);
    }
    auto answer = std::make_shared<Answer>();
    MyMainWindow w(nullptr, Seams{answer, nullptr, nullptr});
    w.resize(1112, 726);
    w.show();
    QApplication::processEvents();
    QElapsedTimer t;

    answer->file = observed;
    t.start();
    w.btn_import->click();
    QApplication::processEvents();
    std::printf("observed import, 100,000 rows:    %.0f ms, window update included\n",
                double(t.nsecsElapsed()) / 1e6);

    w.chk_update->setChecked(false);
    answer->file = history;
    t.start();
    w.btn_sweep_import->click();
    std::printf("history replay, 1,000 runs of 1:  %.0f ms (%d days)\n",
                double(t.nsecsElapsed()) / 1e6, w.state.day_cnt);

    ModelState& s = w.state;
    s.seed_series();
    s.day_list = {0};
    s.day_cnt = 0;
    for (int d = 0; d < 100000; ++d) s.record_day();
    answer->file = dir.filePath("export.txt");
    t.start();
    w.btn_export->click();
    std::printf("data export, 100,000 days:        %.0f ms\n", double(t.nsecsElapsed()) / 1e6);
}

// A published table of about 200 MB: 200 regions of 25,000 days each, five columns.
void write_big_table(const QString& path) {
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write("location,date,total_cases,total_recovered,total_deaths\n");
    const QDate first(1950, 1, 1);
    QVector<QByteArray> dates;
    for (int d = 0; d < 25000; ++d) dates << first.addDays(d).toString(Qt::ISODate).toLatin1();
    QByteArray chunk;
    for (int r = 0; r < 200; ++r) {
        const QByteArray name = "Region " + QByteArray::number(r).rightJustified(3, '0');
        qint64 cases = 0, cured = 0, deaths = 0;
        for (int d = 0; d < 25000; ++d) {
            cases += (d * 7 + r) % 13, cured += (d * 3 + r) % 5, deaths += (d + r) % 2;
            chunk += name + ',' + dates[d] + ',' + QByteArray::number(cases) + ',' +
                     QByteArray::number(cured) + ',' + QByteArray::number(deaths) + '\n';
        }
        f.write(chunk);
        chunk.clear();
    }
}

// The table read on the command line (the header for the names, then the series) and the two
// readings the window makes, each the best of three.
void table_figures(const char* self) {
    QTemporaryDir dir;
    const QString table = dir.filePath("big.csv");
    write_big_table(table);
    const double mb = QFileInfo(table).size() / 1e6;
    const QString history = dir.filePath("history.txt");
    {
        // 40 days replayed, for the error of the last 30 against the table's region
        QString text =
            "# total:10000;easy_infect:9990;dog_num:10;wolf_num:0.000;lion_num:0;death_num:0\n"
            "# 天数,感染率\n";
        for (int d = 0; d <= 40; ++d)
            text += QString("%1.000 0.231 0.200 0.100 0.800 0.000 0.000 1.000 1.000\n").arg(d);
        write_text_file(history, text);
    }
    const QString program = QFileInfo(self).absolutePath() + "/corvane";
    double cli = 1e300;
    int status = -1;
    for (int round = 0; round < 3; ++round) {
        QProcess p;
        p.setStandardOutputFile(QProcess::nullDevice());
        p.setStandardErrorFile(QProcess::nullDevice());
        QElapsedTimer t;
        t.start();
        p.start(program, {"--replay", history, "--observed", table, "--map",
                          "date=date,confirmed=total_cases,cured=total_recovered,"
                          "deaths=total_deaths",
                          "--key", "location=Region 150", "--days", "30"});
        p.waitForFinished(600000);
        cli = std::min(cli, double(t.nsecsElapsed()) / 1e9);
        status = p.exitCode();
    }
    std::printf("table, %.0f MB, command line:       %.2f s (goal <= 2 s; exit status %d)\n", mb,
                cli, status);
    std::fflush(stdout);
    // the window's reading, its records kept, then the series from them; beside it the second
    // reading of the file it makes where they do not fit in memory
    double layout_s = 1e300, kept_s = 1e300, series_s = 1e300;
    int days = 0, kept_days = 0;
    qint64 kept_bytes = 0;
    for (int round = 0; round < 3; ++round) {
        ReadFault fault = ReadFault::none;
        QElapsedTimer t;
        t.start();
        KeptRecords kept(qint64(8) << 30);
        const auto layout = read_table_layout(table, ',', &fault, 1000, nullptr, &kept);
        layout_s = std::min(layout_s, double(t.nsecsElapsed()) / 1e9);
        TableMapping m = guessed_mapping(*layout);
        m.key = 0;
        m.key_value = "Region 150";
        t.start();
        const auto from_kept = kept_table_series(kept, ',', m, 1 << 30);
        kept_s = std::min(kept_s, double(t.nsecsElapsed()) / 1e9);
        kept_days = from_kept && from_kept->ok() && kept.whole() ? from_kept->confirmed.size() : -1;
        kept_bytes = kept.bytes();
        t.start();
        const auto series = read_table_series(table, ',', m, 1 << 30, &fault);
        series_s = std::min(series_s, double(t.nsecsElapsed()) / 1e9);
        days = series && series->ok() ? series->confirmed.size() : -1;
    }
    std::printf(
        "table, %.0f MB, window's reading:   columns for the dialog, the records kept (%.0f MB), "
        "%.2f s; the series from them %.2f s (%d days); read again from the file where they "
        "do not fit %.2f s (%d days)\n",
        mb, kept_bytes / 1e6, layout_s, kept_s, kept_days, series_s, days);
}

// The replay of long histories in a shown window, from the press to the end: rates that
// never change and rates that change every row. The cost per row should not grow with rows.
void replay_figures() {
    QTemporaryDir dir;
    for (bool changing : {false, true}) {
        for (int rows : {1000, 10000, 100000}) {
            QString text =
                "# total:10000;easy_infect:9990;dog_num:10;wolf_num:0.000;lion_num:0;"
                "death_num:0\n# 天数,感染率\n";
            for (int d = 0; d <= rows; ++d)
                text += QString("%1.000 %2 0.200 0.100 0.800 0.000 0.000 1.000 1.000\n")
                            .arg(d)
                            .arg(fmt_fixed(changing ? 0.2 + (d % 2) * 0.01 : 0.2, 3));
            const QString file = dir.filePath(QString("history_%1.txt").arg(rows));
            write_text_file(file, text);
            auto answer = std::make_shared<Answer>();
            answer->file = file;
            MyMainWindow w(nullptr, Seams{answer, nullptr, nullptr});
            w.resize(1112, 726);
            w.show();
            w.chk_update->setChecked(false);
            QApplication::processEvents();
            QElapsedTimer t;
            t.start();
            w.btn_sweep_import->click();
            QApplication::processEvents();
            const double ms = double(t.nsecsElapsed()) / 1e6;
            std::printf("replay, %6d rows, rates %s: %8.0f ms, %6.1f us/row (day %d)\n", rows,
                        changing ? "changing every row" : "constant          ", ms,
                        ms * 1000 / rows, w.state.day_cnt);
            std::fflush(stdout);
            if (ms > 60000) break;  // the next size would take too long to wait for
        }
    }
}

// A sweep from the button press to the end step, every "update" box off.
struct SweepCase {
    const char* what;
    QVector<std::pair<int, int>> rows;  // chooser entry, count
    bool scan_only;
};

double run_sweep(const SweepCase& c, qint64* points) {
    MyMainWindow w;
    w.show();  // as a person sweeps: the window on the screen
    w.chk_update->setChecked(false);
    // observed data: 40 days of the model's own run
    {
        MyMainWindow truth;
        truth.chk_update->setChecked(false);
        truth.txt_sim_day->setText("39");
        truth.btn_next_day->click();
        w.state.con_num_list = truth.state.wolf_num_list2;
        w.state.cure_num_list = truth.state.lion_num_list;
        w.state.death_num_list = truth.state.die_num_list;
    }
    const char* ranges[] = {"0.1:0.5", "0.1:0.3", "0.02:0.2"};
    for (const auto& [entry, count] : c.rows) {
        w.cbx_var_list->setCurrentIndex(entry);
        w.txt_var_range->setText(ranges[entry]);
        w.txt_var_times->setText(QString::number(count));
        w.btn_add->click();
        w.table_var_info->item(w.table_var_info->rowCount() - 1, 0)->setCheckState(Qt::Unchecked);
    }
    w.txt_sweep_days->setText("30");
    w.chk_just_sweep->setChecked(c.scan_only);
    const auto quiet = set_msg_sink([](const QString&) {});
    QElapsedTimer t;
    t.start();
    w.btn_sweep_start->click();
    const double seconds = double(t.nsecsElapsed()) / 1e9;
    set_msg_sink(quiet);
    *points = w.sweep.var_cnt;  // the grid points that ran
    return seconds;
}

// The same work without the window: the model's day step and the weighted error alone.
double core_sweep(int points) {
    QVector<double> confirmed, cured, deaths;
    {
        Compartments c{9990, 10, 0, 0, 0};
        Rates r;
        r.lambda = 0.231, r.sigma = 0.2, r.gamma = 0.1, r.alpha = 0.8;
        for (int d = 0; d < 40; ++d) {
            confirmed << c.I + c.H + c.D;
            cured << c.H;
            deaths << c.D;
            c = apply_flows(c, compute_flows(c, r));
        }
    }
    QElapsedTimer t;
    t.start();
    double sink = 0;
    for (int p = 0; p < points; ++p) {
        Rates r;
        r.lambda = 0.1 + 0.4 * (p % 20) / 19.0, r.sigma = 0.2,
        r.gamma = 0.02 + 0.18 * (p / 20 % 20) / 19.0;
        r.alpha = 0.8;
        Compartments c{9990, 10, 0, 0, 0};
        ResultWindow window;
        for (int d = 1; d <= 30; ++d) {
            c = apply_flows(c, compute_flows(c, r));
            window.cumulative << c.I + c.H + c.D;
            window.healed << c.H;
            window.dead << c.D;
        }
        sink += weighted_error(window, {1, 1, 1, 0, 1}, {confirmed, cured, deaths}, 30).error;
    }
    return sink > -1 ? double(t.nsecsElapsed()) / 1e9 : 0;
}

void sweep_figures(int only = -1) {
    const QString before = QDir::currentPath();
    QTemporaryDir dir;
    QDir::setCurrent(dir.path());  // the scan-only files go to a folder of their own
    const SweepCase cases[] = {
        {"fit, 200 x 200 points, 30 days   ", {{0, 200}, {2, 200}}, false},
        {"fit, 20 x 20 x 20 points         ", {{0, 20}, {2, 20}, {1, 20}}, false},
        {"fit, 10x10x10x4x4 points         ", {{0, 10}, {2, 10}, {1, 10}, {0, 4}, {2, 4}}, false},
        {"fit, one row of 40,000 points    ", {{0, 40000}}, false},
        {"fit, 20 x 20 points              ", {{0, 20}, {2, 20}}, false},
        {"scan-only, 20 x 20 points        ", {{0, 20}, {2, 20}}, true}};
    int index = 0;
    for (const SweepCase& c : cases) {
        if (only >= 0 && index++ != only) continue;
        qint64 points = 0;
        double seconds = run_sweep(c, &points);
        for (int rep = 1; rep < (only >= 0 ? 1 : 3); ++rep)
            seconds = std::min(seconds, run_sweep(c, &points));
        std::printf("sweep %s %.0f ms, %.0f points/s (best of %d)\n", c.what, seconds * 1e3,
                    points / seconds, only >= 0 ? 1 : 3);
        std::fflush(stdout);
    }
    if (only >= 0) {
        QDir::setCurrent(before);
        return;
    }
    const double core = core_sweep(16000);
    std::printf("sweep core alone, 16,000 points:  %.0f ms, %.0f points/s\n", core * 1e3,
                16000 / core);
    QDir::setCurrent(before);
}

// The same error brute-forced with numpy, vectorised over all the points: the reference a user
// would write. Prints "POINTS_PER_S LAMBDA GAMMA ERROR" for the grid's best.
const char* const numpy_reference = R"(
import sys, time, numpy as np
obs = np.loadtxt(sys.argv[1], skiprows=1)
n, days = int(sys.argv[2]), int(sys.argv[3])
lam = np.linspace(0.1, 0.5, n)[:, None] * np.ones((1, n))
gam = np.ones((n, 1)) * np.linspace(0.02, 0.2, n)[None, :]
lam, gam = lam.ravel(), gam.ravel()
t = time.perf_counter()
S = np.full(lam.size, 9990.0); E = np.full(lam.size, 10.0)
I = np.zeros(lam.size); H = np.zeros(lam.size); D = np.zeros(lam.size)
err = np.zeros(lam.size)
for d in range(1, days + 1):
    living = S + I + E + H
    see = (I + E) * lam * S / living
    hunt = E * 0.2
    esc = I * gam
    heal = esc * 0.8
    S, E, I, H, D = S - see, E + see - hunt, I - esc + hunt, H + heal, D + esc - heal
    err += np.abs(obs[d, 0] - (I + H + D)) + np.abs(obs[d, 1] - H) + np.abs(obs[d, 2] - D)
best = int(np.argmin(err))
s = time.perf_counter() - t
print(lam.size / s, lam[best], gam[best], err[best])
)";

// The command line's sweep: 1,000,000 points of 59 days on one thread and on every core, to
// /dev/null and captured to a file, beside the day step's own limit and the numpy reference.
void command_line_figures(const char* self) {
    QTemporaryDir dir;
    const QString history = dir.filePath("h.txt"), observed = dir.filePath("o.txt");
    write_text_file(history,
                    "# total:10000;easy_infect:9990;dog_num:10;wolf_num:0;lion_num:0;death_num:0\n"
                    "# 天数\n0 0.231 0.200 0.100 0.800 0.000 0.000 1.000 1.000\n");
    QString obs = "确诊 治愈 死亡\n";
    // the same problem for the scoring alone: the history's start and rates, the data as written
    FitProblem problem;
    problem.start = {9990, 10, 0, 0, 0};
    problem.rates.lambda = 0.231, problem.rates.sigma = 0.2, problem.rates.gamma = 0.1;
    problem.rates.alpha = 0.8;
    problem.days = 59;
    problem.weights = {1, 1, 1, 0, 1};
    {
        Compartments c{9990, 10, 0, 0, 0};
        Rates r;
        r.lambda = 0.237, r.sigma = 0.2, r.gamma = 0.083, r.alpha = 0.8;
        for (int d = 0; d < 60; ++d) {
            obs += QString("%1 %2 %3\n")
                       .arg(c.I + c.H + c.D, 0, 'f', 0)
                       .arg(c.H, 0, 'f', 0)
                       .arg(c.D, 0, 'f', 0);
            problem.confirmed << std::round(c.I + c.H + c.D);
            problem.cured << std::round(c.H);
            problem.deaths << std::round(c.D);
            c = apply_flows(c, compute_flows(c, r));
        }
    }
    write_text_file(observed, obs);
    const int cores = int(std::max(1u, std::thread::hardware_concurrency()));
    const int sweep_points = 1000 * 1000;  // the grid's below
    const QString program = QFileInfo(self).absolutePath() + "/corvane";
    const QStringList options = {"--replay",     history,   "--observed",
                                 observed,       "--sweep", "λ=0.1:0.5x1000,γ=0.02:0.2x1000",
                                 "--sweep-days", "59"};
    const auto cli = [&](int threads, const QString& to) {
        QProcess p;
        p.setStandardOutputFile(to);
        p.setStandardErrorFile(QProcess::nullDevice());
        QElapsedTimer t;
        t.start();
        p.start(program, options + QStringList{"--threads", QString::number(threads)});
        p.waitForFinished(600000);
        return sweep_points / (double(t.nsecsElapsed()) / 1e9);
    };
    // the day step's own limit: 59 days of the model per point, nothing scored; then the same
    // points scored, nothing written
    const int points = 200000;
    const auto rates_at = [](int p) {
        Rates r;
        r.lambda = 0.1 + 0.4 * (p % 1000) / 999.0, r.sigma = 0.2, r.alpha = 0.8;
        r.gamma = 0.02 + 0.18 * (p / 1000 % 1000) / 999.0;
        return r;
    };
    // three rounds, each measure taken in turn; of each, the best round (the least disturbed
    // by whatever else this machine runs)
    double limit = 0, scoring = 0, side_limit = 0, side_scoring = 0, side_together = 0, one = 0,
           all = 0, captured = 0;
    for (int round = 0; round < 3; ++round) {
        QElapsedTimer t;
        t.start();
        double sink = 0;
        for (int p = 0; p < points; ++p) {
            Compartments c{9990, 10, 0, 0, 0};
            const Rates r = rates_at(p);
            for (int d = 0; d < 59; ++d) c = apply_flows(c, compute_flows(c, r));
            sink += c.D;
        }
        limit = std::max(limit, sink > -1 ? points / (double(t.nsecsElapsed()) / 1e9) : 0);
        t.restart();
        for (int p = 0; p < points; ++p) sink += score(problem, rates_at(p)).error;
        scoring = std::max(scoring, sink > -1 ? points / (double(t.nsecsElapsed()) / 1e9) : 0);
        // the same two, the points run side by side as the sweep runs them
        t.restart();
        // the 59 days of points p .. p + lane_count - 1 side by side; their deaths summed
        const auto lanes_run = [&](int p) {
            Compartments starts[lane_count];
            Rates rates[lane_count];
            for (int l = 0; l < lane_count; ++l)
                starts[l] = problem.start, rates[l] = rates_at(p + l);
            CompartmentLanes c = side_by_side(starts);
            const RateLanes r = side_by_side(rates);
            for (int d = 0; d < 59; ++d) c = apply_flows(c, compute_flows(c, r));
            double sum = 0;
            for (int l = 0; l < lane_count; ++l) sum += c.D[l];
            return sum;
        };
        for (int p = 0; p < points; p += lane_count) sink += lanes_run(p);
        side_limit =
            std::max(side_limit, sink > -1 ? points / (double(t.nsecsElapsed()) / 1e9) : 0);
        t.restart();
        for (int p = 0; p < points; p += lane_count) {
            Rates rates[lane_count];
            FitScore scores[lane_count];
            for (int l = 0; l < lane_count; ++l) rates[l] = rates_at(p + l);
            score_side_by_side(problem, rates, scores);
            for (const FitScore& sc : scores) sink += sc.error;
        }
        side_scoring =
            std::max(side_scoring, sink > -1 ? points / (double(t.nsecsElapsed()) / 1e9) : 0);
        // the same side-by-side day step on every thread at once: what this machine's cores
        // give together, whatever number of them it reports; over as many points as the sweep
        // scores (over a fifth of them, a few milliseconds a thread, it moved more with the load)
        t.restart();
        std::vector<std::thread> workers;
        std::vector<double> sinks(size_t(cores), 0);
        for (int w = 0; w < cores; ++w)
            workers.emplace_back([&, w] {
                for (int p = w * lane_count; p < sweep_points; p += cores * lane_count)
                    sinks[size_t(w)] += lanes_run(p);
            });
        for (std::thread& w : workers) w.join();
        for (double x : sinks) sink += x;
        side_together = std::max(side_together,
                                 sink > -1 ? sweep_points / (double(t.nsecsElapsed()) / 1e9) : 0);
        one = std::max(one, cli(1, QProcess::nullDevice()));
        all = std::max(all, cli(cores, QProcess::nullDevice()));
        captured = std::max(captured, cli(cores, dir.filePath("sweep.csv")));
    }
    std::printf(
        "command line, 1,000,000 points x 59 days (the best of 3 rounds): 1 thread %.0f points/s; "
        "%d threads %.0f "
        "points/s to /dev/null, %.0f points/s captured (%.0f MB)\n",
        one, cores, all, captured, QFileInfo(dir.filePath("sweep.csv")).size() / 1e6);
    std::printf(
        "  the day step's own limit: %.0f points/s a core; %d cores: %.0f; the sweep "
        "reaches %.0f %% of it (goal >= 70 %%)\n",
        limit, cores, limit * cores, 100 * all / (limit * cores));
    std::printf(
        "  the same points scored, nothing written: %.0f points/s a core (%.0f %% of the "
        "limit); one thread of the sweep, its records written: %.0f %% of it\n",
        scoring, 100 * scoring / limit, 100 * one / limit);
    // the sweep runs its points four side by side: past the limit of one run at a time, so
    // beside it the limit of the day step side by side, the one the sweep can reach
    std::printf(
        "  the day step %d side by side: %.0f points/s a core (%.2f x one at a time); scored "
        "so, nothing written: %.0f; the sweep reaches %.0f %% of it x cores\n",
        lane_count, side_limit, side_limit / limit, side_scoring, 100 * all / (side_limit * cores));
    std::printf(
        "  the day step %d side by side on %d threads at once: %.0f points/s together (%.2f "
        "cores' worth); the sweep reaches %.0f %% of it\n",
        lane_count, cores, side_together, side_together / side_limit, 100 * all / side_together);
    QProcess numpy;
    // the system's python, where Debian's numpy is; one on the PATH may lack it
    for (const char* python : {"python3", "/usr/bin/python3"}) {
        numpy.start(python, {"-c", numpy_reference, observed, "1000", "59"});
        numpy.waitForFinished(600000);
        if (numpy.exitStatus() == QProcess::NormalExit && numpy.exitCode() == 0) break;
    }
    const QStringList ref = QString::fromUtf8(numpy.readAllStandardOutput()).split(' ');
    if (numpy.exitCode() != 0 || ref.size() < 4) {
        std::printf(
            "  numpy reference: not run (python3 with numpy, Debian python3-numpy, is "
            "needed)\n");
        return;
    }
    const double reference = ref[0].toDouble();
    QFile csv(dir.filePath("sweep.csv"));
    csv.open(QIODevice::ReadOnly);
    QByteArray last, line;
    while (!(line = csv.readLine()).isEmpty())
        if (line.startsWith("record")) {
            const QList<QByteArray> c = line.trimmed().split(',');
            if (last.isEmpty() || c[6].toDouble() < last.split(',')[6].toDouble())
                last = line.trimmed();
        }
    std::printf(
        "  numpy brute force of the same error: %.0f points/s; the sweep is %.2f x it "
        "(goal >= 1.5); its best lambda %s gamma %s error %s, the sweep's %s\n",
        reference, all / reference, qPrintable(ref[1]), qPrintable(ref[2]),
        qPrintable(ref[3].trimmed()), last.constData());
}

// How long the fit's ranges and band took on their thread, and the longest the window's event
// loop went without answering meanwhile: a repaint waits no longer.
struct Answering {
    double ms = 0, longest_gap_ms = 0;
};
Answering answering_until_settled(const MyMainWindow& w) {
    Answering a;
    QElapsedTimer t, gap;
    t.start();
    gap.start();
    while (w.intervals_working()) {
        QApplication::processEvents(QEventLoop::AllEvents, 5);
        a.longest_gap_ms = std::max(a.longest_gap_ms, double(gap.nsecsElapsed()) / 1e6);
        gap.start();
    }
    a.ms = double(t.nsecsElapsed()) / 1e6;
    return a;
}

// A fit on the core alone, to 40 days the model made at λ = 0.237, γ = 0.083, α = 0.8 with
// 5 % noise: the refinement from the grid's best, the ranges at 10 % and the band 30 days on,
// for two rates (λ, γ) and three (λ, γ, β); then the press of "精细拟合" in the window.
void refine_figures() {
    Rates truth;
    truth.lambda = 0.237, truth.sigma = 0.2, truth.gamma = 0.083, truth.alpha = 0.8;
    FitProblem p;
    p.start = {9990, 10, 0, 0, 0};
    p.rates = truth;
    p.days = 39;
    p.weights = {1, 1, 1, 0, 1};
    Compartments c = p.start;
    SeededRandom noise(7);
    for (int d = 0; d < 40; ++d) {
        const auto noisy = [&noise](double v) {
            return v * (0.95 + 0.1 * noise.below(1000) / 1000.0);
        };
        p.confirmed << noisy(c.I + c.H + c.D);
        p.cured << noisy(c.H);
        p.deaths << noisy(c.D);
        c = apply_flows(c, compute_flows(c, truth));
    }
    const SweptRate* lambda = swept_rate_named("lambda");
    const SweptRate* gamma = swept_rate_named("gamma");
    const SweptRate* beta = swept_rate_named("beta");
    for (int rates = 2; rates <= 3; ++rates) {
        p.variables = {{lambda, 0.1, 0.5}, {gamma, 0.02, 0.2}};
        std::vector<double> start = {0.2, 0.065};
        if (rates == 3) {
            p.variables.push_back({beta, 0.05, 0.4});
            start.push_back(0.2);
        }
        std::vector<double> refine_ms, total_ms;
        RefineResult r;
        FitUncertainty u;
        ForecastBand band;
        for (int rep = 0; rep < 7; ++rep) {
            QElapsedTimer t;
            t.start();
            r = refine(p, {start});
            refine_ms.push_back(double(t.nsecsElapsed()) / 1e6);
            u = profile_ranges(p, r.best, 10);
            SeededRandom random;
            band = forecast_band(p, u, 39 + 30, random);
            total_ms.push_back(double(t.nsecsElapsed()) / 1e6);
        }
        std::printf(
            "refinement, %d rates, 40 days:     %.1f ms, %d evaluations; with ranges and "
            "band %.1f ms (goal <= %d ms), %d + %d evaluations, %d band runs\n",
            rates, median(refine_ms), r.evaluations, median(total_ms), rates == 2 ? 200 : 1000,
            r.evaluations, u.evaluations, band.points);
    }

    MyMainWindow w;
    {
        MyMainWindow made;
        made.chk_update->setChecked(false);
        made.txt_see->setText("0.237");
        made.txt_escape->setText("0.083");
        made.txt_sim_day->setText("39");
        made.btn_next_day->click();
        w.state.con_num_list = made.state.wolf_num_list2;
        w.state.cure_num_list = made.state.lion_num_list;
        w.state.death_num_list = made.state.die_num_list;
    }
    for (const auto& [entry, range] :
         {std::pair<int, const char*>{0, "0.1:0.5"}, std::pair<int, const char*>{2, "0.02:0.2"}}) {
        w.cbx_var_list->setCurrentIndex(entry);
        w.txt_var_range->setText(range);
        w.txt_var_times->setText("5");
        w.btn_add->click();
        w.table_var_info->item(w.table_var_info->rowCount() - 1, 0)->setCheckState(Qt::Unchecked);
    }
    w.txt_sweep_days->setText("39");
    const auto quiet = set_msg_sink([](const QString&) {});
    w.btn_sweep_start->click();
    QElapsedTimer t;
    t.start();
    w.btn_sweep_refine->click();
    const double press = double(t.nsecsElapsed()) / 1e6;
    const Answering ranges = answering_until_settled(w);
    set_msg_sink(quiet);
    std::printf("精细拟合 pressed in the window:     %.1f ms, fields %s %s\n", press,
                qPrintable(w.txt_see->text()), qPrintable(w.txt_escape->text()));
    std::printf(
        "  its ranges and band after it:    %.1f ms on their own thread; the window answered "
        "within %.1f ms all along (goal <= 50 ms)\n",
        ranges.ms, ranges.longest_gap_ms);

    // the forecast band of a 20 x 20 fit at the default tolerance, chart update included
    for (int row = 0; row < 2; ++row) w.table_var_info->item(row, 3)->setText("20");
    w.txt_sim_day->setText("39");
    w.btn_back->click();
    set_msg_sink([](const QString&) {});
    w.btn_sweep_start->click();
    for (QCheckBox* b : {w.chk_wolf_target, w.chk_lion_target, w.chk_die_target})
        b->setChecked(true);
    answering_until_settled(w);  // the ranges of this sweep
    t.start();
    w.chk_fit_band->setChecked(true);
    const double click = double(t.nsecsElapsed()) / 1e6;
    const Answering band = answering_until_settled(w);
    set_msg_sink(quiet);
    std::printf(
        "forecast band, 20 x 20 fit:       %.1f ms on its own thread after a click of %.1f ms, "
        "the window answering within %.1f ms; %lld records, %d band points\n",
        band.ms, click, band.longest_gap_ms, qint64(w.sweep.sweep_data_res.size()),
        w.canvas_chart->graphCount() > 13 ? w.canvas_chart->graph(13)->data()->size() : 0);
}

// Outbreaks made by code apart from the fit's: the model written apart for the tests, the
// daily new counts drawn around it by the standard library's laws (Poisson, or the negative
// binomial as a gamma mixture of Poisson counts).
struct Outbreak {
    QVector<double> confirmed, cured, deaths;
};
Outbreak made_outbreak(std::mt19937_64& engine, double dispersion /* 0: Poisson */) {
    Outbreak o;
    o.confirmed = o.cured = o.deaths = {0};
    const auto draw = [&](double mean) {
        mean = std::max(mean, 0.0);
        if (dispersion > 0 && mean > 0)
            mean = std::gamma_distribution<double>(dispersion, mean / dispersion)(engine);
        return mean > 0 ? double(std::poisson_distribution<long long>(mean)(engine)) : 0.0;
    };
    Day before{9990, 10, 0, 0, 0};
    for (const Day& d : independent_run(before, 0.3, 0.2, 0.1, 0.8, 1, 59)) {
        o.confirmed << o.confirmed.last() +
                           draw((d.I + d.H + d.D) - (before.I + before.H + before.D));
        o.cured << o.cured.last() + draw(d.H - before.H);
        o.deaths << o.deaths.last() + draw(d.D - before.D);
        before = d;
    }
    return o;
}

// How often the intervals hold the rates the outbreaks were made with, and the band the days
// held out, over 200 seeded outbreaks of each law; the weighted error's ranges beside them.
void coverage_figures(std::uint64_t seed = 20261216) {
    FitSession base;
    base.start = {9990, 10, 0, 0, 0};
    base.rates.lambda = 0.3, base.rates.sigma = 0.2, base.rates.gamma = 0.1, base.rates.alpha = 0.8;
    base.days = 59;
    base.weights = {1, 1, 1, 0, 1};
    base.holdout = 10;
    base.band_days = 0;
    FitRow l_row, g_row;
    read_fit_row(swept_rate_named("lambda"), "0.1:0.5", "21", 0, &l_row);
    read_fit_row(swept_rate_named("gamma"), "0.02:0.2", "19", 1, &g_row);
    base.rows = {l_row, g_row};
    struct Case {
        const char* name;
        double dispersion;  // of the counts; 0 Poisson
        ErrorModel model;
    };
    const Case cases[] = {{"Poisson counts, Poisson fit  ", 0, ErrorModel::poisson},
                          {"Poisson counts, weighted 10 %", 0, ErrorModel::weighted},
                          {"NB(10) counts, NB fit        ", 10, ErrorModel::negative_binomial},
                          {"NB(10) counts, weighted 10 % ", 10, ErrorModel::weighted}};
    const int outbreaks = 200;
    std::printf(
        "coverage of %d outbreaks a row (95 %% intervals; 60 days, the last 10 held out; seed "
        "%llu):\n",
        outbreaks, (unsigned long long)seed);
    for (const Case& c : cases) {
        std::mt19937_64 engine(c.dispersion > 0 ? seed + 1 : seed);
        int held_lambda = 0, held_gamma = 0, held_dispersion = 0, fits = 0;
        double inside = 0;
        int banded = 0;
        std::vector<double> ms;
        for (int n = 0; n < outbreaks; ++n) {
            const Outbreak o = made_outbreak(engine, c.dispersion);
            FitSession f = base;
            f.model = c.model;
            f.confirmed = o.confirmed;
            f.cured = o.cured;
            f.deaths = o.deaths;
            QElapsedTimer t;
            t.start();
            const FitRun fit = fit_whole(f);
            ms.push_back(double(t.nsecsElapsed()) / 1e6);
            if (fit.uncertainty.ranges.size() < 2) continue;
            ++fits;
            const auto holds = [&](size_t k, double truth) {
                const FitRange& r = fit.uncertainty.ranges[k];
                return r.low <= truth && truth <= r.high;
            };
            held_lambda += holds(0, 0.3);
            held_gamma += holds(1, 0.1);
            if (c.model == ErrorModel::negative_binomial) held_dispersion += holds(2, 10);
            if (c.model != ErrorModel::weighted) {
                SeededRandom random(std::uint64_t(n) + 1);
                const ForecastBand b = prediction_band(f.problem(), fit.refined_values,
                                                       fit.uncertainty, f.band_span(), random);
                if (!std::isnan(b.held_out_inside)) {
                    inside += b.held_out_inside;
                    ++banded;
                }
            }
        }
        std::printf("  %s  λ %5.1f %%  γ %5.1f %%", c.name, 100.0 * held_lambda / fits,
                    100.0 * held_gamma / fits);
        if (c.model == ErrorModel::negative_binomial)
            std::printf("  dispersion %5.1f %%", 100.0 * held_dispersion / fits);
        if (banded > 0) std::printf("  held-out days in the band %5.1f %%", 100 * inside / banded);
        std::printf("  (%d fits, a fit %.0f ms median)\n", fits, median(ms));
        std::fflush(stdout);
    }
}

void series_memory() {
    ModelState s;
    s.seed_series();
    s.day_list = {0};
    for (int d = 0; d < 100000; ++d) s.record_day();
    double bytes = double(s.day_list.capacity()) * sizeof(int);
    for (const QVector<double>* v : s.value_series())
        bytes += double(v->capacity()) * sizeof(double);
    for (const RunLengthSeries* v : s.rate_series())
        bytes += double(v->runs()) * (sizeof(double) + sizeof(int));
    std::printf("sixteen series for 100,000 days:  %.1f MB allocated\n", bytes / 1e6);
}

void startup(const char* self) {
    std::vector<double> ms;
    for (int rep = 0; rep < 5; ++rep) {
        QProcess child;
        QElapsedTimer t;
        t.start();
        child.start(self, {"--startup-probe"});
        double shown = -1;
        while (child.waitForReadyRead(5000)) {
            if (child.readAll().contains("shown")) {
                shown = double(t.nsecsElapsed()) / 1e6;
                break;
            }
        }
        child.waitForFinished(5000);
        if (shown >= 0) ms.push_back(shown);
    }
    if (ms.empty()) return (void)std::printf("start-up: the probe did not report\n");
    std::printf("start-up, launch to shown window: %.0f ms (median of %zu processes)\n", median(ms),
                ms.size());
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc > 1 && QByteArray(argv[1]) == "--startup-probe") {
        int child_argc = 1;
        return run_program(child_argc, argv, [](MyMainWindow& w) {
            std::printf("shown\n");
            std::fflush(stdout);
            QMetaObject::invokeMethod(&w, &QWidget::close, Qt::QueuedConnection);
        });
    }
    QApplication app(argc, argv);
    if (argc > 1 && QByteArray(argv[1]) == "--replay") return replay_figures(), 0;
    if (argc > 1 && QByteArray(argv[1]) == "--million-day-press") return million_day_child(), 0;
    if (argc > 1 && QByteArray(argv[1]) == "--scale") return scale_figures(argv[0]), 0;
    if (argc > 1 && QByteArray(argv[1]) == "--command-line")
        return command_line_figures(argv[0]), 0;
    if (argc > 1 && QByteArray(argv[1]) == "--sweep")
        return sweep_figures(argc > 2 ? std::atoi(argv[2]) : -1), 0;
    if (argc > 1 && QByteArray(argv[1]) == "--scenarios") return scenario_figures(), 0;
    if (argc > 1 && QByteArray(argv[1]) == "--tables") return table_figures(argv[0]), 0;
    if (argc > 1 && QByteArray(argv[1]) == "--fit") return refine_figures(), 0;
    if (argc > 1 && QByteArray(argv[1]) == "--matplotlib") return matplotlib_figures(), 0;
    if (argc > 1 && QByteArray(argv[1]) == "--coverage")
        return coverage_figures(argc > 2 ? std::stoull(argv[2]) : 20261216), 0;
    scale_figures(argv[0]);
    matplotlib_figures();
    core_day_step();
    window_day_step(false);
    window_day_step(true);
    one_chart_update();
    scenario_figures();
    file_figures();
    table_figures(argv[0]);
    replay_figures();
    sweep_figures();
    command_line_figures(argv[0]);
    refine_figures();
    coverage_figures();
    series_memory();
    startup(argv[0]);
    return 0;
}
