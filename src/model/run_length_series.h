#pragma once

#include <QVector>

// A daily series that holds each run of equal days once: the rates of a run change on few
// days, and a million days of one rate cost a single entry. Read like a vector of doubles.
// Days are equal when their bits are, so that every value, NaN and -0 among them, reads back
// as it was appended.
class RunLengthSeries {
  public:
    RunLengthSeries() = default;
    RunLengthSeries(int count, double v);
    RunLengthSeries(std::initializer_list<double> values);

    int size() const { return size_; }
    bool isEmpty() const { return size_ == 0; }
    double operator[](int i) const;  // 0 <= i < size()
    double at(int i) const { return (*this)[i]; }
    double value(int i, double otherwise = 0) const {
        return i >= 0 && i < size_ ? (*this)[i] : otherwise;
    }
    double first() const { return value_.first(); }
    double last() const { return value_.last(); }
    int runs() const { return value_.size(); }

    void append(double v);
    void resize(int count);  // cuts the last days, or adds days of 0
    void fill(double v, int count);
    void clear();
    QVector<double> toVector() const;
    // each run's value among the first `count` days, in the order of the days
    template <class F>
    void each_value(int count, F&& f) const {
        for (int r = 0; r < value_.size() && start_[r] < count; ++r) f(value_[r]);
    }

    // equal day by day, as two vectors of doubles are
    bool operator==(const RunLengthSeries& other) const;
    bool operator!=(const RunLengthSeries& other) const { return !(*this == other); }

  private:
    QVector<int> start_;     // the first day of each run
    QVector<double> value_;  // its value
    int size_ = 0;
};
