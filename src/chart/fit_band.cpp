/*
 * Turns the sweep's near-best parameter sets into a day-by-day envelope of model runs and draws it
 * as shaded channels on the chart. fit_band_update collects the rates whose error is within the
 * tolerance, runs the model from the sweep's start state for each, and keeps the lowest and
 * highest value per day in band_. draw_fit_band later reads band_ and fills a pair of graphs per
 * series from it. A start_day of 0 or more in band_ is what both take to mean that a band exists.
 */
#include <qcustomplot.h>
#include <cmath>

#include "app/main_window.h"
#include "app/text_format.h"
#include "chart/chart_canvas.h"
#include "chart/date_axis.h"
#include "sweep/grid.h"
#include "sweep/var_table.h"

namespace {
constexpr double day_seconds = 86400;
}  // namespace

void MyMainWindow::fit_band_update() {
    // Read before band_ is reset below, since redraw needs to know whether an old band has to
    // disappear. With band_ cleared first, each early return leaves no band behind.
    const bool shown_before = band_.start_day >= 0;
    band_ = FitBand{};
    const bool wanted = chk_fit_band->isChecked() && sweep.fitted && !sweep.just_sweep &&
                        !state.con_num_list.isEmpty();
    // the chart changes when a band comes or goes
    const auto redraw = [this, shown_before] {
        // Nothing is redrawn while a run is in progress, or when there was no band before and
        // there is none now.
        if (state.is_stop && (shown_before || band_.start_day >= 0)) chart_update();
    };
    if (!wanted) return redraw();
    const auto tol = read_field(txt_fit_tol);
    const auto extra = read_field(txt_band_days);
    // The old band is already cleared here, so the redraw after the message takes it off the
    // chart.
    if (!tol || *tol < 0) return info("容差设置有误,请检查:容差%", "red"), redraw();
    if (!extra || *extra < 0 || *extra > 1e6)
        return info("预测区间的天数有误,请检查:预测区间", "red"), redraw();
    // The tolerance is a percentage above the best error: with min_diff 200 and 5 entered, points
    // up to 210 are kept.
    const double limit = sweep.min_diff * (1 + *tol / 100);
    const int last_observed = state.con_num_list.size() - 1;
    // Days are counted from the sweep's start, and a fraction of a day is dropped. With 31
    // observed values, 7.9 extra days and start day 10 this is 30 + 7 - 10 = 27. The upper bound
    // on the field keeps the cast to int in range.
    const int days = last_observed + int(std::trunc(*extra)) - sweep.start_day;
    if (days < 0) return redraw();

    // the rates of every scored point within the tolerance
    std::vector<Rates> points;
    for (const SweepRecord& r : sweep.sweep_data_res) {
        // Written as a negation so that an error that is not a number is skipped too.
        if (!(r[5] <= limit)) continue;
        // the rates the model held for the point
        Rates rates = sweep.start_rates;
        // The first five entries of a record are rates and the sixth is its error; rates not set
        // here keep their value from the sweep's start.
        rates.lambda = r[0];
        rates.sigma = r[1];
        rates.gamma = r[2];
        rates.alpha = r[3];
        rates.k1 = r[4];
        points.push_back(rates);
    }
    // Refined results carry bare values, so value k is matched to the parameter named in table row
    // k.
    QVector<QChar> letters;
    for (int row = 0; row < table_var_info->rowCount(); ++row) {
        const QTableWidgetItem* name = table_var_info->item(row, col_name);
        letters << (name ? swept_letter(name->text()) : QChar());
    }
    for (const auto& [values, error] : sweep.refined) {
        // A result with more values than the table has rows is skipped, which keeps the index into
        // letters in range.
        if (!(error <= limit) || int(values.size()) > letters.size()) continue;
        Rates rates = sweep.start_rates;
        for (size_t k = 0; k < values.size(); ++k) {
            if (letters[int(k)] == QChar(0x03BB)) rates.lambda = values[k];
            if (letters[int(k)] == QChar(0x03B3)) rates.gamma = values[k];
            // β is stored as its complement: a value of 0.3 sets alpha to 0.7. A letter other than
            // λ, γ or β changes no rate.
            if (letters[int(k)] == QChar(0x03B2)) rates.alpha = 1 - values[k];
        }
        points.push_back(rates);
    }
    if (points.empty()) return redraw();
    FitBand b;
    b.start_day = sweep.start_day;
    for (int k = 0; k < 3; ++k) {
        // Starting from opposite infinities lets the first run set both bounds. A day that no run
        // reaches stays infinite, and draw_fit_band ends the channel there.
        b.low[k].fill(std::numeric_limits<double>::infinity(), days + 1);
        b.high[k].fill(-std::numeric_limits<double>::infinity(), days + 1);
    }
    for (const Rates& r : points) {
        Compartments c = sweep.start;
        // Day 0 is the common start state, so the band opens with no width and spreads from there.
        for (int d = 0; d <= days; ++d) {
            if (d > 0) {
                const Compartments next = apply_flows(c, compute_flows(c, r));
                // A run that overflows stops counting from this day on; its earlier days stay in
                // the band and the other runs go on.
                if (!all_finite(next)) break;
                c = next;
            }
            const double values[3] = {c.I + c.H + c.D, c.H, c.D};
            for (int k = 0; k < 3; ++k) {
                b.low[k][d] = std::min(b.low[k][d], values[k]);
                b.high[k][d] = std::max(b.high[k][d], values[k]);
            }
        }
    }
    band_ = b;
    redraw();
}

// Only ever raises *x_end and *top, so the caller must set both before the call; they then cover
// the band as well.
void MyMainWindow::draw_fit_band(double* x_end, double* top) {
    // a rollback past the sweep's start day takes the band with it
    if (band_.start_day >= 0 && state.day_cnt < band_.start_day) band_ = FitBand{};
    const bool dates = chk_date->isChecked();
    const double start = date_x(date_picker->date());
    // Date axes count in seconds, so day 3 lies 259200 after the start date.
    const auto x_of = [&](int day) { return dates ? start + day * day_seconds : double(day); };
    struct Band {
        QCPGraph* observed;
        QCheckBox* box;
        const char* label;
    };
    const Band bands[] = {{line_wolf2, chk_wolf_target, "I'区间"},
                          {line_lion2, chk_lion_target, "H区间"},
                          {line_die2, chk_die_target, "D区间"}};
    for (int k = 0; k < 3; ++k) {
        // References into band_lines_, so graphs created below are kept for later calls. Series k
        // owns slots 2k and 2k + 1: H, with k = 1, has 2 and 3.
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
        // The two graphs are created together, so testing the lower one is enough.
        if (!lower) {
            // behind the lines, on the layer below them
            lower = new QCPGraph(canvas_chart->xAxis, canvas_chart->yAxis);
            upper = new QCPGraph(canvas_chart->xAxis, canvas_chart->yAxis);
            for (QCPGraph* g : {lower, upper}) {
                g->setLayer("grid");
                g->removeFromLegend();
                g->setScatterStyle(QCPScatterStyle::ssNone);
            }
            // The fill runs between the two graphs and belongs to the upper one, which is why only
            // that one gets a brush.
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
            if (!std::isfinite(band_.low[k][d])) break;  // the runs ended before this day
            low.append({x_of(band_.start_day + d), band_.low[k][d]});
            high.append({x_of(band_.start_day + d), band_.high[k][d]});
            *top = std::max(*top, band_.high[k][d]);
        }
        // The points were appended day by day, so their keys are already ascending and the sort
        // can be skipped.
        lower->data()->set(low, true);
        upper->data()->set(high, true);
        if (!low.isEmpty()) *x_end = std::max(*x_end, low.last().key);
        lower->setVisible(true);
        upper->setVisible(true);
        upper->setName(bands[k].label);
    }
}
