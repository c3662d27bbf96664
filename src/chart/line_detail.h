#pragma once

#include <qcustomplot.h>
#include <QVector>
#include <functional>

// Where a line's markers fall: the pixel row of a value, 0 .. rows - 1 inside the plot area.
struct MarkerRows {
    std::function<int(double)> row;
    int rows = 0;
};

// A line of more points than the chart can show is handed only what draws as the whole line
// does: across the view, in `columns` equal columns of x, each column's first, lowest, highest
// and last point (and its first undefined one, so that the line breaks there as it would),
// and for a line with markers the first point in each pixel row the column's points reach, in
// the order of x; beyond the view, the nearest point on each side, so that the line runs to the
// edges; and the line's first and last points, so that its extent is that of its days.
// Where the view holds at most `exact_at_most` points they are all given as they are.
// The points are (x[i], y[i] / scale) for i < n, x ascending.
QVector<QCPGraphData> line_detail(const double* x, const double* y, int n, double scale,
                                  const QCPRange& view, int columns, int exact_at_most,
                                  const MarkerRows* markers = nullptr);
