#include "model/end_search.h"

#include <QStringList>
#include <cmath>
#include <limits>
#include <vector>

#include "common/text_format.h"

namespace {
int whole_days(double v) {
    const double t = std::trunc(v);
    if (t >= std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (t <= std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return int(t);
}
}  // namespace

ValueDays get_value_days(const QString& text) {
    if (text.isEmpty()) return {0, 0};
    const QStringList pieces = text.split(':');
    QVector<double> values;
    for (const QString& piece : pieces) {
        const auto v = read_decimal(piece);
        if (!v) return {0, 0};
        values.append(*v);
    }
    if (values.size() == 1) return {values[0], 1};
    if (values.size() == 2) return {values[0], whole_days(values[1])};
    return {values[0], 1};
}

namespace {
// The search, for any condition: from the peak, the first run of `times` positions that pass
// and that no later value exceeds. Whether a value is exceeded later is read off a backward
// pass from the end to the peak.
template <class Passes>
Found search(const double* values, int n, int times, Passes passes) {
    if (n <= 2 || times <= 0) return {};
    int peak = 0;
    for (int i = 1; i < n; ++i)
        if (values[i] > values[peak]) peak = i;
    if (passes(values[peak])) return {};
    std::vector<double> later_max(static_cast<size_t>(n));
    later_max[size_t(n - 1)] = values[n - 1];
    for (int i = n - 2; i >= peak; --i)
        later_max[size_t(i)] = std::max(values[i], later_max[size_t(i + 1)]);
    int count = 0;
    for (int i = peak; i < n; ++i) {
        if (values[i] == later_max[size_t(i)] && passes(values[i]))
            ++count;
        else
            count = 0;
        if (count == times) return {values[i], i};
    }
    return {};
}
}  // namespace

Found first(const QVector<double>& values, int times,
            const std::function<bool(double)>& condition) {
    return search(values.constData(), values.size(), times,
                  [&condition](double v) { return !condition || condition(v); });
}

Found first_at_most(const double* values, int n, int times, double threshold) {
    return search(values, n, times, [threshold](double v) { return v <= threshold; });
}
