#include <poll.h>
#include <sys/inotify.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QStandardPaths>
#include <QtTest>
#include <csignal>
#include <cstdio>
#include <thread>
#include <tuple>

#include "chart/chart_canvas.h"
#include "common/run_program.h"
#include "common/text_format.h"
#include "common/window_fixture.h"
#include "files/text_file.h"
#include "sweep/grid.h"

// The command line as a user and a script meet it: the program run with arguments, its
// output, error text and status; and beside the window, which must give the same numbers.

namespace {

void write_raw(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

QByteArray bytes_of(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

}  // namespace

class TestCli : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase();
    void saved_outputs_data();
    void saved_outputs();
    void both_front_ends_find_the_rates_the_data_were_made_with_data();
    void both_front_ends_find_the_rates_the_data_were_made_with();
    void likelihood_fit_as_the_window();
    void command_line_replays_as_the_window_data();
    void command_line_replays_as_the_window();
    void command_line_reports_the_error_as_the_window_data();
    void command_line_reports_the_error_as_the_window();
    void command_line_sweeps_as_the_window();
    void start_size_and_held_out_days_as_the_window();
    void command_line_reads_published_tables();
    void command_line_exit_statuses();
    void launcher_finds_a_home();
    void window_program_is_found_beside_it();
    void command_line_refuses_names_it_cannot_keep();
    void command_line_sweep_ends_at_a_signal_data();
    void command_line_sweep_ends_at_a_signal();
    void sweep_keeps_an_ignored_interrupt();
    void refinement_cut_by_a_signal_prints_none_of_it();
    void closed_output_ends_the_sweep_at_once();
    void command_line_refuses_what_it_cannot_do_data();
    void command_line_refuses_what_it_cannot_do();
    void threads_and_shards_print_one_run_data();
    void threads_and_shards_print_one_run();
    void merge_refuses_shards_not_of_this_sweep();
    void shards_under_gnu_parallel_and_slurm();
    void export_ends_at_a_signal_data();
    void export_ends_at_a_signal();
};

// The program is run as from a terminal: Ctrl+C and Ctrl+\\ reach it at their default actions,
// even where the tests themselves were started as a script's background job (which ignores
// them, and the program leaves an ignored signal ignored).
void TestCli::initTestCase() {
    std::signal(SIGINT, SIG_DFL);
    std::signal(SIGQUIT, SIG_DFL);
}

// The saved cases: each run as a script runs it (an empty working folder, no display, nothing
// on standard input), its output, error text, status and file written compared byte for byte
// with what was saved (tests/cli/data/record.sh records them anew).
void TestCli::saved_outputs_data() {
    QTest::addColumn<QStringList>("args");
    const QString data = QString(CORVANE_SOURCE_DIR) + "/tests/cli/data";
    QFile f(data + "/commands.tsv");
    QVERIFY(f.open(QIODevice::ReadOnly));
    for (const QString& line : QString::fromUtf8(f.readAll()).split('\n')) {
        if (line.isEmpty() || line.startsWith('#')) continue;
        QStringList fields = line.split('\t');
        const QString name = fields.takeFirst();
        QTest::newRow(qPrintable(name)) << fields;
    }
}

void TestCli::saved_outputs() {
    QFETCH(QStringList, args);
    const QString data = QString(CORVANE_SOURCE_DIR) + "/tests/cli/data";
    const QString expected = data + "/expected/" + QTest::currentDataTag();
    QTemporaryDir work, out;
    args.replaceInStrings("@DATA@", data);
    args.replaceInStrings("@OUT@", out.path());
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove("DISPLAY");
    env.remove("QT_QPA_PLATFORM");
    env.insert("LC_ALL", "C.UTF-8");
    p.setProcessEnvironment(env);
    p.setWorkingDirectory(work.path());
    p.setStandardInputFile(QProcess::nullDevice());
    p.start(CORVANE_PROGRAM, args);
    QVERIFY(p.waitForFinished(60000));
    QCOMPARE(p.exitStatus(), QProcess::NormalExit);
    QCOMPARE(QByteArray::number(p.exitCode()) + '\n', bytes_of(expected + ".status"));
    QCOMPARE(p.readAllStandardOutput(), bytes_of(expected + ".out"));
    const QByteArray err = p.readAllStandardError()
                               .replace(out.path().toUtf8(), "@OUT@")
                               .replace(data.toUtf8(), "@DATA@");
    QCOMPARE(err, bytes_of(expected + ".err"));
    const QStringList written = QDir(out.path()).entryList(QDir::Files | QDir::Hidden);
    if (QFileInfo::exists(expected + ".file")) {
        QCOMPARE(written.size(), 1);
        QCOMPARE(bytes_of(out.filePath(written[0])), bytes_of(expected + ".file"));
    } else {
        QCOMPARE(written, QStringList());
    }
}

// The same history replayed in the window and on the command line gives the same bytes, in
// the text table and as CSV.
void TestCli::command_line_replays_as_the_window_data() {
    QTest::addColumn<QString>("history");
    QTest::newRow("the example") << QString(example_history);
    QStringList changing, rules, ends;
    for (int d = 0; d <= 300; ++d) {
        changing << QString("%1 0.200 %2 0.800 0.010 %3 1.000 1.000")
                        .arg(fmt_fixed(0.2 + (d % 3) * 0.0137, 4))
                        .arg(fmt_fixed(0.1 + (d / 50) * 0.01, 3))
                        .arg(d > 100 ? "0.300" : "0.000");
        // σ of 0 becomes 0.25, α above 1 becomes 1, gains on, one capped at 1 / γ
        rules << (d < 150 ? "0.300 0.000 0.100 1.200 0.000 0.000 1.500 1.100"
                          : "0.300 0.200 0.400 0.700 0.000 0.000 9.000 1.200");
        ends << "3.000 0.900 0.900 0.800 0.000 0.000 1.000 1.000";
    }
    QTest::newRow("rates changing every row") << history_with(changing);
    QTest::newRow("field rules and gains") << history_with(rules);
    QTest::newRow("a run that ends early") << history_with(ends);
}

void TestCli::command_line_replays_as_the_window() {
    QFETCH(QString, history);
    QTemporaryDir dir;
    const QString path = dir.filePath("history.txt");
    QVERIFY(write_text_file(path, history));
    WindowFixture f;
    f->history_par_import(path);
    const bool stopped_early = f.status().startsWith("参数历史未导入完");
    for (const char* name : {"window.txt", "window.csv"}) f->export_fun(dir.filePath(name));
    const Run text = run_corvane({"--replay", path, "--export", dir.filePath("line.txt")});
    const Run csv = run_corvane({"--replay", path, "--export", dir.filePath("line.csv")});
    const Run out = run_corvane({"--replay", path});
    QCOMPARE(text.status, stopped_early ? 2 : 0);
    QCOMPARE(text.err.isEmpty(), !stopped_early);
    QCOMPARE(csv.status, text.status);
    QVERIFY(f->state.day_cnt > 0);
    QVERIFY(bytes_of(dir.filePath("window.txt")).count('\n') == f->state.day_cnt + 2);
    QCOMPARE(bytes_of(dir.filePath("line.txt")), bytes_of(dir.filePath("window.txt")));
    QCOMPARE(bytes_of(dir.filePath("line.csv")), bytes_of(dir.filePath("window.csv")));
    QCOMPARE(out.out, bytes_of(dir.filePath("window.txt")));  // standard output, the same bytes
}

// "计算误差" after the replay and the command line's report: the same text.
void TestCli::command_line_reports_the_error_as_the_window_data() {
    QTest::addColumn<QString>("days");
    QTest::addColumn<QString>("weights");
    QTest::newRow("defaults") << "5"
                              << "1,1,1,0,1";
    QTest::newRow("every day, derivative and sign weights") << "31"
                                                            << "2,0.5,3,1.5,0.2";
    QTest::newRow("past the data") << "3"
                                   << "1,1,1,0,1";
}

void TestCli::command_line_reports_the_error_as_the_window() {
    QFETCH(QString, days);
    QFETCH(QString, weights);
    QTemporaryDir dir;
    QStringList rows;
    const int replayed = QTest::currentDataTag() == QString("past the data") ? 60 : 30;
    for (int d = 0; d <= replayed; ++d) rows << "0.260 0.200 0.090 0.800 0.000 0.000 1.000 1.000";
    const QString history = dir.filePath("history.txt");
    QVERIFY(write_text_file(history, history_with(rows)));
    QString observed = "确诊 治愈 死亡\n";
    for (int d = 0; d <= 40; ++d)
        observed += QString("%1 %2 %3\n").arg(10 + d * d).arg(d).arg(d / 5);
    const QString observed_file = dir.filePath("observed.txt");
    QVERIFY(write_text_file(observed_file, observed));
    WindowFixture f;
    f->history_par_import(history);
    f.dialogs->file_answers = {observed_file};
    f->btn_import->click();
    f->txt_sweep_days->setText(days);
    const QStringList w = weights.split(',');
    QLineEdit* const fields[] = {f->txt_con_w, f->txt_cure_w, f->txt_die_w, f->txt_diff_w,
                                 f->txt_pos_w};
    for (int k = 0; k < 5; ++k) fields[k]->setText(w[k]);
    f->btn_diff_calc->click();
    const Run r = run_corvane(
        {"--replay", history, "--observed", observed_file, "--weights", weights, "--days", days});
    QCOMPARE(r.status, 0);
    QVERIFY2(f.status().contains("综合:"), qPrintable(f.status()));
    QCOMPARE(QString::fromLocal8Bit(r.out), f.status() + "\n");
}

// The window's sweep after a replay and the command line's: the same records, the same
// optimum, the same refinement.
void TestCli::command_line_sweeps_as_the_window() {
    QTemporaryDir dir;
    // observed data the model made with λ = 0.237, γ = 0.083 and admission k2 = 5; a history
    // of day 0 alone
    WindowFixture truth;
    truth->txt_see->setText("0.237");
    truth->txt_escape->setText("0.083");
    truth->chk_help_escape->setChecked(true);
    truth->txt_escape_ga->setText("5");
    truth.run("39");
    QString observed = "确诊 治愈 死亡\n";
    for (int d = 0; d <= 39; ++d)
        observed += QString("%1 %2 %3\n")
                        .arg(fmt_shortest(truth->state.wolf_num_list2[d]),
                             fmt_shortest(truth->state.lion_num_list[d]),
                             fmt_shortest(truth->state.die_num_list[d]));
    const QString observed_file = dir.filePath("observed.txt"), history = dir.filePath("h.txt");
    QVERIFY(write_text_file(observed_file, observed));
    // admission k2 = 5 on: the grid's γ up to 0.3 is capped at γ·k2 = 1 from γ = 0.2 on
    QVERIFY(write_text_file(history,
                            history_with({"0.231 0.200 0.100 0.800 0.000 0.000 5.000 1.000"})));
    WindowFixture f;
    f->history_par_import(history);
    QVERIFY(f->chk_help_escape->isChecked());
    f.dialogs->file_answers = {observed_file};
    f->btn_import->click();
    for (const auto& [entry, range] :
         {std::pair<int, const char*>{0, "0.1:0.5"}, std::pair<int, const char*>{2, "0.3:0.02"},
          std::pair<int, const char*>{1, "0.1:0.3"}}) {
        f->cbx_var_list->setCurrentIndex(entry);
        f->txt_var_range->setText(range);
        f->txt_var_times->setText("5");
        f->btn_add->click();
    }
    f->txt_sweep_days->setText("39");
    f->chk_fit_band->setChecked(true);
    f.settle();
    f->btn_sweep_start->click();
    f.settle();
    QCOMPARE(f->sweep.sweep_data_res.size(), 125);
    const Run r = run_corvane({"--replay", history, "--observed", observed_file, "--sweep",
                               "λ=0.1:0.5x5,gamma=0.3:0.02x5,beta=0.1:0.3x5", "--sweep-days", "39",
                               "--refine", "--tolerance", "10", "--band-days", "30"});
    QCOMPARE(r.status, 0);
    const QStringList lines = QString::fromUtf8(r.out).split('\n', Qt::SkipEmptyParts);
    // the records, the optimum, the refined point, three ranges, the band from day 0 to 69
    QCOMPARE(lines.size(), 1 + 125 + 2 + 3 + 70);
    QCOMPARE(lines[0], QString("kind,lambda,sigma,gamma,alpha,k1,error,severity"));
    const auto csv = [](const char* kind, const SweepRecord& r) {
        QStringList cells = {kind};
        for (double v : {r.lambda, r.sigma, r.gamma, r.alpha, r.k1, r.error, r.severity})
            cells << fmt_shortest(v);
        return cells.join(',');
    };
    for (int k = 0; k < 125; ++k) QCOMPARE(lines[1 + k], csv("record", f->sweep.sweep_data_res[k]));
    // the optimum as applied: its error is what "计算误差" reports for the run then applied
    const QStringList optimum = lines[126].split(',');
    QCOMPARE(optimum[0], QString("optimum"));
    QCOMPARE(fmt_fixed(optimum[1].toDouble(), 3), f->txt_see->text());
    QCOMPARE(fmt_fixed(optimum[3].toDouble(), 3), f->txt_escape->text());
    QCOMPARE(fmt_fixed(optimum[4].toDouble(), 3), f->txt_escape_success->text());
    f->btn_diff_calc->click();
    QVERIFY2(f.status().contains("计算的权重误差为:" + fmt_fixed(optimum[6].toDouble(), 2) + " "),
             qPrintable(f.status() + " / " + lines[126]));
    f->btn_sweep_refine->click();
    f.settle();
    QCOMPARE(f->txt_see->text(), QString("0.237"));
    QCOMPARE(lines[127], csv("refined", *f->sweep.refined));
    // the ranges of the window's table, and its band day by day
    for (int k = 0; k < 3; ++k) {
        const QStringList range = lines[128 + k].split(',');
        QCOMPARE(range[0], QString("range"));
        QCOMPARE(range[1], QString(QStringList{"λ", "γ", "β"}[k]));
        for (int c = 1; c < 4; ++c) {
            QString shown = f->table_fit_interval->item(k, c)->text();
            shown.remove(QStringLiteral("≤")).remove(QStringLiteral("≥"));
            QCOMPARE(fmt_fixed(range[1 + c].toDouble(), 3), shown);
        }
    }
    // the band as the chart draws it: lower and upper edge of I', H and D
    for (int k = 0; k < 6; ++k) QCOMPARE(f->canvas_chart->graph(12 + k)->data()->size(), 70);
    for (int d = 0; d < 70; ++d) {
        QStringList expected = {"band", QString::number(d)};
        for (int k = 0; k < 6; ++k)
            expected << fmt_shortest(
                (f->canvas_chart->graph(12 + k)->data()->constBegin() + d)->value);
        QCOMPARE(lines[131 + d], expected.join(','));
    }
}

namespace {
// The cumulative infected, healed and dead of an outbreak from S susceptible and E exposed,
// computed apart from the program: the model's explicit day step written out (σ 0.2, E
// infectious, every flow from the day's start), as a file of numbers with full precision.
QString outbreak(double S, double E, double lambda, double gamma, double alpha, int days) {
    double I = 0, H = 0, D = 0;
    const double sigma = 0.2;
    QString text = "confirmed cured dead\n";
    for (int d = 0; d < days; ++d) {
        text +=
            QString("%1 %2 %3\n").arg(I + H + D, 0, 'g', 17).arg(H, 0, 'g', 17).arg(D, 0, 'g', 17);
        const double infected = (E + I) * lambda * S / (S + E + I + H);
        const double ill = E * sigma, removed = I * gamma;
        S -= infected;
        E += infected - ill;
        I += ill - removed;
        H += removed * alpha;
        D += removed * (1 - alpha);
    }
    return text;
}
}  // namespace

// Data made apart from the program by known rates: the window and the command line each find
// those rates, the grid's optimum where the grid holds them, the refinement where it does not,
// and forecast the days held out of exact data without error.
void TestCli::both_front_ends_find_the_rates_the_data_were_made_with_data() {
    QTest::addColumn<double>("lambda");
    QTest::addColumn<double>("gamma");
    QTest::addColumn<double>("alpha");
    QTest::addColumn<QStringList>("rows");  // rate, range, count
    QTest::addColumn<bool>("refine");
    QTest::addColumn<int>("holdout");
    QTest::newRow("on the grid") << 0.3 << 0.08 << 0.8
                                 << QStringList{"λ", "0.1:0.5", "9", "γ", "0.02:0.2", "10"} << false
                                 << 0;
    // the example of the manual: a 5 x 5 grid around rates it does not hold
    QTest::newRow("between the grid's points")
        << 0.237 << 0.083 << 0.8 << QStringList{"λ", "0.1:0.5", "5", "γ", "0.02:0.2", "5"} << true
        << 0;
    QTest::newRow("three rates on the grid")
        << 0.4 << 0.1 << 0.7
        << QStringList{"λ", "0.2:0.6", "5", "γ", "0.05:0.15", "3", "β", "0.1:0.5", "5"} << false
        << 0;
    QTest::newRow("ten days held out")
        << 0.3 << 0.08 << 0.8 << QStringList{"λ", "0.1:0.5", "5", "γ", "0.02:0.2", "4"} << true
        << 10;
}

void TestCli::both_front_ends_find_the_rates_the_data_were_made_with() {
    QFETCH(double, lambda);
    QFETCH(double, gamma);
    QFETCH(double, alpha);
    QFETCH(QStringList, rows);
    QFETCH(bool, refine);
    QFETCH(int, holdout);
    QTemporaryDir dir;
    const QString observed = dir.filePath("o.txt"), history = dir.filePath("h.txt");
    QVERIFY(write_text_file(observed, outbreak(9990, 10, lambda, gamma, alpha, 50)));
    QVERIFY(write_text_file(history,
                            history_with({"0.231 0.200 0.100 0.800 0.000 0.000 1.000 1.000"})));
    const QString found =
        fmt_fixed(lambda, 3) + ' ' + fmt_fixed(gamma, 3) + ' ' + fmt_fixed(alpha, 3);

    WindowFixture f;
    f->history_par_import(history);
    f.dialogs->file_answers = {observed};
    f->btn_import->click();
    QStringList grid;
    for (int k = 0; k + 2 < rows.size(); k += 3) {
        const int entry = QStringList{"λ", "β", "γ"}.indexOf(rows[k]);
        f->cbx_var_list->setCurrentIndex(entry);
        f->txt_var_range->setText(rows[k + 1]);
        f->txt_var_times->setText(rows[k + 2]);
        f->btn_add->click();
        grid << rows[k] + '=' + rows[k + 1] + 'x' + rows[k + 2];
    }
    f->txt_sweep_days->setText("49");
    f->txt_holdout->setText(QString::number(holdout));
    f->btn_sweep_start->click();
    f.settle();
    if (refine) f->btn_sweep_refine->click();
    QCOMPARE(f->txt_see->text() + ' ' + f->txt_escape->text() + ' ' + f->txt_escape_success->text(),
             found);
    QVERIFY2(f->sweep.optimum()->error < 1e-6, qPrintable(f.status()));

    QStringList args = {
        "--replay",     history,        "--observed", observed,    "--sweep",
        grid.join(','), "--sweep-days", "49",         "--holdout", QString::number(holdout)};
    if (refine) args << "--refine";
    const Run r = run_corvane(args);
    QCOMPARE(r.status, 0);
    const QStringList lines = QString::fromUtf8(r.out).split('\n', Qt::SkipEmptyParts);
    QStringList best;
    for (const QString& l : lines)
        if (l.startsWith(refine ? "refined," : "optimum,")) best = l.split(',');
    QCOMPARE(best.size(), 8);
    QCOMPARE(fmt_fixed(best[1].toDouble(), 3) + ' ' + fmt_fixed(best[3].toDouble(), 3) + ' ' +
                 fmt_fixed(best[4].toDouble(), 3),
             found);
    QVERIFY2(best[6].toDouble() < 1e-6, qPrintable(best.join(',')));
    if (holdout == 0) return;
    // the forecast of the days held out is the data themselves
    for (const QString& l : lines)
        if (l.startsWith(refine ? "held_out,refined," : "held_out,optimum,")) {
            QCOMPARE(l.section(',', 2, 2), QString::number(holdout));
            QVERIFY2(l.section(',', 3, 3).toDouble() < 1e-6, qPrintable(l));
            return;
        }
    QFAIL("no held-out score");
}

// On data whose outbreak reached 3,000 of 10,000 people from 25 exposed, the refinement freed
// of the start and the size recovers both and the rates; the last ten days held out are
// scored; the command line gives the same numbers.
void TestCli::start_size_and_held_out_days_as_the_window() {
    QTemporaryDir dir;
    const QString observed = dir.filePath("outbreak.txt"), history = dir.filePath("h.txt");
    QVERIFY(write_text_file(observed, outbreak(2975, 25, 0.45, 0.1, 0.8, 70)));
    QVERIFY(write_text_file(history,
                            history_with({"0.231 0.200 0.100 0.800 0.000 0.000 1.000 1.000"})));
    WindowFixture f;
    f->history_par_import(history);
    f.dialogs->file_answers = {observed};
    f->btn_import->click();
    for (const auto& [entry, range, times] :
         {std::tuple{0, "0.2:0.8", "13"}, std::tuple{2, "0.05:0.2", "16"}}) {
        f->cbx_var_list->setCurrentIndex(entry);
        f->txt_var_range->setText(range);
        f->txt_var_times->setText(times);
        f->btn_add->click();
    }
    f->txt_sweep_days->setText("69");
    f->txt_holdout->setText("10");
    f->btn_sweep_start->click();
    f.settle();
    QCOMPARE(f->sweep.sweep_data_res.size(), 208);
    // the grid's optimum, fitted on 60 days, forecasts the last ten badly
    const QRegularExpression held_out("检验10天:权重误差([0-9.]+),相对误差([0-9.]+)\\(拟合60天");
    const auto grid_held_out = held_out.match(f.status());
    QVERIFY2(grid_held_out.hasMatch(), qPrintable(f.status()));
    QVERIFY(grid_held_out.captured(1).toDouble() > 1000);
    f->chk_fit_start->setChecked(true);
    f->chk_fit_size->setChecked(true);
    f->btn_sweep_refine->click();
    f.settle();
    QCOMPARE(f->txt_see->text(), QString("0.450"));
    QCOMPARE(f->txt_escape->text(), QString("0.100"));
    const double size = f->txt_total->text().toDouble();
    const double start = f->txt_dog->text().toDouble() + f->txt_wolf->text().toDouble();
    QVERIFY2(std::fabs(size - 3000) < 30, qPrintable(f->txt_total->text()));
    QVERIFY2(std::fabs(start - 25) < 0.25, qPrintable(QString::number(start)));
    QCOMPARE(f->state.sheep_num_list[0] + f->state.dog_num_list[0] + f->state.wolf_num_list[0],
             size);
    QCOMPARE(f->state.day_cnt, 69);
    const auto refined_held_out = held_out.match(f.status());
    QVERIFY2(refined_held_out.hasMatch(), qPrintable(f.status()));
    QVERIFY(refined_held_out.captured(1).toDouble() < 1);
    // the ranges table holds the two parts beside the rates
    QCOMPARE(f->table_fit_interval->rowCount(), 4);
    QCOMPARE(f->table_fit_interval->item(2, 0)->text(), QString("起始E+I"));
    QCOMPARE(f->table_fit_interval->item(3, 0)->text(), QString("有效比例"));
    // a share by its significant figures
    QCOMPARE(f->table_fit_interval->item(3, 1)->text(), QString::number(size / 10000, 'g', 4));
    // the held-out days are marked on the chart, from day 60 to day 69
    const QCPItemRect* span = nullptr;
    for (int k = 0; k < f->canvas_chart->itemCount(); ++k)
        if (auto* rect = qobject_cast<QCPItemRect*>(f->canvas_chart->item(k)))
            if (rect->visible()) span = rect;
    QVERIFY(span);
    QCOMPARE(span->topLeft->coords().x(), 59.5);
    QCOMPARE(span->bottomRight->coords().x(), 69.5);

    const Run r = run_corvane({"--replay", history, "--observed", observed, "--sweep",
                               "λ=0.2:0.8x13,γ=0.05:0.2x16", "--sweep-days", "69", "--holdout",
                               "10", "--refine", "--fit-start", "1:100", "--fit-size", "0.01:1"});
    QCOMPARE(r.status, 0);
    QStringList lines = QString::fromUtf8(r.out).split('\n', Qt::SkipEmptyParts);
    lines = lines.mid(1 + 208);
    const auto line = [&lines](const QString& head) {
        for (const QString& l : lines)
            if (l.startsWith(head)) return l.split(',');
        return QStringList();
    };
    const QStringList grid = line("held_out,optimum,"), refined = line("held_out,refined,");
    QCOMPARE(grid.value(2), QString("10"));
    QCOMPARE(fmt_fixed(grid.value(3).toDouble(), 3), grid_held_out.captured(1));
    QCOMPARE(fmt_fixed(grid.value(4).toDouble(), 4), grid_held_out.captured(2));
    QCOMPARE(fmt_fixed(refined.value(3).toDouble(), 3), refined_held_out.captured(1));
    QCOMPARE(fmt_fixed(refined.value(4).toDouble(), 4), refined_held_out.captured(2));
    QCOMPARE(line("refined,").value(1).toDouble(), 0.45);
    QCOMPARE(line("refined,").value(3).toDouble(), 0.1);
    QCOMPARE(line("fitted,start,").value(2).toDouble(), start);
    QCOMPARE(line("fitted,size,").value(2).toDouble() * 10000, size);
    QCOMPARE(line("range,size,").value(2).toDouble() * 10000, size);
    QCOMPARE(line("range,start,").value(2).toDouble(), start);

    // refined again with the start and the size held: they are the sweep's own again
    f->chk_fit_start->setChecked(false);
    f->chk_fit_size->setChecked(false);
    f->btn_sweep_refine->click();
    f.settle();
    QCOMPARE(f->txt_total->text(), QString("10000.0"));
    QCOMPARE(f->state.sheep_num_list[0], 9990.0);
    QCOMPARE(f->table_fit_interval->rowCount(), 2);
}

// A table as a dashboard publishes it gives the command line the series a file of numbers
// gives; what cannot be read is refused with its line, and a gap is filled when asked.
// A fit under the negative binomial, days held out: the window (its error model chosen in the
// sweep's settings) and the command line give the same grid, optimum, refined point and
// dispersion, the same intervals, log L and AIC, and the same prediction band.
void TestCli::likelihood_fit_as_the_window() {
    QTemporaryDir dir;
    // whole counts, so the daily ones are counts as a law takes them
    QString observed = "confirmed cured dead\n";
    for (const QString& line : outbreak(9990, 10, 0.3, 0.1, 0.8, 50).split('\n').mid(1)) {
        if (line.isEmpty()) continue;
        QStringList cells;
        for (const QString& v : line.split(' ')) cells << QString::number(std::round(v.toDouble()));
        observed += cells.join(' ') + '\n';
    }
    const QString observed_file = dir.filePath("observed.txt"), history = dir.filePath("h.txt");
    QVERIFY(write_text_file(observed_file, observed));
    QVERIFY(write_text_file(history,
                            history_with({"0.231 0.200 0.100 0.800 0.000 0.000 1.000 1.000"})));
    WindowFixture f;
    f->history_par_import(history);
    f.dialogs->file_answers = {observed_file};
    f->btn_import->click();
    for (const auto& [entry, range] :
         {std::pair<int, const char*>{0, "0.1:0.5"}, std::pair<int, const char*>{2, "0.02:0.2"}}) {
        f->cbx_var_list->setCurrentIndex(entry);
        f->txt_var_range->setText(range);
        f->txt_var_times->setText("5");
        f->btn_add->click();
    }
    f->txt_sweep_days->setText("49");
    f->txt_holdout->setText("5");
    f->cbx_error_model->setCurrentIndex(2);
    f->chk_fit_band->setChecked(true);
    f.settle();
    f->btn_sweep_start->click();
    f.settle();
    QCOMPARE(f->sweep.sweep_data_res.size(), 25);
    f->btn_sweep_refine->click();
    f.settle();
    QVERIFY(f->sweep.refined && f->sweep.refined_dispersion);
    const Run r = run_corvane({"--replay", history, "--observed", observed_file, "--sweep",
                               "λ=0.1:0.5x5,γ=0.02:0.2x5", "--sweep-days", "49", "--holdout", "5",
                               "--refine", "--likelihood", "negative-binomial"});
    QCOMPARE(r.status, 0);
    const QStringList lines = QString::fromUtf8(r.out).split('\n', Qt::SkipEmptyParts);
    const auto line = [&lines](const QString& start) {
        for (const QString& l : lines)
            if (l.startsWith(start)) return l.split(',');
        return QStringList();
    };
    const auto csv = [](const char* kind, const SweepRecord& r) {
        QStringList cells = {kind};
        for (double v : {r.lambda, r.sigma, r.gamma, r.alpha, r.k1, r.error, r.severity})
            cells << fmt_shortest(v);
        return cells.join(',');
    };
    for (int k = 0; k < 25; ++k) QCOMPARE(lines[1 + k], csv("record", f->sweep.sweep_data_res[k]));
    QCOMPARE(line("refined,").join(','), csv("refined", *f->sweep.refined));
    QCOMPARE(line("fitted,dispersion,").value(2).toDouble(), *f->sweep.refined_dispersion);
    // the intervals as the window's table shows them, then log L, AIC and K
    const QTableWidget* t = f->table_fit_interval;
    for (int k = 0; k < 3; ++k) {
        const QStringList range =
            line(QStringLiteral("range,") + QStringList{"λ", "γ", "dispersion"}[k]);
        QCOMPARE(range.value(5), QString("95%"));
        for (int c = 1; c < 4; ++c) {
            QString shown = t->item(k, c)->text();
            shown.remove(QStringLiteral("≤")).remove(QStringLiteral("≥"));
            const double v = range[1 + c].toDouble();
            QCOMPARE(k < 2 ? fmt_fixed(v, 4) : QString::number(v, 'g', 4), shown);
        }
    }
    const QStringList fit = line("fit,");
    QCOMPARE(t->item(3, 0)->text(), QString("log L"));
    QCOMPARE(t->item(3, 1)->text(), fmt_fixed(fit[1].toDouble(), 3));
    QCOMPARE(t->item(4, 1)->text(), fmt_fixed(fit[2].toDouble(), 3));
    QCOMPARE(t->item(4, 3)->text(), fit[3]);
    QCOMPARE(fit[3], QString("3"));
    // the share of held-out days inside the band, and the band as the chart draws it
    const QStringList inside = line("held_out_inside,refined,");
    QCOMPARE(inside.value(2), QString("5"));
    QCOMPARE(t->item(t->rowCount() - 1, 1)->text(),
             QString::number(100 * inside[3].toDouble(), 'f', 1) + "%");
    int d = 0;
    for (const QString& l : lines) {
        if (!l.startsWith("band,")) continue;
        QStringList expected = {"band", QString::number(d)};
        for (int k = 0; k < 6; ++k)
            expected << fmt_shortest(
                (f->canvas_chart->graph(12 + k)->data()->constBegin() + d)->value);
        QCOMPARE(l, expected.join(','));
        ++d;
    }
    QCOMPARE(d, 49 + 30 + 1);
    // the results panel says what the command line prints
    const QStringList panel = f->txt_fit_result->toPlainText().split('\n');
    QVERIFY2(panel.contains("精细拟合点的−log L: " + fmt_fixed(-fit[1].toDouble(), 3)),
             qPrintable(panel.join('\n')));
    QVERIFY(
        panel.contains("负二项离散度: " + QString::number(*f->sweep.refined_dispersion, 'g', 4)));
    QVERIFY(panel.contains("误差模型: 负二项"));
    // the band's share of held-out days inside comes and goes with the band, one row of it
    for (const bool band : {false, true, true}) {
        f->chk_fit_band->setChecked(band);
        f.settle();
        QCOMPARE(t->findItems("检验日在区间内", Qt::MatchExactly).size(), band ? 1 : 0);
    }
    f->txt_band_days->setText("30");
    emit f->txt_band_days->editingFinished();
    f.settle();
    QCOMPARE(t->findItems("检验日在区间内", Qt::MatchExactly).size(), 1);
}

void TestCli::command_line_reads_published_tables() {
    QTemporaryDir dir;
    const QString history = dir.filePath("h.txt"), table = dir.filePath("owid.csv"),
                  numbers = dir.filePath("n.txt");
    QVERIFY(write_text_file(history, QString(example_history)));
    // two countries interleaved; Chile's deaths are daily counts
    QVERIFY(write_text_file(table,
                            "iso_code,location,date,total_cases,new_deaths,total_recovered\n"
                            "CHL,Chile,2020-03-01,10,0,0\nPER,Peru,2020-03-01,3,0,0\n"
                            "CHL,Chile,2020-03-02,14,1,2\nPER,Peru,2020-03-03,5,0,1\n"
                            "CHL,Chile,2020-03-03,30,2,\nCHL,Chile,2020-03-04,52,0,7\n"));
    QVERIFY(write_text_file(numbers, "t\n10 0 0\n14 2 1\n30 2 3\n52 7 3\n"));
    const QStringList report = {"--replay", history, "--days", "2"};
    const Run expected = run_corvane(QStringList(report) << "--observed" << numbers);
    QCOMPARE(expected.status, 0);
    const QStringList map = {"--observed",
                             table,
                             "--map",
                             "date=date,confirmed=total_cases,cured=total_recovered,"
                             "deaths=new_deaths:daily",
                             "--key",
                             "location=Chile"};
    Run r = run_corvane(QStringList(report) << map);
    QCOMPARE(r.status, 2);
    QVERIFY2(r.err.contains("line 6:"), r.err.constData());
    QVERIFY2(r.err.contains("--fill"), r.err.constData());
    r = run_corvane(QStringList(report) << map << "--fill");
    QCOMPARE(r.status, 0);
    QCOMPARE(r.out, expected.out);
    // the window, given the same columns in its dialog, reports what the command line prints
    WindowFixture f;
    f->history_par_import(history);
    TableMapping chile;
    chile.date = 2;
    chile.confirmed = {3, false};
    chile.cured = {5, false};
    chile.deaths = {4, true};
    chile.key = 1;
    chile.key_value = "Chile";
    chile.fill = true;
    f.dialogs->file_answers = {table};
    f.dialogs->mapping_answers = {chile};
    f->btn_import->click();
    f->txt_sweep_days->setText("2");
    f->btn_diff_calc->click();
    QCOMPARE(QString::fromLocal8Bit(r.out), f.status() + "\n");
    // Peru misses a day; a table without --map names its columns
    r = run_corvane(QStringList(report) << "--observed" << table << "--map"
                                        << "date=date,confirmed=total_cases"
                                        << "--key"
                                        << "location=Peru");
    QCOMPARE(r.status, 2);
    QVERIFY2(r.err.contains("line 5:") && r.err.contains("2020-03-02"), r.err.constData());
    r = run_corvane(QStringList(report) << "--observed" << table);
    QCOMPARE(r.status, 2);
    QVERIFY2(r.err.contains("--map") && r.err.contains("iso_code, location"), r.err.constData());
    r = run_corvane(QStringList(report) << "--observed" << table << "--map"
                                        << "confirmed=cases");
    QCOMPARE(r.status, 2);
    QVERIFY2(r.err.contains("\"cases\" is not a column"), r.err.constData());
    // a key refused is the key's fault, not the map's
    for (const auto& [key, said] :
         {std::pair{"place=Chile", "--key: \"place\" is not a column of the table (it has"},
          std::pair{"Chile", "--key: \"Chile\" is not COLUMN=VALUE"}}) {
        r = run_corvane(QStringList(report) << "--observed" << table << "--map"
                                            << "confirmed=total_cases"
                                            << "--key" << key);
        QCOMPARE(r.status, 2);
        QVERIFY2(r.err.contains(said) && !r.err.contains("--map:"), r.err.constData());
    }
    r = run_corvane(QStringList(report) << "--observed" << numbers << "--map"
                                        << "confirmed=total_cases");
    QCOMPARE(r.status, 2);
    QVERIFY2(r.err.contains("a file of numbers"), r.err.constData());
}

// Help that cannot be written fails; a sweep without an optimum says so with its own status.
void TestCli::command_line_exit_statuses() {
    for (const char* option : {"--help", "--version"}) {
        QProcess p;
        p.setStandardOutputFile("/dev/full");
        p.start(CORVANE_PROGRAM, {option});
        QVERIFY(p.waitForFinished(60000));
        QCOMPARE(p.exitCode(), 2);
        QVERIFY(p.readAllStandardError().contains("could not be written whole"));
    }
    QTemporaryDir dir;
    const QString history = dir.filePath("h.txt"), observed = dir.filePath("o.txt");
    QVERIFY(write_text_file(history, example_history));
    QVERIFY(write_text_file(observed, "确诊 治愈 死亡\n" + QString("10 0 0\n").repeated(10)));
    // every run overflows: no point has an error
    const Run r = run_corvane({"--replay", history, "--observed", observed, "--sweep",
                               "λ=1e300:1e301x2", "--sweep-days", "5"});
    QCOMPARE(r.status, 3);
    QCOMPARE(QString::fromUtf8(r.out).count("\nrecord,"), 2);
    QVERIFY(!r.out.contains("optimum"));
    QVERIFY2(r.err.contains("no optimum: none of the 2 points scored has an error"), r.err);
    // a count of 0 is an empty grid: no point, no optimum
    const Run empty = run_corvane({"--replay", history, "--observed", observed, "--sweep",
                                   "λ=0.1:0.5x0,γ=0.1:0.2x3", "--sweep-days", "5"});
    QCOMPARE(empty.status, 3);
    QCOMPARE(empty.out, QByteArray("kind,lambda,sigma,gamma,alpha,k1,error,severity\n"));
    QVERIFY(empty.err.contains("none of the 0 points scored"));
}

// The menu's launcher works in HOME/Corvane; without HOME it takes the account's home, and where
// there is none it refuses instead of writing at the filesystem's root.
void TestCli::launcher_finds_a_home() {
    QTemporaryDir dir;
    QVERIFY(QFile::setPermissions(dir.path(), QFile::permissions(dir.path()) |
                                                  QFileDevice::ExeOther | QFileDevice::ReadOther));
    const QString launcher = dir.filePath("corvane-launch"), program = dir.filePath("corvane");
    QVERIFY(QFile::copy(CORVANE_SOURCE_DIR "/tools/corvane-launch", launcher));
    QVERIFY(write_text_file(program, "#!/bin/sh\npwd\n"));  // stands in for the program
    for (const QString& f : {launcher, program})
        QVERIFY(QFile::setPermissions(f, QFile::permissions(f) | QFileDevice::ExeOwner |
                                             QFileDevice::ExeOther | QFileDevice::ReadOther));
    const auto launch = [&](const QStringList& env_args) {
        QProcess p;
        p.start("env", env_args + QStringList{launcher});
        p.waitForFinished(30000);
        return Run{p.exitCode(), p.readAllStandardOutput(), p.readAllStandardError()};
    };
    QVERIFY(QDir(dir.path()).mkdir("home"));
    const Run with_home = launch({"HOME=" + dir.filePath("home")});
    QCOMPARE(with_home.status, 0);
    QCOMPARE(QString::fromLocal8Bit(with_home.out).trimmed(), dir.filePath("home/Corvane"));
    // a HOME that names no folder, and one where no folder can be made, are said as such
    const Run no_such = launch({"HOME=/nonexistent/x"});
    QCOMPARE(no_such.status, 2);
    QVERIFY(no_such.out.isEmpty());
    QCOMPARE(QString::fromLocal8Bit(no_such.err),
             "corvane-launch: no home folder to work in: HOME names /nonexistent/x, which is no "
             "folder; set HOME or CORVANE_WORK_DIR\n");
    const QString work = dir.filePath("home/work");
    write_raw(work, "a file, not a folder\n");
    const Run cannot = launch({"HOME=" + dir.filePath("home"), "CORVANE_WORK_DIR=" + work});
    QCOMPARE(cannot.status, 2);
    QVERIFY(cannot.out.isEmpty());
    QCOMPARE(QString::fromLocal8Bit(cannot.err),
             "corvane-launch: cannot work in " + work +
                 " (it cannot be made or written there); set CORVANE_WORK_DIR to a folder of "
                 "your own\n");
    if (geteuid() != 0 || QStandardPaths::findExecutable("setpriv").isEmpty())
        QSKIP("the account without a home is tried as nobody, which needs root and setpriv");
    // nobody's account names /nonexistent: HOME unset or empty is refused, nothing is made
    const bool root_folder_before = QFileInfo::exists("/Corvane");
    for (const QStringList& home : {QStringList{"-u", "HOME"}, QStringList{"HOME="}}) {
        QProcess p;
        p.start("setpriv",
                QStringList{"--reuid", "nobody", "--regid", "nogroup", "--clear-groups", "env"} +
                    home + QStringList{launcher});
        QVERIFY(p.waitForFinished(30000));
        QCOMPARE(p.exitCode(), 2);
        QVERIFY(p.readAllStandardOutput().isEmpty());  // the program never ran
        QVERIFY(p.readAllStandardError().contains("no home folder to work in"));
    }
    QCOMPARE(QFileInfo::exists("/Corvane"), root_folder_before);
}

// Without batch options the program hands over to the window's program beside its own file: a
// link to it elsewhere still finds it, and a copy without it says what is missing.
void TestCli::window_program_is_found_beside_it() {
    QTemporaryDir dir;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove("DISPLAY");
    env.remove("QT_QPA_PLATFORM");
    const auto start = [&](const QString& program) {
        QProcess p;
        p.setProcessEnvironment(env);
        p.start(program, QStringList{});
        p.waitForFinished(60000);
        return Run{p.exitCode(), p.readAllStandardOutput(), p.readAllStandardError()};
    };
    const QString link = dir.filePath("linked"), copy = dir.filePath("copied");
    QVERIFY(QFile::link(CORVANE_PROGRAM, link));
    const Run linked = start(link);
    QCOMPARE(linked.status, 2);
    QVERIFY2(linked.err.startsWith("corvane: no display to open the window on"), linked.err);
    QVERIFY(QFile::copy(CORVANE_PROGRAM, copy));
    QVERIFY(QFile::setPermissions(copy, QFile::permissions(copy) | QFileDevice::ExeOwner));
    const Run alone = start(copy);
    QCOMPARE(alone.status, 2);
    QCOMPARE(QString::fromLocal8Bit(alone.err),
             "corvane: the window's program " + dir.filePath("corvane-window") +
                 " cannot be started: No such file or directory\n");
    // batch work needs no window's program at all
    QVERIFY(QProcess::execute(copy, {"--version"}) == 0);
}

// A file name that is no UTF-8 under a UTF-8 locale would be written under another name (its
// byte replaced by U+FFFD): it is refused, and nothing is written.
void TestCli::command_line_refuses_names_it_cannot_keep() {
    QTemporaryDir dir;
    const QString history = dir.filePath("h.txt");
    QVERIFY(write_text_file(history, example_history));
    QProcess p;
    p.setWorkingDirectory(dir.path());
    p.start("/bin/sh", {"-c", "exec \"$0\" --replay \"$1\" --export \"$(printf 'bad\\351.txt')\"",
                        CORVANE_PROGRAM, history});
    QVERIFY(p.waitForFinished(30000));
    QCOMPARE(p.exitCode(), 2);
    QVERIFY2(p.readAllStandardError().contains("cannot be used byte for byte"), "refused");
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"h.txt"});
}

void TestCli::command_line_sweep_ends_at_a_signal_data() {
    QTest::addColumn<int>("signal");
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("points");
    QTest::addColumn<int>("printed");
    // of 3 points each runs alone; of 9, the first four run side by side and end together
    QTest::newRow("Ctrl+C") << int(SIGINT) << 130 << 3 << 1;
    QTest::newRow("SIGTERM") << int(SIGTERM) << 143 << 3 << 1;
    QTest::newRow("a hang-up (the terminal closed)") << int(SIGHUP) << 129 << 3 << 1;
    QTest::newRow("Ctrl+C, four side by side") << int(SIGINT) << 130 << 9 << 4;
}

// Points of 3·10^7 days take a while each: a signal while the next ones run ends them at their
// next day, so only the points done are printed, with their optimum scored whole (its error is
// the record's: the same rates), and the status names the signal.
void TestCli::command_line_sweep_ends_at_a_signal() {
    QFETCH(int, signal);
    QFETCH(int, status);
    QFETCH(int, points);
    QFETCH(int, printed);
    QTemporaryDir dir;
    const QString history = dir.filePath("h.txt"), observed = dir.filePath("o.txt");
    QVERIFY(write_text_file(history, example_history));
    QVERIFY(write_text_file(observed, "确诊 治愈 死亡\n" + QString("10 0 0\n").repeated(10)));
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove("DISPLAY");
    p.setProcessEnvironment(env);
    p.start(CORVANE_PROGRAM, {"--replay", history, "--observed", observed, "--sweep",
                              QString("λ=0.1:0.5x%1").arg(points), "--sweep-days", "30000000"});
    QVERIFY(p.waitForStarted());
    // the first point's progress line, then the signal while the next ones' days run (of four
    // side by side, all are done by then: each is printed, though handed on after the signal)
    p.setReadChannel(QProcess::StandardError);
    const QByteArray done = QString(" 1/%1").arg(points).toUtf8();
    QByteArray err;
    while (!err.contains(done) && p.state() == QProcess::Running) {
        p.waitForReadyRead(100);
        err += p.readAllStandardError();
    }
    QVERIFY2(err.contains(done), err.constData());
    ::kill(pid_t(p.processId()), signal);
    QVERIFY(p.waitForFinished(60000));
    err += p.readAllStandardError();
    const QByteArray out = p.readAllStandardOutput();
    QCOMPARE(p.exitStatus(), QProcess::NormalExit);
    QCOMPARE(p.exitCode(), status);
    const QStringList lines = QString::fromUtf8(out).split('\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), printed + 2);  // the header, the records, the optimum
    QVERIFY(lines[1].startsWith("record,0.1,") && lines.last().startsWith("optimum,0.1,"));
    QCOMPARE(lines.last().section(',', 1), lines[1].section(',', 1));
    const QString said = QString("interrupted after %1 of %2 points").arg(printed).arg(points);
    QVERIFY2(err.contains(said.toUtf8()), err.constData());
}

// A sweep of long points (3·10^7 days take a few tenths of a second), its fitted data and
// history in `dir`, started by `shell` ("exec \"$0\" \"$@\"" with any set-up before it); its
// standard error read until `seen` shows there.
struct LongSweep {
    QProcess p;
    QByteArray err;
    LongSweep(const QTemporaryDir& dir, const QString& shell, QStringList more) {
        const QString history = dir.filePath("h.txt"), observed = dir.filePath("o.txt");
        write_text_file(history, example_history);
        write_text_file(observed, "确诊 治愈 死亡\n" + QString("10 0 0\n").repeated(10));
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove("DISPLAY");
        p.setProcessEnvironment(env);
        p.start("/bin/bash", QStringList{"-c", shell, CORVANE_PROGRAM, "--replay", history,
                                         "--observed", observed} +
                                 more);
        p.setReadChannel(QProcess::StandardError);
    }
    bool wait_for(const QByteArray& seen) {
        while (!err.contains(seen) && p.state() != QProcess::NotRunning) {
            p.waitForReadyRead(100);
            err += p.readAllStandardError();
        }
        return err.contains(seen);
    }
    QStringList finish() {
        p.waitForFinished(120000);
        err += p.readAllStandardError();
        return QString::fromUtf8(p.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    }
};

// A script's background job runs with Ctrl+C ignored: the sweep leaves it so and runs to its end.
void TestCli::sweep_keeps_an_ignored_interrupt() {
    QTemporaryDir dir;
    LongSweep run(dir, "trap '' INT; exec \"$0\" \"$@\"",
                  {"--sweep", "λ=0.1:0.5x3", "--sweep-days", "30000000"});
    QVERIFY2(run.wait_for(" 1/3"), run.err.constData());
    ::kill(pid_t(run.p.processId()), SIGINT);
    const QStringList lines = run.finish();
    QCOMPARE(run.p.exitStatus(), QProcess::NormalExit);
    QCOMPARE(run.p.exitCode(), 0);
    QCOMPARE(lines.size(), 5);  // the header, three records, the optimum
    QVERIFY2(!run.err.contains("interrupted"), run.err.constData());
}

// Ctrl+C once the grid is scored, while the refinement runs: the records and the grid's optimum
// are printed whole, and nothing of the refinement (no refined point of a cut run, no ranges).
void TestCli::refinement_cut_by_a_signal_prints_none_of_it() {
    QTemporaryDir dir;
    LongSweep run(dir, "exec \"$0\" \"$@\"",
                  {"--sweep", "λ=0.1:0.5x2", "--sweep-days", "30000000", "--refine"});
    QVERIFY2(run.wait_for(" 2/2"), run.err.constData());
    // the optimum's own run, then the refinement's first evaluations
    QTest::qWait(1500);
    ::kill(pid_t(run.p.processId()), SIGINT);
    const QStringList lines = run.finish();
    QCOMPARE(run.p.exitStatus(), QProcess::NormalExit);
    QCOMPARE(run.p.exitCode(), 130);
    QCOMPARE(lines.size(), 4);  // the header, two records, the optimum
    QVERIFY(lines[3].startsWith("optimum,"));
    QVERIFY2(!lines[3].contains("nan"), qPrintable(lines[3]));
    // "refinement interrupted: …", or, where the optimum's own run was still going (a slow
    // build), "interrupted after 2 of 2 points; …": either way what was left out is said
    QVERIFY2(run.err.contains("printed; no refined point, ranges or band"), run.err.constData());
}

// `corvane ... | head -1`: once the reader has gone the sweep ends at once, quietly, as a broken
// pipe ends other tools (status 141), not after its 2,000 points of a minute in all, nor at its
// first full piece of records written, half a minute in, nor after its first 1,024 points, ten
// seconds in (a fraction of a second here; five seconds leave room for a sanitizer's build).
void TestCli::closed_output_ends_the_sweep_at_once() {
    QTemporaryDir dir;
    QElapsedTimer took;
    took.start();
    LongSweep run(dir, "set -o pipefail; \"$0\" \"$@\" | head -1",
                  {"--sweep", "λ=0.1:0.5x2000", "--sweep-days", "3000000", "--threads", "1"});
    const QStringList lines = run.finish();
    QCOMPARE(run.p.exitCode(), 141);
    QCOMPARE(lines, QStringList{"kind,lambda,sigma,gamma,alpha,k1,error,severity"});
    QVERIFY2(took.elapsed() < 5000, qPrintable(QString::number(took.elapsed())));
    QVERIFY2(!run.err.contains("corvane:"), run.err.constData());
}

void TestCli::command_line_refuses_what_it_cannot_do_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("said");
    QTest::newRow("unknown option") << QStringList{"--bogus"} << "unknown option --bogus";
    QTest::newRow("no history") << QStringList{"--replay"} << "--replay needs a history file";
    QTest::newRow("missing file") << QStringList{"--replay", "nowhere.txt"}
                                  << "nowhere.txt: cannot be read or decoded";
    QTest::newRow("broken file") << QStringList{"--replay", "BROKEN"} << "line ";
    QTest::newRow("bad columns") << QStringList{"--replay", "GOOD", "--columns", "E,X"}
                                 << "--columns: \"E,X\" is not a list";
    QTest::newRow("bad weights") << QStringList{"--replay", "GOOD",      "--observed",
                                                "GOOD",     "--weights", "1,1"}
                                 << "--weights: \"1,1\" is not five numbers";
    QTest::newRow("bad days") << QStringList{"--replay", "GOOD",   "--observed",
                                             "GOOD",     "--days", "0"}
                              << "--days: \"0\" is not a number of days";
    QTest::newRow("sweep without data")
        << QStringList{"--replay", "GOOD", "--sweep", "λ=0.1:0.5x5"} << "--sweep needs --observed";
    QTest::newRow("bad sweep") << QStringList{"--replay", "GOOD",        "--observed",   "OBSERVED",
                                              "--sweep",  "μ=0.1:0.5x5", "--sweep-days", "5"}
                               << "--sweep: \"μ\" is not one of λ (lambda), σ (sigma)";
    QTest::newRow("sweep days beyond the most")
        << QStringList{"--replay", "GOOD",        "--observed",   "OBSERVED",
                       "--sweep",  "λ=0.1:0.5x5", "--sweep-days", "2000000000"}
        << "--sweep-days: \"2000000000\" is not a number of days from 1 to 1000000000";
    QTest::newRow("σ refined") << QStringList{"--replay",     "GOOD",    "--observed",
                                              "OBSERVED",     "--sweep", "σ=0.1:0.5x5",
                                              "--sweep-days", "5",       "--refine"}
                               << "--refine: σ is swept but cannot be refined";
    QTest::newRow("bad tolerance")
        << QStringList{"--replay",    "GOOD",         "--observed", "OBSERVED", "--sweep",
                       "λ=0.1:0.5x5", "--sweep-days", "5",          "--refine", "--tolerance",
                       "-1"}
        << "--tolerance: \"-1\" is not a percentage";
    // every option takes effect or is refused; a word that is no option is refused
    const std::pair<QStringList, const char*> refused[] = {
        {{"--replay", "GOOD", "--observed", "OBSERVED", "--export", "x.txt"},
         "--export writes the data table, which --observed replaces"},
        {{"--replay", "GOOD", "--days", "3"}, "--days takes effect only with --observed"},
        {{"--replay", "GOOD", "--weights", "1,1,1,0,1"},
         "--weights takes effect only with --observed"},
        {{"--replay", "GOOD", "--observed", "OBSERVED", "--sweep-days", "5"},
         "--sweep-days takes effect only with --sweep"},
        {{"--replay", "GOOD", "--observed", "OBSERVED", "--refine"},
         "--refine takes effect only with --sweep"},
        {{"--replay", "GOOD", "--observed", "OBSERVED", "--sweep", "λ=0.1:0.5x5", "--sweep-days",
          "5", "--band-days", "3"},
         "--band-days takes effect only with --refine"},
        {{"--replay", "GOOD", "--observed", "OBSERVED", "--sweep", "", "--sweep-days", "5"},
         "--sweep needs a grid"},
        {{"--replay", "GOOD", "--replay", "GOOD"}, "--replay is given twice"},
        {{"--replay", "GOOD", "--observed", "OBSERVED", "--shard", "1/2"},
         "--shard takes effect only with --sweep"},
        {{"--replay", "GOOD", "--observed", "OBSERVED", "--sweep", "λ=0.1:0.5x5", "--sweep-days",
          "5", "--shard", "1/2", "--refine"},
         "--refine takes the whole grid: give it to --merge"},
        {{"--replay", "GOOD", "--observed", "OBSERVED", "--sweep", "λ=0.1:0.5x5", "--sweep-days",
          "5", "--merge"},
         "--merge needs the shards' output files"},
        {{"--replay", "GOOD", "--observed", "OBSERVED", "--holdout", "2"},
         "--holdout takes effect only with --sweep"},
        {{"--replay", "GOOD", "--observed", "OBSERVED", "--sweep", "λ=0.1:0.5x5", "--sweep-days",
          "5", "--fit-start", "1:10"},
         "--fit-start takes effect only with --refine"},
        {{"--replay", "GOOD", "--observed", "OBSERVED", "--key", "location=Chile"},
         "--key takes effect only with --map"},
        {{"--replay", "GOOD", "--observed", "OBSERVED", "--sweep", "λ=0.1:0.5x5", "--sweep-days",
          "5", "--refine", "--fit-size", "0:2"},
         "--fit-size: \"0:2\" is not a range LOW:HIGH of shares from 0 to 1"},
        {{"--replay", "GOOD", "--observed", "OBSERVED", "--sweep", "λ=0.1:0.5x5", "--sweep-days",
          "5", "--refine", "--fit-start", "1:10"},
         "--fit-start: the replayed run ends on day 5; the start can be fitted only from day 0"},
        {{"--replay", "GOOD", "--observed", "OBSERVED", "--sweep", "λ=0.1:0.5x5", "--sweep-days",
          "5", "--holdout", "5"},
         "--holdout: with 5 days held out no observed day after the replayed run's last day is "
         "left to fit"},
        // day 5 of ten observed days, four held out: days 0 to 5 are fitted, none after day 5
        {{"--replay", "GOOD", "--observed", "OBSERVED", "--sweep", "λ=0.1:0.5x5", "--sweep-days",
          "5", "--holdout", "4"},
         "--holdout: with 4 days held out no observed day after the replayed run's last day is "
         "left to fit"},
        {{"foo"}, "foo is not an option"},
        {{"-replay", "GOOD"}, "-replay is not an option; options begin with -- (--replay)"},
        {{"--replay", "GOOD", "stray"}, "stray is not an option"},
    };
    for (const auto& [args, said] : refused) QTest::newRow(said) << args << said;
    QTest::newRow("too many values")
        << QStringList{"--replay",          "GOOD",         "--observed", "OBSERVED", "--sweep",
                       "λ=0.1:0.5x2000000", "--sweep-days", "5"}
        << "\"λ=0.1:0.5x2000000\": too many values (at most 1000000 a row)";
    QTest::newRow("grid past counting")
        << QStringList{"--replay",
                       "GOOD",
                       "--observed",
                       "OBSERVED",
                       "--sweep",
                       "λ=0.1:0.5x1000000,γ=0.1:0.2x1000000,β=0.1:0.2x1000000,k1=0:0.5x1000000",
                       "--sweep-days",
                       "1"}
        << "--sweep: the grid has 1e+24 points, at most 30000000000000";
    QTest::newRow("long value cut")
        << QStringList{"--replay", "GOOD", "--observed", "OBSERVED", "--days", QString(5000, 'x')}
        << "--days: \"" + QString(40, 'x') + "...\" (5000 characters) is not a number of days";
    QTest::newRow("NUL in a row") << QStringList{"--replay", "GOOD", "--observed", "NULROW"}
                                  << "line 3: \"1\\0x\" is not a number";
    QTest::newRow("bad threads") << QStringList{"--replay",     "GOOD",
                                                "--observed",   "OBSERVED",
                                                "--sweep",      "λ=0.1:0.5x5",
                                                "--sweep-days", "5",
                                                "--threads",    "0"}
                                 << "--threads: \"0\" is not a number of threads";
    QTest::newRow("bad shard") << QStringList{"--replay", "GOOD",        "--observed",   "OBSERVED",
                                              "--sweep",  "λ=0.1:0.5x5", "--sweep-days", "5",
                                              "--shard",  "4/3"}
                               << "--shard: \"4/3\" is not K/N with 1 <= K <= N";
    QTest::newRow("unwritable export")
        << QStringList{"--replay", "GOOD", "--export", "/nonexistent/x.txt"}
        << "/nonexistent/x.txt: cannot be written";
}

void TestCli::command_line_refuses_what_it_cannot_do() {
    QFETCH(QStringList, args);
    QFETCH(QString, said);
    QTemporaryDir dir;
    QVERIFY(write_text_file(dir.filePath("good.txt"), example_history));
    QVERIFY(write_text_file(dir.filePath("broken.txt"),
                            QString(example_history).replace("0.231 0.200", "0.231 x")));
    args.replaceInStrings("GOOD", dir.filePath("good.txt"));
    args.replaceInStrings("BROKEN", dir.filePath("broken.txt"));
    QVERIFY(write_text_file(dir.filePath("observed.txt"),
                            "确诊 治愈 死亡\n" + QString("10 0 0\n").repeated(10)));
    args.replaceInStrings("OBSERVED", dir.filePath("observed.txt"));
    write_raw(dir.filePath("nul.txt"), QByteArray("x y z\n10 0 0\n1\0x 0 0\n", 21));
    args.replaceInStrings("NULROW", dir.filePath("nul.txt"));
    const Run r = run_corvane(args);
    QCOMPARE(r.status, 2);
    QVERIFY(r.out.isEmpty());
    const QString err = QString::fromLocal8Bit(r.err);
    // one line that says why; a fault of the command line itself (an option misspelt, missing
    // its value, given twice, without what it needs or beside what it conflicts with) is
    // followed by one line that points to the help, a fault of a value or a file by nothing
    const QString first = err.section('\n', 0, 0), rest = err.section('\n', 1);
    QVERIFY2(first.size() < 200, qPrintable(first));  // readable, whatever was given
    QVERIFY2(first.startsWith("corvane: ") && first.contains(said), qPrintable(err));
    const bool command_fault =
        QRegularExpression(
            "unknown option|--\\S+ needs [a-zKC]|needs the shards|takes effect "
            "only|given twice|is not an option|writes the data table|takes the "
            "whole grid|reads the shards'|is the error report's")
            .match(said)
            .hasMatch();
    QCOMPARE(rest,
             command_fault ? QString("Try 'corvane --help' for more information.\n") : QString());
    QVERIFY(!QFileInfo::exists("/nonexistent/x.txt"));
    // help and version need no history
    QCOMPARE(run_corvane({"--version"}).out, QByteArray("corvane 2.53\n"));
    QVERIFY(run_corvane({"--help"}).out.contains("--replay HISTORY"));
}

namespace {
// A history, observed data made by the model, and the options of a sweep on them.
struct SweepFiles {
    QTemporaryDir dir;
    QStringList options;
    explicit SweepFiles(const QString& grid, const QString& days = "20") {
        QVERIFY(write_text_file(dir.filePath("h.txt"), example_history));
        QString observed = "确诊 治愈 死亡\n";
        for (int d = 0; d < 30; ++d)
            observed +=
                QString("%1 %2 %3\n").arg(10 * std::exp(0.08 * d), 0, 'f', 0).arg(d).arg(d / 10);
        QVERIFY(write_text_file(dir.filePath("o.txt"), observed));
        options = QStringList{
            "--replay", dir.filePath("h.txt"), "--observed", dir.filePath("o.txt"), "--sweep",
            grid,       "--sweep-days",        days};
    }
    QString path(const QString& name) const { return dir.filePath(name); }
    // the shards' outputs, written as files
    QStringList shards(int n) const {
        QStringList files;
        for (int k = 1; k <= n; ++k) {
            const Run r =
                run_corvane(options + QStringList{"--shard", QString("%1/%2").arg(k).arg(n)});
            if (r.status != 0) return {};
            files << path(QString("shard-%1.csv").arg(k));
            write_raw(files.last(), r.out);
        }
        return files;
    }
};
}  // namespace

void TestCli::threads_and_shards_print_one_run_data() {
    QTest::addColumn<QString>("grid");
    QTest::addColumn<bool>("refine");
    QTest::newRow("two rows across pieces") << "λ=0.1:0.5x37,γ=0.02:0.2x29" << true;
    // points whose runs overflow (λ of 1e200) have no error and are no optimum
    QTest::newRow("points with no error") << "λ=0.1:1e200x600" << false;
    QTest::newRow("three rows, one value") << "λ=0.2:0.3x5,γ=0.1:0.1x1,k1=0:0.5x11" << false;
    QTest::newRow("fewer points than shards") << "λ=0.2:0.3x2" << false;
}

// Threads and shards give, byte for byte, what one thread gives: the records in grid order,
// the optimum, and on a merge the refinement, its ranges and its band.
void TestCli::threads_and_shards_print_one_run() {
    QFETCH(QString, grid);
    QFETCH(bool, refine);
    SweepFiles f(grid);
    const QStringList more = refine ? QStringList{"--refine"} : QStringList{};
    const Run one = run_corvane(f.options + QStringList{"--threads", "1"} + more);
    QCOMPARE(one.status, 0);
    QVERIFY(one.out.count('\n') >= 3);
    if (grid.contains("1e200")) QVERIFY(one.out.contains(",nan,nan\n"));
    const Run three = run_corvane(f.options + QStringList{"--threads", "3"} + more);
    QCOMPARE(three.status, 0);
    QVERIFY(three.out == one.out);
    const QStringList shards = f.shards(3);
    QCOMPARE(shards.size(), 3);
    // the records of shard 2 are the points 1, 4, 7, ... of the grid
    const QList<QByteArray> whole = one.out.split('\n'), second = bytes_of(shards[1]).split('\n');
    QVERIFY(second[1].startsWith("shard,2,3,"));
    for (int i = 2; i < second.size() - 1; ++i) QCOMPARE(second[i], whole[1 + 1 + 3 * (i - 2)]);
    const Run merged =
        run_corvane(f.options + QStringList{"--merge", shards[2], shards[0], shards[1]} + more);
    QCOMPARE(merged.status, 0);
    QVERIFY(merged.out == one.out);
}

// A merge takes the N shards of this sweep whole, each once, and nothing else.
void TestCli::merge_refuses_shards_not_of_this_sweep() {
    SweepFiles f("λ=0.1:0.5x9,γ=0.02:0.2x7");
    const QStringList shards = f.shards(3);
    QCOMPARE(shards.size(), 3);
    SweepFiles other("λ=0.1:0.5x9,γ=0.02:0.2x7", "21");  // other days
    const QStringList foreign = other.shards(3);
    QByteArray cut = bytes_of(shards[1]);
    cut.chop(cut.size() - cut.lastIndexOf('\n', cut.size() - 2) - 1);
    write_raw(f.path("cut.csv"), cut);
    write_raw(f.path("table.csv"), "kind,lambda\nrecord,1\n");
    write_raw(f.path("long.csv"), bytes_of(shards[1]) + QByteArray(10000, '9'));
    const std::pair<QStringList, QString> cases[] = {
        {{shards[0], shards[2]}, "--merge: shard 2/3 is missing"},
        {{shards[0], shards[1], shards[1], shards[2]}, "shard 2/3 is given twice"},
        {{shards[0], foreign[1], shards[2]}, "is a shard of another sweep"},
        {{shards[0], f.path("cut.csv"), shards[2]}, "holds 20 of the 21 points of shard 2/3"},
        {{shards[0], f.path("table.csv")}, "is not the output of a shard"},
        {{shards[0], f.path("nowhere.csv")}, "nowhere.csv: cannot be read"},
        {{shards[0], "/dev/zero"}, "/dev/zero: cannot be read (not a readable file)"},
        {{shards[0], f.path("long.csv"), shards[2]}, "a line of over 4095 characters"},
    };
    for (const auto& [files, said] : cases) {
        const Run r = run_corvane(f.options + QStringList{"--merge"} + files);
        QCOMPARE(r.status, 2);
        QVERIFY(r.out.isEmpty());
        QVERIFY2(r.err.contains(said.toUtf8()), r.err.constData());
    }
    // a shard of another count of shards
    SweepFiles same("λ=0.1:0.5x9,γ=0.02:0.2x7");
    const QStringList halves = same.shards(2);
    const Run mixed = run_corvane(f.options + QStringList{"--merge", shards[0], halves[1]});
    QVERIFY2(mixed.status == 2 && mixed.err.contains("the others are of 3"), mixed.err.constData());
}

// Four shards under GNU parallel, and three as the tasks of a Slurm job array run the script
// (each with its task number in the environment), merge to what one run prints.
void TestCli::shards_under_gnu_parallel_and_slurm() {
    SweepFiles f("λ=0.1:0.5x40,γ=0.02:0.2x30");
    const Run one = run_corvane(f.options);
    QCOMPARE(one.status, 0);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove("DISPLAY");
    // Slurm runs the script once per task, with its id and the array's size set
    const QString script = QString(CORVANE_SOURCE_DIR) + "/tools/corvane-shard.sbatch";
    for (int k = 1; k <= 3; ++k) {
        QProcess task;
        QProcessEnvironment e = env;
        e.insert("SLURM_ARRAY_TASK_ID", QString::number(k));
        e.insert("SLURM_ARRAY_TASK_COUNT", "3");
        e.insert("SLURM_CPUS_PER_TASK", "2");
        e.insert("CORVANE", CORVANE_PROGRAM);
        task.setProcessEnvironment(e);
        task.start("/bin/sh", QStringList{script, f.path("slurm")} + f.options);
        QVERIFY(task.waitForFinished(60000));
        QVERIFY2(task.exitCode() == 0, task.readAllStandardError().constData());
    }
    const QStringList tasks = QDir(f.path("slurm")).entryList(QDir::Files);
    QCOMPARE(tasks, (QStringList{"shard-1.csv", "shard-2.csv", "shard-3.csv"}));
    Run merged = run_corvane(f.options + QStringList{"--merge", f.path("slurm/shard-1.csv"),
                                                     f.path("slurm/shard-2.csv"),
                                                     f.path("slurm/shard-3.csv")});
    QVERIFY(merged.status == 0 && merged.out == one.out);
    {  // outside an array job the script refuses
        QProcess task;
        task.setProcessEnvironment(env);
        task.start("/bin/sh", QStringList{script, f.path("none")} + f.options);
        QVERIFY(task.waitForFinished(60000));
        QCOMPARE(task.exitCode(), 2);
    }
    if (QStandardPaths::findExecutable("parallel").isEmpty())
        QSKIP("GNU parallel is not installed (Debian package parallel): its part is not run");
    QStringList quoted_options;
    for (const QString& o : f.options) quoted_options << "'" + o + "'";
    QProcess parallel;
    parallel.setProcessEnvironment(env);
    parallel.start("parallel", QStringList{"--will-cite", CORVANE_PROGRAM} + quoted_options +
                                   QStringList{"--shard", "{}/4", ">", f.path("p-{}.csv"),
                                               ":::", "1", "2", "3", "4"});
    QVERIFY(parallel.waitForFinished(120000));
    QVERIFY2(parallel.exitCode() == 0, parallel.readAllStandardError().constData());
    merged = run_corvane(f.options + QStringList{"--merge", f.path("p-3.csv"), f.path("p-1.csv"),
                                                 f.path("p-4.csv"), f.path("p-2.csv")});
    QVERIFY(merged.status == 0 && merged.out == one.out);
}

namespace {
// A history of 400,000 days, whose table (18 MB) takes a while to write; made once.
QString long_history() {
    static QTemporaryDir dir;
    static const QString path = [] {
        const QString p = dir.filePath("long.txt");
        QByteArray text = QString(example_history).section('\n', 0, 1).toUtf8() + '\n';
        for (int d = 0; d <= 400000; ++d)
            text +=
                QByteArray::number(d) + ".000 0.231 0.200 0.100 0.800 0.000 0.000 1.000 1.000\n";
        write_raw(p, text);
        return p;
    }();
    return path;
}

// A process's state letter from /proc (T when stopped), or '?' when it is gone.
char process_state(qint64 pid) {
    QFile f(QString("/proc/%1/stat").arg(pid));
    if (!f.open(QIODevice::ReadOnly)) return '?';
    const QByteArray stat = f.readAll();
    const int end = stat.lastIndexOf(')');  // of the program's name, which may hold anything
    return end >= 0 && end + 2 < stat.size() ? stat[end + 2] : '?';
}

// The name of the first file made in the watched folder whose name begins with `prefix`, as
// soon as it is made; nothing when the process ends first.
QString first_made(int watch, const QByteArray& prefix, QProcess& p) {
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < 60000 && !p.waitForFinished(0)) {
        pollfd ready{watch, POLLIN, 0};
        if (::poll(&ready, 1, 20) <= 0) continue;
        alignas(inotify_event) char events[4096];
        const ssize_t n = ::read(watch, events, sizeof events);
        for (ssize_t at = 0; at < n;) {
            const auto* e = reinterpret_cast<const inotify_event*>(events + at);
            if (e->len > 0 && QByteArray(e->name).startsWith(prefix))
                return QFile::decodeName(e->name);
            at += ssize_t(sizeof(inotify_event) + e->len);
        }
    }
    return {};
}
}  // namespace

void TestCli::export_ends_at_a_signal_data() {
    QTest::addColumn<int>("signal");
    QTest::addColumn<bool>("ignored");   // by the shell, as for a job started in the background
    QTest::addColumn<bool>("existing");  // the name holds a file before
    QTest::newRow("Ctrl+C") << int(SIGINT) << false << false;
    QTest::newRow("SIGTERM over an earlier file") << int(SIGTERM) << false << true;
    QTest::newRow("SIGHUP") << int(SIGHUP) << false << false;
    QTest::newRow("SIGQUIT over an earlier file") << int(SIGQUIT) << false << true;
    QTest::newRow("Ctrl+C ignored") << int(SIGINT) << true << true;
}

// A signal while --export writes its table: the program ends by that signal as ever, and the
// temporary file beside the name is gone with it (an earlier file keeps its bytes); a signal
// that is ignored stays ignored, and the table is written whole. The program is stopped the
// moment its temporary file appears, so the signal surely comes while the file exists.
void TestCli::export_ends_at_a_signal() {
    QFETCH(int, signal);
    QFETCH(bool, ignored);
    QFETCH(bool, existing);
    const QString history = long_history();
    QVERIFY(QFileInfo(history).size() > 20000000);
    QTemporaryDir dir;
    const QString target = dir.filePath("table.txt");
    const int watch = ::inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
    QVERIFY(watch >= 0);
    QVERIFY(::inotify_add_watch(watch, QFile::encodeName(dir.path()).constData(), IN_CREATE) >= 0);
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove("DISPLAY");
    env.remove("QT_QPA_PLATFORM");
    p.setProcessEnvironment(env);
    // no core file of SIGQUIT; the shell's exec keeps the process the one signalled
    const QString script = QString("ulimit -c 0; %1exec \"$0\" \"$@\"")
                               .arg(ignored ? QString("trap '' %1; ").arg(signal) : QString());
    bool caught = false;  // the signal sent while the temporary file existed
    for (int attempt = 0; attempt < 5 && !caught; ++attempt) {
        QFile::remove(target);
        if (existing) write_raw(target, "earlier\n");
        char drained[4096];
        while (::read(watch, drained, sizeof drained) > 0) {
        }
        p.start("/bin/sh",
                {"-c", script, CORVANE_PROGRAM, "--replay", history, "--export", target});
        QVERIFY(p.waitForStarted());
        const pid_t pid = pid_t(p.processId());
        const QString temporary = first_made(watch, "table.txt.", p);
        if (!temporary.isEmpty()) {
            ::kill(pid, SIGSTOP);
            QElapsedTimer waited;
            waited.start();
            char state = process_state(pid);
            while (state != 'T' && state != 'Z' && state != '?' && waited.elapsed() < 10000) {
                QThread::msleep(1);
                state = process_state(pid);
            }
            caught = state == 'T' && QFileInfo::exists(dir.filePath(temporary));
            if (caught) ::kill(pid, signal);
            ::kill(pid, SIGCONT);
        }
        QVERIFY(p.state() == QProcess::NotRunning || p.waitForFinished(60000));
    }
    ::close(watch);
    QVERIFY2(caught, "the program was never stopped while its temporary file existed");
    const QStringList left = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System);
    if (ignored) {
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);
        QCOMPARE(p.exitCode(), 0);
        QCOMPARE(left, QStringList{"table.txt"});
        QVERIFY(bytes_of(target) == run_corvane({"--replay", history}).out);
        return;
    }
    QCOMPARE(p.exitStatus(), QProcess::CrashExit);
    QCOMPARE(p.exitCode(), signal);  // ended by the signal itself
    QCOMPARE(left, existing ? QStringList{"table.txt"} : QStringList());
    if (existing) QCOMPARE(bytes_of(target), QByteArray("earlier\n"));
}

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    TestCli t;
    return QTest::qExec(&t, argc, argv);
}

#include "test_cli.moc"
