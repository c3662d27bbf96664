#include <qcustomplot.h>
#include <QtTest>
#include <cmath>
#include <cstring>

#include "chart/chart_canvas.h"
#include "chart/date_axis.h"
#include "chart/figure_options.h"
#include "chart/legend_place.h"
#include "chart/line_detail.h"
#include "chart/line_style.h"
#include "chart/marker_graph.h"
#include "chart/nav_toolbar.h"
#include "common/layout_check.h"
#include "common/shown_window.h"
#include "common/text_format.h"
#include "common/window_fixture.h"
#include "model/end_search.h"
#include "window/frame_pacer.h"

namespace {

QVector<double> xs(QCPGraph* g) {
    QVector<double> out;
    for (auto it = g->data()->constBegin(); it != g->data()->constEnd(); ++it) out << it->key;
    return out;
}

QVector<double> ys(QCPGraph* g) {
    QVector<double> out;
    for (auto it = g->data()->constBegin(); it != g->data()->constEnd(); ++it) out << it->value;
    return out;
}

// Each pixel column's lowest and highest value of a line, NaN left out, and whether the column
// holds a NaN: what a painter draws of it there. Points of x exactly at an edge belong to the
// column on the right; the last column holds its right edge.
struct Columns {
    QVector<double> low, high;
    QVector<bool> nan, any;
};
Columns columns_of(const QVector<double>& x, const QVector<double>& y, const QCPRange& view,
                   int columns) {
    Columns c{QVector<double>(columns, 1e300), QVector<double>(columns, -1e300),
              QVector<bool>(columns, false), QVector<bool>(columns, false)};
    const double width = view.size() / columns;
    for (int i = 0; i < x.size(); ++i) {
        if (x[i] < view.lower || x[i] > view.upper) continue;
        const int k = std::min(columns - 1, int((x[i] - view.lower) / width));
        c.any[k] = true;
        if (std::isnan(y[i])) {
            c.nan[k] = true;
            continue;
        }
        c.low[k] = std::min(c.low[k], y[i]);
        c.high[k] = std::max(c.high[k], y[i]);
    }
    return c;
}

}  // namespace

class TestChart : public QObject {
    Q_OBJECT

  private slots:
    void legend_takes_the_emptiest_place();
    void legend_weighs_lines_and_bands();
    void date_resolutions_data();
    void date_resolutions();
    void readout_days_data();
    void readout_days();

    void after_a_reset();
    void no_line_ticked();
    void observed_against_simulated();
    void normalised_with_observed_data();
    void cumulative_drawn_as_i_and_increases();
    void date_axis();
    void log_scale_y_data();
    void log_scale_y();
    void legend_follows_a_drag();
    void tick_labels_never_run_together_data();
    void tick_labels_never_run_together();
    void panel_states();
    void option_changes_during_a_run();
    void lines_take_each_new_day_data();
    void lines_take_each_new_day();
    void lines_look_as_specified();
    void markers_look_as_when_each_is_drawn_data();
    void markers_look_as_when_each_is_drawn();

    void readout_worked_example();
    void readout_from_the_cursor_data();
    void readout_from_the_cursor();
    void readout_on_the_date_axis();
    void double_press_timing();
    void hint_and_tips();

    void end_marker_worked_example();
    void end_marker_text_stays_off_the_axis();
    void end_marker_delays_data();
    void end_marker_delays();
    void end_marker_refused_during_a_run();

    void daily_parameter_table();
    void long_table_holds_the_rows_in_view();

    void toolbar_views_and_tools();
    void cursor_position_shows_whole();
    void dates_stay_inside_the_canvas();
    void toolbar_saves_images();
    void figure_options_and_margins();
    void figure_options_name_the_lines_data();
    void figure_options_name_the_lines();
    void redraws_are_limited_to_display_frames();
    void line_detail_draws_as_the_whole_line_data();
    void line_detail_draws_as_the_whole_line();
    void long_lines_hold_the_detail_of_the_view();
};

// ---- plain core ----

void TestChart::legend_takes_the_emptiest_place() {
    const QSizeF size(0.3, 0.3);
    // data crowd the upper right and the upper left: the lower left is the first empty place
    QVector<QPointF> points;
    for (int i = 0; i < 20; ++i) points << QPointF(0.9, 0.1 + i * 0.005) << QPointF(0.1, 0.1);
    QCOMPARE(best_legend_place(points, size, 0.02), LegendPlace::lower_left);
    QCOMPARE(best_legend_place(QVector<QPointF>{}, size, 0.02), LegendPlace::upper_right);
    // every place crowded: the fewest points win, the earlier place a tie
    const QVector<QPair<LegendPlace, int>> crowd = {
        {LegendPlace::upper_right, 3},  {LegendPlace::upper_left, 3},
        {LegendPlace::lower_left, 2},   {LegendPlace::lower_right, 1},
        {LegendPlace::center_left, 1},  {LegendPlace::center_right, 2},
        {LegendPlace::lower_center, 2}, {LegendPlace::upper_center, 2}};
    QVector<QPointF> all;
    for (const auto& [place, count] : crowd)
        for (int k = 0; k < count; ++k) all << legend_rect(place, size, 0.02).center();
    QCOMPARE(best_legend_place(all, size, 0.02), LegendPlace::lower_right);
    const QRectF r = legend_rect(LegendPlace::lower_center, size, 0.02);
    QVERIFY(std::fabs(r.left() - 0.35) < 1e-12 && std::fabs(r.bottom() - 0.98) < 1e-12);
}

// Lines count where they run, not only at their points; bands count by their area.
void TestChart::legend_weighs_lines_and_bands() {
    const QSizeF size(0.3, 0.3);
    // a straight line from the lower left to the upper right corner, two points only: it
    // crosses the upper right and lower left places; the first free place is the upper left
    DrawnShapes diagonal;
    diagonal.lines << QVector<QPointF>{{0, 1}, {1, 0}};
    const LegendChoice d = best_legend_place(diagonal, size, 0.02);
    QCOMPARE(d.place, LegendPlace::upper_left);
    QCOMPARE(d.covered, 0.0);
    // its length inside the upper right place, by hand: the diagonal x + y = 1 crosses the
    // square [0.68, 0.98] x [0.02, 0.32] from (0.68, 0.32) to (0.98, 0.02)
    const double inside = covered(legend_rect(LegendPlace::upper_right, size, 0.02), diagonal);
    QVERIFY(std::fabs(inside - 0.3 * std::sqrt(2.0)) < 1e-12);
    // a band over the whole upper half and the lower left: the lower right is left
    DrawnShapes band;
    band.bands << DrawnShapes::Band{{0, 1}, {0, 0}, {0.5, 0.5}};
    band.bands << DrawnShapes::Band{{0, 0.5}, {0.5, 0.5}, {1, 1}};
    QCOMPARE(best_legend_place(band, size, 0.02).place, LegendPlace::lower_right);
    // its area inside the upper right place: 0.3 wide, from 0.02 down to 0.32, all band
    QVERIFY(std::fabs(covered(legend_rect(LegendPlace::upper_right, size, 0.02), band) -
                      10 * 0.3 * 0.3) < 1e-12);
    // a band everywhere: every place covers some, the least is reported
    DrawnShapes full;
    full.bands << DrawnShapes::Band{{0, 1}, {0, 0}, {1, 1}};
    QVERIFY(best_legend_place(full, size, 0.02).covered > 0);
}

void TestChart::date_resolutions_data() {
    QTest::addColumn<double>("span_days");
    QTest::addColumn<QString>("label");  // of 2020-03-16 13:45:30
    QTest::newRow("years") << 3000.0 << "2020";
    QTest::newRow("months") << 400.0 << "2020-03";
    QTest::newRow("days") << 122.0 << "2020-03-16";
    QTest::newRow("hours") << 2.0 << "03-16 13";
    QTest::newRow("minutes") << 0.02 << "16 13:45";
    QTest::newRow("seconds") << 0.001 << "13:45:30";
}

void TestChart::date_resolutions() {
    QFETCH(double, span_days);
    QFETCH(QString, label);
    const double x = date_x(QDate(2020, 3, 16)) + 13 * 3600 + 45 * 60 + 30;
    QCOMPARE(date_label(x, date_resolution(span_days * 86400)), label);
}

void TestChart::readout_days_data() {
    QTest::addColumn<QString>("label");
    QTest::addColumn<int>("day");
    QTest::newRow("day resolution") << "2020-01-21" << 2;
    QTest::newRow("hour resolution") << "01-24 13" << 5;
    QTest::newRow("year") << "2020" << 0;
    QTest::newRow("month") << "2020-03" << 0;
    QTest::newRow("minute") << "21 13:45" << 0;
    QTest::newRow("second") << "13:45:30" << 0;
    QTest::newRow("before the start") << "2020-01-10" << -9;
}

void TestChart::readout_days() {
    QFETCH(QString, label);
    QFETCH(int, day);
    QCOMPARE(readout_day(label, QDate(2020, 1, 19)), day);
}

// ---- the chart panel ----

void TestChart::after_a_reset() {
    WindowFixture f;
    for (QCPGraph* g : {f->line_dog, f->line_wolf, f->line_lion, f->line_die}) {
        QCOMPARE(xs(g), QVector<double>{0});
        QVERIFY(g->visible());
    }
    QCOMPARE(ys(f->line_dog), QVector<double>{10});
    QVERIFY(!f->line_sheep->visible() && !f->line_remove->visible());
    QCOMPARE(f->canvas_chart->xAxis->range(), QCPRange(0, 2));
    QCOMPARE(f->canvas_chart->yAxis->range(), QCPRange(0, 12));
    QCOMPARE(legend_texts(*f.w), (QStringList{"E", "I", "H", "D"}));
    QCOMPARE(f->canvas_chart->graphCount(), 12);
}

void TestChart::no_line_ticked() {
    WindowFixture f;
    for (QCheckBox* b : {f->chk_dog, f->chk_wolf, f->chk_lion, f->chk_die}) b->setChecked(false);
    for (QCPGraph* g : {f->line_sheep, f->line_dog, f->line_wolf, f->line_remove, f->line_lion,
                        f->line_die, f->line_wolf_increase})
        QVERIFY(!g->visible());
    QVERIFY(legend_texts(*f.w).isEmpty());
    QVERIFY(!f->canvas_chart->legend->visible());
    // a range of zero height is shown as 0 to 1
    QCOMPARE(f->canvas_chart->yAxis->range(), QCPRange(0, 1));
}

void TestChart::observed_against_simulated() {
    WindowFixture f;
    f.run("30");
    f->state.con_num_list.fill(50, 40);
    f->state.con_num_list[39] = 4000;
    f->state.cure_num_list.fill(5, 40);
    f->state.death_num_list.fill(1, 40);
    f->state.con_increase_list.fill(0, 39);
    f->chk_wolf_target->setChecked(true);
    QCOMPARE(f->canvas_chart->xAxis->range(), QCPRange(0, 41));
    QCOMPARE(f->canvas_chart->yAxis->range().upper, 1.2 * 4000);
    QCOMPARE(xs(f->line_wolf2).size(), 40);
    QVERIFY(f->line_wolf2->visible() && !f->line_lion2->visible());
    QCOMPARE(legend_texts(*f.w), (QStringList{"E", "I", "H", "D", "I."}));
    f->chk_range_choose->setChecked(true);
    QCOMPARE(f->canvas_chart->xAxis->range(), QCPRange(0, 32));
    double simulated_max = 0;  // of the ticked E, I, H, D
    for (const auto* series : {&f->state.dog_num_list, &f->state.wolf_num_list,
                               &f->state.lion_num_list, &f->state.die_num_list})
        for (double v : *series) simulated_max = std::max(simulated_max, v);
    QCOMPARE(f->canvas_chart->yAxis->range().upper, 1.2 * simulated_max);
    f->chk_wolf_imort_increased->setChecked(true);
    QCOMPARE(xs(f->line_wolf2_increase).first(), 1.0);
    QCOMPARE(xs(f->line_wolf2_increase).size(), 39);
}

void TestChart::normalised_with_observed_data() {
    WindowFixture f;
    f.run("20");
    f->state.con_num_list = {10, 20, 30};
    f->state.cure_num_list = {0, 1, 2};
    f->state.death_num_list = {0, 0, 1};
    f->state.con_increase_list = {10, 10};
    f->chk_wolf_target->setChecked(true);
    f->chk_normlized->setChecked(true);
    QCOMPARE(f->canvas_chart->yAxis->range(), QCPRange(0, 1));
    for (double y : ys(f->line_dog)) QVERIFY(y >= 0 && y <= 1);
    QCOMPARE(ys(f->line_dog).first(), 10 / 10000.0);
    QCOMPARE(ys(f->line_wolf2), (QVector<double>{10, 20, 30}));  // observed stay in persons
}

void TestChart::cumulative_drawn_as_i_and_increases() {
    WindowFixture f;
    f->chk_wolf_increased->setChecked(true);
    QVERIFY(xs(f->line_wolf_increase).isEmpty());  // day 0: no increase yet
    QCOMPARE(f->canvas_chart->yAxis->range(), QCPRange(0, 12));
    f.run("3");
    f->btn_wolf_change->click();
    QCOMPARE(ys(f->line_wolf), f->state.wolf_num_list2);
    // the legend names what is drawn: I' = I + H + D
    QVERIFY(legend_texts(*f.w).contains("I'") && !legend_texts(*f.w).contains("I"));
    QCOMPARE(xs(f->line_wolf_increase), (QVector<double>{1, 2, 3}));
    QCOMPARE(f->wolf_increase_list.size(), 3);
    QCOMPARE(f->wolf_increase_list[0], f->state.wolf_num_list2[1] - f->state.wolf_num_list2[0]);
    QVERIFY(legend_texts(*f.w).contains("ΔI"));
    f->btn_wolf_change->click();
    QVERIFY(legend_texts(*f.w).contains("I") && !legend_texts(*f.w).contains("I'"));
}

void TestChart::date_axis() {
    WindowFixture f;
    f.run("10");
    f->chk_date->setChecked(true);
    const double start = date_x(QDate(2020, 1, 19));
    QCOMPARE(xs(f->line_dog).first(), start);
    QCOMPARE(xs(f->line_dog).last(), start + 10 * 86400.0);
    QCOMPARE(f->canvas_chart->xAxis->range(), QCPRange(start, start + 12 * 86400.0));
    QCOMPARE(f->canvas_chart->xAxis->tickLabelRotation(), -30.0);
    QCOMPARE(f->canvas_chart->margin_shares().bottom(), 0.2);
    f->date_picker->setDate(QDate(2020, 2, 1));
    QCOMPARE(xs(f->line_dog).first(), date_x(QDate(2020, 2, 1)));
    f->chk_date->setChecked(false);
    QCOMPARE(f->canvas_chart->xAxis->range(), QCPRange(0, 12));
    QCOMPARE(f->canvas_chart->xAxis->tickLabelRotation(), 0.0);
    QCOMPARE(f->canvas_chart->margin_shares().bottom(), 0.2);  // stays for good
}

void TestChart::log_scale_y_data() {
    QTest::addColumn<bool>("shares");
    QTest::addColumn<double>("least");  // the lower end of the log axis
    QTest::newRow("persons") << false << 0.1;
    QTest::newRow("shares of the population") << true << 1e-6;
}

// The box turns the value axis logarithmic, its lower end above zero, and back; the lines keep
// their points, zeros among them; the box holds through runs and resets.
void TestChart::log_scale_y() {
    QFETCH(bool, shares);
    QFETCH(double, least);
    WindowFixture f;
    f.run("60");
    f->chk_normlized->setChecked(shares);
    QCPAxis* y = f->canvas_chart->yAxis;
    const QCPRange linear = y->range();
    QCOMPARE(linear.lower, 0.0);
    QCOMPARE(y->scaleType(), QCPAxis::stLinear);
    const QVector<QCPGraph*> lines = {f->line_dog, f->line_wolf, f->line_lion, f->line_die};
    QVector<QVector<double>> drawn;
    for (QCPGraph* g : lines) drawn << ys(g);
    QCOMPARE(drawn[3].first(), 0.0);  // D on day 0: nothing a log axis can show
    f->chk_log_y->setChecked(true);
    QCOMPARE(y->scaleType(), QCPAxis::stLogarithmic);
    QVERIFY(y->ticker().dynamicCast<QCPAxisTickerLog>());
    QCOMPARE(y->range(), QCPRange(least, linear.upper));
    for (int k = 0; k < lines.size(); ++k) QCOMPARE(ys(lines[k]), drawn[k]);
    f.run("5");
    QCOMPARE(y->scaleType(), QCPAxis::stLogarithmic);
    QCOMPARE(y->range().lower, least);
    QCOMPARE(xs(f->line_dog).size(), 66);
    f->btn_reset->click();
    QCOMPARE(y->scaleType(), QCPAxis::stLogarithmic);
    QVERIFY(y->ticker().dynamicCast<QCPAxisTickerLog>());
    QCOMPARE(y->range().lower, least);
    f.run("60");
    f->chk_log_y->setChecked(false);
    QCOMPARE(y->scaleType(), QCPAxis::stLinear);
    QVERIFY(!y->ticker().dynamicCast<QCPAxisTickerLog>());
    QCOMPARE(y->range(), linear);
}

// A press on the legend and a drag move it by the drag, as real mouse events bring them; it
// stays there through the chart's updates until a reset; a double click on it is no readout,
// on the plot area the readout as ever.
void TestChart::legend_follows_a_drag() {
    ShownWindow f;
    QVERIFY(QTest::qWaitForWindowExposed(f.w.get()));
    f.run("30");
    f.show_chart();
    QCPLegend* legend = f->canvas_chart->legend;
    const QRect area = f->ax_chart->rect();
    const QRect start = legend->outerRect();
    QVERIFY(legend->visible() && area.contains(start));
    // half way to the middle of the plot area: the whole way lies inside it
    const QPoint from = start.center();
    const QPoint by = (area.center() - from) / 2;
    QVERIFY(by.manhattanLength() > 40);
    f.clock->t += 10;
    QTest::mousePress(f->canvas_chart, Qt::LeftButton, {}, from);
    QTest::mouseMove(f->canvas_chart, from + by);
    QTest::mouseRelease(f->canvas_chart, Qt::LeftButton, {}, from + by);
    f->canvas_chart->replot();
    const QRect moved = legend->outerRect();
    QVERIFY2((moved.topLeft() - (start.topLeft() + by)).manhattanLength() <= 2,
             qPrintable(QString("from %1,%2 by %3,%4 to %5,%6")
                            .arg(start.x())
                            .arg(start.y())
                            .arg(by.x())
                            .arg(by.y())
                            .arg(moved.x())
                            .arg(moved.y())));
    QVERIFY(std::abs(moved.width() - start.width()) <= 1);
    QVERIFY(!f->data_pick);
    // where it was put, as a share of the plot area, whose pixels the tick labels may shift
    QCPLayoutInset* inset = f->ax_chart->insetLayout();
    QCOMPARE(inset->insetPlacement(0), QCPLayoutInset::ipFree);
    const QRectF placed = inset->insetRect(0);
    f.run("5");
    f->canvas_chart->replot();
    QCOMPARE(inset->insetPlacement(0), QCPLayoutInset::ipFree);
    QCOMPARE(inset->insetRect(0), placed);
    const QRect now = inset->rect();  // the shares are of the inset layout's rect
    const QPoint expected(now.left() + int(now.width() * placed.left()),
                          now.top() + int(now.height() * placed.top()));
    QVERIFY((legend->outerRect().topLeft() - expected).manhattanLength() <= 2);
    f.clock->t += 10;
    f.double_click(legend->outerRect().center());
    QVERIFY(!f->data_pick);
    QCOMPARE(inset->insetRect(0), placed);
    QPoint empty = area.center();
    for (const QPoint& corner :
         {area.topLeft() + QPoint(8, 8), area.topRight() + QPoint(-8, 8),
          area.bottomLeft() + QPoint(8, -8), area.bottomRight() + QPoint(-8, -8)})
        if (!legend->outerRect().contains(corner)) empty = corner;
    QVERIFY(!legend->outerRect().contains(empty));
    f.clock->t += 10;
    f.double_click(empty);
    QVERIFY(f->data_pick);
    f->btn_reset->click();
    f->canvas_chart->replot();
    QCOMPARE(inset->insetPlacement(0), QCPLayoutInset::ipBorderAligned);
    QVERIFY(!f->canvas_chart->legend_placed());
}

void TestChart::tick_labels_never_run_together_data() {
    QTest::addColumn<double>("upper");
    QTest::addColumn<int>("width");
    QTest::newRow("60 days") << 60.0 << 0;
    QTest::newRow("1000 days") << 1000.0 << 0;
    QTest::newRow("200000 days") << 200000.0 << 0;
    QTest::newRow("200000 days, a narrow chart") << 200000.0 << 220;
    QTest::newRow("3 million days") << 3e6 << 0;
    QTest::newRow("123456789 days, a narrow chart") << 123456789.0 << 220;
}

// The day axis's labels stand apart, however long they are and however narrow the chart:
// between two ticks there is room for half of each label.
void TestChart::tick_labels_never_run_together() {
    QFETCH(double, upper);
    QFETCH(int, width);
    ShownWindow f;
    QVERIFY(QTest::qWaitForWindowExposed(f.w.get()));
    f.run("3");
    f.show_chart();
    if (width > 0) f->canvas_chart->setFixedWidth(width);
    QCoreApplication::processEvents();
    QCPAxis* x = f->canvas_chart->xAxis;
    x->setRange(0, upper);
    f->canvas_chart->replot();
    const QVector<double> ticks = x->tickVector();
    const QVector<QString> labels = x->tickVectorLabels();
    QVERIFY2(ticks.size() >= 2, qPrintable(QString::number(ticks.size())));
    const QFontMetrics m(x->tickLabelFont());
    for (int k = 1; k < ticks.size(); ++k) {
        const double gap = x->coordToPixel(ticks[k]) - x->coordToPixel(ticks[k - 1]);
        const double need =
            (m.horizontalAdvance(labels[k]) + m.horizontalAdvance(labels[k - 1])) / 2.0;
        QVERIFY2(gap > need, qPrintable(labels[k - 1] + " " + labels[k]));
    }
}

void TestChart::panel_states() {
    ShownWindow f;
    QVERIFY(f->show_chart && f->graphicsView->isVisible() && !f->canvas_chart->isVisible());
    f->btn_seir_show->click();
    QVERIFY(!f->show_chart && f->graphicsView->isVisible() && !f->canvas_chart->isVisible());
    QCOMPARE(f->graphicsView->styleSheet(), QString("border-image: url(:/pic/SEIR_equation.png);"));
    f->btn_seir_show->click();
    QVERIFY(f->show_chart && !f->graphicsView->isVisible() && f->canvas_chart->isVisible() &&
            f->fig_btn_chart->isVisible());
    f->btn_seir_show->click();
    QVERIFY(!f->show_chart && f->graphicsView->isVisible());
    // a step from day 0 forces the chart into view
    f.run("1");
    QVERIFY(f->show_chart && f->canvas_chart->isVisible());
}

void TestChart::option_changes_during_a_run() {
    WindowFixture f;
    QString said;
    int sheep_points = -1;
    connect(f->statusbar, &QStatusBar::messageChanged, f.w.get(), [&](const QString& m) {
        if (said.isEmpty() && m.startsWith("Day:2 - ")) {
            f->chk_sheep->setChecked(true);
            f->chk_end_dog->setChecked(true);
            said = f.status();
            sheep_points = xs(f->line_sheep).size();
        }
    });
    f.run("5");
    QVERIFY2(said.endsWith(") 返易感人数:0.000 / 正在运行,改动在下次重画时生效 / "
                           "正在运行,特征标志在结束后检查"),
             qPrintable(said));
    QCOMPARE(sheep_points, 0);              // not drawn in the middle of a day
    QCOMPARE(xs(f->line_sheep).size(), 6);  // drawn by the chart updates that followed
    QVERIFY(f->line_sheep->visible());
}

namespace {
// What the chart shows: each shown line's label and points, the ranges, the x values.
QStringList drawn(MyMainWindow& w) {
    QStringList out;
    for (int i = 0; i < w.canvas_chart->graphCount(); ++i) {
        const QCPGraph* g = w.canvas_chart->graph(i);
        if (!g->visible()) continue;
        QStringList points;
        for (const QCPGraphData& p : *g->data())
            points << QString::number(p.key, 'g', 17) + ":" + QString::number(p.value, 'g', 17);
        out << g->name() + " " + points.join(' ');
    }
    const auto range = [](const QCPRange& r) {
        return QString::number(r.lower, 'g', 17) + ".." + QString::number(r.upper, 'g', 17);
    };
    out << range(w.canvas_chart->xAxis->range()) + " " + range(w.canvas_chart->yAxis->range());
    QStringList x;
    for (double v : w.day_list2) x << QString::number(v, 'g', 17);
    out << x.join(' ') << legend_texts(w).join(' ');
    if (w.chk_wolf_increased->isChecked()) {
        QStringList d;
        for (double v : w.wolf_increase_list) d << QString::number(v, 'g', 17);
        out << d.join(' ');
    }
    return out;
}
}  // namespace

// The chart updates of a run add each day's points to the lines; whatever happened before,
// the chart shows exactly what a chart drawn anew from the same state shows.
void TestChart::lines_take_each_new_day_data() {
    QTest::addColumn<QString>("steps");
    QTest::newRow("a run") << "run 60";
    QTest::newRow("every line, two runs") << "all; run 30; run 25";
    QTest::newRow("rollback, other rate, past the old end") << "run 40; back 10; see 0.3; run 15";
    QTest::newRow("reset, other rate, same length") << "run 30; reset; see 0.3; run 30";
    QTest::newRow("normalised between runs") << "run 20; norm; run 20";
    QTest::newRow("I' between runs") << "run 20; toggle; run 20";
    QTest::newRow("date axis") << "date; run 30; run 5";
    QTest::newRow("observed, simulation ranges") << "observed a; range; run 50";
    QTest::newRow("observed replaced, same size and ends") << "run 10; observed a; observed b";
    QTest::newRow("a box ticked during a run") << "sheep during; run 8";
}

void TestChart::lines_take_each_new_day() {
    QFETCH(QString, steps);
    WindowFixture f;
    QTemporaryDir dir;
    // two observed files with the same first and last rows
    for (const char* name : {"a", "b"}) {
        QString text = "确诊 治愈 死亡\n";
        for (int d = 0; d < 40; ++d) {
            const int middle = (d == 0 || d == 39) ? 0 : (name[0] == 'a' ? d : 2 * d);
            text += QString("%1 %2 %3\n").arg(10 + d * d + middle).arg(d).arg(d / 4);
        }
        QFile file(dir.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(text.toUtf8());
    }
    bool sheep_during = false;
    connect(f->statusbar, &QStatusBar::messageChanged, f.w.get(), [&](const QString& m) {
        if (sheep_during && m.startsWith("Day:3 - ")) {
            f->chk_sheep->setChecked(true);
            sheep_during = false;
        }
    });
    for (const QString& step : steps.split("; ")) {
        const QStringList w = step.split(' ');
        if (w[0] == "run") f.run(w[1]);
        if (w[0] == "back") {
            f->txt_sim_day->setText(w[1]);
            f->btn_back->click();
        }
        if (w[0] == "see") f.finish(f->txt_see, w[1]);
        if (w[0] == "reset") f->btn_reset->click();
        if (w[0] == "all")
            for (QCheckBox* b : {f->chk_sheep, f->chk_remove, f->chk_wolf_increased})
                b->setChecked(true);
        if (w[0] == "norm") f->chk_normlized->setChecked(true);
        if (w[0] == "toggle") f->btn_wolf_change->click();
        if (w[0] == "date") f->chk_date->setChecked(true);
        if (w[0] == "range") f->chk_range_choose->setChecked(true);
        if (w[0] == "sheep") sheep_during = true;
        if (w[0] == "observed") {
            f.dialogs->file_answers.push_back(dir.filePath(w[1]));
            f->btn_import->click();
            QCOMPARE(f->state.con_num_list.size(), 40);
        }
    }
    QVERIFY(f->chk_update->isChecked());
    const QStringList appended = drawn(*f.w);
    f->line_init();
    f->chart_update();
    QCOMPARE(appended, drawn(*f.w));
}

// A chart line that stamps its markers against the plotting component's own line that draws
// every one of them, on the same data at the same size: the pictures agree but for stray
// edge pixels, and the stamps are bounded by the pixels, not by the points.
void TestChart::markers_look_as_when_each_is_drawn_data() {
    QTest::addColumn<int>("points");
    QTest::addColumn<int>("marker");
    for (int points : {60, 2000, 20000})
        for (Marker m : {Marker::circle, Marker::x_cross, Marker::thin_diamond})
            QTest::addRow("%d points, %s", points, qUtf8Printable(marker_names()[int(m)]))
                << points << int(m);
}

void TestChart::markers_look_as_when_each_is_drawn() {
    QFETCH(int, points);
    QFETCH(int, marker);
    QImage pictures[2];
    int stamps = 0, plot_width = 0;
    for (int stamped = 0; stamped < 2; ++stamped) {
        QCustomPlot plot;
        plot.resize(500, 320);
        QCPGraph* g = stamped ? new MarkerGraph(plot.xAxis, plot.yAxis) : plot.addGraph();
        style_line(g, QColor("forestgreen"), Qt::SolidLine, 0.5, Marker(marker), 3);
        g->setAdaptiveSampling(true);
        // an outbreak's shape: a rise, a plateau that creeps, a slow fall
        QVector<double> x, y;
        for (int i = 0; i < points; ++i) {
            const double t = 12.0 * i / points;
            x << i;
            y << 1000 * (1 - std::exp(-t)) * std::exp(-t / 8) + 3 * std::sin(i * 0.01);
        }
        g->setData(x, y, true);
        plot.xAxis->setRange(0, points + 2);
        plot.yAxis->setRange(0, 1000);
        plot.replot();
        pictures[stamped] = plot.toPixmap().toImage().convertToFormat(QImage::Format_RGB32);
        if (stamped) stamps = static_cast<MarkerGraph*>(g)->stamps_drawn();
        plot_width = plot.axisRect()->width();
    }
    int inked = 0, differing = 0;
    for (int yy = 0; yy < pictures[0].height(); ++yy)
        for (int xx = 0; xx < pictures[0].width(); ++xx) {
            const QColor a = pictures[0].pixelColor(xx, yy), b = pictures[1].pixelColor(xx, yy);
            inked += a != QColor(Qt::white);
            const int d = std::max({std::abs(a.red() - b.red()), std::abs(a.green() - b.green()),
                                    std::abs(a.blue() - b.blue())});
            differing += d > 128;
        }
    QVERIFY(inked > 1000);
    QVERIFY2(differing * 50 <= inked, qPrintable(QString("%1 of %2").arg(differing).arg(inked)));
    QVERIFY2(stamps <= std::min(points, 12 * plot_width), qPrintable(QString::number(stamps)));
}

void TestChart::lines_look_as_specified() {
    WindowFixture f;
    struct Look {
        QCPGraph* line;
        const char* colour;
        QCPScatterStyle::ScatterShape shape;
        Qt::PenStyle style;
    };
    const Look looks[] = {
        {f->line_sheep, "yellowgreen", QCPScatterStyle::ssDisc, Qt::SolidLine},
        {f->line_dog, "orange", QCPScatterStyle::ssDisc, Qt::SolidLine},
        {f->line_wolf, "red", QCPScatterStyle::ssDisc, Qt::SolidLine},
        {f->line_remove, "darkgreen", QCPScatterStyle::ssDisc, Qt::SolidLine},
        {f->line_lion, "forestgreen", QCPScatterStyle::ssDisc, Qt::SolidLine},
        {f->line_die, "black", QCPScatterStyle::ssCross, Qt::SolidLine},
        {f->line_pick, "fuchsia", QCPScatterStyle::ssNone, Qt::SolidLine},
        {f->line_wolf2, "tomato", QCPScatterStyle::ssCustom, Qt::DashDotLine},
        {f->line_lion2, "limegreen", QCPScatterStyle::ssCustom, Qt::DashDotLine},
        {f->line_die2, "dimgray", QCPScatterStyle::ssCustom, Qt::DashDotLine},
        {f->line_wolf_increase, "lightcoral", QCPScatterStyle::ssTriangle, Qt::DashDotLine},
        {f->line_wolf2_increase, "lightsalmon", QCPScatterStyle::ssTriangle, Qt::DashDotLine}};
    for (int i = 0; i < 12; ++i) {
        const Look& l = looks[i];
        QCOMPARE(f->canvas_chart->graph(i), l.line);  // creation and drawing order
        QCOMPARE(l.line->pen().color(), QColor(l.colour));
        QCOMPARE(l.line->pen().style(), l.style);
        QCOMPARE(l.line->pen().widthF(), 0.5 * 96 / 72);
        QCOMPARE(l.line->scatterStyle().shape(), l.shape);
        if (l.shape != QCPScatterStyle::ssNone) QCOMPARE(l.line->scatterStyle().size(), 4.0);
    }
    QCOMPARE(f->flag_text->color(), QColor(Qt::red));
    QCOMPARE(f->flag_text->font().pointSizeF(), 8.0);
    QCOMPARE(f->flag_text->positionAlignment(), Qt::AlignHCenter | Qt::AlignBottom);
    QCOMPARE(f->flag_info->positionAlignment(), Qt::AlignRight | Qt::AlignBottom);
    QVERIFY(!f->flag_text->clipToAxisRect());
}

// ---- readout and tips ----

void TestChart::readout_worked_example() {
    WindowFixture f;
    f.run("3");
    f->pick_value_show(2, QDate());
    QCOMPARE(legend_texts(*f.w), (QStringList{"E(11.1)", "I(3.9)", "H(0.2)", "D(0.0)", "X(2)"}));
    QCOMPARE(xs(f->line_pick), (QVector<double>{2, 2}));
    QVERIFY(std::fabs(ys(f->line_pick)[1] - 1.2 * 12.316) < 0.01);
    f->pick_value_show(4, QDate());
    QCOMPARE(legend_texts(*f.w), (QStringList{"E(-)", "I(-)", "H(-)", "D(-)", "X(4)"}));
    QCOMPARE(ys(f->line_pick)[1], 0.0);
    f->chk_wolf_increased->setChecked(true);
    f->pick_value_show(2, QDate());
    QVERIFY(legend_texts(*f.w).contains("ΔI(2.1)"));
    f->pick_value_show(0, QDate());
    QVERIFY(legend_texts(*f.w).contains("ΔI(-)"));
    f->chk_wolf_target->setChecked(true);  // no observed data: the target lines read "-"
    f->chk_lion_target->setChecked(true);
    f->pick_value_show(1, QDate(2020, 1, 19));
    QCOMPARE(legend_texts(*f.w).mid(4),
             (QStringList{"X(2020-01-20)", "I.(-)", "H.(-)", "ΔI(2.0)"}));
}

void TestChart::readout_from_the_cursor_data() {
    QTest::addColumn<double>("x");
    QTest::addColumn<QString>("pick");
    QTest::newRow("2.4") << 2.4 << "X(2)";
    QTest::newRow("2.5 goes to the even day") << 2.5 << "X(2)";
    QTest::newRow("3.5 goes to the even day") << 3.5 << "X(4)";
}

void TestChart::readout_from_the_cursor() {
    QFETCH(double, x);
    QFETCH(QString, pick);
    ShownWindow f;
    f.run("3");
    f.show_chart();
    f->data_pick = true;
    // the pixel of an exact half may round either way; aim at the coordinate itself
    const QPoint p = f.pixel_at(x);
    const double at = f->canvas_chart->xAxis->pixelToCoord(p.x());
    f.move_to(p);
    const QString expected =
        std::fabs(at - x) < 1e-9 ? pick : QString("X(%1)").arg(int(std::nearbyint(at)));
    QCOMPARE(legend_texts(*f.w).last(), expected);
}

void TestChart::readout_on_the_date_axis() {
    ShownWindow f;
    f.run("10");
    f->chk_date->setChecked(true);
    f.show_chart();
    f->data_pick = true;
    const double afternoon = date_x(QDate(2020, 1, 21)) + 15 * 3600;
    f.move_to(f.pixel_at(afternoon));
    QCOMPARE(legend_texts(*f.w).last(), QString("X(2020-01-21)"));
    // zoomed out to months: every position reads as day 0
    f->canvas_chart->xAxis->setRange(date_x(QDate(2019, 1, 1)), date_x(QDate(2021, 1, 1)));
    f.move_to(f.pixel_at(afternoon));
    QCOMPARE(legend_texts(*f.w).last(), QString("X(2020-01-19)"));
}

void TestChart::double_press_timing() {
    ShownWindow f;
    f.show_chart();
    double& t = f.clock->t;
    t += 10;
    f.press();
    QVERIFY(!f->data_pick);
    t += 0.25;
    f.press();
    QVERIFY(f->data_pick);
    QCOMPARE(f.status(), QString("数据显示模式开启"));
    QCOMPARE(f.colour(), QString("color:red"));
    t += 0.2;
    f.press();
    QVERIFY(!f->data_pick);
    QCOMPARE(f.status(), QString("数据显示模式关闭"));
    t += 0.35;
    f.press();
    QVERIFY(!f->data_pick);
    // real double clicks, long after start-up: the first switches on, the next off
    t += 60;
    f.double_click(f->ax_chart->rect().center());
    QVERIFY(f->data_pick);
    QCOMPARE(f.status(), QString("数据显示模式开启"));
    t += 5;
    f.double_click(f->ax_chart->rect().center());
    QVERIFY(!f->data_pick);
    QCOMPARE(f.status(), QString("数据显示模式关闭"));
    // a press during a run does nothing and does not count as a first press
    f->state.is_stop = false;
    t += 0.1;
    f.press();
    f->state.is_stop = true;
    t += 0.25;
    f.press();
    QVERIFY(!f->data_pick);
}

void TestChart::hint_and_tips() {
    ShownWindow f;
    f.run("3");
    f.show_chart();
    const QPoint inside = f->ax_chart->rect().center();
    // the re-created pick line counts as shown: the first move gives the hint
    f.move_to(inside);
    QCOMPARE(f.status(), QString("双击画图区可切换数据显示模式"));
    QVERIFY(!f->line_pick->visible());
    f.clock->t += 3;
    f.move_to(inside);
    QCOMPARE(f.status(), QString("双击画图区可切换数据显示模式"));  // no tip within 4 s
    f.clock->t += 1.5;
    f.random->answers = {4};
    f.move_to(inside);
    QCOMPARE(f.status(), QString(" - 随机提示:不选中仿真时更新图表可以享受飞一般的仿真速度"));
    // readout on, then leaving the plot area: hint once, pick hidden, value labels kept
    f->data_pick = true;
    f.move_to(inside);
    QVERIFY(f->line_pick->visible());
    f.move_to(QPoint(2, 2));
    QCOMPARE(f.status(), QString("双击画图区可切换数据显示模式"));
    QVERIFY(!f->line_pick->visible());
    QVERIFY(legend_texts(*f.w).first().startsWith("E("));
    QVERIFY(f->data_pick);
    // nothing while a run is on
    f->state.is_stop = false;
    f->info("running");
    f.move_to(inside);
    QCOMPARE(f.status(), QString("running"));
    QVERIFY(!f->line_pick->visible());
    f->state.is_stop = true;
}

// ---- end-of-outbreak marker ----

namespace {
void load_example(MyMainWindow& w) {
    const QVector<double> cumulative = {10, 12, 16, 24, 34, 42, 48, 52, 55, 57, 58, 59};
    const QVector<double> infective = {0, 20, 50, 80, 70, 65, 58, 61, 55, 40, 30, 25};
    ModelState& s = w.state;
    s.day_cnt = 11;
    s.day_list.clear();
    for (int d = 0; d < 12; ++d) s.day_list << d;
    for (QVector<double>* series : s.value_series()) series->fill(0, 12);
    for (RunLengthSeries* series : s.rate_series()) series->fill(0, 12);
    s.wolf_num_list = infective;
    s.wolf_num_list2 = cumulative;
    for (int d = 0; d < 12; ++d) s.lion_num_list[d] = cumulative[d] - infective[d];
    s.remove_num_list = s.lion_num_list;
    w.chart_update();
}
}  // namespace

void TestChart::end_marker_worked_example() {
    WindowFixture f;
    load_example(*f.w);
    TraceLines trace;
    QCOMPARE(f->end_check(), 9);
    QCOMPARE(trace.lines,
             (QStringList{"find end_wolf_increase flag at pos 8  end_index:-1 val:2.000",
                          "find end_wolf flag at pos 8  end_index:9 val:55.000",
                          "end flag at pos 9 over_delay?:False"}));
    const double top = f->canvas_chart->yAxis->range().upper;
    QVERIFY(f->flag_text->visible() && f->flag_info->visible());
    QCOMPARE(f->flag_text->text(), QString("↓"));
    QCOMPARE(f->flag_text->position->coords(), QPointF(9, top));
    QCOMPARE(f->flag_info->text(), QString("9"));
    QCOMPARE(f->flag_info->position->coords(), QPointF(8, top));
    // on the date axis the text is the end day's date
    f->chk_date->setChecked(true);
    load_example(*f.w);
    f->end_check();
    QCOMPARE(f->flag_info->text(), QString("2020-01-28"));
    QCOMPARE(f->flag_text->position->coords().x(), date_x(QDate(2020, 1, 28)));
}

// A short run on a long axis: the end day's date, which ends at the day before the mark,
// would reach onto the y axis' labels; it starts right of the mark instead.
void TestChart::end_marker_text_stays_off_the_axis() {
    ShownWindow f;
    f.show_chart();
    f->chk_date->setChecked(true);
    load_example(*f.w);
    f->state.con_num_list = QVector<double>(400, 1);  // observed days stretch the axis
    f->state.cure_num_list = f->state.death_num_list = QVector<double>(400, 0);
    f->chart_update();
    QCOMPARE(f->end_check(), 9);
    f->canvas_chart->replot();
    const int left = f->ax_chart->left();
    QVERIFY2(f->flag_info->topLeft->pixelPosition().x() >= left,
             qPrintable(QString::number(f->flag_info->topLeft->pixelPosition().x())));
    QVERIFY(f->flag_info->topLeft->pixelPosition().x() >=
            f->canvas_chart->xAxis->coordToPixel(f->flag_text->position->coords().x()));
    // with room before the mark the text ends there, as usual
    f->state.con_num_list = f->state.cure_num_list = f->state.death_num_list = {};
    f->chart_update();
    f->end_check();
    QCOMPARE(f->flag_info->positionAlignment(), Qt::AlignRight | Qt::AlignBottom);
    // on an axis of a hundred thousand days the day before the mark is the mark's pixel: the
    // text still stands clear of the arrow
    f->chk_date->setChecked(false);
    load_example(*f.w);
    f->state.con_num_list = QVector<double>(100000, 1);
    f->state.cure_num_list = f->state.death_num_list = QVector<double>(100000, 0);
    f->chart_update();
    QCOMPARE(f->end_check(), 9);
    f->canvas_chart->replot();
    const QMargins pad = f->flag_info->padding();
    const double text_left = f->flag_info->topLeft->pixelPosition().x() + pad.left();
    const double text_right = f->flag_info->bottomRight->pixelPosition().x() - pad.right();
    const double arrow = f->canvas_chart->xAxis->coordToPixel(f->flag_text->position->coords().x());
    const double half = QFontMetrics(f->flag_text->font()).horizontalAdvance("↓") / 2.0;
    QVERIFY2(text_right <= arrow - half || text_left >= arrow + half,
             qPrintable(QString("text %1..%2, arrow %3±%4")
                            .arg(text_left)
                            .arg(text_right)
                            .arg(arrow)
                            .arg(half)));
}

void TestChart::end_marker_delays_data() {
    QTest::addColumn<bool>("latent");
    QTest::addColumn<QString>("delay");  // empty: the delay box stays clear
    QTest::addColumn<int>("end_index");
    QTest::addColumn<QString>("arrow");  // empty: hidden
    QTest::addColumn<QString>("text");   // empty: hidden
    QTest::newRow("delay 2") << false << "2" << 11 << "↓"
                             << "11";
    QTest::newRow("delay 20 overruns") << false << "20" << 11 << "→"
                                       << "";
    QTest::newRow("negative delay below day 1") << false << "-12" << 11 << "→"
                                                << "";
    QTest::newRow("negative delay to day 0 stays 0") << false << "-9.5" << 0 << "→"
                                                     << "";
    QTest::newRow("delay not a number counts as none") << false << "soon" << 9 << "↓"
                                                       << "9";
    QTest::newRow("latent never met") << true << "" << 9 << ""
                                      << "";
    QTest::newRow("latent never met, delay overruns") << true << "20" << 11 << "→"
                                                      << "";
}

void TestChart::end_marker_delays() {
    QFETCH(bool, latent);
    QFETCH(QString, delay);
    QFETCH(int, end_index);
    QFETCH(QString, arrow);
    QFETCH(QString, text);
    WindowFixture f;
    load_example(*f.w);
    if (latent) f->chk_end_dog->setChecked(true);
    if (!delay.isEmpty()) {
        f->txt_end_delay->setText(delay);
        f->chk_end_delay->setChecked(true);
    }
    TraceLines trace;
    QCOMPARE(f->end_check(), end_index == 0 ? 0 : end_index);
    QCOMPARE(f->flag_text->visible(), !arrow.isEmpty());
    QCOMPARE(f->flag_info->visible(), !text.isEmpty());
    if (!arrow.isEmpty()) QCOMPARE(f->flag_text->text(), arrow);
    if (!text.isEmpty()) QCOMPARE(f->flag_info->text(), text);
    if (!arrow.isEmpty()) QCOMPARE(f->flag_text->position->coords().x(), double(end_index));
}

void TestChart::end_marker_refused_during_a_run() {
    WindowFixture f;
    load_example(*f.w);
    f->chk_end_increase->setChecked(false);
    f->chk_end_wolf->setChecked(false);
    QCOMPARE(f->end_check(), -1);  // nothing ticked
    QVERIFY(!f->flag_text->visible() && !f->flag_info->visible());
    f->state.is_stop = false;
    f->info("x");
    emit f->txt_wolf_min->editingFinished();
    QCOMPARE(f.status(), QString("x / 正在运行,特征标志在结束后检查"));
    f->state.is_stop = true;
}

// ---- daily parameter table ----

namespace {
// What a cell of the table shows once its row is scrolled into view; null while it is empty.
QString shown_cell(QTableWidget* t, int row, int column) {
    t->scrollTo(t->model()->index(row, column));
    const QTableWidgetItem* item = t->item(row, column);
    return item ? item->text() : QString();
}

int cell_count(const QTableWidget* t) {
    int n = 0;
    for (int i = 0; i < t->rowCount(); ++i)
        for (int j = 0; j < t->columnCount(); ++j) n += t->item(i, j) != nullptr;
    return n;
}
}  // namespace

void TestChart::daily_parameter_table() {
    WindowFixture f;
    QTableWidget* t = f->table_var_sweep;
    // right after start: one row of six empty cells
    QCOMPARE(t->rowCount(), 1);
    QCOMPARE(t->columnCount(), 6);
    for (int j = 0; j < 6; ++j) QVERIFY(!t->item(0, j));
    QStringList headers;
    for (int j = 0; j < 6; ++j) headers << t->horizontalHeaderItem(j)->text();
    QCOMPARE(headers, (QStringList{"λ", "σ", "γ", "α", "β", "μ"}));
    // the six columns share the table's width
    QCOMPARE(t->horizontalHeader()->sectionResizeMode(0), QHeaderView::Stretch);
    f->btn_reset->click();
    QStringList row;
    for (int j = 0; j < 6; ++j) row << t->item(0, j)->text();
    QCOMPARE(row, (QStringList{"0.231", "0.200", "0.100", "0.800", "0.200", "0.000"}));
    f.run("30");
    QCOMPARE(t->rowCount(), 31);
    f->txt_escape->setText("0.2");
    f->txt_escape_ga->setText("2");
    f->chk_help_escape->setChecked(true);  // the gain does not show
    f.run("10");
    QCOMPARE(t->rowCount(), 41);
    QCOMPARE(shown_cell(t, 30, 2), QString("0.100"));
    for (int i = 31; i < 41; ++i) QCOMPARE(shown_cell(t, i, 2), QString("0.200"));
    // in view as the shown window has it
    f.w->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.w.get()));
    f->par_update();
    QVERIFY(t->verticalScrollBar()->maximum() > 0);
    QCOMPARE(t->verticalScrollBar()->value(), t->verticalScrollBar()->maximum());
    // a display only: a double click and typing change no cell
    const QRect cell = t->visualItemRect(t->item(t->rowCount() - 1, 2));
    QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(t->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::keyClicks(t->viewport(), "9");
    QTest::keyClick(t->viewport(), Qt::Key_F2);
    QTest::keyClick(t->viewport(), Qt::Key_Return);
    QVERIFY(!t->viewport()->findChild<QLineEdit*>());  // no editor opened
    QCOMPARE(t->item(t->rowCount() - 1, 2)->text(), QString("0.200"));
    f->txt_sim_day->setText("10");
    f->btn_back->click();
    QCOMPARE(t->rowCount(), 31);
    f->txt_escape_success->setText("0.7");
    f.run("1");
    QCOMPARE(shown_cell(t, 31, 4), QString("0.300"));
    // a column widens to its values, but a 309-digit rate does not make it wider than the table
    const int before = t->columnWidth(0);
    f->txt_see->setText("1e308");
    f->btn_reset->click();
    QVERIFY(t->columnWidth(0) >= before);
    QVERIFY(t->columnWidth(0) <= std::max(t->viewport()->width(), 200));
}

void TestChart::long_table_holds_the_rows_in_view() {
    ShownWindow f;
    QTableWidget* t = f->table_var_sweep;
    f->chk_update->setChecked(false);
    f.run("3000");
    f->txt_see->setText("0.3");
    f.run("2000");
    QCOMPARE(t->rowCount(), 5001);
    QScrollBar* bar = t->verticalScrollBar();
    QCOMPARE(bar->value(), bar->maximum());
    const auto row_of = [&](int row) {
        QStringList texts;
        for (int j = 0; j < 6; ++j) texts << (t->item(row, j) ? t->item(row, j)->text() : "-");
        return texts.join(' ');
    };
    QCOMPARE(row_of(5000), QString("0.300 0.200 0.100 0.800 0.200 0.000"));
    const auto bounded = [&] {
        const int page = t->viewport()->height() / t->verticalHeader()->defaultSectionSize() + 1;
        const int cells = cell_count(t);
        return cells > 0 && cells <= 6 * 4 * page;
    };
    QVERIFY(bounded());
    // dragging the scroll bar to the top, then to the day the rate changed
    for (int value : {0, 2995}) {
        bar->setValue(value);
        QApplication::processEvents();
        const int top = t->rowAt(0);
        QCOMPARE(top, value);
        QVERIFY(!row_of(top).contains('-'));
        QVERIFY(!row_of(t->rowAt(t->viewport()->height() - 1)).contains('-'));
        QVERIFY(bounded());
        if (value == 0) QCOMPARE(row_of(0), QString("0.231 0.200 0.100 0.800 0.200 0.000"));
    }
    QCOMPARE(row_of(3000), QString("0.231 0.200 0.100 0.800 0.200 0.000"));
    QCOMPARE(row_of(3001), QString("0.300 0.200 0.100 0.800 0.200 0.000"));
    QVERIFY(!t->item(5000, 0));  // rows far out of view hold no cells
    // a taller table shows more rows, every one filled
    t->setMinimumHeight(t->height() + 200);
    QApplication::processEvents();
    QVERIFY(!row_of(t->rowAt(t->viewport()->height() - 1)).contains('-'));
    // a rollback refreshes: the rows that stay show their days, the others are gone
    f->txt_sim_day->setText("2500");
    f->btn_back->click();
    QCOMPARE(t->rowCount(), 2501);
    QCOMPARE(row_of(2500), QString("0.231 0.200 0.100 0.800 0.200 0.000"));
    QVERIFY(bounded());
}

// ---- toolbar ----

void TestChart::toolbar_views_and_tools() {
    ShownWindow f;
    f.run("20");
    f.show_chart();
    NavToolbar* bar = f->fig_btn_chart;
    for (QAction* a : bar->actions())
        if (!a->isSeparator() && !a->text().isEmpty())
            QVERIFY2(!a->toolTip().isEmpty(), qPrintable(a->text()));
    QVERIFY(!bar->back_action->isEnabled());
    const QCPRange home_x = f->canvas_chart->xAxis->range();
    // pan with the left button
    bar->pan_action->trigger();
    QCOMPARE(f->canvas_chart->mode(), ChartCanvas::Mode::pan);
    const QPoint c = f->ax_chart->rect().center();
    QTest::mousePress(f->canvas_chart, Qt::LeftButton, {}, c);
    QMouseEvent drag(QEvent::MouseMove, c + QPoint(60, 0), Qt::NoButton, Qt::LeftButton, {});
    QApplication::sendEvent(f->canvas_chart, &drag);
    QTest::mouseRelease(f->canvas_chart, Qt::LeftButton, {}, c + QPoint(60, 0));
    QVERIFY(f->canvas_chart->xAxis->range().lower < home_x.lower);
    QVERIFY(bar->back_action->isEnabled());
    // right drag zooms
    const double before = f->canvas_chart->xAxis->range().size();
    QTest::mousePress(f->canvas_chart, Qt::RightButton, {}, c);
    QMouseEvent zoom(QEvent::MouseMove, c + QPoint(80, 0), Qt::NoButton, Qt::RightButton, {});
    QApplication::sendEvent(f->canvas_chart, &zoom);
    QTest::mouseRelease(f->canvas_chart, Qt::RightButton, {}, c + QPoint(80, 0));
    QVERIFY(f->canvas_chart->xAxis->range().size() < before);
    bar->back_action->trigger();
    QCOMPARE(f->canvas_chart->xAxis->range().size(), before);
    bar->forward_action->trigger();
    QVERIFY(f->canvas_chart->xAxis->range().size() < before);
    bar->home_action->trigger();
    QCOMPARE(f->canvas_chart->xAxis->range(), home_x);
    // zoom to a rectangle
    bar->zoom_action->trigger();
    QVERIFY(!bar->pan_action->isChecked());
    QCOMPARE(f->canvas_chart->selectionRectMode(), QCP::srmZoom);
    // the coordinates follow the cursor
    bar->zoom_action->trigger();
    QCOMPARE(f->canvas_chart->mode(), ChartCanvas::Mode::none);
    f.move_to(c);
    QVERIFY2(bar->coordinates->text().startsWith("x="), qPrintable(bar->coordinates->text()));
    // a double click in pan mode still switches the readout, and the view stays put
    bar->pan_action->trigger();
    const QCPRange before_click = f->canvas_chart->xAxis->range();
    f.clock->t += 5;
    f.double_click(c);
    QVERIFY(f->data_pick);
    QCOMPARE(f->canvas_chart->xAxis->range(), before_click);
}

void TestChart::cursor_position_shows_whole() {
    ShownWindow f;
    f.run("20");
    f.show_chart();
    NavToolbar* bar = f->fig_btn_chart;
    for (bool dates : {false, true}) {
        f->chk_date->setChecked(dates);
        f.show_chart();
        QApplication::processEvents();
        QMouseEvent move(QEvent::MouseMove, f->ax_chart->rect().center(), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(f->canvas_chart, &move);
        const QString text = bar->coordinates->text();
        QVERIFY2(text.startsWith(dates ? "x=2020-" : "x=") && text.contains("\ny="),
                 qPrintable(text));
        LayoutCheck layout;
        layout.walk(bar);
        QVERIFY2(layout.faults.isEmpty(), qPrintable(layout.faults.join("\n")));
        // at the toolbar's right end, and every tool on the bar itself, none in its overflow
        QVERIFY(bar->coordinates->isVisible());
        QVERIFY(bar->rect().right() - bar->coordinates->geometry().right() < 12);
        for (QAction* a : bar->actions())
            if (!a->isSeparator())
                QVERIFY2(bar->widgetForAction(a)->isVisible(), qPrintable(a->text()));
    }
}

// Nothing drawn on the date axis is cut at the canvas's left edge: the slanted labels from
// the first tick on, and the end mark's date when the end comes early.
void TestChart::dates_stay_inside_the_canvas() {
    ShownWindow f;
    f->chk_date->setChecked(true);
    f.run("120");
    f.show_chart();
    f->canvas_chart->replot();
    QCPAxis* x = f->canvas_chart->xAxis;
    const QFontMetrics fm(x->tickLabelFont());
    const QVector<double> ticks = x->tickVector();
    const QVector<QString> labels = x->tickVectorLabels();
    QVERIFY(!ticks.isEmpty());
    // every label, and one at the very first day, ends at its tick and starts inside
    for (int i = 0; i < ticks.size(); ++i) {
        if (!x->range().contains(ticks[i])) continue;
        const double left =
            x->coordToPixel(ticks[i]) - fm.horizontalAdvance(labels[i]) * std::cos(M_PI / 6);
        QVERIFY2(left >= 0, qPrintable(labels[i]));
    }
    const double day0 = x->coordToPixel(date_x(f->date_picker->date()));
    QVERIFY(day0 - fm.horizontalAdvance("2020-01-19") * std::cos(M_PI / 6) >= 0);
    // the end mark's date ends at the day before the end, at the earliest day 0
    QVERIFY(f->flag_info->visible());
    QVERIFY(f->flag_info->topLeft->pixelPosition().x() >= 0);
    QVERIFY(day0 - QFontMetrics(f->flag_info->font()).horizontalAdvance("2020-01-19") >= 0);
}

void TestChart::toolbar_saves_images() {
    ShownWindow f;
    f.run("5");
    f.show_chart();
    QTemporaryDir dir;
    for (const char* name : {"chart.png", "chart.jpg", "chart.pdf"}) {
        const QString file = dir.filePath(name);
        f.dialogs->file_answers = {file};
        f->fig_btn_chart->save_action->trigger();
        QVERIFY2(QFileInfo(file).size() > 0, name);
        QCOMPARE(f.status(), "图片已保存: " + file);
    }
    QVERIFY(f.dialogs->calls.last().startsWith("save|"));  // a PDF asks no size
    // pictures of pixels: twice the screen's by default, or what print needs
    const QSize screen = f->canvas_chart->size();
    QCOMPARE(QImage(dir.filePath("chart.png")).size(), 2 * screen);
    QCOMPARE(QImage(dir.filePath("chart.jpg")).size(), 2 * screen);
    QVERIFY(f.dialogs->calls.filter("choose|图片尺寸|").size() == 2);
    const QString print = dir.filePath("print.png");
    const QVector<FigureSize> sizes = figure_sizes(screen);
    f.dialogs->file_answers = {print};
    f.dialogs->choice_answers = {sizes.last().text};
    f->fig_btn_chart->save_action->trigger();
    const QImage printed(print);
    QCOMPARE(printed.width(), 2362);  // 10 cm at 600 dpi
    QVERIFY(std::abs(printed.dotsPerMeterX() - 23622) <= 1);
    QVERIFY(sizes.last().text.startsWith("宽10厘米,600 dpi(2362 × "));
    f.dialogs->file_answers = {dir.filePath("never.png")};
    f.dialogs->choice_answers = {""};  // the size chooser cancelled: nothing is written
    f->fig_btn_chart->save_action->trigger();
    QVERIFY(!QFileInfo::exists(dir.filePath("never.png")));
    f->fig_btn_chart->save_to(dir.filePath("chart.bmp"));
    QVERIFY(f.status().startsWith("图片格式不支持"));
    f.dialogs->file_answers = {""};  // cancelled
    f->info("kept");
    f->fig_btn_chart->save_action->trigger();
    QCOMPARE(f.status(), QString("kept"));
    f->fig_btn_chart->save_to("/nonexistent-folder/chart.png");
    QVERIFY(f.status().startsWith("图片保存失败"));
}

void TestChart::figure_options_and_margins() {
    ShownWindow f;
    f.run("5");
    f.show_chart();
    FigureOptions* d = f->fig_btn_chart->open_figure_options();
    QCOMPARE(d->line_choice->count(), 4);  // E, I, H, D
    d->line_choice->setCurrentIndex(1);
    QCOMPARE(d->label->text(), QString("I"));
    d->line_choice->setCurrentIndex(0);
    QCOMPARE(d->line_choice->currentText(), QString("E"));
    QCOMPARE(d->label->text(), QString("E"));
    QCOMPARE(d->colour->text(), QColor("orange").name());
    d->label->setText("Exposed");
    d->colour->setText("navy");
    d->width->setValue(2);
    d->marker->setCurrentIndex(int(Marker::square));
    d->marker_size->setValue(6);
    d->line_style->setCurrentIndex(1);  // dashed
    d->y_max->setText("50");
    d->x_title->setText("day");
    QVERIFY(d->apply());
    QCOMPARE(f->line_dog->name(), QString("Exposed"));
    QCOMPARE(f->line_dog->pen().color(), QColor("navy"));
    QCOMPARE(f->line_dog->pen().style(), Qt::DashLine);
    QCOMPARE(f->line_dog->scatterStyle().shape(), QCPScatterStyle::ssSquare);
    QCOMPARE(f->canvas_chart->yAxis->range().upper, 50.0);
    QCOMPARE(f->canvas_chart->xAxis->label(), QString("day"));
    QVERIFY(legend_texts(*f.w).contains("Exposed"));
    d->colour->setText("no such colour");
    QVERIFY(!d->apply());
    QCOMPARE(d->error(), QString("不是颜色: no such colour"));
    d->close();
    // the next chart update sets the labels again; the look stays until the lines are re-created
    f.run("1");
    QCOMPARE(f->line_dog->name(), QString("E"));
    QCOMPARE(f->line_dog->pen().color(), QColor("navy"));

    MarginsDialog* m = f->fig_btn_chart->open_margins();
    m->left->setValue(0.1);
    QCOMPARE(f->canvas_chart->margin_shares().left(), 0.1);
    QCOMPARE(f->ax_chart->margins().left(), int(std::lround(0.1 * f->canvas_chart->width())));
    m->close();
}

void TestChart::figure_options_name_the_lines_data() {
    QTest::addColumn<bool>("english");
    QTest::addColumn<bool>("every_line");  // else day 0, with lines ticked that have no points
    QTest::addColumn<QStringList>("names");
    QTest::newRow("ticked lines without points")
        << false << false << QStringList{"E", "I", "H", "D"};
    QTest::newRow("every line") << false << true
                                << QStringList{"S",
                                               "E",
                                               "I",
                                               "R",
                                               "H",
                                               "D",
                                               "X(读数模式的光标线)",
                                               "I.",
                                               "H.",
                                               "D.",
                                               "ΔI(模拟的每日新增确诊)",
                                               "ΔI.(实际数据的每日新增确诊)"};
    QTest::newRow("every line, English") << true << true
                                         << QStringList{"S",
                                                        "E",
                                                        "I",
                                                        "R",
                                                        "H",
                                                        "D",
                                                        "X (the readout's cursor line)",
                                                        "I.",
                                                        "H.",
                                                        "D.",
                                                        "ΔI (daily new cases, simulated)",
                                                        "ΔI. (daily new cases, observed)"};
}

// The figure options list the lines by the names a person reads on the chart, in the language
// in force, and only the lines that have points to style.
void TestChart::figure_options_name_the_lines() {
    QFETCH(bool, english);
    QFETCH(bool, every_line);
    QFETCH(QStringList, names);
    WindowFixture f;
    const InEnglish language(f.w.get(), english);
    // ticked with nothing to draw: no observed data, and no increase on day 0
    f->chk_wolf_target->setChecked(true);
    f->chk_wolf_increased->setChecked(true);
    if (every_line) {
        f.run("3");
        ModelState& s = f->state;
        s.con_num_list = {10, 20, 30, 40};
        s.cure_num_list = {0, 1, 2, 3};
        s.death_num_list = {0, 0, 1, 1};
        s.con_increase_list = {10, 10, 10};
        for (QCheckBox* b : {f->chk_sheep, f->chk_remove, f->chk_lion_target, f->chk_die_target,
                             f->chk_wolf_imort_increased})
            b->setChecked(true);
        f->pick_value_show(2, QDate());  // the readout's cursor line
    }
    FigureOptions* d = f->fig_btn_chart->open_figure_options();
    QStringList listed;
    for (int i = 0; i < d->line_choice->count(); ++i) listed << d->line_choice->itemText(i);
    d->close();
    QCOMPARE(listed, names);
}

void TestChart::redraws_are_limited_to_display_frames() {
    ShownWindow f;
    f.show_chart();
    QApplication::processEvents();
    // every paint of the window's own widgets, and what the fields and the status line hold
    // whenever the run handles events
    struct Paints : QObject {
        int count = 0;
        bool eventFilter(QObject*, QEvent* e) override {
            count += e->type() == QEvent::Paint;
            return false;
        }
    } paints;
    for (QWidget* w : {static_cast<QWidget*>(f->statusbar), static_cast<QWidget*>(f->txt_sheep_2)})
        w->installEventFilter(&paints);
    QStringList wrong;
    int handled = 0;
    QTimer watch;
    connect(&watch, &QTimer::timeout, f.w.get(), [&] {
        if (f->state.is_stop) return;
        ++handled;
        const QString day = QString("Day:%1 - ").arg(f->state.day_cnt);
        const QString sheep = fmt_fixed(f->state.sheep_num, 2) + " ";  // as the field writes S
        if (!f.status().startsWith(day) || f->txt_sheep_2->text() != sheep)
            wrong << f.status().left(12) + " " + f->txt_sheep_2->text() + " on day " +
                         QString::number(f->state.day_cnt);
    });
    watch.start(0);
    const int before = f->canvas_chart->paint_count();
    QElapsedTimer t;
    t.start();
    f.run("400");
    const double frames = double(t.elapsed()) / 16 + 2;
    watch.stop();
    QVERIFY(handled >= 400);
    QCOMPARE(wrong.mid(0, 3), QStringList());
    const int chart_paints = f->canvas_chart->paint_count() - before;
    // 400 chart updates and field changes; the paints are bounded by the frames the press
    // lasted, plus the last
    QVERIFY2(chart_paints >= 1 && chart_paints <= frames,
             qPrintable(QString::number(chart_paints)));
    QVERIFY2(paints.count <= 2 * frames, qPrintable(QString::number(paints.count)));
    QVERIFY(!f->canvas_chart->draw_pending());
    QCOMPARE(xs(f->line_dog).size(), 401);
    // the last day is painted once its frame comes
    QTRY_VERIFY(!f->findChild<FramePacer*>()->holding());
    const int after_run = paints.count;
    f->txt_sheep_2->setText("1");
    QTRY_COMPARE(paints.count, after_run + 1);
}

void TestChart::line_detail_draws_as_the_whole_line_data() {
    QTest::addColumn<double>("lower");
    QTest::addColumn<double>("upper");
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("exact");
    // 5,000 points at x = 0 .. 4999 with a NaN gap
    QTest::newRow("the whole line") << -2.0 << 5001.0 << 800 << 100;
    QTest::newRow("one column") << 0.0 << 4999.0 << 1 << 100;
    QTest::newRow("a stretch inside") << 1200.5 << 3333.25 << 97 << 100;
    QTest::newRow("across the gap") << 2400.0 << 2600.0 << 13 << 100;
    QTest::newRow("more columns than points") << 1000.0 << 1300.0 << 4000 << 100;
    QTest::newRow("few points: all of them") << 1000.0 << 1050.0 << 7 << 100;
    QTest::newRow("left of the line") << -900.0 << -100.0 << 50 << 100;
    QTest::newRow("right of the line") << 6000.0 << 9000.0 << 50 << 100;
    QTest::newRow("between two points") << 10.25 << 10.75 << 50 << 100;
}

// A line's detail is a part of its own points, in order, that gives every column of the view
// the lowest and highest value and the breaks the whole line gives it, with the line's ends and
// the nearest points beyond the view; where the view holds few points it gives them all.
void TestChart::line_detail_draws_as_the_whole_line() {
    QFETCH(double, lower);
    QFETCH(double, upper);
    QFETCH(int, columns);
    QFETCH(int, exact);
    const int n = 5000;
    QVector<double> x(n), y(n);
    for (int i = 0; i < n; ++i) {
        x[i] = i;
        y[i] = 1000 * std::sin(i * 0.37) + (i % 97 == 0 ? 5000 : 0) + i;
    }
    for (int i = 2500; i < 2510; ++i) y[i] = std::nan("");
    const double scale = 4;
    QVector<double> scaled(n);
    for (int i = 0; i < n; ++i) scaled[i] = y[i] / scale;
    const QCPRange view(lower, upper);
    // markers on rows of 10 values, the plot holding values from -500 to 2000
    const MarkerRows rows{
        [](double v) { return std::isfinite(v) ? int(std::floor((v + 500) / 10)) : -1; }, 250};
    const QVector<QCPGraphData> got =
        line_detail(x.constData(), y.constData(), n, scale, view, columns, exact, &rows);
    // a part of the line's points, in order
    QVector<double> gx, gy;
    int at = 0;
    for (const QCPGraphData& p : got) {
        while (at < n && x[at] != p.key) ++at;
        QVERIFY2(at < n, qPrintable(QString("x %1 not the line's, or out of order").arg(p.key)));
        QVERIFY(std::memcmp(&p.value, &scaled[at], sizeof(double)) == 0);
        gx << p.key;
        gy << p.value;
        ++at;
    }
    QCOMPARE(gx.first(), x.first());
    QCOMPARE(gx.last(), x.last());
    // the nearest points beyond the view
    const int before = int(std::lower_bound(x.begin(), x.end(), lower) - x.begin()) - 1;
    const int after = int(std::upper_bound(x.begin(), x.end(), upper) - x.begin());
    if (before >= 0) QVERIFY(gx.contains(x[before]));
    if (after < n) QVERIFY(gx.contains(x[after]));
    const int in_view = after - before - 1;
    if (in_view <= exact) {
        // all of the view's points, and no others than its neighbours and the ends
        for (int i = before + 1; i < after; ++i) QVERIFY(gx.contains(x[i]));
        QVERIFY(got.size() <= in_view + 4);
        return;
    }
    const Columns whole = columns_of(x, scaled, view, columns),
                  part = columns_of(gx, gy, view, columns);
    QCOMPARE(part.low, whole.low);
    QCOMPARE(part.high, whole.high);
    QCOMPARE(part.nan, whole.nan);
    QCOMPARE(part.any, whole.any);
    // a marker in every pixel row each column reaches
    const auto reached = [&](const QVector<double>& px, const QVector<double>& py) {
        QSet<QPair<int, int>> out;
        const double width = view.size() / columns;
        for (int i = 0; i < px.size(); ++i) {
            if (px[i] < lower || px[i] > upper || std::isnan(py[i])) continue;
            const int r = rows.row(py[i]);
            if (r < 0 || r >= rows.rows) continue;
            out.insert({std::min(columns - 1, int((px[i] - lower) / width)), r});
        }
        return out;
    };
    QCOMPARE(reached(gx, gy), reached(x, scaled));
    // and no more than those, the four a column and its break
    QVERIFY(got.size() <= 5 * columns + 4 + reached(x, scaled).size());
}

// The lines of a run longer than the chart has room for hold the detail of the view alone, which
// draws as all their days do, and all the days of a view zoomed in; the readout reads the day
// under the cursor; a short run again gives the lines every day.
void TestChart::long_lines_hold_the_detail_of_the_view() {
    ShownWindow f;
    f->chk_update->setChecked(false);
    f.run("100000");
    f.show_chart();
    const ModelState& s = f->state;
    QCPAxis* x_axis = f->canvas_chart->xAxis;
    const int width = f->ax_chart->rect().width();
    QVector<double> days;
    for (int d = 0; d <= s.day_cnt; ++d) days << d;
    const auto check_view = [&](bool all_days) {
        const QCPRange view = x_axis->range();
        int lines = 0;
        for (const auto& c : f->curves(MyMainWindow::Curves::compartments)) {
            if (!c.line->visible()) continue;
            ++lines;
            const QVector<double> gx = xs(c.line), gy = ys(c.line);
            // each a day of the run with its value
            for (int k = 0; k < gx.size(); ++k)
                QVERIFY(std::memcmp(&gy[k], &(*c.series)[int(gx[k])], sizeof(double)) == 0);
            if (all_days) {
                int shown = 0;
                for (double d : gx) shown += d >= view.lower && d <= view.upper;
                QCOMPARE(shown, int(std::floor(view.upper)) - int(std::ceil(view.lower)) + 1);
            } else {
                QVERIFY2(gx.size() < 20 * width, qPrintable(QString::number(gx.size())));
            }
            // what each pixel column of the plot shows
            const Columns whole = columns_of(days, *c.series, view, width),
                          part = columns_of(gx, gy, view, width);
            QCOMPARE(part.low, whole.low);
            QCOMPARE(part.high, whole.high);
        }
        QCOMPARE(lines, 4);
    };
    check_view(false);
    // zoomed in to a thousand days, as the toolbar's zoom does
    x_axis->setRange(50000, 51000);
    f->canvas_chart->replot();
    check_view(true);
    f->data_pick = true;
    f.move_to(f.pixel_at(50500));
    QCOMPARE(legend_texts(*f.w).last(), QString("X(50500)"));
    f->data_pick = false;
    // and out again
    x_axis->setRange(-10, 100010);
    f->canvas_chart->replot();
    check_view(false);
    // a short run again: every day
    f->btn_reset->click();
    f.run("10");
    QCOMPARE(xs(f->line_wolf).size(), 11);
}

QTEST_MAIN(TestChart)
#include "test_chart.moc"
