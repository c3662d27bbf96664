/*
 * Widens the tick step of a horizontal axis by measuring labels in the axis's own font and format,
 * then climbing the step series until they fit.
 */
#include "chart/spaced_ticker.h"

#include <algorithm>
#include <cmath>

double coarser_step(double step) {
    const double power = std::pow(10.0, std::floor(std::log10(step)));
    const double mantissa = step / power;
    // The small margin keeps a rounded mantissa from giving the same step again: 0.2 leads to
    // 0.25.
    for (const double next : {2.0, 2.5, 5.0, 10.0})
        if (next > mantissa * (1 + 1e-9)) return next * power;
    return 20 * power;
}

double SpacedTicker::getTickStep(const QCPRange& range) {
    double step = QCPAxisTicker::getTickStep(range);
    const QCPAxisRect* rect = axis_->axisRect();
    const int room = rect ? rect->width() : 0;
    if (room <= 0 || !(step > 0) || !std::isfinite(step) || !(range.size() > 0)) return step;
    // the labels as the axis writes them, at both ends and the largest in size between
    const QFontMetrics m(axis_->tickLabelFont());
    const QChar format = axis_->numberFormat().isEmpty() ? QChar('g') : axis_->numberFormat()[0];
    int widest = 0;
    for (const double x :
         {range.lower, range.upper, -std::max(std::fabs(range.lower), std::fabs(range.upper))})
        widest = std::max(widest, m.horizontalAdvance(getTickLabel(x, QLocale(), format,
                                                                   axis_->numberPrecision())));
    const double least_gap = widest + m.horizontalAdvance(QLatin1Char('M'));
    // Compares pixels between ticks: 600 pixels over a range of 1000 give 60 at step 100, and 120
    // at 200.
    for (int guard = 0; guard < 64 && step * room / range.size() < least_gap; ++guard)
        step = coarser_step(step);
    return step;
}
