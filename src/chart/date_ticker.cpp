/*
 * Picks a tick step from the visible range and places the ticks on round dates or times.
 * getTickStep() has to run first in each pass, as the axis ticker base class does: it stores the
 * resolution and the unit count that createTickVector() and getTickLabel() then read.
 */
#include "chart/date_ticker.h"

#include <cmath>

namespace {

constexpr int max_ticks = 8;

// Years and months count with their average length, which serves to choose a step; their ticks are
// placed by the calendar instead.
double unit_seconds(DateResolution r) {
    switch (r) {
        case DateResolution::years:
            return 365.25 * 86400;
        case DateResolution::months:
            return 30.44 * 86400;
        case DateResolution::days:
            return 86400;
        case DateResolution::hours:
            return 3600;
        case DateResolution::minutes:
            return 60;
        case DateResolution::seconds:
            return 1;
    }
    return 86400;
}

QVector<int> unit_steps(DateResolution r) {
    switch (r) {
        case DateResolution::years:
            return {1, 2, 5, 10, 20, 50, 100, 200, 500, 1000};
        case DateResolution::months:
            // Each step divides 12, so the ticks fall on the same months every year.
            return {1, 2, 3, 4, 6};
        case DateResolution::days:
            return {1, 2, 3, 7, 14};
        case DateResolution::hours:
            return {1, 2, 3, 4, 6, 12};
        case DateResolution::minutes:
        case DateResolution::seconds:
            return {1, 2, 5, 10, 15, 30};
    }
    return {1};
}

}  // namespace

double DateTicker::getTickStep(const QCPRange& range) {
    resolution_ = date_resolution(range.size());
    const QVector<int> steps = unit_steps(resolution_);
    // Stands when even the largest step gives more than max_ticks: 150 days in steps of 14 still
    // make over 10.
    units_ = steps.last();
    for (int s : steps) {
        // A span of 20 days gives 20 ticks at step 1, 10 at step 2 and under 7 at step 3, so step
        // 3 is taken.
        if (range.size() / (s * unit_seconds(resolution_)) <= max_ticks) {
            units_ = s;
            break;
        }
    }
    return units_ * unit_seconds(resolution_);
}

QString DateTicker::getTickLabel(double tick, const QLocale&, QChar, int) {
    return date_label(tick, resolution_);
}

QVector<double> DateTicker::createTickVector(double step, const QCPRange& range) {
    QVector<double> ticks;
    // Written as a negation so that a NaN size is turned away too.
    if (!(range.size() > 0) || !std::isfinite(range.lower) || !std::isfinite(range.upper))
        return ticks;
    if (resolution_ == DateResolution::years || resolution_ == DateResolution::months) {
        // calendar boundaries: the first of a month or of a year
        const QDate lower = date_of_x(range.lower);
        const bool years = resolution_ == DateResolution::years;
        // Rounds down to a multiple of the step: 2023 in steps of 5 years starts at 2020, November
        // in steps of 3 months at October.
        QDate d = years ? QDate(lower.year() - lower.year() % units_, 1, 1)
                        : QDate(lower.year(), 1 + ((lower.month() - 1) / units_) * units_, 1);
        for (int guard = 0; guard < 10000 && d.isValid(); ++guard) {
            const double x = date_x(d);
            if (x > range.upper) break;
            // The rounded start can lie before the range, so early dates are stepped over.
            if (x >= range.lower) ticks.append(x);
            d = years ? d.addYears(units_) : d.addMonths(units_);
        }
        return ticks;
    }
    // Multiples of the step counted from the epoch keep ticks in place while the view pans, and
    // put day ticks at midnight UTC.
    const double first = std::ceil(range.lower / step) * step;
    for (double x = first; x <= range.upper && ticks.size() < 1000; x += step) ticks.append(x);
    return ticks;
}
