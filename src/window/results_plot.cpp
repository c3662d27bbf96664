#include "window/results_plot.h"

#include <QVBoxLayout>
#include <cmath>
#include <limits>

#include "chart/chart_canvas.h"
#include "chart/nav_toolbar.h"
#include "common/shown_text.h"

namespace {
QCPRange padded(const QVector<double>& v) {
    const double step = v.size() > 1 ? (v.last() - v.first()) / (v.size() - 1) : 1;
    return {v.first() - step / 2, v.last() + step / 2};
}

// The cell centres of one axis of the map: a single value gets two cells a quarter step
// either side, so that it is drawn as wide as its place on the axis.
QCPRange cell_range(const QVector<double>& v) {
    if (v.size() > 1) return {v.first(), v.last()};
    return {v.first() - 0.25, v.first() + 0.25};
}

// The colours span the cells that hold a number; an empty cell (a point never evaluated)
// says nothing about the range.
QCPRange colour_range(const QVector<double>& z) {
    double lo = std::numeric_limits<double>::infinity(), hi = -lo;
    for (double v : z)
        if (std::isfinite(v)) {
            lo = std::min(lo, v);
            hi = std::max(hi, v);
        }
    if (lo > hi) return {0, 1};
    if (lo == hi) return {lo - 0.5, hi + 0.5};  // one value: the middle colour
    return {lo, hi};
}

const char* const optimum_name = QT_TRANSLATE_NOOP("MainWindow", "扫描最优点");
const char* const refined_name = QT_TRANSLATE_NOOP("MainWindow", "精细拟合点");
}  // namespace

ResultsPlot::ResultsPlot(const QVector<SweepRecord>& records, const Axis& x, const Axis& y,
                         ResultKind z, const QString& z_name, const std::optional<QPointF>& optimum,
                         const std::optional<QPointF>& refined, Dialogs& dialogs,
                         std::function<void(const QString&)> report, QWidget* parent)
    : QWidget(parent, Qt::Window) {
    setWindowTitle(Shown::text("扫描结果: ") + z_name);
    resize(720, 540);
    canvas = new ChartCanvas(this);
    toolbar = new NavToolbar(canvas, dialogs, std::move(report), this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(toolbar);
    layout->addWidget(canvas);
    grid = result_grid(records, *x.rate, y.rate, z);
    canvas->xAxis->setLabel(x.name);
    canvas->plotLayout()->insertRow(0);
    canvas->plotLayout()->addElement(0, 0, new QCPTextElement(canvas, z_name));

    if (!y.rate)
        draw_curve(z_name, optimum, refined);
    else
        draw_map(records, x, y, z_name, optimum, refined);
    // what the marks stand for; the map shows through
    canvas->legend->setVisible(canvas->legend->itemCount() > 0);
    canvas->legend->setBrush(QColor(255, 255, 255, 210));
    canvas->reset_views();
    canvas->draw();
}

void ResultsPlot::draw_curve(const QString& z_name, const std::optional<QPointF>& optimum,
                             const std::optional<QPointF>& refined) {
    canvas->yAxis->setLabel(z_name);
    QCPGraph* g = canvas->addGraph();
    g->removeFromLegend();  // the title and the y axis name it
    g->setPen(QPen(QColor("steelblue"), 1.5));
    g->setScatterStyle(QCPScatterStyle(QCPScatterStyle::ssDisc, QColor("steelblue"), 6));
    for (int i = 0; i < grid.xs.size(); ++i)
        if (!std::isnan(grid.at(i))) g->addData(grid.xs[i], grid.at(i));
    g->rescaleAxes();
    const struct {
        const std::optional<QPointF>* at;
        QColor colour;
        const char* name;
    } marks[] = {{&optimum, Qt::red, optimum_name}, {&refined, Qt::cyan, refined_name}};
    for (const auto& m : marks) {
        if (!*m.at) continue;
        const QPen pen(m.colour, 1, Qt::DashLine);
        QCPItemStraightLine* mark = new QCPItemStraightLine(canvas);
        mark->setPen(pen);
        mark->point1->setCoords((*m.at)->x(), 0);
        mark->point2->setCoords((*m.at)->x(), 1);
        // a legend lists plottables, not items: a graph without points stands for the line there
        QCPGraph* key = canvas->addGraph();
        key->setPen(pen);
        key->setName(Shown::text(m.name));
    }
    canvas->xAxis->setRange(padded(grid.xs));
    canvas->yAxis->scaleRange(1.1, canvas->yAxis->range().center());
}

void ResultsPlot::draw_map(const QVector<SweepRecord>& records, const Axis& x, const Axis& y,
                           const QString& z_name, const std::optional<QPointF>& optimum,
                           const std::optional<QPointF>& refined) {
    canvas->yAxis->setLabel(y.name);
    auto* map = new QCPColorMap(canvas->xAxis, canvas->yAxis);
    map->removeFromLegend();  // the colour scale tells its values
    const int nx = std::max(2, int(grid.xs.size())), ny = std::max(2, int(grid.ys.size()));
    map->data()->setSize(nx, ny);
    map->data()->setRange(cell_range(grid.xs), cell_range(grid.ys));
    for (int ix = 0; ix < nx; ++ix)
        for (int iy = 0; iy < ny; ++iy)
            map->data()->setCell(ix, iy,
                                 grid.at(std::min(ix, int(grid.xs.size()) - 1),
                                         std::min(iy, int(grid.ys.size()) - 1)));
    auto* scale = new QCPColorScale(canvas);
    canvas->plotLayout()->addElement(1, 1, scale);
    scale->setLabel(z_name);
    map->setColorScale(scale);
    QCPColorGradient gradient(QCPColorGradient::gpThermal);
    gradient.setNanHandling(QCPColorGradient::nhTransparent);
    map->setGradient(gradient);
    map->setDataRange(colour_range(grid.z));
    QCPGraph* points = canvas->addGraph();  // where the grid was evaluated
    points->setName(Shown::text("网格点"));
    points->setLineStyle(QCPGraph::lsNone);
    // a light dot in a dark ring shows on the darkest and the lightest colour alike
    points->setScatterStyle(QCPScatterStyle(QCPScatterStyle::ssCircle,
                                            QPen(QColor(0, 0, 0, 200), 1),
                                            QBrush(QColor(255, 255, 255, 220)), 5));
    for (const SweepRecord& r : records)
        points->addData(value_in(r, *x.rate), value_in(r, *y.rate));
    // the grid's best a star, the refined point a cross, each where it lies
    const struct {
        const std::optional<QPointF>* at;
        QCPScatterStyle style;
        const char* name;
    } marks[] = {
        {&optimum, QCPScatterStyle(QCPScatterStyle::ssStar, QPen(Qt::cyan, 2), Qt::NoBrush, 16),
         optimum_name},
        {&refined,
         QCPScatterStyle(QCPScatterStyle::ssCrossCircle, QPen(Qt::green, 2), Qt::NoBrush, 14),
         refined_name}};
    for (const auto& m : marks) {
        if (!*m.at) continue;
        QCPGraph* mark = canvas->addGraph();
        mark->setName(Shown::text(m.name));
        mark->setLineStyle(QCPGraph::lsNone);
        mark->setScatterStyle(m.style);
        mark->addData((*m.at)->x(), (*m.at)->y());
    }
    canvas->xAxis->setRange(padded(grid.xs));
    canvas->yAxis->setRange(padded(grid.ys));
    // the colour scale lines up with the plot area
    auto* group = new QCPMarginGroup(canvas);
    canvas->axisRect()->setMarginGroup(QCP::msBottom | QCP::msTop, group);
    scale->setMarginGroup(QCP::msBottom | QCP::msTop, group);
}
