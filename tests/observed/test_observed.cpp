/*
 * Drives the main window's import of observed case counts and its error report, with real files in
 * temporary directories and scripted dialog answers. A chosen file goes in through the import
 * button or data_import, and the checks read back the model state, status line and colour, title,
 * legend and chart. The error tests skip files: load_example puts three observed and three
 * simulated days straight into the state, small enough to work out by hand. Each test builds its
 * own window, and answers must be queued before the click that uses them.
 */
#include <QProgressDialog>
#include <QtTest>

#include <qcustomplot.h>

#include "chart/chart_canvas.h"
#include "common/text_format.h"
#include "common/window_fixture.h"
#include "files/text_file.h"
#include "observed/fit_measures.h"
#include "observed/table_import.h"
#include "window/table_map_dialog.h"

namespace {

// Returns the path, ready to hand to a scripted file dialog. WriteOnly truncates, so writing the
// same name again replaces the content, and the QFile destructor closes and flushes the file on
// return, before the window opens it.
QString write_file(QTemporaryDir& dir, const QString& name, const QByteArray& content) {
    const QString path = dir.filePath(name);
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(content);
    return path;
}

// The worked example: observed 3 days, simulated up to day 2.
void load_example(MyMainWindow& w) {
    ModelState& s = w.state;
    s.con_num_list = {10, 20, 30};
    s.cure_num_list = {0, 1, 2};
    s.death_num_list = {0, 0, 1};
    // One entry shorter than the totals, since these are differences between neighbouring days:
    // 20-10 and 30-20.
    s.con_increase_list = {10, 10};
    s.day_cnt = 2;
    s.day_list = {0, 1, 2};
    // The fills come before the particular values below, because a fill made later would wipe
    // whichever of those lists value_series or rate_series hands out. Three entries match days 0
    // to 2.
    for (QVector<double>* series : s.value_series()) series->fill(0, 3);
    for (RunLengthSeries* series : s.rate_series()) series->fill(0, 3);
    // The series the error report compares with the confirmed counts 10, 20, 30: day 0 agrees, day
    // 1 is 2 too low, day 2 is 3 too high. The cured and death lists below equal the observed
    // ones, so the whole error comes from here. wolf_num_list further down differs on purpose, so
    // mixing the two up changes the sums.
    s.wolf_num_list2 = {10, 18, 33};
    s.lion_num_list = {0, 1, 2};
    s.die_num_list = {0, 0, 1};
    s.wolf_num_list = {10, 17, 30};
    // Cured plus dead for each day: 0+0, 1+0, 2+1.
    s.remove_num_list = {0, 1, 3};
}

// A different data set from load_example: four days of text with a title line, a trailing #
// comment and a blank line, all of which the reader has to skip over.
const char* const example = "确诊 治愈 死亡\n41 0 1\n45 2 2 # first report\n\n62 4 2\n121 9 3\n";

}  // namespace

// QtTest runs the private slots in the order declared. A slot ending in _data is not a test
// itself: it fills the table of rows for the slot of the same name, which then runs once for each
// row and reads its values with QFETCH, so column names and types must match there.
class TestObserved : public QObject {
    Q_OBJECT

  private slots:
    void import_of_the_example();
    void held_out_span_follows_its_field();
    void import_rules_data();
    void import_rules();
    void failed_import_keeps_the_data_in_force();
    void history_file_chosen_here_is_replayed();
    void import_refused_during_a_run();
    void published_table_through_the_dialog();
    void table_dialog_maps_what_is_chosen();
    void long_table_reading_cancelled_data();
    void long_table_reading_cancelled();
    void table_is_read_once();

    void weighted_error_worked_example_data();
    void weighted_error_worked_example();
    void error_report_worked_example();
    void error_report_windows_data();
    void error_report_windows();
    void error_report_bad_fields_data();
    void error_report_bad_fields();
};

void TestObserved::import_of_the_example() {
    QTemporaryDir dir;
    const QString path = write_file(dir, "obs.txt", example);
    WindowFixture f;
    f.dialogs->file_answers = {path};
    f->btn_import->click();
    QCOMPARE(f.dialogs->calls.last(),
             QString("open|导入数据,格式 确诊人数 治愈人数 死亡人数|数据文件 (*.txt *.csv *.tsv);;"
                     "文本文件 (*.txt);;表格 (*.csv *.tsv);;所有文件 (*)"));
    const ModelState& s = f->state;
    QCOMPARE(s.con_num_list, (QVector<double>{41, 45, 62, 121}));
    QCOMPARE(s.cure_num_list, (QVector<double>{0, 2, 4, 9}));
    QCOMPARE(s.death_num_list, (QVector<double>{1, 2, 2, 3}));
    // Daily increases derived from the totals: 45-41, 62-45 and 121-62.
    QCOMPARE(s.con_increase_list, (QVector<double>{4, 17, 59}));
    QVERIFY(f->chk_wolf_target->isChecked() && f->chk_lion_target->isChecked() &&
            f->chk_die_target->isChecked());
    QVERIFY(f->show_chart);
    QCOMPARE(f->windowTitle(), "Corvane Simulator   [" + path + "]");
    // the display switched to I' first; the import's result is the message that stands
    QVERIFY(!f->true_wolf_num);
    QCOMPARE(f.status(), QString("导入成功"));
    f->btn_import->click();  // no answer left: cancelled, nothing happens
    QCOMPARE(f.status(), QString("导入成功"));
    // The second import starts with the display already on I', so code that toggled the display
    // instead of setting it would flip it back and fail the check below.
    f.dialogs->file_answers = {path};
    f->btn_import->click();
    QCOMPARE(f.status(), QString("导入成功"));
    QVERIFY(!f->true_wolf_num);
    // the first step keeps the data; a reset drops them and the title's path
    f.run("1");
    QCOMPARE(s.con_num_list.size(), 4);
    f->btn_reset->click();
    QVERIFY(s.con_num_list.isEmpty());
    QCOMPARE(f->windowTitle(), QString("Corvane Simulator"));
}

namespace {
// A dashboard's download: a byte-order mark, many columns, one row per country and day, three
// countries interleaved, Peru missing a day, no recovered column.
const char* const dashboard =
    "\xEF\xBB\xBFiso_code,continent,location,date,total_cases,new_cases,total_deaths,new_deaths,"
    "population\n"
    "CHL,South America,Chile,2020-03-01,10,10,0,0,19116209\n"
    "PER,South America,Peru,2020-03-01,3,3,0,0,32971846\n"
    "KOR,Asia,\"Korea, South\",2020-03-01,3736,586,17,1\n"
    "CHL,South America,Chile,2020-03-02,14,4,1,1,19116209\n"
    "KOR,Asia,\"Korea, South\",2020-03-02,4212,476,22,5,51269183\n"
    "PER,South America,Peru,2020-03-03,5,2,0,0,32971846\n"
    "CHL,South America,Chile,2020-03-03,30,16,3,2,19116209\n";
}  // namespace

// 导入 of a published table: the dialog gets the header and offers what the names say; the
// region chosen is read, its ISO dates start the date axis; a gap is refused with its line
// unless filled; a cancel changes nothing; a file of numbers with a tabbed title reads as before.
void TestObserved::published_table_through_the_dialog() {
    QTemporaryDir dir;
    // Korea's first row lacks its population: a cell short of the header
    QByteArray table = dashboard;
    const QString broken = write_file(dir, "broken.csv", table);
    table.replace("3736,586,17,1\n", "3736,586,17,1,51269183\n");
    const QString path = write_file(dir, "owid-covid-data.csv", table);
    WindowFixture f;
    f.dialogs->file_answers = {broken};
    f->btn_import->click();
    QCOMPARE(f.status(), QString("导入表格失败:第4行列数与表头不同"));
    QCOMPARE(f.colour(), QString("color:red"));
    QVERIFY(f->state.con_num_list.isEmpty());

    // the first choice: date, total_cases, no cured, total_deaths, the first location
    f.dialogs->file_answers = {path};
    // No mapping answer is queued here, so the mapping suggested from the header is taken as it
    // stands. Further down a queued mapping replaces it, and a queued nullopt stands for
    // cancelling.
    f->btn_import->click();
    QCOMPARE(f.dialogs->calls.last(),
             QString("map|导入表格:选择各列|iso_code;continent;location;date;total_cases;"
                     "new_cases;total_deaths;new_deaths;population"));
    const ModelState& s = f->state;
    QCOMPARE(s.con_num_list, (QVector<double>{10, 14, 30}));
    QCOMPARE(s.cure_num_list, (QVector<double>{0, 0, 0}));
    QCOMPARE(s.death_num_list, (QVector<double>{0, 1, 3}));
    QCOMPARE(s.con_increase_list, (QVector<double>{4, 16}));
    QCOMPARE(f->date_picker->date(), QDate(2020, 3, 1));
    QCOMPARE(f->windowTitle(), "Corvane Simulator   [" + path + "]");
    QVERIFY(!f->true_wolf_num);  // switched to I' as after every import
    // the table has no cured column: its zeros are neither drawn nor named in the legend
    const auto legend_names = [&f] {
        QStringList names;
        // The legend can hold other things than plottables, so the cast picks out just the entries
        // that belong to a curve. Names are collected afresh on each call because imports change
        // the legend.
        for (int i = 0; i < f->canvas_chart->legend->itemCount(); ++i)
            if (auto* item =
                    qobject_cast<QCPPlottableLegendItem*>(f->canvas_chart->legend->item(i)))
                names << item->plottable()->name();
        return names;
    };
    // The cured box is cleared because the table has no such column; the plain text file at the
    // end of this test, which does have cured counts, must tick it again.
    QVERIFY(f->chk_wolf_target->isChecked() && !f->chk_lion_target->isChecked() &&
            f->chk_die_target->isChecked());
    QVERIFY(!f->line_lion2->visible());
    QVERIFY(legend_names().contains("I.") && !legend_names().contains("H."));
    QVERIFY(legend_names().contains("I'"));  // the simulated I' beside the observed I.

    // Korea by its daily counts, the name with a comma in quotes
    TableMapping korea;
    // Column numbers count from 0 in the header: location is 2, date 3, total_cases 4, new_cases
    // 5, total_deaths 6 and new_deaths 7. The cured column is left unset. The second member of
    // each series says whether it holds daily counts rather than running totals.
    korea.date = 3;
    korea.confirmed = {5, true};
    korea.deaths = {7, true};
    korea.key = 2;
    korea.key_value = "Korea, South";
    f.dialogs->file_answers = {path};
    f.dialogs->mapping_answers = {korea};
    f->btn_import->click();
    QCOMPARE(f.status(), QString("导入成功:2天"));
    // Daily counts are summed into totals: 586, then 586+476=1062; deaths 1, then 1+5=6.
    QCOMPARE(s.con_num_list, (QVector<double>{586, 1062}));
    QCOMPARE(s.death_num_list, (QVector<double>{1, 6}));

    // Peru misses 2 March: refused on its line, the data in force stay; filled, it reads
    TableMapping peru = korea;
    peru.confirmed = {4, false};
    peru.deaths = {6, false};
    peru.key_value = "Peru";
    f.dialogs->file_answers = {path};
    f.dialogs->mapping_answers = {peru};
    f->btn_import->click();
    QCOMPARE(f.status(), QString("导入表格失败:第7行缺少日期(可选择填补缺失)"));
    QCOMPARE(s.con_num_list, (QVector<double>{586, 1062}));
    peru.fill = true;
    f.dialogs->file_answers = {path};
    f.dialogs->mapping_answers = {peru};
    f->btn_import->click();
    QCOMPARE(f.status(), QString("导入成功:3天,填补了1处缺失"));
    // The missing 2 March repeats the total of the day before, 3, and counts as one filled gap.
    QCOMPARE(s.con_num_list, (QVector<double>{3, 3, 5}));

    // cancelled in the dialog: nothing changes, nothing is said
    f.dialogs->file_answers = {path};
    f.dialogs->mapping_answers = {std::nullopt};
    f->btn_import->click();
    QCOMPARE(f.status(), QString("导入成功:3天,填补了1处缺失"));
    QCOMPARE(s.con_num_list, (QVector<double>{3, 3, 5}));

    // a file of numbers whose title is tabbed names is no table
    const int dialog_calls = f.dialogs->calls.size();
    f.dialogs->file_answers = {
        write_file(dir, "obs.txt", "confirmed\tcured\tdead\n1\t2\t3\n4\t5\t6\n")};
    f->btn_import->click();
    QCOMPARE(f.status(), QString("导入成功"));
    QCOMPARE(s.con_num_list, (QVector<double>{1, 4}));
    QCOMPARE(f.dialogs->calls.size(), dialog_calls + 1);  // the file dialog alone
    QVERIFY(f->chk_lion_target->isChecked() && legend_names().contains("H."));
}

void TestObserved::long_table_reading_cancelled_data() {
    QTest::addColumn<QString>("reading");  // the one whose 取消 is pressed
    QTest::newRow("the columns, before the dialog") << "正在读取表格的各列……";
    QTest::newRow("the series, after it") << "正在导入表格……";
}

// A table of 30,000 days is read on a thread of its own with a progress dialog; 取消 pressed
// while it reads leaves the data in force and says so.
void TestObserved::long_table_reading_cancelled() {
    QFETCH(QString, reading);
    QTemporaryDir dir;
    // Makes the file large enough for the timer below to catch the reading at work: 152 columns
    // and 30,000 rows of roughly 900 bytes, about 27 MB.
    QByteArray table = "date,total_cases";
    for (int c = 0; c < 150; ++c) table += ",c" + QByteArray::number(c);
    table += '\n';
    const QByteArray tail = QByteArray(",12345").repeated(150) + '\n';
    for (int d = 0; d < 30000; ++d)
        table += QDate(2000, 1, 1).addDays(d).toString(Qt::ISODate).toLatin1() + ',' +
                 QByteArray::number(d) + tail;
    const QString path = write_file(dir, "long.csv", table);
    WindowFixture f;
    f->state.con_num_list = {1, 2, 3};
    f.dialogs->file_answers = {path};
    // presses 取消 of the reading named as soon as its dialog is there
    bool pressed = false;
    QTimer press;
    QObject::connect(&press, &QTimer::timeout, [&] {
        // The click on the import button returns after the import is over, so the timer has to act
        // from the event loop that runs meanwhile. It looks for the progress dialog by its label,
        // which lets the first reading pass untouched when the second is the one to cancel.
        for (QProgressDialog* d : f.w->findChildren<QProgressDialog*>())
            if (d->labelText() == reading && !pressed) {
                // Set before the click, so a timeout arriving while the cancel is being handled
                // cannot press the button twice.
                pressed = true;
                for (QPushButton* b : d->findChildren<QPushButton*>())
                    if (b->text() == "取消") b->click();
            }
    });
    press.start(1);
    f->btn_import->click();
    QVERIFY(pressed);
    QCOMPARE(f.status(), QString("导入已取消,数据未变"));
    QCOMPARE(f->state.con_num_list, (QVector<double>{1, 2, 3}));
    QVERIFY(f.w->findChildren<QProgressDialog*>().isEmpty());  // gone with what it read
    // read to its end, the same table imports
    press.stop();
    f.dialogs->file_answers = {path};
    f->btn_import->click();
    QCOMPARE(f->state.con_num_list.size(), 30000);
    // The running total equals the day's index, so the last of 30,000 rows must hold 29999; a lost
    // or shifted row would show here.
    QCOMPARE(f->state.con_num_list.value(29999), 29999.0);
}

// The table is read once: its series come from what the first reading kept, so a file that
// is gone, or has changed, once the columns are chosen imports as it was read.
void TestObserved::table_is_read_once() {
    QTemporaryDir dir;
    QByteArray table = "location,date,total_cases\n";
    // Two regions alternate row by row, Chile with 2 per day and Peru with 3, so the last value
    // tells which region was read: 19999*3=59997 for Peru against 39998 for Chile.
    for (int d = 0; d < 20000; ++d)
        for (const char* region : {"Chile", "Peru"})
            table += QByteArray(region) + ',' +
                     QDate(2000, 1, 1).addDays(d).toString(Qt::ISODate).toLatin1() + ',' +
                     QByteArray::number(d * (region[0] == 'C' ? 2 : 3)) + '\n';
    const QString path = write_file(dir, "regions.csv", table);
    WindowFixture f;
    TableMapping peru;
    peru.date = 1, peru.confirmed = {2, false}, peru.key = 0, peru.key_value = "Peru";
    for (const QString& after : {"removed", "changed"}) {
        // Restores the table at the start of each pass, since the pass before has removed it.
        write_file(dir, "regions.csv", table);
        f.dialogs->file_answers = {path};
        f.dialogs->mapping_answers = {peru};
        // Runs while the mapping is being asked for, after the columns were read and before the
        // series are imported; that is the moment at which the file vanishes or loses its rows.
        f.dialogs->while_mapping = [&] {
            if (after == "removed") QVERIFY(QFile::remove(path));
            if (after == "changed") write_file(dir, "regions.csv", "location,date,total_cases\n");
        };
        // Empties the state so that the second pass cannot succeed on the data left by the first.
        f->state.con_num_list.clear();
        f->btn_import->click();
        QCOMPARE(f.status(), QString("导入成功:20000天"));
        QCOMPARE(f->state.con_num_list.size(), 20000);
        QCOMPARE(f->state.con_num_list.value(19999), 59997.0);
        QCOMPARE(f->date_picker->date(), QDate(2000, 1, 1));
    }
}

// The dialog offers what the header's names say and gives back what the user picks.
void TestObserved::table_dialog_maps_what_is_chosen() {
    // Builds the layout without a window or a file: text is fed to the reader and finish gives the
    // header names and the values found in the columns, from which both the guess and the dialog's
    // choices are made.
    LayoutReader reader(',');
    QByteArray text = dashboard;
    text.replace("3736,586,17,1\n", "3736,586,17,1,51269183\n");
    reader.feed(QString::fromUtf8(text));
    const TableLayout layout = reader.finish();
    QVERIFY(layout.ok());
    TableMapDialog d(nullptr, "t", layout, guessed_mapping(layout));
    QCOMPARE(d.date_column->currentText(), QString("date"));
    QCOMPARE(d.series_columns[0]->currentText(), QString("total_cases"));
    QCOMPARE(d.series_columns[1]->currentText(), QString("(无)"));
    QVERIFY(!d.daily[1]->isChecked() && !d.daily[1]->isEnabled());  // no column, no counts
    QVERIFY(d.daily[2]->isEnabled());
    QCOMPARE(d.series_columns[2]->currentText(), QString("total_deaths"));
    QCOMPARE(d.key_column->currentText(), QString("location"));
    QCOMPARE(d.key_value->count(), 3);  // Chile, Peru, Korea, South
    QCOMPARE(d.key_value->currentText(), QString("Chile"));
    d.series_columns[0]->setCurrentText("new_cases");
    d.daily[0]->click();
    d.key_value->setCurrentText("Korea, South");
    d.fill->click();
    TableMapping m = d.mapping();
    QCOMPARE(m.confirmed.column, 5);
    // Only the confirmed series had its daily box clicked; the three series keep separate flags.
    QVERIFY(m.confirmed.daily && !m.deaths.daily);
    QCOMPARE(m.cured.column, -1);
    QCOMPARE(m.key_value, QString("Korea, South"));
    QVERIFY(m.fill);
    // another key column lists its own values; none picks every row
    d.key_column->setCurrentText("continent");
    // South America and Asia, each listed once however many rows carry it.
    QCOMPARE(d.key_value->count(), 2);
    // Index 0 is the entry for no column, so it maps to -1 and positions in the box run one ahead
    // of the table's column numbers.
    d.key_column->setCurrentIndex(0);
    QVERIFY(!d.key_value->isEnabled());
    QCOMPARE(d.mapping().key, -1);
    // a name that is the word itself wins over one that holds it
    TableLayout jhu;
    // Last_Update comes first and contains the letters "date", so taking the first match would
    // pick column 0 instead of 2. The prefixes matter too: Total_Confirmed is guessed as a running
    // total, New_Deaths as daily counts.
    jhu.names =
        QStringList{"Last_Update", "Country_Region", "Date", "Total_Confirmed", "New_Deaths"};
    // One list of values for each name, in the same order. Country_Region alone has any, and its
    // first value becomes the suggested key value.
    jhu.values = {{}, {"Chile", "Peru"}, {}, {}, {}};
    const TableMapping guess = guessed_mapping(jhu);
    QCOMPARE(guess.date, 2);
    QCOMPARE(guess.confirmed.column, 3);
    QVERIFY(!guess.confirmed.daily && guess.deaths.daily);
    QCOMPARE(guess.deaths.column, 4);
    QCOMPARE(guess.cured.column, -1);
    QCOMPARE(guess.key, 1);
    QCOMPARE(guess.key_value, QString("Chile"));
    // without a confirmed column there is nothing to import
    auto* ok = d.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
    QVERIFY(ok->isEnabled());
    d.series_columns[0]->setCurrentIndex(0);
    QVERIFY(!ok->isEnabled());
}

// The days held out are marked as soon as the field sets them over data shown, sweep or none,
// and the mark goes with the field's 0.
void TestObserved::held_out_span_follows_its_field() {
    QTemporaryDir dir;
    WindowFixture f;
    f.dialogs->file_answers = {write_file(dir, "obs.txt", example)};
    f->btn_import->click();
    // Searches the canvas afresh each time and returns the first visible rectangle, or null if
    // none shows, so it works whether the mark is hidden or taken off the chart.
    const auto span = [&f]() -> const QCPItemRect* {
        for (int k = 0; k < f->canvas_chart->itemCount(); ++k)
            if (auto* rect = qobject_cast<QCPItemRect*>(f->canvas_chart->item(k)))
                if (rect->visible()) return rect;
        return nullptr;
    };
    QVERIFY(!span());
    f->txt_holdout->setText("2");
    // setText does not emit editingFinished, so the signal is sent by hand to stand for the user
    // leaving the field.
    emit f->txt_holdout->editingFinished();
    QVERIFY(span());
    // The mark reaches half a day past each end: the four days are 0 to 3, the last two start at
    // 2, giving 2-0.5 and 3+0.5.
    QCOMPARE(span()->topLeft->coords().x(), 1.5);  // days 2 and 3 of the four
    QCOMPARE(span()->bottomRight->coords().x(), 3.5);
    f->txt_holdout->setText("0");
    emit f->txt_holdout->editingFinished();
    QVERIFY(!span());
}

void TestObserved::import_rules_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QVector<double>>("confirmed");  // empty: refused
    // An observed file needs at least two data rows; with a single one there would be no daily
    // increase to derive.
    QTest::newRow("one data row") << QByteArray("t\n1 2 3\n") << QVector<double>{};
    QTest::newRow("two data rows") << QByteArray("t\n1 2 3\n4 5 6\n") << QVector<double>{1, 4};
    QTest::newRow("numbers on line 1 are lost")
        << QByteArray("7 8 9\n1 2 3\n4 5 6\n") << QVector<double>{1, 4};
    QTest::newRow("extra columns ignored")
        << QByteArray("t\n1 2 3 99\n4 5 6 98\n") << QVector<double>{1, 4};
    QTest::newRow("two columns") << QByteArray("t\n1 2\n4 5\n") << QVector<double>{};
    // Extra columns pass when the rows agree on their number, as in the case above; here 3 cells
    // against 4 refuse the file.
    QTest::newRow("unequal rows") << QByteArray("t\n1 2 3\n4 5 6 7\n") << QVector<double>{};
    QTest::newRow("a word") << QByteArray("t\n1 2 3\n4 five 6\n") << QVector<double>{};
    // The blank before the # is enough to keep the file from being taken for an exported history;
    // the line then counts as an ordinary title.
    QTest::newRow("leading blank before # total is observed data")
        << QByteArray(" # total:1;a:1\n1 2 3\n4 5 6\n") << QVector<double>{1, 4};
    QTest::newRow("# total without a second line")
        << QByteArray("# total:1;a:2") << QVector<double>{};
    QTest::newRow("# total, second line not a comment")
        << QByteArray("# total:1\n1 2 3\n4 5 6\n") << QVector<double>{1, 4};
    QTest::newRow("not decodable") << QByteArray("t\n1 2 3\n\xff\xfe 5 6\n") << QVector<double>{};
    QTest::newRow("CRLF lines") << QByteArray("t\r\n1 2 3\r\n4 5 6\r\n") << QVector<double>{1, 4};
}

void TestObserved::import_rules() {
    QFETCH(QByteArray, content);
    QFETCH(QVector<double>, confirmed);
    QTemporaryDir dir;
    WindowFixture f;
    f.dialogs->file_answers = {write_file(dir, "obs.txt", content)};
    f->data_import();
    if (confirmed.isEmpty()) {
        QCOMPARE(f.status(), QString("导入数据失败,请检查数据格式"));
        QCOMPARE(f.colour(), QString("color:red"));
        QVERIFY(f->state.con_num_list.isEmpty());
        QVERIFY(!f->chk_wolf_target->isChecked());
        QCOMPARE(f->windowTitle(), QString("Corvane Simulator"));
    } else {
        // For accepted files just the confirmed column is compared, plus the rule that the
        // increases are one fewer than the days.
        QCOMPARE(f->state.con_num_list, confirmed);
        QCOMPARE(f->state.con_increase_list.size(), confirmed.size() - 1);
    }
}

void TestObserved::failed_import_keeps_the_data_in_force() {
    QTemporaryDir dir;
    WindowFixture f;
    // Answers are used up in order: the good file by the first import, the two-column one by the
    // second. Title, point count and visibility are noted in between, so a failed import that
    // cleared or redrew anything would be noticed.
    f.dialogs->file_answers = {write_file(dir, "good.txt", example),
                               write_file(dir, "bad.txt", "t\n1 2\n3 4\n")};
    f->data_import();
    const QString title = f->windowTitle();
    const int points = f->line_wolf2->data()->size();
    f->data_import();
    QCOMPARE(f.status(), QString("导入数据失败,请检查数据格式"));
    QCOMPARE(f->state.con_num_list, (QVector<double>{41, 45, 62, 121}));
    QCOMPARE(f->windowTitle(), title);
    QCOMPARE(f->line_wolf2->data()->size(), points);
    QVERIFY(f->line_wolf2->visible());
}

// The same button takes two kinds of file. An export of a four-day run is recognised by its
// content and replayed in a fresh window: the day count becomes 4 while the observed lists stay
// empty, and the message differs from that of an observed import.
void TestObserved::history_file_chosen_here_is_replayed() {
    QTemporaryDir dir;
    WindowFixture exporter;
    exporter.run("4");
    const QString path = dir.filePath("history.txt");
    exporter.dialogs->file_answers = {path};
    exporter->history_par_export();
    WindowFixture f;
    f.dialogs->file_answers = {path};
    f->btn_import->click();
    QCOMPARE(f.status(), QString("导入数据成功!"));
    QCOMPARE(f->state.day_cnt, 4);
    QVERIFY(f->state.con_num_list.isEmpty());
}

void TestObserved::import_refused_during_a_run() {
    QTemporaryDir dir;
    WindowFixture f;
    f.dialogs->file_answers = {write_file(dir, "obs.txt", example)};
    // Clicks import from inside the run, when the status line announces day 2. The file queued
    // above is a good one, so only the refusal can leave the lists empty, and the empty call list
    // shows it comes before the file dialog opens.
    connect(f->statusbar, &QStatusBar::messageChanged, f.w.get(), [&](const QString& m) {
        if (m.startsWith("Day:2 - ")) f->btn_import->click();
    });
    f.run("5");
    QVERIFY(f->state.con_num_list.isEmpty());
    QVERIFY(f.dialogs->calls.isEmpty());
}

// The weights are, in order, confirmed, cured, death, derivative and w+. With all at 1 and no
// derivative the error is |18-20| + |33-30| = 5, cured and deaths matching exactly.
void TestObserved::weighted_error_worked_example_data() {
    QTest::addColumn<QVector<double>>("weights");
    QTest::addColumn<double>("error");
    QTest::newRow("all weights 1") << QVector<double>{1, 1, 1, 0, 1} << 5.0;
    // w+ multiplies the days on which the data lie above the simulation: 2*2 for day 1, plus 3 for
    // day 2, gives 7. With w+ at 0 only the 3 remains.
    QTest::newRow("w+ 2") << QVector<double>{1, 1, 1, 0, 2} << 7.0;
    // The derivative part compares daily changes: simulated 33-18=15 against observed 10 is off by
    // 5, and 0.5*5=2.5 is added to the 5.
    QTest::newRow("derivative 0.5") << QVector<double>{1, 1, 1, 0.5, 1} << 7.5;
    QTest::newRow("w+ 0: data above cost nothing") << QVector<double>{1, 1, 1, 0, 0} << 3.0;
    // The threshold itself is still left out. Counting it would add 5e-6, far more than the 1e-12
    // allowed in the check, so this row and the next pin the limit from both sides.
    QTest::newRow("derivative 1e-6 left out") << QVector<double>{1, 1, 1, 1e-6, 1} << 5.0;
    QTest::newRow("derivative 2e-6 counted") << QVector<double>{1, 1, 1, 2e-6, 1} << 5 + 1e-5;
}

void TestObserved::weighted_error_worked_example() {
    QFETCH(QVector<double>, weights);
    QFETCH(double, error);
    WindowFixture f;
    load_example(*f.w);
    // The last two simulated days of load_example, in the order confirmed, cured, dead; they are
    // compared with the last two observed days.
    const ResultWindow window{{18, 33}, {1, 2}, {0, 1}};
    TraceLines trace;
    const auto [e, v] =
        f->calc_sweep_diff(window, {weights[0], weights[1], weights[2], weights[3], weights[4]});
    QVERIFY2(std::fabs(e - error) < 1e-12, qPrintable(QString::number(e, 'g', 17)));
    // Equals 33+2+1, the window's last day summed over the three series, and stays the same for
    // all the weights tried.
    QCOMPARE(v, 36.0);
    QVERIFY(!f->sweep_just_result);
    QCOMPARE(trace.lines.size(), 1);
    QVERIFY(trace.lines[0].startsWith("con_diff:"));
    QVERIFY(trace.lines[0].contains(" \n   "));
}

void TestObserved::error_report_worked_example() {
    WindowFixture f;
    load_example(*f.w);
    f->txt_sweep_days->setText("2");
    TraceLines trace;
    f->btn_quick_diff->click();
    // Relative error divides by the simulated sums: 5/55=0.0909 for the two days and 5/65=0.0769
    // for all three. R^2 pools the three series: squared errors 4+9=13 against a spread of 820
    // around the observed mean 9 give 1-13/820=0.9841.
    QCOMPARE(f.status(),
             QString("最近共2天,根据权重:[1.0, 1.0, 1.0, 0.0, 1.0] 计算的权重误差为:5.00 "
                     "权重严重度为:36.0 相对误差:0.0909 R^2:0.9841  / 综合:3天,相对误差:0.0769 "
                     "R^2:0.9863"));
    QCOMPARE(f.colour(), QString("color:black"));
    QCOMPARE(trace.lines.size(), 3);
    // The day range excludes its end, so 1~3 means days 1 and 2. wolf_sum is 18+33=51, and the
    // total adds 3 cured and 1 dead to make 55.
    QCOMPARE(trace.lines[1],
             QString("day:1~3 wolf_diff:5.0 wolf_sum:51.0 lion_dif:0.0 lion_sum:3.0 die_diff:0.0 "
                     "die_sum:1.0 total_diff:5.0 total_sum:55.0  r_square:0.98"));
    // The same over the whole simulation: day 0 adds 10 to the sums and nothing to the difference.
    QCOMPARE(trace.lines[2],
             QString("day:0~3 wolf_diff:5.0 wolf_sum:61.0 lion_dif:0.0 lion_sum:3.0 die_diff:0.0 "
                     "die_sum:1.0 total_diff:5.0 total_sum:65.0 total_r_square:0.99"));
    f->txt_pos_w->setText("2.5");
    f->btn_diff_calc->click();
    QVERIFY2(f.status().startsWith("最近共2天,根据权重:[1.0, 1.0, 1.0, 0.0, 2.5] "),
             qPrintable(f.status()));
}

void TestObserved::error_report_windows_data() {
    QTest::addColumn<QString>("days");
    QTest::addColumn<int>("observed");  // observed days loaded of the example's 3
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("colour");
    // Days count from 0, so a day count of 2 means three simulated days, and 3 is the largest
    // window that fits.
    QTest::newRow("whole simulation") << "3" << 3 << "最近共3天,"
                                      << "black";
    QTest::newRow("one day more than simulated")
        << "4" << 3 << "误差计算天数超出当前天数,当前天数:2"
        << "black";
    QTest::newRow("no observed data") << "2" << 0 << "未导入IHD比较数据"
                                      << "red";
    // Day 2 is simulated but not observed, so the two-day window cannot be compared; the report
    // falls back to days 0 and 1, which both sides have.
    QTest::newRow("simulated past the data")
        << "2" << 2 << "当前已经超期推演,无法比较数据,仅比较同期综合数据 / 综合:2天,相对误差:"
        << "black";
}

void TestObserved::error_report_windows() {
    QFETCH(QString, days);
    QFETCH(int, observed);
    QFETCH(QString, status);
    QFETCH(QString, colour);
    WindowFixture f;
    load_example(*f.w);
    // Cuts the observed lists to the same length from the end; the simulated series keep their
    // three days.
    f->state.con_num_list.resize(observed);
    f->state.cure_num_list.resize(observed);
    f->state.death_num_list.resize(observed);
    f->txt_sweep_days->setText(days);
    f->custom_diff_calc();
    QVERIFY2(f.status().startsWith(status), qPrintable(f.status()));
    QCOMPARE(f.colour(), "color:" + colour);
}

// Each row spoils one field and names the label the message must show, so a mix-up between fields
// is caught as well as a missed error.
void TestObserved::error_report_bad_fields_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("named");
    QTest::newRow("days") << "txt_sweep_days"
                          << "five"
                          << "扫描天数";
    // A valid number, but less than one whole day.
    QTest::newRow("days zero") << "txt_sweep_days"
                               << "0.5"
                               << "扫描天数";
    QTest::newRow("confirmed weight") << "txt_con_w"
                                      << ""
                                      << "确感";
    QTest::newRow("cured weight") << "txt_cure_w"
                                  << "x"
                                  << "自/治愈";
    // Well formed but too large for a double, so the text cannot be turned into a finite weight.
    QTest::newRow("death weight") << "txt_die_w"
                                  << "1e400"
                                  << "死亡数";
    QTest::newRow("derivative weight") << "txt_diff_w"
                                       << "-"
                                       << "导数";
    // A decimal comma is refused, not read as 1.5 or cut to 1.
    QTest::newRow("positive weight") << "txt_pos_w"
                                     << "1,5"
                                     << "正负";
}

void TestObserved::error_report_bad_fields() {
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(QString, named);
    WindowFixture f;
    load_example(*f.w);
    // Fields are found by object name, so renaming one in the window breaks this lookup at run
    // time and not at compile time.
    f->findChild<QLineEdit*>(field)->setText(text);
    TraceLines trace;
    f->custom_diff_calc();
    QCOMPARE(f.status(), "误差计算参数设置有误,请检查:" + named);
    QCOMPARE(f.colour(), QString("color:red"));
    QVERIFY(trace.lines.isEmpty());  // the report did not run
}

// Provides a main with the QApplication that widgets need. The include below brings in moc's
// output, required because the Q_OBJECT class is defined in a source file and not in a header.
QTEST_MAIN(TestObserved)
#include "test_observed.moc"
