#pragma once

#include <qcustomplot.h>

// A chart line whose dashes are laid only where the plot shows it. The painter lays a dashed
// pen's dashes along the whole length of a segment, seen or not: a point far off the axes
// (a run that blew up, a view zoomed into a corner) would cost it millions of dashes. Each
// segment is cut to the plot area, a little widened, before it is drawn.
class ClippedLineGraph : public QCPGraph {
    Q_OBJECT

  public:
    ClippedLineGraph(QCPAxis* key_axis, QCPAxis* value_axis) : QCPGraph(key_axis, value_axis) {}

  protected:
    void drawLinePlot(QCPPainter* painter, const QVector<QPointF>& lines) const override;
};

// The pieces of the polyline `points` inside `rect`, each segment cut to it; a NaN point
// breaks the line.
QVector<QVector<QPointF>> clipped_pieces(const QVector<QPointF>& points, const QRectF& rect);
