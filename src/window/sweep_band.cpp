#include <cmath>

#include "common/random_source.h"
#include "common/shown_text.h"
#include "sweep/fit_session.h"
#include "sweep/fit_uncertainty.h"
#include "window/main_window.h"

void MyMainWindow::fit_band_update() {
    const bool shown_before = band_.start_day >= 0;
    band_ = ForecastBand{};
    // the share of the held-out days inside is the band's: it goes with it, and a new band
    // writes its own
    const QString inside = Shown::text("检验日在区间内");
    for (int r = table_fit_interval->rowCount() - 1; r >= 0; --r)
        if (const QTableWidgetItem* item = table_fit_interval->item(r, 0))
            if (item->text() == inside) table_fit_interval->removeRow(r);
    const bool wanted = chk_fit_band->isChecked() && sweep.fitted && !sweep.just_sweep &&
                        !state.con_num_list.isEmpty() && sweep.uncertainty;
    // the chart changes when a band comes or goes
    const auto redraw = [this, shown_before] {
        // the kept scenarios are run again from the band's points
        if (!scenarios_.empty())
            scenarios_update();
        else if (state.is_stop && (shown_before || band_.start_day >= 0))
            chart_update();
        fit_result_room();
    };
    if (!wanted) return redraw();
    const auto extra = read_field(txt_band_days);
    if (!check_band_days(extra).ok())
        return info(Shown::text("预测区间的天数有误,请检查:预测区间"), "red"), redraw();
    FitSession f = sweep.session;
    f.confirmed = state.con_num_list;
    f.band_days = int(std::trunc(*extra));
    const int days = f.band_span();
    if (days < 0) return redraw();
    // the same sample every time: the band of a fit is one band
    SeededRandom random;
    const FitProblem p = sweep_fit_problem();
    band_ = p.model == ErrorModel::weighted
                ? forecast_band(p, *sweep.uncertainty, days, random)
                : prediction_band(p, optimum_values(p), *sweep.uncertainty, days, random);
    if (band_.points == 0) band_ = ForecastBand{};
    // how the band held the days held out, beside the intervals
    if (band_.held_out_days > 0 && !std::isnan(band_.held_out_inside))
        add_interval_row(table_fit_interval,
                         {inside, QString::number(100 * band_.held_out_inside, 'f', 1) + "%",
                          QString(), QString()});
    redraw();
}
