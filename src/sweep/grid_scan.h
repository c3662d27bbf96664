#pragma once

#include <QVector>
#include <functional>
#include <memory>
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
    // The first of the points with the least error below `bound` (strictly: an undefined
    // error never is), or `count` where none is below it.
    size_t least_below(double bound) const {
        size_t least = count;
        for (size_t i = 0; i < count; ++i)
            if (scores[i].error < (least < count ? scores[least].error : bound)) least = i;
        return least;
    }
};

// The text written for scored points, one after the other: room is made at its end and
// written in place, so that a point's text is not made elsewhere and copied in.
class PointText {
  public:
    // Room for `n` more characters at the end; what is written there counts once written() is
    // given where it ended.
    char* room(size_t n) {
        if (capacity_ - size_ < n) grow(n);
        return data_.get() + size_;
    }
    void written(const char* end) { size_ = size_t(end - data_.get()); }
    void append(std::string_view text);
    void clear() { size_ = 0; }
    size_t size() const { return size_; }
    std::string_view view() const { return {data_.get(), size_}; }
    void swap(PointText& other) noexcept;

  private:
    void grow(size_t n);
    std::unique_ptr<char[]> data_;
    size_t size_ = 0, capacity_ = 0;
};

// Writes the texts of `count` points scored side by side (a record's line each) at the end of
// `out`, on the worker thread that scored them: their scores and the rates they were scored
// with, in grid order. A point the stop signal cut is not among them.
using PointWriter =
    std::function<void(const Rates* rates, const FitScore* scores, int count, PointText* out)>;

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
