#include "chart/clipped_line_graph.h"

#include <cmath>

namespace {
// Liang-Barsky: the part of a to b inside rect, as the parameters t0 <= t1 along it.
bool clip_segment(const QPointF& a, const QPointF& b, const QRectF& r, QPointF* from, QPointF* to) {
    double t0 = 0, t1 = 1;
    const double dx = b.x() - a.x(), dy = b.y() - a.y();
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {a.x() - r.left(), r.right() - a.x(), a.y() - r.top(), r.bottom() - a.y()};
    for (int k = 0; k < 4; ++k) {
        if (p[k] == 0) {
            if (q[k] < 0) return false;  // parallel and outside
            continue;
        }
        const double t = q[k] / p[k];
        if (p[k] < 0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        if (t0 > t1) return false;
    }
    *from = QPointF(a.x() + t0 * dx, a.y() + t0 * dy);
    *to = QPointF(a.x() + t1 * dx, a.y() + t1 * dy);
    return true;
}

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
        if (!finite(a) || !finite(b) || !clip_segment(a, b, rect, &from, &to)) {
            close();
            continue;
        }
        // a segment that begins where the last one ended goes on the same piece
        if (piece.isEmpty() || piece.last() != from) {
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
    const double room = std::max(2.0, painter->pen().widthF() * 2);
    const QRectF rect = QRectF(mKeyAxis->axisRect()->rect()).adjusted(-room, -room, room, room);
    for (const QVector<QPointF>& piece : clipped_pieces(lines, rect))
        painter->drawPolyline(piece.constData(), piece.size());
}
