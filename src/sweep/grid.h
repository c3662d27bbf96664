#pragma once

#include <QString>
#include <QStringList>
#include <QVector>
#include <optional>

// The first and last value of a range text "a:b"; a text of more pieces is no range.
std::optional<std::pair<double, double>> parse_range(const QString& text);

// count values evenly spaced from a to b inclusive; a count of 1 gives a, 0 or less none.
QVector<double> value_list(double a, double b, qint64 count);

// The count from a range and a step: the quotient truncated, plus 1; below 2 it becomes 2 and
// the step the whole range.
struct CountStep {
    qint64 count;
    double step;
};
CountStep count_from_step(double a, double b, double step);
// The step from a range and a count: the count truncated, and at least 2 (it is the count
// then given).
CountStep step_from_count(double a, double b, double count);

// A scan-only file: "sweep/var_" with every row's name and value text, "_" between, ".txt" at
// the end. Path separators and ".." in the pieces become "_", so the file stays in the folder.
QString sweep_file_name(const QStringList& names, const QStringList& values);
