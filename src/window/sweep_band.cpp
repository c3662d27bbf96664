#include <cmath>

#include "common/random_source.h"
#include "common/shown_text.h"
#include "sweep/fit_session.h"
#include "sweep/fit_uncertainty.h"
#include "window/main_window.h"

void MyMainWindow::fit_band_update() {
    const bool shown_before = band_.start_day >= 0;
    band_ = ForecastBand{};
    const bool wanted = chk_fit_band->isChecked() && sweep.fitted && !sweep.just_sweep &&
                        !state.con_num_list.isEmpty() && sweep.uncertainty;
    // the chart changes when a band comes or goes
    const auto redraw = [this, shown_before] {
        if (state.is_stop && (shown_before || band_.start_day >= 0)) chart_update();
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
    band_ = forecast_band(sweep_fit_problem(), *sweep.uncertainty, days, random);
    if (band_.points == 0) band_ = ForecastBand{};
    redraw();
}
