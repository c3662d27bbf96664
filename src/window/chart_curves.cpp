#include "chart/chart_canvas.h"
#include "chart/date_axis.h"
#include "chart/line_style.h"
#include "chart/marker_graph.h"
#include "window/main_window.h"

namespace {

enum class Kind { simulated, cursor, observed };

// Every line of the chart, once: the line, its box, its series, its symbol in the legend and the
// readout, and its look. In the order the legend lists them.
struct CurveRow {
    QCPGraph* MyMainWindow::*line;
    QCheckBox* MyMainWindow::*box;  // none for the cursor's line
    // the observed series it draws; the compartments are looked up by their symbols, and the
    // cursor's and the simulated increases, made from I' when drawn, have none
    QVector<double> ModelState::*series;
    const char* symbol;
    const char* shown;  // its name in the figure options, a source of the shown texts
    const char* colour;
    Marker marker;
    Qt::PenStyle style;
    Kind kind;
};

const CurveRow curve_rows[] = {
    {&MyMainWindow::line_sheep, &MyMainWindow::chk_sheep, nullptr, "S", "S", "yellowgreen",
     Marker::circle, Qt::SolidLine, Kind::simulated},
    {&MyMainWindow::line_dog, &MyMainWindow::chk_dog, nullptr, "E", "E", "orange", Marker::circle,
     Qt::SolidLine, Kind::simulated},
    {&MyMainWindow::line_wolf, &MyMainWindow::chk_wolf, nullptr, "I", "I", "red", Marker::circle,
     Qt::SolidLine, Kind::simulated},
    {&MyMainWindow::line_remove, &MyMainWindow::chk_remove, nullptr, "R", "R", "darkgreen",
     Marker::circle, Qt::SolidLine, Kind::simulated},
    {&MyMainWindow::line_lion, &MyMainWindow::chk_lion, nullptr, "H", "H", "forestgreen",
     Marker::circle, Qt::SolidLine, Kind::simulated},
    {&MyMainWindow::line_die, &MyMainWindow::chk_die, nullptr, "D", "D", "black", Marker::x_cross,
     Qt::SolidLine, Kind::simulated},
    {&MyMainWindow::line_pick, nullptr, nullptr, "X",
     QT_TRANSLATE_NOOP("MainWindow", "X(读数模式的光标线)"), "fuchsia", Marker::none, Qt::SolidLine,
     Kind::cursor},
    {&MyMainWindow::line_wolf2, &MyMainWindow::chk_wolf_target, &ModelState::con_num_list, "I.",
     "I.", "tomato", Marker::thin_diamond, Qt::DashDotLine, Kind::observed},
    {&MyMainWindow::line_lion2, &MyMainWindow::chk_lion_target, &ModelState::cure_num_list, "H.",
     "H.", "limegreen", Marker::thin_diamond, Qt::DashDotLine, Kind::observed},
    {&MyMainWindow::line_die2, &MyMainWindow::chk_die_target, &ModelState::death_num_list, "D.",
     "D.", "dimgray", Marker::thin_diamond, Qt::DashDotLine, Kind::observed},
    {&MyMainWindow::line_wolf_increase, &MyMainWindow::chk_wolf_increased, nullptr, "ΔI",
     QT_TRANSLATE_NOOP("MainWindow", "ΔI(模拟的每日新增确诊)"), "lightcoral", Marker::triangle_up,
     Qt::DashDotLine, Kind::simulated},
    {&MyMainWindow::line_wolf2_increase, &MyMainWindow::chk_wolf_imort_increased,
     &ModelState::con_increase_list, "ΔI.",
     QT_TRANSLATE_NOOP("MainWindow", "ΔI.(实际数据的每日新增确诊)"), "lightsalmon",
     Marker::triangle_up, Qt::DashDotLine, Kind::observed},
};

}  // namespace

std::vector<MyMainWindow::Curve> MyMainWindow::curves(Curves which) const {
    std::vector<Curve> out;
    for (const CurveRow& r : curve_rows) {
        const bool increase = r.line == &MyMainWindow::line_wolf_increase;
        const bool wanted =
            which == Curves::all || (which == Curves::data && r.kind != Kind::cursor) ||
            (which == Curves::compartments && r.kind == Kind::simulated && !increase) ||
            (which == Curves::observed && r.kind == Kind::observed);
        if (!wanted) continue;
        // the I line draws I' where the I row shows it, and says so
        const bool cumulative = r.line == &MyMainWindow::line_wolf && !true_wolf_num;
        const char* symbol = cumulative ? "I'" : r.symbol;
        // the run's compartments by their symbols, as every kept run's set is made
        const QVector<double>* series = r.kind == Kind::simulated && !increase
                                            ? series_named(state, QString::fromUtf8(symbol))
                                        : r.series ? &(state.*r.series)
                                                   : nullptr;
        out.push_back({this->*r.line, r.box ? this->*r.box : nullptr, series, symbol});
    }
    return out;
}

void MyMainWindow::make_lines() {
    constexpr double line_width = 0.5;   // points
    constexpr double marker_size = 3.0;  // points
    for (const CurveRow& r : curve_rows) {
        QCPGraph* g = new MarkerGraph(canvas_chart->xAxis, canvas_chart->yAxis);
        g->setProperty("shown_name", r.shown);
        g->setName(QString());  // no label, no legend entry
        g->removeFromLegend();
        style_line(g, QColor(r.colour), r.style, line_width, r.marker, marker_size);
        g->setAdaptiveSampling(true);
        this->*r.line = g;
    }
}

double MyMainWindow::x_of_day(double day) const {
    return day_x(day, chk_date->isChecked() ? date_picker->date() : QDate());
}
