#pragma once

#include <QVector>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "files/shard_file.h"
#include "sweep/fit_problem.h"
#include "sweep/grid_walk.h"

// Points scored, handed on together in grid order: `count` of them from the shard's point
// `first`, and what `write` wrote of them, one after the other, when one was given.
struct ScoredPoints {
    Shard shard;
    qint64 first = 0;  // in the shard
    const FitScore* scores = nullptr;
    size_t count = 0;
    std::string_view text;
    qint64 index(size_t i) const { return shard.index(first + qint64(i)); }  // in the whole grid
};

// Writes a scored point's text (a record's line) at the end of `out`, on the worker thread that
// scored it: its index in the whole grid, its score and the rates it was scored with.
using PointWriter =
    std::function<void(qint64 index, const FitScore& score, const Rates& rates, std::string* out)>;

// Scores the shard's points on `threads` threads, each running its own model, and hands them to
// `take` in grid order, on the calling thread, many at a time: what one thread would hand on,
// point for point. Ends before the first point the problem's stop signal cut (the points before
// it are handed on), or once `take` says false. Gives the number of points handed on.
qint64 scan_grid(const FitProblem& p, const GridPoints& grid, Shard shard, int threads,
                 const std::function<bool(const ScoredPoints&)>& take,
                 const PointWriter& write = {});

// A fingerprint of what a sweep scores (the start state, rates and gains, the days, weights,
// observed data and the grid's values), as 16 hex digits: the shards of one sweep share it.
std::string fit_fingerprint(const FitProblem& p, const GridPoints& grid);
