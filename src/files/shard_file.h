#pragma once

#include <QStringList>
#include <functional>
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
// into the records of the whole grid, in grid order; refuses a missing, repeated, foreign or
// cut shard, and a record that is not of its point.
std::optional<std::vector<ShardRecord>> merge_shards(const QStringList& files,
                                                     const std::string& shard_head, qint64 points,
                                                     const RecordStart& record_start, QString* why);
