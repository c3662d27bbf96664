/*
 * Feeds small tables, written out as text, to a layout reader and a series reader and compares
 * names, rows, values, daily series and faults with what each data row expects. Most texts go
 * through read_in_pieces, which reads the whole text first and then the same text in small pieces,
 * and demands one and the same description. For the series reader it also plays back the records
 * that a layout reading kept. Readers are fed first and finished once, and a reading that meets a
 * fault hands back that fault with its line and empty series. The helpers at the top build
 * mappings and turn results into strings, so one comparison covers many fields and a failure shows
 * both sides.
 */
#include <QtTest>

#include "common/memory_limit.h"
#include "observed/published_table.h"

// The data functions pass these two types through addColumn and QFETCH, which store values by meta
// type, so both must be declared before the first test uses them.
Q_DECLARE_METATYPE(TableMapping)
Q_DECLARE_METATYPE(TableFault)

namespace {

// The flag tells how a column is read: false takes each cell as the running total, true adds the
// cells up from day to day. Cells 1, 2, 3 give 1 2 3 through total() and 1 3 6 through daily().
SeriesColumn total(int column) {
    return {column, false};
}
SeriesColumn daily(int column) {
    return {column, true};
}

// Columns count from 0. A date of -1 stands for a table without a date column, and a column left
// at its default stands for a count the table does not have: cured and deaths then come out as
// zeros, while a missing confirmed column is refused.
TableMapping mapping(int date, SeriesColumn confirmed, SeriesColumn cured = {},
                     SeriesColumn deaths = {}) {
    TableMapping m;
    m.date = date;
    m.confirmed = confirmed;
    m.cured = cured;
    m.deaths = deaths;
    return m;
}

// With fill set, an empty cell or a missing day repeats the count before it; without it both are
// faults.
TableMapping filling(TableMapping m) {
    m.fill = true;
    return m;
}

// Restricts the reading to records whose cell in column `key` equals `value`. The cell is compared
// after trimming, so a quoted " Chile " matches Chile.
TableMapping keyed(TableMapping m, int key, const QString& value) {
    m.key = key;
    m.key_value = value;
    return m;
}

// Seventeen significant digits tell any two different doubles apart, so equal strings mean equal
// values and the comparison needs no tolerance. An empty series gives an empty string.
QString join(const QVector<double>& values) {
    QStringList s;
    for (double v : values) s << QString::number(v, 'g', 17);
    return s.join(' ');
}

// Puts fault, line, message, first day, counters and all three series into one string. A
// difference in any of them between two readings then fails a single comparison, and the message
// shows where. A null date adds an empty string.
QString describe(const PublishedSeries& s) {
    return QStringLiteral("fault %1 on line %2: %3\nfrom %4, %5 filled, %6 corrections\n%7\n%8\n%9")
        .arg(int(s.fault))
        .arg(s.fault_line)
        .arg(s.detail, s.first_date.toString(Qt::ISODate))
        .arg(s.filled)
        .arg(s.corrections)
        .arg(join(s.confirmed), join(s.cured), join(s.deaths));
}

// The layout's counterpart: fault, row count, the separator as its character code (a tab would be
// hard to see in a message), then one line per column with the values kept.
QString describe(const TableLayout& t) {
    QString d = QStringLiteral("fault %1 on line %2: %3\n%4 rows, separator %5\n")
                    .arg(int(t.fault))
                    .arg(t.fault_line)
                    .arg(t.detail)
                    .arg(t.rows)
                    .arg(t.separator.unicode());
    // value(c) yields an empty entry where the lists are shorter than the names, so a layout whose
    // lists do not match is still described instead of stopping the test on a bad index.
    for (int c = 0; c < t.names.size(); ++c)
        d += t.names[c] + " = " + t.values.value(c).join('|') +
             (t.more_values.value(c) ? " and more\n" : "\n");
    return d;
}

// A reader copied fresh, given the text in pieces of `cut` characters; 0 is the whole text.
template <class Reader>
auto read_cut(Reader reader, const QString& text, int cut) {
    // A step of 0 would never move i forward, so 0 takes a path of its own. With an empty text the
    // loop below feeds nothing at all, and finish() alone must then report the same fault as after
    // one empty feed.
    if (cut == 0) {
        reader.feed(text);
    } else {
        // mid() stops at the end of the text, so the last piece may be shorter: 10 characters cut
        // by 3 arrive as 3, 3, 3 and 1.
        for (int i = 0; i < text.size(); i += cut) reader.feed(QStringView(text).mid(i, cut));
    }
    // The last record may have no line break after it, so it can be known as complete, or as cut
    // inside a quote, only once finish() says that no more text follows.
    return reader.finish();
}

// The records a first reading of the text kept, and whether that reading was sound.
bool keep_records(QChar separator, const QString& text, KeptRecords* kept) {
    // The arguments after the separator are the most values kept per column, whether to stop after
    // the header, and where to keep the records. The cap of 1000 values limits the layout's lists
    // and not the records kept.
    LayoutReader layout(separator, 1000, false, kept);
    layout.feed(text);
    return layout.finish().ok();
}

// The series of the records the first reading kept: what the text gives, for every table whose
// first reading is sound (the window reads no further than a first reading that is not).
void check_kept(const SeriesReader& fresh, const QString& text, const QString& whole) {
    // Room for 1 GiB, far more than these texts need, so whole() below must hold and a failure
    // there is not for lack of room.
    KeptRecords kept(qint64(1) << 30);
    // A text with a broken record, such as one cell too few, has no complete set of kept records
    // to compare, so the check ends here without failing.
    if (!keep_records(fresh.separator(), text, &kept)) return;
    QVERIFY(kept.whole());
    // A copy, because feeding changes a reader and the caller's one has to stay unread.
    SeriesReader reader = fresh;
    // The watch is asked during the reading back and returns whether to go on; here it always
    // does.
    reader.feed_kept(kept, [](qint64) { return true; });
    const QString got = describe(reader.finish());
    QVERIFY2(got == whole, qPrintable("kept records:\n" + got + "\nthe text:\n" + whole));
}

// The result of the whole text, which every cut into pieces must give too: a piece may end
// inside a cell, a quote, or between "\r" and "\n". The series are also what the records kept
// by the first reading give.
template <class Reader, class Result>
void read_in_pieces(const Reader& fresh, const QString& text, Result* result,
                    std::initializer_list<int> cuts = {1, 2, 3, 7}) {
    *result = read_cut(fresh, text, 0);
    // The whole text sets the standard for the pieces. Whether that standard is itself right is
    // for the caller to check on *result.
    const QString whole = describe(*result);
    // Pieces of one character put a boundary at every place in the text; 2, 3 and 7 shift the
    // boundaries so that breaks, quotes and separators also fall in the middle of a piece.
    for (int cut : cuts) {
        const QString got = describe(read_cut(fresh, text, cut));
        QVERIFY2(
            got == whole,
            qPrintable(
                QStringLiteral("pieces of %1:\n%2\nthe whole text:\n%3").arg(cut).arg(got, whole)));
    }
    // Decided at compile time: for a layout reader the call is dropped, since check_kept takes a
    // series reader and nothing else.
    if constexpr (std::is_same_v<Reader, SeriesReader>) check_kept(fresh, text, whole);
}

// A failed QVERIFY leaves just the function it stands in, so after the helper the test itself must
// ask whether it failed and return. The macro is several statements without braces around them and
// must not be the sole body of an if or a loop. Its last return takes the semicolon written after
// the call.
#define READ_IN_PIECES(reader, text, result) \
    read_in_pieces(reader, text, &result);   \
    if (QTest::currentTestFailed()) return

void check_fault(const QString& detail, int fault_line, int line, const QString& fragment) {
    QCOMPARE(fault_line, line);
    if (line > 0)
        QVERIFY2(detail.startsWith(QStringLiteral("line %1: ").arg(line)), qPrintable(detail));
    QVERIFY2(detail.contains(fragment), qPrintable(detail + " lacks " + fragment));
}

// Shaped as a dashboard download: three countries interleaved, one of them quoted, Peru with
// empty death cells and a day missing.
const char* const dashboard =
    "iso_code,continent,location,date,total_cases,new_cases,total_deaths,new_deaths,population\n"
    "CHL,South America,Chile,2020-03-03,1,1,,0,19116209\n"
    "KOR,Asia,\"Korea, South\",2020-03-03,5186,600,28,6,51269183\n"
    "PER,South America,Peru,2020-03-06,1,1,,,32971846\n"
    "CHL,South America,Chile,2020-03-04,3,2,,0,19116209\n"
    "KOR,Asia,\"Korea, South\",2020-03-04,5621,435,35,7,51269183\n"
    "PER,South America,Peru,2020-03-08,7,6,,,32971846\n"
    "CHL,South America,Chile,2020-03-05,4,1,,1,19116209\n"
    "KOR,Asia,\"Korea, South\",2020-03-05,6088,467,35,0,51269183\n";

// location as key, total_cases cumulative, new_deaths daily
TableMapping dashboard_mapping(const QString& location) {
    // Counted from 0 in the dashboard header, location is 2, date 3, total_cases 4 and new_deaths
    // 7. Cured has no column there and is left at its default.
    return keyed(mapping(3, total(4), {}, daily(7)), 2, location);
}

}  // namespace

// Qt Test runs each private slot as a test and calls the slot of the same name ending in _data
// first, once, to fill the rows; the test then runs once per row. A renamed test therefore has to
// take its _data slot along.
class TestPublishedTable : public QObject {
    Q_OBJECT

  private slots:
    void table_names_data();
    void table_names();
    void header_separator_data();
    void header_separator();

    void layout_data();
    void layout();
    void layout_value_cap_data();
    void layout_value_cap();
    void wide_tables();
    void header_alone();
    void record_faults_data();
    void record_faults();
    void record_length_limit_data();
    void record_length_limit();
    void reading_stops_at_the_first_fault();

    void series_data();
    void series();
    void refused_cells_data();
    void refused_cells();
    void corrections();
    void series_faults_data();
    void series_faults();
    void dashboard_layout();
    void dashboard_series_data();
    void dashboard_series();
    void kept_records();
    void kept_records_let_go_data();
    void kept_records_let_go();
};

// Each row gives a path and a first line, and expects whether the name is that of a table and
// which separator is chosen. The header line is asked first, then the ending of the name, and a
// comma is what remains.
void TestPublishedTable::table_names_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("first_line");
    QTest::addColumn<bool>("table");
    QTest::addColumn<QChar>("separator");
    QTest::newRow("csv") << "/data/cases.csv"
                         << "date,cases" << true << QChar(',');
    // Cells that are numbers make no header, so the line says nothing about the separator and the
    // ending .TSV, in any case of letters, decides for the tab.
    QTest::newRow("upper case, numbers first") << "CASES.TSV"
                                               << "1\t2" << true << QChar('\t');
    // The ending speaks for a tab, but the line splits into two names at the semicolon, and that
    // has precedence.
    QTest::newRow("the header wins over the name") << "cases.tsv"
                                                   << "date;cases" << true << QChar(';');
    QTest::newRow("mixed case csv") << "owid.Csv"
                                    << "12;7" << true << QChar(',');
    QTest::newRow("other name") << "cases.txt"
                                << "1 2 3" << false << QChar(',');
    QTest::newRow("csv not at the end") << "cases.csv.bak"
                                        << "" << false << QChar(',');
    // The letters tsv at the end are not enough: without the dot they are part of the name.
    QTest::newRow("no dot") << "mytsv"
                            << "" << false << QChar(',');
}

void TestPublishedTable::table_names() {
    QFETCH(QString, path);
    QFETCH(QString, first_line);
    QFETCH(bool, table);
    QFETCH(QChar, separator);
    QCOMPARE(has_table_name(path), table);
    QCOMPARE(table_separator(path, first_line), separator);
}

// A separator is recognised when it splits the line into at least two names, none of them empty
// and none a number. The rows try each of these conditions from both sides.
void TestPublishedTable::header_separator_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("separator");  // empty: none
    QTest::newRow("dashboard")
        << "iso_code,continent,location,date,total_cases,new_cases,total_deaths,new_deaths"
        << ",";
    QTest::newRow("semicolons") << "date;confirmed;cured;deaths"
                                << ";";
    QTest::newRow("tabs") << "confirmed\tcured\tdead"
                          << "\t";
    QTest::newRow("Chinese names") << "日期,确诊,治愈,死亡"
                                   << ",";
    // A blank is no separator, so this line is one single cell.
    QTest::newRow("Chinese title with blanks") << "确诊 治愈 死亡"
                                               << "";
    QTest::newRow("numbers") << "12,7,0"
                             << "";
    // One number is enough to make the line a record instead of a header, whatever the other cells
    // are.
    QTest::newRow("one number among names") << "date,12.5"
                                            << "";
    QTest::newRow("signed and exponent") << "-3;+4e2"
                                         << "";
    QTest::newRow("quoted numbers") << "\"12\",\"7\""
                                    << "";
    // 1e3 would be a number, 1e3x is not, so it counts as a name and the comma is accepted.
    QTest::newRow("almost a number") << "date,1e3x"
                                     << ",";
    QTest::newRow("one name") << "confirmed"
                              << "";
    QTest::newRow("empty name") << "date,,cases"
                                << "";
    // The quotes and the blanks around them go before the test for emptiness, so this middle cell
    // is as empty as the one in the row above.
    QTest::newRow("empty once unquoted") << "date, \"\" ,cases"
                                         << "";
    QTest::newRow("byte-order mark") << QString(QChar(0xFEFF)) + "date;cases"
                                     << ";";
    // A comma inside quotes splits nothing, which leaves one cell for the comma and three for the
    // semicolon.
    QTest::newRow("comma inside quotes") << "\"a,b\";c;d"
                                         << ";";
    // Both separators give two cells, "a" and "b;c" or "a,b" and "c", so the order of preference
    // decides.
    QTest::newRow("tie goes to the comma") << "a,b;c"
                                           << ",";
    // Three cells by semicolon against two by comma and two by tab.
    QTest::newRow("most cells win") << "a;b;c,d\te"
                                    << ";";
    QTest::newRow("quoted names") << "\"date\",\"total_cases\""
                                  << ",";
    QTest::newRow("carriage return left over") << "date,cases\r"
                                               << ",";
}

void TestPublishedTable::header_separator() {
    QFETCH(QString, line);
    QFETCH(QString, separator);
    // The leading :: is needed: inside this class the plain name means the test slot and not the
    // function under test.
    const std::optional<QChar> got = ::header_separator(line);
    // No separator becomes a null string, which Qt compares as equal to the empty string in the
    // rows.
    QCOMPARE(got ? QString(*got) : QString(), separator);
}

// `rows` leaves out the header, and `column`, counted from 0, picks the one column whose distinct
// values are compared.
void TestPublishedTable::layout_data() {
    QTest::addColumn<QChar>("separator");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("column");
    QTest::addColumn<QStringList>("values");  // of that column
    QTest::newRow("comma") << QChar(',')
                           << "date,location,cases\n2020-03-01,Chile,1\n2020-03-01,Peru,2\n"
                           << QStringList{"date", "location", "cases"} << 2 << 1
                           << QStringList{"Chile", "Peru"};
    QTest::newRow("semicolon, decimal commas")
        << QChar(';') << "date;cases\n2020-03-01;1,5\n2020-03-02;2,5\n"
        << QStringList{"date", "cases"} << 2 << 1 << QStringList{"1,5", "2,5"};
    QTest::newRow("tab, cells trimmed")
        << QChar('\t') << "date\tcases\n 2020-03-01 \t 4 \n2020-03-02\t4\n"
        << QStringList{"date", "cases"} << 2 << 0 << QStringList{"2020-03-01", "2020-03-02"};
    QTest::newRow("separator inside quotes")
        << QChar(',') << "name,cases\n\"Korea, South\",1\n\"Bonaire, Sint Eustatius\",2\n"
        << QStringList{"name", "cases"} << 2 << 0
        << QStringList{"Korea, South", "Bonaire, Sint Eustatius"};
    // Inside quotes two quote characters stand for one. The last three are therefore one quote of
    // the text and the closing one, and the cell reads say "hi".
    QTest::newRow("doubled quotes")
        << QChar(',') << "name,note\nx,\"say \"\"hi\"\"\"\n"
        << QStringList{"name", "note"} << 1 << 1 << QStringList{"say \"hi\""};
    // The quotes are taken off and the text behind them is joined on. The layout accepts this for
    // a name, while a number or a date written that way is refused by the series reader.
    QTest::newRow("text after a closing quote")
        << QChar(',') << "name,n\n\"Côte\" d'Ivoire,1\n"
        << QStringList{"name", "n"} << 1 << 0 << QStringList{"Côte d'Ivoire"};
    // A quote opens a quoted cell only at the cell's start; further in it is an ordinary character
    // and stays.
    QTest::newRow("quote inside a plain cell")
        << QChar(',') << "name,n\nsix \"feet\",1\n"
        << QStringList{"name", "n"} << 1 << 0 << QStringList{"six \"feet\""};
    QTest::newRow("line break inside quotes")
        << QChar(',') << "name,n\n\"two\nlines\",1\nb,2\n"
        << QStringList{"name", "n"} << 2 << 0 << QStringList{"two\nlines", "b"};
    // Trimming also reaches blanks inside the quotes: " cases " becomes cases.
    QTest::newRow("quoted names") << QChar(',') << "\"date\",\" cases \"\n2020-03-01,1\n"
                                  << QStringList{"date", "cases"} << 1 << 0
                                  << QStringList{"2020-03-01"};
    QTest::newRow("byte-order mark")
        << QChar(',') << QString(QChar(0xFEFF)) + "date,cases\n2020-03-01,1\n"
        << QStringList{"date", "cases"} << 1 << 0 << QStringList{"2020-03-01"};
    QTest::newRow("CRLF") << QChar(',') << "date,cases\r\n2020-03-01,1\r\n2020-03-02,2\r\n"
                          << QStringList{"date", "cases"} << 2 << 0
                          << QStringList{"2020-03-01", "2020-03-02"};
    // A carriage return belongs to the line break only with a line feed right behind it. This one
    // is followed by y and stays in the cell.
    QTest::newRow("lone CR is text") << QChar(',') << "a,b\nx\ry,1\n"
                                     << QStringList{"a", "b"} << 1 << 0 << QStringList{"x\ry"};
    // Lines of blanks or tabs are neither header nor record, before the header as well as between
    // rows. The last record has no line break and is still counted, which makes 2 rows.
    QTest::newRow("blank lines, no final break")
        << QChar(',') << "\n  \ndate,cases\n\n2020-03-01,1\n \t \n2020-03-02,2"
        << QStringList{"date", "cases"} << 2 << 0 << QStringList{"2020-03-01", "2020-03-02"};
    // The empty name after the last comma is dropped, leaving two columns. A record may then carry
    // the same extra separator, as the first does, or leave it out, as the second does.
    QTest::newRow("trailing separators")
        << QChar(',') << "date,cases,\n2020-03-01,1,\n2020-03-02,2\n"
        << QStringList{"date", "cases"} << 2 << 0 << QStringList{"2020-03-01", "2020-03-02"};
    // A line holding only "" is a record with one empty cell, unlike a blank line, so it adds both
    // a row and an empty value.
    QTest::newRow("quoted empty line is a record")
        << QChar(',') << "name\nx\n\"\"\n"
        << QStringList{"name"} << 2 << 0 << QStringList{"x", ""};
}

void TestPublishedTable::layout() {
    QFETCH(QChar, separator);
    QFETCH(QString, text);
    QFETCH(QStringList, names);
    QFETCH(int, rows);
    QFETCH(int, column);
    QFETCH(QStringList, values);
    TableLayout t;
    READ_IN_PIECES(LayoutReader(separator), text, t);
    QVERIFY2(t.ok(), qPrintable(t.detail));
    QCOMPARE(t.separator, separator);
    QCOMPARE(t.names, names);
    QCOMPARE(t.rows, rows);
    // The sizes are checked before the indexing below, since a failed QCOMPARE returns at once and
    // so keeps `column` from reaching past a short list.
    QCOMPARE(t.values.size(), names.size());
    QCOMPARE(t.more_values.size(), names.size());
    QCOMPARE(t.values[column], values);
    QCOMPARE(t.more_values[column], false);
}

// The cap counts distinct values, not rows, and `more` tells that at least one further value was
// met and left out.
void TestPublishedTable::layout_value_cap_data() {
    QTest::addColumn<QString>("regions");  // one row each
    QTest::addColumn<int>("most");
    QTest::addColumn<QStringList>("values");
    QTest::addColumn<bool>("more");
    QTest::newRow("under the cap") << "A B A C" << 3 << QStringList{"A", "B", "C"} << false;
    // C is the third distinct value where two may be kept, so it is dropped and noted. In the next
    // row the repeats of A and B need no new place and nothing is noted.
    QTest::newRow("one too many") << "A B A C" << 2 << QStringList{"A", "B"} << true;
    QTest::newRow("repeats at the cap") << "A B A B" << 2 << QStringList{"A", "B"} << false;
    QTest::newRow("cap of one") << "A A A" << 1 << QStringList{"A"} << false;
    // With no room at all the first value already counts as left out.
    QTest::newRow("cap of none") << "A" << 0 << QStringList{} << true;
}

void TestPublishedTable::layout_value_cap() {
    QFETCH(QString, regions);
    QFETCH(int, most);
    QFETCH(QStringList, values);
    QFETCH(bool, more);
    QString text = "region,n\n";
    // Regions "A B" give the text "region,n", "A,1", "B,1", each on its own line.
    for (const QString& r : regions.split(' ')) text += r + ",1\n";
    TableLayout t;
    READ_IN_PIECES(LayoutReader(',', most), text, t);
    QVERIFY2(t.ok(), qPrintable(t.detail));
    QCOMPARE(t.values[0], values);
    QCOMPARE(t.more_values[0], more);
    // the other column holds numbers, which name no region: none is kept, one is typed in
    QCOMPARE(t.values[1], QStringList{});
    QCOMPARE(t.more_values[1], true);
}

// 20,000 columns of numbers and a column of regions, 300 rows, each cell another value: what
// the layout keeps is the names and the regions, far below what 6·10^6 cells held would take
// (over 500 MB); a header of more columns than a table may have is refused at once.
void TestPublishedTable::wide_tables() {
    // Must stay at or below LayoutReader::most_columns, or the header itself would be refused and
    // no row read.
    constexpr int columns = 20000;
    LayoutReader reader(',');
    {
        // 150 << 20 is 157,286,400 bytes. The limit lives as long as the enclosing braces, so
        // building the rows and feeding them run under it, while finish() and the checks run after
        // it has gone. Where memory limits do not work the optional stays empty and the rest of
        // the test still counts.
        const std::optional<MemoryLimit> limit =
            memory_limits_work ? std::optional<MemoryLimit>(150 << 20) : std::nullopt;
        QString row = "region";
        for (int c = 1; c < columns; ++c) row += QString(",c%1").arg(c);
        reader.feed(row + '\n');
        for (int r = 0; r < 300; ++r) {
            // The remainder by 7 gives region 0 to region 6, the 7 values expected below.
            row = QString("region %1").arg(r % 7);
            // r * columns + c differs for every number cell, so a reader that kept them would find
            // no repeats to save on. The largest is 299 * 20000 + 19999 = 5,999,999, well within
            // an int.
            for (int c = 1; c < columns; ++c) row += ',' + QString::number(r * columns + c);
            reader.feed(row + '\n');
        }
    }
    const TableLayout t = reader.finish();
    QVERIFY2(t.ok(), qPrintable(t.detail));
    QCOMPARE(t.names.size(), columns);
    QCOMPARE(t.rows, 300);
    QCOMPARE(t.values[0].size(), 7);
    QCOMPARE(t.more_values[0], false);
    QVERIFY(t.values[columns - 1].isEmpty() && t.more_values[columns - 1]);
    LayoutReader too_wide(',');
    // "a," repeated 100,000 times and a final "b" make 100,001 names, one past the limit.
    too_wide.feed(QString("a,").repeated(LayoutReader::most_columns) + "b\n1\n");
    const TableLayout refused = too_wide.finish();
    QVERIFY(refused.fault == TableFault::too_many_columns);
    QCOMPARE(refused.detail, "line 1: the header has 100001 columns, at most 100000");
}

// The names a mapping by name needs: the reading ends after the header, and what is wrong
// further down is the series reading's to find.
void TestPublishedTable::header_alone() {
    // The header is sound and ends in an extra separator; the record on the third line opens a
    // quote that is not closed before the text ends.
    const QString text = "date , \"cases\",deaths,\n2020-02-29,1,2\n2020-03-01,\"4\n";
    LayoutReader header(',', 1000, true);
    // The header takes 23 characters with its line break, so the first 30 hold all of it and the
    // start of a record. That is enough for ended() to be true.
    header.feed(QStringView(text).left(30));
    QVERIFY(header.ended());
    // More text after the end is accepted and ignored: the rows stay at 0 and the open quote goes
    // unnoticed.
    header.feed(QStringView(text).mid(30));
    const TableLayout t = header.finish();
    QVERIFY2(t.ok(), qPrintable(t.detail));
    QCOMPARE(t.names, QStringList({"date", "cases", "deaths"}));
    QCOMPARE(t.rows, 0);
    // the whole text read for a layout, or for the series, meets the cut record
    QCOMPARE(read_cut(LayoutReader(','), text, 0).fault, TableFault::open_quote);
    QCOMPARE(read_cut(SeriesReader(',', mapping(0, total(1)), 100), text, 0).fault,
             TableFault::open_quote);
    // a header without rows is no fault of the header
    LayoutReader only(',', 1000, true);
    // Without the flag the same text is a fault, no_rows. A reading of the header alone cannot
    // know about rows and so must not complain.
    only.feed(QStringLiteral("date,cases\n"));
    QVERIFY(only.finish().ok());
}

// `line` is the line of the text where the faulty record starts, counting from 1 and including
// blank lines; 0 goes with faults that belong to no line.
void TestPublishedTable::record_faults_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<TableFault>("fault");
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("fragment");
    const TableFault count = TableFault::cell_count;
    QTest::newRow("a cell fewer") << "date,cases\n2020-03-01,1\n2020-03-02\n"
                                  << count << 3 << "1 cells where the header has 2";
    QTest::newRow("a cell more") << "date,cases\n2020-03-01,1,2\n"
                                 << count << 2 << "3 cells where the header has 2";
    // One empty cell at the end is forgiven, two are not, and then the message counts all of them:
    // date, 1 and two empty cells make 4.
    QTest::newRow("two trailing separators") << "date,cases\n2020-03-01,1,,\n"
                                             << count << 2 << "4 cells";
    QTest::newRow("quoted break in a cell shifts the lines")
        << "date,cases\n2020-03-01,\"1\n\"\n2020-03-02,2,3\n"
        << count << 4 << "3 cells";
    QTest::newRow("quoted break in the header shifts the lines")
        << "date,\"total\ncases\"\n2020-03-01,1\n2020-03-02\n"
        << count << 4 << "1 cells";
    QTest::newRow("CRLF lines") << "date,cases\r\n2020-03-01,1\r\n\r\n2020-03-02\r\n"
                                << count << 4 << "1 cells";
    QTest::newRow("blank lines are lines") << "\n\ndate,cases\n2020-03-01,1\n\n2020-03-02,1,1\n"
                                           << count << 6 << "3 cells";
    QTest::newRow("open quote") << "date,cases\n2020-03-01,1\n2020-03-02,\"2\n2020-03-03,3\n"
                                << TableFault::open_quote << 3 << "inside a quoted cell";
    QTest::newRow("empty text") << "" << TableFault::no_header << 0 << "no header";
    QTest::newRow("blank lines only") << " \n\n\t\r\n" << TableFault::no_header << 0 << "no header";
    QTest::newRow("byte-order mark only") << QString(QChar(0xFEFF)) + "\n"
                                          << TableFault::no_header << 0 << "no header";
    QTest::newRow("header only") << "date,cases\n\n  \n"
                                 << TableFault::no_rows << 0
                                 << "the table has a header but no rows";
}

// Faults of the records themselves, the same for both readers.
void TestPublishedTable::record_faults() {
    QFETCH(QString, text);
    QFETCH(TableFault, fault);
    QFETCH(int, line);
    QFETCH(QString, fragment);

    TableLayout t;
    READ_IN_PIECES(LayoutReader(','), text, t);
    QCOMPARE(int(t.fault), int(fault));
    check_fault(t.detail, t.fault_line, line, fragment);
    // After a fault no half-read layout is offered: names and values are both empty.
    QVERIFY(t.names.isEmpty() && t.values.isEmpty());

    PublishedSeries s;
    // The same text read for a series, with dates in column 0 and cumulative counts in column 1.
    // The good cells in the rows are valid for this mapping, so the first fault is the same one.
    READ_IN_PIECES(SeriesReader(',', mapping(0, total(1)), 1000), text, s);
    QCOMPARE(int(s.fault), int(fault));
    check_fault(s.detail, s.fault_line, line, fragment);
    QVERIFY(s.confirmed.isEmpty() && s.cured.isEmpty() && s.deaths.isEmpty());
}

// The limit holds for a record without its line break, so CRLF at the limit must pass just as a
// plain line feed does.
void TestPublishedTable::record_length_limit_data() {
    QTest::addColumn<QString>("line_break");
    QTest::addColumn<int>("extra");  // characters over the limit
    QTest::addColumn<bool>("quoted");
    QTest::newRow("at the limit") << "\n" << 0 << false;
    QTest::newRow("at the limit, CRLF") << "\r\n" << 0 << false;
    QTest::newRow("at the limit, quoted") << "\n" << 0 << true;
    QTest::newRow("one over") << "\n" << 1 << false;
    QTest::newRow("one over, quoted") << "\r\n" << 1 << true;
}

void TestPublishedTable::record_length_limit() {
    QFETCH(QString, line_break);
    QFETCH(int, extra);
    QFETCH(bool, quoted);
    const int limit = RecordSplitter::max_record;
    // line 3 holds a record of limit + extra characters: its name cell, ',' and '7'
    QString name = QString(limit - 2 + extra, 'x');
    // Two characters go and two quotes come, so the record keeps its raw length of limit + extra:
    // the quotes count towards the limit.
    if (quoted) name = '"' + name.mid(2) + '"';
    if (quoted) name[limit / 2] = '\n';  // a line break inside counts too
    const QString& b = line_break;
    const QString text = "region,n" + b + "a,1" + b + name + ",7" + b + "b,2" + b;
    TableLayout t;
    // Called without the macro because the pieces are given here: the default ones of 1 to 7
    // characters would mean a great many calls on a text with a record this long. The check that
    // follows does what the macro does.
    read_in_pieces(LayoutReader(','), text, &t, {4096, 65536});
    if (QTest::currentTestFailed()) return;
    if (extra == 0) {
        QVERIFY2(t.ok(), qPrintable(t.detail));
        QCOMPARE(t.rows, 3);
        QCOMPARE(t.values[0].size(), 3);
        QCOMPARE(t.values[0].first() + t.values[0].last(), QString("ab"));
        // The separator and the 7 take 2 characters of the limit and the quotes another 2, which
        // are not part of the value.
        QCOMPARE(t.values[0][1].size(), limit - 2 - (quoted ? 2 : 0));
    } else {
        QCOMPARE(int(t.fault), int(TableFault::long_record));
        check_fault(t.detail, t.fault_line, 3, QString::number(limit));
    }
    PublishedSeries s;
    // With -1 there is no date column and the records count as successive days.
    read_in_pieces(SeriesReader(',', mapping(-1, total(1)), 10), text, &s, {65536});
    if (QTest::currentTestFailed()) return;
    // The expected 1 7 2 falls at the end: a cumulative column may go down, and just a value below
    // zero is refused.
    QCOMPARE(join(s.confirmed), extra == 0 ? QString("1 7 2") : QString());
    QCOMPARE(s.fault_line, extra == 0 ? 0 : 3);
}

void TestPublishedTable::reading_stops_at_the_first_fault() {
    // too many days is known at the record that makes them too many
    SeriesReader days(',', mapping(0, total(1)), 2);
    days.feed(QString("date,cases\n2020-03-01,1\n2020-03-02,2\n"));
    QVERIFY(!days.failed());
    days.feed(QString("2020-03-03,3\n"));
    QVERIFY(days.failed());
    days.feed(QString("not,a,record\n\"open"));
    const PublishedSeries s = days.finish();
    QCOMPARE(int(s.fault), int(TableFault::too_many_days));
    check_fault(s.detail, s.fault_line, 4, "more than 2 days");
    QVERIFY(s.confirmed.isEmpty());

    LayoutReader layout(',');
    layout.feed(QString("a,b\n1,2\n1\n"));
    QVERIFY(layout.failed());
    layout.feed(QString("1,2,3\n"));
    const TableLayout t = layout.finish();
    QCOMPARE(int(t.fault), int(TableFault::cell_count));
    QCOMPARE(t.fault_line, 3);
    // The row count is that of the sound records before the fault: "1,2" was counted, "1" was not.
    QCOMPARE(t.rows, 1);

    // confirmed without a column is refused before any text
    QVERIFY(SeriesReader(',', mapping(0, {}, total(1)), 10).failed());
}

// Each row gives a text, its mapping and the series expected from them. The expected counts are
// running totals in all cases, also for columns read as daily.
void TestPublishedTable::series_data() {
    QTest::addColumn<QChar>("separator");
    QTest::addColumn<QString>("text");
    QTest::addColumn<TableMapping>("map");
    QTest::addColumn<QVector<double>>("confirmed");
    QTest::addColumn<QVector<double>>("cured");
    QTest::addColumn<QVector<double>>("deaths");
    QTest::addColumn<QDate>("first");
    QTest::addColumn<int>("filled");
    using V = QVector<double>;
    const QDate march1(2020, 3, 1);

    QTest::newRow("cumulative")
        << QChar(',')
        << "date,confirmed,cured,deaths\n2020-03-01,1,0,0\n2020-03-02,3,1,0\n2020-03-03,6,1,1\n"
        << mapping(0, total(1), total(2), total(3)) << V{1, 3, 6} << V{0, 1, 1} << V{0, 0, 1}
        << march1 << 0;
    QTest::newRow("columns in another order")
        << QChar(',') << "deaths,cured,date,confirmed\n0,0,2020-03-01,1\n1,2,2020-03-02,5\n"
        << mapping(2, total(3), total(1), total(0)) << V{1, 5} << V{0, 2} << V{0, 1} << march1 << 0;
    // The cases 1, 2, 3 add up to 1, 3, 6 and the deaths 0, 1, 0 to 0, 1, 1. Cured has no column
    // and gives a zero for each day.
    QTest::newRow("daily")
        << QChar(',')
        << "date,new_cases,new_deaths\n2020-03-01,1,0\n2020-03-02,2,1\n2020-03-03,3,0\n"
        << mapping(0, daily(1), {}, daily(2)) << V{1, 3, 6} << V{0, 0, 0} << V{0, 1, 1} << march1
        << 0;
    QTest::newRow("daily deaths, cumulative cases")
        << QChar(',') << "date,total_cases,new_deaths\n2020-03-01,4,1\n2020-03-02,9,2\n"
        << mapping(0, total(1), {}, daily(2)) << V{4, 9} << V{0, 0} << V{1, 3} << march1 << 0;
    // Without dates the first day is a null date, and no order or gap between records can be
    // checked.
    QTest::newRow("no date column, semicolons")
        << QChar(';') << "confirmed;cured\n5;0\n7;1\n"
        << mapping(-1, total(0), total(1)) << V{5, 7} << V{0, 1} << V{0, 0} << QDate() << 0;
    QTest::newRow("tabs") << QChar('\t') << "date\tcases\n2020-03-01\t10\n2020-03-02\t12\n"
                          << mapping(0, total(1)) << V{10, 12} << V{0, 0} << V{0, 0} << march1 << 0;
    // A time behind the date is accepted, after a T or a blank, and only the day is used.
    QTest::newRow("dates with times")
        << QChar(',') << "date,cases\n2020-03-01T00:00:00Z,1\n2020-03-02 18:30,2\n"
        << mapping(0, total(1)) << V{1, 2} << V{0, 0} << V{0, 0} << march1 << 0;
    // 29 February lies between the other two dates, so a calendar that forgot it would report a
    // wrong date or a gap.
    QTest::newRow("leap day") << QChar(',')
                              << "date,cases\n2020-02-28,1\n2020-02-29,2\n2020-03-01,3\n"
                              << mapping(0, total(1)) << V{1, 2, 3} << V{0, 0, 0} << V{0, 0, 0}
                              << QDate(2020, 2, 28) << 0;
    QTest::newRow("new year") << QChar(',') << "date,cases\n2020-12-31,4\n2021-01-01,5\n"
                              << mapping(0, total(1)) << V{4, 5} << V{0, 0} << V{0, 0}
                              << QDate(2020, 12, 31) << 0;
    // V(8, 0) in round brackets is eight zeros, one for each number; in braces it would be the two
    // values 8 and 0.
    QTest::newRow("number forms") << QChar(',') << "n\n1e3\n+3\n12.5\n 7 \n\"8\"\n.5\n2.\n1E-1\n"
                                  << mapping(-1, total(0)) << V{1000, 3, 12.5, 7, 8, 0.5, 2, 0.1}
                                  << V(8, 0) << V(8, 0) << QDate() << 0;
    QTest::newRow("byte-order mark and CRLF")
        << QChar(',') << QString(QChar(0xFEFF)) + "date,cases\r\n2020-03-01,1\r\n2020-03-02,2\r\n"
        << mapping(0, total(1)) << V{1, 2} << V{0, 0} << V{0, 0} << march1 << 0;
    QTest::newRow("trailing separators")
        << QChar(',') << "date,cases,\n2020-03-01,1,\n2020-03-02,2\n"
        << mapping(0, total(1)) << V{1, 2} << V{0, 0} << V{0, 0} << march1 << 0;
    // 2 and 3 March are missing and repeat the 5 and the 1 of the first day. A missing day counts
    // once in `filled`, however many columns it fills, so the result is 2.
    QTest::newRow("missing days filled")
        << QChar(',') << "date,cases,deaths\n2020-03-01,5,1\n2020-03-04,9,2\n"
        << filling(mapping(0, total(1), {}, total(2))) << V{5, 5, 5, 9} << V{0, 0, 0, 0}
        << V{1, 1, 1, 2} << march1 << 2;
    // A missing day adds nothing to a daily column: the sums are 5, 5, and 5 + 4 = 9.
    QTest::newRow("missing day filled, daily")
        << QChar(',') << "date,new\n2020-03-01,5\n2020-03-03,4\n"
        << filling(mapping(0, daily(1))) << V{5, 5, 9} << V{0, 0, 0} << V{0, 0, 0} << march1 << 1;
    // Empty cells are counted singly, two on 1 March and two on 3 March, which makes 4. Before the
    // first number there is nothing to repeat, so the total starts at 0.
    QTest::newRow("empty cells filled")
        << QChar(',')
        << "date,total,new_deaths\n2020-03-01,,\n2020-03-02,4,1\n2020-03-03,,\n2020-03-04,6,2\n"
        << filling(mapping(0, total(1), {}, daily(2))) << V{0, 4, 4, 6} << V{0, 0, 0, 0}
        << V{0, 1, 1, 3} << march1 << 4;
    QTest::newRow("empty cell and missing day filled")
        << QChar(',') << "date,c\n2020-03-01,1\n2020-03-02,\n2020-03-04,5\n"
        << filling(mapping(0, total(1))) << V{1, 1, 1, 5} << V{0, 0, 0, 0} << V{0, 0, 0, 0}
        << march1 << 2;
    // Peru's record has an earlier date and an x for a number, either of which would be a fault in
    // Chile's series. Its key does not match, so neither is looked at.
    QTest::newRow("key picks rows, others unchecked")
        << QChar(',')
        << "location,date,cases\nChile,2020-03-01,1\nPeru,2020-02-01,x\n\" Chile \",2020-03-02,2\n"
        << keyed(mapping(1, total(2)), 0, "Chile") << V{1, 2} << V{0, 0} << V{0, 0} << march1 << 0;
}

void TestPublishedTable::series() {
    QFETCH(QChar, separator);
    QFETCH(QString, text);
    QFETCH(TableMapping, map);
    QFETCH(QVector<double>, confirmed);
    QFETCH(QVector<double>, cured);
    QFETCH(QVector<double>, deaths);
    QFETCH(QDate, first);
    QFETCH(int, filled);
    PublishedSeries s;
    READ_IN_PIECES(SeriesReader(separator, map, 1000), text, s);
    QVERIFY2(s.ok(), qPrintable(s.detail));
    // Joined strings show all values in the message when they differ.
    QCOMPARE(join(s.confirmed), join(confirmed));
    QCOMPARE(join(s.cured), join(cured));
    QCOMPARE(join(s.deaths), join(deaths));
    QCOMPARE(s.first_date, first);
    QCOMPARE(s.filled, filled);
}

// One date cell and one count cell per row, at least one of them unusable, with the fault and the
// part of the message that must name the cell and its column.
void TestPublishedTable::refused_cells_data() {
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("count");
    QTest::addColumn<TableFault>("fault");
    QTest::addColumn<QString>("fragment");
    const TableFault number = TableFault::not_number, date = TableFault::not_date;
    const QString day = "2020-03-02";
    QTest::newRow("letters after digits")
        << day << "12a" << number << "\"12a\" in \"cases\" is not a number";
    QTest::newRow("inf") << day << "inf" << number << "\"inf\"";
    QTest::newRow("nan") << day << "nan" << number << "\"nan\"";
    // Well formed, but beyond the largest double, which is about 1.8e308.
    QTest::newRow("too large") << day << "1e400" << number << "\"1e400\"";
    QTest::newRow("hexadecimal") << day << "0x10" << number << "\"0x10\"";
    // The quotes keep the comma from splitting the record, so the cell arrives whole as 1,5 and is
    // refused as a number rather than as one cell too many.
    QTest::newRow("decimal comma") << day << "\"1,5\"" << number << "\"1,5\"";
    QTest::newRow("two numbers") << day << "1 2" << number << "\"1 2\"";
    // Unquoted and joined, the cell reads 12, which would pass as a number. It is refused because
    // of the text behind the quote, and the message says so, since the 12 alone would look right.
    QTest::newRow("text after a closing quote")
        << day << "\"1\"2" << number
        << "\"12\" in \"cases\" is not a number (text follows its closing quote)";
    QTest::newRow("bare exponent") << day << "1e" << number << "\"1e\"";
    QTest::newRow("bare point") << day << "." << number << "\".\"";
    QTest::newRow("double sign") << day << "--1" << number << "\"--1\"";
    // a daily count may be negative (a correction), but not below what the days before sum to
    QTest::newRow("negative") << day << "-2" << TableFault::negative << "\"-2\" in \"cases\"";
    // In the daily column the day before gave 1, so -1.5 would bring the sum to -0.5, and -2 in
    // the row above to -1. In the cumulative column the cell itself is below zero. Both are
    // reported as the same fault.
    QTest::newRow("negative fraction") << day << "-1.5" << TableFault::negative << "-1.5";
    // The blank is trimmed away first. A mapping without filling then refuses the empty cell with
    // a fault of its own, not as a bad number.
    QTest::newRow("empty") << day << " " << TableFault::empty_cell << "the \"cases\" cell is empty";
    // Of 50 characters the message shows the first 40, then dots and the full length, so that a
    // long cell cannot flood it.
    QTest::newRow("cut at 40 characters")
        << day << QString(50, 'x') << number
        << '"' + QString(40, 'x') + "...\" (50 characters) in \"cases\"";
    QTest::newRow("no dashes") << "2020/03/02"
                               << "1" << date << "\"2020/03/02\" in \"date\"";
    QTest::newRow("short month") << "2020-3-02"
                                 << "1" << date << "\"2020-3-02\"";
    QTest::newRow("no such day") << "2020-02-30"
                                 << "1" << date << "\"2020-02-30\"";
    QTest::newRow("text after the date") << "2020-03-02x"
                                         << "1" << date << "\"2020-03-02x\"";
    QTest::newRow("a date with text after its closing quote") << "\"2020-03-02\"x"
                                                              << "1" << date << "\"2020-03-02x\"";
    // What follows the date has to be a time: neither a word nor, in the row after the next, an
    // hour of 25 will do.
    QTest::newRow("words after the date") << "2020-03-02 garbage"
                                          << "1" << date << "\"2020-03-02 garbage\"";
    QTest::newRow("a time that is none") << "2020-03-02T25"
                                         << "1" << date << "\"2020-03-02T25\"";
    QTest::newRow("day first") << "02-03-2020"
                               << "1" << date << "\"02-03-2020\"";
    // An empty date is a bad date and not an empty cell, unlike an empty count.
    QTest::newRow("empty date") << ""
                                << "1" << date << "\"\" in \"date\"";
}

// One bad cell on line 3, in a cumulative column and in a daily one.
void TestPublishedTable::refused_cells() {
    QFETCH(QString, date);
    QFETCH(QString, count);
    QFETCH(TableFault, fault);
    QFETCH(QString, fragment);
    const QString text = "date,cases\n2020-03-01,1\n" + date + ',' + count + "\n2020-03-03,4\n";
    for (const SeriesColumn cases : {total(1), daily(1)}) {
        PublishedSeries s;
        READ_IN_PIECES(SeriesReader(',', mapping(0, cases), 1000), text, s);
        QCOMPARE(int(s.fault), int(fault));
        check_fault(s.detail, s.fault_line, 3, fragment);
        QVERIFY(s.confirmed.isEmpty() && s.cured.isEmpty() && s.deaths.isEmpty());
        QVERIFY(s.first_date.isNull());
    }
}

// Published corrections: a daily count below zero takes back counts of the days before and is
// counted; the same in a cumulative column is refused.
void TestPublishedTable::corrections() {
    // The cases add up to 5, 5 - 2 = 3 and 3 + 4 = 7, the deaths to 1, 1 and 0. A sum may return
    // to exactly zero but not go below it.
    const QString text = "date,cases,deaths\n2020-03-01,5,1\n2020-03-02,-2,0\n2020-03-03,4,-1\n";
    PublishedSeries s;
    READ_IN_PIECES(SeriesReader(',', mapping(0, daily(1), {}, daily(2)), 1000), text, s);
    QVERIFY2(s.ok(), qPrintable(s.detail));
    QCOMPARE(join(s.confirmed), join({5, 3, 7}));
    QCOMPARE(join(s.deaths), join({1, 1, 0}));
    // One for each negative cell: the -2 among the cases and the -1 among the deaths.
    QCOMPARE(s.corrections, 2);
    PublishedSeries cumulative;
    // The same -2 read as a running total cannot be a correction, so the reading stops there and
    // counts none.
    READ_IN_PIECES(SeriesReader(',', mapping(0, total(1)), 1000), text, cumulative);
    QCOMPARE(int(cumulative.fault), int(TableFault::negative));
    QCOMPARE(cumulative.corrections, 0);
}

void TestPublishedTable::series_faults_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<TableMapping>("map");
    QTest::addColumn<int>("max_days");
    QTest::addColumn<TableFault>("fault");
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("fragment");
    const QString head = "date,total_cases,new_deaths\n2020-03-01,1,0\n";
    const TableMapping m = mapping(0, total(1), {}, daily(2));
    QTest::newRow("same date twice") << head + "2020-03-01,2,0\n"
                                     << m << 100 << TableFault::out_of_order << 3
                                     << "2020-03-01 does not come after 2020-03-01 of line 2";
    QTest::newRow("earlier date") << head + "2020-03-02,2,0\n\n2020-02-27,3,0\n"
                                  << m << 100 << TableFault::out_of_order << 5
                                  << "2020-02-27 does not come after 2020-03-02 of line 3";
    QTest::newRow("a missing day") << head + "2020-03-03,2,0\n"
                                   << m << 100 << TableFault::missing_days << 3
                                   << "2020-03-02 is missing between 2020-03-01 and 2020-03-03";
    QTest::newRow("missing days") << head + "2020-03-05,2,0\n"
                                  << m << 100 << TableFault::missing_days << 3
                                  << "the 3 days 2020-03-02 to 2020-03-04 are missing";
    // The sum goes from 0 to 1e308 and would then be 2e308, past the largest double. Each cell is
    // a valid number by itself, so the check has to be on the sum.
    QTest::newRow("daily counts whose sum passes the largest number")
        << head + "2020-03-02,2,1e308\n2020-03-03,3,1e308\n"
        << m << 100 << TableFault::too_large << 4
        << "the sum of the daily counts in \"new_deaths\" passes the largest number";
    QTest::newRow("empty cell refused")
        << head + "2020-03-02,2,\n"
        << m << 100 << TableFault::empty_cell << 3 << "the \"new_deaths\" cell is empty";
    QTest::newRow("quoted break in the header shifts the lines")
        << "date,\"total\ncases\"\n2020-03-01,1\n2020-03-02,x\n"
        << mapping(0, total(1)) << 100 << TableFault::not_number << 4
        << "\"x\" in \"total\\ncases\" is not a number";
    QTest::newRow("header only") << QString("date,total_cases,new_deaths\n") << m << 100
                                 << TableFault::no_rows << 0
                                 << "the table has a header but no rows";
    QTest::newRow("one day") << head << m << 100 << TableFault::too_few_days << 0 << "at least two";
    QTest::newRow("too many days")
        << head + "2020-03-02,2,0\n2020-03-03,3,0\n"
        << m << 2 << TableFault::too_many_days << 4 << "more than 2 days";
    // Filled days count towards the limit. The two dates are 3652 days apart, so one short line
    // would otherwise add thousands of days.
    QTest::newRow("too many days filled")
        << head + "2030-03-01,2,0\n"
        << filling(m) << 1000 << TableFault::too_many_days << 3 << "more than 1000 days";
    QTest::newRow("a column past the header")
        << head + "2020-03-02,2,0\n"
        << mapping(0, total(1), {}, daily(3)) << 100 << TableFault::no_column << 1
        << "the header has 3 columns";
    QTest::newRow("a key past the header")
        << head + "2020-03-02,2,0\n"
        << keyed(m, 5, "x") << 100 << TableFault::no_column << 1 << "the key";
}

void TestPublishedTable::series_faults() {
    QFETCH(QString, text);
    QFETCH(TableMapping, map);
    QFETCH(int, max_days);
    QFETCH(TableFault, fault);
    QFETCH(int, line);
    QFETCH(QString, fragment);
    PublishedSeries s;
    // Many of these texts are sound as records, so the macro also reads them back from the kept
    // records, which must give the same fault on the same line.
    READ_IN_PIECES(SeriesReader(',', map, max_days), text, s);
    QCOMPARE(int(s.fault), int(fault));
    check_fault(s.detail, s.fault_line, line, fragment);
    QVERIFY(s.confirmed.isEmpty() && s.cured.isEmpty() && s.deaths.isEmpty());
}

void TestPublishedTable::dashboard_layout() {
    TableLayout t;
    READ_IN_PIECES(LayoutReader(','), QString(dashboard), t);
    QVERIFY2(t.ok(), qPrintable(t.detail));
    QCOMPARE(t.names.size(), 9);
    QCOMPARE(t.names[2], QString("location"));
    QCOMPARE(t.rows, 8);
    // Values stand in the order in which they first appear, not sorted, and a quoted name is kept
    // without its quotes.
    QCOMPARE(t.values[1], (QStringList{"South America", "Asia"}));
    QCOMPARE(t.values[2], (QStringList{"Chile", "Korea, South", "Peru"}));
    // a column of counts keeps none of its values: no region is chosen from it
    QVERIFY(t.values[6].isEmpty() && t.more_values[6]);
}

void TestPublishedTable::dashboard_series_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<TableMapping>("map");
    QTest::addColumn<QString>("confirmed");
    QTest::addColumn<QString>("deaths");
    QTest::addColumn<QDate>("first");
    QTest::addColumn<int>("filled");
    QTest::addColumn<TableFault>("fault");
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("fragment");
    const QString d = dashboard;
    const TableFault none = TableFault::none;
    QTest::newRow("Chile") << d << dashboard_mapping("Chile") << "1 3 4"
                           << "0 0 1" << QDate(2020, 3, 3) << 0 << none << 0 << "";
    // The key is compared with the unquoted cell, comma included. The daily deaths 6, 7, 0 add up
    // to 6, 13, 13.
    QTest::newRow("quoted name") << d << dashboard_mapping("Korea, South") << "5186 5621 6088"
                                 << "6 13 13" << QDate(2020, 3, 3) << 0 << none << 0 << "";
    QTest::newRow("gaps refused") << d << dashboard_mapping("Peru") << ""
                                  << "" << QDate() << 0 << TableFault::empty_cell << 4
                                  << "new_deaths";
    // line 4 and 7 each have an empty cell, 2020-03-07 is missing
    QTest::newRow("gaps filled") << d << filling(dashboard_mapping("Peru")) << "1 1 7"
                                 << "0 0 0" << QDate(2020, 3, 6) << 3 << none << 0 << "";
    // The table has rows, but none with this key, so the fault is no_rows and the message names
    // the column and the value looked for.
    QTest::newRow("no such location") << d << dashboard_mapping("Narnia") << ""
                                      << "" << QDate() << 0 << TableFault::no_rows << 0
                                      << "no record has \"location\" = \"Narnia\"";
    QTest::newRow("short row of another country")
        << d + "PER,South America,Peru,2020-03-09\n"
        << dashboard_mapping("Chile") << ""
        << "" << QDate() << 0 << TableFault::cell_count << 10 << "4 cells where the header has 9";
}

void TestPublishedTable::dashboard_series() {
    QFETCH(QString, text);
    QFETCH(TableMapping, map);
    QFETCH(QString, confirmed);
    QFETCH(QString, deaths);
    QFETCH(QDate, first);
    QFETCH(int, filled);
    QFETCH(TableFault, fault);
    QFETCH(int, line);
    QFETCH(QString, fragment);
    PublishedSeries s;
    READ_IN_PIECES(SeriesReader(',', map, 1000), text, s);
    QCOMPARE(int(s.fault), int(fault));
    // A sound reading has no message to check, and its rows leave the fragment empty.
    if (!s.ok()) check_fault(s.detail, s.fault_line, line, fragment);
    QCOMPARE(join(s.confirmed), confirmed);
    QCOMPARE(join(s.deaths), deaths);
    // Holds for faults too: then both series are empty.
    QCOMPARE(s.cured.size(), s.confirmed.size());
    QCOMPARE(s.cured, QVector<double>(s.confirmed.size(), 0.0));
    QCOMPARE(s.first_date, first);
    QCOMPARE(s.filled, filled);
}

// Kept over many blocks, the records of several regions give each region's series as the text
// does: keys and cells of any character (a pair of surrogates, U+FEFF in front, CJK), a read back
// stopped by its watch, the room they took.
void TestPublishedTable::kept_records() {
    // U+FEFF is dropped at the very start of a text, but here it begins a name further down and
    // has to stay part of the key. The emoji takes two QChars, which belong together when stored.
    const QStringList regions = {"Chile", QString(QChar(0xFEFF)) + "Bom", "北京",
                                 QString::fromUtf8("Emoji \xF0\x9F\x98\x80"),
                                 QString(200, QChar(0x00E9))};  // a name longer than 42 chars
    QString text = "location,date,total_cases,new_deaths\n";
    // Five regions by 6000 days make 30,000 records, interleaved by day. The daily column gives 2,
    // 2 and -1 in turn, starting with 2 on the first day, so corrections occur while the sum stays
    // above zero: for Chile it runs 2, 4, 6, 5.
    for (int d = 0; d < 6000; ++d)
        for (int r = 0; r < regions.size(); ++r)
            text += QStringLiteral("\"%1\",%2,%3,%4\n")
                        .arg(regions[r], QDate(2000, 1, 1).addDays(d).toString(Qt::ISODate))
                        .arg(d * (r + 1))
                        .arg((d + r) % 3 == 0 && d > 0 ? -1 : 2);
    KeptRecords kept(qint64(1) << 30);
    QVERIFY(keep_records(',', text, &kept));
    QVERIFY(kept.whole());
    QVERIFY2(kept.bytes() > 2 << 20, qPrintable(QString::number(kept.bytes())));  // blocks
    // Keeping the records may cost less than four bytes for each character of the text.
    QVERIFY(kept.bytes() < 4 * text.size());
    // Peru is in no record, so its reading fails, and both ways must then report the same fault.
    for (const QString& region : regions + QStringList{"Peru"}) {
        // The limit of 100000 days passed with this mapping is far above the 6000 of the text and
        // does not come into play.
        const TableMapping map = keyed(mapping(1, total(2), {}, daily(3)), 0, region);
        SeriesReader from_text(',', map, 100000);
        from_text.feed(text);
        const PublishedSeries expected = from_text.finish();
        QCOMPARE(expected.ok(), region != "Peru");
        SeriesReader from_kept(',', map, 100000);
        from_kept.feed_kept(kept, [](qint64) { return true; });
        QCOMPARE(describe(from_kept.finish()), describe(expected));
    }
    // the watch stops the reading back between blocks, having counted what was read
    qint64 seen = 0;
    int asked = 0;
    SeriesReader stopped(',', keyed(mapping(1, total(2)), 0, "Chile"), 100000);
    // The first call returns true (1 < 2) and the second false (2 < 2). asked == 2 below therefore
    // also shows that the watch is not called again once it has said stop.
    stopped.feed_kept(kept, [&](qint64 read) {
        seen = read;
        return ++asked < 2;
    });
    QCOMPARE(asked, 2);
    // More than nothing and less than everything was read, measured in the same bytes as
    // kept.bytes().
    QVERIFY(seen > 0 && seen < kept.bytes());
}

void TestPublishedTable::kept_records_let_go_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<qint64>("most");
    const QString table = "name,cases\nA,1\nA,2\n";
    // 300,000 records of 4 characters are 1,200,000 characters, against room for 1,048,576 bytes.
    QTest::newRow("past the room")
        << QString(table + QString("A,3\n").repeated(300000)) << qint64(1 << 20);
    // A high surrogate without its low half is no character, and UTF-8 has no form for it. Storing
    // a replacement would change the cell, so the records are given up instead.
    QTest::newRow("half of a pair, alone")
        << QString(table + "B" + QChar(0xD83D) + ",4\n") << (qint64(1) << 30);
    QTest::newRow("the other half, alone")
        << QString(table + QChar(0xDE00) + "B,4\n") << (qint64(1) << 30);
}

// Records past the room given, or a cell UTF-8 cannot hold as it is, let all that was kept go:
// the series are then read from the file.
void TestPublishedTable::kept_records_let_go() {
    QFETCH(QString, text);
    QFETCH(qint64, most);
    KeptRecords kept(most);
    // The layout reading succeeds all the same: losing the kept records is no fault of the table.
    QVERIFY(keep_records(',', text, &kept));
    QVERIFY(!kept.whole());
    // The records that did fit are dropped as well, so a partly kept table cannot be mistaken for
    // a whole one.
    QCOMPARE(kept.bytes(), qint64(0));
}

// Guiless, as the tests need no window or display. The moc file is included after it because the
// class with Q_OBJECT is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestPublishedTable)
#include "test_published_table.moc"
