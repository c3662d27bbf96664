#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>
#include <QVector>
#include <optional>

#include "common/shortest_decimal.h"

// The one place where numbers are read from and written to texts. Every function here is
// locale-independent: the decimal point is always '.', whatever the user's locale.

// A decimal number with blanks around it allowed: optional sign, digits with an optional
// point, optional exponent. Texts that are not such a number, and values that overflow to
// infinity, give nothing. An underflowing value reads as zero.
std::optional<double> read_decimal(QStringView text);

// A whole number: optional sign and decimal digits, blanks around it allowed.
std::optional<qint64> read_whole_number(QStringView text);

// printf "%.Nf".
QString fmt_fixed(double value, int decimals);

// printf "%d" of a double: the value truncated toward zero.
QString fmt_trunc(double value);

// The shortest text that reads back as the same double, ".0" after whole numbers, an
// exponent for very large or very small magnitudes (10000.0, 0.25, 1e+16, 1e-05).
QString fmt_shortest(double value);

// The same text as plain characters: write_shortest (common/shortest_decimal.h).

// A list of numbers in brackets, each in the shortest form: [1.0, 1.0, 0.5].
QString fmt_list(const QVector<double>& values);

// A value echoed in a message, as a reader can take it in: in double quotes, with control
// characters written as escapes (\0, \t, \n, \r, \x1b), and one longer than 40 characters cut
// there with "..." and its length said after the quotes.
QString quoted(QStringView text);
// A cell of comma-separated values: as it is, or in double quotes (its quotes doubled) where it
// holds a comma, a quote or a line break.
QString csv_cell(const QString& text);
// Names (a table's header) for a message: each with its control characters escaped and cut
// after 40 characters with "...", the list cut after about 400 with "..." and the count.
QString shown_names(const QStringList& names);
