#pragma once

#include <QPointF>
#include <QRectF>
#include <algorithm>

// The part of the segment a to b inside r (Liang-Barsky clipping): false when none is, else
// its ends in `from` and `to`.
inline bool clip_segment(const QPointF& a, const QPointF& b, const QRectF& r, QPointF* from,
                         QPointF* to) {
    double t0 = 0, t1 = 1;
    const double dx = b.x() - a.x(), dy = b.y() - a.y();
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {a.x() - r.left(), r.right() - a.x(), a.y() - r.top(), r.bottom() - a.y()};
    for (int k = 0; k < 4; ++k) {
        if (p[k] == 0) {
            if (q[k] < 0) return false;  // parallel to the side and outside it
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
