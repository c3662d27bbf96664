/*
 * Finds the day on which the epidemic counts as ended and marks it on the chart. The window's
 * boxes and fields become an EndRule, end_day() applies it to the recorded series, and the result
 * places an arrow and a day label at the top of the plot. The vertical position is read from the
 * axis at that moment, so the chart has to be updated before the check, as end_of_run_refresh()
 * does. The same check can be asked for by hand when no run is going.
 */
#include <QFontMetrics>
#include <cmath>
#include <limits>

#include "chart/chart_canvas.h"
#include "chart/date_axis.h"
#include "common/shown_text.h"
#include "common/text_format.h"
#include "model/end_rule.h"
#include "model/series_stats.h"
#include "window/main_window.h"

EndRule MyMainWindow::end_rule() const {
    EndRule rule;
    rule.increase_on = chk_end_increase->isChecked();
    rule.increase = get_value_days(txt_increase_min->text());
    rule.infective_on = chk_end_wolf->isChecked();
    rule.infective = get_value_days(txt_wolf_min->text());
    rule.exposed_on = chk_end_dog->isChecked();
    rule.exposed = get_value_days(txt_dog_min->text());
    rule.delay_on = chk_end_delay->isChecked();
    rule.delay = end_delay_days(txt_end_delay->text());
    return rule;
}

int MyMainWindow::end_check() {
    const EndDay found =
        end_day(end_rule(), state.wolf_num_list2, state.wolf_num_list, state.dog_num_list);
    const char* traces[] = {"end_wolf_increase", "end_wolf", "end_dog"};
    // The latest day among the conditions traced so far, -1 before the first. Hits on days 30, 25
    // and 40 are logged with -1, 30 and 30.
    qint64 so_far = -1;
    for (int k = 0; k < 3; ++k) {
        // A negative position means this condition has no hit, so it leaves no trace and does not
        // move so_far.
        if (found.found[k] < 0) continue;
        msg(QStringLiteral("find %1 flag at pos %2  end_index:%3 val:%4")
                .arg(traces[k])
                .arg(found.found[k])
                .arg(so_far)
                .arg(fmt_fixed(found.found_value[k], 3)));
        so_far = std::max(found.found_day[k], so_far);
    }
    const qint64 end_index = found.day;
    const bool overrun = found.overrun;
    const bool show = found.met;
    // An overrun still shows the arrow, pointing right, but no day label, because the label
    // depends on the rule being met.
    flag_text->setVisible(show || overrun);
    flag_info->setVisible(show);
    if (show || overrun) {
        const double top = canvas_chart->yAxis->range().upper;
        msg(QStringLiteral("end flag at pos %1 over_delay?:%2")
                .arg(end_index)
                .arg(overrun ? "True" : "False"));
        const bool dates = chk_date->isChecked();
        const QDate start = date_picker->date();
        const auto x_of = [this](qint64 day) { return x_of_day(double(day)); };
        flag_text->position->setCoords(x_of(end_index), top);
        flag_text->setText(overrun ? "→" : "↓");
        flag_info->setText(dates ? start.addDays(end_index).toString("yyyy-MM-dd")
                                 : QString::number(end_index));
        // the day's text ends at the day before the mark; where that would reach left of the
        // plot area, onto the axis' labels, it starts at the mark instead
        // and keeps clear of the arrow, however close the days stand on a long axis
        const int gap =
            QFontMetrics(flag_text->font()).horizontalAdvance(flag_text->text()) / 2 + 2;
        // The room the label needs, with half the arrow and 2 pixels included. An arrow 12 wide
        // gives a gap of 8, so a label of 60 needs 68: ending at pixel 100 it would start at 32,
        // and with the plot's left edge at 50 it moves to the right of the mark.
        const int width =
            QFontMetrics(flag_info->font()).horizontalAdvance(flag_info->text()) + gap;
        const double end_pixel = canvas_chart->xAxis->coordToPixel(x_of(end_index - 1));
        const bool laid_out = ax_chart->width() > 1;  // pixels mean nothing before a layout
        const bool room_left = !laid_out || end_pixel - width >= ax_chart->left();
        // The gap goes on the side facing the arrow, so padding, alignment and the day below must
        // all switch together.
        flag_info->setPadding(room_left ? QMargins(0, 0, gap, 0) : QMargins(gap, 0, 0, 0));
        flag_info->setPositionAlignment((room_left ? Qt::AlignRight : Qt::AlignLeft) |
                                        Qt::AlignBottom);
        flag_info->position->setCoords(x_of(room_left ? end_index - 1 : end_index + 1), top);
    }
    // Drawn even when nothing is found, so that a mark hidden above also leaves the screen.
    canvas_chart->draw();
    return int(end_index);
}

// Refused during a run, when the series are still growing; is_stop is false from the start of a
// press to its end.
void MyMainWindow::auto_end_check() {
    if (!state.is_stop) return info_(Shown::text("正在运行,特征标志在结束后检查"));
    end_check();
}
