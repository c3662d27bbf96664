#include "files/history_file.h"
#include <QScopedValueRollback>

#include <algorithm>
#include <cmath>
#include <limits>

#include "chart/chart_canvas.h"
#include "common/memory_budget.h"
#include "common/shown_text.h"
#include "common/text_format.h"
#include "files/number_table.h"
#include "files/text_file.h"
#include "window/main_window.h"
#include "window/write_failure.h"

namespace {
const char* const import_failed = QT_TRANSLATE_NOOP("MainWindow", "导入数据失败,请检查数据格式");
}  // namespace

void MyMainWindow::history_par_export() {
    const ModelState& s = state;
    const QVector<double> days(s.day_list.begin(), s.day_list.end());
    // the file's columns: the day, λ σ γ α μ k1 k2 k3
    const RunLengthSeries* const rates[8] = {&s.see_rato_list,      &s.hunt_rato_list,
                                             &s.escape_rato_list,   &s.escape_success_rato_list,
                                             &s.be_sheep_rato_list, &s.shelf_rato_list,
                                             &s.escape_rato_k_list, &s.escape_success_rato_k_list};
    std::array<QVector<double>, 8> rate_days;
    QVector<const QVector<double>*> columns = {&days};
    for (size_t k = 0; k < rate_days.size(); ++k) {
        rate_days[k] = rates[k]->toVector();
        columns << &rate_days[k];
    }
    // the file holds the cumulative I'
    if (true_wolf_num) wolf_type_toggle();
    const QString population =
        history_header_line({txt_total->text(), txt_sheep->text(), txt_dog->text(),
                             txt_wolf->text(), txt_lion->text(), txt_die->text()});
    const QString titles = QString::fromUtf8(history_column_titles);
    const QString file = dialogs().save_file(this, Shown::text("导出参数(每日的速率与初始人群)"),
                                             QString(), Shown::text("文本文件 (*.txt)"));
    if (file.isEmpty()) return info(Shown::text("保存取消"), "red");
    const QString text = write_number_table({population, titles}, columns,
                                            QVector<CellForm>(9, CellForm::fixed3), " ", "");
    WriteFault fault = WriteFault::none;
    if (!write_text_file(file, text, nullptr, &fault)) return info(write_failure_text(fault));
    info(Shown::text("导出文件成功"));
}

void MyMainWindow::par_set(const std::array<double, 8>& p) {
    const auto f3 = [](double v) { return fmt_fixed(v, 3); };
    txt_see->setText(f3(p[0]));
    txt_hunt->setText(f3(p[1]));
    hunt_rato_set();
    txt_escape->setText(f3(p[2]));
    escape_rato_set();
    txt_escape_success->setText(f3(p[3]));
    escape_success_rato_set();
    txt_sheep_again->setText(f3(p[4]));
    // a factor switched on runs its rule on the old text; the day step reads the new one
    const struct {
        QCheckBox* box;
        QLineEdit* field;
        double value;
        double off;
    } factors[] = {{chk_shelf, txt_see_shelf, p[5], 0},
                   {chk_help_escape, txt_escape_ga, p[6], 1},
                   {chk_help_escape_success, txt_escape_success_ga, p[7], 1}};
    for (const auto& k : factors) {
        if (std::fabs(k.value - k.off) < 1e-6) {
            k.box->setChecked(false);
        } else {
            k.box->setChecked(true);
            k.field->setText(f3(k.value));
        }
    }
    replay_ui_update(1);
}

void MyMainWindow::history_par_import(const QString& chosen) {
    // not while a run or a sweep holds the model
    if (!state.is_stop || sweep.active) return;
    const QString file = chosen.isEmpty()
                             ? dialogs().open_file(this, Shown::text("导入历史参数数据"), QString(),
                                                   Shown::text("文本文件 (*.txt);;"))
                             : chosen;
    if (file.isEmpty()) return info(Shown::text("文件选择取消"));
    const struct Finally {
        MyMainWindow* w;
        ~Finally() {
            w->state.is_stop = true;
            w->first_not_reset = false;
        }
    } finally{this};
    const auto read = read_history(file);
    if (!read) return;
    const auto& [header, table] = *read;
    const ChartCanvas::Batch one_paint_at_the_end(canvas_chart);
    if (true_wolf_num) wolf_type_toggle();
    QLineEdit* const population[] = {txt_total, txt_sheep, txt_dog, txt_wolf, txt_lion, txt_die};
    for (int k = 0; k < 6; ++k) population[k]->setText(header[k]);
    ui_update();
    par_set(rates_of(table, 0));
    btn_reset_fun();
    first_not_reset = true;
    ui_update();
    show_chart = false;
    seir_show();
    ui_update();
    replay_rows(table);
}

std::optional<std::pair<QStringList, TableRead>> MyMainWindow::read_history(const QString& file) {
    // the whole file is checked before anything changes
    const auto fail = [&](const QString& why) {
        msg("history import: " + file + ": " + why);
        info(Shown::text(import_failed), "red");
        return std::nullopt;
    };
    const auto head = read_head_lines(file, 1);
    if (!head) return fail("cannot be read or decoded");
    const auto header = history_header_values(head->value(0));
    bool header_numbers = bool(header);
    for (const QString& v : header.value_or(QStringList()))
        header_numbers = header_numbers && read_decimal(v).has_value();
    if (!header_numbers) return fail("the population header is not six numbers");
    // a row read costs its nine numbers (which may double while they grow), a replayed day
    // what every day costs
    const qint64 fit = count_that_fits(bytes_per_history_row + bytes_per_day);
    TableRead table;
    try {
        // the first row is day 0, no replayed day
        TableReader reader(1, 9, 1, std::min<qint64>(fit, std::numeric_limits<int>::max() - 2) + 1);
        const ReadFault fault = read_table_file(file, reader);
        if (fault != ReadFault::none) return fail(read_fault_text(fault));
        table = reader.finish();
    } catch (const std::bad_alloc&) {
        return fail("not enough memory for its numbers");
    }
    if (table.too_many_rows) {
        info(Shown::text("参数历史的天数太多,内存不够:最多能推演约%1天").arg(fit), "red");
        return std::nullopt;
    }
    if (!table.ok()) return fail(QString("line %1: %2").arg(table.error_line).arg(table.error));
    return std::make_pair(*header, std::move(table));
}

void MyMainWindow::replay_rows(const TableRead& table) {
    // each day's rates are the file's, measures included when it was saved
    const QScopedValueRollback<bool> recorded_rates(measures_off_, true);
    // the day step's end-of-run refreshes come at most once a display frame, and once at the end
    const struct Refreshes {
        MyMainWindow* w;
        explicit Refreshes(MyMainWindow* window) : w(window) {
            w->replay_refresh_.start();
            w->replay_events_.invalidate();
        }
        ~Refreshes() {
            w->replay_refresh_.invalidate();
            try {
                if (w->refresh_pending_) w->end_of_run_refresh();
            } catch (const std::bad_alloc&) {
                // the replayed days stay; the next update draws them
            }
        }
    } refreshes(this);
    const QString request = Shown::text("请不要操作界面，等待导入完成");
    const int file_days = table.rows - 1;
    int row = 1;
    for (const RateRun& run : rate_runs(table)) {
        par_set(run.rates);
        txt_sim_day->setText(QString::number(run.days));
        next_day_fun();
        if (run_cut_short || state.day_cnt < row - 1 + run.days) {
            // a stop rule, "停止" or memory ended the run: what was replayed stays, and the
            // user is told (after the memory text, when memory ended it)
            const QString cut = Shown::text(
                                    "参数历史未导入完:推演在第%1天停止,文件记录到第%2天;"
                                    "已推演的天数保留")
                                    .arg(state.day_cnt)
                                    .arg(file_days);
            return memory_short_ ? info_(cut) : info(cut, "red");
        }
        for (int k = 0; k < run.days; ++k, ++row) {
            if (row < 2) continue;
            // the request stands once behind the day's message; it does not grow per row
            if (!display_.message_text().endsWith(request)) info_(request);
            replay_ui_update(10);
        }
    }
    info(Shown::text("导入数据成功!"));
}
