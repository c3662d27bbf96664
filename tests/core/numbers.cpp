/*
 * Checks, as a Qt Test class, how numbers are read from text and written to it, and how names and
 * values are quoted in messages. The reading tests and number_texts are table-driven: a slot
 * ending in _data fills rows, and the slot of the same name without that ending runs once for each
 * row. The last test has no table: it sends many doubles through writer, reader and standard
 * library and compares the results, with significant() bringing the different notations to one
 * form. run_numbers is the entry point through which the class is run.
 */
#include <QtTest>
#include <charconv>
#include <cmath>
#include <cstring>
#include <random>
#include <stdexcept>

#include "common/text_format.h"
#include "files/text_file.h"

// The number texts: reading decimals and whole numbers, the fixed and shortest texts.

// The significant digits of a number's text, without leading or trailing zeros, and the power
// of ten of the first: "0.00120" and "1.2e-03" both give ("12", -3).
static std::pair<QString, int> significant(const QString& text) {
    QString mantissa = text.section('e', 0, 0).remove('-');
    const int exponent = text.contains('e') ? text.section('e', 1).toInt() : 0;
    // Without a point in the text, the point counts as standing after the last digit.
    const int point = mantissa.contains('.') ? int(mantissa.indexOf('.')) : int(mantissa.size());
    mantissa.remove('.');
    // The bound keeps the last digit, so that "0.0" gives "0" and not an empty text.
    int lead = 0;
    while (lead + 1 < mantissa.size() && mantissa[lead] == '0') ++lead;
    mantissa.remove(0, lead);
    while (mantissa.size() > 1 && mantissa.endsWith('0')) mantissa.chop(1);
    // The first digit stands at 10^(point - 1), and each zero dropped in front lowers that by one:
    // "10010.0" has its point at 5 and no leading zeros, so the power is 4.
    return {mantissa, exponent + point - 1 - lead};
}

class TestNumbers : public QObject {
    Q_OBJECT

  private slots:
    void decimal_reading_data();
    void decimal_reading();
    void whole_number_reading_data();
    void whole_number_reading();
    void number_texts_data();
    void number_texts();
    void shortest_texts_read_back();
};

void TestNumbers::decimal_reading_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    // In rows that are not valid the value is a filler; decimal_reading does not compare it.
    QTest::addColumn<double>("value");
    QTest::newRow("blanks around") << " 12 " << true << 12.0;
    QTest::newRow("tab and newline") << "\t0.5\n" << true << 0.5;
    QTest::newRow("sign") << "+5" << true << 5.0;
    QTest::newRow("negative fraction") << "-.5" << true << -0.5;
    QTest::newRow("trailing point") << "5." << true << 5.0;
    QTest::newRow("exponent") << "1e5" << true << 1e5;
    QTest::newRow("exponent with sign") << "2.5E-3" << true << 0.0025;
    // Out of range is treated differently at the two ends: a number too small for a double reads
    // as 0, while one too large is refused.
    QTest::newRow("underflow is zero") << "1e-400" << true << 0.0;
    QTest::newRow("overflow") << "1e400" << false << 0.0;
    QTest::newRow("negative overflow") << "-1e400" << false << 0.0;
    QTest::newRow("infinity") << "inf" << false << 0.0;
    QTest::newRow("nan") << "nan" << false << 0.0;
    QTest::newRow("empty") << "" << false << 0.0;
    QTest::newRow("blank") << "  " << false << 0.0;
    QTest::newRow("word") << "abc" << false << 0.0;
    QTest::newRow("comma decimal") << "1,5" << false << 0.0;
    QTest::newRow("trailing letters") << "12abc" << false << 0.0;
    QTest::newRow("inner blank") << "1 2" << false << 0.0;
    QTest::newRow("bare exponent") << "e5" << false << 0.0;
    QTest::newRow("full-width digits") << "１２" << false << 0.0;
}

void TestNumbers::decimal_reading() {
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QFETCH(double, value);
    const auto v = read_decimal(text);
    // QCOMPARE leaves the function when it fails, so the value below is taken out only when there
    // is one.
    QCOMPARE(v.has_value(), valid);
    if (valid) QCOMPARE(*v, value);
}

void TestNumbers::whole_number_reading_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<qint64>("value");
    QTest::newRow("plain") << "10" << true << qint64(10);
    QTest::newRow("blanks and sign") << " -3 " << true << qint64(-3);
    QTest::newRow("plus") << "+4" << true << qint64(4);
    QTest::newRow("fraction") << "2.5" << false << qint64(0);
    QTest::newRow("exponent") << "1e3" << false << qint64(0);
    QTest::newRow("empty") << "" << false << qint64(0);
    QTest::newRow("sign only") << "-" << false << qint64(0);
    // Twenty nines, past the qint64 maximum of about 9.2e18.
    QTest::newRow("overflow") << "99999999999999999999" << false << qint64(0);
}

void TestNumbers::whole_number_reading() {
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QFETCH(qint64, value);
    const auto v = read_whole_number(text);
    QCOMPARE(v.has_value(), valid);
    if (valid) QCOMPARE(*v, value);
}

// The functions under test are called here, while the table is filled; number_texts only compares
// the finished texts.
void TestNumbers::number_texts_data() {
    QTest::addColumn<QString>("got");
    QTest::addColumn<QString>("expected");
    QTest::newRow("fixed 2") << fmt_fixed(9987.692307, 2) << "9987.69";
    QTest::newRow("fixed 3 rounds") << fmt_fixed(1.1545, 3) << "1.155";
    QTest::newRow("fixed negative zero") << fmt_fixed(-0.0001, 3) << "-0.000";
    QTest::newRow("fixed nan") << fmt_fixed(std::nan(""), 2) << "nan";
    QTest::newRow("trunc") << fmt_trunc(10000.7) << "10000";
    QTest::newRow("trunc negative") << fmt_trunc(-2.9) << "-2";
    // 1e20 does not fit a 64-bit integer, so cutting off the fraction through such a cast would
    // fail this row.
    QTest::newRow("trunc large") << fmt_trunc(1e20) << "100000000000000000000";
    QTest::newRow("shortest whole") << fmt_shortest(10010) << "10010.0";
    QTest::newRow("shortest fraction") << fmt_shortest(0.1) << "0.1";
    QTest::newRow("shortest third") << fmt_shortest(1 / 3.0) << "0.3333333333333333";
    QTest::newRow("shortest negative") << fmt_shortest(-2.5) << "-2.5";
    QTest::newRow("shortest sixteen digits")
        << fmt_shortest(1234567890123456.0) << "1234567890123456.0";
    // The switch to an exponent lies between the sixteen-digit row above and this one, and at the
    // small end between 0.0001 and 0.00001.
    QTest::newRow("shortest large") << fmt_shortest(1e16) << "1e+16";
    QTest::newRow("shortest small") << fmt_shortest(0.0001) << "0.0001";
    QTest::newRow("shortest smaller") << fmt_shortest(0.00001) << "1e-05";
    QTest::newRow("shortest zero") << fmt_shortest(0) << "0.0";
    // a value echoed in a message
    QTest::newRow("quoted plain") << quoted(u"0.2x") << "\"0.2x\"";
    // The length 8 is given because the text holds a NUL, at which fromUtf8 would otherwise stop.
    QTest::newRow("quoted controls")
        << quoted(QString::fromUtf8("1\0x\t\n\r\x1b\x7f", 8)) << "\"1\\0x\\t\\n\\r\\x1b\\x7f\"";
    QTest::newRow("quoted forty") << quoted(QString(40, 'a')) << "\"" + QString(40, 'a') + "\"";
    QTest::newRow("quoted cut") << quoted(QString(41, 'a'))
                                << "\"" + QString(40, 'a') + "...\" (41 characters)";
    QTest::newRow("quoted C1 control (a terminal's CSI)")
        << quoted(QString(QChar(0x9b)) + "31m") << "\"\\x9b31m\"";
    QTest::newRow("names with escapes")
        << shown_names({"date", "\x1b[31mred\x1b[0m", QString(41, 'b')})
        << "date, \\x1b[31mred\\x1b[0m, " + QString(40, 'b') + "...";
    // The last 18 characters are exactly the expected ending, so the row leaves open how many
    // names are written out before the cut.
    QTest::newRow("many names cut")
        << shown_names(QString("name,").repeated(100).split(',', Qt::SkipEmptyParts)).right(18)
        << ", ... (100 in all)";
    QTest::newRow("quoted Chinese kept") << quoted(u"确诊") << "\"确诊\"";
}

void TestNumbers::number_texts() {
    QFETCH(QString, got);
    QFETCH(QString, expected);
    QCOMPARE(got, expected);
}

// Over random bit patterns, and at both ends and the middle of every binary exponent's
// significands (the powers of two, whose interval is lopsided; the subnormals), and the least
// subnormals one by one: the shortest
// text reads back as the same double, one digit fewer (as printf's %.*e gives it) would not,
// its digits are those of the standard library's own shortest form, and the buffer form
// writes the same text.
void TestNumbers::shortest_texts_read_back() {
    std::vector<quint64> patterns;
    // The fixed seed gives the same patterns on each run, so a failure can be repeated.
    std::mt19937_64 bits(20261216);
    for (int i = 0; i < 200000; ++i) patterns.push_back(bits());
    // the least subnormals, whose few digits a method made for two or more can miss (ten units
    // of the least are "5e-323", not "4.9e-323")
    for (quint64 m = 1; m < 1000; ++m) patterns.push_back(m);
    // All 52 fraction bits of a double set.
    const quint64 significand = (quint64(1) << 52) - 1;
    // Exponent field 2047 is left out, as it holds the infinities and NaNs; field 0 brings in zero
    // and the subnormals.
    for (quint64 e = 0; e < 2047; ++e)
        for (quint64 m : {quint64(0), quint64(1), quint64(2), quint64(3), significand / 2,
                          significand - 1, significand, bits() & significand})
            patterns.push_back(e << 52 | m);
    for (quint64 b : patterns) {
        double v;
        std::memcpy(&v, &b, sizeof v);
        // The random patterns can still hit an infinity or a NaN.
        if (!std::isfinite(v)) continue;
        const QString text = fmt_shortest(v);
        char buf[shortest_room];
        // The length comes from the returned end pointer, so no terminator is relied on.
        QCOMPARE(QString::fromLatin1(buf, int(write_shortest(buf, v) - buf)), text);
        const auto back = read_decimal(text);
        QVERIFY2(back && (*back == v || (v == 0 && *back == 0)), qPrintable(text));
        const auto [digits, power] = significant(text);
        // %.*e prints one digit before the point, so n - 1 digits need precision n - 2: for 2.5
        // that is 0. A single digit has nothing to drop, and its precision of -1 would count as
        // none given, which prints six decimals.
        if (digits.size() > 1) {
            char fewer[64];
            std::snprintf(fewer, sizeof fewer, "%.*e", int(digits.size()) - 2, v);
            QVERIFY2(std::strtod(fewer, nullptr) != v, qPrintable(text + " " + fewer));
        }
        char standard[64];
        const char* end =
            std::to_chars(standard, standard + sizeof standard, v, std::chars_format::scientific)
                .ptr;
        const auto expected = significant(QString::fromLatin1(standard, int(end - standard)));
        // Zero is excused from the power check: "0.0" loses a leading zero and gives -1, while the
        // standard "0e+00" gives 0.
        QVERIFY2(digits == expected.first && (v == 0 || power == expected.second),
                 qPrintable(text + " " + QString::fromLatin1(standard, int(end - standard))));
    }
}

int run_numbers(int argc, char** argv) {
    TestNumbers t;
    // qExec returns 0 when no test failed.
    return QTest::qExec(&t, argc, argv);
}

#include "numbers.moc"
