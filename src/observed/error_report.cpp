// The report of "计算误差" and the taking of observed series, no widgets, no window.
#include <algorithm>
#include <cmath>

#include "common/shown_text.h"
#include "common/text_format.h"
#include "files/number_table.h"
#include "model/series_stats.h"
#include "observed/error_report.h"

// The parts come with their weights already multiplied in; the second row is zeros when the
// derivative term was not summed.
QString weighted_trace(const WeightedError& r) {
    const auto f = [](double v) { return fmt_fixed(v, 3); };
    return QStringLiteral("con_diff:%1 cure_diff:%2 death_diff:%3 \n   %4 %5 %6")
        .arg(f(r.level[0]), f(r.level[1]), f(r.level[2]), f(r.derivative[0]), f(r.derivative[1]),
             f(r.derivative[2]));
}

namespace {
// Index 0, 1 and 2 follow the order of `simulated` in error_report; each pair is the absolute
// differences, then the simulated sum they are measured against.
QString deviation_trace(const Deviation& d) {
    const auto f = [](double v) { return fmt_fixed(v, 1); };
    return QStringLiteral(
               "wolf_diff:%1 wolf_sum:%2 lion_dif:%3 lion_sum:%4 die_diff:%5 die_sum:%6 "
               "total_diff:%7 total_sum:%8")
        .arg(f(d.abs[0]), f(d.sum[0]), f(d.abs[1]), f(d.sum[1]), f(d.abs[2]), f(d.sum[2]),
             f(d.total_abs()), f(d.total_sum()));
}
}  // namespace

// Two refusals return early with both texts empty. Past them the whole-period part is made in any
// case, while the recent part is scored only if the data reach the current day.
ErrorReport error_report(const ModelState& st, int n, const Weights& weights) {
    ErrorReport r;
    const int D = st.day_cnt;
    // The window is [s, e): on day 10 with n = 3 it is 8 to 11, the days 8, 9 and 10. n = 11 still
    // fits, starting at day 0; n = 12 gives s = -1 and is refused.
    const int s = D + 1 - n, e = D + 1;
    if (s < 0) {
        r.refusal = Shown::text("误差计算天数超出当前天数,当前天数:%1").arg(D);
        r.refusal_colour = "black";
        return r;
    }
    // The confirmed series alone sets how many days are observed; the cured and deaths are read at
    // the same indices, so they must be as long.
    const int m = st.con_num_list.size();
    if (m == 0) {
        r.refusal = Shown::text("未导入IHD比较数据");
        r.refusal_colour = "red";
        return r;
    }
    // Holds references into `st`, and the array below holds pointers: no series is copied, and
    // both are good only while `st` keeps its lists.
    const ObservedSeries observed{st.con_num_list, st.cure_num_list, st.death_num_list};
    const std::array<const QVector<double>*, 3> simulated = {&st.wolf_num_list2, &st.lion_num_list,
                                                             &st.die_num_list};
    // On day 10 the data must hold at least 11 values, day 0 included. With fewer, `scored` stays
    // false and `recent` carries the reason instead of figures.
    if (e > m) {
        r.recent = Shown::text("当前已经超期推演,无法比较数据,仅比较同期综合数据");
    } else {
        // Each list is cut from day s to its end, so its last value must be the current day's:
        // weighted_error places the window by its length, counting back from day_cnt.
        const ResultWindow window{st.wolf_num_list2.mid(s), st.lion_num_list.mid(s),
                                  st.die_num_list.mid(s)};
        r.weighted = weighted_error(window, weights, observed, st.day_cnt);
        r.scored = true;
        if (!r.weighted.just_result) r.trace << weighted_trace(r.weighted);
        const Deviation d = deviation(simulated, observed, s, e);
        r.trace << QStringLiteral("day:%1~%2 ").arg(s).arg(e) + deviation_trace(d) +
                       QStringLiteral("  r_square:") + fmt_fixed(d.r_square, 2);
        // The number fills %1 first; the five strings then fill %2 to %6 together. The relative
        // error is the absolute differences of all three series over their simulated sum.
        r.recent = Shown::text(
                       "最近共%1天,根据权重:%2 计算的权重误差为:%3 "
                       "权重严重度为:%4 相对误差:%5 R^2:%6 ")
                       .arg(n)
                       .arg(fmt_list({weights.begin(), weights.end()}),
                            fmt_fixed(r.weighted.error, 2), fmt_fixed(r.weighted.severity, 1),
                            fmt_fixed(d.total_abs() / d.total_sum(), 4), fmt_fixed(d.r_square, 4));
    }
    // The days both sides have: on day 10, 8 observed values give q = 8 (days 0 to 7), and 30 give
    // q = 11.
    const int q = std::min(D + 1, m);
    const Deviation whole = deviation(simulated, observed, 0, q);
    r.trace << QStringLiteral("day:0~%1 ").arg(q) + deviation_trace(whole) +
                   QStringLiteral(" total_r_square:") + fmt_fixed(whole.r_square, 2);
    r.whole =
        Shown::text("综合:%1天,相对误差:%2 R^2:%3")
            .arg(q)
            .arg(fmt_fixed(whole.total_abs() / whole.total_sum(), 4), fmt_fixed(whole.r_square, 4));
    return r;
}

// `why` is written only on failure, and then the state is left as it was.
bool take_observed(const TableRead& table, ModelState& s, QString* why) {
    if (!table.ok()) {
        *why = QString("line %1: %2").arg(table.error_line).arg(table.error);
        return false;
    }
    // Three series as arguments pick the other overload, which does the replacing.
    take_observed(table.columns[0], table.columns[1], table.columns[2], s);
    return true;
}

void take_observed(const QVector<double>& confirmed, const QVector<double>& cured,
                   const QVector<double>& deaths, ModelState& s) {
    // the series themselves, shared; the differences are made before anything changes
    QVector<double> increases = differences(confirmed);
    s.con_num_list = confirmed;
    s.cure_num_list = cured;
    s.death_num_list = deaths;
    // One shorter than the confirmed list: entry i is the increase from day i to day i + 1.
    s.con_increase_list = std::move(increases);
    // Counted up once per import, after all four lists are in place.
    ++s.revision;
}
