#pragma once

#include <QVector>

// The largest value, NaN ignored; 0 for none.
double largest(const QVector<double>& v);

// Day-to-day differences: n values give n - 1.
QVector<double> differences(const QVector<double>& v);
