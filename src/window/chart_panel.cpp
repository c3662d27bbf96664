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
#include "chart/spaced_ticker.h"
#include "common/shown_text.h"
#include "model/series_stats.h"
#include "window/main_window.h"

namespace {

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
    // the long lines' detail for the view first: the legend is placed clear of what is drawn
    connect(canvas_chart, &QCustomPlot::beforeReplot, this, &MyMainWindow::give_detail);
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
    detailed_lines_.clear();  // their lines go
    c->clearGraphs();
    c->clearItems();
    c->legend->clearItems();
    // a new plot area: plain linear number axes, no grid lines; the update titles them
    for (QCPAxis* axis : {c->xAxis, c->yAxis}) {
        axis->setScaleType(QCPAxis::stLinear);
        // the days' labels stand side by side: as many as have room
        axis->setTicker(axis == c->xAxis ? QSharedPointer<QCPAxisTicker>(new SpacedTicker(axis))
                                         : QSharedPointer<QCPAxisTicker>(new QCPAxisTicker));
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
    // and the kept runs' lines: made anew by the next update
    for (KeptScenario& k : scenarios_) {
        k.lines.clear();
        k.band_low = k.band_high = nullptr;
    }
    kept_key_.clear();
    c->legend->setVisible(false);
    c->draw();
}

void MyMainWindow::rebuild_legend() {
    QCPLegend* legend = canvas_chart->legend;
    // an entry shows its line's label as it is when drawn: entries change only with the lines
    // that have a label; the forecast bands come last
    std::vector<QCPGraph*> labelled;
    for (const Curve& c : curves(Curves::all))
        if (!c.line->name().isEmpty()) labelled.push_back(c.line);
    for (const KeptScenario& k : scenarios_)
        for (QCPGraph* g : k.lines)
            if (g && g->visible() && !g->name().isEmpty()) labelled.push_back(g);
    for (QCPGraph* g : band_lines_)
        if (g && !g->name().isEmpty()) labelled.push_back(g);
    bool same_entries = legend->itemCount() == int(labelled.size());
    for (int i = 0; same_entries && i < legend->itemCount(); ++i) {
        auto* item = qobject_cast<QCPPlottableLegendItem*>(legend->item(i));
        same_entries = item && item->plottable() == labelled[size_t(i)];
    }
    if (!same_entries) {
        legend->clearItems();
        // many entries stand in two columns: half as tall, it covers less of the curves
        const int count = int(labelled.size());
        legend->setFillOrder(QCPLayoutGrid::foRowsFirst, false);
        // and kept scenarios' many in three
        const int columns = count > 6 ? (count > 14 ? 3 : 2) : 1;
        legend->setWrap(columns > 1 ? (count + columns - 1) / columns : 0);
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
    // where the person put it, it stays
    if (canvas_chart->legend_placed()) return;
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
    if (!state.is_stop) return info_(Shown::text("正在运行,改动在下次重画时生效"));
    chart_update();
    end_check();
}

void MyMainWindow::chart_date_convert() {
    if (!chk_date->isChecked()) line_init();
    chart_update();
}

void MyMainWindow::model_picture_update() {
    // the enlarged diagram's captions in the language in force, as the small one's
    graphicsView->setStyleSheet(lang == "en" ? "border-image: url(:/pic/SEIR_equation_2.png);"
                                             : "border-image: url(:/pic/SEIR_equation.png);");
}

void MyMainWindow::seir_show() {
    model_picture_update();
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
