/*
 * Draws the forecast band and the span of held-out days on the chart. For each of three curves a
 * pair of graphs, built on first use and then reused, carries the lower and upper bounds, with the
 * channel between them filled. The held-out span is placed last on every call, whether or not a
 * band is shown. Neither method replots, so the caller has to.
 */
#include <qcustomplot.h>
#include <cmath>
#include <functional>

#include "chart/chart_canvas.h"
#include "chart/date_axis.h"
#include "common/shown_text.h"
#include "common/text_format.h"
#include "window/main_window.h"

// Both arguments must hold values on entry: they are only ever raised, so that the caller's axis
// ranges also take in the band. A negative start_day means there is no band.
void MyMainWindow::draw_fit_band(double* x_end, double* top) {
    // a rollback past the sweep's start day takes the band with it
    if (band_.start_day >= 0 && state.day_cnt < band_.start_day) band_ = ForecastBand{};
    const auto x_of = [this](int day) { return x_of_day(day); };
    struct Band {
        QCPGraph* observed;
        QCheckBox* box;
        const char* label;
    };
    // The order must match the first index of band_.low and band_.high, because k selects from all
    // three.
    const Band bands[] = {{line_wolf2, chk_wolf_target, QT_TRANSLATE_NOOP("MainWindow", "I'区间")},
                          {line_lion2, chk_lion_target, QT_TRANSLATE_NOOP("MainWindow", "H区间")},
                          {line_die2, chk_die_target, QT_TRANSLATE_NOOP("MainWindow", "D区间")}};
    for (int k = 0; k < 3; ++k) {
        // References into the stored array, so graphs created below are kept for the next call.
        // Curve 1 uses slots 2 and 3.
        QCPGraph*& lower = band_lines_[size_t(2 * k)];
        QCPGraph*& upper = band_lines_[size_t(2 * k + 1)];
        const bool on = chk_fit_band->isChecked() && band_.start_day >= 0 &&
                        bands[k].box->isChecked() && !band_.low[k].isEmpty();
        if (!on) {
            for (QCPGraph* g : {lower, upper})
                if (g) {
                    g->setVisible(false);
                    g->setName(QString());
                }
            continue;
        }
        // Both graphs of a pair are made together, so testing one is enough.
        if (!lower) {
            // behind the lines, on the layer below them
            lower = new QCPGraph(canvas_chart->xAxis, canvas_chart->yAxis);
            upper = new QCPGraph(canvas_chart->xAxis, canvas_chart->yAxis);
            for (QCPGraph* g : {lower, upper}) {
                g->setLayer("grid");
                g->removeFromLegend();
                g->setScatterStyle(QCPScatterStyle::ssNone);
            }
            // The fill belongs to the upper graph and reaches down to the lower one, which is why
            // only the upper gets a brush.
            upper->setChannelFillGraph(lower);
        }
        // a translucent channel with faint edges, so that a narrow one still shows
        QColor fill = bands[k].observed->pen().color(), edge = fill;
        fill.setAlpha(60);
        edge.setAlpha(140);
        upper->setBrush(fill);
        for (QCPGraph* g : {lower, upper}) g->setPen(QPen(edge, 1));
        QVector<QCPGraphData> low, high;
        const int n = band_.low[k].size();
        for (int d = 0; d < n; ++d) {
            // Stops at the first gap instead of skipping it, so the band is one unbroken stretch
            // from its start day.
            if (!std::isfinite(band_.low[k][d])) break;  // the runs ended before this day
            low.append({x_of(band_.start_day + d), band_.low[k][d]});
            high.append({x_of(band_.start_day + d), band_.high[k][d]});
            *top = std::max(*top, band_.high[k][d]);
        }
        // The true flag tells QCustomPlot that the keys are already sorted, which holds as the
        // days are added in rising order.
        lower->data()->set(low, true);
        upper->data()->set(high, true);
        if (!low.isEmpty()) *x_end = std::max(*x_end, low.last().key);
        lower->setVisible(true);
        upper->setVisible(true);
        upper->setName(Shown::text(bands[k].label));
    }
    draw_held_out(x_of);
}

void MyMainWindow::draw_held_out(const std::function<double(int)>& x_of) {
    // the days held out as the field sets them, whether or not a sweep ran yet
    const auto field = read_field(txt_holdout);
    // Parts of a day are dropped, so 7.9 gives 7, and anything below 1 means none. The cap comes
    // before the cast because a huge double would not fit the integer.
    const qint64 holdout =
        field && *field >= 1 ? qint64(std::min(std::trunc(*field), 1e9)) : qint64(0);
    const int m = state.con_num_list.size(), from = days_to_fit(m, holdout);
    const bool on = holdout > 0 && m > 0 && from < m;
    if (!on) {
        if (held_out_span_) held_out_span_->setVisible(false);
        if (held_out_text_) held_out_text_->setVisible(false);
        return;
    }
    if (!held_out_span_) {
        // a pale span behind everything, from the top of the plot to its bottom
        held_out_span_ = new QCPItemRect(canvas_chart);
        held_out_span_->setLayer("background");
        held_out_span_->setPen(Qt::NoPen);
        held_out_span_->setBrush(QColor(255, 200, 0, 40));
        // Heights become fractions of the axis rectangle, 0 at the top and 1 at the bottom, so
        // zooming the value axis leaves the span full height. The horizontal positions stay in
        // chart coordinates.
        held_out_span_->topLeft->setTypeY(QCPItemPosition::ptAxisRectRatio);
        held_out_span_->bottomRight->setTypeY(QCPItemPosition::ptAxisRectRatio);
        held_out_text_ = new QCPItemText(canvas_chart);
        held_out_text_->position->setTypeY(QCPItemPosition::ptAxisRectRatio);
        held_out_text_->setPositionAlignment(Qt::AlignHCenter | Qt::AlignTop);
        held_out_text_->setColor(QColor(150, 100, 0));
        QFont f = held_out_text_->font();
        f.setPointSizeF(8);
        held_out_text_->setFont(f);
    }
    // each held-out day is the day's width wide, centred on it
    const double half = (x_of(1) - x_of(0)) / 2;
    // With days one unit apart, held-out days 25 to 29 are covered from 24.5 to 29.5.
    held_out_span_->topLeft->setCoords(x_of(from) - half, 0);
    held_out_span_->bottomRight->setCoords(x_of(m - 1) + half, 1);
    held_out_text_->position->setCoords((x_of(from) + x_of(m - 1)) / 2, 0.01);
    held_out_text_->setText(Shown::text("检验"));
    held_out_span_->setVisible(true);
    held_out_text_->setVisible(true);
}
