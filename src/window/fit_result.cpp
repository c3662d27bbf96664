/*
 * Turns the finished fit into report rows, shows them as text and hands them to the clipboard or a
 * CSV file. fit_result_update rebuilds fit_rows_ from the summary, and copying and exporting reuse
 * those rows, adding the interval table as it stands at that moment. Each update ends by sizing
 * the results tab, since the room needed depends on the new text and table rows.
 */
#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QPlainTextDocumentLayout>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCodec>
#include <cmath>

#include "common/shown_text.h"
#include "files/text_file.h"
#include "sweep/fit_report.h"
#include "window/main_window.h"
#include "window/write_failure.h"

// Needs a valid grid_optimum, which is used as an index without a check here; fit_result_update
// tests it before calling.
FitSummary MyMainWindow::fit_summary() const {
    FitSummary s;
    const SweepRecord& grid = sweep.sweep_data_res[sweep.grid_optimum];
    s.model = sweep.session.model;
    s.grid_error = grid.error;
    if (sweep.refined) {
        // An engaged but empty list marks a refined fit even before values are added; without
        // refinement the optional stays empty.
        s.refined_values.emplace();
        s.refined_error = sweep.refined->error;
        s.evaluations = sweep.refine_evaluations;
    }
    for (size_t r = 0; r < sweep.session.rows.size(); ++r) {
        const SweptRate* rate = sweep.session.rows[r].variable.rate;
        // Rows that sweep no rate are skipped in all the lists at once, so names and values keep
        // matching positions. The name is still looked up by the original row number.
        if (!rate) continue;
        s.names << sweep.row_names.value(int(r));
        s.grid_values.push_back(value_in(grid, *rate));
        if (sweep.refined) s.refined_values->push_back(value_in(*sweep.refined, *rate));
    }
    const FitProblem p = sweep_fit_problem();
    if (sweep.refined && sweep.refined_start) {
        const Compartments& c = *sweep.refined_start;
        s.start = FitSummary::Start{part_value(p, c, StartPart::seeded), persons(c),
                                    part_value(p, c, StartPart::reached)};
    }
    if (sweep.refined) s.dispersion = sweep.refined_dispersion;
    s.fitted_days = fitted_days(p);
    s.held_out = sweep.held_out;
    return s;
}

ReportTable shown_table(const QTableWidget* t) {
    ReportTable table;
    for (int c = 0; c < t->columnCount(); ++c)
        if (const QTableWidgetItem* h = t->horizontalHeaderItem(c)) table.headers << h->text();
    for (int r = 0; r < t->rowCount(); ++r) {
        QStringList cells;
        // A missing cell becomes an empty text, so later cells stay in their columns.
        for (int c = 0; c < t->columnCount(); ++c)
            cells << (t->item(r, c) ? t->item(r, c)->text() : QString());
        table.rows.push_back(cells);
    }
    return table;
}

void MyMainWindow::fit_result_update() {
    // Cleared first, so that when there are no results nothing of an earlier fit can be exported.
    fit_rows_.clear();
    const bool results = sweep.fitted && !sweep.just_sweep && sweep.grid_optimum >= 0 &&
                         !state.con_num_list.isEmpty();
    if (results) fit_rows_ = fit_report(fit_summary());
    // The empty table leaves the ranges out of this text, as they have a table of their own on the
    // tab; copying and exporting pass that table in.
    txt_fit_result->setPlainText(results ? report_text(fit_rows_, {})
                                         : Shown::text("还没有拟合结果:请先导入数据并扫描"));
    btn_fit_copy->setEnabled(results);
    btn_fit_export->setEnabled(results);
    fit_result_room();
}

void MyMainWindow::fit_result_room() {
    // the results tab asks the room for every line and every row of the ranges; the tables
    // below it give it up while it is shown, and take it back after
    const bool shown = tabWidget->currentWidget() == tab_fit_result;
    // Two header heights is the least these tables shrink to while the results are shown; 0 lifts
    // that minimum again.
    for (QTableWidget* below : {table_var_info, table_var_sweep})
        below->setMinimumHeight(shown ? below->horizontalHeader()->sizeHint().height() * 2 : 0);
    if (!shown) {
        tabWidget->setMinimumHeight(0);
        return;
    }
    // the lines as laid out: a Chinese line stands taller than the font's own spacing
    QTextDocument* doc = txt_fit_result->document();
    auto* lines = qobject_cast<QPlainTextDocumentLayout*>(doc->documentLayout());
    qreal text_height = 2 * (txt_fit_result->frameWidth() + doc->documentMargin()) + 2;
    int counted = 0;
    // Room grows for at most 16 blocks. If the layout is of another type, the cast gives null and
    // no block is counted.
    for (QTextBlock b = doc->begin(); lines && b.isValid() && counted < 16; b = b.next(), ++counted)
        text_height += lines->blockBoundingRect(b).height();
    if (txt_fit_result->horizontalScrollBar()->isVisible())
        text_height += txt_fit_result->horizontalScrollBar()->height();
    txt_fit_result->setMinimumHeight(int(std::ceil(text_height)));
    QTableWidget* t = table_fit_interval;
    // A frame of 1, a header of 24 and three rows of 18 make 2 + 24 + 54 = 80 pixels.
    int table_height = 2 * t->frameWidth() + t->horizontalHeader()->height();
    for (int r = 0; r < t->rowCount(); ++r) table_height += t->rowHeight(r);
    // the columns as wide as their texts now, which a language switch or a new row may have
    // made wider than the table: its scroll bar then needs its room at once, not after layout
    t->horizontalHeader()->resizeSections(QHeaderView::ResizeToContents);
    if (t->horizontalHeader()->length() > t->viewport()->width())
        table_height += t->horizontalScrollBar()->sizeHint().height();
    // Without rows the table is hidden altogether, header included.
    t->setFixedHeight(t->rowCount() ? table_height : 0);
    t->setVisible(t->rowCount() > 0);
    // Read only after the heights above are set, because the layout's hint is built from them.
    const int page = layout_fit_result->sizeHint().height();
    tabWidget->setMinimumHeight(page + tabWidget->tabBar()->sizeHint().height() + 4);
}

void MyMainWindow::fit_result_copy() {
    QApplication::clipboard()->setText(report_text(fit_rows_, shown_table(table_fit_interval)));
    info(Shown::text("拟合结果已复制到剪贴板"));
}

void MyMainWindow::fit_result_export(const QString& save_file) {
    // Tested before the dialog opens, so the user is not asked for a file that would have nothing
    // to hold.
    if (fit_rows_.empty()) return info(Shown::text("还没有拟合结果可导出"), "red");
    QString file = save_file;
    // A path passed in skips the dialog; an empty one after it means the user cancelled.
    if (file.isEmpty())
        file = dialogs().save_file(this, Shown::text("导出拟合结果"), "fit_result.csv",
                                   Shown::text("CSV文件 (*.csv);;所有文件 (*)"));
    if (file.isEmpty()) return info(Shown::text("未选择文件,拟合结果没有导出"));
    // comma-separated values in UTF-8, as a spreadsheet opens them
    WriteFault fault{};
    if (!write_text_file(file, report_csv(fit_rows_, shown_table(table_fit_interval)),
                         QTextCodec::codecForName("UTF-8"), &fault))
        return info(write_failure_text(fault), "red");
    info(Shown::text("拟合结果已导出到") + file);
}
