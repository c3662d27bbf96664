#pragma once

#include <QChar>
#include <QDate>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <QVector>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

// Observed data as public dashboards publish it: a CSV table with a header row, one row per
// region and day. It is read for the dialog that maps columns to series (or, where the mapping is
// given by the header's names, for the header alone), then for the series themselves: from the
// records the first reading kept where they fit in memory, else from the file again. Both
// readers take the text piece by piece as it is decoded and keep only the record being read and
// what they return (and the first the records, when it is given where to keep them).

// True when the name ends in .csv or .tsv, any case.
bool has_table_name(const QString& path);

// Whether a first line is plainly a header of names: split by ',', ';' or '\t' (the one that
// gives the most cells; on a tie the first of that order), it gives at least two cells, and each
// cell, trimmed and with CSV quotes removed, is non-empty and not a decimal number. The
// separator, or nothing. A leading U+FEFF is ignored.
std::optional<QChar> header_separator(const QString& first_line);

// The separator of a table file: header_separator of its first line, else '\t' for a name ending
// in .tsv, else ','.
QChar table_separator(const QString& path, const QString& first_line);

enum class TableFault {
    none,
    open_quote,     // the text ends inside a quoted cell
    long_record,    // a record of over RecordSplitter::max_record characters
    cell_count,     // a record with another number of cells than the header
    no_header,      // nothing but blank lines
    not_number,     // a cell of a mapped series is not a finite decimal number
    negative,       // a cumulative count below zero, or daily ones summing below zero
    empty_cell,     // an empty cell of a mapped series, while gaps are not filled
    not_date,       // the date cell is not yyyy-MM-dd, optionally followed by 'T' or ' ' and a time
    out_of_order,   // a date not after the date of the row before
    missing_days,   // a date more than one day after the row before, while gaps are not filled
    no_rows,        // no row matches the key, or the table is a header only
    too_few_days,   // fewer than two days
    too_many_days,  // more days than allowed
    no_column,      // the mapping names a column the header does not have, or none for confirmed
    too_many_columns,  // a header of more columns than a table may have
    too_large          // daily counts whose sum passes the largest number
};

// Cuts CSV text given piece by piece into records of trimmed cells, as RFC 4180 reads it with
// the given separator, but lenient: text after a closing quote is kept. Records end at "\n" or
// "\r\n"; lines holding only blanks are no records; a leading U+FEFF is dropped.
class RecordSplitter {
  public:
    // characters a record may hold; a longer one is a fault, not read whole
    static constexpr int max_record = 1 << 20;

    // Gets each record and the 1-based line where it starts; false ends the reading.
    using Take = std::function<bool(QVector<QString>& cells, int line)>;

    explicit RecordSplitter(QChar separator);
    void feed(QStringView text, const Take& take);
    void finish(const Take& take);  // the last record, if the text does not end with a line break
    bool stopped() const { return stopped_ || fault_ != TableFault::none; }
    TableFault fault() const { return fault_; }
    int fault_line() const { return fault_line_; }
    const QString& detail() const { return detail_; }
    // The cells of the record being taken that had text after their closing quote ("1"2),
    // which a name may have but no number or date.
    const QVector<int>& loose_cells() const { return loose_; }
    QChar separator() const { return separator_; }

  private:
    enum class State { plain, quoted, quote_seen };
    void store_cell(const QChar* begin, const QChar* end);
    void end_cell();
    void end_record(const Take& take);
    void fail(TableFault fault, const QString& why);

    const QChar separator_;
    State state_ = State::plain;
    bool at_start_ = true;      // a byte-order mark may come
    bool cr_pending_ = false;   // a "\r" outside quotes, which a "\n" may follow
    bool cell_quoted_ = false;  // a quote was opened in the cell being read
    bool record_quoted_ = false;
    int record_chars_ = 0;
    int line_ = 1;  // of the character being read
    int record_line_ = 1;
    QString cell_;
    QVector<QString> cells_;  // the record's cells, the first `used_` of them taken so far
    int used_ = 0;
    QVector<int> loose_;  // the record's cells with text after their closing quote
    bool stopped_ = false;
    TableFault fault_ = TableFault::none;
    int fault_line_ = 0;
    QString detail_;
};

// The records of a table as the first reading split them, the header and every record after
// it, kept so that the series are taken from them and the file is read once. A record keeps its
// line, its cells (trimmed, as UTF-8) and the cells with text after a closing quote, in blocks
// that are never moved. They are kept while they fit in `most_bytes`; past that, or at a cell
// holding half of a surrogate pair (which UTF-8 cannot hold as it is), what was kept is let go
// and the series are to be read from the file again.
class KeptRecords {
  public:
    explicit KeptRecords(qint64 most_bytes);
    void keep_header(const QVector<QString>& cells);
    void keep(const QVector<QString>& cells, int line, const QVector<int>& loose);
    bool whole() const { return !dropped_; }  // every record given is kept
    qint64 bytes() const { return bytes_; }   // the blocks' room, all of it
    const QVector<QString>& header() const { return header_; }

    // A kept record, as read back.
    class Record {
      public:
        int line() const { return line_; }
        int size() const { return int(cells_.size()); }
        // cell `c` as UTF-8, and as text
        std::string_view bytes(int c) const { return cells_[size_t(c)]; }
        QString text(int c) const;
        const QVector<int>& loose() const { return loose_; }

      private:
        friend class KeptRecords;
        int line_ = 0;
        std::vector<std::string_view> cells_;
        QVector<int> loose_;
    };
    // Visits the records in order while `take` says true; `going(bytes read back)` is asked
    // after each block and ends the visit when false. False when either ended it.
    bool visit(const std::function<bool(const Record&)>& take,
               const std::function<bool(qint64)>& going) const;

  private:
    void drop();
    struct Block {
        std::unique_ptr<char[]> data;
        size_t size = 0, used = 0;
    };
    const qint64 most_bytes_;
    bool dropped_ = false;
    qint64 bytes_ = 0;
    int last_line_ = 0;
    QVector<QString> header_;
    std::vector<Block> blocks_;
};

// The first pass, for a dialog: the header's names and, of each column that may name a region
// (one none of whose cells is a number), its distinct values; a column of numbers keeps none.
struct TableLayout {
    QChar separator;
    QStringList names;            // the header's cells, trimmed, quotes removed
    QVector<QStringList> values;  // per column: its distinct cells in order of first appearance
    QVector<bool> more_values;    // per column: it had more distinct values than were kept, or
                                  // holds numbers
    int rows = 0;                 // records after the header (blank lines are not records)
    TableFault fault = TableFault::none;
    int fault_line = 0;  // 1-based physical line where the faulty record starts
    QString detail;      // English, for a trace line or the command line
    bool ok() const { return fault == TableFault::none; }
};

// Reads the layout. Every record must have as many cells as the header, or one more that is
// empty (a trailing separator); a trailing empty cell of the header itself is dropped. A header
// without rows is a fault, and one of more than `most_columns`. On a fault only the separator,
// the rows read and the fault are left. A column keeps at most `most_values` distinct values and
// all columns together at most `most_kept`, so that what a wide table costs grows with its
// width alone.
class LayoutReader {
  public:
    static constexpr int most_columns = 100000;
    static constexpr int most_kept = 100000;
    // `header_only`: the reading ends with the header, which gives the names alone; its rows
    // are then not looked at, nor their absence a fault
    // `kept`, where given, keeps the records read
    explicit LayoutReader(QChar separator, int most_values = 1000, bool header_only = false,
                          KeptRecords* kept = nullptr);
    void feed(QStringView text);
    bool failed() const;
    bool ended() const { return failed() || split_.stopped(); }  // no more text is needed
    TableLayout finish();

  private:
    bool take(QVector<QString>& cells, int line);

    RecordSplitter split_;
    const int most_values_;
    const bool header_only_;
    KeptRecords* const kept_records_;
    bool have_header_ = false;
    QVector<QSet<QString>> kept_;  // per column, the values in t_.values
    QVector<bool> keeping_;        // per column: its values are still kept
    int kept_count_ = 0;           // of all columns
    TableLayout t_;
};

struct SeriesColumn {
    int column = -1;     // -1: the table has none; the series is zeros
    bool daily = false;  // the column holds daily counts, summed into cumulative ones
};

struct TableMapping {
    int date = -1;                          // -1: no date column, the records are the days in order
    SeriesColumn confirmed, cured, deaths;  // confirmed must have a column
    int key = -1;  // -1: every record; else only records whose cell (trimmed) equals key_value
    QString key_value;
    bool fill = false;  // carry the last value forward over empty cells and missing days
};

struct PublishedSeries {
    QVector<double> confirmed, cured, deaths;  // cumulative, day 0 first, equal lengths
    QDate first_date;                          // of day 0; null without a date column
    int filled = 0;                            // cells and days filled by carrying forward
    int corrections = 0;  // daily counts below zero, each taking back counts of days before
    TableFault fault = TableFault::none;
    int fault_line = 0;
    QString detail;  // English: what and where, with cell texts cut to 40 characters
    bool ok() const { return fault == TableFault::none; }
};

// The second pass. Records whose key cell differs are skipped after their cell count is
// checked. Counts are C-locale decimals; only daily ones may be negative. The first fault ends the
// reading.
class SeriesReader {
  public:
    SeriesReader(QChar separator, const TableMapping& mapping, qint64 max_days);
    void feed(QStringView text);
    // In place of the text: the records a first reading kept of it, whole; the series are what
    // the text gives. `going(bytes read back)` is asked as they are read and stops them when
    // false, leaving the reader to be dropped.
    void feed_kept(const KeptRecords& kept, const std::function<bool(qint64)>& going);
    bool failed() const;
    bool ended() const { return failed() || split_.stopped(); }
    PublishedSeries finish();  // on a fault the three series are empty
    QChar separator() const { return split_.separator(); }

  private:
    bool take(QVector<QString>& cells, int line);
    // a record that fits the header and, where there is a key, is of its rows
    bool take_row(const QVector<QString>& cells, int line, const QVector<int>& loose);
    bool take_header(QVector<QString>& cells);
    bool add_days(qint64 count, int line);
    bool fail(TableFault fault, int line, const QString& why);

    RecordSplitter split_;
    const TableMapping m_;
    const qint64 max_days_;
    bool have_header_ = false;
    int columns_ = 0;
    QString date_name_, key_name_;
    QString names_[3];  // of the confirmed, cured and deaths columns
    QDate last_date_;
    int last_line_ = 0;
    PublishedSeries s_;
};
