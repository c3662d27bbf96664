/*
 * Keeps the table of measures editable and tells the user whether it can be read. Adding a row,
 * removing one or setting the headers ends in measures_changed, which reads the table again
 * through read_measures_table. Reading goes row by row and stops at the first bad one, whose
 * MeasureCheck carries the fault, the row number and the offending piece. That one result drives
 * the red row, the label under the table and the status message. Row numbers in faults count from
 * 1, while the widget's rows count from 0.
 */
#include <QHeaderView>
#include <QSignalBlocker>

#include "common/shown_text.h"
#include "window/main_window.h"
#include "window/text_room.h"

namespace {
// The header texts and the cells of a new row are listed in this same order, so a column added or
// moved here must be moved there too. column_count stays last, because its value serves as the
// number of columns.
enum Column { from_column, to_column, rate_column, change_column, column_count };

// What a bad row says, by its fault: %1 the row, %2 the piece that is wrong.
const char* fault_text(MeasureFault f) {
    // The texts are only marked for translation here; measure_fault_text looks them up when it
    // shows one. A fault without a case of its own gets the general text at the end.
    switch (f) {
        case MeasureFault::from_day:
            return QT_TRANSLATE_NOOP("MainWindow", "措施时间表第%1行:起始天“%2”应为不小于1的整数");
        case MeasureFault::to_day:
            return QT_TRANSLATE_NOOP("MainWindow",
                                     "措施时间表第%1行:结束天“%2”应为整数,或留空表示到最后");
        case MeasureFault::to_before_from:
            return QT_TRANSLATE_NOOP("MainWindow", "措施时间表第%1行:结束天%2在起始天之前");
        case MeasureFault::rate:
            return QT_TRANSLATE_NOOP("MainWindow",
                                     "措施时间表第%1行:没有参数“%2”,可用λ σ γ α μ k1 k2 k3");
        case MeasureFault::op:
            return QT_TRANSLATE_NOOP("MainWindow",
                                     "措施时间表第%1行:变化“%2”应为×系数或=数值,如×0.5、=10");
        case MeasureFault::value:
            return QT_TRANSLATE_NOOP("MainWindow", "措施时间表第%1行:“%2”不是数字");
        case MeasureFault::negative:
            return QT_TRANSLATE_NOOP("MainWindow", "措施时间表第%1行:系数或数值%2小于0");
        case MeasureFault::share:
            return QT_TRANSLATE_NOOP("MainWindow", "措施时间表第%1行:α是比例,不能设为%2(大于1)");
        case MeasureFault::sigma:
            return QT_TRANSLATE_NOOP("MainWindow", "措施时间表第%1行:σ不能为%2,发病率须大于0");
        default:
            return QT_TRANSLATE_NOOP("MainWindow", "措施时间表第%1行有误");
    }
}

// A cell that never got an item reads as an empty string, just like one the user cleared. For the
// end day, blank means up to the last day.
QString cell_text(const QTableWidget* t, int row, int column) {
    const QTableWidgetItem* item = t->item(row, column);
    return item ? item->text() : QString();
}
}  // namespace

void MyMainWindow::measures_init() {
    QTableWidget* t = table_measures;
    // Columns must exist before the headers are set, since Qt ignores labels beyond the column
    // count.
    t->setColumnCount(column_count);
    t->setRowCount(0);
    t->verticalHeader()->setVisible(true);
    measures_header_texts();
    measures_changed();
}

void MyMainWindow::measures_header_texts() {
    const char* const headers[] = {
        QT_TRANSLATE_NOOP("MainWindow", "从第几天"), QT_TRANSLATE_NOOP("MainWindow", "到第几天"),
        QT_TRANSLATE_NOOP("MainWindow", "参数"), QT_TRANSLATE_NOOP("MainWindow", "变化")};
    QStringList texts;
    for (const char* h : headers) texts << Shown::text(h);
    table_measures->setHorizontalHeaderLabels(texts);
    for (int c = 0; c < column_count; ++c) widen_column_for(table_measures, c, QString());
    // The label's message also comes through Shown::text, so it is rebuilt together with the
    // headers.
    measures_changed();
}

void MyMainWindow::measure_add() {
    QTableWidget* t = table_measures;
    // Holds the table's own signals until the function returns, so no handler sees a half-filled
    // row. That is why measures_changed is called directly below. With day_cnt at 12 the new row
    // reads 13, blank, λ, ×0.5.
    const QSignalBlocker quiet(t);
    const int row = t->rowCount();
    t->insertRow(row);
    // a row to fill in: from the day after the run so far, to the end, λ halved
    const QString cells[] = {QString::number(state.day_cnt + 1), QString(), QStringLiteral("λ"),
                             QStringLiteral("×0.5")};
    for (int c = 0; c < column_count; ++c) t->setItem(row, c, new QTableWidgetItem(cells[c]));
    t->setCurrentCell(row, from_column);
    measures_changed();
}

void MyMainWindow::measure_remove() {
    QTableWidget* t = table_measures;
    const int row = t->currentRow();
    if (row < 0) return info(Shown::text("请先选中要删除的措施行"));
    t->removeRow(row);
    measures_changed();
}

// All or nothing: one bad row gives nullopt, even if the rows before it were good. An empty table
// is valid and gives an empty vector. The caller may pass null for bad when it doesn't need the
// reason.
std::optional<std::vector<Measure>> MyMainWindow::read_measures_table(MeasureCheck* bad) const {
    const QTableWidget* t = table_measures;
    std::vector<Measure> out;
    for (int r = 0; r < t->rowCount(); ++r) {
        Measure m;
        const MeasureCheck c =
            read_measure(cell_text(t, r, from_column), cell_text(t, r, to_column),
                         cell_text(t, r, rate_column), cell_text(t, r, change_column), r + 1, &m);
        if (!c.ok()) {
            if (bad) *bad = c;
            return std::nullopt;
        }
        out.push_back(m);
    }
    return out;
}

QString MyMainWindow::measure_fault_text(const MeasureCheck& c) {
    // The detail goes in last, so a "%1" typed into a cell is shown as typed and not taken for a
    // place to fill.
    return Shown::text(fault_text(c.fault)).arg(c.line).arg(c.detail);
}

void MyMainWindow::measures_changed() {
    QTableWidget* t = table_measures;
    MeasureCheck bad;
    const auto read = read_measures_table(&bad);
    {
        // the bad row stands out in red; the others as usual
        const QSignalBlocker quiet(t);
        // Every row is repainted, which also clears the red of a row corrected since the last
        // check. Setting a background counts as an item change, so the signals stay blocked
        // meanwhile.
        for (int r = 0; r < t->rowCount(); ++r)
            for (int c = 0; c < column_count; ++c)
                if (QTableWidgetItem* item = t->item(r, c))
                    item->setBackground(!read && r + 1 == bad.line ? QColor(255, 200, 200)
                                                                   : QBrush());
    }
    if (!read) {
        // the rows in force stay those last read whole
        const QString why = measure_fault_text(bad);
        lbl_measures->setText(why + Shown::text(";推演前请改正"));
        lbl_measures->setStyleSheet("color: red");
        return info(why, "red");
    }
    lbl_measures->setStyleSheet(QString());
    lbl_measures->setText(read->empty() ? Shown::text("没有措施:推演按参数栏的数值进行")
                                        : Shown::text("%1项措施:推演时在其天数内改变参数,"
                                                      "参数历史逐日记录改变后的参数")
                                              .arg(read->size()));
}
