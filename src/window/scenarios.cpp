/*
 * Keeps finished runs as scenarios, compares them in a table and draws them behind the current
 * run's readout. A scenario comes from the current state or from replaying a history file, and
 * both ways pass through scenario_room and add_scenario. Changes go through scenarios_update,
 * which reruns the fit's points when there is a band, and then scenario_table_update, which raises
 * a revision number. draw_scenarios compares that number and the display settings with its last
 * call to decide whether the graphs must be rebuilt. The first scenario is the base the others are
 * measured against.
 */
#include <qcustomplot.h>
#include <QApplication>
#include <QClipboard>
#include <QFileInfo>
#include <QHeaderView>
#include <QSignalBlocker>
#include <QTextCodec>
#include <cmath>

#include "chart/chart_canvas.h"
#include "chart/clipped_line_graph.h"
#include "chart/date_axis.h"
#include "common/shown_text.h"
#include "common/text_format.h"
#include "files/history_file.h"
#include "files/replay_core.h"
#include "files/text_file.h"
#include "window/main_window.h"
#include "window/text_room.h"
#include "window/write_failure.h"

namespace {

// The order must match both the header list and the cells array in scenario_table_update, which
// are indexed by these values; column_count has to stay last.
enum Column {
    name_column,
    peak_day_column,
    peak_i_column,
    infected_column,
    deaths_column,
    end_day_column,
    averted_infections_column,
    averted_deaths_column,
    share_column,
    column_count
};

// one colour a kept run, apart from the current run's colours of the series
const char* const scenario_colours[] = {"#1f77b4", "#9467bd", "#8c564b", "#e377c2",
                                        "#17becf", "#bcbd22", "#7f7f7f", "#ff7f0e"};

// one line style a series, the same in every kept run: S E I R H D
QVector<qreal> dashes_of(int series) {
    // The index is the place of the series in curves(Curves::compartments), so a change of order
    // there must be repeated here. Index 2 falls to the default, the solid line.
    switch (series) {
        case 0:
            return {1.5, 2};  // S dotted
        case 1:
            return {6, 3};  // E dashed
        case 3:
            return {6, 2, 1.5, 2};  // R dash and dot
        case 4:
            return {6, 2, 1.5, 2, 1.5, 2};  // H dash and two dots
        case 5:
            return {10, 3};  // D long dashes
        default:
            return {};  // I solid
    }
}

// a kept run's series by its symbol, its data shared
QVector<double> kept_series(const ModelState& run, const QString& symbol) {
    // An unknown symbol gives an empty series, which draws no points and reads out as a dash.
    const QVector<double>* v = series_named(run, symbol);
    return v ? *v : QVector<double>();
}

QString persons_text(double v) {
    return std::isfinite(v) ? fmt_fixed(v, 1) : QStringLiteral("-");
}
// A negative or non-finite day means the run has not ended; otherwise the fraction is dropped, so
// 41.7 shows as 41.
QString day_text(double v) {
    return std::isfinite(v) && v >= 0 ? QString::number(qint64(v)) : Shown::text("未结束");
}
// The share is a fraction of one: 0.256 shows as 25.6%.
QString share_text(double v) {
    return std::isfinite(v) ? fmt_fixed(100 * v, 1) + '%' : QStringLiteral("-");
}

// "best (low – high)" when the comparison has the fit's spread
QString shown(const Spread& s, bool spread, QString (*text)(double)) {
    // Without a spread, low and high are left unread and the best value stands alone.
    if (!spread) return text(s.best);
    return QStringLiteral("%1 (%2 – %3)").arg(text(s.best), text(s.low), text(s.high));
}

}  // namespace

void MyMainWindow::scenario_header_texts() {
    const char* const headers[] = {
        QT_TRANSLATE_NOOP("MainWindow", "情景"),     QT_TRANSLATE_NOOP("MainWindow", "高峰日"),
        QT_TRANSLATE_NOOP("MainWindow", "高峰I"),    QT_TRANSLATE_NOOP("MainWindow", "累计感染I'"),
        QT_TRANSLATE_NOOP("MainWindow", "死亡D"),    QT_TRANSLATE_NOOP("MainWindow", "结束日"),
        QT_TRANSLATE_NOOP("MainWindow", "避免感染"), QT_TRANSLATE_NOOP("MainWindow", "避免死亡"),
        QT_TRANSLATE_NOOP("MainWindow", "避免比例")};
    QTableWidget* t = table_scenarios;
    t->setColumnCount(column_count);
    QStringList texts;
    for (const char* h : headers) texts << Shown::text(h);
    t->setHorizontalHeaderLabels(texts);
    for (int c = 0; c < column_count; ++c) widen_column_for(t, c, QString());
}

// Gives true when another scenario may be added, and otherwise says why not. The caller supplies
// the text for a run in progress, because keeping and opening word it differently.
bool MyMainWindow::scenario_room(const char* running) {
    if (!state.is_stop || sweep.active) return info(Shown::text(running)), false;
    if (scenario_count() < most_scenarios) return true;
    info(Shown::text("最多保留%1个情景,请先删除一个").arg(most_scenarios), "red");
    return false;
}

void MyMainWindow::add_scenario(KeptScenario k, const char* said) {
    // The count goes up for opened files as well and does not fall on removal, so default names
    // don't repeat: after keeping three and deleting the second, the next is number 4.
    ++scenarios_made_;
    // The name and days are copied out first, since k is moved from before the message is made.
    const QString name = k.name;
    const int days = k.run.day_cnt;
    scenarios_.push_back(std::move(k));
    scenarios_update();
    info(Shown::text(said).arg(name).arg(days));
}

void MyMainWindow::keep_scenario() {
    if (!scenario_room(QT_TRANSLATE_NOOP("MainWindow", "正在运行,请先停止再保留情景"))) return;
    if (state.day_cnt == 0) return info(Shown::text("还没有推演:先推演再保留为情景"), "red");
    KeptScenario k;
    k.name = Shown::text("情景%1").arg(scenarios_made_ + 1);
    // The scenario holds its own copy of the state, so stepping or resetting the current run
    // afterwards leaves it as it was.
    k.run = state;
    k.measures = measures_;
    add_scenario(std::move(k), QT_TRANSLATE_NOOP("MainWindow", "已保留为情景“%1”:%2天"));
}

void MyMainWindow::open_scenario(const QString& chosen) {
    if (!scenario_room(QT_TRANSLATE_NOOP("MainWindow", "正在运行,请先停止再打开情景"))) return;
    // An empty argument asks for the file by dialog; a given path is used directly.
    const QString file = chosen.isEmpty()
                             ? dialogs().open_file(this, Shown::text("打开参数历史为情景"),
                                                   QString(), Shown::text("文本文件 (*.txt);;"))
                             : chosen;
    if (file.isEmpty()) return info(Shown::text("文件选择取消"));
    const auto read = read_history(file);  // says its own failure
    if (!read) return;
    const auto& [header, table] = *read;
    const Replay r = replay_history(history_header_line(header), table);
    if (!r.error.isEmpty())
        return info(Shown::text("参数历史无法推演,未打开为情景:") + file, "red");
    // A replay that stopped before the file's last recorded day is refused, as its totals would
    // cover fewer days than the file records and mislead the comparison.
    if (r.cut_short)
        return info(Shown::text("参数历史推演在第%1天停止,文件记录到第%2天;未打开为情景")
                        .arg(r.state.day_cnt)
                        .arg(r.file_days),
                    "red");
    KeptScenario k;
    k.name = QFileInfo(file).completeBaseName();
    k.run = r.state;
    // what the file changed after its first day, as measures, for the runs from the fit
    k.measures = measures_of_history(r.state);
    add_scenario(std::move(k), QT_TRANSLATE_NOOP("MainWindow", "已打开为情景“%1”:%2天"));
}

// The plot owns the graphs and removeGraph deletes them, so the pointers are cleared afterwards.
// band_high uses band_low as its fill target and therefore goes first.
void MyMainWindow::drop_scenario_lines(KeptScenario& k) {
    for (QCPGraph* g : k.lines)
        if (g) canvas_chart->removeGraph(g);
    for (QCPGraph* g : {k.band_high, k.band_low})
        if (g) canvas_chart->removeGraph(g);
    k.lines.clear();
    k.band_low = k.band_high = nullptr;
}

void MyMainWindow::remove_scenario() {
    const int row = table_scenarios->currentRow();
    if (row < 0 || row >= scenario_count()) return info(Shown::text("请先选中要删除的情景"));
    const QString name = scenarios_[size_t(row)].name;
    // The graphs go before the entry is erased, because the entry holds the pointers needed to
    // remove them. Erasing may also move a later scenario up to be the new base.
    drop_scenario_lines(scenarios_[size_t(row)]);
    scenarios_.erase(scenarios_.begin() + row);
    scenarios_update();
    info(Shown::text("已删除情景“%1”").arg(name));
}

void MyMainWindow::scenario_renamed(QTableWidgetItem* item) {
    // Other columns, and rows without a scenario behind them, are ignored.
    if (!item || item->column() != name_column || item->row() >= scenario_count()) return;
    KeptScenario& k = scenarios_[size_t(item->row())];
    const QString name = item->text().trimmed();
    if (name.isEmpty()) {
        info(Shown::text("情景名称不能为空,仍为“%1”").arg(k.name), "red");
        // Setting the text emits itemChanged again; blocking the table's signals keeps the
        // restored name from being handled as another edit.
        const QSignalBlocker quiet(table_scenarios);
        item->setText(k.name);
        return;
    }
    if (name == k.name) return;
    k.name = name;
    // A name does not affect the numbers, so the runs over the fit's points are kept and just the
    // table and the line names are refreshed.
    scenario_table_update();
}

void MyMainWindow::scenarios_update() {
    // Old results are dropped first, so without a usable band or without scenarios the comparison
    // falls back to best values alone.
    scenario_runs_ = PointRuns{};
    const bool band = band_.start_day >= 0 && !band_.from.empty();
    if (band && !scenarios_.empty()) {
        std::vector<ScenarioPlan> plans;
        // The plans point at the runs inside scenarios_, which must not grow or shrink until
        // runs_over_points returns.
        for (const KeptScenario& k : scenarios_) plans.push_back({k.measures, &k.run});
        scenario_runs_ = runs_over_points(band_.from, band_.start_day, plans, end_rule(),
                                          band_.level, chk_scenario_band->isChecked());
    }
    scenario_table_update();
}

// The table and the export both take their numbers from here. The best values come from the kept
// runs themselves, and scenario_runs_ adds the spread when it has outcomes.
ScenarioComparison MyMainWindow::scenario_comparison() const {
    QStringList names;
    std::vector<ScenarioOutcome> best;
    const EndRule rule = end_rule();
    for (const KeptScenario& k : scenarios_) {
        names << k.name;
        best.push_back(scenario_outcome(k.run, rule));
    }
    return compare_scenarios(names, best, scenario_runs_.outcomes, band_.level);
}

void MyMainWindow::scenario_table_update() {
    ++scenarios_revision_;  // names, runs or bands may have changed: the lines are drawn anew
    QTableWidget* t = table_scenarios;
    const ScenarioComparison c = scenario_comparison();
    {
        // Filling the cells would otherwise emit itemChanged for them and treat the program's own
        // text as a rename.
        const QSignalBlocker quiet(t);
        t->setRowCount(int(c.scenarios.size()));
        for (int r = 0; r < int(c.scenarios.size()); ++r) {
            const ScenarioLine& l = c.scenarios[size_t(r)];
            const bool base = r == 0;
            // The base has no averted line, so that list is one shorter and row 3 reads entry 2.
            // For row 0 the pointer is null, and the conditions on base below keep it from being
            // followed.
            const AvertedLine* a = base ? nullptr : &c.averted[size_t(r - 1)];
            const QString cells[] = {
                l.name,
                shown(l.peak_day, c.spread, day_text),
                shown(l.peak_i, c.spread, persons_text),
                shown(l.infected, c.spread, persons_text),
                shown(l.deaths, c.spread, persons_text),
                shown(l.end_day, c.spread, day_text),
                base ? Shown::text("基准") : shown(a->infections, c.spread, persons_text),
                base ? Shown::text("基准") : shown(a->deaths, c.spread, persons_text),
                base ? Shown::text("基准") : shown(a->share, c.spread, share_text)};
            for (int col = 0; col < column_count; ++col) {
                auto* item = new QTableWidgetItem(cells[col]);
                if (col != name_column) item->setFlags(item->flags() & ~Qt::ItemIsEditable);
                // The row's text has the colour of the scenario's lines, since both use the same
                // position in scenarios_. Removing one shifts the colours of those after it.
                item->setForeground(QColor(scenario_colours[r % most_scenarios]));
                t->setItem(r, col, item);
                widen_column_for_cell(t, col, cells[col]);
            }
        }
    }
    QString note;
    if (scenarios_.empty())
        note = Shown::text("还没有情景:推演后按“保留为情景”");
    else if (c.spread)
        note = (c.level > 0 ? Shown::text("第一个为基准。区间:从拟合的%1个点推演,%2%水平")
                                  .arg(c.points)
                                  .arg(c.level)
                            : Shown::text("第一个为基准。区间:从拟合容差内的%1个点推演,最低与最高")
                                  .arg(c.points));
    else
        note = Shown::text("第一个为基准。精细拟合并画出区间后,各值给出(低 – 高)");
    lbl_scenarios->setText(note);
    const bool any = !scenarios_.empty();
    for (QWidget* w : std::initializer_list<QWidget*>{btn_remove_scenario, btn_scenario_copy,
                                                      btn_scenario_export})
        w->setEnabled(any);
    const bool room = scenario_count() < most_scenarios;
    btn_keep_scenario->setEnabled(room);
    action_keep_scenario->setEnabled(room);
    btn_open_scenario->setEnabled(room);
    action_open_scenario->setEnabled(room);
    // During a run the chart is left alone here; the raised revision makes the next drawing pick
    // up the change.
    if (state.is_stop) chart_update();
}

void MyMainWindow::scenario_copy() {
    if (scenarios_.empty()) return info(Shown::text("还没有情景可复制"), "red");
    // The copy takes the table's displayed text, rounded and with its ranges, whereas the export
    // builds its rows from the comparison itself.
    QApplication::clipboard()->setText(report_text({}, shown_table(table_scenarios)));
    info(Shown::text("情景比较已复制到剪贴板"));
}

void MyMainWindow::scenario_export(const QString& chosen) {
    if (scenarios_.empty()) return info(Shown::text("还没有情景可导出"), "red");
    const QString file =
        chosen.isEmpty() ? dialogs().save_file(this, Shown::text("导出情景比较"), "scenarios.csv",
                                               Shown::text("CSV文件 (*.csv);;所有文件 (*)"))
                         : chosen;
    if (file.isEmpty()) return info(Shown::text("未选择文件,情景比较没有导出"));
    // the command line's rows, byte for byte
    WriteFault fault{};
    if (!write_text_file(file, comparison_csv(scenario_comparison()),
                         QTextCodec::codecForName("UTF-8"), &fault))
        return info(write_failure_text(fault), "red");
    info(Shown::text("情景比较已导出到") + file);
}

// Draws the kept runs and returns the highest value drawn, for the caller to fit the axis to.
// Graphs are made on first need, reused afterwards and hidden when switched off, which avoids
// rebuilding them while the current run is redrawn.
double MyMainWindow::draw_scenarios(bool normalised) {
    const std::vector<Curve> compartments = curves(Curves::compartments);
    const bool bands = chk_scenario_band->isChecked() && !scenario_runs_.bands.empty();
    // The key gathers what the drawing depends on, flags turned into numbers so that one
    // comparison covers them. A new setting that alters these lines must be added here, or the old
    // drawing would stay.
    std::vector<double> key = {double(scenarios_revision_),   double(normalised),
                               double(chk_date->isChecked()), date_x(date_picker->date()),
                               double(true_wolf_num),         double(bands)};
    for (const Curve& c : compartments) key.push_back(c.box->isChecked());
    // With nothing changed the points stay, but scenario_readout may have put values into the
    // names, so these are set back.
    if (key == kept_key_) {
        // the names as the legend shows them outside the readout
        for (const KeptScenario& k : scenarios_)
            for (size_t s = 0; s < k.lines.size() && s < compartments.size(); ++s)
                if (k.lines[s] && k.lines[s]->visible())
                    k.lines[s]->setName(k.name + ' ' + QString::fromUtf8(compartments[s].symbol));
        return kept_top_;
    }
    kept_key_ = key;
    // Minus infinity lets the first scenario set the end, and tells that there was none when the
    // list is empty.
    kept_x_end_ = -std::numeric_limits<double>::infinity();
    // the band of what the I line shows: I, or I' where it draws I + H + D
    const int band_series = true_wolf_num ? 0 : 1;
    double top = 0;
    for (size_t i = 0; i < scenarios_.size(); ++i) {
        KeptScenario& k = scenarios_[i];
        const QColor colour(scenario_colours[i % most_scenarios]);
        k.lines.resize(compartments.size(), nullptr);
        // Shares divide by the scenario's own total, not the current run's: 250 of 1000 persons is
        // drawn at 0.25. A total of zero is drawn unscaled.
        const double scale = normalised && k.run.total_num != 0 ? k.run.total_num : 1;
        QVector<double> x(k.run.day_list.size());
        for (int d = 0; d < x.size(); ++d) x[d] = x_of_day(k.run.day_list[d]);
        if (!x.isEmpty()) kept_x_end_ = std::max(kept_x_end_, x.last());
        for (size_t s = 0; s < compartments.size(); ++s) {
            const Curve& c = compartments[s];
            QCPGraph*& g = k.lines[s];
            const bool on = c.box->isChecked();
            // An unchecked series keeps its graph for later, but hidden and without a name, and it
            // adds nothing to top.
            if (!on) {
                if (g) {
                    g->setVisible(false);
                    g->setName(QString());
                }
                continue;
            }
            // g is a reference into k.lines, so the new graph is stored there for later calls and
            // for removal.
            if (!g) {
                g = new ClippedLineGraph(canvas_chart->xAxis, canvas_chart->yAxis);
                g->removeFromLegend();
                g->setScatterStyle(QCPScatterStyle::ssNone);
                g->setAdaptiveSampling(true);
            }
            QPen pen(colour, s == 2 ? 2 : 1.5);
            const QVector<qreal> dashes = dashes_of(int(s));
            if (!dashes.isEmpty()) pen.setDashPattern(dashes);
            g->setPen(pen);
            const QString symbol = QString::fromUtf8(c.symbol);
            const QVector<double> v = kept_series(k.run, symbol);
            QVector<QCPGraphData> points;
            points.reserve(v.size());
            for (int d = 0; d < v.size() && d < x.size(); ++d) {
                points.append(QCPGraphData(x[d], v[d] / scale));
                top = std::max(top, v[d] / scale);
            }
            // The flag says the points are already sorted by x, so day_list must be in ascending
            // order.
            g->data()->set(points, true);
            g->setName(k.name + ' ' + symbol);
            // The property keeps the plain name even while the readout has a value in the legend
            // name.
            g->setProperty("shown_name", k.name + ' ' + symbol);
            g->setVisible(true);
        }
        const bool band = bands && i < scenario_runs_.bands.size();
        // An existing band is hidden before the early exit below; otherwise it would remain on the
        // chart after being switched off.
        for (QCPGraph* g : {k.band_low, k.band_high})
            if (g) g->setVisible(band);
        if (!band) continue;
        if (!k.band_low) {
            k.band_low = new QCPGraph(canvas_chart->xAxis, canvas_chart->yAxis);
            k.band_high = new QCPGraph(canvas_chart->xAxis, canvas_chart->yAxis);
            for (QCPGraph* g : {k.band_low, k.band_high}) {
                // The grid layer lies beneath the main one, so the tinted area does not cover the
                // curves.
                g->setLayer("grid");
                g->removeFromLegend();
                g->setScatterStyle(QCPScatterStyle::ssNone);
            }
            // The fill runs from the upper edge to the lower one, which is why the brush is set on
            // band_high.
            k.band_high->setChannelFillGraph(k.band_low);
        }
        QColor fill = colour, edge = colour;
        fill.setAlpha(45);
        edge.setAlpha(110);
        k.band_high->setBrush(fill);
        const PlanBand& b = scenario_runs_.bands[i];
        QVector<QCPGraphData> low, high;
        for (int d = 0; d < b.low[band_series].size(); ++d) {
            // The band begins at its own start day, not at day 0: with a start of 30, entry 5
            // belongs to day 35.
            const double day_x = x_of_day(b.start_day + d);
            low.append({day_x, b.low[band_series][d] / scale});
            high.append({day_x, b.high[band_series][d] / scale});
            // An infinite bound must not set the height of the chart.
            if (std::isfinite(b.high[band_series][d]))
                top = std::max(top, b.high[band_series][d] / scale);
        }
        for (QCPGraph* g : {k.band_low, k.band_high}) {
            g->setPen(QPen(edge, 1));
            g->setVisible(true);
        }
        k.band_low->data()->set(low, true);
        k.band_high->data()->set(high, true);
    }
    kept_top_ = top;
    return top;
}

// Writes day n's value into the names of the visible scenario lines and returns the highest value
// of those series over their whole length, for the marker's height. A scenario that ended on day
// 60 shows a dash at day 80. draw_scenarios later puts the plain names back.
double MyMainWindow::scenario_readout(int n) {
    double top = 0;
    for (const KeptScenario& k : scenarios_) {
        const std::vector<Curve> compartments = curves(Curves::compartments);
        for (size_t s = 0; s < k.lines.size() && s < compartments.size(); ++s) {
            QCPGraph* g = k.lines[s];
            if (!g || !g->visible()) continue;
            const QString symbol = QString::fromUtf8(compartments[s].symbol);
            const QVector<double> v = kept_series(k.run, symbol);
            for (double value : v) top = std::max(top, value);
            const QString value = n >= 0 && n < v.size() ? fmt_fixed(v[n], 1) : QStringLiteral("-");
            g->setName(QStringLiteral("%1 %2(%3)").arg(k.name, symbol, value));
        }
    }
    return top;
}
