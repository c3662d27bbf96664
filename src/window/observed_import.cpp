#include <QFileInfo>

#include "chart/chart_canvas.h"
#include "common/memory_budget.h"
#include "common/shown_text.h"
#include "files/number_table.h"
#include "files/text_file.h"
#include "model/series_stats.h"
#include "observed/error_report.h"
#include "observed/table_import.h"
#include "window/main_window.h"
#include "window/read_progress.h"

namespace {
const char* const import_failed = QT_TRANSLATE_NOOP("MainWindow", "导入数据失败,请检查数据格式");

// What an observed day costs the window: the columns read (which may double while they
// grow), their differences and the chart's copies of the observed lines.
constexpr qint64 bytes_per_observed_day = 160;
}  // namespace

void MyMainWindow::data_import() {
    // not while a run or a sweep holds the model
    if (!state.is_stop || sweep.active) return;
    const QString file = dialogs().open_file(
        this, Shown::text("导入数据,格式 确诊人数 治愈人数 死亡人数"), QString(),
        Shown::text("数据文件 (*.txt *.csv *.tsv);;文本文件 (*.txt);;"
                    "表格 (*.csv *.tsv);;所有文件 (*)"));
    if (file.isEmpty()) return;
    const auto fail = [&](const QString& why) {
        msg(QStringLiteral("import: %1: %2").arg(file, why));
        info(Shown::text(import_failed), "red");
    };
    // a parameter history file starts "# total" and has a second comment line
    const auto head = read_head_lines(file, 3);
    if (!head) return fail("cannot be read or decoded");
    if (head->value(0).startsWith("# total")) {
        if (head->size() < 2 || (head->size() == 2 && head->value(1).isEmpty()))
            return fail("has a history header but no second line");
        if (head->value(1).startsWith('#')) return history_par_import(file);
    }
    const qint64 fit = count_that_fits(bytes_per_observed_day);
    QString done = Shown::text("导入成功");
    imported_columns_ = {true, true, true};
    try {
        // a file of numbers, read as it always was, unless it is a published table
        const ObservedFile read = read_observed_file(file, head->value(0), fit);
        if (read.fault != ReadFault::none) return fail(read_fault_text(read.fault));
        const TableRead& table = read.numbers;
        if (read.table) {
            const auto result = import_table(file, head->value(0), fit);
            if (!result) return;
            done = *result;
        } else {
            if (table.too_many_rows) {
                msg(QStringLiteral("import: %1: line %2: %3")
                        .arg(file)
                        .arg(table.error_line)
                        .arg(table.error));
                return info(Shown::text("比较数据的天数太多,内存不够:最多能导入约%1天").arg(fit),
                            "red");
            }
            QString why;
            if (!take_observed(table, state, &why)) return fail(why);
        }
    } catch (const std::bad_alloc&) {
        return fail("not enough memory for its numbers");
    }
    clear_undo();  // what it would put back was fitted to, or drawn beside, other data
    // a series the table has no column for is zeros: it is not drawn, nor named in the legend
    const std::array<QCheckBox*, 3> targets = {chk_wolf_target, chk_lion_target, chk_die_target};
    for (size_t k = 0; k < targets.size(); ++k) targets[k]->setChecked(imported_columns_[k]);
    chart_update();
    show_chart = false;
    seir_show();
    // the data are cumulative I': the switch back to it says so first, the import's result last
    if (true_wolf_num) wolf_type_toggle();
    info(done);
    setWindowTitle(QStringLiteral("%1   [%2]").arg(title, file));
}

namespace {
// What the status line says of a table's fault, in the window's language.
QString table_fault_text(const TableFault fault, const TableMapping& m) {
    switch (fault) {
        case TableFault::open_quote:
            return Shown::text("引号没有闭合");
        case TableFault::long_record:
            return Shown::text("这一行太长");
        case TableFault::cell_count:
            return Shown::text("列数与表头不同");
        case TableFault::no_header:
            return Shown::text("文件是空的");
        case TableFault::not_number:
            return Shown::text("有不是数字的计数");
        case TableFault::negative:
            return Shown::text("有负的累计数,或逐日数累加后低于零");
        case TableFault::too_large:
            return Shown::text("逐日数累加后超出了可表示的最大数");
        case TableFault::empty_cell:
            return Shown::text("有空的计数(可选择填补缺失)");
        case TableFault::not_date:
            return Shown::text("日期不是YYYY-MM-DD的形式");
        case TableFault::out_of_order:
            return Shown::text("日期没有逐行递增");
        case TableFault::missing_days:
            return Shown::text("缺少日期(可选择填补缺失)");
        case TableFault::no_rows:
            return m.key >= 0 ? Shown::text("没有所选地区的行") : Shown::text("表格只有表头");
        case TableFault::too_few_days:
            return Shown::text("少于两天的数据");
        case TableFault::too_many_days:
            return Shown::text("天数太多,内存不够");
        case TableFault::no_column:
            return Shown::text("所选的列不在表头中");
        case TableFault::too_many_columns:
            return Shown::text("表头的列数超过%1").arg(LayoutReader::most_columns);
        case TableFault::none:
            break;
    }
    return {};
}
}  // namespace

std::optional<QString> MyMainWindow::import_table(const QString& file, const QString& first_line,
                                                  qint64 most_days) {
    const auto refuse = [&](const QString& why, int line, const QString& detail) {
        msg(QStringLiteral("import: %1: %2").arg(file, detail));
        info(line > 0 ? Shown::text("导入表格失败:第%1行%2").arg(line).arg(why)
                      : Shown::text("导入表格失败:%1").arg(why),
             "red");
        return std::nullopt;
    };
    const QChar separator = table_separator(file, first_line);
    ReadFault fault = ReadFault::none;
    // the reading and the taking of the series on a thread of their own, with progress and 取消;
    // a cancelled one changes nothing and keeps nothing it read
    const qint64 size = QFileInfo(file).size();
    const auto cancelled = [this] {
        info(Shown::text("导入已取消,数据未变"));
        return std::nullopt;
    };
    // the file is read once: its records are kept for the series, in at most half of what
    // memory is left (beyond that, the series are read from the file again)
    KeptRecords kept(count_that_fits(2));
    ReadWatch layout_watch;
    std::optional<TableLayout> layout;
    if (!run_watched(this, Shown::text("正在读取表格的各列……"), size, layout_watch, [&] {
            layout = read_table_layout(file, separator, &fault, 1000, &layout_watch, &kept);
        }))
        return cancelled();
    if (!layout) return refuse(Shown::text("文件无法读取或解码"), 0, read_fault_text(fault));
    TableMapping mapping = guessed_mapping(*layout);
    if (!layout->ok())
        return refuse(table_fault_text(layout->fault, mapping), layout->fault_line, layout->detail);
    if (!dialogs().map_table(this, Shown::text("导入表格:选择各列"), *layout, &mapping))
        return std::nullopt;
    layout.reset();
    ReadWatch series_watch;
    std::optional<PublishedSeries> series;
    if (!run_watched(this, Shown::text("正在导入表格……"), kept.whole() ? kept.bytes() : size,
                     series_watch, [&] {
                         series = kept.whole()
                                      ? kept_table_series(kept, separator, mapping, most_days,
                                                          &series_watch)
                                      : read_table_series(file, separator, mapping, most_days,
                                                          &fault, &series_watch);
                     }))
        return cancelled();
    if (!series) return refuse(Shown::text("文件无法读取或解码"), 0, read_fault_text(fault));
    if (!series->ok())
        return refuse(table_fault_text(series->fault, mapping), series->fault_line, series->detail);
    take_series(*series, state);
    imported_columns_ = {mapping.confirmed.column >= 0, mapping.cured.column >= 0,
                         mapping.deaths.column >= 0};
    // the table's dates give the date axis its start
    if (series->first_date.isValid()) date_picker->setDate(series->first_date);
    QString done = Shown::text("导入成功:%1天").arg(series->confirmed.size());
    if (series->filled > 0) done += Shown::text(",填补了%1处缺失").arg(series->filled);
    if (series->corrections > 0)
        done += Shown::text(",含%1个负的逐日数(更正)").arg(series->corrections);
    return done;
}
