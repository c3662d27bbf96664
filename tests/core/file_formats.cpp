/*
 * Checks how the program's files are read and written, mostly against texts and bytes written out
 * by hand. Qt Test runs the slots in order, and a slot with a `_data` partner runs once for each
 * row that partner adds. Files are made in temporary folders that go when the test ends. A full
 * disk and scarce memory are imitated by limits on the whole process, which hold as long as their
 * guard objects live, so the scope of a guard decides which steps run under it.
 */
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

#include "sweep/fit_report.h"

#include "common/file_helpers.h"
#include "common/memory_limit.h"
#include "common/text_format.h"
#include "files/dialog_start.h"
#include "files/history_file.h"
#include "files/number_table.h"
#include "files/shard_file.h"
#include "files/sweep_records.h"
#include "files/text_file.h"
#include "sweep/grid.h"
#include "sweep/sweep_state.h"

// The files: numeric tables, the history header and its runs, text in the locale's encoding, safe
// writes.

class TestFileFormats : public QObject {
    Q_OBJECT

  private slots:
    // Qt Test finds the partner by its name: the slot's own with `_data` behind it. Renaming one
    // without the other leaves the test without its rows.
    void table_reading_data();
    void table_reading();
    void dialog_start_path_data();
    void dialog_start_path();
    void fit_report_as_written();
    void table_writing();
    void history_header_data();
    void history_header();
    void runs_of_equal_rates_data();
    void runs_of_equal_rates();
    void chinese_text_round_trip();
    void failed_writes_keep_the_earlier_file();
    void replaced_files_keep_mode_and_owner();
    void merge_holds_no_records();
};

// The temporary folder's path is known only at run time, so the rows write HERE and GONE and the
// test puts real paths in their place.
void TestFileFormats::dialog_start_path_data() {
    QTest::addColumn<QString>("chosen");  // the file chosen last: "" none, in HERE or in GONE
    QTest::addColumn<QString>("name");    // the dialog's default name
    QTest::addColumn<QString>("start");
    QTest::newRow("nothing chosen yet") << ""
                                        << "export_data.txt"
                                        << "export_data.txt";
    QTest::newRow("nothing chosen, no name") << ""
                                             << ""
                                             << "";
    QTest::newRow("the name in the folder last used") << "HERE/run.txt"
                                                      << "export_data.txt"
                                                      << "HERE/export_data.txt";
    QTest::newRow("no name: the folder alone") << "HERE/run.txt"
                                               << ""
                                               << "HERE";
    // Only the last part of the default name is kept: "sub/fit_result.csv" becomes
    // "fit_result.csv" in the folder last used.
    QTest::newRow("a name's own folder gives way") << "HERE/run.txt"
                                                   << "sub/fit_result.csv"
                                                   << "HERE/fit_result.csv";
    QTest::newRow("the folder is gone") << "GONE/run.txt"
                                        << "figure.png"
                                        << "figure.png";
    // The folder of "HERE/run.txt/x" would be "HERE/run.txt", which exists but is a plain file, so
    // the name stands alone as if the folder were gone.
    QTest::newRow("a file is no folder") << "HERE/run.txt/x"
                                         << "figure.png"
                                         << "figure.png";
}

// A dialog starts at its default name in the folder of the file chosen last, where that folder
// still is one.
void TestFileFormats::dialog_start_path() {
    QFETCH(QString, chosen);
    QFETCH(QString, name);
    QFETCH(QString, start);
    QTemporaryDir dir;
    const QString here = dir.filePath("chosen");
    QVERIFY(QDir().mkpath(here));
    QFile file(here + "/run.txt");  // a file where the last row's folder would be
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    // Takes its text by value because replace() changes it in place. The folder "gone" is never
    // created, which is what makes it gone.
    const auto placed = [&](QString path) {
        return path.replace("HERE", here).replace("GONE", dir.filePath("gone"));
    };
    const QString folder = folder_of(placed(chosen));
    // folder_of() names a folder even for a path whose folder does not exist; it is dialog_start()
    // that has to drop it.
    QCOMPARE(folder.isEmpty(), chosen.isEmpty());
    QCOMPARE(dialog_start(folder, name), placed(start));
}

void TestFileFormats::table_reading_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("min_columns");
    QTest::addColumn<int>("min_rows");
    QTest::addColumn<int>("max_rows");
    QTest::addColumn<int>("rows");        // -1: refused
    QTest::addColumn<int>("error_line");  // when refused
    // An upper bound that none of the texts comes near, for the rows that do not test the limit.
    const int any = 1000;
    QTest::newRow("plain") << "title\n1 2 3\n4 5 6\n" << 3 << 2 << any << 2 << 0;
    // Six lines give two rows: the title, the empty line, the line of blanks and the line with
    // only a comment count for nothing.
    QTest::newRow("comments, blanks, tabs, CRLF")
        << "t\r\n1\t2  3 # note\r\n\r\n   \n# only a comment\n4 5 6\r\n"
        << 3 << 2 << any << 2 << 0;
    QTest::newRow("signs, points, exponents") << "t\n-1 +2.5 3e2\n.5 5. -1E-3\n"
                                              << 3 << 2 << any << 2 << 0;
    QTest::newRow("unequal rows") << "t\n1 2 3\n4 5 6 7\n" << 3 << 2 << any << -1 << 3;
    QTest::newRow("too few columns") << "t\n1 2\n3 4\n" << 3 << 2 << any << -1 << 2;
    QTest::newRow("too few rows") << "t\n1 2 3\n" << 3 << 2 << any << -1 << 3;
    QTest::newRow("not a number") << "t\n1 2 3\n4 x 6\n" << 3 << 2 << any << -1 << 3;
    // The first line is skipped without being looked at, so two lines of good numbers yield one
    // row.
    QTest::newRow("first line is skipped whatever it holds") << "1 2 3\n4 5 6\n"
                                                             << 3 << 1 << any << 1 << 0;
    QTest::newRow("empty") << "" << 3 << 1 << any << -1 << 1;
    QTest::newRow("no line break at the end") << "t\n1 2 3\n4 5 6" << 3 << 2 << any << 2 << 0;
    // The limit counts rows and not lines, so a comment after the last allowed row does no harm.
    QTest::newRow("as many rows as allowed") << "t\n1 2 3\n4 5 6\n# end\n" << 3 << 2 << 2 << 2 << 0;
    QTest::newRow("one row more than allowed") << "t\n1 2 3\n4 5 6\n7 8 9\n"
                                               << 3 << 2 << 2 << -1 << 4;
    // a line without breaks is not held whole; a comment of any length is read past
    const QString long_numbers = QString("1 ").repeated(TableReader::max_line / 2 + 1);
    // Half the limit, rounded down, plus one pairs of two characters come to at least one
    // character more than the limit, whether it is odd or even.
    QTest::newRow("a line of numbers too long") << "t\n1 2 3\n" + long_numbers + "\n"
                                                << 1 << 1 << any << -1 << 3;
    QTest::newRow("a comment longer than a line may be")
        << "t\n1 2 3 #" + long_numbers + "\n4 5 6\n"
        << 3 << 2 << any << 2 << 0;
    // Three such runs of blanks make a line about one and a half times the limit, so blanks must
    // not count in full towards it.
    const QString wide = QString(TableReader::max_line / 2, ' ');
    QTest::newRow("a wide layout is no long line")
        << "t\n" + wide + "1" + wide + "2\t\t3" + wide + "\n4 5 6\n" + wide + "\n"
        << 3 << 2 << any << 2 << 0;
}

// The same table whether the text comes whole or cut into pieces anywhere, even inside a
// "\r\n" or a number.
void TestFileFormats::table_reading() {
    QFETCH(QString, text);
    QFETCH(int, min_columns);
    QFETCH(int, min_rows);
    QFETCH(int, max_rows);
    QFETCH(int, rows);
    QFETCH(int, error_line);
    // The leading 1 is the number of lines skipped before the numbers.
    TableReader whole(1, min_columns, min_rows, max_rows);
    whole.feed(text);
    const TableRead t = whole.finish();
    if (rows < 0) {
        QVERIFY(!t.ok());
        QCOMPARE(t.error_line, error_line);
        QVERIFY(!t.error.isEmpty());
        // A refused table hands out nothing, not even the rows read before the error.
        QVERIFY(t.columns.isEmpty() && t.rows == 0);
        // The flag and the message must agree in both directions: for any other error both sides
        // are false.
        QCOMPARE(t.too_many_rows, t.error.startsWith("too many rows"));
    } else {
        QVERIFY2(t.ok(), qPrintable(t.error));
        QCOMPARE(t.rows, rows);
        for (const auto& c : t.columns) QCOMPARE(c.size(), rows);
    }
    // Pieces of one character part each "\r" from its "\n" and each digit from the next; 2 and 7
    // put the cuts elsewhere.
    for (const int piece : {1, 2, 7}) {
        TableReader cut(1, min_columns, min_rows, max_rows);
        for (int i = 0; i < text.size(); i += piece) cut.feed(QStringView(text).mid(i, piece));
        const TableRead c = cut.finish();
        // Compared with the whole reading and not with the data row, so the messages and the
        // numbers themselves must match too.
        QCOMPARE(c.error_line, t.error_line);
        QCOMPARE(c.error, t.error);
        QCOMPARE(c.columns, t.columns);
    }
}

// The fit's results as a person reads them and as a spreadsheet takes them, written out by hand:
// a refined Poisson fit with its start, the ranges table beside it; a cell holding a comma or a
// quote is quoted, its quote doubled.
void TestFileFormats::fit_report_as_written() {
    FitSummary s;
    s.model = ErrorModel::poisson;
    // Names and values pair up by position, here and in the refined values.
    s.names = QStringList{"I(λ)", "R(γ)"};
    s.grid_values = {0.3, 0.1};
    s.grid_error = 123.4567;
    // The report lines give these values three decimals, so 0.2995 is expected as 0.299, while the
    // ranges table prints its own cells as they are.
    s.refined_values = std::vector<double>{0.2995, 0.1004};
    s.refined_error = 120.0;
    s.evaluations = 812;
    s.start = FitSummary::Start{25.0, 3000.0, 0.3};
    s.fitted_days = 60;
    s.held_out.days = 10;
    s.held_out.negative_log_likelihood = 45.25;
    // The relative error is expected as 0.0123: this line shows four decimals where most numbers
    // have three.
    s.held_out.relative = 0.01234;
    const std::vector<FitReportRow> rows = fit_report(s);
    const ReportTable table{{"变量", "最优", "下限", "上限"},
                            {{"I(λ)", "0.2995", "0.2990", "0.3001"}, {"a \"b\", c", "1", "", ""}}};
    const QString lines =
        "误差模型: 泊松\n"
        "扫描最优点: I(λ) 0.300, R(γ) 0.100\n"
        "扫描最优点的−log L: 123.457\n"
        "精细拟合点: I(λ) 0.299, R(γ) 0.100\n"
        "精细拟合点的−log L: 120.000\n"
        "评估次数: 812\n"
        "起始E+I: 25.000\n"
        "有效N: 3000.000\n"
        "有效比例: 0.3\n"
        "拟合天数: 60\n"
        "检验天数: 10\n"
        "检验日的−log L: 45.250\n"
        "检验日的相对误差: 0.0123\n";
    // With an empty table the text ends after the last line, without the blank line that otherwise
    // parts the two.
    QCOMPARE(report_text(rows, {}), lines);
    // The text form parts cells by tabs and leaves commas and quotes as they are. Empty cells keep
    // their tabs, so the columns still line up.
    QCOMPARE(report_text(rows, table), lines +
                                           "\n变量\t最优\t下限\t上限\n"
                                           "I(λ)\t0.2995\t0.2990\t0.3001\n"
                                           "a \"b\", c\t1\t\t\n");
    // Only cells that need quotes get them: `a "b", c` becomes `"a ""b"", c"`, and the parameter
    // list is quoted for its comma. Empty cells stay bare between their commas.
    QCOMPARE(report_csv(rows, table), QString("误差模型,泊松\n"
                                              "扫描最优点,\"I(λ) 0.300, R(γ) 0.100\"\n"
                                              "扫描最优点的−log L,123.457\n"
                                              "精细拟合点,\"I(λ) 0.299, R(γ) 0.100\"\n"
                                              "精细拟合点的−log L,120.000\n"
                                              "评估次数,812\n"
                                              "起始E+I,25.000\n"
                                              "有效N,3000.000\n"
                                              "有效比例,0.3\n"
                                              "拟合天数,60\n"
                                              "检验天数,10\n"
                                              "检验日的−log L,45.250\n"
                                              "检验日的相对误差,0.0123\n"
                                              "\n变量,最优,下限,上限\n"
                                              "I(λ),0.2995,0.2990,0.3001\n"
                                              "\"a \"\"b\"\", c\",1,,\n"));
    // the weighted error names itself; nothing refined, nothing held out: no lines for them
    FitSummary w;
    // The model is left at its default, which reports as the weighted error. The label of the
    // grid's error changes with it, from −log L to the weighted error.
    w.names = QStringList{"I(λ)"};
    w.grid_values = {0.25};
    w.grid_error = 7;
    w.fitted_days = 30;
    QCOMPARE(report_text(fit_report(w), {}), QString("误差模型: 加权误差\n"
                                                     "扫描最优点: I(λ) 0.250\n"
                                                     "扫描最优点的权重误差: 7.000\n"
                                                     "拟合天数: 30\n"));
}

// Each name gets a "# " line of its own. Two blanks part the cells and one ends the row. A small
// negative value keeps its sign when rounded, so -0.0004 reads "-0.000", and 12.3456 reads
// "12.346".
void TestFileFormats::table_writing() {
    const QVector<double> days = {0, 1}, values = {-0.0004, 12.3456};
    QCOMPARE(write_number_table({"a", "b"}, {&days, &values}, {CellForm::whole, CellForm::fixed3},
                                "  ", " "),
             QString("# a\n# b\n0  -0.000 \n1  12.346 \n"));
}

void TestFileFormats::history_header_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<QStringList>("values");  // empty: refused
    // The values stay text, so "0.000" and "0" are different answers and a header's own spelling
    // must come back unchanged.
    const QStringList six = {"10000", "9990", "10", "0.000", "0", "0"};
    QTest::newRow("written form") << "# total:10000;easy_infect:9990;dog_num:10;wolf_num:0.000;"
                                     "lion_num:0;death_num:0"
                                  << six;
    // The place of a value decides what it is; the keys are not compared with anything.
    QTest::newRow("misspelt keys")
        << "# totl:10000;easy:9990;dg:10;wolf:0.000;lion:0;death:0" << six;
    // Three liberties in one line: no blank after "#", whatever follows a second colon is dropped,
    // and so is a seventh piece.
    QTest::newRow("a further colon ends the value")
        << "#total:10000:x;a:9990;b:10;c:0.000;d:0;e:0;f:7" << six;
    // One piece without a colon refuses the whole header, though the other five are good.
    QTest::newRow("piece without colon")
        << "# total:10000;9990;dog:10;w:0;l:0;d:0" << QStringList();
    QTest::newRow("five values") << "# total:10000;a:9990;b:10;c:0;d:0" << QStringList();
}

void TestFileFormats::history_header() {
    QFETCH(QString, line);
    QFETCH(QStringList, values);
    const auto got = history_header_values(line);
    // An empty list in the data row means that no header may be returned at all, not an empty one.
    QCOMPARE(got.has_value(), !values.isEmpty());
    if (got) QCOMPARE(*got, values);
}

// Row 0 is the start and belongs to no run, so the runs add up to one less than the rows: four
// equal rows give a single run of 3 days.
void TestFileFormats::runs_of_equal_rates_data() {
    QTest::addColumn<QVector<double>>("lambdas");  // one per row, row 0 first
    QTest::addColumn<QVector<int>>("runs");
    QTest::newRow("never changes") << QVector<double>{0.2, 0.2, 0.2, 0.2} << QVector<int>{3};
    QTest::newRow("every day") << QVector<double>{0.1, 0.2, 0.3, 0.4} << QVector<int>{1, 1, 1};
    // A change of 0.001 is enough to end a run, and going back to an earlier value starts a new
    // one: row 1, then rows 2 and 3, then row 4.
    QTest::newRow("third decimal")
        << QVector<double>{0.2, 0.2, 0.201, 0.201, 0.2} << QVector<int>{1, 2, 1};
    QTest::newRow("row 0 only") << QVector<double>{0.2} << QVector<int>{};
}

void TestFileFormats::runs_of_equal_rates() {
    QFETCH(QVector<double>, lambdas);
    QFETCH(QVector<int>, runs);
    QString text = "# total:1;a:1;b:0;c:0;d:0;e:0\n";
    // Only the second of the nine columns varies, so nothing but it can end a run.
    for (int i = 0; i < lambdas.size(); ++i)
        text += QString("%1 %2 0.2 0.1 0.8 0 0 1 1\n").arg(i).arg(lambdas[i]);
    const TableRead table = read_number_table(text, 1, 9, 1);
    QVERIFY(table.ok());
    QVector<int> got;
    for (const RateRun& r : rate_runs(table)) got << r.days;
    QCOMPARE(got, runs);
}

// The raw bytes written below are UTF-8, so file_codec() must decode UTF-8 where this runs.
void TestFileFormats::chinese_text_round_trip() {
    QTemporaryDir dir;
    const QString path = dir.filePath("中文.txt");
    QVERIFY(write_text_file(path, "# 日期 感染人数\n1 2\n"));
    QCOMPARE(read_all(path), QString("# 日期 感染人数\n1 2\n"));
    // read in pieces: a character and a "\r\n" cut by a piece's end read whole
    const QByteArray head = "# 标题\r\n1 2 3 # ";
    // Head and padding make 65535 bytes, so the three bytes of the character that follows start on
    // the last byte of the first 65536, and a cut there splits it.
    const QByteArray pad(65536 - head.size() - 1, 'x');
    write_raw(path, head + pad + "中\r\n4 5 6\r\n" + QByteArray(65536, ' ') + "\r\n7 8 9\r\n");
    TableReader reader(1, 3, 3);
    QCOMPARE(read_table_file(path, reader), ReadFault::none);
    const TableRead t = reader.finish();
    QVERIFY2(t.ok(), qPrintable(t.error));
    // The long comment and the line of blanks add no rows: the third column holds the last numbers
    // of the three real ones.
    QCOMPARE(t.columns[2], (QVector<double>{3, 6, 9}));
    QCOMPARE(read_head_lines(path, 1), QStringList{"# 标题"});
    // Asking for more lines than there are gives those there are: the title, the three rows and
    // the line of blanks, five in all.
    QCOMPARE(read_head_lines(path, 9)->size(), 5);
    // an empty line is a line; the break at the end of the file begins none
    const std::pair<QByteArray, QStringList> heads[] = {
        {"a\n\nb\n", {"a", ""}}, {"a\r\n", {"a"}}, {"a", {"a"}}, {"", {""}}};
    for (const auto& [bytes, lines] : heads) {
        write_raw(path, bytes);
        // At most two lines are asked for, so the "b" of the first text stays out. An empty file
        // still has one line, an empty one.
        QCOMPARE(read_head_lines(path, 2), lines);
    }
    // Both texts hold a good row before the bad bytes and one row is enough, so the fault can only
    // come from the decoding.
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
    // The file is still the last one the loop wrote, the one that ends inside a character.
    QVERIFY(!read_head_lines(path, 3));  // the cut character lies in the part read
    TableReader none(1, 3, 1);
    // A file that cannot be read is told apart from one that can be read but not decoded.
    QCOMPARE(read_table_file(dir.filePath("missing.txt"), none), ReadFault::unreadable);
    QCOMPARE(read_table_file(dir.path(), none), ReadFault::unreadable);  // a folder
}

void TestFileFormats::failed_writes_keep_the_earlier_file() {
    QTemporaryDir dir;
    const QString path = dir.filePath("kept.txt");
    QVERIFY(write_text_file(path, "earlier\n"));
    {
        // The braces end the limit before the checks that follow, so that they run under the
        // ordinary one again.
        FileSizeLimit full(64);  // the disk fills after 64 bytes
        QVERIFY(!write_text_file(path, QString(10000, 'x')));
    }
    QCOMPARE(read_all(path), QString("earlier\n"));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"kept.txt"});  // no leftovers
    // The writer does not create missing folders; it reports failure.
    QVERIFY(!write_text_file(dir.filePath("no/such/folder/file.txt"), "x"));
}

// A replaced file keeps its mode exactly, and (as root) its owner; one its owner may not write
// is refused as read-only, even for root, and keeps its bytes.
void TestFileFormats::replaced_files_keep_mode_and_owner() {
    QTemporaryDir dir;
    const QString path = dir.filePath("kept.txt");
    // chmod(), stat() and chown() take the name as the bytes the file system uses, not as a
    // QString.
    const QByteArray name = QFile::encodeName(path);
    // The owner may write in each of these modes. 0666 is wider than a new file gets under a
    // common umask such as 022, which would make it 0644, so the mode has to be set and not left
    // to creation.
    for (const mode_t mode : {mode_t(0640), mode_t(0600), mode_t(0666), mode_t(0604)}) {
        write_raw(path, "earlier\n");
        QVERIFY(::chmod(name.constData(), mode) == 0);
        QVERIFY(write_text_file(path, "later\n"));
        struct stat st {};
        QVERIFY(::stat(name.constData(), &st) == 0);
        // st_mode also holds the file's type; the mask leaves the permission bits with set-id and
        // sticky.
        QCOMPARE(st.st_mode & 07777, mode);
        QCOMPARE(read_all(path), QString("later\n"));
    }
    // The owner lacks the write bit in each of these. 0066 lets group and others write and must be
    // refused all the same, so the owner's bit alone decides.
    for (const mode_t mode : {mode_t(0444), mode_t(0400), mode_t(0000), mode_t(0066)}) {
        write_raw(path, "earlier\n");
        QVERIFY(::chmod(name.constData(), mode) == 0);
        QVERIFY(!write_text_file(path, "later\n"));
        struct stat st {};
        QVERIFY(::stat(name.constData(), &st) == 0);
        QCOMPARE(st.st_mode & 07777, mode);
        // Some of these modes keep the owner from reading too, and the next round has to write the
        // file again, so access is given back first.
        QVERIFY(::chmod(name.constData(), 0600) == 0);
        QCOMPARE(read_all(path), QString("earlier\n"));
    }
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"kept.txt"});  // no leftovers
    // The skip ends the slot here, with the checks above already done: only root may give a file
    // to another user.
    if (geteuid() != 0) QSKIP("keeping another user's ownership is tried as root");
    // a file of nobody's, replaced by root: still nobody's, with its mode
    QVERIFY(::chmod(name.constData(), 0666) == 0);
    QVERIFY(::chown(name.constData(), 65534, 65534) == 0);
    QVERIFY(write_text_file(path, "by root\n"));
    struct stat st {};
    QVERIFY(::stat(name.constData(), &st) == 0);
    // A file that root newly made would belong to user and group 0, so both ids must have been
    // carried over from the earlier file.
    QCOMPARE(int(st.st_uid), 65534);
    QCOMPARE(int(st.st_gid), 65534);
    QCOMPARE(st.st_mode & 07777, mode_t(0666));
    QCOMPARE(read_all(path), QString("by root\n"));
}

// Passes the arguments on to Qt Test, which can pick single slots by name, and returns 0 only when
// nothing failed.
int run_file_formats(int argc, char** argv) {
    TestFileFormats t;
    return QTest::qExec(&t, argc, argv);
}

#include "file_formats.moc"

// Two shards of 2,000,000 points, as a sweep writes them, merged record by record under a
// memory limit far below what their records take held (about 80 MB of text).
void TestFileFormats::merge_holds_no_records() {
    constexpr qint64 points = 2000000;
    // The text a record of point `i` must begin with. The files are built from it, and the check
    // and the merge get it too, to hold the records against.
    const auto start = [](qint64 i) { return "record," + std::to_string(i) + ",0.2,0.1,0.8,0.0,"; };
    QTemporaryDir dir;
    QStringList files;
    // The second shard comes first in the list, so the merge may not rely on the order in which
    // the files are named.
    for (const Shard shard : {Shard{2, 2}, Shard{1, 2}}) {
        std::string text = std::string(csv_header) + shard_line(shard, "fp");
        // Each record's error is its point's number and a half, which a double holds exactly, so
        // the merged order can be checked with a plain comparison.
        for (qint64 j = 0; j < shard.size(points); ++j)
            text += start(shard.index(j)) + std::to_string(shard.index(j)) + ".5,1\n";
        files << dir.filePath(QString("shard_%1.csv").arg(shard.k));
        QFile f(files.last());
        QVERIFY(f.open(QIODevice::WriteOnly));
        QCOMPARE(f.write(text.data(), qint64(text.size())), qint64(text.size()));
    }
    // Set only now, because building each shard's text in memory would not fit. It allows 50 << 20
    // = 52,428,800 bytes beyond what is in use and lasts to the end of the slot. Under
    // AddressSanitizer there is no limit, but the merge itself is still checked.
    const std::optional<MemoryLimit> limit =
        memory_limits_work ? std::optional<MemoryLimit>(50 << 20) : std::nullopt;
    QString why;
    // The check and the merge each go through the files, so both must manage within the limit.
    QVERIFY2(check_shards(files, "fp", points, start, &why), qPrintable(why));
    ShardMerge merge("fp", points, start);
    QVERIFY2(merge.open(files, &why), qPrintable(why));
    ShardRecord r;
    // One record for each point, in the grid's order and not in that of the files.
    for (qint64 i = 0; i < points; ++i) {
        QVERIFY2(merge.next(&r, &why), qPrintable(why));
        if (r.error != double(i) + 0.5)
            QFAIL(qPrintable(QString("point %1: %2").arg(i).arg(r.error)));
    }
    // Called only once all points have been taken, the place where the merge can still object to
    // the end of the files.
    QVERIFY2(merge.finish(&why), qPrintable(why));
    // one point fewer in the grid: the shard that holds the last one holds more than its points
    QVERIFY(!check_shards(files, "fp", points - 1, start, &why));
    QCOMPARE(why, dir.filePath("shard_2.csv") +
                      ", line 1000002: the shard holds more than its "
                      "999999 points");
}
