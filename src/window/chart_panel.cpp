#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <exception>

#include "chart/chart_canvas.h"
#include "chart/date_axis.h"
#include "chart/date_ticker.h"
#include "chart/legend_place.h"
#include "chart/line_style.h"
#include "chart/marker_graph.h"
#include "chart/nav_toolbar.h"
#include "common/shown_text.h"
#include "model/series_stats.h"
#include "window/main_window.h"

namespace {

// Hands a line the points from day `from` on, x from x[from + offset], y divided by
// `scale`: all of them anew when from is 0, else appended to what it holds.
void give_points(QCPGraph* line, const QVector<double>& x, int offset, const QVector<double>& y,
                 int from, double scale = 1) {
    QVector<QCPGraphData> points;
    const int n = std::min(x.size() - offset, y.size());
    points.reserve(std::max(0, n - from));
    for (int i = from; i < n; ++i) points.append(QCPGraphData(x[offset + i], y[i] / scale));
    if (from == 0)
        line->data()->set(points, true);
    else
        line->data()->add(points, true);
}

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

const QMap<LegendPlace, Qt::Alignment>& legend_alignments() {
    static const QMap<LegendPlace, Qt::Alignment> a = {
        {LegendPlace::upper_right, Qt::AlignTop | Qt::AlignRight},
        {LegendPlace::upper_left, Qt::AlignTop | Qt::AlignLeft},
        {LegendPlace::lower_left, Qt::AlignBottom | Qt::AlignLeft},
        {LegendPlace::lower_right, Qt::AlignBottom | Qt::AlignRight},
        {LegendPlace::center_left, Qt::AlignVCenter | Qt::AlignLeft},
        {LegendPlace::center_right, Qt::AlignVCenter | Qt::AlignRight},
        {LegendPlace::lower_center, Qt::AlignBottom | Qt::AlignHCenter},
        {LegendPlace::upper_center, Qt::AlignTop | Qt::AlignHCenter}};
    return a;
}

}  // namespace

void MyMainWindow::ui_init() {
    msg("GUI init");
    help_list = QStringList{
        QT_TRANSLATE_NOOP("MainWindow", "双击画图区可以切换数据显示模式"),
        QT_TRANSLATE_NOOP("MainWindow", "单击模型图可以切换模型大图与数据显示"),
        QT_TRANSLATE_NOOP("MainWindow",
                          "图表上区的工具栏可以控制图表缩放,可修改颜色，图例，样式，可保存图片"),
        QT_TRANSLATE_NOOP("MainWindow", "人群参数右侧显示可选择曲线显示"),
        QT_TRANSLATE_NOOP("MainWindow", "不选中仿真时更新图表可以享受飞一般的仿真速度"),
        QT_TRANSLATE_NOOP("MainWindow", "该软件来自Quillmarsh")};
    help_time = clock().now();
    canvas_chart = new ChartCanvas(gpb_chart);
    connect(canvas_chart, &QCustomPlot::beforeReplot, this, &MyMainWindow::place_legend);
    fig_chart = canvas_chart->plotLayout();
    fig_btn_chart = new NavToolbar(
        canvas_chart, dialogs(), [this](const QString& text) { info(text); }, gpb_chart);
    fig_layout = new QVBoxLayout;
    fig_layout->addWidget(fig_btn_chart);
    fig_layout->addWidget(canvas_chart);
    verticalLayout_3->addLayout(fig_layout);
    show_chart = true;
    true_wolf_num = true;
    fig_btn_chart->hide();
    canvas_chart->hide();
    ax_chart = canvas_chart->axisRect();
    line_init();
    button_down_time = clock().now();
    data_pick = false;
    connect(canvas_chart, &QCustomPlot::mousePress, this, &MyMainWindow::button_press_event);
    // the window system delivers the second press of a double click as a double-click event
    connect(canvas_chart, &QCustomPlot::mouseDoubleClick, this, &MyMainWindow::button_press_event);
    connect(canvas_chart, &QCustomPlot::mouseMove, this, &MyMainWindow::mouse_move);
}

void MyMainWindow::line_init() {
    ChartCanvas* c = canvas_chart;
    c->clearGraphs();
    c->clearItems();
    c->legend->clearItems();
    // a new plot area: plain number axes, no titles, no grid lines
    for (QCPAxis* axis : {c->xAxis, c->yAxis}) {
        axis->setTicker(QSharedPointer<QCPAxisTicker>(new QCPAxisTicker));
        axis->setTickLabelRotation(0);
        axis->setLabel(QString());
        axis->grid()->setVisible(false);
        axis->setRange(0, 1);
    }
    ax_chart = c->axisRect();
    fig_chart = c->plotLayout();
    make_lines();
    for (QCPItemText** flag : {&flag_text, &flag_info}) {
        auto* t = new QCPItemText(c);
        t->setClipToAxisRect(false);
        t->setColor(Qt::red);
        QFont f = t->font();
        f.setPointSizeF(8);
        t->setFont(f);
        t->position->setType(QCPItemPosition::ptPlotCoords);
        t->position->setCoords(0, 0);
        t->setText(QString());
        *flag = t;
    }
    flag_text->setPositionAlignment(Qt::AlignHCenter | Qt::AlignBottom);
    flag_info->setPositionAlignment(Qt::AlignRight | Qt::AlignBottom);
    drawn_ = DrawnLines{};  // new lines hold nothing
    band_lines_ = {};       // the band's edges went with the old lines
    c->legend->setVisible(false);
    c->draw();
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
    // a population of nobody has no shares: its values stand as they are
    const bool normalised = chk_normlized->isChecked() && state.total_num != 0;
    const bool dates = chk_date->isChecked();
    const ModelState& s = state;
    const double start = date_x(date_picker->date());
    const auto x_of = [this](int day) { return x_of_day(day); };
    const std::vector<Curve> compartments = curves(Curves::compartments);
    const bool increase_on = chk_wolf_increased->isChecked();
    constexpr size_t increase_slot = 6;  // of top, first and last: I', the source of ΔI
    const auto source = [&](size_t k) -> const QVector<double>& {
        return k == increase_slot ? s.wolf_num_list2 : *compartments[k].series;
    };

    // A run that only grew since the last update is appended to; anything else is drawn anew.
    const int n = s.day_list.size();
    std::vector<double> key = {double(normalised),    double(dates), start,
                               double(true_wolf_num), s.total_num,   double(increase_on),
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

    day_list2.resize(n);
    for (int i = from; i < n; ++i) day_list2[i] = x_of(s.day_list[i]);

    double y_max = 0;
    for (size_t k = 0; k < compartments.size(); ++k) {
        const Curve& c = compartments[k];
        const bool on = c.box->isChecked();
        if (on) {
            give_points(c.line, day_list2, 0, *c.series, from, normalised ? s.total_num : 1);
            drawn_.top[k] = raised(from == 0 ? 0 : drawn_.top[k], *c.series, from);
            y_max = std::max(y_max, drawn_.top[k]);
        }
        c.line->setName(on ? c.symbol : "");
        c.line->setVisible(on);
    }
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
    line_wolf_increase->setName(increase_on ? "ΔI" : "");
    line_wolf_increase->setVisible(increase_on);

    // Observed lines change only with the observed data or their options.
    double y_max2 = 0;
    const int observed_days = s.con_num_list.size();
    if (observed_days > 0) {
        const std::vector<Curve> observed = curves(Curves::observed);
        std::vector<double> observed_key = {double(dates), start, double(s.revision)};
        for (const Curve& c : observed)
            observed_key.insert(observed_key.end(),
                                {double(c.box->isChecked()),
                                 double(quintptr(c.series->constData())), double(c.series->size()),
                                 c.series->value(0), c.series->value(c.series->size() - 1)});
        if (!same(observed_key, drawn_.observed_key)) {
            drawn_.observed_key = observed_key;
            QVector<double> observed_x(observed_days);
            for (int k = 0; k < observed_days; ++k) observed_x[k] = x_of(k);
            drawn_.observed_top = 0;
            for (const Curve& c : observed) {
                const bool on = c.box->isChecked();
                const int offset = c.line == line_wolf2_increase ? 1 : 0;
                if (on) {
                    give_points(c.line, observed_x, offset, *c.series, 0);
                    drawn_.observed_top = raised(drawn_.observed_top, *c.series, 0);
                }
                c.line->setName(on ? c.symbol : "");
                c.line->setVisible(on);
            }
        }
        y_max2 = drawn_.observed_top;
    }

    double top, x_end;
    if (chk_range_choose->isChecked() || observed_days == 0) {
        top = chk_range_choose->isChecked() ? y_max : std::max(y_max, y_max2);
        x_end = day_list2.last();
    } else {
        top = std::max(y_max, y_max2);
        x_end = day_list2.size() > observed_days ? day_list2.last() : x_of(observed_days - 1);
    }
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
    canvas_chart->yAxis->setRange(std::min(0.0, y_top), std::max(0.0, y_top));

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
    rebuild_legend();
    canvas_chart->reset_views();
    canvas_chart->draw();
}

void MyMainWindow::rebuild_legend() {
    QCPLegend* legend = canvas_chart->legend;
    // an entry shows its line's label as it is when drawn: entries change only with the lines
    // that have a label; the forecast bands come last
    std::vector<QCPGraph*> labelled;
    for (const Curve& c : curves(Curves::all))
        if (!c.line->name().isEmpty()) labelled.push_back(c.line);
    for (QCPGraph* g : band_lines_)
        if (g && !g->name().isEmpty()) labelled.push_back(g);
    bool same_entries = legend->itemCount() == int(labelled.size());
    for (int i = 0; same_entries && i < legend->itemCount(); ++i) {
        auto* item = qobject_cast<QCPPlottableLegendItem*>(legend->item(i));
        same_entries = item && item->plottable() == labelled[size_t(i)];
    }
    if (!same_entries) {
        legend->clearItems();
        for (QCPGraph* g : labelled) g->addToLegend(legend);
    }
    legend->setVisible(legend->itemCount() > 0);
    // where the legend covers the least is found when the chart is painted, at most once a
    // display frame, for the ranges of this update
    const QCPRange x = canvas_chart->xAxis->range(), y = canvas_chart->yAxis->range();
    legend_view_ = {x.lower, x.upper, y.lower, y.upper};
    legend_place_due_ = legend->itemCount() > 0;
}

void MyMainWindow::place_legend() {
    if (!legend_place_due_) return;
    legend_place_due_ = false;
    QCPLegend* legend = canvas_chart->legend;
    // the readout's cursor line follows the mouse: the legend does not flee from it
    // everything drawn, as shares of the plot area, y down: lines, markers and the bands
    DrawnShapes shapes;
    const QCPRange xr(legend_view_[0], legend_view_[1]), yr(legend_view_[2], legend_view_[3]);
    const auto share = [&](const QCPGraphData& p) {
        return QPointF((p.key - xr.lower) / xr.size(), (yr.upper - p.value) / yr.size());
    };
    for (const Curve& c : curves(Curves::data)) {
        const QCPGraph* g = c.line;
        if (!g->visible()) continue;
        const int n = g->data()->size();
        const int stride = std::max(1, n / 500);  // enough points to judge crowding
        QVector<QPointF> drawn;
        for (int i = 0; i < n; i += stride) drawn << share(*(g->data()->constBegin() + i));
        if (n > 0 && (n - 1) % stride != 0) drawn << share(*(g->data()->constEnd() - 1));
        if (g->lineStyle() != QCPGraph::lsNone) shapes.lines << drawn;
        if (g->scatterStyle().shape() != QCPScatterStyle::ssNone) shapes.markers << drawn;
    }
    for (size_t k = 0; k + 1 < band_lines_.size(); k += 2) {
        const QCPGraph *lower = band_lines_[k], *upper = band_lines_[k + 1];
        if (!lower || !upper || !upper->visible()) continue;
        // its area, and its edges, drawn as lines: a narrow band is two lines
        DrawnShapes::Band band;
        QVector<QPointF> lows, highs;
        const int n = std::min(lower->data()->size(), upper->data()->size());
        const int stride = std::max(1, n / 500);
        for (int i = 0; i < n; i += stride) {
            lows << share(*(lower->data()->constBegin() + i));
            highs << share(*(upper->data()->constBegin() + i));
            band.x << lows.last().x();
            band.top << highs.last().y();
            band.bottom << lows.last().y();
        }
        shapes.bands << band;
        shapes.lines << lows << highs;
    }
    const QSize area = ax_chart->rect().isEmpty() ? canvas_chart->size() : ax_chart->rect().size();
    const QSize hint = legend->minimumOuterSizeHint();
    const QSizeF size(double(hint.width()) / std::max(1, area.width()),
                      double(hint.height()) / std::max(1, area.height()));
    const LegendChoice choice = best_legend_place(shapes, size, 0.02);
    ax_chart->insetLayout()->setInsetAlignment(0, legend_alignments().value(choice.place));
    // where every place covers data, the data show through
    legend->setBrush(choice.covered > 0 ? QColor(255, 255, 255, 170) : QColor(Qt::white));
}

void MyMainWindow::auto_update() {
    if (!state.is_stop) return info_("Auto update");
    chart_update();
    end_check();
}

void MyMainWindow::chart_date_convert() {
    if (!chk_date->isChecked()) line_init();
    chart_update();
}

void MyMainWindow::seir_show() {
    graphicsView->setStyleSheet("border-image: url(:/pic/SEIR_equation.png);");
    if (!show_chart) {
        show_chart = true;
        graphicsView->hide();
        fig_btn_chart->show();
        canvas_chart->show();
    } else {
        show_chart = false;
        graphicsView->show();
        fig_btn_chart->hide();
        canvas_chart->hide();
    }
}
