#include "app/command_line.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QTextCodec>
#include <atomic>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>
#include <thread>
#include <tuple>

#include "app/memory_budget.h"
#include "app/text_format.h"
#include "files/number_table.h"
#include "files/replay_core.h"
#include "files/text_file.h"
#include "observed/error_report.h"
#include "observed/table_import.h"
#include "sweep/fit_uncertainty.h"
#include "sweep/grid.h"
#include "sweep/grid_scan.h"
#include "sweep/refine.h"

#include <unistd.h>
#include <QElapsedTimer>
#include <csignal>

namespace {

const char* const version = "2.53";

const char* const usage =
    "Usage: corvane --replay HISTORY [--export FILE|-] [--columns LIST]\n"
    "       corvane --replay HISTORY --observed FILE [--map LIST [--key COLUMN=VALUE] [--fill]]\n"
    "               [--weights W1,W2,W3,W4,W5] [--days N]\n"
    "       corvane --replay HISTORY --observed FILE --sweep GRID --sweep-days N\n"
    "               [--holdout K] [--threads N]\n"
    "               [--refine [--fit-start LOW:HIGH] [--fit-size LOW:HIGH]\n"
    "                         [--tolerance P] [--band-days N]]\n"
    "       corvane ... --sweep GRID --sweep-days N --shard K/N [--threads N]\n"
    "       corvane ... --sweep GRID --sweep-days N --merge SHARD.csv... [--refine ...]\n"
    "       corvane --help | --version\n"
    "Without options the window opens.\n"
    "  --replay HISTORY  replay a parameter history file (as \"导入参数\" does) on the model\n"
    "  --export FILE|-   write the data table (as \"导出\" does; CSV when FILE ends in .csv);\n"
    "                    - writes it to standard output; without --export it goes there too\n"
    "  --columns LIST    the series, comma-separated, of S, E, I, I', R, H, D\n"
    "                    (default E,I',H,D: the window's columns after a replay)\n"
    "  --observed FILE   an observed data file (as \"导入\" reads it): prints the error report\n"
    "                    of \"计算误差\" for the replayed run instead of the table\n"
    "  --map LIST        the columns of a published table (a CSV or TSV with a header row):\n"
    "                    date=COLUMN,confirmed=COLUMN,cured=COLUMN,deaths=COLUMN, each count\n"
    "                    column followed by :daily where it holds daily counts; confirmed\n"
    "                    is needed, a series left out is zeros\n"
    "  --key COLUMN=VALUE  with --map: only the rows whose COLUMN holds VALUE (one region)\n"
    "  --fill            with --map: fill missing days and empty cells with the last value\n"
    "  --weights LIST    the weights of confirmed, cured, deaths, the derivative term and\n"
    "                    positive errors (default 1,1,1,0,1)\n"
    "  --days N          the report's last N days (default 5)\n"
    "  --sweep GRID      with --observed: a fit grid from the replayed run's last day, GRID such\n"
    "                    as \"λ=0.1:0.5x20,γ=0.02:0.2x20\" (lambda, sigma, gamma, beta, k1 also);\n"
    "                    prints every scored point and the optimum as applied (three decimals)\n"
    "                    with its error, as CSV\n"
    "  --sweep-days N    the days of each grid point (1 to 1000000000)\n"
    "  --holdout K       fit on all but the last K observed days, then score the optimum's\n"
    "                    forecast of those K days: held_out,KIND,K,ERROR,RELATIVE\n"
    "  --threads N       score the grid on N threads (default: the machine's cores); the\n"
    "                    output is the same, byte for byte, as on one\n"
    "  --shard K/N       score only the points whose index in grid order is K-1 modulo N, for\n"
    "                    one of N machines: prints a shard line and their records\n"
    "  --merge FILE...   the outputs of the N shards of this sweep (given with the same\n"
    "                    options), in any order: prints what one run prints\n"
    "  --refine          refine the optimum beyond the grid (as \"精细拟合\"), then print each\n"
    "                    rate's range (range,RATE,BEST,LOW,HIGH) and the forecast band\n"
    "                    (band,DAY,I' low,I' high,H low,H high,D low,D high)\n"
    "  --fit-start LOW:HIGH  with --refine: also fit the exposed and infective on the start\n"
    "                    day (E + I, persons) within the range: fitted,start,VALUE\n"
    "  --fit-size LOW:HIGH   with --refine: also fit the share of the population the\n"
    "                    outbreak reaches (the effective N), a range within 0:1:\n"
    "                    fitted,size,SHARE\n"
    "                    (both only when the replayed run ends on day 0)\n"
    "  --tolerance P     the ranges' and the band's tolerance in percent (default 10)\n"
    "  --band-days N     the band's days after the last observed day (default 30)\n"
    "                    Ctrl+C (or SIGTERM) ends a sweep at its next day with what was\n"
    "                    scored so far and their optimum, scored whole (a second Ctrl+C\n"
    "                    cuts that too)\n"
    "  --help            this text\n"
    "  --version         the program's version\n"
    "Every option given takes effect, or the command is refused; a word that is no option\n"
    "is refused too (the toolkit's own options, such as -style NAME, open the window).\n"
    "Exit status: 0 done; 2 a bad option, file or range, a failed write, a replay that ended\n"
    "before the file's last day, or memory; 3 a sweep in which no point has an optimum;\n"
    "130 a sweep ended by Ctrl+C; 143 one ended by SIGTERM.\n";

// Standard error and standard output speak the locale's encoding alike; every byte of the
// text is written, a NUL in it too.
void write_err(const QString& text) {
    const QByteArray bytes = file_codec()->fromUnicode(text);
    (void)std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stderr);
    std::fflush(stderr);
}

int fail(const QString& what) {
    write_err(QStringLiteral("corvane: ") + what + QLatin1Char('\n'));
    return 2;
}

std::optional<QVector<ExportColumn>> parse_columns(const QString& list) {
    QVector<ExportColumn> out;
    for (const QString& name : list.split(',')) {
        const QString n = name.trimmed();
        if (n == "S")
            out << ExportColumn::S;
        else if (n == "E")
            out << ExportColumn::E;
        else if (n == "I")
            out << ExportColumn::I;
        else if (n == "I'")
            out << ExportColumn::I_cumulative;
        else if (n == "R")
            out << ExportColumn::R;
        else if (n == "H")
            out << ExportColumn::H;
        else if (n == "D")
            out << ExportColumn::D;
        else
            return std::nullopt;
    }
    return out;
}

// The bytes written to standard output whole, or false.
bool write_bytes(const std::string& bytes) {
    return std::fwrite(bytes.data(), 1, bytes.size(), stdout) == bytes.size() &&
           std::fflush(stdout) == 0;
}

int write_out(const QString& text) {
    if (!write_bytes(file_codec()->fromUnicode(text).toStdString()))
        return fail("standard output: the text could not be written whole");
    return 0;
}

std::optional<Weights> parse_weights(const QString& text) {
    const QStringList pieces = text.split(',');
    if (pieces.size() != 5) return std::nullopt;
    Weights w{};
    for (int k = 0; k < 5; ++k) {
        const auto v = read_decimal(pieces[k]);
        if (!v) return std::nullopt;
        w[size_t(k)] = *v;
    }
    return w;
}

// A table read from a file with no more rows than the memory holds at `bytes_each` a row;
// nothing, and the failure said, when it cannot be.
std::optional<TableRead> read_table(const QString& path, int min_columns, int min_rows,
                                    qint64 bytes_each, int* status) {
    TableReader reader(1, min_columns, min_rows, count_that_fits(bytes_each));
    if (const ReadFault fault = read_table_file(path, reader); fault != ReadFault::none) {
        *status = fail(QString("%1: %2").arg(path, read_fault_text(fault)));
        return std::nullopt;
    }
    TableRead table = reader.finish();
    if (table.too_many_rows) {
        *status = fail(QString("%1: %2").arg(path, table.error));
        return std::nullopt;
    }
    return table;
}

// How a published table is read: its columns by name, the region's rows, gaps filled or not.
struct TableOptions {
    QString map, key;
    bool fill = false;
};

// Reads an observed data file, or a published table, into the replayed run; 0, or the exit
// status of the failure.
int load_observed(Replay& r, const QString& observed, const TableOptions& o) {
    // three numbers a row, their differences and the columns' growth
    constexpr qint64 bytes_each = 64;
    const auto head = read_head_lines(observed, 1);
    if (!head) return fail(QString("%1: cannot be read or decoded").arg(observed));
    const ObservedFile read =
        read_observed_file(observed, head->value(0), count_that_fits(bytes_each));
    if (read.fault != ReadFault::none)
        return fail(QString("%1: %2").arg(observed, read_fault_text(read.fault)));
    if (!read.table) {
        if (!o.map.isEmpty())
            return fail(QString("--map: %1 is a file of numbers, not a table with a header row")
                            .arg(observed));
        if (read.numbers.too_many_rows)
            return fail(QString("%1: %2").arg(observed, read.numbers.error));
        QString why;
        if (!take_observed(read.numbers, r.state, &why))
            return fail(QString("%1: %2").arg(observed, why));
        return 0;
    }
    const QChar separator = table_separator(observed, head->value(0));
    ReadFault fault = ReadFault::none;
    const auto layout = read_table_layout(observed, separator, &fault);
    if (!layout) return fail(QString("%1: %2").arg(observed, read_fault_text(fault)));
    if (!layout->ok()) return fail(QString("%1: %2").arg(observed, layout->detail));
    if (o.map.isEmpty())
        return fail(QString("%1 is a table with a header row: say which columns hold what with "
                            "--map date=COLUMN,confirmed=COLUMN,cured=COLUMN,deaths=COLUMN (its "
                            "columns: %2)")
                        .arg(observed, layout->names.join(", ").left(400)));
    QString why;
    auto mapping = mapping_named(o.map, layout->names, &why);
    if (!mapping) return fail(QString("--map: %1").arg(why));
    if (!o.key.isEmpty() && !key_named(o.key, layout->names, &*mapping, &why))
        return fail(QString("--key: %1").arg(why));
    mapping->fill = o.fill;
    const auto series =
        read_table_series(observed, separator, *mapping, count_that_fits(bytes_each), &fault);
    if (!series) return fail(QString("%1: %2").arg(observed, read_fault_text(fault)));
    if (!series->ok()) {
        const bool fillable =
            series->fault == TableFault::empty_cell || series->fault == TableFault::missing_days;
        return fail(
            QString("%1: %2%3")
                .arg(observed, series->detail,
                     fillable && !o.fill ? " (--fill carries the last value forward)" : ""));
    }
    take_series(*series, r.state);
    return 0;
}

// The report of "计算误差" for the replayed run.
int report_error(const Replay& r, const Weights& weights, const QString& days_text) {
    const auto days = read_decimal(days_text);
    if (!days || std::trunc(*days) < 1)
        return fail(
            QString("--days: %1 is not a number of days of at least 1").arg(quoted(days_text)));
    const ErrorReport e = error_report(r.state, int(std::min(std::trunc(*days), 1e9)), weights);
    if (!e.refusal.isEmpty()) return fail(e.refusal);
    return write_out(e.recent + QStringLiteral(" / ") + e.whole + '\n');
}

// The data table of the replayed run, to a file or to standard output.
int write_table(const Replay& r, const QVector<ExportColumn>& columns, const QString& export_to) {
    if (export_to == "-") return write_out(data_table_text(r.state, columns, false));
    // a CSV is for a spreadsheet: UTF-8, as "导出" writes it
    const bool csv = export_to.endsWith(".csv", Qt::CaseInsensitive);
    // what the name holds afterwards, said truly: the old file whole, or nothing new
    const QFileInfo before(export_to);
    const QString kept = before.isFile()   ? QStringLiteral(" (it holds what it held before)")
                         : before.exists() ? QString()
                                           : QStringLiteral(" (no file was made)");
    if (!write_text_file(export_to, data_table_text(r.state, columns, csv),
                         csv ? QTextCodec::codecForName("UTF-8") : nullptr))
        return fail(QString("%1: cannot be written%2").arg(export_to, kept));
    return 0;
}

// the signal that ends a sweep (Ctrl+C's SIGINT, or SIGTERM), 0 while none came
// an atomic, not a volatile: the threads that score read it while the handler runs on another
std::atomic<int> interrupted{0};
// a signal after that one: it also cuts the scoring of the best point the first one left
std::atomic<int> interrupted_again{0};
static_assert(std::atomic<int>::is_always_lock_free, "set from a signal handler");
extern "C" void on_interrupt(int signal) {
    if (interrupted.exchange(signal) != 0) interrupted_again = signal;
}

struct GridRow {
    FitVariable variable;
    QVector<double> values;  // as a grid point takes them
};

// "λ=0.1:0.5x20,γ=0.02:0.2x20": a rate, its range and its count per row.
std::optional<std::vector<GridRow>> parse_sweep(const QString& grid, QString* why) {
    std::vector<GridRow> rows;
    for (const QString& piece : grid.split(',')) {
        const int eq = piece.indexOf('='), x = piece.lastIndexOf('x');
        if (eq < 0 || x < eq) {
            *why = QString("%1 is not NAME=FROM:TOxCOUNT").arg(quoted(piece));
            return std::nullopt;
        }
        const QString name = piece.left(eq).trimmed();
        const SweptRate* rate = swept_rate_named(name);
        if (!rate) {
            QStringList known;
            for (const SweptRate& r : swept_rates())
                known << QString("%1 (%2)").arg(QString::fromUtf8(r.symbol), r.word);
            *why = QString("%1 is not one of %2").arg(quoted(name), known.join(", "));
            return std::nullopt;
        }
        const auto range = parse_range(piece.mid(eq + 1, x - eq - 1));
        const auto count = read_decimal(piece.mid(x + 1));
        if (!range || !count || std::trunc(*count) < 0) {
            *why = QString("%1: the range or the count is not a number").arg(quoted(piece));
            return std::nullopt;
        }
        // a count of 0 is an empty grid, as in the window; one past a million is too many
        if (*count > 1e6) {
            *why = QString("%1: too many values (at most 1000000 a row)").arg(quoted(piece));
            return std::nullopt;
        }
        GridRow row;
        row.variable = {rate, std::min(range->first, range->second),
                        std::max(range->first, range->second)};
        row.values = value_list(range->first, range->second, qint64(std::trunc(*count)));
        for (double& v : row.values) v = rate->swept(v);
        rows.push_back(row);
    }
    return rows;
}

// The CSV rows of the scored points, "KIND,λ,σ,γ,α,k1,error,severity", in plain characters
// written without allocating per number. Of a grid's points the rates take few values (those of
// their rows), so a writer kept from row to row remembers each value's text, in a table by its
// bits, and writes a number anew only for a value it has not seen there.
class RowWriter {
  public:
    RowWriter() : texts_(table_size) {}
    void append(std::string& out, const char* kind, const Rates& r, const FitScore& s) {
        // made on the stack, then added to `out` whole
        char row[max_kind + 7 * (shortest_room + 1) + 1];
        const size_t kind_length = std::min(std::strlen(kind), max_kind);
        char* at = std::copy_n(kind, kind_length, row);
        for (double v : {r.lambda, r.sigma, r.gamma, r.alpha, r.k1}) {
            const Text& t = text_of(v);
            *at++ = ',';
            at = std::copy_n(t.text, t.length, at);
        }
        for (double v : {s.error, s.severity}) {
            *at++ = ',';
            at = write_shortest(at, v);
        }
        *at++ = '\n';
        out.append(row, size_t(at - row));
    }

  private:
    static constexpr size_t max_kind = 16;  // "record", "optimum", "refined"
    static constexpr int table_bits = 12;   // 4096 texts: rows of up to a few thousand values
    static constexpr size_t table_size = size_t(1) << table_bits;
    struct Text {
        quint64 bits = 0;
        int length = -1;  // none yet
        char text[shortest_room];
    };
    const Text& text_of(double v) {
        quint64 bits;
        std::memcpy(&bits, &v, sizeof bits);
        Text& t = texts_[size_t((bits * 0x9E3779B97F4A7C15ull) >> (64 - table_bits))];
        if (t.length < 0 || t.bits != bits) {
            t.bits = bits;
            t.length = int(write_shortest(t.text, v) - t.text);
        }
        return t;
    }
    std::vector<Text> texts_;
};

// One row, through the writer this thread keeps.
void append_row(std::string& out, const char* kind, const Rates& r, const FitScore& s) {
    thread_local RowWriter rows;
    rows.append(out, kind, r, s);
}

// A row with text beyond plain characters (a rate's symbol), in the locale's encoding.
void append_text(std::string& out, const QString& row) {
    out += file_codec()->fromUnicode(row).toStdString();
}

const char* const csv_header = "kind,lambda,sigma,gamma,alpha,k1,error,severity\n";

struct SweepOptions {
    QString grid, days;
    QString holdout = "0";
    QString fit_start, fit_size;  // the ranges of the parts of the start to refine, when given
    bool refine = false;
    QString tolerance = "10", band_days = "30";
    QString threads, shard;
    QStringList merge;  // the shards' outputs to merge, when given
};

// What a record says, once read back from a shard's output: its text as it was printed, the
// values of the swept rates, and its error.
struct ShardRecord {
    std::string line;
    double error = 0;
};

// "K/N" with 1 <= K <= N.
std::optional<Shard> parse_shard(const QString& text) {
    const auto k = read_whole_number(text.section('/', 0, 0));
    const auto n = read_whole_number(text.section('/', 1));
    if (text.count('/') != 1 || !k || !n || *n < 1 || *k < 1 || *k > *n || *n > 1000000)
        return std::nullopt;
    return Shard{*k, *n};
}

// An error as printed: a number, or nan.
double read_error(const std::string& cell) {
    if (cell == "nan" || cell == "-nan") return std::numeric_limits<double>::quiet_NaN();
    return read_decimal(QString::fromStdString(cell))
        .value_or(std::numeric_limits<double>::quiet_NaN());
}

// Reads the shards' outputs of this sweep into the records of the whole grid, in grid order;
// refuses a missing, repeated, foreign or cut shard.
std::optional<std::vector<ShardRecord>> merge_shards(const QStringList& files,
                                                     const std::string& shard_head,
                                                     const FitProblem& p, const GridPoints& grid,
                                                     QString* why) {
    const qint64 points = grid.size();
    qint64 n = 0;
    std::vector<std::vector<ShardRecord>> shards;
    std::vector<QString> from;
    std::vector<double> values;
    for (const QString& file : files) {
        // a shard's output is a regular file: a FIFO would hold the merge, a device never end
        QFile f(file);
        if (!QFileInfo(file).isFile() || !f.open(QIODevice::ReadOnly)) {
            *why = QString("%1: cannot be read (not a readable file)").arg(file);
            return std::nullopt;
        }
        // a shard's lines are short: a longer one ends the reading as no record
        bool too_long = false;
        const auto line = [&f, &too_long] {
            std::string l = f.readLine(4096).toStdString();
            if (!l.empty() && l.back() == '\n')
                l.pop_back();
            else if (l.size() >= 4095)
                too_long = true;
            return too_long ? std::string() : l;
        };
        const std::string header = line(), head = line();
        // "shard,K,N,FINGERPRINT"
        const QStringList cells = QString::fromStdString(head).split(',');
        if (header + '\n' != csv_header || cells.size() != 4 || cells[0] != "shard") {
            *why = QString("%1 is not the output of a shard (--shard K/N)").arg(file);
            return std::nullopt;
        }
        const auto shard = parse_shard(cells[1] + '/' + cells[2]);
        if (!shard || cells[3].toStdString() != shard_head) {
            *why = QString(
                       "%1 is a shard of another sweep (another grid, days, weights, history "
                       "or observed data)")
                       .arg(file);
            return std::nullopt;
        }
        if (n == 0) {
            n = shard->n;
            shards.resize(size_t(n));
            from.resize(size_t(n));
        } else if (shard->n != n) {
            *why = QString("%1 is shard %2/%3, the others are of %4")
                       .arg(file)
                       .arg(shard->k)
                       .arg(shard->n)
                       .arg(n);
            return std::nullopt;
        }
        const size_t at = size_t(shard->k - 1);
        if (!from[at].isEmpty()) {
            *why = QString("shard %1/%2 is given twice (%3, %4)")
                       .arg(shard->k)
                       .arg(n)
                       .arg(from[at], file);
            return std::nullopt;
        }
        from[at] = file;
        std::vector<ShardRecord>& records = shards[at];
        const qint64 expected = shard->size(points);
        for (std::string l = line(); !l.empty(); l = line()) {
            const qint64 index = shard->index(qint64(records.size()));
            // a record holds the rates of its grid point, as this grid gives them
            std::string wanted;
            grid.values_at(index, &values);
            append_row(wanted, "record", rates_with(p, values), {});
            const size_t cut = wanted.rfind(',', wanted.rfind(',') - 1);
            if (qint64(records.size()) >= expected || l.compare(0, cut + 1, wanted, 0, cut + 1)) {
                *why = QString("%1: its record %2 is not a point of this grid")
                           .arg(file)
                           .arg(records.size() + 1);
                return std::nullopt;
            }
            records.push_back({l, read_error(l.substr(cut + 1, l.rfind(',') - cut - 1))});
        }
        if (too_long) {
            *why = QString("%1: a line of over 4095 characters is no record").arg(file);
            return std::nullopt;
        }
        if (qint64(records.size()) != expected) {
            *why = QString("%1 holds %2 of the %3 points of shard %4/%5 (it was cut short)")
                       .arg(file)
                       .arg(records.size())
                       .arg(expected)
                       .arg(shard->k)
                       .arg(n);
            return std::nullopt;
        }
    }
    for (qint64 k = 1; k <= n; ++k)
        if (from[size_t(k - 1)].isEmpty()) {
            *why = QString("shard %1/%2 is missing").arg(k).arg(n);
            return std::nullopt;
        }
    std::vector<ShardRecord> all(static_cast<size_t>(points));
    for (qint64 k = 1; k <= n; ++k) {
        const Shard shard{k, n};
        std::vector<ShardRecord>& records = shards[size_t(k - 1)];
        for (size_t i = 0; i < records.size(); ++i)
            all[size_t(shard.index(qint64(i)))] = std::move(records[i]);
    }
    return all;
}

// The fit grid from the replayed run's last day, scored on the model alone as the window's
// sweep scores it, on every core, then the refinement when asked for. A shard scores its part
// of the grid; a merge reads the shards' parts and goes on as one run.
int run_sweep(const Replay& r, const SweepOptions& o, const Weights& weights) {
    QString why;
    const auto rows = parse_sweep(o.grid, &why);
    if (!rows) return fail("--sweep: " + why);
    const auto days = read_decimal(o.days);
    if (!days || std::trunc(*days) < 1 || *days > 1e9)
        return fail(QString("--sweep-days: %1 is not a number of days from 1 to 1000000000")
                        .arg(quoted(o.days)));
    const auto tolerance = read_decimal(o.tolerance);
    if (!tolerance || *tolerance < 0)
        return fail(
            QString("--tolerance: %1 is not a percentage of at least 0").arg(quoted(o.tolerance)));
    const auto band_days = read_decimal(o.band_days);
    if (!band_days || *band_days < 0 || *band_days > 1e6)
        return fail(QString("--band-days: %1 is not a number of days from 0 to 1000000")
                        .arg(quoted(o.band_days)));
    int threads = int(std::max(1u, std::thread::hardware_concurrency()));
    if (!o.threads.isEmpty()) {
        const auto t = read_whole_number(o.threads);
        if (!t || *t < 1 || *t > 1024)
            return fail(QString("--threads: %1 is not a number of threads from 1 to 1024")
                            .arg(quoted(o.threads)));
        threads = int(*t);
    }
    Shard shard;
    if (!o.shard.isEmpty()) {
        const auto sh = parse_shard(o.shard);
        if (!sh)
            return fail(
                QString("--shard: %1 is not K/N with 1 <= K <= N <= 1000000").arg(quoted(o.shard)));
        shard = *sh;
    }
    if (o.refine)
        for (const GridRow& row : *rows)
            if (!row.variable.rate->refinable)
                return fail(QString("--refine: %1 is swept but cannot be refined (the window "
                                    "applies no optimum of it)")
                                .arg(QString::fromUtf8(row.variable.rate->symbol)));
    const ModelState& s = r.state;
    if (s.day_cnt + 1 > s.con_num_list.size())
        return fail("the replayed run is past the observed data: nothing to fit");
    const auto holdout = read_whole_number(o.holdout);
    if (!holdout || *holdout < 0 || *holdout > 1000000000)
        return fail(
            QString("--holdout: %1 is not a number of days of at least 0").arg(quoted(o.holdout)));
    if (!holdout_leaves_a_day(s.day_cnt, s.con_num_list.size(), *holdout))
        return fail(QString("--holdout: with %1 days held out no observed day after the "
                            "replayed run's last day is left to fit")
                        .arg(*holdout));
    std::vector<FitVariable> parts;
    for (const auto& [option, text, part] :
         {std::tuple{"--fit-start", o.fit_start, StartPart::seeded},
          std::tuple{"--fit-size", o.fit_size, StartPart::reached}}) {
        if (text.isEmpty()) continue;
        const auto variable = part_in_range(part, text);
        if (!variable)
            return fail(QString(part == StartPart::reached
                                    ? "%1: %2 is not a range LOW:HIGH of shares from 0 to 1"
                                    : "%1: %2 is not a range LOW:HIGH of persons from 0")
                            .arg(option, quoted(text)));
        // as in the window: a start changed later than day 0 is no run a history replays
        if (s.day_cnt != 0)
            return fail(QString("%1: the replayed run ends on day %2; the start can be fitted "
                                "only from day 0")
                            .arg(option)
                            .arg(s.day_cnt));
        parts.push_back(*variable);
    }
    FitProblem p;
    p.start = s.compartments();
    p.rates = s.rates();
    // the gains as the replay left them: a gain of 1 is one switched off
    p.gains = {s.escape_rato_k != 1, s.escape_rato_k, s.escape_success_rato_k != 1,
               s.escape_success_rato_k};
    p.start_day = s.day_cnt;
    p.days = int(std::trunc(*days));
    p.weights = weights;
    if (std::fabs(p.weights[4]) < 1e-6) p.weights[4] = 0.001;  // as the sweep takes it
    p.confirmed = s.con_num_list;
    p.cured = s.cure_num_list;
    p.deaths = s.death_num_list;
    p.fitted_days = days_to_fit(s.con_num_list.size(), *holdout);
    p.stop = &interrupted;  // the day loop sees Ctrl+C: a long point ends at its next day
    // counted in a double: five rows of a million values would wrap any integer
    double grid_points = 1;
    std::vector<int> counts;
    GridPoints grid;
    for (const GridRow& row : *rows) {
        p.variables.push_back(row.variable);
        grid_points *= row.values.size();
        counts.push_back(row.values.size());
        grid.rows.push_back(row.values);
    }
    constexpr qint64 most_points = qint64(1) << 40;
    if (grid_points > double(most_points))
        return fail(QString("--sweep: the grid has %1 points, at most %2")
                        .arg(grid_points, 0, 'g', 6)
                        .arg(most_points));
    const qint64 points = qint64(grid_points);
    const std::string fingerprint = fit_fingerprint(p, grid);
    std::vector<ShardRecord> merged;
    if (!o.merge.isEmpty()) {
        auto all = merge_shards(o.merge, fingerprint, p, grid, &why);
        if (!all) return fail("--merge: " + why);
        merged = std::move(*all);
    }
    std::signal(SIGINT, on_interrupt);
    std::signal(SIGTERM, on_interrupt);
    const bool terminal = isatty(STDERR_FILENO);
    QElapsedTimer since_progress;
    since_progress.start();
    // the records go out as they are scored, a piece at a time: a long grid holds none of them
    std::string out = csv_header;
    const bool part = !o.shard.isEmpty();
    if (part)
        out += QString("shard,%1,%2,").arg(shard.k).arg(shard.n).toStdString() + fingerprint + '\n';
    bool written = true;
    const auto send = [&out, &written](bool all) {
        if (!all && out.size() < 65536) return;
        written = written && write_bytes(out);
        if (!written) fail("standard output: the text could not be written whole");
        out.clear();
    };
    // the local minima of the grid are starts of the refinement: its errors are kept for it
    std::vector<double> errors;
    const bool keep_errors = o.refine && points <= (qint64(1) << 26);
    std::vector<double> values, best;
    double best_error = 4294967296.0;
    long long best_index = -1;
    const qint64 shard_points = shard.size(points);
    qint64 done = 0;
    int decile = 0;
    const auto take = [&](qint64 index, double error) {
        if (keep_errors) errors.push_back(error);
        send(false);
        if (!written) return false;
        if (error < best_error) {  // strictly smaller; an undefined error never wins
            best_error = error;
            grid.values_at(index, &best);
            best_index = index;
        }
        ++done;
        // a bar redrawn at most ten times a second on a terminal (its clock read every 1024
        // points), a line each tenth elsewhere
        const qint64 of = std::max<qint64>(1, shard_points);
        const auto percent = [&] { return int(100 * done / of); };
        if (terminal && done % 1024 == 0 && since_progress.elapsed() >= 100) {
            since_progress.restart();
            const int filled = percent() / 5;
            std::fprintf(stderr, "\rsweep [%s%s] %3d%% %lld/%lld",
                         QByteArray(filled, '#').constData(),
                         QByteArray(20 - filled, '.').constData(), percent(), done, shard_points);
        } else if (!terminal && 10 * done >= (decile + 1) * of) {
            decile = percent() / 10;
            std::fprintf(stderr, "sweep %d%% %lld/%lld\n", percent(), done, shard_points);
        }
        return true;
    };
    if (!o.merge.isEmpty()) {
        for (qint64 i = 0; i < points && written && !interrupted; ++i) {
            out += merged[size_t(i)].line;
            out += '\n';
            take(i, merged[size_t(i)].error);
        }
    } else {
        // the records are written on the worker threads, as they are scored; after a signal
        // the points scored before it are all handed on, up to the first one it cut
        scan_grid(
            p, grid, shard, threads,
            [&](const ScoredPoint& sp) {
                out.append(sp.text);
                return take(sp.index, sp.score.error);
            },
            [](const ScoredPoint& sp, const Rates& rates, std::string* text) {
                append_row(*text, "record", rates, sp.score);
            });
    }
    if (!written) return 2;
    if (terminal) std::fputs("\r\033[K", stderr);
    if (!best.empty() && !part) {
        // a signal ended the grid, not the best point's own run: that one is scored whole
        // unless another signal comes
        if (interrupted) p.stop = &interrupted_again;
        // the point the window applies: three decimals through the fields
        const Rates applied = applied_rates(p, best);
        append_row(out, "optimum", applied, score(p, applied));
        // how the point forecasts the days held out, in the form of the window's report
        const auto held_out = [&out](const char* kind, const HeldOutScore& h) {
            if (h.days > 0)
                out += QString("held_out,%1,%2,%3,%4\n")
                           .arg(kind)
                           .arg(h.days)
                           .arg(fmt_shortest(h.error), fmt_shortest(h.relative))
                           .toStdString();
        };
        held_out("optimum", held_out_score(p, {p.start, applied}));
        if (o.refine && !interrupted) {
            // the grid's rows, then the parts of the start freed beside them
            p.variables.insert(p.variables.end(), parts.begin(), parts.end());
            const auto starting = [&](qint64 index) {
                std::vector<double> v;
                grid.values_at(index, &v);
                for (const FitVariable& part : parts)
                    v.push_back(part_value(p, p.start, part.part));
                return v;
            };
            std::vector<std::vector<double>> starts = {starting(best_index)};
            for (long long g : grid_local_minima(counts, errors, best_index, 4))
                starts.push_back(starting(g));
            const RefineResult rr = refine(p, starts, [](int, double) { return !interrupted; });
            if (!rr.failure.isEmpty()) {
                send(true);
                return fail("--refine: the optimiser failed: " + rr.failure);
            }
            const FitPoint refined = applied_point(p, rr.best);
            append_row(out, "refined", refined.rates, rr.score);
            for (const FitVariable& part : parts)
                out += QString("fitted,%1,%2\n")
                           .arg(part.part == StartPart::seeded ? "start" : "size",
                                fmt_shortest(part_value(p, refined.start, part.part)))
                           .toStdString();
            held_out("refined", held_out_score(p, refined));
            // the ranges around the point as applied, as the window takes it from its record
            const std::vector<double> applied_values = values_in(
                record_of(refined.rates, rr.score.error, rr.score.severity), p, &refined.start);
            const FitUncertainty u =
                profile_ranges(p, applied_values, *tolerance, [] { return !interrupted; });
            for (size_t k = 0; k < u.ranges.size(); ++k) {
                const FitVariable& v = p.variables[k];
                const QString name = v.rate ? QString::fromUtf8(v.rate->symbol)
                                     : v.part == StartPart::seeded ? QStringLiteral("start")
                                                                   : QStringLiteral("size");
                append_text(
                    out, QString("range,%1,%2,%3,%4\n")
                             .arg(name, fmt_shortest(u.ranges[k].best),
                                  fmt_shortest(u.ranges[k].low), fmt_shortest(u.ranges[k].high)));
            }
            const int last_observed = s.con_num_list.size() - 1;
            SeededRandom random;
            const ForecastBand band = forecast_band(
                p, u, last_observed + int(std::trunc(*band_days)) - p.start_day, random);
            for (int d = 0; band.points > 0 && d < band.low[0].size(); ++d) {
                QStringList cells = {"band", QString::number(band.start_day + d)};
                for (int k = 0; k < 3; ++k)
                    cells << fmt_shortest(band.low[k][d]) << fmt_shortest(band.high[k][d]);
                append_text(out, cells.join(',') + '\n');
                send(false);
                if (!written) return 2;
            }
        }
    }
    send(true);
    if (!written) return 2;
    if (best.empty() && !interrupted && !part) {
        fail(QString("no optimum: none of the %1 points scored has an error below 4294967296 "
                     "(a run that ends early has none)")
                 .arg(done));
        return 3;
    }
    if (interrupted) {
        fail(QString("interrupted after %1 of %2 points; the best so far is printed")
                 .arg(done)
                 .arg(shard_points));
        return 128 + interrupted.load();  // 130 for SIGINT, 143 for SIGTERM
    }
    return 0;
}

// A refusal of what was asked: the reason, then the usage, on standard error.
int refuse(const QString& what) {
    fail(what);
    write_err(QString::fromUtf8(usage));
    return 2;
}

// The options, each with whether a value follows it and what it says when the value is missing.
struct OptionRule {
    const char* name;
    const char* missing;  // nothing: a flag without a value
};
const OptionRule option_rules[] = {
    {"--replay", "--replay needs a history file"},
    {"--export", "--export needs a file name or -"},
    {"--columns", "--columns needs a list such as E,I',H,D"},
    {"--observed", "--observed needs an observed data file"},
    {"--weights", "--weights needs five numbers such as 1,1,1,0,1"},
    {"--days", "--days needs a number of days"},
    {"--sweep", "--sweep needs a grid such as \"λ=0.1:0.5x20\""},
    {"--sweep-days", "--sweep-days needs a number of days"},
    {"--refine", nullptr},
    {"--tolerance", "--tolerance needs a percentage"},
    {"--band-days", "--band-days needs a number of days"},
    {"--threads", "--threads needs a number of threads"},
    {"--shard", "--shard needs K/N, such as 1/4"},
    {"--merge", "--merge needs the shards' output files"},
    {"--holdout", "--holdout needs a number of days"},
    {"--map", "--map needs a list such as date=date,confirmed=total_cases"},
    {"--key", "--key needs COLUMN=VALUE, such as location=Chile"},
    {"--fill", nullptr},
    {"--fit-start", "--fit-start needs a range such as 1:100"},
    {"--fit-size", "--fit-size needs a range of shares such as 0.01:1"},
};

int run_options(int argc, char** argv) {
    // the locale's encoding, for the arguments and for every text written, from the first
    std::setlocale(LC_ALL, "");
    // a word that is no text in the locale's encoding would name another file than the one
    // given (its bytes replaced), and two such names one file: it is refused, never replaced
    for (int i = 1; i < argc; ++i)
        if (QFile::encodeName(QFile::decodeName(argv[i])) != QByteArray(argv[i]))
            return refuse(QString("argument %1 (%2) is not text in the locale's encoding, so "
                                  "it cannot be used byte for byte")
                              .arg(i)
                              .arg(quoted(QFile::decodeName(argv[i]))));
    QCoreApplication app(argc, argv);
    QMap<QString, QString> given;  // each option given, with its value
    QStringList merge_files;
    const QStringList args = QCoreApplication::arguments().mid(1);
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        if (a == "--help") return write_out(QString::fromUtf8(usage));
        if (a == "--version")
            return write_out(QStringLiteral("corvane ") + QString::fromUtf8(version) + '\n');
        const OptionRule* rule = nullptr;
        for (const OptionRule& r : option_rules)
            if (a == QLatin1String(r.name)) rule = &r;
        if (!rule) {
            if (!a.startsWith("--") && a.startsWith('-') && a.size() > 1)
                return refuse(QString("%1 is not an option; options begin with -- (-%1)").arg(a));
            if (!a.startsWith("--")) return refuse(QString("%1 is not an option").arg(a));
            return refuse(QString("unknown option %1").arg(a));
        }
        if (given.contains(a)) return refuse(QString("%1 is given twice").arg(a));
        if (a == "--merge") {
            // the files up to the next option
            QStringList files;
            while (i + 1 < args.size() && !args[i + 1].startsWith("--")) files << args[++i];
            if (files.isEmpty()) return refuse(rule->missing);
            merge_files = files;
            given[a] = files.join('\n');
        } else if (rule->missing) {
            if (i + 1 >= args.size()) return refuse(rule->missing);
            given[a] = args[++i];
        } else {
            given[a] = QString();
        }
    }
    // every option takes effect, or the command is refused
    const auto has = [&given](const char* name) { return given.contains(QLatin1String(name)); };
    const std::pair<const char*, const char*> needs[] = {
        {"--weights", "--observed"}, {"--days", "--observed"},    {"--sweep-days", "--sweep"},
        {"--refine", "--sweep"},     {"--tolerance", "--refine"}, {"--band-days", "--refine"},
        {"--threads", "--sweep"},    {"--shard", "--sweep"},      {"--merge", "--sweep"},
        {"--holdout", "--sweep"},    {"--fit-start", "--refine"}, {"--fit-size", "--refine"},
        {"--map", "--observed"},     {"--key", "--map"},          {"--fill", "--map"},
    };
    for (const auto& [option, needed] : needs)
        if (has(option) && !has(needed))
            return refuse(QString("%1 takes effect only with %2").arg(option, needed));
    for (const char* table_option : {"--export", "--columns"})
        if (has(table_option) && has("--observed"))
            return refuse(QString("%1 writes the data table, which --observed replaces by the "
                                  "error report or the sweep")
                              .arg(table_option));
    if (has("--shard") && has("--refine"))
        return refuse("--refine takes the whole grid: give it to --merge, not to a shard");
    if (has("--shard") && has("--merge"))
        return refuse("--merge reads the shards' outputs: it scores no shard itself");
    if (has("--threads") && has("--merge"))
        return refuse("--threads takes effect only when points are scored, not with --merge");
    if (has("--days") && has("--sweep"))
        return refuse("--days is the error report's, which --sweep replaces by the sweep");
    if (has("--sweep") && given["--sweep"].trimmed().isEmpty())
        return refuse(option_rules[6].missing);
    const QString replay = given.value("--replay"), export_to = given.value("--export", "-"),
                  columns_text = given.value("--columns", "E,I',H,D"),
                  observed = given.value("--observed"),
                  weights_text = given.value("--weights", "1,1,1,0,1"),
                  days_text = given.value("--days", "5");
    SweepOptions sweep;
    sweep.grid = given.value("--sweep");
    sweep.days = given.value("--sweep-days");
    sweep.refine = has("--refine");
    sweep.holdout = given.value("--holdout", "0");
    sweep.fit_start = given.value("--fit-start");
    sweep.fit_size = given.value("--fit-size");
    sweep.tolerance = given.value("--tolerance", "10");
    sweep.band_days = given.value("--band-days", "30");
    sweep.threads = given.value("--threads");
    sweep.shard = given.value("--shard");
    sweep.merge = merge_files;
    if (replay.isEmpty()) return fail("nothing to do: give --replay HISTORY (see --help)");
    const auto columns = parse_columns(columns_text);
    if (!columns)
        return fail(QString("--columns: %1 is not a list of S, E, I, I', R, H, D")
                        .arg(quoted(columns_text)));
    const auto head = read_head_lines(replay, 1);
    if (!head) return fail(QString("%1: cannot be read or decoded").arg(replay));
    int status = 0;
    // nine numbers a row, a replayed day and its row of the table written
    const auto table = read_table(replay, 9, 1, 512, &status);
    if (!table) return status;
    Replay r = replay_history(head->value(0), *table);
    if (!r.error.isEmpty()) return fail(QString("%1: %2").arg(replay, r.error));
    if (!sweep.grid.isEmpty() && observed.isEmpty())
        return fail("--sweep needs --observed: a fit needs the data it is fitted to");
    if (!sweep.grid.isEmpty() && sweep.days.isEmpty()) return fail("--sweep needs --sweep-days");
    if (!observed.isEmpty()) {
        const auto weights = parse_weights(weights_text);
        if (!weights)
            return fail(QString("--weights: %1 is not five numbers").arg(quoted(weights_text)));
        if (const int status = load_observed(
                r, observed, {given.value("--map"), given.value("--key"), has("--fill")}))
            return status;
        const int status = sweep.grid.isEmpty() ? report_error(r, *weights, days_text)
                                                : run_sweep(r, sweep, *weights);
        if (status) return status;
    } else if (const int status = write_table(r, *columns, export_to)) {
        return status;
    }
    if (r.cut_short)
        return fail(QString("%1: the replay stopped on day %2, the file records %3 days; the "
                            "table holds the days replayed")
                        .arg(replay)
                        .arg(r.state.day_cnt)
                        .arg(r.file_days));
    return 0;
}

}  // namespace

namespace {
// The toolkit's own options, which open the window as they do in any Qt program; the second
// says whether a value follows.
const std::pair<const char*, bool> toolkit_options[] = {
    {"-platform", true},
    {"-platformpluginpath", true},
    {"-platformtheme", true},
    {"-plugin", true},
    {"-qwindowgeometry", true},
    {"-qwindowicon", true},
    {"-qwindowtitle", true},
    {"-reverse", false},
    {"-session", true},
    {"-style", true},
    {"-stylesheet", true},
    {"-widgetcount", false},
    {"-display", true},
    {"-geometry", true},
    {"-name", true},
    {"-title", true},
    {"-visual", true},
    {"-ncols", true},
    {"-cmap", false},
    {"-nograb", false},
    {"-dograb", false},
    {"-sync", false},
};

// The arguments are the toolkit's own options alone (or none): the window opens.
bool toolkit_arguments_only(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const char* a = argv[i];
        bool known = false;
        for (const auto& [name, takes_value] : toolkit_options) {
            const size_t n = std::strlen(name);
            if (std::strcmp(a, name) == 0) {
                known = true;
                if (takes_value) ++i;
            } else if (std::strncmp(a, name, n) == 0 && a[n] == '=') {
                known = true;  // -style=fusion
            }
            if (known) break;
        }
        if (!known) return false;
    }
    return true;
}
}  // namespace

std::optional<int> run_command_line(int argc, char** argv) {
    if (argc < 2) return std::nullopt;
    // the window, unless something else was asked; a word that is no option is refused
    if (std::strncmp(argv[1], "--", 2) != 0 && toolkit_arguments_only(argc, argv))
        return std::nullopt;
    std::signal(SIGXFSZ, SIG_IGN);  // a file-size limit makes a failed write, reported
    try {
        return run_options(argc, argv);
    } catch (const std::bad_alloc&) {
        return fail("not enough memory for this work");
    }
}
