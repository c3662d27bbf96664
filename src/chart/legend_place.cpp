#include "chart/legend_place.h"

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
    return {right, top, w, h};
}

LegendPlace best_legend_place(const QVector<QPointF>& points, QSizeF legend, double pad) {
    static const LegendPlace places[] = {LegendPlace::upper_right,  LegendPlace::upper_left,
                                         LegendPlace::lower_left,   LegendPlace::lower_right,
                                         LegendPlace::center_left,  LegendPlace::center_right,
                                         LegendPlace::lower_center, LegendPlace::upper_center};
    LegendPlace best = places[0];
    int best_count = -1;
    for (LegendPlace place : places) {
        const QRectF r = legend_rect(place, legend, pad);
        int count = 0;
        for (const QPointF& p : points)
            if (r.contains(p)) ++count;
        if (best_count < 0 || count < best_count) {
            best = place;
            best_count = count;
        }
        if (best_count == 0) break;
    }
    return best;
}
