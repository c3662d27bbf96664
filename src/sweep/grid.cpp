/*
 * Reads range texts, converts between a range's step and its count of values, lists those values
 * and builds the name of a sweep's file. The functions share no state.
 */
#include "sweep/grid.h"

#include <cmath>

#include "common/text_format.h"

std::optional<std::pair<double, double>> parse_range(const QString& text) {
    // exactly two ends: "0.1:0.5:0.9" is no range, not 0.1 to 0.5
    const QStringList pieces = text.split(':');
    if (pieces.size() != 2) return std::nullopt;
    const auto a = read_decimal(pieces[0]), b = read_decimal(pieces[1]);
    if (!a || !b) return std::nullopt;
    return std::make_pair(*a, *b);
}

QVector<double> value_list(double a, double b, qint64 count) {
    QVector<double> v;
    if (count <= 0) return v;
    if (count == 1) return {a};
    v.reserve(int(std::min<qint64>(count, 1 << 24)));
    // Each value is computed from its index, so rounding does not build up: five values from 0 to
    // 1 lie 0.25 apart.
    for (qint64 i = 0; i < count; ++i) v.append(a + (b - a) * double(i) / double(count - 1));
    return v;
}

CountStep count_from_step(double a, double b, double step) {
    // From 0 to 1 by 0.3 the quotient 3.33 becomes 3, hence 4 values, the last at 0.9. The clamp
    // comes before the cast, which is undefined for a double too large for the integer.
    const double quotient = std::trunc((b - a) / step);
    const double limit = 1e15;  // beyond this no sweep could run anyway
    qint64 count = qint64(std::max(-limit, std::min(limit, quotient))) + 1;
    if (count < 2) return {2, b - a};
    return {count, step};
}

CountStep step_from_count(double a, double b, double count) {
    const double whole = std::max(2.0, std::min(1e15, std::trunc(count)));
    return {qint64(whole), (b - a) / (whole - 1)};
}

QString sweep_file_name(const QStringList& names, const QStringList& values) {
    const auto safe = [](QString piece) {
        piece.replace("..", "_");
        piece.replace('/', '_');
        piece.replace('\\', '_');
        piece.replace(QChar(0), '_');  // no file name holds one
        return piece;
    };
    QString name = "var_";
    for (int i = 0; i < names.size(); ++i)
        name += safe(names[i]) + '_' + safe(values.value(i)) + '_';
    if (name.endsWith('_')) name.chop(1);
    return "sweep/" + name + ".txt";
}
