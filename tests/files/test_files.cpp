#include <pwd.h>
#include <qcustomplot.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QDirIterator>
#include <QStandardPaths>
#include <QtTest>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <thread>
#include <tuple>

#include "chart/chart_canvas.h"
#include "common/file_helpers.h"
#include "common/memory_limit.h"
#include "common/record_difference.h"
#include "common/run_program.h"
#include "common/text_format.h"
#include "common/window_fixture.h"
#include "files/history_file.h"
#include "files/number_table.h"
#include "files/text_file.h"
#include "sweep/grid.h"
#include "sweep/sweep_state.h"

namespace {}  // namespace

class TestFiles : public QObject {
    Q_OBJECT

  private slots:

    void data_export_example();
    void data_export_columns_and_names();
    void data_export_failures();

    void history_export_example();
    void file_dialogs_data();
    void file_dialogs();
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
    void links_in_shared_folders_data();
    void links_in_shared_folders();
    void names_as_long_as_a_folder_takes_data();
    void names_as_long_as_a_folder_takes();
    void writes_leave_signal_actions_as_they_were();
};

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
                     "文本文件 (*.txt);;CSV文件 (*.csv)"));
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
    QCOMPARE(f.dialogs->calls.last(),
             QString("save|导出参数(每日的速率与初始人群)|文本文件 (*.txt)"));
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
    QCOMPARE(f->state.shelf_rato_list.toVector(), (QVector<double>{0, 0, 0, 0, 0.7, 0.7}));
    QVERIFY(f->state.con_num_list.isEmpty());
    QCOMPARE(f->windowTitle(), QString("Corvane Simulator"));
    QVERIFY(f->state.is_stop && !f->first_not_reset);
    QVERIFY(f->show_chart);
    QCOMPARE(f.dialogs->calls.last(), QString("open|导入历史参数数据|文本文件 (*.txt);;"));
    // the same as the run that was exported
    WindowFixture direct;
    direct.run("3");
    direct->chk_shelf->setChecked(true);
    direct.run("2");
    QCOMPARE(record_difference(f->state, direct->state), QString());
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
    const auto near = [](const auto& a, const auto& b, const QString& name) {
        for (int d = 0; d <= 60; ++d)
            QVERIFY2(std::fabs(a[d] - b[d]) < 5e-4,
                     qPrintable(QString("%1 day %2").arg(name).arg(d)));
    };
    const auto a = f->state.value_series(), b = g->state.value_series();
    for (size_t k = 0; k < a.size(); ++k) near(*a[k], *b[k], QString("series %1").arg(k));
    const auto ra = f->state.rate_series(), rb = g->state.rate_series();
    for (size_t k = 0; k < ra.size(); ++k) near(*ra[k], *rb[k], QString("rate %1").arg(k));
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
    f.settle();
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

// The first of a dialog's filters that shows a file of that name, or -1.
int filter_showing(const QString& filters, const QString& name) {
    const QStringList each = filters.split(";;");
    for (int k = 0; k < each.size(); ++k) {
        const QString f = each[k];
        const int open = f.lastIndexOf('('), close = f.lastIndexOf(')');
        if (open < 0 || close < open) continue;
        if (QDir::match(f.mid(open + 1, close - open - 1).split(' ', Qt::SkipEmptyParts), name))
            return k;
    }
    return -1;
}

}  // namespace

void TestFiles::file_dialogs_data() {
    QTest::addColumn<bool>("english");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("filters");
    QTest::addColumn<QStringList>("first_shows");  // what the filter the dialog opens on shows
    QTest::addColumn<QString>("answer");           // the name chosen, "" cancels
    QTest::addColumn<QByteArray>("written");       // the start of the file written
    const QStringList read = {"obs.txt", "cases.csv", "cases.tsv"};
    const QByteArray csv = "日期,潜伏人数,感染人数,治愈人数,死亡人数\n0,10.000,0.000,0.000,0.000\n";
    QTest::newRow("import")
        << false << "import"
        << "导入数据,格式 确诊人数 治愈人数 死亡人数"
        << "数据文件 (*.txt *.csv *.tsv);;文本文件 (*.txt);;表格 (*.csv *.tsv);;所有文件 (*)"
        << read << "" << QByteArray();
    QTest::newRow("import, English")
        << true << "import"
        << "Import data, columns: confirmed, healed, dead"
        << "Data files (*.txt *.csv *.tsv);;Text files (*.txt);;Tables (*.csv *.tsv);;All files (*)"
        << read << "" << QByteArray();
    QTest::newRow("export as CSV") << false << "export"
                                   << "数据保存:(日期   潜伏人数  感染人数  治愈人数  死亡人数 )"
                                   << "文本文件 (*.txt);;CSV文件 (*.csv)"
                                   << QStringList{"export_data.txt"} << "data.csv" << csv;
    QTest::newRow("export as CSV, English")
        << true << "export"
        << "Save data: (date   exposed  infective  healed  dead )"
        << "Text files (*.txt);;CSV files (*.csv)" << QStringList{"export_data.txt"} << "data.csv"
        << csv;
    QTest::newRow("rates") << false << "rates"
                           << "导出参数(每日的速率与初始人群)"
                           << "文本文件 (*.txt)" << QStringList{"rates.txt"} << "rates.txt"
                           << QByteArray(example_history);
    QTest::newRow("rates, English") << true << "rates"
                                    << "Save the rates of every day and the start population"
                                    << "Text files (*.txt)" << QStringList{"rates.txt"}
                                    << "rates.txt" << QByteArray(example_history);
}

// Each file dialog says what it reads or writes in words, in the language in force, and opens
// on a filter that shows the files it takes; the name chosen is shown by one of its filters and
// gets what its ending promises. The rates' file is the same in either language.
void TestFiles::file_dialogs() {
    QFETCH(bool, english);
    QFETCH(QString, button);
    QFETCH(QString, caption);
    QFETCH(QString, filters);
    QFETCH(QStringList, first_shows);
    QFETCH(QString, answer);
    QFETCH(QByteArray, written);
    WindowFixture f;
    const InEnglish language(f.w.get(), english);
    f.run("3");
    f->chk_shelf->setChecked(true);
    f.run("2");
    QTemporaryDir dir;
    const QString path = answer.isEmpty() ? QString() : dir.filePath(answer);
    f.dialogs->file_answers = {path};
    const int asked = f.dialogs->calls.size();
    (button == "import"   ? f->btn_import
     : button == "export" ? f->btn_export
                          : f->btn_sweep_export)
        ->click();
    QCOMPARE(f.dialogs->calls.size(), asked + 1);
    const QStringList call = f.dialogs->calls.last().split('|');
    QCOMPARE(call.value(0), QString(button == "import" ? "open" : "save"));
    QCOMPARE(call.value(1), caption);
    QCOMPARE(call.value(2), filters);
    for (const QString& name : first_shows)
        QVERIFY2(filter_showing(filters, name) == 0, qPrintable(name));
    if (path.isEmpty()) return;
    QVERIFY(filter_showing(filters, answer) >= 0);
    QVERIFY2(bytes_of(path).startsWith(written), bytes_of(path).left(80).constData());
}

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
    // the command line's standard error speaks the locale's encoding, as its output does: a
    // history whose number cell holds a Chinese word is refused with that word quoted
    write_raw(dir.filePath("bad.txt"),
              iconv(QString(example_history).replace("0.231 0.200", "甲 0.200").toUtf8(), "UTF-8",
                    "GB18030"));
    QProcess cli;
    cli.setProcessEnvironment(env);
    cli.start(CORVANE_PROGRAM, {"--replay", dir.filePath("bad.txt")});
    QVERIFY(cli.waitForFinished(60000));
    QCOMPARE(cli.exitCode(), 2);
    const QByteArray err = cli.readAllStandardError();
    QVERIFY2(!err.contains("甲"), err.constData());  // no UTF-8 bytes
    QVERIFY2(iconv(err, "GB18030", "UTF-8").contains("\"甲\" is not a number"), err.constData());
    cli.start(CORVANE_PROGRAM, {"--help"});
    QVERIFY(cli.waitForFinished(60000));
    const QByteArray help = cli.readAllStandardOutput();
    QVERIFY2(!help.contains("导入参数"), help.constData());
    QVERIFY(iconv(help, "GB18030", "UTF-8").contains("(as \"导入参数\" does)"));
    // a name in the locale's encoding ("中文.txt" in GB18030) is taken as given, and a UTF-8
    // table (as the program's own CSV export is) read as UTF-8, its column named in GB18030
    const QByteArray gb_name = QFile::encodeName(dir.path()) + "/\326\320\316\304.txt";
    {
        QFile f;
        FILE* raw = std::fopen(gb_name.constData(), "w");
        QVERIFY(raw && f.open(raw, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle));
        f.write(QByteArray(example_history));
    }
    write_raw(dir.filePath("h.txt"), example_history);
    write_raw(dir.filePath("utf8.csv"),
              "date,地区,total_cases\n2020-03-01,甲,1\n2020-03-02,甲,3\n");
    cli.start("/bin/sh", {"-c", "exec \"$0\" --replay \"$1$(printf '/\\326\\320\\316\\304.txt')\"",
                          CORVANE_PROGRAM, dir.path()});
    QVERIFY(cli.waitForFinished(60000));
    QVERIFY2(cli.exitCode() == 0, cli.readAllStandardError().constData());
    QVERIFY(iconv(cli.readAllStandardOutput(), "GB18030", "UTF-8").startsWith("#  日期"));
    cli.start(
        "/bin/sh",
        {"-c",
         "exec \"$0\" --replay \"$1\" --observed \"$2\" --map date=date,confirmed=total_cases "
         "--key \"$(printf '\\265\\330\\307\\370=\\274\\327')\"",
         CORVANE_PROGRAM, dir.filePath("h.txt"), dir.filePath("utf8.csv")});
    QVERIFY(cli.waitForFinished(60000));
    const QByteArray said = cli.readAllStandardError();
    QVERIFY2(cli.exitCode() == 0, iconv(said, "GB18030", "UTF-8").constData());
    QVERIFY(iconv(cli.readAllStandardOutput(), "GB18030", "UTF-8").contains("综合:2天"));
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
    f.settle();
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

namespace {
// Every entry under a folder, a link with its target, so that any entry made, removed or
// replaced shows.
QStringList tree_of(const QString& root) {
    QStringList entries;
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QFileInfo info = it.fileInfo();
        entries << QDir(root).relativeFilePath(path) +
                       (info.isSymLink() ? " -> " + info.symLinkTarget() : QString());
    }
    entries.sort();
    return entries;
}

// A link made by the account named: root's by this process, another's by that account itself
// through setpriv, as a user of the machine makes one.
bool make_link(const QString& maker, const QString& target, const QString& link) {
    if (maker == "root")
        return ::symlink(QFile::encodeName(target).constData(),
                         QFile::encodeName(link).constData()) == 0;
    QProcess p;
    p.start("setpriv",
            {"--reuid=" + maker, "--regid=nogroup", "--clear-groups", "ln", "-s", target, link});
    return p.waitForFinished(30000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}
}  // namespace

void TestFiles::links_in_shared_folders_data() {
    QTest::addColumn<QStringList>("links");  // "MAKER LINK TARGET", in the test's folder
    QTest::addColumn<QString>("name");       // given to --export
    QTest::addColumn<QString>("written");    // the file the table goes to, where followed
    QTest::addColumn<QString>("refusal");    // how the name meets the link not followed
    QTest::newRow("another's link in a shared folder")
        << QStringList{"nobody shared/planted precious.txt"} << "shared/planted"
        << ""
        << "is";
    QTest::newRow("own link in a shared folder")
        << QStringList{"root shared/mine precious.txt"} << "shared/mine"
        << "precious.txt"
        << "";
    QTest::newRow("another's link in their ordinary folder")
        << QStringList{"nobody theirs/link precious.txt"} << "theirs/link"
        << "precious.txt"
        << "";
    QTest::newRow("another's link in a folder open to all, not sticky")
        << QStringList{"nobody open/link precious.txt"} << "open/link"
        << "precious.txt"
        << "";
    QTest::newRow("the folder owner's link in their shared folder")
        << QStringList{"nobody their_shared/link precious.txt"} << "their_shared/link"
        << "precious.txt"
        << "";
    QTest::newRow("own link to another's in a shared folder")
        << QStringList{"nobody shared/planted precious.txt", "root shared/mine shared/planted"}
        << "shared/mine"
        << ""
        << "leads through";
    QTest::newRow("another's link in a shared folder to an own one")
        << QStringList{"root mine precious.txt", "nobody shared/planted mine"} << "shared/planted"
        << ""
        << "is";
    QTest::newRow("another's folder link in a shared folder on the way")
        << QStringList{"nobody shared/folder real"} << "shared/folder/new.txt"
        << ""
        << "leads through";
    QTest::newRow("own folder link in a shared folder, a new file")
        << QStringList{"root shared/folder real"} << "shared/folder/new.txt"
        << "real/new.txt"
        << "";
    QTest::newRow("own links in a chain")
        << QStringList{"root shared/a shared/b", "root shared/b precious.txt"} << "shared/a"
        << "precious.txt"
        << "";
}

// Links as a user meets them on the command line: one that another user made in a folder that
// is sticky and that others may write, as /tmp, is not followed (anywhere on the way), and
// nothing is written; every other link is followed as the kernel's protected_symlinks would.
void TestFiles::links_in_shared_folders() {
    QFETCH(QStringList, links);
    QFETCH(QString, name);
    QFETCH(QString, written);
    QFETCH(QString, refusal);
    if (geteuid() != 0) QSKIP("links of another account are made as nobody, which needs root");
    const passwd* nobody = ::getpwnam("nobody");
    if (!nobody || QStandardPaths::findExecutable("setpriv").isEmpty())
        QSKIP("no account nobody or no setpriv: no link of another account can be made");
    QTemporaryDir dir;
    const auto at = [&dir](const QString& path) { return dir.filePath(path); };
    QVERIFY(::chmod(QFile::encodeName(dir.path()).constData(), 0755) == 0);
    // /tmp's kind (root's, sticky, open to all), one open to all but not sticky, another
    // user's own, another user's sticky one, and an ordinary one of root's
    const struct {
        const char* name;
        mode_t mode;
        uid_t uid;
        gid_t gid;
    } folders[] = {{"shared", 01777, 0, 0},
                   {"open", 0777, 0, 0},
                   {"theirs", 0755, nobody->pw_uid, nobody->pw_gid},
                   {"their_shared", 01777, nobody->pw_uid, nobody->pw_gid},
                   {"real", 0755, 0, 0}};
    for (const auto& f : folders) {
        QVERIFY(QDir(dir.path()).mkdir(f.name));
        const QByteArray path = QFile::encodeName(at(f.name));
        QVERIFY(::chmod(path.constData(), f.mode) == 0);
        QVERIFY(::chown(path.constData(), f.uid, f.gid) == 0);
    }
    write_raw(at("precious.txt"), "precious\n");
    write_raw(at("h.txt"), example_history);
    for (const QString& link : links) {
        const QStringList w = link.split(' ');
        QVERIFY2(make_link(w[0], at(w[2]), at(w[1])), qPrintable(link));
    }
    const QStringList before = tree_of(dir.path());
    const QString export_to = at(name);
    const Run r = run_corvane({"--replay", at("h.txt"), "--export", export_to});
    if (refusal.isEmpty()) {
        QVERIFY2(r.status == 0 && r.err.isEmpty(), r.err.constData());
        QCOMPARE(bytes_of(at(written)), run_corvane({"--replay", at("h.txt")}).out);
        QStringList expected = before;
        if (!expected.contains(written)) expected << written;
        expected.sort();
        QCOMPARE(tree_of(dir.path()), expected);  // the links as they were, nothing left over
        return;
    }
    QCOMPARE(r.status, 2);
    QCOMPARE(QString::fromUtf8(r.err),
             "corvane: " + export_to + ": " + refusal +
                 " a link in a folder others may write (sticky), made by another user; it is "
                 "not followed (no file was written)\n");
    QCOMPARE(bytes_of(at("precious.txt")), QByteArray("precious\n"));
    QCOMPARE(tree_of(dir.path()), before);
    // the writer tells its callers so
    WriteFault fault = WriteFault::none;
    errno = 0;
    QVERIFY(!write_text_file(export_to, "x\n", nullptr, &fault));
    const int error = errno;
    QCOMPARE(error, EACCES);
    QVERIFY(fault ==
            (refusal == "is" ? WriteFault::foreign_link : WriteFault::foreign_link_on_path));
    QCOMPARE(tree_of(dir.path()), before);
    // the window's 导出 says why, in the status line, and writes nothing either
    WindowFixture w;
    w.run("3");
    w.dialogs->file_answers = {export_to};
    w->btn_export->click();
    QCOMPARE(
        w.status(),
        QString("保存文件失败:该文件名是其他用户在共享文件夹中建立的链接,为安全起见不跟随写入"));
    QCOMPARE(tree_of(dir.path()), before);
    QCOMPARE(bytes_of(at("precious.txt")), QByteArray("precious\n"));
}

void TestFiles::names_as_long_as_a_folder_takes_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("existing");
    const QString chinese = QString("名").repeated(82) + "aaaaa.txt";  // 3 bytes a character
    QTest::newRow("255 bytes, new") << QString(251, 'a') + ".txt" << false;
    QTest::newRow("255 bytes of Chinese, new") << chinese << false;
    QTest::newRow("255 bytes of Chinese, replaced") << chinese << true;
}

// A name as long as the folder takes (255 bytes) leaves no room for a temporary name made of
// it and more: the export and an own file are written all the same, with nothing left beside.
void TestFiles::names_as_long_as_a_folder_takes() {
    QFETCH(QString, name);
    QFETCH(bool, existing);
    QCOMPARE(QFile::encodeName(name).size(), 255);
    QTemporaryDir dir, own;
    if (::pathconf(QFile::encodeName(dir.path()).constData(), _PC_NAME_MAX) != 255)
        QSKIP("the temporary folder's file system does not take names of 255 bytes");
    write_raw(dir.filePath("h.txt"), example_history);
    const QString path = dir.filePath(name);
    if (existing) write_raw(path, "earlier\n");
    const Run r = run_corvane({"--replay", dir.filePath("h.txt"), "--export", path});
    QVERIFY2(r.status == 0 && r.err.isEmpty(), r.err.constData());
    QCOMPARE(bytes_of(path), run_corvane({"--replay", dir.filePath("h.txt")}).out);
    QStringList expected{"h.txt", name};
    expected.sort();
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System), expected);
    const QString mine = own.filePath(name);
    if (existing) write_raw(mine, "earlier\n");
    bool replaced = true;
    QVERIFY(write_own_file(mine, "# table\n", nullptr, &replaced));
    QVERIFY(!replaced);
    QCOMPARE(bytes_of(mine), QByteArray("# table\n"));
    QCOMPARE(QDir(own.path()).entryList(QDir::Files | QDir::Hidden | QDir::System),
             QStringList{name});
}

namespace {
extern "C" void take_signal(int) {}
}  // namespace

// The writer takes over, while its temporary file exists, only the signals left to their
// default action, and gives each back as it found it: a written file, an own file, a failed
// write.
void TestFiles::writes_leave_signal_actions_as_they_were() {
    struct sigaction dfl {
    }, ign{}, handled{};
    dfl.sa_handler = SIG_DFL;
    ign.sa_handler = SIG_IGN;
    handled.sa_handler = take_signal;
    const int signals_set[] = {SIGINT, SIGHUP, SIGTERM};
    const struct sigaction* actions[] = {&dfl, &ign, &handled};
    struct sigaction saved[3], after[3];
    for (int k = 0; k < 3; ++k) QVERIFY(::sigaction(signals_set[k], actions[k], &saved[k]) == 0);
    QTemporaryDir dir;
    const bool written = write_text_file(dir.filePath("a.txt"), "a\n");
    bool replaced = false;
    const bool own = write_own_file(dir.filePath("b.txt"), "b\n", nullptr, &replaced);
    bool failed = false;
    {
        FileSizeLimit full(64);  // the temporary file is made, its write fails
        failed = !write_text_file(dir.filePath("c.txt"), QString(10000, 'x'));
    }
    for (int k = 0; k < 3; ++k) {
        QVERIFY(::sigaction(signals_set[k], nullptr, &after[k]) == 0);
        QVERIFY(::sigaction(signals_set[k], &saved[k], nullptr) == 0);
    }
    QVERIFY(written && own && failed);
    QVERIFY(after[0].sa_handler == SIG_DFL);
    QVERIFY(after[1].sa_handler == SIG_IGN);
    QVERIFY(after[2].sa_handler == take_signal);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System),
             (QStringList{"a.txt", "b.txt"}));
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
