// The fit's ranges and its band, worked out on a thread of their own while the window answers:
// first the ranges of the optimum, then the band of the ranges taken. A bar shows how far the
// piece under way has come, and 停止 ends it; a new fit ends it without a word.
#include <QHeaderView>
#include <QTimer>
#include <cmath>

#include "common/random_source.h"
#include "common/shown_text.h"
#include "common/text_format.h"
#include "sweep/fit_session.h"
#include "sweep/fit_uncertainty.h"
#include "window/main_window.h"
#include "window/text_room.h"

namespace {
// the rows the table shows in place of what is not there: work under way, or stopped
const char* const ranges_working = QT_TRANSLATE_NOOP("MainWindow", "区间计算中……");
const char* const band_working = QT_TRANSLATE_NOOP("MainWindow", "预测带计算中……");
const char* const ranges_stopped = QT_TRANSLATE_NOOP("MainWindow", "区间未计算(已停止)");
const char* const band_stopped = QT_TRANSLATE_NOOP("MainWindow", "预测带未计算(已停止)");
const char* const band_inside = QT_TRANSLATE_NOOP("MainWindow", "检验日在区间内");

// a row whose first cell is a text of the program's keeps that text's key, in either language
QString row_key(const QTableWidget* t, int row) {
    const QTableWidgetItem* item = t->item(row, 0);
    return item ? item->data(Qt::UserRole).toString() : QString();
}

void remove_rows_named(QTableWidget* t, std::initializer_list<const char*> keys) {
    for (int r = t->rowCount() - 1; r >= 0; --r)
        for (const char* key : keys)
            if (row_key(t, r) == QString::fromUtf8(key)) {
                t->removeRow(r);
                break;
            }
}
}  // namespace

void MyMainWindow::fit_interval_update() {
    interval_work_cancel();  // of another optimum, or other settings
    QTableWidget* t = table_fit_interval;
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    if (t->columnCount() != 4) {
        t->setColumnCount(4);
        t->verticalHeader()->setVisible(false);
        // two variables' rows under the header in the tab's room
        t->verticalHeader()->setMinimumSectionSize(1);
        t->verticalHeader()->setDefaultSectionSize(t->fontMetrics().height() + 2);
        // every cell whole, at whatever width the hidden tab had when it was filled
        t->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
        interval_header_texts();
    }
    t->setRowCount(0);
    sweep.uncertainty.reset();
    // without ranges there is no band; the results panel says what there is
    const auto none = [this] {
        fit_band_update();
        fit_result_update();
    };
    if (!sweep.fitted || sweep.just_sweep || !sweep.optimum() || state.con_num_list.isEmpty())
        return none();
    const FitProblem p = sweep_fit_problem();
    const bool law = p.model != ErrorModel::weighted;
    // the weighted error's ranges reach a tolerance, a likelihood's intervals a level
    const auto tol = read_field(txt_fit_tol);
    if (!law && !check_tolerance(tol).ok())
        return info(Shown::text("容差设置有误,请检查:容差%"), "red"), none();
    const auto level = read_field(txt_level);
    if (law && !check_level(level).ok())
        return info(Shown::text("置信水平有误,应在0到100之间(不含),请检查:置信水平%"), "red"),
               none();
    if (p.variables.empty()) return none();
    const std::vector<double> best = optimum_values(p);
    const double tolerance = tol.value_or(10), at_level = level.value_or(95);
    auto made = std::make_shared<FitUncertainty>();
    fit_band_update();  // the band of before goes with its ranges
    interval_work_start(
        IntervalStage::ranges,
        [p, best, tolerance, at_level, made](const std::function<bool()>& going,
                                             const std::function<void(double)>& progress) {
            *made = profile_ranges(p, best, tolerance, going, at_level, progress);
        },
        [this, p, made] {
            sweep.uncertainty = std::move(*made);
            ranges_taken(p);
            fit_band_update();
            fit_result_update();
        });
    fit_result_update();
}

void MyMainWindow::ranges_taken(const FitProblem& p) {
    QTableWidget* t = table_fit_interval;
    const bool law = p.model != ErrorModel::weighted;
    // the rates by their rows' names; the parts of the start and the dispersion by the
    // program's texts
    QStringList names;
    std::vector<const char*> keys;
    for (size_t r = 0; r < sweep.session.rows.size(); ++r)
        if (sweep.session.rows[r].variable.rate) {
            names << sweep.row_names.value(int(r));
            keys.push_back(nullptr);
        }
    for (const FitVariable& v : sweep.session.parts)
        for (const StartChoice& c : start_choices())
            if (c.part == v.part) keys.push_back(c.name);
    if (p.model == ErrorModel::negative_binomial)
        keys.push_back(QT_TRANSLATE_NOOP("MainWindow", "离散度"));
    for (size_t k = 0; k < p.variables.size() && k < sweep.uncertainty->ranges.size(); ++k) {
        const FitRange& range = sweep.uncertainty->ranges[k];
        // a bound on the range's edge may not be the true one: the data allow more there
        // a share or a dispersion by significant figures; a likelihood's interval of a rate,
        // a few thousandths wide, to four decimals
        const FitVariable& v = p.variables[k];
        const auto shown = [&](double x) {
            if (v.lattice.relative()) return QString::number(x, 'g', 4);
            return fmt_fixed(x, law && v.rate ? 4 : 3);
        };
        add_interval_row(
            t,
            {names.value(int(k)), shown(range.best),
             (range.low_at_edge ? QStringLiteral("≤") : QString()) + shown(range.low),
             (range.high_at_edge ? QStringLiteral("≥") : QString()) + shown(range.high)},
            k < keys.size() ? keys[k] : nullptr);
    }
    if (!law) return;
    // what compares fits: log L, AIC and the values fitted (the grid's rows, or all the
    // refinement freed), and the level the intervals are at
    const double error = sweep.optimum()->error;
    const int fitted = sweep.refined ? fitted_values(p) : int(sweep.session.rows.size());
    add_interval_row(t, {QStringLiteral("log L"), fmt_fixed(-error, 3), QString(), QString()});
    add_interval_row(t, {QStringLiteral("AIC"), fmt_fixed(2 * fitted + 2 * error, 3),
                         QStringLiteral("K"), QString::number(fitted)});
    add_interval_row(
        t,
        {QString(), QString::number(sweep.uncertainty->level, 'g', 15) + "%", QString(), QString()},
        QT_TRANSLATE_NOOP("MainWindow", "水平"));
}

void MyMainWindow::fit_band_update() {
    // while the ranges are worked out, their end makes the band of what is chosen then
    if (interval_stage_ == IntervalStage::ranges) return;
    if (interval_stage_ == IntervalStage::band) interval_work_cancel();
    const bool shown_before = band_.start_day >= 0;
    band_ = ForecastBand{};
    // the share of the held-out days inside is the band's: it goes with it, and a new band
    // writes its own
    remove_rows_named(table_fit_interval, {band_inside, band_stopped});
    const bool wanted = chk_fit_band->isChecked() && sweep.fitted && !sweep.just_sweep &&
                        !state.con_num_list.isEmpty() && sweep.uncertainty;
    // the chart changes when a band comes or goes
    const auto redraw = [this](bool shown_before) {
        // the kept scenarios are run again from the band's points
        if (!scenarios_.empty())
            scenarios_update();
        else if (state.is_stop && (shown_before || band_.start_day >= 0))
            chart_update();
        fit_result_room();
    };
    if (!wanted) return redraw(shown_before);
    const auto extra = read_field(txt_band_days);
    if (!check_band_days(extra).ok())
        return info(Shown::text("预测区间的天数有误,请检查:预测区间"), "red"), redraw(shown_before);
    FitSession f = sweep.session;
    f.confirmed = state.con_num_list;
    f.band_days = int(std::trunc(*extra));
    const int days = f.band_span();
    if (days < 0) return redraw(shown_before);
    const FitProblem p = sweep_fit_problem();
    const std::vector<double> best = optimum_values(p);
    const FitUncertainty u = *sweep.uncertainty;
    auto made = std::make_shared<ForecastBand>();
    redraw(shown_before);
    interval_work_start(
        IntervalStage::band,
        [p, best, u, days, made](const std::function<bool()>& going,
                                 const std::function<void(double)>& progress) {
            // the same sample every time: the band of a fit is one band
            SeededRandom random;
            *made = p.model == ErrorModel::weighted
                        ? forecast_band(p, u, days, random, 1000, going, progress)
                        : prediction_band(p, best, u, days, random, going, progress);
        },
        [this, made, redraw] {
            band_ = std::move(*made);
            if (band_.points == 0) band_ = ForecastBand{};
            // how the band held the days held out, beside the intervals
            if (band_.held_out_days > 0 && !std::isnan(band_.held_out_inside))
                add_interval_row(
                    table_fit_interval,
                    {QString(), QString::number(100 * band_.held_out_inside, 'f', 1) + "%",
                     QString(), QString()},
                    band_inside);
            redraw(false);
        });
}

void MyMainWindow::interval_work_start(IntervalStage stage, BackgroundWork::Work work,
                                       std::function<void()> done) {
    if (!interval_tick_) {
        interval_tick_ = new QTimer(this);
        interval_tick_->setInterval(16);  // a display frame
        connect(interval_tick_, &QTimer::timeout, this, &MyMainWindow::interval_work_tick);
    }
    interval_stage_ = stage;
    interval_done_ = std::move(done);
    interval_work_.start(std::move(work));
    add_interval_row(table_fit_interval, {},
                     stage == IntervalStage::ranges ? ranges_working : band_working);
    bar_fit_interval->setValue(0);
    bar_fit_interval->setVisible(true);
    btn_fit_interval_stop->setVisible(true);
    interval_tick_->start();
    fit_result_room();
}

void MyMainWindow::interval_work_tick() {
    if (!interval_work_.finished()) {
        bar_fit_interval->setValue(int(std::lround(1000 * interval_work_.progress())));
        return;
    }
    std::function<void()> done = std::move(interval_done_);
    interval_work_end();
    if (done) done();
}

void MyMainWindow::interval_work_end() {
    interval_work_.join();
    if (interval_tick_) interval_tick_->stop();
    interval_stage_ = IntervalStage::none;
    interval_done_ = nullptr;
    remove_rows_named(table_fit_interval, {ranges_working, band_working});
    bar_fit_interval->setVisible(false);
    btn_fit_interval_stop->setVisible(false);
    fit_result_room();
}

void MyMainWindow::interval_work_cancel() {
    if (interval_stage_ == IntervalStage::none) return;
    interval_work_.stop();
    interval_work_end();
}

void MyMainWindow::interval_work_stop() {
    const IntervalStage stage = interval_stage_;
    if (stage == IntervalStage::none) return;
    interval_work_cancel();
    // what was found stays: the optimum always, the ranges when the band was stopped
    if (stage == IntervalStage::ranges) {
        add_interval_row(table_fit_interval, {}, ranges_stopped);
        info(Shown::text("已停止:区间与预测带未计算,拟合的最优点保留"), "red");
    } else {
        add_interval_row(table_fit_interval, {}, band_stopped);
        info(Shown::text("已停止:预测带未计算,区间与拟合的最优点保留"), "red");
    }
    fit_result_update();
}

void MyMainWindow::interval_header_texts() {
    QTableWidget* t = table_fit_interval;
    if (t->columnCount() != 4) return;  // not made before the first fit
    const char* const headers[] = {
        QT_TRANSLATE_NOOP("MainWindow", "变量"), QT_TRANSLATE_NOOP("MainWindow", "最优"),
        QT_TRANSLATE_NOOP("MainWindow", "下限"), QT_TRANSLATE_NOOP("MainWindow", "上限")};
    QStringList texts;
    for (const char* h : headers) texts << Shown::text(h);
    t->setHorizontalHeaderLabels(texts);
    for (int c = 0; c < 4; ++c) widen_column_for(t, c, QString());
    // the rows named by the program's texts, in the language now chosen
    for (int r = 0; r < t->rowCount(); ++r) {
        const QString key = row_key(t, r);
        if (!key.isEmpty()) t->item(r, 0)->setText(Shown::text(key));
    }
}

void MyMainWindow::add_interval_row(QTableWidget* t, const QStringList& texts, const char* key) {
    const int row = t->rowCount();
    t->insertRow(row);
    for (int c = 0; c < 4; ++c) {
        auto* item = new QTableWidgetItem(c == 0 && key ? Shown::text(key) : texts.value(c));
        if (c == 0 && key) item->setData(Qt::UserRole, QString::fromUtf8(key));
        t->setItem(row, c, item);
    }
}
