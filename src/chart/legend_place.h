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

// What the chart draws, in fractions of the plot area (x right, y down).
struct DrawnShapes {
    QVector<QVector<QPointF>> lines;  // polylines, drawn between their points
    QVector<QPointF> markers;
    struct Band {
        QVector<double> x, top, bottom;  // x ascending; the band spans top .. bottom there
    };
    QVector<Band> bands;
};

// How much of what is drawn a rectangle covers: the length of the lines inside it, a
// hundredth for each marker in it, and ten times the band area inside it.
double covered(const QRectF& r, const DrawnShapes& shapes);

// The place whose rectangle covers least of what is drawn, and how much it covers; the earlier
// place wins a tie.
struct LegendChoice {
    LegendPlace place;
    double covered;
};
LegendChoice best_legend_place(const DrawnShapes& shapes, QSizeF legend, double pad);
// The same for markers alone.
LegendPlace best_legend_place(const QVector<QPointF>& points, QSizeF legend, double pad);
