#pragma once

#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// The shards of one sweep and their outputs, no widgets, no window: each shard scores the
// points whose index is K − 1 modulo N, and prints the records' header, the line
// "shard,K,N,FINGERPRINT" and its records; their outputs merged are what one run prints.

// The points of a grid that one of N machines scores: those whose index is K − 1 modulo N.
struct Shard {
    qint64 k = 1, n = 1;
    qint64 size(qint64 points) const { return points >= k ? (points - k) / n + 1 : 0; }
    qint64 index(qint64 position) const { return k - 1 + position * n; }
};

// "K/N" with 1 <= K <= N <= 1000000.
std::optional<Shard> parse_shard(const QString& text);
// The line after the header of a shard's output, its newline included.
std::string shard_line(const Shard& shard, const std::string& fingerprint);

// What a record says, once read back from a shard's output: its text as it was printed and
// its error.
struct ShardRecord {
    std::string line;
    double error = 0;
};

// The text a record of grid point `index` starts with, through the last of its rates and the
// comma after it.
using RecordStart = std::function<std::string(qint64 index)>;

// Reads the shards' outputs of one sweep (its fingerprint `shard_head`, `points` in its grid)
// back in grid order, a record at a time: it holds a line of each shard, never their records,
// so a merge takes the same memory whatever the grid. Refuses, with the file and its line, a
// missing, repeated, foreign or cut shard, and a record that is not whole: a line cut before
// its end, a wrong number of cells, an error or severity that does not read, a record of
// another point than the shard's next.
class ShardMerge {
  public:
    ShardMerge(std::string shard_head, qint64 points, RecordStart record_start);
    ~ShardMerge();
    ShardMerge(const ShardMerge&) = delete;
    ShardMerge& operator=(const ShardMerge&) = delete;

    // Opens every file and reads its head; false, and why, when the files are no whole set.
    bool open(const QStringList& files, QString* why);
    // The record of the next grid point; false, and why, when it is not whole.
    bool next(ShardRecord* record, QString* why);
    // After the grid's last point: false, and why, when a shard holds more.
    bool finish(QString* why);

  private:
    struct Source;
    std::string shard_head_;
    qint64 points_ = 0, next_ = 0;
    RecordStart record_start_;
    std::vector<std::unique_ptr<Source>> shards_;  // by K
};

// Reads the shards once through, record by record, and says whether they are a whole set.
bool check_shards(const QStringList& files, const std::string& shard_head, qint64 points,
                  const RecordStart& record_start, QString* why);
