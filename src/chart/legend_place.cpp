/*
 * Chooses where the legend hides least of the chart. For each candidate place, best_legend_place
 * gets a rectangle from legend_rect and has covered score it against the drawn lines, markers and
 * bands; the lowest score wins. Everything is in fractions of the plot area with y pointing down,
 * so a bottom edge has the larger y.
 */
#include "chart/legend_place.h"

#include "chart/segment_clip.h"

#include <algorithm>
#include <cmath>

// With a legend of 0.2 by 0.1 and a pad of 0.02, right is 0.78, bottom is 0.88 and middle_x is
// 0.4.
QRectF legend_rect(LegendPlace place, QSizeF legend, double pad) {
    const double w = legend.width(), h = legend.height();
    const double left = pad, right = 1 - pad - w, middle_x = (1 - w) / 2;
    const double top = pad, bottom = 1 - pad - h, middle_y = (1 - h) / 2;
    switch (place) {
        case LegendPlace::upper_right:
            return {right, top, w, h};
        case LegendPlace::upper_left:
            return {left, top, w, h};
        case LegendPlace::lower_left:
            return {left, bottom, w, h};
        case LegendPlace::lower_right:
            return {right, bottom, w, h};
        case LegendPlace::center_left:
            return {left, middle_y, w, h};
        case LegendPlace::center_right:
            return {right, middle_y, w, h};
        case LegendPlace::lower_center:
            return {middle_x, bottom, w, h};
        case LegendPlace::upper_center:
            return {middle_x, top, w, h};
    }
    // Reached only by a value outside the enum, which is treated as upper right.
    return {right, top, w, h};
}

namespace {
// The length of the segment a-b inside r.
double length_inside(const QRectF& r, QPointF a, QPointF b) {
    QPointF from, to;
    if (!clip_segment(a, b, r, &from, &to)) return 0;
    return std::hypot(to.x() - from.x(), to.y() - from.y());
}

// The band's area inside r, the band straight between its points.
double area_inside(const QRectF& r, const DrawnShapes::Band& band) {
    // Sums one strip per pair of neighbouring points, so a band of fewer than two points has no
    // area.
    double area = 0;
    for (int i = 0; i + 1 < band.x.size(); ++i) {
        const double x0 = std::max(band.x[i], r.left()), x1 = std::min(band.x[i + 1], r.right());
        if (x1 <= x0) continue;
        const double span = band.x[i + 1] - band.x[i];
        // at the middle of the part inside, the band between its two points
        const double t = span > 0 ? ((x0 + x1) / 2 - band.x[i]) / span : 0;
        const double top = band.top[i] + t * (band.top[i + 1] - band.top[i]);
        const double bottom = band.bottom[i] + t * (band.bottom[i + 1] - band.bottom[i]);
        // The height is taken at the strip's middle and multiplied by its width. For points at x 0
        // and 0.5 and a rectangle from 0.3 to 0.8, the strip is 0.3 to 0.5 and t is 0.8. This is
        // exact unless a band edge crosses the rectangle's top or bottom within the strip.
        const double overlap = std::min(bottom, r.bottom()) - std::max(top, r.top());
        if (overlap > 0) area += overlap * (x1 - x0);
    }
    return area;
}
}  // namespace

double covered(const QRectF& r, const DrawnShapes& shapes) {
    // A line length of 0.3, five markers and a band area of 0.02 inside r score 0.3 + 0.05 + 0.2 =
    // 0.55.
    double c = 0;
    for (const QVector<QPointF>& line : shapes.lines)
        for (int i = 0; i + 1 < line.size(); ++i) c += length_inside(r, line[i], line[i + 1]);
    for (const QPointF& m : shapes.markers)
        if (r.contains(m)) c += 0.01;
    for (const DrawnShapes::Band& band : shapes.bands) c += 10 * area_inside(r, band);
    return c;
}

LegendChoice best_legend_place(const DrawnShapes& shapes, QSizeF legend, double pad) {
    static const LegendPlace places[] = {LegendPlace::upper_right,  LegendPlace::upper_left,
                                         LegendPlace::lower_left,   LegendPlace::lower_right,
                                         LegendPlace::center_left,  LegendPlace::center_right,
                                         LegendPlace::lower_center, LegendPlace::upper_center};
    // Scores are not negative, so -1 marks that no place has been scored yet.
    LegendChoice best{places[0], -1};
    for (LegendPlace place : places) {
        const double c = covered(legend_rect(place, legend, pad), shapes);
        // The strict comparison is what lets the earlier place win a tie, so the order of the
        // array matters.
        if (best.covered < 0 || c < best.covered) best = {place, c};
        // No later place can score below 0.
        if (best.covered == 0) break;
    }
    return best;
}

LegendPlace best_legend_place(const QVector<QPointF>& points, QSizeF legend, double pad) {
    // With no points the first place already scores 0, so the result is upper right.
    DrawnShapes shapes;
    shapes.markers = points;
    return best_legend_place(shapes, legend, pad).place;
}
