#include <qcustomplot.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QStandardPaths>
#include <QtTest>
#include <atomic>
#include <csignal>
#include <cstdio>
#include <thread>
#include <tuple>

#include "app/text_format.h"
#include "chart/chart_canvas.h"
#include "common/memory_limit.h"
#include "common/window_fixture.h"
#include "files/history_file.h"
#include "files/number_table.h"
#include "files/text_file.h"
#include "sweep/grid.h"
#include "sweep/sweep_state.h"

namespace {

// The bytes on disk, decoded in the locale's encoding.
QString read_all(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return "<unreadable>";
    return file_codec()->toUnicode(f.readAll());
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
    void replaced_files_keep_mode_and_owner();

    void data_export_example();
    void data_export_columns_and_names();
    void data_export_failures();

    void history_export_example();
    void history_replay_of_the_example();
    void history_round_trip();
    void history_one_row_and_cancel();
    void bad_history_files_change_nothing_data();
    void bad_history_files_change_nothing();

    void files_on_disk();
    void files_in_a_gb18030_locale();
    void special_targets_and_read_only_folders();
    void replay_that_stops_early();
    void replay_status_does_not_grow();
    void degenerate_error_reports();
    void file_size_limit_is_a_failed_write();
    void full_disk_is_a_failed_write();
    void own_files_never_go_through_links();
    void special_files_are_not_imported();
    void a_fifo_without_reader_is_a_failed_write();
    void own_files_never_write_through_a_planted_link();
    void big_files_under_a_memory_limit();
    void replay_when_memory_shrinks();
    void command_line_replays_as_the_window_data();
    void command_line_replays_as_the_window();
    void command_line_reports_the_error_as_the_window_data();
    void command_line_reports_the_error_as_the_window();
    void command_line_sweeps_as_the_window();
    void start_size_and_held_out_days_as_the_window();
    void command_line_reads_published_tables();
    void command_line_exit_statuses();
    void command_line_refuses_names_it_cannot_keep();
    void launcher_finds_a_home();
    void command_line_sweep_ends_at_a_signal_data();
    void command_line_sweep_ends_at_a_signal();
    void command_line_refuses_what_it_cannot_do_data();
    void command_line_refuses_what_it_cannot_do();
    void threads_and_shards_print_one_run_data();
    void threads_and_shards_print_one_run();
    void merge_refuses_shards_not_of_this_sweep();
    void shards_under_gnu_parallel_and_slurm();
};

void TestFiles::table_reading_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("min_columns");
    QTest::addColumn<int>("min_rows");
    QTest::addColumn<int>("max_rows");
    QTest::addColumn<int>("rows");        // -1: refused
    QTest::addColumn<int>("error_line");  // when refused
    const int any = 1000;
    QTest::newRow("plain") << "title\n1 2 3\n4 5 6\n" << 3 << 2 << any << 2 << 0;
    QTest::newRow("comments, blanks, tabs, CRLF")
        << "t\r\n1\t2  3 # note\r\n\r\n   \n# only a comment\n4 5 6\r\n"
        << 3 << 2 << any << 2 << 0;
    QTest::newRow("signs, points, exponents") << "t\n-1 +2.5 3e2\n.5 5. -1E-3\n"
                                              << 3 << 2 << any << 2 << 0;
    QTest::newRow("unequal rows") << "t\n1 2 3\n4 5 6 7\n" << 3 << 2 << any << -1 << 3;
    QTest::newRow("too few columns") << "t\n1 2\n3 4\n" << 3 << 2 << any << -1 << 2;
    QTest::newRow("too few rows") << "t\n1 2 3\n" << 3 << 2 << any << -1 << 3;
    QTest::newRow("not a number") << "t\n1 2 3\n4 x 6\n" << 3 << 2 << any << -1 << 3;
    QTest::newRow("first line is skipped whatever it holds") << "1 2 3\n4 5 6\n"
                                                             << 3 << 1 << any << 1 << 0;
    QTest::newRow("empty") << "" << 3 << 1 << any << -1 << 1;
    QTest::newRow("no line break at the end") << "t\n1 2 3\n4 5 6" << 3 << 2 << any << 2 << 0;
    QTest::newRow("as many rows as allowed") << "t\n1 2 3\n4 5 6\n# end\n" << 3 << 2 << 2 << 2 << 0;
    QTest::newRow("one row more than allowed") << "t\n1 2 3\n4 5 6\n7 8 9\n"
                                               << 3 << 2 << 2 << -1 << 4;
    // a line without breaks is not held whole; a comment of any length is read past
    const QString long_numbers = QString("1 ").repeated(TableReader::max_line / 2 + 1);
    QTest::newRow("a line of numbers too long") << "t\n1 2 3\n" + long_numbers + "\n"
                                                << 1 << 1 << any << -1 << 3;
    QTest::newRow("a comment longer than a line may be")
        << "t\n1 2 3 #" + long_numbers + "\n4 5 6\n"
        << 3 << 2 << any << 2 << 0;
    const QString wide = QString(TableReader::max_line / 2, ' ');
    QTest::newRow("a wide layout is no long line")
        << "t\n" + wide + "1" + wide + "2\t\t3" + wide + "\n4 5 6\n" + wide + "\n"
        << 3 << 2 << any << 2 << 0;
}

// The same table whether the text comes whole or cut into pieces anywhere, even inside a
// "\r\n" or a number.
void TestFiles::table_reading() {
    QFETCH(QString, text);
    QFETCH(int, min_columns);
    QFETCH(int, min_rows);
    QFETCH(int, max_rows);
    QFETCH(int, rows);
    QFETCH(int, error_line);
    TableReader whole(1, min_columns, min_rows, max_rows);
    whole.feed(text);
    const TableRead t = whole.finish();
    if (rows < 0) {
        QVERIFY(!t.ok());
        QCOMPARE(t.error_line, error_line);
        QVERIFY(!t.error.isEmpty());
        QVERIFY(t.columns.isEmpty() && t.rows == 0);
        QCOMPARE(t.too_many_rows, t.error.startsWith("too many rows"));
    } else {
        QVERIFY2(t.ok(), qPrintable(t.error));
        QCOMPARE(t.rows, rows);
        for (const auto& c : t.columns) QCOMPARE(c.size(), rows);
    }
    for (const int piece : {1, 2, 7}) {
        TableReader cut(1, min_columns, min_rows, max_rows);
        for (int i = 0; i < text.size(); i += piece) cut.feed(QStringView(text).mid(i, piece));
        const TableRead c = cut.finish();
        QCOMPARE(c.error_line, t.error_line);
        QCOMPARE(c.error, t.error);
        QCOMPARE(c.columns, t.columns);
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
    QString text = "# total:1;a:1;b:0;c:0;d:0;e:0\n";
    for (int i = 0; i < lambdas.size(); ++i)
        text += QString("%1 %2 0.2 0.1 0.8 0 0 1 1\n").arg(i).arg(lambdas[i]);
    const TableRead table = read_number_table(text, 1, 9, 1);
    QVERIFY(table.ok());
    QVector<int> got;
    for (const RateRun& r : rate_runs(table)) got << r.days;
    QCOMPARE(got, runs);
}

void TestFiles::chinese_text_round_trip() {
    QTemporaryDir dir;
    const QString path = dir.filePath("中文.txt");
    QVERIFY(write_text_file(path, "# 日期 感染人数\n1 2\n"));
    QCOMPARE(read_all(path), QString("# 日期 感染人数\n1 2\n"));
    // read in pieces: a character and a "\r\n" cut by a piece's end read whole
    const QByteArray head = "# 标题\r\n1 2 3 # ";
    const QByteArray pad(65536 - head.size() - 1, 'x');
    write_raw(path, head + pad + "中\r\n4 5 6\r\n" + QByteArray(65536, ' ') + "\r\n7 8 9\r\n");
    TableReader reader(1, 3, 3);
    QCOMPARE(read_table_file(path, reader), ReadFault::none);
    const TableRead t = reader.finish();
    QVERIFY2(t.ok(), qPrintable(t.error));
    QCOMPARE(t.columns[2], (QVector<double>{3, 6, 9}));
    QCOMPARE(read_head_lines(path, 1), QStringList{"# 标题"});
    QCOMPARE(read_head_lines(path, 9)->size(), 5);
    // an empty line is a line; the break at the end of the file begins none
    const std::pair<QByteArray, QStringList> heads[] = {
        {"a\n\nb\n", {"a", ""}}, {"a\r\n", {"a"}}, {"a", {"a"}}, {"", {""}}};
    for (const auto& [bytes, lines] : heads) {
        write_raw(path, bytes);
        QCOMPARE(read_head_lines(path, 2), lines);
    }
    const struct {
        QByteArray bytes;
        ReadFault fault;
    } bad[] = {{"# t\n1 2 3\n\xff\xfe\xfa bad bytes\n", ReadFault::undecodable},
               {"# t\n1 2 3\n\xe4\xb8", ReadFault::undecodable}};  // cut off by the end
    for (const auto& b : bad) {
        write_raw(path, b.bytes);
        TableReader r(1, 3, 1);
        QCOMPARE(read_table_file(path, r), b.fault);
    }
    QVERIFY(!read_head_lines(path, 3));  // the cut character lies in the part read
    TableReader none(1, 3, 1);
    QCOMPARE(read_table_file(dir.filePath("missing.txt"), none), ReadFault::unreadable);
    QCOMPARE(read_table_file(dir.path(), none), ReadFault::unreadable);  // a folder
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

// A replaced file keeps its mode exactly, and (as root) its owner; one its owner may not write
// is refused as read-only, even for root, and keeps its bytes.
void TestFiles::replaced_files_keep_mode_and_owner() {
    QTemporaryDir dir;
    const QString path = dir.filePath("kept.txt");
    const QByteArray name = QFile::encodeName(path);
    for (const mode_t mode : {mode_t(0640), mode_t(0600), mode_t(0666), mode_t(0604)}) {
        write_raw(path, "earlier\n");
        QVERIFY(::chmod(name.constData(), mode) == 0);
        QVERIFY(write_text_file(path, "later\n"));
        struct stat st {};
        QVERIFY(::stat(name.constData(), &st) == 0);
        QCOMPARE(st.st_mode & 07777, mode);
        QCOMPARE(read_all(path), QString("later\n"));
    }
    for (const mode_t mode : {mode_t(0444), mode_t(0400), mode_t(0000), mode_t(0066)}) {
        write_raw(path, "earlier\n");
        QVERIFY(::chmod(name.constData(), mode) == 0);
        QVERIFY(!write_text_file(path, "later\n"));
        struct stat st {};
        QVERIFY(::stat(name.constData(), &st) == 0);
        QCOMPARE(st.st_mode & 07777, mode);
        QVERIFY(::chmod(name.constData(), 0600) == 0);
        QCOMPARE(read_all(path), QString("earlier\n"));
    }
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"kept.txt"});  // no leftovers
    if (geteuid() != 0) QSKIP("keeping another user's ownership is tried as root");
    // a file of nobody's, replaced by root: still nobody's, with its mode
    QVERIFY(::chmod(name.constData(), 0666) == 0);
    QVERIFY(::chown(name.constData(), 65534, 65534) == 0);
    QVERIFY(write_text_file(path, "by root\n"));
    struct stat st {};
    QVERIFY(::stat(name.constData(), &st) == 0);
    QCOMPARE(int(st.st_uid), 65534);
    QCOMPARE(int(st.st_gid), 65534);
    QCOMPARE(st.st_mode & 07777, mode_t(0666));
    QCOMPARE(read_all(path), QString("by root\n"));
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

// ---- the bytes on disk ----

namespace {

QByteArray bytes_of(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

// The bytes a file's text has in another encoding, by the C library's iconv, not by Qt.
QByteArray iconv(const QByteArray& bytes, const char* from, const char* to) {
    QProcess p;
    p.start("iconv", {"-f", from, "-t", to});
    p.waitForStarted();
    p.write(bytes);
    p.closeWriteChannel();
    p.waitForFinished();
    return p.exitCode() == 0 ? p.readAllStandardOutput() : QByteArray("<iconv failed>");
}

const char* const observed_text = "确诊 治愈 死亡\n10 0 0\n12 1 0\n16 2 1\n";

// Every kind of file the program writes, made through the window in the folder: the data
// export as text and as CSV, the parameter history, a scan-only sweep file; and an observed
// file read back. Gives the status line after each step.
QStringList make_every_kind(const QString& folder) {
    const QString before = QDir::currentPath();
    QDir::setCurrent(folder);
    WindowFixture f;
    QStringList status;
    f.run("3");
    for (const char* name : {"data.txt", "data.csv"}) {
        f.dialogs->file_answers = {folder + "/" + name};
        f->btn_export->click();
        status << f.status();
    }
    f.dialogs->file_answers = {folder + "/history.txt"};
    f->btn_sweep_export->click();
    status << f.status();
    f->chk_just_sweep->setChecked(true);
    f->cbx_var_list->setCurrentIndex(0);
    f->txt_var_range->setText("0.2:0.2");
    f->txt_var_times->setText("1");
    f->btn_add->click();
    f->txt_sweep_days->setText("1");
    f->btn_sweep_start->click();
    status << f.status().section(" / ", 0, 0);
    f->btn_reset->click();
    f.dialogs->file_answers = {folder + "/observed.txt"};
    f->btn_import->click();
    status << f.status();
    QDir::setCurrent(before);
    return status;
}

const QByteArray data_txt =
    "#  日期  潜伏人数  感染人数  治愈人数  死亡人数 \n"
    "0  10.000  0.000  0.000  0.000 \n"
    "1  10.308  2.000  0.000  0.000 \n"
    "2  11.086  3.862  0.160  0.040 \n"
    "3  12.316  5.693  0.469  0.117 \n";
const QByteArray data_csv =
    "日期,潜伏人数,感染人数,治愈人数,死亡人数\n"
    "0,10.000,0.000,0.000,0.000\n"
    "1,10.308,2.000,0.000,0.000\n"
    "2,11.086,3.862,0.160,0.040\n"
    "3,12.316,5.693,0.469,0.117\n";
const char* const sweep_file = "sweep/var_I(λ)_0.200.txt";

}  // namespace

// Under C.UTF-8: the bytes are UTF-8 with no byte-order mark, the first line starts "# ",
// the history's first seven characters are "# total".
void TestFiles::files_on_disk() {
    QTemporaryDir dir;
    write_raw(dir.filePath("observed.txt"), "\xEF\xBB\xBF" + QByteArray(observed_text));
    const QStringList status = make_every_kind(dir.path());
    QCOMPARE(status, (QStringList{"导出文件成功", "导出文件成功", "导出文件成功", "导出文件成功",
                                  "导入成功"}));  // the observed file's mark is dropped
    QCOMPARE(bytes_of(dir.filePath("data.txt")), data_txt);
    QCOMPARE(bytes_of(dir.filePath("data.csv")), data_csv);
    const QByteArray history = bytes_of(dir.filePath("history.txt"));
    QVERIFY2(history.startsWith("# total:10000;easy_infect:9990;"), history.left(40).constData());
    QVERIFY(history.contains("\n3.000 0.231 0.200 0.100 0.800 0.000 0.000 1.000 1.000\n"));
    const QByteArray scan = bytes_of(dir.filePath(sweep_file));
    QVERIFY2(scan.startsWith("#  日期  潜伏人数"), scan.left(20).constData());
    QCOMPARE(iconv(history, "UTF-8", "UTF-8"), history);  // valid UTF-8 throughout
}

// Under zh_CN.GB18030, built here with localedef: the same files in GB18030 (the CSV stays
// UTF-8), and a GB18030 observed file is read.
void TestFiles::files_in_a_gb18030_locale() {
    if (QStandardPaths::findExecutable("localedef").isEmpty())
        QSKIP("localedef is missing: no Chinese locale can be built here");
    QTemporaryDir locales;
    QProcess def;
    def.start("localedef", {"-i", "zh_CN", "-f", "GB18030", locales.filePath("zh_CN.GB18030")});
    def.waitForFinished(120000);
    if (def.exitCode() != 0 && !QDir(locales.filePath("zh_CN.GB18030")).exists())
        QSKIP(qPrintable("localedef could not build zh_CN.GB18030 (package locales missing?): " +
                         QString::fromLocal8Bit(def.readAllStandardError())));
    QTemporaryDir dir;
    // a comment past the first piece the reader takes (64 KB), with a character cut by its end
    QByteArray observed = iconv(observed_text, "UTF-8", "GB18030") + "# ";
    if ((65536 - observed.size()) % 2 == 0) observed += ' ';
    observed += iconv(QString("中").repeated(40000).toUtf8(), "UTF-8", "GB18030") + "\n";
    write_raw(dir.filePath("observed.txt"), observed);
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("LOCPATH", locales.path());
    env.insert("LC_ALL", "zh_CN.GB18030");
    env.insert("LANG", "zh_CN.GB18030");
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(), {"--child-files", dir.path()});
    QVERIFY(child.waitForFinished(60000));
    const QString out = QString::fromUtf8(child.readAllStandardOutput());
    QVERIFY2(out.contains("codec GB18030"), qPrintable(out));
    QVERIFY2(out.contains("status 导出文件成功|导出文件成功|导出文件成功|导出文件成功|导入成功"),
             qPrintable(out));
    const QByteArray gb = bytes_of(dir.filePath("data.txt"));
    QVERIFY(gb != data_txt);  // really another encoding
    QCOMPARE(iconv(gb, "GB18030", "UTF-8"), data_txt);
    QCOMPARE(bytes_of(dir.filePath("data.csv")), data_csv);
    const QByteArray history = bytes_of(dir.filePath("history.txt"));
    QVERIFY(history.startsWith("# total:10000;"));
    QVERIFY(iconv(history, "GB18030", "UTF-8").contains("# 天数,感染率,发病率"));
    QVERIFY(iconv(bytes_of(dir.filePath(sweep_file)), "GB18030", "UTF-8")
                .startsWith("#  日期  潜伏人数"));
    // the command line's standard error speaks the locale's encoding, as its output does
    QProcess cli;
    cli.setProcessEnvironment(env);
    cli.start(CORVANE_PROGRAM, {"--bogus"});
    QVERIFY(cli.waitForFinished(60000));
    QCOMPARE(cli.exitCode(), 2);
    const QByteArray err = cli.readAllStandardError();
    QVERIFY2(!err.contains("导入参数"), err.constData());  // no UTF-8 bytes
    QVERIFY2(iconv(err, "GB18030", "UTF-8").contains("(as \"导入参数\" does)"), err.constData());
    cli.start(CORVANE_PROGRAM, {"--help"});
    QVERIFY(cli.waitForFinished(60000));
    QCOMPARE(QString::fromUtf8(iconv(cli.readAllStandardOutput(), "GB18030", "UTF-8")),
             QString::fromUtf8(iconv(err, "GB18030", "UTF-8")).section('\n', 1));
}

// A FIFO is written into and stays a FIFO; /dev/full fails and says so; a writable file in a
// folder that takes no new file is written in place.
void TestFiles::special_targets_and_read_only_folders() {
    QTemporaryDir dir;
    const QString fifo = dir.filePath("pipe");
    QVERIFY(QProcess::execute("mkfifo", {fifo}) == 0);
    QProcess reader;
    reader.start("cat", {fifo});
    QVERIFY(reader.waitForStarted());
    QVERIFY(write_text_file(fifo, "# through a pipe\n"));
    QVERIFY(reader.waitForFinished(10000));
    QCOMPARE(reader.readAllStandardOutput(), QByteArray("# through a pipe\n"));
    QVERIFY(QFileInfo(fifo).exists() && !QFileInfo(fifo).isFile());
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::System), QStringList{"pipe"});

    WindowFixture f;
    f.run("3");
    f->export_fun("/dev/full");  // a disk that is always full
    QCOMPARE(f.status(), QString("保存文件失败,请尝试使用文本文件或者检查程序是否有读写权限"));
    f->export_fun("/dev/null");  // written into, not replaced
    QCOMPARE(f.status(), QString("导出文件成功"));
    QVERIFY(!QFileInfo("/dev/null").isFile());

    // a folder that takes no new file: as root the permission bits do not bind, so the write
    // is made by a child that runs as nobody
    QTemporaryDir ro;
    const QString folder = ro.filePath("ro");
    QVERIFY(QDir().mkdir(folder));
    const QString target = folder + "/kept.txt";
    write_raw(target, "earlier\n");
    QFile(target).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                 QFileDevice::ReadOther | QFileDevice::WriteOther);
    QFile(folder).setPermissions(QFileDevice::ReadOwner | QFileDevice::ExeOwner |
                                 QFileDevice::ReadOther | QFileDevice::ExeOther);
    QFile(ro.path()).setPermissions(QFile(ro.path()).permissions() | QFileDevice::ExeOther);
    QStringList args = {"--child-write", target};
    QString program = QCoreApplication::applicationFilePath();
    if (geteuid() == 0) {
        if (QStandardPaths::findExecutable("setpriv").isEmpty())
            QSKIP("running as root without setpriv: a read-only folder cannot be made");
        // a copy of this program that nobody may run, wherever the build folder lies
        const QString copy = ro.filePath("child");
        QVERIFY(QFile::copy(program, copy));
        QFile(copy).setPermissions(QFile(copy).permissions() | QFileDevice::ExeOther |
                                   QFileDevice::ReadOther);
        args = QStringList{"--reuid=65534", "--regid=65534", "--clear-groups", copy} + args;
        program = "setpriv";
    }
    QProcess child;
    child.start(program, args);
    QVERIFY(child.waitForFinished(30000));
    const QString out = QString::fromUtf8(child.readAllStandardOutput());
    QVERIFY2(out.contains("written"), qPrintable(out + child.readAllStandardError()));
    QCOMPARE(bytes_of(target), QByteArray("# in place\n"));
    // in place under a file-size limit the whole text would not fit: refused before the file
    // is touched, its bytes kept
    QProcess limited;
    QStringList big = args;
    big.replace(big.indexOf("--child-write"), "--child-write-big");
    limited.start("/bin/sh", QStringList{"-c", "ulimit -f 1; exec \"$@\"", "sh", program} + big);
    QVERIFY(limited.waitForFinished(30000));
    const QString said = QString::fromUtf8(limited.readAllStandardOutput());
    QVERIFY2(said.contains("not written"), qPrintable(said + limited.readAllStandardError()));
    QCOMPARE(bytes_of(target), QByteArray("# in place\n"));
    QFile(folder).setPermissions(QFile(folder).permissions() | QFileDevice::WriteOwner);
}

void TestFiles::replay_that_stops_early() {
    QTemporaryDir dir;
    const QString path = dir.filePath("history.txt");
    QString text = QString(example_history).section('\n', 0, 3) + '\n';
    text += "2.000 2000.000 0.200 0.100 0.800 0.000 0.000 1.000 1.000\n";  // S goes below 0
    for (int d = 3; d <= 6; ++d)
        text += QString("%1.000 0.231 0.200 0.100 0.800 0.000 0.000 1.000 1.000\n").arg(d);
    write_raw(path, text.toUtf8());
    WindowFixture f;
    f->history_par_import(path);
    QCOMPARE(f->state.day_cnt, 2);
    QCOMPARE(f.status(),
             QString("参数历史未导入完:推演在第2天停止,文件记录到第6天;已推演的天数保留"));
    QCOMPARE(f.colour(), QString("color:red"));
    QVERIFY(f->state.is_stop && !f->first_not_reset);
    CHECK_INVARIANTS(f->state);
}

// The request not to touch the window stands once in the status line, however long the replay.
void TestFiles::replay_status_does_not_grow() {
    QTemporaryDir dir;
    const QString path = dir.filePath("history.txt");
    QString text = QString(example_history).section('\n', 0, 1) + '\n';
    for (int d = 0; d <= 400; ++d)
        text += QString("%1.000 %2 0.200 0.100 0.800 0.000 0.000 1.000 1.000\n")
                    .arg(d)
                    .arg(fmt_fixed(0.2 + (d % 2) * 0.01, 3));
    write_raw(path, text.toUtf8());
    WindowFixture f;
    f->show();
    int seen = 0, longest = 0;
    // every text the status line shows while the replay runs
    const auto watch = connect(f->statusbar, &QStatusBar::messageChanged, f.w.get(), [&] {
        const QString m = f.status();
        longest = std::max(longest, int(m.count("请不要操作界面，等待导入完成")));
        ++seen;
    });
    f->history_par_import(path);
    disconnect(watch);
    QVERIFY(seen > 0);
    QCOMPARE(longest, 1);
    QCOMPARE(f.status(), QString("导入数据成功!"));
    QCOMPARE(f->state.day_cnt, 400);
    QCOMPARE(f->table_var_sweep->rowCount(), 401);  // the refreshes deferred in the replay came
    QCOMPARE(f->line_dog->data()->size(), 401);
}

namespace {
// The program itself, run with arguments; its exit status, standard output and error.
struct Run {
    int status;
    QByteArray out, err;
};
Run run_corvane(const QStringList& args) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove("DISPLAY");
    env.remove("QT_QPA_PLATFORM");  // batch work needs no display at all
    p.setProcessEnvironment(env);
    p.start(CORVANE_PROGRAM, args);
    p.waitForFinished(60000);
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, p.readAllStandardOutput(),
            p.readAllStandardError()};
}

// A history with the header and the rows given, each row "λ σ γ α μ k1 k2 k3".
QString history_with(const QStringList& rows) {
    QString text = QString(example_history).section('\n', 0, 1) + '\n';
    for (int d = 0; d < rows.size(); ++d) text += QString("%1.000 %2\n").arg(d).arg(rows[d]);
    return text;
}
}  // namespace

// The same history replayed in the window and on the command line gives the same bytes, in
// the text table and as CSV.
void TestFiles::command_line_replays_as_the_window_data() {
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

void TestFiles::command_line_replays_as_the_window() {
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
void TestFiles::command_line_reports_the_error_as_the_window_data() {
    QTest::addColumn<QString>("days");
    QTest::addColumn<QString>("weights");
    QTest::newRow("defaults") << "5"
                              << "1,1,1,0,1";
    QTest::newRow("every day, derivative and sign weights") << "31"
                                                            << "2,0.5,3,1.5,0.2";
    QTest::newRow("past the data") << "3"
                                   << "1,1,1,0,1";
}

void TestFiles::command_line_reports_the_error_as_the_window() {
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
void TestFiles::command_line_sweeps_as_the_window() {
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
    f->btn_sweep_start->click();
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
// Seventy days of an outbreak that reaches 3,000 of 10,000 people from 25 exposed, computed
// apart from the program: the model's explicit day step written out (E infectious, every flow
// from the day's start), as a file of numbers with full precision.
QString outbreak_of_3000() {
    double S = 2975, E = 25, I = 0, H = 0, D = 0;
    const double lambda = 0.45, sigma = 0.2, gamma = 0.1, alpha = 0.8;
    QString text = "confirmed cured dead\n";
    for (int d = 0; d < 70; ++d) {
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

// On data whose outbreak reached 3,000 of 10,000 people from 25 exposed, the refinement freed
// of the start and the size recovers both and the rates; the last ten days held out are
// scored; the command line gives the same numbers.
void TestFiles::start_size_and_held_out_days_as_the_window() {
    QTemporaryDir dir;
    const QString observed = dir.filePath("outbreak.txt"), history = dir.filePath("h.txt");
    QVERIFY(write_text_file(observed, outbreak_of_3000()));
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
    QCOMPARE(f->sweep.sweep_data_res.size(), 208);
    // the grid's optimum, fitted on 60 days, forecasts the last ten badly
    const QRegularExpression held_out("检验10天:权重误差([0-9.]+),相对误差([0-9.]+)\\(拟合60天");
    const auto grid_held_out = held_out.match(f.status());
    QVERIFY2(grid_held_out.hasMatch(), qPrintable(f.status()));
    QVERIFY(grid_held_out.captured(1).toDouble() > 1000);
    f->chk_fit_start->setChecked(true);
    f->chk_fit_size->setChecked(true);
    f->btn_sweep_refine->click();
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
    QCOMPARE(f->table_fit_interval->item(3, 1)->text(), fmt_fixed(size / 10000, 3));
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
    QCOMPARE(f->txt_total->text(), QString("10000.0"));
    QCOMPARE(f->state.sheep_num_list[0], 9990.0);
    QCOMPARE(f->table_fit_interval->rowCount(), 2);
}

// A table as a dashboard publishes it gives the command line the series a file of numbers
// gives; what cannot be read is refused with its line, and a gap is filled when asked.
void TestFiles::command_line_reads_published_tables() {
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
void TestFiles::command_line_exit_statuses() {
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
void TestFiles::launcher_finds_a_home() {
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

// A file name that is no UTF-8 under a UTF-8 locale would be written under another name (its
// byte replaced by U+FFFD): it is refused, and nothing is written.
void TestFiles::command_line_refuses_names_it_cannot_keep() {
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

void TestFiles::command_line_sweep_ends_at_a_signal_data() {
    QTest::addColumn<int>("signal");
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("points");
    QTest::addColumn<int>("printed");
    // of 3 points each runs alone; of 9, the first four run side by side and end together
    QTest::newRow("Ctrl+C") << int(SIGINT) << 130 << 3 << 1;
    QTest::newRow("SIGTERM") << int(SIGTERM) << 143 << 3 << 1;
    QTest::newRow("Ctrl+C, four side by side") << int(SIGINT) << 130 << 9 << 4;
}

// Points of 3·10^7 days take a while each: a signal while the next ones run ends them at their
// next day, so only the points done are printed, with their optimum scored whole (its error is
// the record's: the same rates), and the status names the signal.
void TestFiles::command_line_sweep_ends_at_a_signal() {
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

void TestFiles::command_line_refuses_what_it_cannot_do_data() {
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
        << "--sweep: the grid has 1e+24 points, at most 1099511627776";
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

void TestFiles::command_line_refuses_what_it_cannot_do() {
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
    // one line that says why; a refused command line is followed by the usage
    const QString first = err.section('\n', 0, 0), rest = err.section('\n', 1);
    QVERIFY2(first.size() < 200, qPrintable(first));  // readable, whatever was given
    const QString usage = QString::fromLocal8Bit(run_corvane({"--help"}).out);
    QVERIFY2(
        first.startsWith("corvane: ") && first.contains(said) && (rest.isEmpty() || rest == usage),
        qPrintable(err));
    QVERIFY(!QFileInfo::exists("/nonexistent/x.txt"));
    // help and version need no history
    QCOMPARE(run_corvane({"--version"}).out, QByteArray("corvane 2.53\n"));
    QVERIFY(usage.contains("--replay HISTORY"));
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

void TestFiles::threads_and_shards_print_one_run_data() {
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
void TestFiles::threads_and_shards_print_one_run() {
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
void TestFiles::merge_refuses_shards_not_of_this_sweep() {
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
void TestFiles::shards_under_gnu_parallel_and_slurm() {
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

// Under a file-size limit (ulimit -f) a write past it fails and says so; the earlier file stays.
void TestFiles::file_size_limit_is_a_failed_write() {
    QTemporaryDir dir;
    const QString history = dir.filePath("h.txt"), out = dir.filePath("out.txt");
    QStringList rows;
    for (int d = 0; d <= 200; ++d) rows << "0.231 0.200 0.100 0.800 0.000 0.000 1.000 1.000";
    QVERIFY(write_text_file(history, history_with(rows)));
    QVERIFY(write_text_file(out, "earlier\n"));
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove("DISPLAY");
    p.setProcessEnvironment(env);
    // a limit of 1 block (512 bytes) is set in the child alone
    p.start("/bin/sh", {"-c", "ulimit -f 1; exec \"$0\" --replay \"$1\" --export \"$2\"",
                        CORVANE_PROGRAM, history, out});
    QVERIFY(p.waitForFinished(30000));
    QCOMPARE(p.exitStatus(), QProcess::NormalExit);  // not killed by SIGXFSZ
    QCOMPARE(p.exitCode(), 2);
    QVERIFY(p.readAllStandardError().contains("cannot be written (it holds what it held before)"));
    QCOMPARE(bytes_of(out), QByteArray("earlier\n"));
}

namespace {
// A small filesystem of its own, filled to the last block by a filler file; unmounted at the end.
struct FullDisk {
    QTemporaryDir dir;
    bool mounted = false;
    QString why;
    FullDisk() {
        QProcess m;
        m.start("mount", {"-t", "tmpfs", "-o", "size=256k", "tmpfs", dir.path()});
        m.waitForFinished(10000);
        mounted = m.exitStatus() == QProcess::NormalExit && m.exitCode() == 0;
        if (!mounted) why = QString::fromLocal8Bit(m.readAllStandardError()).trimmed();
    }
    void fill() {
        QFile filler(dir.filePath("filler"));
        filler.open(QIODevice::WriteOnly);
        const QByteArray block(4096, 'f');
        while (filler.write(block) == block.size() && filler.flush()) {
        }
    }
    ~FullDisk() {
        if (mounted) QProcess::execute("umount", {dir.path()});
    }
};
}  // namespace

// On a full disk a write fails and says so truthfully, and the file keeps its old bytes: on
// the command line and through 导出 in the window.
void TestFiles::full_disk_is_a_failed_write() {
    FullDisk disk;
    if (!disk.mounted)
        QSKIP(qPrintable("a small filesystem cannot be mounted here (" + disk.why +
                         "); the file-size limit stands in for it"));
    const QString out = disk.dir.filePath("out.txt"), data = disk.dir.filePath("data.txt");
    QVERIFY(write_text_file(out, "earlier\n"));
    QVERIFY(write_text_file(data, "earlier data\n"));
    disk.fill();
    QTemporaryDir dir;
    QStringList rows;
    for (int d = 0; d <= 200; ++d) rows << "0.231 0.200 0.100 0.800 0.000 0.000 1.000 1.000";
    QVERIFY(write_text_file(dir.filePath("h.txt"), history_with(rows)));
    const Run r = run_corvane({"--replay", dir.filePath("h.txt"), "--export", out});
    QCOMPARE(r.status, 2);
    QVERIFY2(r.err.contains("cannot be written (it holds what it held before)"), r.err.constData());
    QCOMPARE(bytes_of(out), QByteArray("earlier\n"));
    WindowFixture f;
    f.run("200");
    f.dialogs->file_answers = {data};
    f->btn_export->click();
    QCOMPARE(f.status(), QString("保存文件失败,请尝试使用文本文件或者检查程序是否有读写权限"));
    QCOMPARE(bytes_of(data), QByteArray("earlier data\n"));
    // nothing is left behind beside the files
    QCOMPARE(QDir(disk.dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System),
             (QStringList{"data.txt", "filler", "out.txt"}));
}

// A scan-only file's name with a link planted on it: the link is replaced, its target untouched.
void TestFiles::own_files_never_go_through_links() {
    QTemporaryDir dir;
    const QString target = dir.filePath("precious.txt");
    QVERIFY(write_text_file(target, "precious\n"));
    const QString before = QDir::currentPath();
    QDir::setCurrent(dir.path());
    QVERIFY(QDir().mkdir("sweep"));
    WindowFixture f;
    f->cbx_var_list->setCurrentIndex(0);
    f->txt_var_range->setText("0.2:0.3");
    f->txt_var_times->setText("2");
    f->btn_add->click();
    const QString name = sweep_file_name({"I(λ)"}, {"0.200"});
    QVERIFY(QFile::link(target, name));
    QVERIFY(::mkfifo(QFile::encodeName(sweep_file_name({"I(λ)"}, {"0.300"})).constData(), 0600) ==
            0);
    f->chk_just_sweep->setChecked(true);
    f->txt_sweep_days->setText("5");
    TraceLines trace;
    f->btn_sweep_start->click();  // a FIFO in the way would hold it forever
    const QFileInfo written(name), second(sweep_file_name({"I(λ)"}, {"0.300"}));
    QVERIFY(!written.isSymLink() && written.isFile());
    QVERIFY(second.isFile() && !second.isSymLink());
    QCOMPARE(bytes_of(target), QByteArray("precious\n"));
    QCOMPARE(trace.count("export: "), 2);
    QVERIFY(QString::fromUtf8(bytes_of(name)).contains("日期"));  // the table, in the file itself
    // "sweep" a plain file: the cause is named
    QVERIFY(QDir("sweep").removeRecursively());
    QVERIFY(write_text_file("sweep", "x"));
    f->chk_just_sweep->setChecked(false);
    f->chk_just_sweep->setChecked(true);
    QDir::setCurrent(before);
    QVERIFY2(f.status().contains("sweep不是文件夹"), qPrintable(f.status()));
    QCOMPARE(f.colour(), QString("color:red"));
}

// Neither import opens a FIFO or a device: it would hold the window or never end.
void TestFiles::special_files_are_not_imported() {
    QTemporaryDir dir;
    const QString fifo = dir.filePath("fifo");
    QVERIFY(::mkfifo(QFile::encodeName(fifo).constData(), 0600) == 0);
    for (const QString& file : {fifo, QString("/dev/zero")}) {
        WindowFixture f;
        f.dialogs->file_answers = {file};
        QElapsedTimer t;
        t.start();
        f->btn_import->click();
        QVERIFY(t.elapsed() < 5000);
        QCOMPARE(f.status(), QString("导入数据失败,请检查数据格式"));
        QCOMPARE(f.colour(), QString("color:red"));
        f->history_par_import(file);
        QCOMPARE(f.status(), QString("导入数据失败,请检查数据格式"));
    }
    // a trace line of a huge name is cut
    QStringList lines;
    const auto before = set_msg_sink([&](const QString& l) { lines << l; });
    msg(QString(300, 'n'));
    set_msg_sink(before);
    QCOMPARE(lines.size(), 1);
    QCOMPARE(lines[0], QString(200, 'n') + QStringLiteral("…"));
    QVERIFY(!sweep_file_name({QString("a") + QChar(0) + "b"}, {"1"}).contains(QChar(0)));
}

// "导出" into a FIFO that nobody reads: the window answers soon with the failure text.
void TestFiles::a_fifo_without_reader_is_a_failed_write() {
    QTemporaryDir dir;
    const QString fifo = dir.filePath("fifo");
    QVERIFY(::mkfifo(QFile::encodeName(fifo).constData(), 0600) == 0);
    WindowFixture f;
    f.run("3");
    f.dialogs->file_answers = {fifo};
    QElapsedTimer t;
    t.start();
    f->btn_export->click();
    QVERIFY2(t.elapsed() < 3000, qPrintable(QString::number(t.elapsed())));
    QCOMPARE(f.status(), QString("保存文件失败,请尝试使用文本文件或者检查程序是否有读写权限"));
    struct stat st {};
    QVERIFY(::lstat(QFile::encodeName(fifo).constData(), &st) == 0 && S_ISFIFO(st.st_mode));
    // a reader that goes away after a few bytes: a failed write, and this process goes on
    QProcess reader;
    reader.start("head", {"-c", "10", fifo});
    QVERIFY(reader.waitForStarted());
    QVERIFY(!write_text_file(fifo, QString(1 << 20, 'x')));
    QVERIFY(reader.waitForFinished(10000));
    QCOMPARE(reader.readAllStandardOutput(), QByteArray("xxxxxxxxxx"));
}

// A link planted again and again under a name the program writes: whatever the timing, the
// file written is the name's own and the link's target keeps its bytes.
void TestFiles::own_files_never_write_through_a_planted_link() {
    QTemporaryDir dir;
    const QString target = dir.filePath("precious.txt"), name = dir.filePath("var_a_1.txt");
    write_raw(target, "precious\n");
    std::atomic<bool> done{false};
    std::thread planter([&] {
        const QByteArray t = QFile::encodeName(target), n = QFile::encodeName(name);
        while (!done) {
            ::unlink(n.constData());
            ::symlink(t.constData(), n.constData());
        }
    });
    bool replaced = false;
    for (int k = 0; k < 500; ++k) write_own_file(name, "# table\n", nullptr, &replaced);
    done = true;
    planter.join();
    QCOMPARE(bytes_of(target), QByteArray("precious\n"));
    QVERIFY(write_own_file(name, "# table\n", nullptr, &replaced));
    QCOMPARE(bytes_of(name), QByteArray("# table\n"));
    // a file replaced keeps its permissions
    QVERIFY(QFile(name).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    QVERIFY(write_own_file(name, "# again\n", nullptr, &replaced));
    QCOMPARE(QFile(name).permissions() & 0x7777, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                     QFileDevice::ReadUser |
                                                     QFileDevice::WriteUser);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::System).size(), 2);  // no leftovers
}

// Under a real address-space limit: a million observed days need little more than their
// numbers; files whose rows memory cannot hold are refused with the count that fits, and
// nothing changes.
void TestFiles::big_files_under_a_memory_limit() {
    REQUIRE_MEMORY_LIMITS();
    QTemporaryDir dir;
    const QString observed = dir.filePath("observed.txt"), history = dir.filePath("history.txt");
    {
        QByteArray text = "确诊 治愈 死亡\n";
        text.reserve(21 << 20);
        for (int d = 0; d < 1000000; ++d) text += QByteArray::number(d) + " 2 1\n";
        write_raw(observed, text);
        QByteArray rows = QString(example_history).section('\n', 0, 1).toUtf8() + '\n';
        for (int d = 0; d <= 100000; ++d)
            rows += QByteArray::number(d) + " 0.231 0.200 0.100 0.800 0.000 0.000 1.000 1.000\n";
        write_raw(history, rows);
    }
    WindowFixture f;
    f.run("3");
    {
        const MemoryLimit limit(100 << 20);
        f.dialogs->file_answers = {observed};
        f->btn_import->click();
        QVERIFY2(f.status().startsWith("比较数据的天数太多,内存不够:最多能导入约"),
                 qPrintable(f.status()));
        QCOMPARE(f.colour(), QString("color:red"));
        QVERIFY(f->state.con_num_list.isEmpty());
        const qint64 fit = f.status().section("约", 1).section("天", 0, 0).toLongLong();
        QVERIFY(fit > 1000 && fit < 1000000);
        limit.lower(80 << 20);
        f->history_par_import(history);
        QVERIFY2(f.status().startsWith("参数历史的天数太多,内存不够:最多能推演约"),
                 qPrintable(f.status()));
        QCOMPARE(f->state.day_cnt, 3);
        CHECK_INVARIANTS(f->state);
        limit.lower(260 << 20);
        f.dialogs->file_answers = {observed};
        f->btn_import->click();
        QVERIFY2(!f.status().contains("内存") && !f.status().contains("失败"),
                 qPrintable(f.status()));
    }
    QCOMPARE(f->state.con_num_list.size(), 1000000);
    QCOMPARE(f->state.con_num_list.last(), 999999.0);
    QCOMPARE(f->state.con_increase_list.size(), 999999);
}

// Memory that shrinks while a history is replayed: the replay stops where its next run no
// longer fits, keeps what it replayed and says both why and where.
void TestFiles::replay_when_memory_shrinks() {
    REQUIRE_MEMORY_LIMITS();
    QTemporaryDir dir;
    const QString history = dir.filePath("history.txt");
    QStringList rows;
    for (int d = 0; d <= 3000; ++d)
        rows << QString("%1 0.200 0.100 0.800 0.000 0.000 1.000 1.000").arg(0.2 + d % 2 * 0.01);
    QVERIFY(write_text_file(history, history_with(rows)));
    WindowFixture f;
    const MemoryLimit limit(1 << 30);
    // nothing left beyond the window's reserve
    const SqueezeWhen squeeze(limit, 64 << 20, [&] { return f->state.day_cnt >= 1000; });
    f->history_par_import(history);
    QVERIFY(squeeze.done);
    const int day = f->state.day_cnt;
    QVERIFY2(day >= 1000 && day < 3000, qPrintable(QString::number(day)));
    QVERIFY2(f.status().startsWith("推演天数太多,内存不够:最多还能推演约0天 / "
                                   "参数历史未导入完:推演在第" +
                                   QString::number(day) + "天停止,文件记录到第3000天;"),
             qPrintable(f.status()));
    QCOMPARE(f.colour(), QString("color:red"));
    QVERIFY(f->state.is_stop);
    CHECK_INVARIANTS(f->state);
}

void TestFiles::degenerate_error_reports() {
    QCOMPARE(fmt_fixed(std::nan(""), 2), QString("nan"));
    QCOMPARE(fmt_fixed(-std::nan(""), 2), QString("nan"));
    QCOMPARE(fmt_fixed(1.0 / 0.0, 4), QString("inf"));
    QCOMPARE(fmt_fixed(-1.0 / 0.0, 1), QString("-inf"));
    // observed data all zero: the relative error divides by zero
    WindowFixture f;
    f->state.con_num_list = {0, 0, 0, 0};
    f->state.cure_num_list = {0, 0, 0, 0};
    f->state.death_num_list = {0, 0, 0, 0};
    f.run("3");
    f->txt_sweep_days->setText("3");
    f->btn_quick_diff->click();
    // every observed value equal: R² has no spread to compare with
    QCOMPARE(f.status(),
             QString("最近共3天,根据权重:[1.0, 1.0, 1.0, 0.0, 1.0] 计算的权重误差为:13.13 "
                     "权重严重度为:6.9 相对误差:1.0000 R^2:-inf  / 综合:4天,相对误差:"
                     "1.0000 R^2:-inf"));
}

// Child processes: the files made under another locale; a write as another user.
static int child_main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (QByteArray(argv[1]) == "--child-write-big") {
        std::signal(SIGXFSZ, SIG_IGN);
        const bool ok = write_text_file(QString::fromLocal8Bit(argv[2]), QString(100000, 'x'));
        std::printf("%s\n", ok ? "written" : "not written");
        return 0;
    }
    if (QByteArray(argv[1]) == "--child-write") {
        const bool ok = write_text_file(QString::fromLocal8Bit(argv[2]), "# in place\n");
        std::printf("%s\n", ok ? "written" : "not written");
        return 0;
    }
    std::printf("codec %s\n", file_codec()->name().constData());
    const QStringList status = make_every_kind(QString::fromLocal8Bit(argv[2]));
    std::printf("status %s\n", status.join('|').toUtf8().constData());
    return 0;
}

int main(int argc, char** argv) {
    if (argc > 2 && QByteArray(argv[1]).startsWith("--child-")) return child_main(argc, argv);
    QApplication app(argc, argv);
    TestFiles t;
    return QTest::qExec(&t, argc, argv);
}

#include "test_files.moc"
