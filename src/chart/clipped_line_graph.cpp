/*
 * Cuts a polyline to a rectangle one segment at a time, joins the cuts that still meet, and draws
 * each joined piece on its own; solid pens skip this and go to the base class.
 */
#include "chart/clipped_line_graph.h"

#include <cmath>

#include "chart/segment_clip.h"

namespace {
bool finite(const QPointF& p) {
    return std::isfinite(p.x()) && std::isfinite(p.y());
}
}  // namespace

QVector<QVector<QPointF>> clipped_pieces(const QVector<QPointF>& points, const QRectF& rect) {
    QVector<QVector<QPointF>> pieces;
    QVector<QPointF> piece;
    const auto close = [&] {
        if (piece.size() >= 2) pieces.append(piece);
        piece.clear();
    };
    for (int i = 1; i < points.size(); ++i) {
        const QPointF& a = points[i - 1];
        const QPointF& b = points[i];
        QPointF from, to;
        // A NaN point fails both segments it belongs to: 0, 1, NaN, 3, 4 gives the pieces 0-1 and
        // 3-4.
        if (!finite(a) || !finite(b) || !clip_segment(a, b, rect, &from, &to)) {
            close();
            continue;
        }
        // a segment that begins where the last one ended goes on the same piece
        if (piece.isEmpty() || piece.last() != from) {
            // The line left the rectangle and came back elsewhere; without a new piece a false
            // edge would join the two places.
            close();
            piece.append(from);
        }
        piece.append(to);
    }
    close();
    return pieces;
}

void ClippedLineGraph::drawLinePlot(QCPPainter* painter, const QVector<QPointF>& lines) const {
    if (painter->pen().style() == Qt::NoPen || painter->pen().color().alpha() == 0) return;
    if (painter->pen().style() == Qt::SolidLine) return QCPGraph::drawLinePlot(painter, lines);
    applyDefaultAntialiasingHint(painter);
    // Keeps the cut ends outside the plot area: a pen 3 wide gives 6 on each side, a thin one at
    // least 2.
    const double room = std::max(2.0, painter->pen().widthF() * 2);
    const QRectF rect = QRectF(mKeyAxis->axisRect()->rect()).adjusted(-room, -room, room, room);
    for (const QVector<QPointF>& piece : clipped_pieces(lines, rect))
        painter->drawPolyline(piece.constData(), piece.size());
}
