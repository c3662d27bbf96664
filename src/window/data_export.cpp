/*
 * Exports the recorded days as a table of the columns ticked in the window. The ticked boxes build
 * both the save dialog's caption and the column list, and the file name's ending then picks
 * between CSV and plain text. The finished text goes to one of two writers, and the status line
 * reports a cancel, a failure, a replaced link or success.
 */
#include <QTextCodec>

#include "common/shown_text.h"
#include "files/number_table.h"
#include "files/replay_core.h"
#include "window/main_window.h"
#include "window/write_failure.h"

void MyMainWindow::export_fun(const QString& save_file, bool own_file) {
    const ModelState& s = state;
    // The bracket opened here is closed after the loop, so the dialog's caption lists the ticked
    // names between the two.
    QString caption = Shown::text("数据保存:(日期  ");
    QVector<ExportColumn> columns;
    const struct {
        QCheckBox* box;
        const char* text;
        ExportColumn column;
    } candidates[] = {{chk_sheep, QT_TRANSLATE_NOOP("MainWindow", " 易感人数 "), ExportColumn::S},
                      {chk_dog, QT_TRANSLATE_NOOP("MainWindow", " 潜伏人数 "), ExportColumn::E},
                      {chk_wolf,
                       true_wolf_num ? QT_TRANSLATE_NOOP("MainWindow", " 感染人数 ")
                                     : QT_TRANSLATE_NOOP("MainWindow", " 累积感染人数 "),
                       true_wolf_num ? ExportColumn::I : ExportColumn::I_cumulative},
                      {chk_remove, QT_TRANSLATE_NOOP("MainWindow", " 移除人数 "), ExportColumn::R},
                      {chk_lion, QT_TRANSLATE_NOOP("MainWindow", " 治愈人数 "), ExportColumn::H},
                      {chk_die, QT_TRANSLATE_NOOP("MainWindow", " 死亡人数 "), ExportColumn::D}};
    // Columns come out in the order of candidates, not the order of ticking. With no box ticked
    // the list stays empty and the export still goes on.
    for (const auto& c : candidates) {
        if (!c.box->isChecked()) continue;
        caption += Shown::text(c.text);
        columns.append(c.column);
    }
    caption += QLatin1Char(')');

    QString file = save_file;
    if (file.isEmpty()) {
        // a name ending ".csv" is written as CSV, any other as text
        file = dialogs().save_file(this, caption, "export_data.txt",
                                   Shown::text("文本文件 (*.txt);;CSV文件 (*.csv)"));
        if (file.isEmpty()) return info(Shown::text("保存取消"), "red");
    }
    // Decided by the final name alone, not by the filter picked in the dialog: "a.CSV" counts as
    // CSV, "a.csv.txt" as text.
    const bool csv = file.endsWith(".csv", Qt::CaseInsensitive);
    // a CSV is for a spreadsheet: UTF-8
    const QString text = data_table_text(s, columns, csv);
    QTextCodec* const codec = csv ? QTextCodec::codecForName("UTF-8") : nullptr;
    // Each writer fills just one of these two: write_own_file reports through replaced,
    // write_text_file through fault. A failed own-file write therefore leaves fault at none and
    // gets the general failure text.
    bool replaced = false;
    WriteFault fault = WriteFault::none;
    if (own_file ? !write_own_file(file, text, codec, &replaced)
                 : !write_text_file(file, text, codec, &fault))
        return info(write_failure_text(fault));
    if (replaced) {
        msg("export: " + file + ": a link or special file stood there; replaced by the file");
        info(Shown::text("导出文件成功(原来在此位置的链接或特殊文件已被替换)"));
        return;
    }
    info(Shown::text("导出文件成功"));
}

// Both link faults share one message; every other value, none included, falls through to the
// general one.
QString write_failure_text(WriteFault fault) {
    if (fault == WriteFault::foreign_link || fault == WriteFault::foreign_link_on_path)
        return Shown::text(
            "保存文件失败:该文件名是其他用户在共享文件夹中建立的链接,为安全起见不跟随写入");
    return Shown::text("保存文件失败,请尝试使用文本文件或者检查程序是否有读写权限");
}
