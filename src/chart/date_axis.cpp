/*
 * Converts between calendar days and axis positions, and writes a position as text in the detail
 * that the visible span allows. date_resolution() picks the unit and date_label() formats with it;
 * both directions work in UTC, so a day begins at the same x whatever the local time zone.
 */
#include "chart/date_axis.h"

#include <QDateTime>
#include <cmath>

namespace {
constexpr double minute = 60, hour = 3600, day = 86400;
constexpr int min_units = 5;  // a resolution is chosen when the span holds at least this many
}  // namespace

DateResolution date_resolution(double span) {
    // Tried from the coarsest unit down: a span of 3 days holds fewer than 5 days but 72 hours, so
    // it gets hours.
    if (span >= min_units * 365.25 * day) return DateResolution::years;
    if (span >= min_units * 30.44 * day) return DateResolution::months;
    if (span >= min_units * day) return DateResolution::days;
    if (span >= min_units * hour) return DateResolution::hours;
    if (span >= min_units * minute) return DateResolution::minutes;
    return DateResolution::seconds;
}

QString date_format(DateResolution r) {
    switch (r) {
        case DateResolution::years:
            return "yyyy";
        case DateResolution::months:
            return "yyyy-MM";
        case DateResolution::days:
            return "yyyy-MM-dd";
        case DateResolution::hours:
            return "MM-dd HH";
        case DateResolution::minutes:
            return "dd HH:mm";
        case DateResolution::seconds:
            return "HH:mm:ss";
    }
    return "yyyy-MM-dd";
}

QString date_label(double x, DateResolution r) {
    // floor() keeps times before 1970 on their own side: -0.0005 s becomes -1 ms, still in 1969,
    // where a plain cast would give 0.
    return QDateTime::fromMSecsSinceEpoch(qint64(std::floor(x * 1000)), Qt::UTC)
        .toString(date_format(r));
}

double date_x(const QDate& d) {
    return double(QDateTime(d, QTime(0, 0), Qt::UTC).toMSecsSinceEpoch()) / 1000.0;
}

QDate date_of_x(double x) {
    return QDateTime::fromMSecsSinceEpoch(qint64(std::floor(x * 1000)), Qt::UTC).date();
}

int readout_day(const QString& label, const QDate& start) {
    QString text = label;
    const int blank = text.indexOf(' ');
    // With a start in 2024, "03-14 12" becomes "2024-03-14", while "14 09:30" becomes "2024-14",
    // which does not parse and falls back to the start.
    if (blank >= 0) text = QString::number(start.year()) + '-' + text.left(blank);
    QDate d = QDate::fromString(text, "yyyy-MM-dd");
    if (!d.isValid()) d = start;
    return int(start.daysTo(d));
}

double day_x(double day, const QDate& start) {
    return start.isValid() ? date_x(start) + day * 86400 : day;
}
