#pragma once

#include <QVector>
#include <vector>

// The one walk of a grid, no widgets, no window: its points in grid order as an odometer, for
// the command line's threads and shards, and the same order as nested loops, a loop a row,
// for the window's sweep, which runs each loop's steps where the user can see them.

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

// The grid's rows as nested loops, row 0 outermost: every step of every loop in the order
// the loops take them. Each pass of a row begins at its first value; a walk continued after a
// pause begins the first pass of each row at the row's position, until the last row's.
class NestedWalk {
  public:
    enum class Step {
        pass_begins,  // a pass of row(), over its values
        value,        // row() takes the value at index(): the last row's is a grid point
        value_done,   // row()'s value at index() is done, its inner rows' passes with it
        pass_ends,    // row()'s pass is over
        over          // the outermost pass ended
    };
    explicit NestedWalk(std::vector<qint64> counts, std::vector<qint64> resume = {});
    Step next();
    int row() const { return row_; }
    qint64 index() const { return positions_[size_t(row_)]; }
    // At a value: ends the row's pass there, as a stop does; the outer rows go on.
    void end_pass();
    // At a value: every open pass ends there; positions() then says where to continue.
    void pause();
    // Each row's value index; after a pause, the values to continue from (0 for the rows
    // inside the one paused).
    const std::vector<qint64>& positions() const { return positions_; }

  private:
    std::vector<qint64> counts_, resume_, positions_;
    int row_ = 0;
    Step last_ = Step::over;
    bool started_ = false, resuming_ = false, pausing_ = false, ending_ = false;
    Step begin_pass(int row);
};
