#pragma once

#include <QVector>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "sweep/fit_problem.h"

// A grid in grid order: row k's values nest inside row k − 1's, the last row changing fastest.
// Point `index` takes from row k the value at (index / the counts of the rows after k) mod
// row k's count.
struct GridPoints {
    std::vector<QVector<double>> rows;
    qint64 size() const;  // the product of the counts; the caller keeps it in range
    void values_at(qint64 index, std::vector<double>* values) const;

    // The values of point `index`, then of every `step`-th point after it, carried from point to
    // point as an odometer, with no division on most (values_at is its first point).
    class Walk {
      public:
        Walk(const GridPoints& grid, qint64 index, qint64 step);
        const std::vector<double>& values() const { return values_; }
        void next();

      private:
        const GridPoints& grid_;
        std::vector<qint64> digits_, steps_;  // the place in each row; the step taken in it
        size_t stepped_from_;                 // the first row with a step of its own
        std::vector<double> values_;
    };
};

// The points of a grid that one of N machines scores: those whose index is K − 1 modulo N.
struct Shard {
    qint64 k = 1, n = 1;
    qint64 size(qint64 points) const { return points >= k ? (points - k) / n + 1 : 0; }
    qint64 index(qint64 position) const { return k - 1 + position * n; }
};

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
