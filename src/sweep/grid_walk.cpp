/*
 * Turns a point's index into one value per row, and walks the points as an odometer or as nested
 * loops. The odometer divides only in its constructor; next() then adds and carries. NestedWalk is
 * a state machine: next() picks the following step from the last one given, and end_pass() and
 * pause() set flags it acts on at its next call.
 */
#include "sweep/grid_walk.h"

qint64 GridPoints::size() const {
    qint64 n = 1;
    for (const QVector<double>& row : rows) n *= row.size();
    return n;
}

void GridPoints::values_at(qint64 index, std::vector<double>* values) const {
    *values = Walk(*this, index, 1).values();
}

// Index and step are split into digits alike, so no row may be empty. With counts 3 and 4, index 7
// gives digits (1, 3) and step 2 gives (0, 2).
GridPoints::Walk::Walk(const GridPoints& grid, qint64 index, qint64 step)
    : grid_(grid),
      digits_(grid.rows.size()),
      steps_(grid.rows.size()),
      stepped_from_(grid.rows.size()),
      values_(grid.rows.size()) {
    // row k's place: (index / the counts of the rows after k) mod row k's count
    for (size_t k = grid.rows.size(); k-- > 0;) {
        const qint64 count = grid.rows[k].size();
        digits_[k] = index % count;
        index /= count;
        values_[k] = grid.rows[k][int(digits_[k])];
        steps_[k] = step % count;
        step /= count;
        if (steps_[k] != 0) stepped_from_ = k;
    }
}

void GridPoints::Walk::next() {
    int carry = 0;
    for (size_t k = digits_.size(); k-- > 0;) {
        // the rows before the first one stepped change only by a carry
        if (carry == 0 && k < stepped_from_) return;
        const qint64 count = grid_.rows[k].size();
        // From (1, 3) with steps (0, 2): 3 + 2 = 5 becomes 1 with a carry, giving (2, 1), point 9.
        // Past the last point the walk wraps round.
        qint64 digit = digits_[k] + steps_[k] + carry;  // below twice the count
        carry = digit >= count;
        if (carry) digit -= count;
        digits_[k] = digit;
        values_[k] = grid_.rows[k][int(digit)];
    }
}

NestedWalk::NestedWalk(std::vector<qint64> counts, std::vector<qint64> resume)
    : counts_(std::move(counts)),
      resume_(std::move(resume)),
      positions_(counts_.size()),
      resuming_(!resume_.empty()) {
    // Must follow the setting of resuming_, which tells an empty resume from a padded one.
    resume_.resize(counts_.size());
}

NestedWalk::Step NestedWalk::begin_pass(int row) {
    row_ = row;
    positions_[size_t(row)] = resuming_ ? resume_[size_t(row)] : 0;
    if (size_t(row) + 1 == counts_.size()) resuming_ = false;
    return last_ = Step::pass_begins;
}

void NestedWalk::end_pass() {
    ending_ = true;
}

void NestedWalk::pause() {
    pausing_ = true;
    for (size_t k = size_t(row_) + 1; k < positions_.size(); ++k) positions_[k] = 0;
}

NestedWalk::Step NestedWalk::next() {
    const size_t r = size_t(row_);
    switch (last_) {
        case Step::over:
            // Step::over is both the initial and the final state; started_ tells them apart.
            if (started_ || counts_.empty()) return Step::over;
            started_ = true;
            return begin_pass(0);
        case Step::pass_begins:
            // A row without values ends its pass at once.
            return last_ = positions_[r] < counts_[r] ? Step::value : Step::pass_ends;
        case Step::value:
            if (pausing_ || ending_) {
                // Only this pass is cut short; pausing_ stays set so the outer passes end too.
                ending_ = false;
                return last_ = Step::pass_ends;
            }
            if (r + 1 < counts_.size()) return begin_pass(row_ + 1);
            return last_ = Step::value_done;
        case Step::value_done:
            ++positions_[r];
            return last_ = positions_[r] < counts_[r] ? Step::value : Step::pass_ends;
        case Step::pass_ends:
            if (row_ == 0) return last_ = Step::over;
            --row_;
            // a pause ends the outer passes too, each at its value, which is not done
            return last_ = pausing_ ? Step::pass_ends : Step::value_done;
    }
    return Step::over;
}
