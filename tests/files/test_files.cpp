#include <sys/resource.h>
#include <QtTest>
#include <csignal>

#include "app/text_format.h"
#include "common/window_fixture.h"
#include "files/history_file.h"
#include "files/number_table.h"
#include "files/text_file.h"

namespace {

QString read_all(const QString& path) {
    return read_text_file(path).value_or("<unreadable>");
}

void write_raw(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Limits the size of files this process may write, as a full disk does, while it lives.
struct FileSizeLimit {
    rlimit before{};
    explicit FileSizeLimit(rlim_t bytes) {
        std::signal(SIGXFSZ, SIG_IGN);  // a write past the limit fails instead of ending us
        getrlimit(RLIMIT_FSIZE, &before);
        rlimit small = before;
        small.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &small);
    }
    ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &before); }
};

const char* const example_history =
    "# total:10000;easy_infect:9990;dog_num:10;wolf_num:0.000;lion_num:0;death_num:0\n"
    "# 天数,感染率,发病率,移除率,治愈率,返易感率,隔离度,收容提升,治愈提升\n"
    "0.000 0.231 0.200 0.100 0.800 0.000 0.000 1.000 1.000\n"
    "1.000 0.231 0.200 0.100 0.800 0.000 0.000 1.000 1.000\n"
    "2.000 0.231 0.200 0.100 0.800 0.000 0.000 1.000 1.000\n"
    "3.000 0.231 0.200 0.100 0.800 0.000 0.000 1.000 1.000\n"
    "4.000 0.231 0.200 0.100 0.800 0.000 0.700 1.000 1.000\n"
    "5.000 0.231 0.200 0.100 0.800 0.000 0.700 1.000 1.000\n";

}  // namespace

class TestFiles : public QObject {
    Q_OBJECT

  private slots:
    void table_reading_data();
    void table_reading();
    void table_writing();
    void history_header_data();
    void history_header();
    void runs_of_equal_rates_data();
    void runs_of_equal_rates();
    void chinese_text_round_trip();
    void failed_writes_keep_the_earlier_file();

    void data_export_example();
    void data_export_columns_and_names();
    void data_export_failures();

    void history_export_example();
    void history_replay_of_the_example();
    void history_round_trip();
    void history_one_row_and_cancel();
    void bad_history_files_change_nothing_data();
    void bad_history_files_change_nothing();
};

void TestFiles::table_reading_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("min_columns");
    QTest::addColumn<int>("min_rows");
    QTest::addColumn<int>("rows");        // -1: refused
    QTest::addColumn<int>("error_line");  // when refused
    QTest::newRow("plain") << "title\n1 2 3\n4 5 6\n" << 3 << 2 << 2 << 0;
    QTest::newRow("comments, blanks, tabs, CRLF")
        << "t\r\n1\t2  3 # note\r\n\r\n   \n# only a comment\n4 5 6\r\n"
        << 3 << 2 << 2 << 0;
    QTest::newRow("signs, points, exponents") << "t\n-1 +2.5 3e2\n.5 5. -1E-3\n"
                                              << 3 << 2 << 2 << 0;
    QTest::newRow("unequal rows") << "t\n1 2 3\n4 5 6 7\n" << 3 << 2 << -1 << 3;
    QTest::newRow("too few columns") << "t\n1 2\n3 4\n" << 3 << 2 << -1 << 2;
    QTest::newRow("too few rows") << "t\n1 2 3\n" << 3 << 2 << -1 << 3;
    QTest::newRow("not a number") << "t\n1 2 3\n4 x 6\n" << 3 << 2 << -1 << 3;
    QTest::newRow("first line is skipped whatever it holds") << "1 2 3\n4 5 6\n"
                                                             << 3 << 1 << 1 << 0;
    QTest::newRow("empty") << "" << 3 << 1 << -1 << 1;
}

void TestFiles::table_reading() {
    QFETCH(QString, text);
    QFETCH(int, min_columns);
    QFETCH(int, min_rows);
    QFETCH(int, rows);
    QFETCH(int, error_line);
    const TableRead t = read_number_table(text, 1, min_columns, min_rows);
    if (rows < 0) {
        QVERIFY(!t.ok());
        QCOMPARE(t.error_line, error_line);
        QVERIFY(!t.error.isEmpty());
        QVERIFY(t.rows.isEmpty());
    } else {
        QVERIFY2(t.ok(), qPrintable(t.error));
        QCOMPARE(t.rows.size(), rows);
        for (const auto& r : t.rows) QCOMPARE(r.size(), t.rows.first().size());
    }
}

void TestFiles::table_writing() {
    const QVector<double> days = {0, 1}, values = {-0.0004, 12.3456};
    QCOMPARE(write_number_table({"a", "b"}, {&days, &values}, {CellForm::whole, CellForm::fixed3},
                                "  ", " "),
             QString("# a\n# b\n0  -0.000 \n1  12.346 \n"));
}

void TestFiles::history_header_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<QStringList>("values");  // empty: refused
    const QStringList six = {"10000", "9990", "10", "0.000", "0", "0"};
    QTest::newRow("written form") << "# total:10000;easy_infect:9990;dog_num:10;wolf_num:0.000;"
                                     "lion_num:0;death_num:0"
                                  << six;
    QTest::newRow("misspelt keys")
        << "# totl:10000;easy:9990;dg:10;wolf:0.000;lion:0;death:0" << six;
    QTest::newRow("a further colon ends the value")
        << "#total:10000:x;a:9990;b:10;c:0.000;d:0;e:0;f:7" << six;
    QTest::newRow("piece without colon")
        << "# total:10000;9990;dog:10;w:0;l:0;d:0" << QStringList();
    QTest::newRow("five values") << "# total:10000;a:9990;b:10;c:0;d:0" << QStringList();
}

void TestFiles::history_header() {
    QFETCH(QString, line);
    QFETCH(QStringList, values);
    const auto got = history_header_values(line);
    QCOMPARE(got.has_value(), !values.isEmpty());
    if (got) QCOMPARE(*got, values);
}

void TestFiles::runs_of_equal_rates_data() {
    QTest::addColumn<QVector<double>>("lambdas");  // one per row, row 0 first
    QTest::addColumn<QVector<int>>("runs");
    QTest::newRow("never changes") << QVector<double>{0.2, 0.2, 0.2, 0.2} << QVector<int>{3};
    QTest::newRow("every day") << QVector<double>{0.1, 0.2, 0.3, 0.4} << QVector<int>{1, 1, 1};
    QTest::newRow("third decimal")
        << QVector<double>{0.2, 0.2, 0.201, 0.201, 0.2} << QVector<int>{1, 2, 1};
    QTest::newRow("row 0 only") << QVector<double>{0.2} << QVector<int>{};
}

void TestFiles::runs_of_equal_rates() {
    QFETCH(QVector<double>, lambdas);
    QFETCH(QVector<int>, runs);
    QVector<QVector<double>> rows;
    for (int i = 0; i < lambdas.size(); ++i)
        rows.append({double(i), lambdas[i], 0.2, 0.1, 0.8, 0, 0, 1, 1});
    QVector<int> got;
    for (const RateRun& r : rate_runs(rows)) got << r.days;
    QCOMPARE(got, runs);
}

void TestFiles::chinese_text_round_trip() {
    QTemporaryDir dir;
    const QString path = dir.filePath("中文.txt");
    QVERIFY(write_text_file(path, "# 日期 感染人数\n1 2\n"));
    QCOMPARE(read_all(path), QString("# 日期 感染人数\n1 2\n"));
    write_raw(path, "\xff\xfe\xfa bad bytes\n");
    QVERIFY(!read_text_file(path));
    QVERIFY(!read_text_file(dir.filePath("missing.txt")));
}

void TestFiles::failed_writes_keep_the_earlier_file() {
    QTemporaryDir dir;
    const QString path = dir.filePath("kept.txt");
    QVERIFY(write_text_file(path, "earlier\n"));
    {
        FileSizeLimit full(64);  // the disk fills after 64 bytes
        QVERIFY(!write_text_file(path, QString(10000, 'x')));
    }
    QCOMPARE(read_all(path), QString("earlier\n"));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"kept.txt"});  // no leftovers
    QVERIFY(!write_text_file(dir.filePath("no/such/folder/file.txt"), "x"));
}

// ---- data export ----

void TestFiles::data_export_example() {
    WindowFixture f;
    f.run("3");
    QTemporaryDir dir;
    const QString path = dir.filePath("export_data.txt");
    f.dialogs->file_answers = {path};
    f->btn_export->click();
    QCOMPARE(f.dialogs->calls.last(),
             QString("save|数据保存:(日期   潜伏人数  感染人数  治愈人数  死亡人数 )|"
                     "Text Files (*.txt);;excel Files(not support) (*.xlsx;*.xls);;"));
    QCOMPARE(f.status(), QString("导出文件成功"));
    QCOMPARE(read_all(path), QString("#  日期  潜伏人数  感染人数  治愈人数  死亡人数 \n"
                                     "0  10.000  0.000  0.000  0.000 \n"
                                     "1  10.308  2.000  0.000  0.000 \n"
                                     "2  11.086  3.862  0.160  0.040 \n"
                                     "3  12.316  5.693  0.469  0.117 \n"));
    // the cumulative display exports I'
    f->btn_wolf_change->click();
    f->export_fun(path);
    const QStringList lines = read_all(path).split('\n');
    QCOMPARE(lines[0], QString("#  日期  潜伏人数  累积感染人数  治愈人数  死亡人数 "));
    QStringList cumulative;
    for (int d = 1; d <= 4; ++d) cumulative << lines[d].split("  ")[2];
    QCOMPARE(cumulative, (QStringList{"0.000", "2.000", "4.062", "6.279"}));
}

void TestFiles::data_export_columns_and_names() {
    WindowFixture f;
    QTemporaryDir dir;
    for (QCheckBox* b : {f->chk_sheep, f->chk_remove}) b->setChecked(true);
    const QString sheet = dir.filePath("data.xlsx");
    f->export_fun(sheet);  // a sweep's call: no dialog
    QVERIFY(f.dialogs->calls.isEmpty());
    QCOMPARE(read_all(sheet),
             QString("#  日期  易感人数  潜伏人数  感染人数  移除人数  治愈人数  死亡人数 \n"
                     "0  9990.000  10.000  0.000  0.000  0.000  0.000 \n"));
    for (QCheckBox* b :
         {f->chk_sheep, f->chk_dog, f->chk_wolf, f->chk_remove, f->chk_lion, f->chk_die})
        b->setChecked(false);
    f->state.sheep_num_list[0] = -0.0004;
    f->chk_sheep->setChecked(true);
    f->export_fun(sheet);  // replaces the file
    QCOMPARE(read_all(sheet), QString("#  日期  易感人数 \n0  -0.000 \n"));
    f->chk_sheep->setChecked(false);
    f->export_fun(sheet);
    QCOMPARE(read_all(sheet), QString("#  日期 \n0 \n"));
}

void TestFiles::data_export_failures() {
    WindowFixture f;
    QTemporaryDir dir;
    const QString path = dir.filePath("old.txt");
    QVERIFY(write_text_file(path, "earlier\n"));
    f.dialogs->file_answers = {""};
    f->btn_export->click();
    QCOMPARE(f.status(), QString("保存取消"));
    QCOMPARE(f.colour(), QString("color:red"));
    f.run("50");
    {
        FileSizeLimit full(100);
        f->export_fun(path);
    }
    QCOMPARE(f.status(), QString("保存文件失败,请尝试使用文本文件或者检查程序是否有读写权限"));
    QCOMPARE(f.colour(), QString("color:black"));
    QCOMPARE(read_all(path), QString("earlier\n"));
    f->export_fun(dir.filePath("missing/out.txt"));
    QCOMPARE(f.status(), QString("保存文件失败,请尝试使用文本文件或者检查程序是否有读写权限"));
}

// ---- parameter history ----

void TestFiles::history_export_example() {
    WindowFixture f;
    f.run("3");
    f->chk_shelf->setChecked(true);
    f.run("2");
    QTemporaryDir dir;
    const QString path = dir.filePath("history.txt");
    f.dialogs->file_answers = {path};
    f->btn_sweep_export->click();
    QCOMPARE(f.status(), QString("导出文件成功"));
    QCOMPARE(read_all(path), QString(example_history));
    QVERIFY(!f->true_wolf_num);  // switched to I' for the header
    QCOMPARE(
        f.dialogs->calls.last(),
        QString("save|total:10000;easy_infect:9990;dog_num:10;wolf_num:0.000;lion_num:0;"
                "death_num:0\n天数,感染率,发病率,移除率,治愈率,返易感率,隔离度,收容提升,治愈提升|"
                "Text Files (*.txt);;excel Files(not support) (*.xlsx;*.xls);;"));
    f.dialogs->file_answers = {""};
    f->btn_sweep_export->click();
    QCOMPARE(f.status(), QString("保存取消"));
}

void TestFiles::history_replay_of_the_example() {
    QTemporaryDir dir;
    const QString path = dir.filePath("history.txt");
    QVERIFY(write_text_file(path, example_history));
    WindowFixture f;
    f->state.con_num_list = {1, 2};  // observed data are gone after a replay
    f->state.cure_num_list = {0, 0};
    f->state.death_num_list = {0, 0};
    f->setWindowTitle("Corvane Simulator   [obs.txt]");
    f.dialogs->file_answers = {path};
    int days_pressed = 0;
    QStringList runs;
    connect(f->btn_next_day, &QPushButton::pressed, f.w.get(), [&] { ++days_pressed; });
    connect(f->statusbar, &QStatusBar::messageChanged, f.w.get(), [&](const QString& m) {
        if (m.startsWith("Day:") && m.contains(" - 1/")) runs << m.section(' ', 2, 2);
    });
    f->btn_sweep_import->click();
    QCOMPARE(f.status(), QString("导入数据成功!"));
    QCOMPARE(runs, (QStringList{"1/3", "1/2"}));  // 3 days, then 2
    QCOMPARE(f->state.day_cnt, 5);
    QCOMPARE(f->state.shelf_rato_list, (QVector<double>{0, 0, 0, 0, 0.7, 0.7}));
    QVERIFY(f->state.con_num_list.isEmpty());
    QCOMPARE(f->windowTitle(), QString("Corvane Simulator"));
    QVERIFY(f->state.is_stop && !f->first_not_reset);
    QVERIFY(f->show_chart);
    QCOMPARE(f.dialogs->calls.last(), QString("open|导入历史参数数据|Text Files (*.txt);;"));
    // the same as the run that was exported
    WindowFixture direct;
    direct.run("3");
    direct->chk_shelf->setChecked(true);
    direct.run("2");
    const auto a = f->state.value_series(), b = direct->state.value_series();
    for (size_t k = 0; k < a.size(); ++k) QCOMPARE(*a[k], *b[k]);
    CHECK_INVARIANTS(f->state);
}

void TestFiles::history_round_trip() {
    WindowFixture f;
    f.run("15");
    f.finish(f->txt_see, "0.3");
    f.run("15");
    f->chk_shelf->setChecked(true);
    f.finish(f->txt_see_shelf, "0.25");
    f.run("15");
    f->txt_escape_ga->setText("1.5");
    f->chk_help_escape->setChecked(true);
    f.run("15");
    QTemporaryDir dir;
    const QString path = dir.filePath("run.txt");
    f.dialogs->file_answers = {path};
    f->history_par_export();
    WindowFixture g;
    g->history_par_import(path);
    QCOMPARE(g.status(), QString("导入数据成功!"));
    QCOMPARE(g->state.day_cnt, 60);
    const auto a = f->state.value_series(), b = g->state.value_series();
    for (size_t k = 0; k < a.size(); ++k)
        for (int d = 0; d <= 60; ++d)
            QVERIFY2(std::fabs((*a[k])[d] - (*b[k])[d]) < 5e-4,
                     qPrintable(QString("series %1 day %2").arg(k).arg(d)));
    CHECK_INVARIANTS(g->state);
}

void TestFiles::history_one_row_and_cancel() {
    WindowFixture f;
    QTemporaryDir dir;
    const QString path = dir.filePath("one.txt");
    f.dialogs->file_answers = {path};
    f->history_par_export();
    f.finish(f->txt_dog, "99");
    f->history_par_import(path);
    QCOMPARE(f.status(), QString("导入数据成功!"));
    QCOMPARE(f->state.day_cnt, 0);
    QCOMPARE(f->txt_dog->text(), QString("10"));
    QVERIFY(f->show_chart);
    f.dialogs->file_answers = {""};
    f->btn_sweep_import->click();
    QCOMPARE(f.status(), QString("文件选择取消"));
    // a running step refuses the import
    f->state.is_stop = false;
    f->info("x");
    f->history_par_import(path);
    QCOMPARE(f.status(), QString("x"));
    f->state.is_stop = true;
}

void TestFiles::bad_history_files_change_nothing_data() {
    QTest::addColumn<QByteArray>("content");
    const QByteArray good_rows =
        "# titles\n0.000 0.231 0.200 0.100 0.800 0.000 0.000 1.000 1.000\n"
        "1.000 0.5 0.200 0.100 0.800 0.000 0.000 1.000 1.000\n";
    QTest::newRow("piece without colon") << "# total:500;9990;c:1;d:0;e:0;f:0\n" + good_rows;
    QTest::newRow("five header values") << "# total:500;b:9990;c:1;d:0;e:0\n" + good_rows;
    QTest::newRow("header value not a number")
        << "# total:many;b:9990;c:1;d:0;e:0;f:0\n" + good_rows;
    QTest::newRow("short row") << QByteArray(
        "# total:500;b:9990;c:1;d:0;e:0;f:0\n# t\n"
        "0 0.231 0.2 0.1 0.8 0 0 1 1\n1 0.2 0.2\n");
    QTest::newRow("eight columns") << QByteArray(
        "# total:500;b:9990;c:1;d:0;e:0;f:0\n# t\n"
        "0 0.231 0.2 0.1 0.8 0 0 1\n");
    QTest::newRow("not a number") << QByteArray(
        "# total:500;b:9990;c:1;d:0;e:0;f:0\n# t\n"
        "0 0.231 0.2 0.1 0.8 0 0 1 one\n");
    QTest::newRow("no rows") << QByteArray("# total:500;b:9990;c:1;d:0;e:0;f:0\n# t\n");
    QTest::newRow("not decodable") << QByteArray("# total:500;b:9990;c:1;d:0;e:0;f:0\n\xff\xfe\n");
}

void TestFiles::bad_history_files_change_nothing() {
    QFETCH(QByteArray, content);
    QTemporaryDir dir;
    const QString path = dir.filePath("bad.txt");
    write_raw(path, content);
    WindowFixture f;
    f.run("4");
    const ModelState before = f->state;
    QStringList texts;
    for (QLineEdit* e : f->findChildren<QLineEdit*>()) texts << e->objectName() + "=" + e->text();
    f->history_par_import(path);
    QCOMPARE(f.status(), QString("导入数据失败,请检查数据格式"));
    QCOMPARE(f.colour(), QString("color:red"));
    QStringList after;
    for (QLineEdit* e : f->findChildren<QLineEdit*>()) after << e->objectName() + "=" + e->text();
    QCOMPARE(after, texts);
    QCOMPARE(f->state.day_cnt, 4);
    QCOMPARE(f->state.sheep_num_list, before.sheep_num_list);
    QVERIFY(f->true_wolf_num);
    QVERIFY(f->state.is_stop && !f->first_not_reset);
}

QTEST_MAIN(TestFiles)
#include "test_files.moc"
