#pragma once

#include <qcustomplot.h>
#include <QColor>
#include <QStringList>

// Markers the chart's lines can carry, in the order the figure options list them.
enum class Marker { none, circle, x_cross, thin_diamond, triangle_up, square, plus, star };
QStringList marker_names();  // in the language chosen

double points_to_pixels(double points);
double pixels_to_points(double pixels);

QCPScatterStyle marker_style(Marker m, double size_points, const QColor& colour);
Marker marker_of(const QCPScatterStyle& style);

// Width and marker size are in points.
void style_line(QCPGraph* line, const QColor& colour, Qt::PenStyle style, double width,
                Marker marker, double marker_size);
