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
constexpr int few_markers = 500;

// floor() of a number within far_off, without a library call
qint64 whole_below(double v) {
    const qint64 t = qint64(v);
    return t > v ? t - 1 : t;
}

// the stamp for a run of markers: 1, 2, 4, 8 or 16 of them
int crowd_of(qint64 run) {
    int c = 0;
    while (c < 4 && (qint64(1) << c) < run) ++c;
    return c;
}

}  // namespace

bool MarkerGraph::by_pixels() const {
    const QCPAxis* k = keyAxis();
    const QCPAxis* v = valueAxis();
    return k && v && k->scaleType() == QCPAxis::stLinear && v->scaleType() == QCPAxis::stLinear &&
           scatterSkip() <= 0 && k->range().size() > 0 && v->range().size() > 0;
}

void MarkerGraph::getOptimizedScatterData(QVector<QCPGraphData>* scatter_data,
                                          QCPGraphDataContainer::const_iterator begin,
                                          QCPGraphDataContainer::const_iterator end) const {
    runs_.clear();
    if (!scatter_data || !by_pixels())
        return QCPGraph::getOptimizedScatterData(scatter_data, begin, end);
    const QCPAxis* k = keyAxis();
    const QCPAxis* v = valueAxis();
    scatter_data->clear();
    if (begin == end) return;
    const PixelOf key_pixel(k), value_pixel(v);
    const auto seen = [](double pixel) { return std::abs(pixel) < far_off; };
    // a point on the pixel of the one kept before it joins that one's run
    qint64 last_k = std::numeric_limits<qint64>::min(), last_v = last_k;
    const auto keep = [&](const QCPGraphData& p) {
        const double kp = key_pixel(p.key), vp = value_pixel(p.value);
        if (!seen(kp) || !seen(vp)) return;  // not a number, or far beyond the plot area
        const qint64 pk = whole_below(kp), pv = whole_below(vp);
        if (pk == last_k && pv == last_v) {
            ++runs_.last();
            return;
        }
        last_k = pk;
        last_v = pv;
        scatter_data->append(p);
        runs_.append(1);
    };
    // Which points carry a marker is chosen as the plotting component chooses it, so that a
    // line looks the same: with fewer than two points a pixel, all of them; else, in each
    // pixel column, the lowest and highest point inside the value range and about one point
    // every 4 pixels of the column's height, or all of them when the column is (nearly) flat
    // (there they make one run).
    const qint64 count = end - begin;
    const double key_span = std::abs(key_pixel(begin->key) - key_pixel((end - 1)->key));
    if (!seen(key_span) || count < 2 * qint64(key_span) + 2) {
        for (auto it = begin; it != end; ++it) keep(*it);
    } else {
        // a value on the range's edge counts as inside, as on a sparse line: a series that has
        // fallen to 0 keeps its markers on the axis however long the run
        const double low = v->range().lower, high = v->range().upper;
        const auto inside = [&](const QCPGraphData& p) {
            return p.value >= low && p.value <= high;
        };
        for (auto it = begin; it != end;) {
            const double kp = key_pixel(it->key);
            if (!seen(kp)) {
                ++it;
                continue;
            }
            const qint64 column = whole_below(kp);
            auto lowest = end, highest = end, stop = it;
            qint64 n = 0;
            for (; stop != end && seen(key_pixel(stop->key)) &&
                   whole_below(key_pixel(stop->key)) == column;
                 ++stop, ++n) {
                if (!inside(*stop)) continue;
                if (lowest == end || stop->value < lowest->value) lowest = stop;
                if (highest == end || stop->value > highest->value) highest = stop;
            }
            if (n == 1 || lowest == end) {
                if (n == 1 && lowest != end) keep(*it);
                it = stop;
                continue;
            }
            const double span = std::abs(value_pixel(highest->value) - value_pixel(lowest->value));
            const double per_point = double(n) / (span / 4);
            const qint64 every = per_point >= double(std::numeric_limits<int>::max())
                                     ? 1
                                     : std::max<qint64>(1, std::llround(per_point));
            qint64 c = 0;
            for (auto p = it; p != stop; ++p, ++c)
                if ((c % every == 0 || p == lowest || p == highest) && inside(*p)) keep(*p);
            it = stop;
        }
    }
    // the scatters are drawn in the order of the axis's pixels
    if (k->rangeReversed() != (k->orientation() == Qt::Vertical))
        std::reverse(runs_.begin(), runs_.end());
}

void MarkerGraph::drawScatterPlot(QCPPainter* painter, const QVector<QPointF>& scatters,
                                  const QCPScatterStyle& style) const {
    const QTransform to_device = painter->deviceTransform();
    const bool plain_scale = to_device.type() <= QTransform::TxScale &&
                             to_device.m11() == to_device.m22() && to_device.m11() > 0;
    // a few hundred markers, none on another's pixel, cost little drawn as shapes, exactly
    const bool few = scatters.size() <= few_markers && runs_.size() == scatters.size() &&
                     std::all_of(runs_.begin(), runs_.end(), [](int r) { return r == 1; });
    if (few || style.isNone() || style.shape() == QCPScatterStyle::ssPixmap ||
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
        origin_ = int(std::ceil(reach / 2)) + 3;
    }
    const bool counted = runs_.size() == scatters.size();
    const double scale = look.scale;
    painter->save();
    painter->resetTransform();  // whole device pixels from here on
    stamps_drawn_ = 0;
    // markers that fall on one device pixel are stamped once, as the crowd they are
    for (int i = 0; i < scatters.size();) {
        const QPointF d = to_device.map(scatters[i]);
        qint64 run = counted ? runs_[i] : 1;
        int next = i + 1;
        if (!(std::abs(d.x()) < far_off && std::abs(d.y()) < far_off)) {
            i = next;
            continue;
        }
        // the nearest of the stamp positions, and the pixel it lies in
        const qint64 qx = whole_below(d.x() * steps + 0.5), qy = whole_below(d.y() * steps + 0.5);
        const qint64 px = whole_below(double(qx) / steps), py = whole_below(double(qy) / steps);
        for (; next < scatters.size(); ++next) {
            const QPointF e = to_device.map(scatters[next]);
            if (!(std::abs(e.x()) < far_off && std::abs(e.y()) < far_off)) break;
            if (whole_below(whole_below(e.x() * steps + 0.5) / double(steps)) != px ||
                whole_below(whole_below(e.y() * steps + 0.5) / double(steps)) != py)
                break;
            run += counted ? runs_[next] : 1;
        }
        const QPixmap& s = stamp(int(qx - px * steps), int(qy - py * steps), crowd_of(run));
        painter->drawPixmap(QPointF((px - origin_) / scale, (py - origin_) / scale), s);
        ++stamps_drawn_;
        i = next;
    }
    painter->restore();
}

const QPixmap& MarkerGraph::stamp(int sx, int sy, int crowd) const {
    QPixmap& s = stamps_[size_t((crowd * steps + sy) * steps + sx)];
    if (!s.isNull()) return s;
    const int side = 2 * origin_ + 1;
    s = QPixmap(side, side);
    s.setDevicePixelRatio(look_.scale);
    s.fill(Qt::transparent);
    QCPPainter p(&s);
    p.setAntialiasing(look_.antialiased);
    style_.applyTo(&p, look_.pen);
    // the markers' centres, in device pixels of the stamp, as the chart's painter would place
    // them: the first at the stamp position, a crowd spread over the pixel after it
    const int count = 1 << crowd;
    const QTransform to_stamp = p.deviceTransform().inverted();
    for (int m = 0; m < count; ++m) {
        const QPointF centre(origin_ + double(sx) / steps + double(m) / count,
                             origin_ + double(sy) / steps);
        style_.drawShape(&p, to_stamp.map(centre));
    }
    return s;
}
