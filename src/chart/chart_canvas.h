#pragma once

#include <new>

#include <qcustomplot.h>
#include <QElapsedTimer>
#include <QTimer>

// The chart's widget. A redraw asked for while one was painted less than a display frame ago
// waits for the next frame, so a long run paints at most about 60 times a second; draw_now()
// paints at once. It also keeps the views visited by pan and zoom, and the toolbar's modes.
class ChartCanvas : public QCustomPlot {
    Q_OBJECT

  public:
    enum class Mode { none, pan, zoom_rect };

    explicit ChartCanvas(QWidget* parent = nullptr);

    void draw();      // paints now or at the next display frame
    void draw_now();  // paints now if anything is waiting

    // A run of presses (a replay, a sweep) paints as frames allow and once at its end; a press
    // on its own paints at its end.
    class Batch {
      public:
        explicit Batch(ChartCanvas* c) : c_(c) { ++c_->batch_; }
        ~Batch() {
            // a destructor throws nothing: without the memory to paint, the old picture stays
            // until the next paint
            try {
                if (--c_->batch_ == 0) c_->draw_now();
            } catch (const std::bad_alloc&) {
            }
        }
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

      private:
        ChartCanvas* c_;
    };
    void end_of_press() { batch_ > 0 ? draw() : draw_now(); }
    bool draw_pending() const { return pending_; }
    int paint_count() const { return paints_; }

    void set_mode(Mode m);
    Mode mode() const { return mode_; }

    // views: the first one is the one the last chart update set
    void reset_views();
    void push_view();
    void home();
    void back();
    void forward();
    bool can_back() const { return view_at_ > 0; }
    bool can_forward() const { return view_at_ + 1 < views_.size(); }

    // the plot area's margins as shares of the canvas's width and height; 0 for automatic
    void set_margin_shares(const QMarginsF& shares);
    void set_bottom_margin_share(double share);

    // The legend follows a left-button drag that starts on it (no other tool sees that press)
    // and stays where it is put, in shares of the plot area, until forget_legend_place().
    bool legend_at(const QPoint& pos) const;
    bool legend_placed() const { return legend_placed_; }
    void forget_legend_place();

    // the chart takes what room the window gives it; tick labels do not widen the window
    QSize minimumSizeHint() const override { return QSize(200, 150); }
    QMarginsF margin_shares() const { return shares_; }

  signals:
    void views_changed();

  protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void showEvent(QShowEvent* e) override;

  private:
    struct View {
        QCPRange x, y;
    };
    View current_view() const;
    void apply_view(const View& v);
    void paint();
    void apply_margins();
    void start_drag(QMouseEvent* e);
    void move_legend(const QPoint& to);

    QElapsedTimer since_paint_;
    QTimer frame_timer_;
    bool pending_ = false;
    int batch_ = 0;
    double last_paint_ms_ = 0;
    int paint_interval() const;
    int paints_ = 0;

    Mode mode_ = Mode::none;
    Qt::MouseButton drag_button_ = Qt::NoButton;
    QPoint drag_from_;
    double drag_x_ = 0, drag_y_ = 0;  // the press point in data coordinates
    View drag_view_;
    QVector<View> views_;
    int view_at_ = -1;
    QMarginsF shares_;

    bool legend_drag_ = false;
    bool legend_placed_ = false;
    QPoint legend_from_;
    QRectF legend_start_;  // the legend's rectangle at the press, in shares of the plot area
};
