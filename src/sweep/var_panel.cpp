/*
 * Fills the variable list and sets up the headers and column widths of the sweep's two tables.
 */
#include <QHeaderView>

#include "app/main_window.h"

void MyMainWindow::var_panel_init() {
    cbx_var_list->addItems({"I(λ)", "D(β)", "R(γ)"});
    const QStringList var_headers = {"update", "var.", "range", "times", "step", "now", "done"};
    // One width per header: the loop below indexes this array by the header count.
    const int var_widths[] = {30, 60, 40, 40, 40, 40, 40};
    // The count comes first, since labels for columns that don't exist are dropped.
    table_var_info->setColumnCount(var_headers.size());
    table_var_info->setHorizontalHeaderLabels(var_headers);
    for (int c = 0; c < var_headers.size(); ++c) table_var_info->setColumnWidth(c, var_widths[c]);
    const QStringList par_headers = {"λ", "σ", "γ", "α", "β", "μ"};
    table_var_sweep->setColumnCount(par_headers.size());
    table_var_sweep->setHorizontalHeaderLabels(par_headers);
    for (int c = 0; c < par_headers.size(); ++c) table_var_sweep->setColumnWidth(c, 40);
}
