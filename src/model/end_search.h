#pragma once

#include <QString>
#include <QVector>
#include <functional>

// The reading of an end-condition field: "threshold" or "threshold:days".
struct ValueDays {
    double threshold = 0;
    int days = 0;  // 0 or less: the condition can never be met
};
ValueDays get_value_days(const QString& text);

struct Found {
    double value = 0;
    int position = -1;  // -1: not found
};

// Searches from the peak for the first run of `times` positions whose value passes the
// condition and is not exceeded by any later value; gives the last position of that run.
// Not found when the list has at most two values, when times <= 0, or when the peak itself
// passes (there was no outbreak to end).
Found first(const QVector<double>& values, int times = 1,
            const std::function<bool(double)>& condition = {});
// The same with the condition "at most `threshold`", of the n values from `values`.
Found first_at_most(const double* values, int n, int times, double threshold);
