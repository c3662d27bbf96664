#include "model/end_search.h"

#include <QStringList>
#include <cmath>
#include <limits>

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

Found first(const QVector<double>& values, int times,
            const std::function<bool(double)>& condition) {
    const int n = values.size();
    if (n <= 2 || times <= 0) return {};
    const auto passes = [&](double v) { return !condition || condition(v); };
    int peak = 0;
    for (int i = 1; i < n; ++i)
        if (values[i] > values[peak]) peak = i;
    if (passes(values[peak])) return {};
    // largest value from each position to the end
    QVector<double> later_max(n);
    later_max[n - 1] = values[n - 1];
    for (int i = n - 2; i >= 0; --i) later_max[i] = std::max(values[i], later_max[i + 1]);
    int count = 0;
    for (int i = peak; i < n; ++i) {
        if (values[i] == later_max[i] && passes(values[i]))
            ++count;
        else
            count = 0;
        if (count == times) return {values[i], i};
    }
    return {};
}
