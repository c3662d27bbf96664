#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <cmath>

#include "common/record_difference.h"
#include "common/run_program.h"
#include "common/shown_window.h"

// "What if" through the window as a person meets it: measures typed into the timeline, runs
// kept, drawn, read out, removed and compared, and the command line against the window's
// table and against the model stepped apart.
class TestScenario : public QObject {
    Q_OBJECT

  private slots:
    void measure_is_the_presses_by_hand();
    void bad_rows_are_refused_data();
    void bad_rows_are_refused();
    void kept_runs_on_the_chart_and_in_the_readout();
    void history_opened_as_a_scenario();
    void scenarios_kept_through_a_language_switch();
    void window_table_is_the_command_line();
    void command_line_against_the_model_stepped_apart();
    void command_line_with_the_fit_is_paired();
    void bad_scenario_files_data();
    void bad_scenario_files();
};

namespace {

QByteArray bytes_of(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void write_file(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// A row of the timeline typed cell by cell, as a person fills it in.
void type_measure(WindowFixture& f, const QStringList& cells) {
    f->btn_measure_add->click();
    const int row = f->table_measures->rowCount() - 1;
    for (int c = 0; c < 4; ++c) f->table_measures->item(row, c)->setText(cells[c]);
}

// Every value series of two runs, day for day and bit for bit.
void same_runs(const ModelState& a, const ModelState& b) {
    QCOMPARE(a.day_cnt, b.day_cnt);
    QCOMPARE(record_difference(a, b), QString());
}

QString cell(const QTableWidget* t, int row, int column) {
    const QTableWidgetItem* item = t->item(row, column);
    return item ? item->text() : QString();
}

}  // namespace

void TestScenario::measure_is_the_presses_by_hand() {
    QTemporaryDir dir;
    // λ × 0.5 on days 10 to 20 in the timeline, one press of 40 days
    WindowFixture measured;
    measured.finish(measured->txt_see, "0.5");
    type_measure(measured, {"10", "20", "λ", "×0.5"});
    measured.run("40");
    // the same by hand: 9 days, λ halved for 11, λ again for the rest
    WindowFixture by_hand;
    by_hand.finish(by_hand->txt_see, "0.5");
    by_hand.run("9");
    by_hand.finish(by_hand->txt_see, "0.25");
    by_hand.run("11");
    by_hand.finish(by_hand->txt_see, "0.5");
    by_hand.run("20");
    same_runs(measured->state, by_hand->state);
    for (int d = 1; d <= 40; ++d)
        QCOMPARE(measured->state.see_rato_list[d], d >= 10 && d <= 20 ? 0.25 : 0.5);
    // the field still holds the rate in force; the daily table shows the measured days
    QCOMPARE(measured->txt_see->text(), QString("0.5"));
    // the saved histories are the same bytes, and the measured one replays byte for byte
    const QString a = dir.filePath("measured.txt"), b = dir.filePath("by_hand.txt"),
                  again = dir.filePath("again.txt");
    measured.dialogs->file_answers = {a};
    measured->history_par_export();
    by_hand.dialogs->file_answers = {b};
    by_hand->history_par_export();
    QVERIFY(!bytes_of(a).isEmpty());
    QCOMPARE(bytes_of(a), bytes_of(b));
    WindowFixture replayed;
    type_measure(replayed, {"1", "", "λ", "×0"});  // a replay takes the file's rates alone
    replayed->history_par_import(a);
    QCOMPARE(replayed->state.day_cnt, 40);
    replayed.dialogs->file_answers = {again};
    replayed->history_par_export();
    QCOMPARE(bytes_of(again), bytes_of(a));
}

void TestScenario::bad_rows_are_refused_data() {
    QTest::addColumn<QStringList>("cells");
    QTest::addColumn<QString>("said");
    QTest::newRow("to before from")
        << QStringList{"20", "10", "λ", "×0.5"} << "措施时间表第2行:结束天10在起始天之前";
    QTest::newRow("negative factor")
        << QStringList{"10", "20", "λ", "×-0.5"} << "措施时间表第2行:系数或数值-0.5小于0";
    QTest::newRow("unknown rate") << QStringList{"10", "20", "β", "×0.5"}
                                  << "措施时间表第2行:没有参数“β”,可用λ σ γ α μ k1 k2 k3";
    QTest::newRow("day 0") << QStringList{"0", "", "γ", "=0.2"}
                           << "措施时间表第2行:起始天“0”应为不小于1的整数";
    QTest::newRow("no operator") << QStringList{"5", "", "μ", "0.2"}
                                 << "措施时间表第2行:变化“0.2”应为×系数或=数值,如×0.5、=10";
    QTest::newRow("α above 1") << QStringList{"5", "9", "alpha", "=1.5"}
                               << "措施时间表第2行:α是比例,不能设为1.5(大于1)";
}

void TestScenario::bad_rows_are_refused() {
    QFETCH(QStringList, cells);
    QFETCH(QString, said);
    WindowFixture f;
    type_measure(f, {"3", "", "λ", "=0.1"});  // a good row first
    type_measure(f, cells);
    QCOMPARE(f.status(), said);
    QVERIFY(f.colour().contains("red"));
    QCOMPARE(f->lbl_measures->text(), said + ";推演前请改正");
    // the bad row in red, the good one as the table draws it
    QCOMPARE(f->table_measures->item(1, 0)->background().color(), QColor(255, 200, 200));
    QCOMPARE(f->table_measures->item(0, 0)->background().style(), Qt::NoBrush);
    // a press does not start, and changes nothing
    f.run("10");
    QCOMPARE(f->state.day_cnt, 0);
    QCOMPARE(f.status(), said + ",推演未开始");
    // mended, the press runs through both rows
    f->table_measures->item(1, 0)->setText("4");
    f->table_measures->item(1, 1)->setText("4");
    f->table_measures->item(1, 2)->setText("λ");
    f->table_measures->item(1, 3)->setText("×2");
    QCOMPARE(f->lbl_measures->text().left(3), QString("2项措"));
    f.run("10");
    QCOMPARE(f->state.day_cnt, 10);
    QCOMPARE(f->state.see_rato_list[3], 0.1);
    QCOMPARE(f->state.see_rato_list[4], 0.2);  // in table order: = 0.1, then × 2
    QCOMPARE(f->state.see_rato_list[2], 0.231);
}

void TestScenario::kept_runs_on_the_chart_and_in_the_readout() {
    ShownWindow f;
    QVERIFY(QTest::qWaitForWindowExposed(f.w.get()));
    f.run("120");
    f->btn_keep_scenario->click();
    QCOMPARE(f.status(), QString("已保留为情景“情景1”:120天"));
    const QVector<double> first_i = f->state.wolf_num_list;
    // a second run with isolation, kept beside the first
    f->btn_reset->click();
    type_measure(f, {"20", "", "k1", "=0.5"});
    f.run("150");
    f->btn_keep_scenario->click();
    QTableWidget* t = f->table_scenarios;
    QCOMPARE(t->rowCount(), 2);
    QCOMPARE(cell(t, 0, 0), QString("情景1"));
    QCOMPARE(cell(t, 1, 0), QString("情景2"));
    QCOMPARE(cell(t, 0, 6), QString("基准"));
    // the peak as the run has it: the first day on which I is highest
    int peak = 0;
    for (int d = 1; d < first_i.size(); ++d)
        if (first_i[d] > first_i[peak]) peak = d;
    QCOMPARE(cell(t, 0, 1), QString::number(peak));
    QCOMPARE(cell(t, 0, 2), QString::number(first_i[peak], 'f', 1));
    // on the chart: each kept run's shown series, named in the legend; the axis holds the
    // longest of them
    QStringList legend = legend_texts(*f.w);
    for (const char* name : {"情景1 E", "情景1 I", "情景1 H", "情景1 D", "情景2 I"})
        QVERIFY2(legend.contains(name), qPrintable(legend.join(", ")));
    QVERIFY(f->canvas_chart->xAxis->range().upper >= 150);
    // the readout, switched on by a double click on the chart and read with the mouse on day
    // 130: each kept run's value on the day, "-" past its days
    f.clock->t += 5;  // well after the last press
    f.double_click(f->ax_chart->rect().center());
    QVERIFY(f->data_pick);
    f.move_to(f.pixel_at(f->x_of_day(130)));
    legend = legend_texts(*f.w);
    QVERIFY2(legend.contains("情景1 I(-)"), qPrintable(legend.join(", ")));
    QVERIFY2(legend.contains(
                 QString("情景2 I(%1)").arg(QString::number(f->state.wolf_num_list[130], 'f', 1))),
             qPrintable(legend.join(", ")));
    // removed: its lines go from the chart, the other stays and is now the baseline
    const int graphs = f->canvas_chart->graphCount();
    t->setCurrentCell(0, 0);
    f->btn_remove_scenario->click();
    QCOMPARE(f.status(), QString("已删除情景“情景1”"));
    QCOMPARE(t->rowCount(), 1);
    QCOMPARE(cell(t, 0, 0), QString("情景2"));
    QVERIFY(f->canvas_chart->graphCount() < graphs);
    // renamed in its cell; an empty name is refused
    t->item(0, 0)->setText("isolation");
    QCOMPARE(cell(t, 0, 0), QString("isolation"));
    t->item(0, 0)->setText("  ");
    QCOMPARE(cell(t, 0, 0), QString("isolation"));
    QVERIFY(f.colour().contains("red"));
    // at most eight
    for (int k = 0; k < 7; ++k) f->btn_keep_scenario->click();
    QCOMPARE(t->rowCount(), 8);
    QVERIFY(!f->btn_keep_scenario->isEnabled());
    f->keep_scenario();
    QCOMPARE(f.status(), QString("最多保留8个情景,请先删除一个"));
    QCOMPARE(t->rowCount(), 8);
}

void TestScenario::history_opened_as_a_scenario() {
    QTemporaryDir dir;
    const QString file = dir.filePath("lockdown.txt");
    WindowFixture saved;
    type_measure(saved, {"15", "40", "λ", "×0.4"});
    saved.run("90");
    saved.dialogs->file_answers = {file};
    saved->history_par_export();
    // another window, with a run of its own: the file is kept beside it
    WindowFixture f;
    f.run("30");
    const ModelState before = f->state;
    f.dialogs->file_answers = {file};
    f->btn_open_scenario->click();
    QCOMPARE(f.status(), QString("已打开为情景“lockdown”:90天"));
    same_runs(f->state, before);
    QCOMPARE(f->table_scenarios->rowCount(), 1);
    QCOMPARE(cell(f->table_scenarios, 0, 0), QString("lockdown"));
    // its outcome is the saved run's
    const QVector<double>& d = saved->state.die_num_list;
    QCOMPARE(cell(f->table_scenarios, 0, 4), QString::number(d.last(), 'f', 1));
    // a file that is no history changes nothing
    const QString bad = dir.filePath("bad.txt");
    write_file(bad, "not a history\n");
    f.dialogs->file_answers = {bad};
    f->btn_open_scenario->click();
    QVERIFY(f.colour().contains("red"));
    QCOMPARE(f->table_scenarios->rowCount(), 1);
    same_runs(f->state, before);
}

void TestScenario::scenarios_kept_through_a_language_switch() {
    WindowFixture f;
    f.run("100");
    f->btn_keep_scenario->click();
    f->btn_reset->click();
    type_measure(f, {"10", "30", "λ", "×0.5"});
    f.run("100");
    f->btn_keep_scenario->click();
    const QString chinese_row = cell(f->table_scenarios, 1, 6);
    {
        InEnglish english(f.w.get(), true);
        QTableWidget* t = f->table_scenarios;
        QCOMPARE(t->rowCount(), 2);
        QCOMPARE(t->horizontalHeaderItem(1)->text(), QString("Peak day"));
        QCOMPARE(cell(t, 0, 6), QString("baseline"));
        QCOMPARE(cell(t, 1, 6), chinese_row);  // numbers stay numbers
        QVERIFY(f->lbl_scenarios->text().startsWith("The first is the baseline"));
        QCOMPARE(f->table_measures->horizontalHeaderItem(0)->text(), QString("From day"));
        QCOMPARE(f->table_measures->rowCount(), 1);
        QCOMPARE(f->tabs_run->tabText(1), QString("Measures timeline"));
        f->btn_keep_scenario->click();
        QCOMPARE(f.status(), QString("Kept as scenario \"Scenario 3\": 100 days"));
    }
    QCOMPARE(f->table_scenarios->rowCount(), 3);
    QCOMPARE(cell(f->table_scenarios, 0, 0), QString("情景1"));
    QCOMPARE(cell(f->table_scenarios, 2, 0), QString("Scenario 3"));
    QCOMPARE(cell(f->table_scenarios, 0, 6), QString("基准"));
}

void TestScenario::window_table_is_the_command_line() {
    QTemporaryDir dir;
    const QString history = QString(CORVANE_SOURCE_DIR) + "/tests/cli/data/history_day0.txt";
    // the window: the history replayed, a run of 200 days kept, again with the measure
    WindowFixture f;
    f->history_par_import(history);
    f.run("200");
    f->btn_keep_scenario->click();
    f->table_scenarios->item(0, 0)->setText("base");
    f->history_par_import(history);
    type_measure(f, {"10", "20", "λ", "×0.5"});
    f.run("200");
    f->btn_keep_scenario->click();
    f->table_scenarios->item(1, 0)->setText("half");
    const QString exported = dir.filePath("scenarios.csv");
    f->scenario_export(exported);
    QCOMPARE(f.status(), "情景比较已导出到" + exported);
    // the command line with the same measures in files named as the scenarios
    write_file(dir.filePath("base.txt"), "");
    write_file(dir.filePath("half.txt"), "# half the contacts\n10 20 λ * 0.5\n");
    const Run r = run_corvane({"--replay", history, "--scenario", dir.filePath("base.txt"),
                               "--scenario", dir.filePath("half.txt"), "--scenario-days", "200"});
    QCOMPARE(r.status, 0);
    QVERIFY(r.out.startsWith("scenario,base,"));
    QCOMPARE(r.out, bytes_of(exported));
}

void TestScenario::command_line_against_the_model_stepped_apart() {
    QTemporaryDir dir;
    const QString history = QString(CORVANE_SOURCE_DIR) + "/tests/cli/data/history_day0.txt";
    write_file(dir.filePath("none.txt"), "\n# nothing\n");
    write_file(dir.filePath("cut.txt"), "30 - lambda = 0.12\n");
    const Run r = run_corvane({"--replay", history, "--scenario", dir.filePath("none.txt"),
                               "--scenario", dir.filePath("cut.txt"), "--scenario-days", "150"});
    QCOMPARE(r.status, 0);
    const QList<QByteArray> lines = r.out.trimmed().split('\n');
    QCOMPARE(lines.size(), 3);
    // the model written out here: 10000 persons, 10 exposed, λ 0.231 (0.12 from day 30),
    // σ 0.2, γ 0.1, α 0.8, exposed infectious
    double outcome[2][2];  // infected, deaths
    for (int s = 0; s < 2; ++s) {
        double S = 9990, E = 10, I = 0, H = 0, D = 0;
        for (int day = 1; day <= 150; ++day) {
            const double lambda = s == 1 && day >= 30 ? 0.12 : 0.231;
            const double see = (I + E) * lambda * S / (S + I + E + H);
            const double onset = E * 0.2, removal = I * 0.1;
            S -= see;
            E += see - onset;
            I += onset - removal;
            H += removal * 0.8;
            D += removal - removal * 0.8;
        }
        outcome[s][0] = I + H + D;
        outcome[s][1] = D;
    }
    for (int s = 0; s < 2; ++s) {
        const QList<QByteArray> cells = lines[s].split(',');
        QCOMPARE(cells.size(), 7);
        QVERIFY(qAbs(cells[4].toDouble() - outcome[s][0]) < 1e-9 * outcome[s][0]);
        QVERIFY(qAbs(cells[5].toDouble() - outcome[s][1]) < 1e-9 * outcome[s][1]);
    }
    const QList<QByteArray> averted = lines[2].split(',');
    QCOMPARE(averted[0], QByteArray("averted"));
    QCOMPARE(averted[1], QByteArray("cut"));
    QVERIFY(qAbs(averted[2].toDouble() - (outcome[0][0] - outcome[1][0])) < 1e-6);
    QVERIFY(qAbs(averted[4].toDouble() - (outcome[0][0] - outcome[1][0]) / outcome[0][0]) < 1e-9);
}

void TestScenario::command_line_with_the_fit_is_paired() {
    QTemporaryDir dir;
    const QString data = QString(CORVANE_SOURCE_DIR) + "/tests/cli/data/";
    write_file(dir.filePath("base.txt"), "");
    write_file(dir.filePath("strict.txt"), "25 - λ * 0.3\n");
    const Run r =
        run_corvane({"--replay", data + "history.txt", "--observed", data + "observed.txt",
                     "--sweep", "λ=0.1:0.5x5,γ=0.02:0.2x5", "--sweep-days", "20", "--refine",
                     "--band-days", "10", "--scenario", dir.filePath("base.txt"), "--scenario",
                     dir.filePath("strict.txt"), "--scenario-days", "60"});
    QCOMPARE(r.status, 0);
    QList<QByteArray> scenario, averted;
    for (const QByteArray& line : r.out.split('\n')) {
        if (line.startsWith("scenario,")) scenario << line;
        if (line.startsWith("averted,")) averted << line;
    }
    QCOMPARE(scenario.size(), 2);
    QCOMPARE(averted.size(), 1);
    // each value followed by its low and high, the best between them
    QList<QList<double>> v;
    for (const QByteArray& line : scenario) {
        const QList<QByteArray> cells = line.split(',');
        QCOMPARE(cells.size(), 2 + 5 * 3);
        QList<double> values;
        for (int k = 2; k < cells.size(); ++k) values << cells[k].toDouble();
        for (int k = 0; k + 2 < 12; k += 3) {
            QVERIFY(values[k + 1] <= values[k] + 1e-9);
            QVERIFY(values[k] <= values[k + 2] + 1e-9);
        }
        v << values;
    }
    const QList<QByteArray> a = averted[0].split(',');
    QCOMPARE(a.size(), 2 + 3 * 3);
    // paired: the infections averted point by point lie within what the lows and highs of
    // the two alone allow, and the range is narrower than theirs
    const double low = a[3].toDouble(), high = a[4].toDouble();
    QVERIFY(low <= a[2].toDouble() && a[2].toDouble() <= high);
    const double widest_low = v[0][7] - v[1][8], widest_high = v[0][8] - v[1][7];
    QVERIFY(low >= widest_low - 1e-9 && high <= widest_high + 1e-9);
    QVERIFY(high - low < widest_high - widest_low);
}

void TestScenario::bad_scenario_files_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("said");
    QTest::newRow("a day past the run") << QByteArray("10 20 λ * 0.5\n300 - λ * 1\n")
                                        << "line 2: day \"300\" lies past the run's last day 100";
    QTest::newRow("negative factor") << QByteArray("1 2 λ * -1\n") << "line 1: \"-1\" is below 0";
    QTest::newRow("unknown rate")
        << QByteArray("# a comment\n5 9 beta * 2\n")
        << "line 2: \"beta\" is no rate: λ σ γ α μ k1 k2 k3, or lambda sigma gamma alpha mu";
    QTest::newRow("to before from")
        << QByteArray("20 10 γ = 0.1\n") << "line 1: TO \"10\" comes before FROM";
    QTest::newRow("four fields")
        << QByteArray("20 γ = 0.1\n")
        << "line 1: \"20 γ = 0.1\" is not FROM TO RATE OP VALUE (such as 10 20 λ * 0.5)";
}

void TestScenario::bad_scenario_files() {
    QFETCH(QByteArray, text);
    QFETCH(QString, said);
    QTemporaryDir dir;
    const QString history = QString(CORVANE_SOURCE_DIR) + "/tests/cli/data/history_day0.txt";
    write_file(dir.filePath("good.txt"), "");
    const QString bad = dir.filePath("bad.txt");
    write_file(bad, text);
    const Run r = run_corvane({"--replay", history, "--scenario", dir.filePath("good.txt"),
                               "--scenario", bad, "--scenario-days", "100"});
    QCOMPARE(r.status, 2);
    QCOMPARE(r.out, QByteArray());  // nothing printed, not even the good scenario's row
    QCOMPARE(QString::fromUtf8(r.err), "corvane: " + bad + ": " + said + "\n");
}

QTEST_MAIN(TestScenario)
#include "test_scenario.moc"
