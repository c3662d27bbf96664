#include "files/shard_file.h"

#include <QFile>
#include <QFileInfo>
#include <limits>

#include "common/text_format.h"
#include "files/sweep_records.h"

namespace {
// An error as printed: a number, or nan.
double read_error(const std::string& cell) {
    if (cell == "nan" || cell == "-nan") return std::numeric_limits<double>::quiet_NaN();
    return read_decimal(QString::fromStdString(cell))
        .value_or(std::numeric_limits<double>::quiet_NaN());
}

}  // namespace

std::optional<Shard> parse_shard(const QString& text) {
    const auto k = read_whole_number(text.section('/', 0, 0));
    const auto n = read_whole_number(text.section('/', 1));
    if (text.count('/') != 1 || !k || !n || *n < 1 || *k < 1 || *k > *n || *n > 1000000)
        return std::nullopt;
    return Shard{*k, *n};
}

namespace {
// A shard's output, line by line: its lines are short, and a longer one ends the reading as
// no record.
class ShardLines {
  public:
    explicit ShardLines(QFile& f) : f_(f) {}
    std::string next() {
        std::string l = f_.readLine(4096).toStdString();
        if (!l.empty() && l.back() == '\n')
            l.pop_back();
        else if (l.size() >= 4095)
            too_long = true;
        return too_long ? std::string() : l;
    }
    bool too_long = false;

  private:
    QFile& f_;
};

// The shards read so far: each one's records and the file it came from.
struct ShardSet {
    qint64 n = 0;
    std::vector<std::vector<ShardRecord>> records;
    std::vector<QString> from;
};

// The head of a shard's output, "shard,K,N,FINGERPRINT", checked against this sweep and the
// shards read before it; its place in the set made.
std::optional<Shard> shard_head_of(const QString& file, ShardLines& lines,
                                   const std::string& shard_head, ShardSet& set, QString* why) {
    const std::string header = lines.next(), head = lines.next();
    const QStringList cells = QString::fromStdString(head).split(',');
    if (header + '\n' != csv_header || cells.size() != 4 || cells[0] != "shard") {
        *why = QString("%1 is not the output of a shard (--shard K/N)").arg(file);
        return std::nullopt;
    }
    const auto shard = parse_shard(cells[1] + '/' + cells[2]);
    if (!shard || cells[3].toStdString() != shard_head) {
        *why = QString(
                   "%1 is a shard of another sweep (another grid, days, weights, history or "
                   "observed data)")
                   .arg(file);
        return std::nullopt;
    }
    if (set.n == 0) {
        set.n = shard->n;
        set.records.resize(size_t(set.n));
        set.from.resize(size_t(set.n));
    } else if (shard->n != set.n) {
        *why = QString("%1 is shard %2/%3, the others are of %4")
                   .arg(file)
                   .arg(shard->k)
                   .arg(shard->n)
                   .arg(set.n);
        return std::nullopt;
    }
    const size_t at = size_t(shard->k - 1);
    if (!set.from[at].isEmpty()) {
        *why = QString("shard %1/%2 is given twice (%3, %4)")
                   .arg(shard->k)
                   .arg(set.n)
                   .arg(set.from[at], file);
        return std::nullopt;
    }
    set.from[at] = file;
    return shard;
}

// One shard's output read into the set; false, and why, when it is not one of this sweep's.
bool read_shard(const QString& file, const std::string& shard_head, qint64 points,
                const RecordStart& record_start, ShardSet& set, QString* why) {
    // a shard's output is a regular file: a FIFO would hold the merge, a device never end
    QFile f(file);
    if (!QFileInfo(file).isFile() || !f.open(QIODevice::ReadOnly)) {
        *why = QString("%1: cannot be read (not a readable file)").arg(file);
        return false;
    }
    ShardLines lines(f);
    const auto shard = shard_head_of(file, lines, shard_head, set, why);
    if (!shard) return false;
    std::vector<ShardRecord>& records = set.records[size_t(shard->k - 1)];
    const qint64 expected = shard->size(points);
    for (std::string l = lines.next(); !l.empty(); l = lines.next()) {
        // a record holds the rates of its grid point, as this grid gives them
        const std::string wanted = qint64(records.size()) < expected
                                       ? record_start(shard->index(qint64(records.size())))
                                       : std::string();
        const size_t cut = wanted.size() - 1;
        if (wanted.empty() || l.compare(0, cut + 1, wanted, 0, cut + 1)) {
            *why = QString("%1: its record %2 is not a point of this grid")
                       .arg(file)
                       .arg(records.size() + 1);
            return false;
        }
        records.push_back({l, read_error(l.substr(cut + 1, l.rfind(',') - cut - 1))});
    }
    if (lines.too_long) {
        *why = QString("%1: a line of over 4095 characters is no record").arg(file);
        return false;
    }
    if (qint64(records.size()) != expected) {
        *why = QString("%1 holds %2 of the %3 points of shard %4/%5 (it was cut short)")
                   .arg(file)
                   .arg(records.size())
                   .arg(expected)
                   .arg(shard->k)
                   .arg(set.n);
        return false;
    }
    return true;
}
}  // namespace

std::optional<std::vector<ShardRecord>> merge_shards(const QStringList& files,
                                                     const std::string& shard_head, qint64 points,
                                                     const RecordStart& record_start,
                                                     QString* why) {
    ShardSet set;
    for (const QString& file : files)
        if (!read_shard(file, shard_head, points, record_start, set, why)) return std::nullopt;
    for (qint64 k = 1; k <= set.n; ++k)
        if (set.from[size_t(k - 1)].isEmpty()) {
            *why = QString("shard %1/%2 is missing").arg(k).arg(set.n);
            return std::nullopt;
        }
    std::vector<ShardRecord> all(static_cast<size_t>(points));
    for (qint64 k = 1; k <= set.n; ++k) {
        const Shard shard{k, set.n};
        std::vector<ShardRecord>& records = set.records[size_t(k - 1)];
        for (size_t i = 0; i < records.size(); ++i)
            all[size_t(shard.index(qint64(i)))] = std::move(records[i]);
    }
    return all;
}

std::string shard_line(const Shard& shard, const std::string& fingerprint) {
    return "shard," + std::to_string(shard.k) + ',' + std::to_string(shard.n) + ',' + fingerprint +
           '\n';
}
