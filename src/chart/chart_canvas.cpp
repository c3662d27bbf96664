#include "chart/chart_canvas.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr int frame_ms = 16;  // one display frame

// A range moved by a share of its extent, as the axis draws it: by factors on a log axis.
QCPRange shifted(const QCPRange& r, double share, bool log) {
    if (!log) return QCPRange(r.lower - share * r.size(), r.upper - share * r.size());
    const double f = std::pow(r.upper / r.lower, share);
    return QCPRange(r.lower / f, r.upper / f);
}

// A range scaled by a factor about a centre, as the axis draws it.
QCPRange scaled(const QCPRange& r, double factor, double centre, bool log) {
    if (!log)
        return QCPRange(centre - (centre - r.lower) * factor, centre + (r.upper - centre) * factor);
    return QCPRange(centre * std::pow(r.lower / centre, factor),
                    centre * std::pow(r.upper / centre, factor));
}

bool logarithmic(const QCPAxis* axis) {
    return axis->scaleType() == QCPAxis::stLogarithmic;
}

// The index of an element in the inset layout; -1 when it is not there.
int inset_index(const QCPLayoutInset* inset, const QCPLayoutElement* element) {
    for (int i = 0; i < inset->elementCount(); ++i)
        if (inset->elementAt(i) == element) return i;
    return -1;
}
}  // namespace

ChartCanvas::ChartCanvas(QWidget* parent) : QCustomPlot(parent) {
    frame_timer_.setSingleShot(true);
    connect(&frame_timer_, &QTimer::timeout, this, &ChartCanvas::draw_now);
    connect(selectionRect(), &QCPSelectionRect::accepted, this, [this] {
        // the canvas zooms to the rectangle first; this runs after it
        QTimer::singleShot(0, this, &ChartCanvas::push_view);
    });
    setSelectionRectMode(QCP::srmNone);
    // the readout and the cursor's coordinates follow the pointer with no button held
    setMouseTracking(true);
}

int ChartCanvas::paint_interval() const {
    // a frame, or longer when painting is slow, so a long run spends most of its time running
    return std::max<int>(frame_ms, int(4 * last_paint_ms_));
}

void ChartCanvas::draw() {
    pending_ = true;
    if (!isVisible()) return;  // painted when shown
    const int interval = paint_interval();
    if (!since_paint_.isValid() || since_paint_.elapsed() >= interval) {
        paint();
    } else if (!frame_timer_.isActive()) {
        frame_timer_.start(int(interval - since_paint_.elapsed()));
    }
}

void ChartCanvas::draw_now() {
    if (pending_ && isVisible()) paint();
}

void ChartCanvas::paint() {
    frame_timer_.stop();
    pending_ = false;
    apply_margins();
    QElapsedTimer cost;
    cost.start();
    replot(QCustomPlot::rpQueuedRefresh);
    last_paint_ms_ = double(cost.nsecsElapsed()) / 1e6;
    ++paints_;
    since_paint_.start();
}

void ChartCanvas::showEvent(QShowEvent* e) {
    QCustomPlot::showEvent(e);
    draw_now();
}

void ChartCanvas::set_margin_shares(const QMarginsF& shares) {
    shares_ = shares;
    apply_margins();
}

void ChartCanvas::set_bottom_margin_share(double share) {
    shares_.setBottom(share);
    apply_margins();
}

void ChartCanvas::apply_margins() {
    QCPAxisRect* rect = axisRect();
    if (!rect) return;
    QCP::MarginSides automatic = QCP::msNone;
    QMargins m = rect->margins();
    const auto side = [&](double share, QCP::MarginSide s, int extent, auto set) {
        if (share > 0)
            set(m, int(std::lround(share * extent)));
        else
            automatic |= s;
    };
    side(shares_.left(), QCP::msLeft, width(), [](QMargins& mm, int v) { mm.setLeft(v); });
    side(shares_.top(), QCP::msTop, height(), [](QMargins& mm, int v) { mm.setTop(v); });
    side(shares_.right(), QCP::msRight, width(), [](QMargins& mm, int v) { mm.setRight(v); });
    // a share holds the slanted dates; the axis title goes below them
    const int title = xAxis->label().isEmpty()
                          ? 0
                          : QFontMetrics(xAxis->labelFont()).height() + xAxis->labelPadding();
    side(shares_.bottom(), QCP::msBottom, height(),
         [title](QMargins& mm, int v) { mm.setBottom(v + title); });
    rect->setAutoMargins(automatic);
    rect->setMargins(m);
}

void ChartCanvas::resizeEvent(QResizeEvent* e) {
    apply_margins();
    QCustomPlot::resizeEvent(e);
}

void ChartCanvas::set_mode(Mode m) {
    mode_ = m;
    setSelectionRectMode(m == Mode::zoom_rect ? QCP::srmZoom : QCP::srmNone);
    setCursor(m == Mode::pan         ? Qt::OpenHandCursor
              : m == Mode::zoom_rect ? Qt::CrossCursor
                                     : Qt::ArrowCursor);
}

ChartCanvas::View ChartCanvas::current_view() const {
    return {xAxis->range(), yAxis->range()};
}

void ChartCanvas::apply_view(const View& v) {
    xAxis->setRange(v.x);
    yAxis->setRange(v.y);
    pending_ = true;
    draw_now();
}

void ChartCanvas::reset_views() {
    views_ = {current_view()};
    view_at_ = 0;
    emit views_changed();
}

void ChartCanvas::push_view() {
    views_.resize(view_at_ + 1);
    views_.append(current_view());
    view_at_ = views_.size() - 1;
    emit views_changed();
}

void ChartCanvas::home() {
    if (views_.isEmpty()) return;
    apply_view(views_.first());
    push_view();
}

void ChartCanvas::back() {
    if (view_at_ <= 0) return;
    apply_view(views_[--view_at_]);
    emit views_changed();
}

void ChartCanvas::forward() {
    if (view_at_ + 1 >= views_.size()) return;
    apply_view(views_[++view_at_]);
    emit views_changed();
}

bool ChartCanvas::legend_at(const QPoint& pos) const {
    return legend && legend->visible() && legend->itemCount() > 0 &&
           legend->outerRect().contains(pos);
}

void ChartCanvas::forget_legend_place() {
    legend_placed_ = false;
    legend_drag_ = false;
    QCPLayoutInset* inset = axisRect() ? axisRect()->insetLayout() : nullptr;
    const int i = inset ? inset_index(inset, legend) : -1;
    if (i >= 0) inset->setInsetPlacement(i, QCPLayoutInset::ipBorderAligned);
}

void ChartCanvas::mousePressEvent(QMouseEvent* e) {
    // a press on the legend takes it along: no readout, pan or zoom starts from it
    if (e->button() == Qt::LeftButton && legend_at(e->pos()) && axisRect()) {
        // in the shares of the inset layout's own rect, which the legend's place is given in
        const QRect area = axisRect()->insetLayout()->rect();
        const QRect r = legend->outerRect();
        if (area.width() > 0 && area.height() > 0) {
            legend_drag_ = true;
            legend_from_ = e->pos();
            legend_start_ =
                QRectF(double(r.left() - area.left()) / area.width(),
                       double(r.top() - area.top()) / area.height(),
                       double(r.width()) / area.width(), double(r.height()) / area.height());
            return;
        }
    }
    QCustomPlot::mousePressEvent(e);
    start_drag(e);
}

void ChartCanvas::mouseDoubleClickEvent(QMouseEvent* e) {
    // the second press of a double click: on the legend a drag, elsewhere a press as any other
    if (e->button() == Qt::LeftButton && legend_at(e->pos())) return mousePressEvent(e);
    QCustomPlot::mouseDoubleClickEvent(e);
    start_drag(e);
}

void ChartCanvas::move_legend(const QPoint& to) {
    QCPLayoutInset* inset = axisRect()->insetLayout();
    const QRect area = inset->rect();
    const int i = inset_index(inset, legend);
    if (area.width() <= 0 || area.height() <= 0 || i < 0) return;
    QRectF r = legend_start_.translated(double(to.x() - legend_from_.x()) / area.width(),
                                        double(to.y() - legend_from_.y()) / area.height());
    // it stays inside the plot area
    r.moveLeft(std::clamp(r.left(), 0.0, std::max(0.0, 1 - r.width())));
    r.moveTop(std::clamp(r.top(), 0.0, std::max(0.0, 1 - r.height())));
    inset->setInsetPlacement(i, QCPLayoutInset::ipFree);
    inset->setInsetRect(i, r);
    legend_placed_ = true;
    draw();
}

void ChartCanvas::start_drag(QMouseEvent* e) {
    if (mode_ == Mode::pan && (e->button() == Qt::LeftButton || e->button() == Qt::RightButton)) {
        drag_button_ = e->button();
        drag_from_ = e->pos();
        drag_view_ = current_view();
        drag_x_ = xAxis->pixelToCoord(e->pos().x());
        drag_y_ = yAxis->pixelToCoord(e->pos().y());
        setCursor(Qt::ClosedHandCursor);
    }
}

void ChartCanvas::mouseMoveEvent(QMouseEvent* e) {
    if (legend_drag_) return move_legend(e->pos());
    QCustomPlot::mouseMoveEvent(e);
    if (drag_button_ == Qt::NoButton) return;
    const QRect area = axisRect()->rect();
    if (area.width() <= 0 || area.height() <= 0) return;
    const double dx = double(e->pos().x() - drag_from_.x()) / area.width();
    const double dy = double(drag_from_.y() - e->pos().y()) / area.height();
    View v = drag_view_;
    const bool log_x = logarithmic(xAxis), log_y = logarithmic(yAxis);
    if (drag_button_ == Qt::LeftButton) {
        // the data follow the pointer
        v.x = shifted(v.x, dx, log_x);
        v.y = shifted(v.y, dy, log_y);
    } else {
        // right drag: rightwards and upwards zoom in around the press point
        v.x = scaled(v.x, std::pow(10.0, -dx), drag_x_, log_x);
        v.y = scaled(v.y, std::pow(10.0, -dy), drag_y_, log_y);
    }
    xAxis->setRange(v.x);
    yAxis->setRange(v.y);
    draw();
}

void ChartCanvas::mouseReleaseEvent(QMouseEvent* e) {
    if (legend_drag_ && e->button() == Qt::LeftButton) {
        // where it is let go, whatever moves came before
        if (e->pos() != legend_from_) move_legend(e->pos());
        legend_drag_ = false;
        draw_now();
        return;
    }
    QCustomPlot::mouseReleaseEvent(e);
    if (drag_button_ != Qt::NoButton && e->button() == drag_button_) {
        drag_button_ = Qt::NoButton;
        setCursor(Qt::OpenHandCursor);
        draw_now();
        push_view();
    }
}
