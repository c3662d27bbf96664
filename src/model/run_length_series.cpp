/*
 * Stores a series as two parallel lists, the first day of each run and its value, plus the total
 * number of days. The starts begin at 0 and strictly increase, which lets a day be found by binary
 * search. A run's end is not stored: it is the next run's start, or size_ for the last.
 */
#include "model/run_length_series.h"

#include <algorithm>
#include <cstring>

namespace {
bool same_bits(double a, double b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}
}  // namespace

RunLengthSeries::RunLengthSeries(int count, double v) {
    fill(v, count);
}

RunLengthSeries::RunLengthSeries(std::initializer_list<double> values) {
    for (const double v : values) append(v);
}

double RunLengthSeries::operator[](int i) const {
    // the last run that starts at or before day i
    const auto at = std::upper_bound(start_.constBegin(), start_.constEnd(), i);
    // With starts 0, 3, 7 and day 5 the search stops at index 2, so the day belongs to run 1.
    return value_[int(at - start_.constBegin()) - 1];
}

void RunLengthSeries::append(double v) {
    if (value_.isEmpty() || !same_bits(value_.last(), v)) {
        start_.append(size_);
        value_.append(v);
    }
    ++size_;
}

void RunLengthSeries::resize(int count) {
    count = std::max(0, count);
    if (count > size_) {
        // Joins the last run if that already holds 0; either way only size_ has to grow
        // afterwards.
        append(0);  // one run of zeros holds every added day
        size_ = count;
        return;
    }
    // the runs that start before the cut stay
    const int kept =
        int(std::lower_bound(start_.constBegin(), start_.constEnd(), count) - start_.constBegin());
    // With starts 0, 3, 7 a cut to 3 days keeps one run, and a cut to 4 keeps two.
    start_.resize(kept);
    value_.resize(kept);
    size_ = count;
}

void RunLengthSeries::fill(double v, int count) {
    clear();
    if (count <= 0) return;
    start_.append(0);
    value_.append(v);
    size_ = count;
}

void RunLengthSeries::clear() {
    start_.clear();
    value_.clear();
    size_ = 0;
}

QVector<double> RunLengthSeries::toVector() const {
    QVector<double> out;
    out.reserve(size_);
    for (int r = 0; r < value_.size(); ++r) {
        const int end = r + 1 < start_.size() ? start_[r + 1] : size_;
        for (int d = start_[r]; d < end; ++d) out.append(value_[r]);
    }
    return out;
}

bool RunLengthSeries::operator==(const RunLengthSeries& other) const {
    if (size_ != other.size_) return false;
    // walk both runs together: each stretch between two run starts of either holds one value
    int a = 0, b = 0, day = 0;
    while (day < size_) {
        // Compares by value, not by bits as append() does: 0 equals -0, and a NaN makes two series
        // unequal. Their runs may therefore be split differently.
        if (!(value_[a] == other.value_[b])) return false;
        const int end_a = a + 1 < start_.size() ? start_[a + 1] : size_;
        const int end_b = b + 1 < other.start_.size() ? other.start_[b + 1] : size_;
        day = std::min(end_a, end_b);
        if (day == end_a) ++a;
        if (day == end_b) ++b;
    }
    return true;
}
