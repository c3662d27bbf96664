#include <QFontMetrics>
#include <algorithm>
#include <cmath>
#include <exception>

#include "chart/chart_canvas.h"
#include "chart/date_axis.h"
#include "chart/date_ticker.h"
#include "chart/line_detail.h"
#include "common/shown_text.h"
#include "window/main_window.h"

namespace {

// The largest of top and the values from `from` on, NaN ignored.
double raised(double top, const QVector<double>& v, int from) {
    for (int i = from; i < v.size(); ++i)
        if (v[i] > top) top = v[i];
    return top;
}

// Equal as the chart sees them: NaN equals NaN.
bool same(double a, double b) {
    return a == b || (std::isnan(a) && std::isnan(b));
}

bool same(const std::vector<double>& a, const std::vector<double>& b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](double x, double y) { return same(x, y); });
}

}  // namespace

bool MyMainWindow::forget_detail(const QCPGraph* line) {
    const auto was = std::find_if(detailed_lines_.begin(), detailed_lines_.end(),
                                  [line](const DetailedLine& d) { return d.line == line; });
    if (was == detailed_lines_.end()) return false;
    detailed_lines_.erase(was);
    return true;
}

void MyMainWindow::give_points(QCPGraph* line, const QVector<double>& x, int offset,
                               const QVector<double>& y, int from, double scale) {
    const int n = std::min(x.size() - offset, y.size());
    const bool detailed = forget_detail(line);
    if (n > detail_least) {
        detailed_lines_.push_back({line, &x, offset, &y, scale});
        ++detail_generation_;
        return;
    }
    // a line that held a view's detail is given all its points
    if (detailed) from = 0;
    QVector<QCPGraphData> points;
    points.reserve(std::max(0, n - from));
    for (int i = from; i < n; ++i) points.append(QCPGraphData(x[offset + i], y[i] / scale));
    if (from == 0)
        line->data()->set(points, true);
    else
        line->data()->add(points, true);
}

void MyMainWindow::give_detail() {
    if (detailed_lines_.empty()) return;
    const QCPRange view = canvas_chart->xAxis->range();
    // four columns a pixel of the plot area, its edges on the pixels' edges: each pixel draws
    // as all the days would, and a figure saved at up to four times the size as well
    const int area = canvas_chart->axisRect() ? canvas_chart->axisRect()->width() : 0;
    const int columns = 4 * (area > 0 ? area : std::max(200, canvas_chart->width()));
    // markers fall on the pixel rows of the value axis
    QCPAxis* y_axis = canvas_chart->yAxis;
    const QRect area_rect = canvas_chart->axisRect() ? canvas_chart->axisRect()->rect() : QRect();
    const std::array<double, 7> key = {view.lower,
                                       view.upper,
                                       double(columns),
                                       double(detail_generation_),
                                       y_axis->range().lower,
                                       y_axis->range().upper,
                                       double(area_rect.top() * 65536 + area_rect.height())};
    if (key == detail_key_) return;
    detail_key_ = key;
    const MarkerRows rows{[y_axis, top = area_rect.top()](double v) {
                              const double p = y_axis->coordToPixel(v) - top;
                              return std::isfinite(p) && p >= 0 && p < 1 << 20 ? int(p) : -1;
                          },
                          area_rect.height()};
    for (const DetailedLine& d : detailed_lines_) {
        if (!d.line) continue;
        const int n = std::min(d.x->size() - d.offset, d.y->size());
        const bool marked = d.line->scatterStyle().shape() != QCPScatterStyle::ssNone;
        d.line->data()->set(line_detail(d.x->constData() + d.offset, d.y->constData(), n, d.scale,
                                        view, columns, detail_least, marked ? &rows : nullptr),
                            true);
    }
}

void MyMainWindow::chart_update() {
    // an update that memory ends halfway leaves lines half given: the next one draws them anew
    const struct ForgetOnFailure {
        DrawnLines& drawn;
        const int exceptions = std::uncaught_exceptions();
        ~ForgetOnFailure() {
            if (std::uncaught_exceptions() > exceptions) drawn = DrawnLines{};
        }
    } forget_on_failure{drawn_};
    const bool normalised = normalised_shown();
    const double y_max = std::max(draw_simulated(normalised), draw_scenarios(normalised));
    const double y_max2 = draw_observed();
    set_chart_ranges(y_max, y_max2, normalised);
    set_chart_axes(normalised);
    rebuild_legend();
    canvas_chart->reset_views();
    // a long press paints its detail with each frame; after it, the lines hold it at once
    if (state.is_stop) give_detail();
    canvas_chart->draw();
}

bool MyMainWindow::normalised_shown() const {
    // a population of nobody has no shares: its values stand as they are
    return chk_normlized->isChecked() && state.total_num != 0;
}

int MyMainWindow::first_day_to_draw(bool normalised) {
    // A run that only grew since the last update is appended to; anything else is drawn anew.
    const ModelState& s = state;
    const std::vector<Curve> compartments = curves(Curves::compartments);
    const auto source = [&](size_t k) -> const QVector<double>& {
        return k == increase_slot ? s.wolf_num_list2 : *compartments[k].series;
    };
    const int n = s.day_list.size();
    std::vector<double> key = {double(normalised),
                               double(chk_date->isChecked()),
                               date_x(date_picker->date()),
                               double(true_wolf_num),
                               s.total_num,
                               double(chk_wolf_increased->isChecked()),
                               double(s.revision)};
    for (const Curve& c : compartments) key.push_back(c.box->isChecked());
    bool grew = same(key, drawn_.key) && drawn_.days > 0 && n >= drawn_.days;
    for (size_t k = 0; grew && k <= increase_slot; ++k) {
        const QVector<double>& v = source(k);
        grew = v.size() >= n && same(v[0], drawn_.first[k]) &&
               same(v[drawn_.days - 1], drawn_.last[k]);
    }
    const int from = grew ? drawn_.days : 0;
    drawn_.key = key;
    drawn_.days = n;
    for (size_t k = 0; k <= increase_slot; ++k) {
        const QVector<double>& v = source(k);
        drawn_.first[k] = v.value(0);
        drawn_.last[k] = v.value(n - 1);
    }
    return from;
}

double MyMainWindow::draw_simulated(bool normalised) {
    const ModelState& s = state;
    const int from = first_day_to_draw(normalised);
    const int n = s.day_list.size();
    day_list2.resize(n);
    for (int i = from; i < n; ++i) day_list2[i] = x_of_day(s.day_list[i]);
    const std::vector<Curve> compartments = curves(Curves::compartments);
    double y_max = 0;
    for (size_t k = 0; k < compartments.size(); ++k) {
        const Curve& c = compartments[k];
        const bool on = c.box->isChecked();
        if (on) {
            give_points(c.line, day_list2, 0, *c.series, from, normalised ? s.total_num : 1);
            drawn_.top[k] = raised(from == 0 ? 0 : drawn_.top[k], *c.series, from);
            y_max = std::max(y_max, drawn_.top[k]);
        }
        if (!on) forget_detail(c.line);
        c.line->setName(on ? c.symbol : "");
        c.line->setVisible(on);
    }
    // the figure options name the I line as the legend does: I, or I' where it draws I + H + D
    line_wolf->setProperty("shown_name", true_wolf_num ? "I" : "I'");
    const bool increase_on = chk_wolf_increased->isChecked();
    if (increase_on) {
        // value k is the increase from day k to day k + 1
        const int first_new = std::max(0, from - 1);
        wolf_increase_list.resize(std::max(0, n - 1));
        for (int i = first_new; i + 1 < n; ++i)
            wolf_increase_list[i] = s.wolf_num_list2[i + 1] - s.wolf_num_list2[i];
        give_points(line_wolf_increase, day_list2, 1, wolf_increase_list, first_new);
        drawn_.top[increase_slot] =
            raised(first_new == 0 ? 0 : drawn_.top[increase_slot], wolf_increase_list, first_new);
        y_max = std::max(y_max, drawn_.top[increase_slot]);
    }
    if (!increase_on) forget_detail(line_wolf_increase);
    line_wolf_increase->setName(increase_on ? "ΔI" : "");
    line_wolf_increase->setVisible(increase_on);
    return y_max;
}

double MyMainWindow::draw_observed() {
    // Observed lines change only with the observed data or their options.
    const ModelState& s = state;
    const int observed_days = s.con_num_list.size();
    if (observed_days == 0) return 0;
    const std::vector<Curve> observed = curves(Curves::observed);
    std::vector<double> observed_key = {double(chk_date->isChecked()), date_x(date_picker->date()),
                                        double(s.revision)};
    for (const Curve& c : observed)
        observed_key.insert(
            observed_key.end(),
            {double(c.box->isChecked()), double(quintptr(c.series->constData())),
             double(c.series->size()), c.series->value(0), c.series->value(c.series->size() - 1)});
    if (same(observed_key, drawn_.observed_key)) return drawn_.observed_top;
    drawn_.observed_key = observed_key;
    observed_x_.resize(observed_days);
    for (int k = 0; k < observed_days; ++k) observed_x_[k] = x_of_day(k);
    drawn_.observed_top = 0;
    for (const Curve& c : observed) {
        const bool on = c.box->isChecked();
        const int offset = c.line == line_wolf2_increase ? 1 : 0;
        if (on) {
            give_points(c.line, observed_x_, offset, *c.series, 0);
            drawn_.observed_top = raised(drawn_.observed_top, *c.series, 0);
        }
        c.line->setName(on ? c.symbol : "");
        c.line->setVisible(on);
    }
    return drawn_.observed_top;
}

void MyMainWindow::set_chart_ranges(double y_max, double y_max2, bool normalised) {
    const int observed_days = state.con_num_list.size();
    double top, x_end;
    if (chk_range_choose->isChecked() || observed_days == 0) {
        top = chk_range_choose->isChecked() ? y_max : std::max(y_max, y_max2);
        x_end = day_list2.last();
    } else {
        top = std::max(y_max, y_max2);
        x_end = day_list2.size() > observed_days ? day_list2.last() : x_of_day(observed_days - 1);
    }
    // the kept runs show whole beside it
    x_end = std::max(x_end, kept_x_end_);
    // a forecast band shows whole, unless the ranges follow the simulation only
    double band_end = x_end, band_top = top;
    draw_fit_band(&band_end, &band_top);
    if (!chk_range_choose->isChecked()) {
        x_end = band_end;
        top = band_top;
    }
    x_end += x_of_day(2) - x_of_day(0);  // two days' room after the last
    double y_top = normalised ? 1 : 1.2 * top;
    // a range of zero height, or one a rate blew up, shows 0 to 1
    if (y_top == 0 || !std::isfinite(y_top)) y_top = 1;
    canvas_chart->xAxis->setRange(day_list2.first(), x_end);
    QCPAxis* y = canvas_chart->yAxis;
    // a logarithmic axis takes its scale before its range, which it could not hold otherwise
    const bool log_y = chk_log_y->isChecked();
    if (log_y != (y->scaleType() == QCPAxis::stLogarithmic) ||
        log_y != bool(y->ticker().dynamicCast<QCPAxisTickerLog>())) {
        y->setScaleType(log_y ? QCPAxis::stLogarithmic : QCPAxis::stLinear);
        y->setTicker(log_y ? QSharedPointer<QCPAxisTicker>(new QCPAxisTickerLog)
                           : QSharedPointer<QCPAxisTicker>(new QCPAxisTicker));
    }
    if (!log_y) return y->setRange(std::min(0.0, y_top), std::max(0.0, y_top));
    // nothing at or below zero can be drawn there: a tenth of a person is the least that
    // shows, a millionth of the population in shares
    const double floor = normalised ? 1e-6 : 0.1;
    const double top_shown = std::fabs(y_top);
    y->setRange(top_shown > floor ? floor : top_shown / 1000, top_shown);
}

void MyMainWindow::set_chart_axes(bool normalised) {
    const bool dates = chk_date->isChecked();
    set_axis_titles(normalised);
    if (dates) {
        canvas_chart->xAxis->setTicker(QSharedPointer<QCPAxisTicker>(new DateTicker));
        // slanted 30 degrees, each label ending at its tick
        canvas_chart->xAxis->setTickLabelRotation(-30);
        canvas_chart->set_bottom_margin_share(0.2);
    }
    // a slanted date at the first tick reaches left of the plot area, and so does the end
    // mark's date, which ends at the day before the mark: the left margin holds both
    const double slanted =
        QFontMetrics(canvas_chart->xAxis->tickLabelFont()).horizontalAdvance("8888-88-88") *
        std::cos(M_PI / 6);
    const int mark = QFontMetrics(flag_info->font()).horizontalAdvance("8888-88-88");
    const int usual = 15;  // the plotting component's own minimum on every side
    const int left = dates ? std::max({usual, int(std::ceil(slanted)) + 4, mark + 4}) : usual;
    ax_chart->setMinimumMargins(QMargins(left, usual, usual, usual));
}

void MyMainWindow::set_axis_titles(bool normalised) {
    // a figure saved from the toolbar carries them as the screen shows them
    canvas_chart->xAxis->setLabel(chk_date->isChecked() ? Shown::text("日期")
                                                        : Shown::text("天数"));
    canvas_chart->yAxis->setLabel(normalised ? Shown::text("占总人数的比例") : Shown::text("人数"));
}
