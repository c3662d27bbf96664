#include "chart/chart_canvas.h"
#include "chart/date_axis.h"
#include "chart/line_style.h"
#include "chart/marker_graph.h"
#include "window/main_window.h"

namespace {

enum class Kind { simulated, cursor, observed };

// Every line of the chart, once: the line, its box, its symbol in the legend and the readout,
// and its look. In the order the legend lists them.
struct CurveRow {
    QCPGraph* MyMainWindow::*line;
    QCheckBox* MyMainWindow::*box;  // none for the cursor's line
    const char* symbol;
    const char* name;
    const char* colour;
    Marker marker;
    Qt::PenStyle style;
    Kind kind;
};

const CurveRow curve_rows[] = {
    {&MyMainWindow::line_sheep, &MyMainWindow::chk_sheep, "S", "line_sheep", "yellowgreen",
     Marker::circle, Qt::SolidLine, Kind::simulated},
    {&MyMainWindow::line_dog, &MyMainWindow::chk_dog, "E", "line_dog", "orange", Marker::circle,
     Qt::SolidLine, Kind::simulated},
    {&MyMainWindow::line_wolf, &MyMainWindow::chk_wolf, "I", "line_wolf", "red", Marker::circle,
     Qt::SolidLine, Kind::simulated},
    {&MyMainWindow::line_remove, &MyMainWindow::chk_remove, "R", "line_remove", "darkgreen",
     Marker::circle, Qt::SolidLine, Kind::simulated},
    {&MyMainWindow::line_lion, &MyMainWindow::chk_lion, "H", "line_lion", "forestgreen",
     Marker::circle, Qt::SolidLine, Kind::simulated},
    {&MyMainWindow::line_die, &MyMainWindow::chk_die, "D", "line_die", "black", Marker::x_cross,
     Qt::SolidLine, Kind::simulated},
    {&MyMainWindow::line_pick, nullptr, "X", "line_pick", "fuchsia", Marker::none, Qt::SolidLine,
     Kind::cursor},
    {&MyMainWindow::line_wolf2, &MyMainWindow::chk_wolf_target, "I.", "line_wolf2", "tomato",
     Marker::thin_diamond, Qt::DashDotLine, Kind::observed},
    {&MyMainWindow::line_lion2, &MyMainWindow::chk_lion_target, "H.", "line_lion2", "limegreen",
     Marker::thin_diamond, Qt::DashDotLine, Kind::observed},
    {&MyMainWindow::line_die2, &MyMainWindow::chk_die_target, "D.", "line_die2", "dimgray",
     Marker::thin_diamond, Qt::DashDotLine, Kind::observed},
    {&MyMainWindow::line_wolf_increase, &MyMainWindow::chk_wolf_increased, "ΔI",
     "line_wolf_increase", "lightcoral", Marker::triangle_up, Qt::DashDotLine, Kind::simulated},
    {&MyMainWindow::line_wolf2_increase, &MyMainWindow::chk_wolf_imort_increased, "ΔI.",
     "line_wolf2_increase", "lightsalmon", Marker::triangle_up, Qt::DashDotLine, Kind::observed},
};

// The series a line draws; none for the cursor's and the simulated increases, which are made
// from I' when drawn.
const QVector<double>* series_of(const MyMainWindow& w, QCPGraph* MyMainWindow::*line) {
    const ModelState& s = w.state;
    const std::pair<QCPGraph * MyMainWindow::*, const QVector<double>*> series[] = {
        {&MyMainWindow::line_sheep, &s.sheep_num_list},
        {&MyMainWindow::line_dog, &s.dog_num_list},
        {&MyMainWindow::line_wolf, w.true_wolf_num ? &s.wolf_num_list : &s.wolf_num_list2},
        {&MyMainWindow::line_remove, &s.remove_num_list},
        {&MyMainWindow::line_lion, &s.lion_num_list},
        {&MyMainWindow::line_die, &s.die_num_list},
        {&MyMainWindow::line_wolf2, &s.con_num_list},
        {&MyMainWindow::line_lion2, &s.cure_num_list},
        {&MyMainWindow::line_die2, &s.death_num_list},
        {&MyMainWindow::line_wolf2_increase, &s.con_increase_list}};
    for (const auto& [l, v] : series)
        if (l == line) return v;
    return nullptr;
}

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
        out.push_back(
            {this->*r.line, r.box ? this->*r.box : nullptr, series_of(*this, r.line), r.symbol});
    }
    return out;
}

void MyMainWindow::make_lines() {
    constexpr double line_width = 0.5;   // points
    constexpr double marker_size = 3.0;  // points
    for (const CurveRow& r : curve_rows) {
        QCPGraph* g = new MarkerGraph(canvas_chart->xAxis, canvas_chart->yAxis);
        g->setProperty("line_name", r.name);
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
