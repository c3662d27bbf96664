#include "chart/chart_canvas.h"

#include <cmath>

namespace {
constexpr int frame_ms = 16;  // one display frame
}

ChartCanvas::ChartCanvas(QWidget* parent) : QCustomPlot(parent) {
    frame_timer_.setSingleShot(true);
    connect(&frame_timer_, &QTimer::timeout, this, &ChartCanvas::draw_now);
    connect(selectionRect(), &QCPSelectionRect::accepted, this, [this] {
        // the canvas zooms to the rectangle first; this runs after it
        QTimer::singleShot(0, this, &ChartCanvas::push_view);
    });
    setSelectionRectMode(QCP::srmNone);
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
    side(shares_.bottom(), QCP::msBottom, height(), [](QMargins& mm, int v) { mm.setBottom(v); });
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

void ChartCanvas::mousePressEvent(QMouseEvent* e) {
    QCustomPlot::mousePressEvent(e);
    start_drag(e);
}

void ChartCanvas::mouseDoubleClickEvent(QMouseEvent* e) {
    // the second press of a double click: a pan starts from it as from any press
    QCustomPlot::mouseDoubleClickEvent(e);
    start_drag(e);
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
    QCustomPlot::mouseMoveEvent(e);
    if (drag_button_ == Qt::NoButton) return;
    const QRect area = axisRect()->rect();
    if (area.width() <= 0 || area.height() <= 0) return;
    const double dx = double(e->pos().x() - drag_from_.x()) / area.width();
    const double dy = double(drag_from_.y() - e->pos().y()) / area.height();
    View v = drag_view_;
    if (drag_button_ == Qt::LeftButton) {
        // the data follow the pointer
        v.x = QCPRange(v.x.lower - dx * v.x.size(), v.x.upper - dx * v.x.size());
        v.y = QCPRange(v.y.lower - dy * v.y.size(), v.y.upper - dy * v.y.size());
    } else {
        // right drag: rightwards and upwards zoom in around the press point
        const double fx = std::pow(10.0, -dx), fy = std::pow(10.0, -dy);
        const double cx = drag_x_, cy = drag_y_;
        v.x = QCPRange(cx - (cx - v.x.lower) * fx, cx + (v.x.upper - cx) * fx);
        v.y = QCPRange(cy - (cy - v.y.lower) * fy, cy + (v.y.upper - cy) * fy);
    }
    xAxis->setRange(v.x);
    yAxis->setRange(v.y);
    draw();
}

void ChartCanvas::mouseReleaseEvent(QMouseEvent* e) {
    QCustomPlot::mouseReleaseEvent(e);
    if (drag_button_ != Qt::NoButton && e->button() == drag_button_) {
        drag_button_ = Qt::NoButton;
        setCursor(Qt::OpenHandCursor);
        draw_now();
        push_view();
    }
}
