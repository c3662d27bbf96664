#include "chart/marker_graph.h"

#include <cmath>

namespace {

// A linear axis's pixel of a coordinate, without the axis's checks for every point.
struct PixelOf {
    double lower, first, per_unit;
    explicit PixelOf(const QCPAxis* a)
        : lower(a->range().lower),
          first(a->coordToPixel(lower)),
          per_unit((a->coordToPixel(a->range().upper) - first) / a->range().size()) {}
    double operator()(double v) const { return first + (v - lower) * per_unit; }
};

constexpr double far_off = 1e9;  // pixels: no screen reaches this far

// floor() of a number within far_off, without a library call
qint64 whole_below(double v) {
    const qint64 t = qint64(v);
    return t > v ? t - 1 : t;
}

}  // namespace

void MarkerGraph::getOptimizedScatterData(QVector<QCPGraphData>* scatter_data,
                                          QCPGraphDataContainer::const_iterator begin,
                                          QCPGraphDataContainer::const_iterator end) const {
    const QCPAxis* k = keyAxis();
    const QCPAxis* v = valueAxis();
    if (!scatter_data || !k || !v || k->scaleType() != QCPAxis::stLinear ||
        v->scaleType() != QCPAxis::stLinear || scatterSkip() > 0 || k->range().size() <= 0 ||
        v->range().size() <= 0)
        return QCPGraph::getOptimizedScatterData(scatter_data, begin, end);
    const PixelOf key_pixel(k), value_pixel(v);
    scatter_data->clear();
    qint64 last_k = std::numeric_limits<qint64>::min(), last_v = last_k;
    for (auto it = begin; it != end; ++it) {
        const double kp = key_pixel(it->key), vp = value_pixel(it->value);
        // what is not a number or lies far beyond the plot area cannot be seen
        if (!(std::abs(kp) < far_off && std::abs(vp) < far_off)) continue;
        const qint64 pk = whole_below(kp), pv = whole_below(vp);
        if (pk == last_k && pv == last_v) continue;
        last_k = pk;
        last_v = pv;
        scatter_data->append(*it);
    }
}

void MarkerGraph::drawScatterPlot(QCPPainter* painter, const QVector<QPointF>& scatters,
                                  const QCPScatterStyle& style) const {
    const QTransform to_device = painter->deviceTransform();
    const bool plain_scale = to_device.type() <= QTransform::TxScale &&
                             to_device.m11() == to_device.m22() && to_device.m11() > 0;
    if (style.isNone() || style.shape() == QCPScatterStyle::ssPixmap ||
        painter->modes().testFlag(QCPPainter::pmVectorized) || !plain_scale ||
        !painter->paintEngine() || painter->paintEngine()->type() != QPaintEngine::Raster) {
        stamps_drawn_ = int(scatters.size());
        return QCPGraph::drawScatterPlot(painter, scatters, style);
    }
    applyScattersAntialiasingHint(painter);
    Look look;
    look.shape = style.shape();
    look.size = style.size();
    look.pen = style.isPenDefined() ? style.pen() : pen();
    look.brush = style.brush();
    look.path = style.customPath();
    look.scale = to_device.m11();
    look.antialiased = painter->antialiasing();
    if (!(look == look_)) {
        look_ = look;
        style_ = style;
        for (QPixmap& p : stamps_) p = QPixmap();
        const double reach = (look.size + std::max(1.0, look.pen.widthF())) * look.scale;
        origin_ = int(std::ceil(reach / 2)) + 2;
    }
    const double scale = look.scale;
    painter->save();
    painter->resetTransform();  // whole device pixels from here on
    stamps_drawn_ = 0;
    qint64 last_x = std::numeric_limits<qint64>::min(), last_y = last_x;
    for (const QPointF& p : scatters) {
        const QPointF d = to_device.map(p);
        if (!(std::abs(d.x()) < far_off && std::abs(d.y()) < far_off)) continue;
        // the nearest of the stamp positions, and the pixel it lies in
        const qint64 qx = whole_below(d.x() * steps + 0.5), qy = whole_below(d.y() * steps + 0.5);
        const qint64 px = whole_below(double(qx) / steps), py = whole_below(double(qy) / steps);
        if (px == last_x && py == last_y) continue;  // the pixel has its marker already
        last_x = px;
        last_y = py;
        const QPixmap& s = stamp(int(qx - px * steps), int(qy - py * steps));
        painter->drawPixmap(QPointF((px - origin_) / scale, (py - origin_) / scale), s);
        ++stamps_drawn_;
    }
    painter->restore();
}

const QPixmap& MarkerGraph::stamp(int sx, int sy) const {
    QPixmap& s = stamps_[size_t(sy * steps + sx)];
    if (!s.isNull()) return s;
    const int side = 2 * origin_ + 1;
    s = QPixmap(side, side);
    s.setDevicePixelRatio(look_.scale);
    s.fill(Qt::transparent);
    QCPPainter p(&s);
    p.setAntialiasing(look_.antialiased);
    // the marker's centre, in device pixels of the stamp, as the chart's painter would place it
    const QPointF centre(origin_ + double(sx) / steps, origin_ + double(sy) / steps);
    style_.applyTo(&p, look_.pen);
    style_.drawShape(&p, p.deviceTransform().inverted().map(centre));
    return s;
}
