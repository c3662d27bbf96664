#include "chart/line_detail.h"

#include <algorithm>
#include <cmath>
#include <vector>

QVector<QCPGraphData> line_detail(const double* x, const double* y, int n, double scale,
                                  const QCPRange& view, int columns, int exact_at_most,
                                  const MarkerRows* markers) {
    QVector<QCPGraphData> out;
    if (n <= 0) return out;
    const auto point = [&](int i) { out.append(QCPGraphData(x[i], y[i] / scale)); };
    // the view's points are first .. last; the nearest beyond it on each side come with them
    const int first = int(std::lower_bound(x, x + n, view.lower) - x);
    const int last = int(std::upper_bound(x, x + n, view.upper) - x) - 1;
    const int from = std::max(0, first - 1), to = std::min(n - 1, last + 1);
    if (from > 0) point(0);
    if (last - first + 1 <= exact_at_most || columns < 1) {
        for (int i = from; i <= to; ++i) point(i);
    } else {
        if (from < first) point(from);
        const double width = view.size() / columns;
        const bool marked = markers && markers->row && markers->rows > 0;
        // the column that last reached each pixel row, so that a row is taken once a column
        std::vector<int> row_seen(marked ? size_t(markers->rows) : 0, -1);
        std::vector<int> chosen;
        int i = first;
        while (i <= last) {
            // the column of point i, and the points that share it
            const int column = std::min(columns - 1, int((x[i] - view.lower) / width));
            const double column_end =
                column + 1 == columns ? view.upper : view.lower + (column + 1) * width;
            const int start = i;
            int low = -1, high = -1, undefined = -1;
            chosen.clear();
            // a column takes at least its first point, however x rounds at its edge
            for (; i <= last; ++i) {
                if (i > start && x[i] >= column_end && column + 1 < columns) break;
                const double v = y[i];
                if (std::isnan(v)) {
                    if (undefined < 0) undefined = i;
                    continue;
                }
                if (low < 0 || v < y[low]) low = i;
                if (high < 0 || v > y[high]) high = i;
            }
            // a column whose points reach one row has its marker there already
            if (marked && low >= 0 &&
                markers->row(y[low] / scale) != markers->row(y[high] / scale)) {
                for (int k = start; k < i; ++k) {
                    const int r = std::isnan(y[k]) ? -1 : markers->row(y[k] / scale);
                    if (r >= 0 && r < markers->rows && row_seen[size_t(r)] != column) {
                        row_seen[size_t(r)] = column;
                        chosen.push_back(k);
                    }
                }
            }
            chosen.insert(chosen.end(), {start, low, high, undefined, i - 1});
            std::sort(chosen.begin(), chosen.end());
            int given = -1;
            for (const int c : chosen)
                if (c >= 0 && c != given) point(given = c);
        }
        if (to > last) point(to);
    }
    if (to < n - 1) point(n - 1);
    return out;
}
