#pragma once

#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QVector>

// Where the legend may stand in the plot area, in order of preference.
enum class LegendPlace {
    upper_right,
    upper_left,
    lower_left,
    lower_right,
    center_left,
    center_right,
    lower_center,
    upper_center
};

// The legend's rectangle for a place, in fractions of the plot area (x right, y down), with
// a gap of `pad` to the edges.
QRectF legend_rect(LegendPlace place, QSizeF legend, double pad);

// The place whose rectangle covers the fewest of the drawn points (fractions of the plot area,
// x right, y down); the earlier place wins a tie.
LegendPlace best_legend_place(const QVector<QPointF>& points, QSizeF legend, double pad);
