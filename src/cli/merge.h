#pragma once

#include <QStringList>
#include <optional>
#include <string>
#include <vector>

#include "sweep/grid_scan.h"

// The shards of one sweep: each scores the points whose index is K − 1 modulo N, and their
// outputs merged are what one run prints.

// What a record says, once read back from a shard's output: its text as it was printed and
// its error.
struct ShardRecord {
    std::string line;
    double error = 0;
};

// "K/N" with 1 <= K <= N <= 1000000.
std::optional<Shard> parse_shard(const QString& text);

// Reads the shards' outputs of this sweep (its fingerprint `shard_head`) into the records of
// the whole grid, in grid order; refuses a missing, repeated, foreign or cut shard.
std::optional<std::vector<ShardRecord>> merge_shards(const QStringList& files,
                                                     const std::string& shard_head,
                                                     const FitProblem& p, const GridPoints& grid,
                                                     QString* why);
