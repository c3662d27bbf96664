#include <QHeaderView>
#include <QTabBar>
#include <cmath>
#include <limits>

#include "common/shown_text.h"
#include "common/text_format.h"
#include "sweep/fit_session.h"
#include "sweep/grid.h"
#include "window/main_window.h"
#include "window/text_room.h"
#include "window/var_table.h"

void MyMainWindow::var_panel_init() {
    // the panel has the same width in both languages, and the two tables a compact type and
    // the whole width of it, so the daily table's six columns show side by side
    sweep_panel_width_ = gpb_sweep->maximumWidth();
    gpb_sweep->setMinimumWidth(sweep_panel_width_);
    verticalLayout_4->setContentsMargins(1, verticalLayout_4->contentsMargins().top(), 1,
                                         verticalLayout_4->contentsMargins().bottom());
    for (QTableWidget* t : {table_var_info, table_var_sweep, table_measures, table_scenarios}) {
        QFont compact = t->font();
        compact.setPointSizeF(8);
        t->setFont(compact);
        t->horizontalHeader()->setFont(compact);
        t->verticalHeader()->setFont(compact);
    }
    // the lower tabs' titles in the tables' type: all three stand side by side in either language
    QFont compact_tabs = tabs_run->tabBar()->font();
    compact_tabs.setPointSizeF(8);
    tabs_run->tabBar()->setFont(compact_tabs);
    cbx_var_list->addItems({"I(λ)", "D(β)", "R(γ)"});
    table_var_info->setColumnCount(col_done + 1);
    // a cell too narrow scrolls the table sideways; it never breaks a number over two lines
    for (QTableWidget* t : {table_var_info, table_var_sweep}) t->setWordWrap(false);
    // at most five rows, top to bottom the nesting order: their numbers would only take room
    table_var_info->verticalHeader()->setVisible(false);
    var_header_texts();
    const QStringList par_headers = {"λ", "σ", "γ", "α", "β", "μ"};
    table_var_sweep->setColumnCount(par_headers.size());
    table_var_sweep->setHorizontalHeaderLabels(par_headers);
    // the six share what the row numbers leave, however many digits those have
    table_var_sweep->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    table_var_sweep->horizontalHeader()->setMinimumSectionSize(1);
    // a day's number of seven digits leaves each of them the room of "0.231"
    QFont numbers = table_var_sweep->verticalHeader()->font();
    numbers.setPointSizeF(7);
    table_var_sweep->verticalHeader()->setFont(numbers);
    table_var_sweep->setTextElideMode(Qt::ElideNone);
    // a display only: what the user could type there would be overwritten and never read
    table_var_sweep->setEditTriggers(QAbstractItemView::NoEditTriggers);
}

void MyMainWindow::var_header_texts() {
    const char* const headers[] = {
        QT_TRANSLATE_NOOP("MainWindow", "更新"), QT_TRANSLATE_NOOP("MainWindow", "变量"),
        QT_TRANSLATE_NOOP("MainWindow", "范围"), QT_TRANSLATE_NOOP("MainWindow", "次数"),
        QT_TRANSLATE_NOOP("MainWindow", "间隔"), QT_TRANSLATE_NOOP("MainWindow", "当前值"),
        QT_TRANSLATE_NOOP("MainWindow", "进度")};
    QStringList texts;
    for (const char* h : headers) texts << Shown::text(h);
    table_var_info->setHorizontalHeaderLabels(texts);
    fit_columns_to_text(table_var_info);
}

void MyMainWindow::sweep_var_rng_chg() {
    const auto range = parse_range(txt_var_range->text());
    if (!range) return info(Shown::text("扫描范围有误:应为冒号隔开的两个数,如0:0.5"), "red");
    const auto count_value = read_field(txt_var_times);
    if (!count_value) return info(Shown::text("扫描次数有误:应为数字"), "red");
    const CountStep cs = step_from_count(range->first, range->second, *count_value);
    if (std::trunc(*count_value) <= 1) txt_var_times->setText("2");
    step_shown_ = fmt_fixed(cs.step, 3);
    txt_var_interval->setText(step_shown_);
}

void MyMainWindow::var_cell_changed(QTableWidgetItem* item) {
    // a cell typed or written by the sweep shows whole: its column widens for it
    widen_column_for_cell(table_var_info, item->column(), item->text());
    if (item->column() != col_range && item->column() != col_times) return;
    // the step follows a range or a count typed in the table, as in the fields above it
    const int r = item->row();
    const auto range = parse_range(cell_text(table_var_info, r, col_range));
    const auto count = read_decimal(cell_text(table_var_info, r, col_times));
    QTableWidgetItem* step = table_var_info->item(r, col_step);
    if (!range || !count || !step) return;
    step->setText(fmt_fixed(step_from_count(range->first, range->second, *count).step, 3));
}

void MyMainWindow::sweep_var_times_chg() {
    sweep_var_rng_chg();
}

void MyMainWindow::sweep_var_interval_chg() {
    // the step as the count gave it, rounded for showing, is no step the user typed: leaving
    // the field (Tab, a click on 添加) keeps the count
    if (!step_shown_.isEmpty() && txt_var_interval->text() == step_shown_) return;
    const auto range = parse_range(txt_var_range->text());
    const auto step = read_field(txt_var_interval);
    if (!range || !step || *step == 0)
        return info(Shown::text("扫描间隔有误:范围与间隔应为数字,且间隔不能为0"), "red");
    const CountStep cs = count_from_step(range->first, range->second, *step);
    if (cs.step != *step) txt_var_interval->setText(fmt_fixed(cs.step, 3));
    step_shown_.clear();  // a step the user typed reads back to its count
    txt_var_times->setText(QString::number(cs.count));
}

void MyMainWindow::var_sweep_add() {
    // the rows of a running sweep are what it sweeps
    if (sweep.active) return info_(Shown::text("正在运行,请先停止"));
    add_var_row(5);
}

void MyMainWindow::add_var_row(int row_p) {
    QTableWidget* t = table_var_info;
    const QString name = cbx_var_list->currentText();
    int row = row_p - 1;  // a full table has its last row filled again
    if (t->rowCount() < row_p) {
        row = t->rowCount();
        t->insertRow(row);
    }
    auto* update = new QTableWidgetItem;
    update->setFlags(update->flags() | Qt::ItemIsUserCheckable);
    update->setCheckState(Qt::Checked);
    t->setItem(row, col_update, update);
    const QString texts[] = {
        name, txt_var_range->text(), txt_var_times->text(), txt_var_interval->text(), "0", "0"};
    for (int c = col_name; c <= col_done; ++c)
        t->setItem(row, c, new QTableWidgetItem(texts[c - col_name]));
    fit_columns_to_text(t);  // a new item is no change: each column is fitted here
    // the chooser's entry is marked as used; marks accumulate
    const int current = cbx_var_list->currentIndex();
    if (current >= 0) cbx_var_list->setItemText(current, "*" + name);
}

void MyMainWindow::var_sweep_del() {
    if (sweep.active) return info_(Shown::text("正在运行,请先停止"));
    QTableWidget* t = table_var_info;
    const int row = t->currentRow(), column = t->currentColumn();
    if (row < 0 || (row == 0 && column == 0)) return info(Shown::text("请先选择要删除的行"), "red");
    t->removeRow(row);
    info(Shown::text("已删除第%1行").arg(row + 1));
    if (row < t->rowCount()) t->selectRow(row);
}

void MyMainWindow::var_panel_show() {
    // shown again, the panel has the form's width, which its tables were fitted to
    const bool collapsed = gpb_sweep->maximumWidth() == 0;
    const int width = collapsed ? sweep_panel_width_ : 0;
    gpb_sweep->setMinimumWidth(width);
    gpb_sweep->setMaximumWidth(width);
}

std::optional<std::pair<QVector<QVector<double>>, qint64>> MyMainWindow::create_sweep_var_list() {
    QVector<QVector<double>> lists;
    qint64 size = 1;
    for (int r = 0; r < table_var_info->rowCount(); ++r) {
        // the row's values as its cells give them; a rate's own rule applies where the sweep sets
        // it
        FitRow row;
        if (!read_fit_row(nullptr, cell_text(table_var_info, r, col_range),
                          cell_text(table_var_info, r, col_times), r, &row)
                 .ok())
            return std::nullopt;
        lists.append(row.values);
        // a product past what a count holds stays at the largest count, never wraps
        const qint64 n = lists.last().size();
        size = n != 0 && size > std::numeric_limits<qint64>::max() / n
                   ? std::numeric_limits<qint64>::max()
                   : size * n;
    }
    return std::make_pair(lists, size);
}
