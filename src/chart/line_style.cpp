/*
 * Translates between the chart's own line and marker settings and the plotting library's pens and
 * scatter styles. Sizes come in as points and are converted to pixels here, at 96 pixels and 72
 * points to the inch. style_line applies a whole set of settings to a graph, using marker_style
 * for its markers, and marker_of reads the marker kind back from a scatter style.
 */
#include "chart/line_style.h"

#include "common/shown_text.h"

namespace {
// A width of 1.5 points becomes 2 pixels.
constexpr double pixels_per_point = 96.0 / 72.0;

QPainterPath thin_diamond_path() {
    // drawn in a box of 6 units, scaled to the marker size
    QPainterPath p;
    // The library scales a custom path by size / 6, so at 12 pixels the diamond is 12 high and 7.2
    // wide.
    p.moveTo(0, -3);
    p.lineTo(1.8, 0);
    p.lineTo(0, 3);
    p.lineTo(-1.8, 0);
    p.closeSubpath();
    return p;
}
}  // namespace

// Name i belongs to the Marker with value i, so the enum and this list must change together and
// keep the same order.
QStringList marker_names() {
    const char* const names[] = {
        QT_TRANSLATE_NOOP("MainWindow", "无"),     QT_TRANSLATE_NOOP("MainWindow", "圆点"),
        QT_TRANSLATE_NOOP("MainWindow", "叉号"),   QT_TRANSLATE_NOOP("MainWindow", "细菱形"),
        QT_TRANSLATE_NOOP("MainWindow", "上三角"), QT_TRANSLATE_NOOP("MainWindow", "方块"),
        QT_TRANSLATE_NOOP("MainWindow", "加号"),   QT_TRANSLATE_NOOP("MainWindow", "星号")};
    QStringList shown;
    for (const char* name : names) shown << Shown::text(name);
    return shown;
}

double points_to_pixels(double points) {
    return points * pixels_per_point;
}
double pixels_to_points(double pixels) {
    return pixels / pixels_per_point;
}

QCPScatterStyle marker_style(Marker m, double size_points, const QColor& colour) {
    const double size = points_to_pixels(size_points);
    // The outline stays 1 wide whatever the marker's size. The cross, plus and star are strokes
    // only and take no brush.
    const QPen pen(colour, 1);
    switch (m) {
        case Marker::none:
            return QCPScatterStyle(QCPScatterStyle::ssNone);
        case Marker::circle:
            // The library fills a disc with its pen colour, so no brush is needed.
            return QCPScatterStyle(QCPScatterStyle::ssDisc, colour, size);
        case Marker::x_cross:
            return QCPScatterStyle(QCPScatterStyle::ssCross, pen, Qt::NoBrush, size);
        case Marker::thin_diamond:
            // Building the style from a path gives it the shape ssCustom, which marker_of relies
            // on.
            return QCPScatterStyle(thin_diamond_path(), pen, QBrush(colour), size);
        case Marker::triangle_up:
            return QCPScatterStyle(QCPScatterStyle::ssTriangle, pen, QBrush(colour), size);
        case Marker::square:
            return QCPScatterStyle(QCPScatterStyle::ssSquare, pen, QBrush(colour), size);
        case Marker::plus:
            return QCPScatterStyle(QCPScatterStyle::ssPlus, pen, Qt::NoBrush, size);
        case Marker::star:
            return QCPScatterStyle(QCPScatterStyle::ssStar, pen, Qt::NoBrush, size);
    }
    return QCPScatterStyle(QCPScatterStyle::ssNone);
}

// Goes by shape alone: any custom path reads back as a thin diamond, and a shape not listed here
// as no marker.
Marker marker_of(const QCPScatterStyle& style) {
    switch (style.shape()) {
        case QCPScatterStyle::ssDisc:
            return Marker::circle;
        case QCPScatterStyle::ssCross:
            return Marker::x_cross;
        case QCPScatterStyle::ssCustom:
            return Marker::thin_diamond;
        case QCPScatterStyle::ssTriangle:
            return Marker::triangle_up;
        case QCPScatterStyle::ssSquare:
            return Marker::square;
        case QCPScatterStyle::ssPlus:
            return Marker::plus;
        case QCPScatterStyle::ssStar:
            return Marker::star;
        default:
            return Marker::none;
    }
}

void style_line(QCPGraph* line, const QColor& colour, Qt::PenStyle style, double width,
                Marker marker, double marker_size) {
    // Without a line the pen still stays solid and keeps its colour and width; lsNone does the
    // hiding. Code that asks whether the line is hidden must therefore look at the graph's line
    // style, not at the pen.
    QPen pen(colour, points_to_pixels(width), style == Qt::NoPen ? Qt::SolidLine : style);
    line->setPen(pen);
    line->setLineStyle(style == Qt::NoPen ? QCPGraph::lsNone : QCPGraph::lsLine);
    // The marker size is passed on in points because marker_style converts it; converting here as
    // well would scale it twice.
    line->setScatterStyle(marker_style(marker, marker_size, colour));
}
