#include "app/main_window.h"
#include "chart/chart_canvas.h"
#include "chart/series_stats.h"
#include "files/number_table.h"
#include "files/text_file.h"
#include "observed/error_report.h"

namespace {
const char* const import_failed = "导入数据失败,请检查数据格式";

QString line_of(const QString& text, int index) {
    QString line = text.section('\n', index, index);
    if (line.endsWith('\r')) line.chop(1);
    return line;
}
}  // namespace

void MyMainWindow::data_import() {
    // not while a run or a sweep holds the model
    if (!state.is_stop || sweep.active) return;
    const QString file = dialogs().open_file(this, "导入数据,格式 确诊人数 治愈人数 死亡人数",
                                             QString(), "Text Files (*.txt);;");
    if (file.isEmpty()) return;
    std::optional<QString> text;
    try {
        text = read_text_file(file);
    } catch (const std::bad_alloc&) {
        msg("import: " + file + ": not enough memory to read it");
        return info(import_failed, "red");
    }
    if (!text) {
        msg("import: " + file + " cannot be read or decoded");
        return info(import_failed, "red");
    }
    // a parameter history file starts "# total" and has a second comment line
    if (text->startsWith("# total")) {
        if (text->count('\n') < 1 || (text->count('\n') == 1 && line_of(*text, 1).isEmpty())) {
            msg("import: " + file + " has a history header but no second line");
            return info(import_failed, "red");
        }
        if (line_of(*text, 1).startsWith('#')) return history_par_import(file);
    }
    QString why;
    bool read = false;
    try {
        read = read_observed(*text, state, &why);
    } catch (const std::bad_alloc&) {
        why = "not enough memory for its numbers";
    }
    if (!read) {
        msg(QStringLiteral("import: %1 %2").arg(file, why));
        return info(import_failed, "red");
    }
    for (QCheckBox* box : {chk_wolf_target, chk_lion_target, chk_die_target}) box->setChecked(true);
    chart_update();
    show_chart = false;
    seir_show();
    info("导入成功");
    setWindowTitle(QStringLiteral("%1   [%2]").arg(title, file));
    if (true_wolf_num) wolf_type_toggle();
}
