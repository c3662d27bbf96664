#pragma once

#include <QVector>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "files/shard_file.h"
#include "sweep/fit_problem.h"
#include "sweep/grid_walk.h"

struct ScoredPoint {
    qint64 index = 0;  // in the whole grid
    FitScore score;
    std::string_view text;  // what `write` wrote of it, when one was given
};

// Writes a scored point's text (a record's line), on the worker thread that scored it, with
// the rates the point was scored with.
using PointWriter = std::function<void(const ScoredPoint&, const Rates&, std::string* out)>;

// Scores the shard's points on `threads` threads, each running its own model, and hands them to
// `take` one at a time in grid order, on the calling thread: what one thread would hand on,
// point for point. Ends at the first point the problem's stop signal cut (not handed on), or
// once `take` says false. Gives the number of points handed on.
qint64 scan_grid(const FitProblem& p, const GridPoints& grid, Shard shard, int threads,
                 const std::function<bool(const ScoredPoint&)>& take,
                 const PointWriter& write = {});

// A fingerprint of what a sweep scores (the start state, rates and gains, the days, weights,
// observed data and the grid's values), as 16 hex digits: the shards of one sweep share it.
std::string fit_fingerprint(const FitProblem& p, const GridPoints& grid);
