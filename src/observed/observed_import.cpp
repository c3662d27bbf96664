#include "app/main_window.h"
#include "app/memory_budget.h"
#include "chart/chart_canvas.h"
#include "chart/series_stats.h"
#include "common/shown_text.h"
#include "files/number_table.h"
#include "files/text_file.h"
#include "observed/error_report.h"

namespace {
const char* const import_failed = QT_TRANSLATE_NOOP("MainWindow", "导入数据失败,请检查数据格式");

// What an observed day costs the window: the columns read (which may double while they
// grow), their differences and the chart's copies of the observed lines.
constexpr qint64 bytes_per_observed_day = 160;
}  // namespace

void MyMainWindow::data_import() {
    // not while a run or a sweep holds the model
    if (!state.is_stop || sweep.active) return;
    const QString file =
        dialogs().open_file(this, Shown::text("导入数据,格式 确诊人数 治愈人数 死亡人数"),
                            QString(), "Text Files (*.txt);;");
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
    TableRead table;
    try {
        TableReader reader(1, 3, 2, fit);
        if (const ReadFault fault = read_table_file(file, reader); fault != ReadFault::none)
            return fail(read_fault_text(fault));
        table = reader.finish();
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
    } catch (const std::bad_alloc&) {
        return fail("not enough memory for its numbers");
    }
    for (QCheckBox* box : {chk_wolf_target, chk_lion_target, chk_die_target}) box->setChecked(true);
    chart_update();
    show_chart = false;
    seir_show();
    info(Shown::text("导入成功"));
    setWindowTitle(QStringLiteral("%1   [%2]").arg(title, file));
    if (true_wolf_num) wolf_type_toggle();
}
