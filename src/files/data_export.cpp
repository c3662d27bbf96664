/*
 * Exports the day column and the series whose boxes are ticked, as plain text or, by the name's
 * ending, as CSV. One pass over the candidates builds the dialog caption, the header, the columns
 * and their cell forms in step; write_number_table then makes the rows and write_text_file stores
 * them.
 */
#include <QTextCodec>

#include "app/main_window.h"
#include "files/number_table.h"
#include "files/text_file.h"

void MyMainWindow::export_fun(const QString& save_file) {
    const ModelState& s = state;
    QString caption = QStringLiteral("数据保存:(日期  ");
    QString header = QStringLiteral(" 日期 ");
    // write_number_table takes only series of doubles, so the days are copied. The columns hold
    // addresses, so this copy must live until the text is made.
    const QVector<double> days(s.day_list.begin(), s.day_list.end());
    QVector<const QVector<double>*> columns = {&days};
    QVector<CellForm> forms = {CellForm::whole};
    const struct {
        QCheckBox* box;
        const char* text;
        const QVector<double>* series;
    } candidates[] = {{chk_sheep, " 易感人数 ", &s.sheep_num_list},
                      {chk_dog, " 潜伏人数 ", &s.dog_num_list},
                      {chk_wolf, true_wolf_num ? " 感染人数 " : " 累积感染人数 ",
                       true_wolf_num ? &s.wolf_num_list : &s.wolf_num_list2},
                      {chk_remove, " 移除人数 ", &s.remove_num_list},
                      {chk_lion, " 治愈人数 ", &s.lion_num_list},
                      {chk_die, " 死亡人数 ", &s.die_num_list}};
    for (const auto& c : candidates) {
        if (!c.box->isChecked()) continue;
        caption += QString::fromUtf8(c.text);
        header += QString::fromUtf8(c.text);
        // Each column needs its form at the same index, since the writer looks up forms[c] for
        // column c.
        columns.append(c.series);
        forms.append(CellForm::fixed3);
    }
    caption += QLatin1Char(')');

    QString file = save_file;
    if (file.isEmpty()) {
        file = dialogs().save_file(this, caption, "export_data.txt",
                                   "Text Files (*.txt);;excel Files(not support) (*.xlsx;*.xls);;");
        if (file.isEmpty()) return info("保存取消", "red");
    }
    QString text;
    QTextCodec* codec = nullptr;
    // In the CSV branch simplified() trims the header and leaves one blank between titles, which
    // becomes the comma. This holds only while no title has a blank inside.
    if (file.endsWith(".csv", Qt::CaseInsensitive)) {
        // for a spreadsheet: one header cell per column, commas, UTF-8
        text = header.simplified().replace(' ', ',') + '\n' +
               write_number_table({}, columns, forms, ",", "");
        codec = QTextCodec::codecForName("UTF-8");
    } else {
        // the row form "%d " then " %.3f " per column: cells joined by two blanks, one at the end
        text = write_number_table({header}, columns, forms, "  ", " ");
    }
    if (!write_text_file(file, text, codec))
        return info("保存文件失败,请尝试使用文本文件或者检查程序是否有读写权限");
    info("导出文件成功");
}
