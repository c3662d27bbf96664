/*
 * Turns the pointer's place over a stopped chart into a day number and writes that day's values
 * into the legend names. A double press toggles the mode, mouse_move finds the day, and
 * pick_value_show names the curves and places a vertical marker line. Outside the mode, or off the
 * plot area, the marker is hidden once and random tips take over.
 */
#include <cmath>

#include "chart/chart_canvas.h"
#include "chart/date_axis.h"
#include "common/shown_text.h"
#include "common/text_format.h"
#include "model/series_stats.h"
#include "window/main_window.h"

namespace {
constexpr double double_press = 0.3;  // seconds between two presses of a double press

QString one_decimal(double v) {
    return fmt_fixed(v, 1);
}
}  // namespace

void MyMainWindow::button_press_event(QMouseEvent*) {
    if (!state.is_stop) return;
    const double now = clock().now();
    // Presses at 0.0 s and 0.2 s toggle the mode. A third at 0.4 s toggles it again, because the
    // second press also became the start of a new pair.
    if (now - button_down_time < double_press) {
        data_pick = !data_pick;
        info(Shown::text("数据显示模式") + (data_pick ? Shown::text("开启") : Shown::text("关闭")),
             "red");
    }
    button_down_time = now;
}

void MyMainWindow::mouse_move(QMouseEvent* event) {
    if (!state.is_stop) return;
    const bool inside = ax_chart->rect().contains(event->pos());
    if (data_pick && inside) {
        const double x = canvas_chart->xAxis->pixelToCoord(event->pos().x());
        if (chk_date->isChecked()) {
            const QDate start = date_picker->date();
            const DateResolution r = date_resolution(canvas_chart->xAxis->range().size());
            // With dates on the axis the day comes from the label for this x at the current zoom,
            // so the readout agrees with the date the axis would print there.
            pick_value_show(readout_day(date_label(x, r), start), start);
        } else {
            // the first x of the first data line that has points; every series starts at day 0
            double x0 = 0;
            for (const Curve& c : curves(Curves::data)) {
                if (!c.line->data()->isEmpty()) {
                    x0 = c.line->data()->constBegin()->key;
                    break;
                }
            }
            // With x0 = 0, a pointer at 3.4 reads day 3, at 2.5 day 2 and at 3.5 day 4.
            pick_value_show(int(std::nearbyint(x - x0)), QDate());  // a half to the even day
        }
        random_help();
    } else if (line_pick->visible()) {
        info(Shown::text("双击画图区可切换数据显示模式"));
        // Restarting the tip interval here keeps a random tip from replacing this hint on the very
        // next move.
        help_time = clock().now();
        line_pick->setVisible(false);
        line_pick->setName(QString());
        rebuild_legend();
        canvas_chart->draw();
    } else {
        random_help();
    }
}

// n may lie outside the data, before day 0 or past the end; checked curves then show a dash
// instead of a value. An invalid first_date means the axis counts days, and the marker is named by
// number.
void MyMainWindow::pick_value_show(int n, const QDate& first_date) {
    const ModelState& s = state;
    double y_max = 0;
    const auto label = [](const char* symbol, const QString& value) {
        return QString::fromUtf8(symbol) + '(' + value + ')';
    };
    // Day 0 is stored too, so a run of day_cnt days has day_cnt + 1 entries and n == day_cnt is
    // still valid.
    const bool in_simulation = n >= 0 && n < s.day_cnt + 1;
    for (const Curve& r : curves(Curves::compartments)) {
        if (!r.box->isChecked()) continue;
        if (in_simulation) {
            y_max = std::max(y_max, largest(*r.series));
            r.line->setName(label(r.symbol, one_decimal((*r.series)[n])));
        } else {
            r.line->setName(label(r.symbol, "-"));
        }
    }
    if (chk_wolf_increased->isChecked()) {
        const QVector<double>& cumulative = s.wolf_num_list2;
        // Day 0 has no day before it to subtract. With cumulative values 10 and 14 on days 0 and
        // 1, day 1 shows 4.0.
        if (in_simulation && n != 0) {
            y_max = std::max(y_max, largest(differences(cumulative)));
            line_wolf_increase->setName(
                label("ΔI", one_decimal(cumulative[n] - cumulative[n - 1])));
        } else {
            line_wolf_increase->setName(label("ΔI", "-"));
        }
    } else {
        line_wolf_increase->setName(QString());
    }

    y_max = std::max(y_max, scenario_readout(n));

    double y_max2 = 0;
    const bool in_observed = n >= 0 && n < s.con_num_list.size();
    for (const Curve& r : curves(Curves::observed)) {
        if (r.line == line_wolf2_increase) continue;  // its day n is the increase to day n
        if (!r.box->isChecked()) {
            r.line->setName(QString());
        } else if (in_observed) {
            y_max2 = std::max(y_max2, largest(*r.series));
            r.line->setName(label(r.symbol, one_decimal((*r.series)[n])));
        } else {
            r.line->setName(label(r.symbol, "-"));
        }
    }
    if (!chk_wolf_imort_increased->isChecked()) {
        line_wolf2_increase->setName(QString());
    } else if (in_observed && n != 0 && n - 1 < s.con_increase_list.size()) {
        // The increase list has no entry for day 0, so day n is at n - 1: day 1 reads entry 0.
        y_max2 = std::max(y_max2, largest(s.con_increase_list));
        line_wolf2_increase->setName(label("ΔI.", one_decimal(s.con_increase_list[n - 1])));
    } else {
        line_wolf2_increase->setName(label("ΔI.", "-"));
    }

    const double x = day_x(n, first_date);
    // The marker rises a fifth above the highest value of the curves read out, over their whole
    // length and not just at day n: a peak of 500 gives 600.
    const double height = 1.2 * std::max(y_max, y_max2);
    line_pick->data()->set({QCPGraphData(x, 0), QCPGraphData(x, height)}, true);
    line_pick->setVisible(true);
    line_pick->setName(QStringLiteral("X(%1)").arg(
        first_date.isValid() ? first_date.addDays(n).toString("yyyy-MM-dd") : QString::number(n)));
    rebuild_legend();
    canvas_chart->draw();
}

void MyMainWindow::random_help(double t_interval) {
    const double now = clock().now();
    // Pointer moves call this in quick succession; a new tip appears only when more than
    // t_interval has passed since help_time.
    if (now - help_time <= t_interval) return;
    help_time = now;
    info(Shown::text(" - 随机提示:") +
         Shown::text(help_list.value(random().below(help_list.size()))));
}
