#include <QFontMetrics>
#include <cmath>
#include <limits>

#include "chart/chart_canvas.h"
#include "chart/date_axis.h"
#include "common/shown_text.h"
#include "common/text_format.h"
#include "model/end_search.h"
#include "model/series_stats.h"
#include "window/main_window.h"

namespace {
// A delay that is not a finite number counts as no delay.
qint64 delay_days(const QString& text) {
    const auto v = read_decimal(text);
    if (!v) return 0;
    const double t = std::trunc(*v);
    const double limit = double(std::numeric_limits<int>::max());
    return qint64(std::max(-limit, std::min(limit, t)));
}
}  // namespace

int MyMainWindow::end_check() {
    qint64 end_index = -1;
    bool met = false, missing = false;
    struct Condition {
        QCheckBox* box;
        QLineEdit* field;
        QVector<double> values;
        int day_offset;  // a hit at position p is day p + offset
        const char* trace;
    };
    const QVector<double> increases = differences(state.wolf_num_list2);
    const Condition conditions[] = {
        {chk_end_increase, txt_increase_min, increases, 1, "end_wolf_increase"},
        {chk_end_wolf, txt_wolf_min, state.wolf_num_list, 0, "end_wolf"},
        {chk_end_dog, txt_dog_min, state.dog_num_list, 0, "end_dog"}};
    for (const Condition& c : conditions) {
        if (!c.box->isChecked()) continue;
        const ValueDays vd = get_value_days(c.field->text());
        const Found found =
            first(c.values, vd.days, [t = vd.threshold](double v) { return v <= t; });
        if (found.position < 0) {
            missing = true;
            continue;
        }
        met = true;
        msg(QStringLiteral("find %1 flag at pos %2  end_index:%3 val:%4")
                .arg(c.trace)
                .arg(found.position)
                .arg(end_index)
                .arg(fmt_fixed(found.value, 3)));
        end_index = std::max<qint64>(found.position + c.day_offset, end_index);
    }
    bool overrun = false;
    const qint64 days = state.day_cnt + 1;
    if (met && chk_end_delay->isChecked()) {
        end_index += delay_days(txt_end_delay->text());
        if (end_index >= days || end_index < 1) {
            if (end_index != 0) end_index = days - 1;
            met = false;
            overrun = true;
        }
    }
    const bool show = met && !missing;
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
        const int width =
            QFontMetrics(flag_info->font()).horizontalAdvance(flag_info->text()) + gap;
        const double end_pixel = canvas_chart->xAxis->coordToPixel(x_of(end_index - 1));
        const bool laid_out = ax_chart->width() > 1;  // pixels mean nothing before a layout
        const bool room_left = !laid_out || end_pixel - width >= ax_chart->left();
        flag_info->setPadding(room_left ? QMargins(0, 0, gap, 0) : QMargins(gap, 0, 0, 0));
        flag_info->setPositionAlignment((room_left ? Qt::AlignRight : Qt::AlignLeft) |
                                        Qt::AlignBottom);
        flag_info->position->setCoords(x_of(room_left ? end_index - 1 : end_index + 1), top);
    }
    canvas_chart->draw();
    return int(end_index);
}

void MyMainWindow::auto_end_check() {
    if (!state.is_stop) return info_(Shown::text("正在运行,特征标志在结束后检查"));
    end_check();
}
