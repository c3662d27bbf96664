/*
 * Puts the outputs of a sweep's shards back into the order of the grid's points, checking every
 * record on the way. open() takes the files in any order and stores each at its shard's place;
 * next() reads the following point's record from the shard whose turn it is; finish() checks that
 * nothing comes after the last point. They must be called in that order, next() once per point,
 * and each returns false with the reason in *why. Lines are read through one small buffer per
 * shard, so memory does not grow with the files.
 */
#include "files/shard_file.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <limits>

#include "common/text_format.h"
#include "files/sweep_records.h"

namespace {
// A number of a record as printed: a decimal, nan or an infinity; nothing when it is none.
std::optional<double> read_cell(const std::string& cell) {
    // read_decimal gives nothing for these words, so they are matched first; otherwise a record
    // with such a result would be refused as no number.
    if (cell == "nan" || cell == "-nan") return std::numeric_limits<double>::quiet_NaN();
    if (cell == "inf") return std::numeric_limits<double>::infinity();
    if (cell == "-inf") return -std::numeric_limits<double>::infinity();
    return read_decimal(QString::fromStdString(cell));
}

// the cells of a record: its kind, the five rates, the error and the severity
constexpr int record_cells = 8;
constexpr size_t longest_line = 4095;
}  // namespace

std::optional<Shard> parse_shard(const QString& text) {
    const auto k = read_whole_number(text.section('/', 0, 0));
    const auto n = read_whole_number(text.section('/', 1));
    // "3/8" passes, while "0/8", "9/8", "3" and "1/2/3" give nothing. The upper bound on n also
    // limits the table that open() sizes from a number found in a file.
    if (text.count('/') != 1 || !k || !n || *n < 1 || *k < 1 || *k > *n || *n > 1000000)
        return std::nullopt;
    return Shard{*k, *n};
}

// One shard's output, read a line at a time through a small buffer of its own.
struct ShardMerge::Source {
    QString file;
    Shard shard;
    int fd = -1;
    qint64 line = 0;     // the lines read whole
    qint64 records = 0;  // the records read
    std::unique_ptr<char[]> buffer{new char[4096]};
    size_t at = 0, end = 0;

    // The source owns its descriptor, so a file refused halfway through open() is closed when its
    // source goes.
    ~Source() {
        if (fd >= 0) ::close(fd);
    }
    enum class Got { line, cut, end, too_long, failed };
    // The next line without its line end.
    Got next(std::string* l) {
        l->clear();
        for (;;) {
            // A line may span several fills: with 30 of its 100 characters left in the buffer,
            // those are appended, the buffer is refilled and the other 70 follow.
            if (at == end) {
                ssize_t n = 0;
                while ((n = ::read(fd, buffer.get(), 4096)) < 0 && errno == EINTR) {
                }
                if (n < 0) return Got::failed;
                // At the end of the file, characters already gathered mean a last line without its
                // line break, which is reported as cut, not as a record.
                if (n == 0) return l->empty() ? Got::end : Got::cut;
                at = 0;
                end = size_t(n);
            }
            const char* from = buffer.get() + at;
            const auto* nl = static_cast<const char*>(std::memchr(from, '\n', end - at));
            const size_t take = nl ? size_t(nl - from) : end - at;
            // Tested before appending, so a file without line breaks cannot fill the memory. A
            // line of exactly 4095 characters still passes.
            if (l->size() + take > longest_line) return Got::too_long;
            l->append(from, take);
            at += take + (nl ? 1 : 0);
            if (nl) {
                ++line;
                return Got::line;
            }
        }
    }
    // where line `at` begins, for a message
    QString here(qint64 at) const { return QString("%1, line %2").arg(file).arg(at); }
    // why a line that could not be read whole (too long, or a failed read) is none
    QString unread(Got got, const QString& where) const {
        return got == Got::too_long ? QString("%1: a line of over %2 characters is no record")
                                          .arg(where)
                                          .arg(longest_line)
                                    : QString("%1: cannot be read").arg(file);
    }
};

ShardMerge::ShardMerge(std::string shard_head, qint64 points, RecordStart record_start)
    : shard_head_(std::move(shard_head)), points_(points), record_start_(std::move(record_start)) {}
// Defined here, where Source is complete, as deleting the sources requires.
ShardMerge::~ShardMerge() = default;

namespace {
// A regular file opened for reading: a FIFO would hold the merge, a device never end.
int open_regular(const QString& path) {
    const QByteArray name = QFile::encodeName(path);
    struct stat st {};
    // Checked before opening, because opening a FIFO for reading can block until a writer comes.
    if (::stat(name.constData(), &st) != 0 || !S_ISREG(st.st_mode)) return -1;
    const int fd = ::open(name.constData(), O_RDONLY | O_NOCTTY | O_CLOEXEC);
    // The name may have come to mean another file since stat(), so the opened descriptor itself is
    // checked again.
    if (fd >= 0 && (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))) {
        ::close(fd);
        errno = EINVAL;
        return -1;
    }
    return fd;
}

// Room for one open file a shard, as far as the system lets a program raise its own limit.
void make_room_for(qsizetype files) {
    rlimit limit{};
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur >= rlim_t(files) + 64) return;
    // For 2000 shards this asks for 2064, or the hard limit if that is lower; the 64 leave room
    // for other open files. If the limit stays too low, open() reports it when a file cannot be
    // opened.
    limit.rlim_cur = std::min<rlim_t>(limit.rlim_max, rlim_t(files) + 64);
    (void)::setrlimit(RLIMIT_NOFILE, &limit);
}
}  // namespace

bool ShardMerge::open(const QStringList& files, QString* why) {
    make_room_for(files.size());
    qint64 n = 0;
    for (const QString& file : files) {
        auto source = std::make_unique<Source>();
        source->file = file;
        source->fd = open_regular(file);
        if (source->fd < 0) {
            *why = errno == EMFILE || errno == ENFILE
                       ? QString(
                             "%1: cannot be opened: more shards than the system lets one "
                             "program open at once")
                             .arg(file)
                       : QString("%1: cannot be read (not a readable file)").arg(file);
            return false;
        }
        std::string header, head;
        const bool two =
            source->next(&header) == Source::Got::line && source->next(&head) == Source::Got::line;
        const QStringList cells = QString::fromStdString(head).split(',');
        // The second line must be the four cells that shard_line() writes. csv_header is compared
        // with its line break, which next() has dropped.
        if (!two || header + '\n' != csv_header || cells.size() != 4 || cells[0] != "shard") {
            *why = QString("%1 is not the output of a shard (--shard K/N)").arg(file);
            return false;
        }
        const auto shard = parse_shard(cells[1] + '/' + cells[2]);
        if (!shard || cells[3].toStdString() != shard_head_) {
            *why = QString(
                       "%1 is a shard of another sweep (another grid, days, weights, history or "
                       "observed data)")
                       .arg(file);
            return false;
        }
        // Zero means no file has been accepted yet, since parse_shard() refuses a count below 1.
        // The first file sets the count that the others must share.
        if (n == 0) {
            n = shard->n;
            shards_.resize(size_t(n));
        } else if (shard->n != n) {
            *why = QString("%1 is shard %2/%3, the others are of %4")
                       .arg(file)
                       .arg(shard->k)
                       .arg(shard->n)
                       .arg(n);
            return false;
        }
        // Shard K has index K - 1, whatever the order of the files. A place already filled means
        // the same shard was given twice.
        auto& place = shards_[size_t(shard->k - 1)];
        if (place) {
            *why = QString("shard %1/%2 is given twice (%3, %4)")
                       .arg(shard->k)
                       .arg(n)
                       .arg(place->file, file);
            return false;
        }
        source->shard = *shard;
        place = std::move(source);
    }
    for (qint64 k = 1; k <= n; ++k)
        if (!shards_[size_t(k - 1)]) {
            *why = QString("shard %1/%2 is missing").arg(k).arg(n);
            return false;
        }
    // With an empty list the loops above do nothing, and the merge is refused here; next() would
    // otherwise divide by zero shards.
    if (n == 0) *why = QStringLiteral("no shard is given");
    return n > 0;
}

bool ShardMerge::next(ShardRecord* record, QString* why) {
    // Points are dealt to the shards in turn: with 3 shards, the point at index 7 comes from index
    // 1, shard 2/3.
    Source& s = *shards_[size_t(next_ % qint64(shards_.size()))];
    const qint64 expected = s.shard.size(points_);
    // the line's place, said only in a message: a merge reads millions of lines
    const qint64 at = s.line + 1;
    const auto where = [&s, at] { return s.here(at); };
    const Source::Got got = s.next(&record->line);
    switch (got) {
        case Source::Got::line:
            break;
        case Source::Got::end:
            *why = QString("%1 holds %2 of the %3 points of shard %4/%5 (it was cut short)")
                       .arg(s.file)
                       .arg(s.records)
                       .arg(expected)
                       .arg(s.shard.k)
                       .arg(s.shard.n);
            return false;
        case Source::Got::cut:
            *why = QString("%1: the record is cut before its line end (the shard was cut short)")
                       .arg(where());
            return false;
        case Source::Got::too_long:
        case Source::Got::failed:
            *why = s.unread(got, where());
            return false;
    }
    ++s.records;
    const std::string& l = record->line;
    // a record holds the rates of its grid point, as this grid gives them
    const std::string wanted = record_start_(next_);
    // Compared as text, so the rates must be printed exactly as record_start_ prints them. This
    // also catches a record left out, repeated or out of order.
    if (l.compare(0, wanted.size(), wanted) != 0) {
        *why = QString("%1: record %2 is not point %3 of this grid, the next of shard %4/%5")
                   .arg(where())
                   .arg(s.records)
                   .arg(next_ + 1)
                   .arg(s.shard.k)
                   .arg(s.shard.n);
        return false;
    }
    // The count has to be right before the split below, which relies on a comma between the last
    // two cells.
    const qsizetype cells = std::count(l.begin(), l.end(), ',') + 1;
    if (cells != record_cells) {
        *why = QString("%1: the record has %2 cells, a record has %3")
                   .arg(where())
                   .arg(cells)
                   .arg(record_cells);
        return false;
    }
    // The start text is taken to end with its comma: after "x,1,2,3,4,5," the rest "0.5,0.2" gives
    // error 0.5 and severity 0.2.
    const size_t comma = l.find(',', wanted.size());
    const std::string error = l.substr(wanted.size(), comma - wanted.size()),
                      severity = l.substr(comma + 1);
    const auto e = read_cell(error), v = read_cell(severity);
    if (!e || !v) {
        *why = QString("%1: %2 is not a number")
                   .arg(where(), quoted(QString::fromStdString(!e ? error : severity)));
        return false;
    }
    // Only the error is handed over as a number; the severity is checked and stays in the line's
    // text.
    record->error = *e;
    ++next_;
    return true;
}

bool ShardMerge::finish(QString* why) {
    for (const auto& s : shards_) {
        std::string l;
        const QString where = s->here(s->line + 1);
        const Source::Got got = s->next(&l);
        switch (got) {
            // The end of the file is the one good outcome here; even an unfinished line means the
            // shard holds too much.
            case Source::Got::end:
                continue;
            case Source::Got::too_long:
            case Source::Got::failed:
                *why = s->unread(got, where);
                return false;
            case Source::Got::line:
            case Source::Got::cut:
                *why = QString("%1: the shard holds more than its %2 points")
                           .arg(where)
                           .arg(s->records);
                return false;
        }
    }
    return true;
}

// Reads every record once and keeps none, stopping at the first fault. The files are closed when
// the merge goes out of scope.
bool check_shards(const QStringList& files, const std::string& shard_head, qint64 points,
                  const RecordStart& record_start, QString* why) {
    ShardMerge merge(shard_head, points, record_start);
    if (!merge.open(files, why)) return false;
    ShardRecord record;
    for (qint64 i = 0; i < points; ++i)
        if (!merge.next(&record, why)) return false;
    return merge.finish(why);
}

// Shard 2 of 3 with fingerprint ab gives "shard,2,3,ab". The fingerprint must hold no comma, or
// open() would count more than four cells and refuse the file.
std::string shard_line(const Shard& shard, const std::string& fingerprint) {
    return "shard," + std::to_string(shard.k) + ',' + std::to_string(shard.n) + ',' + fingerprint +
           '\n';
}
