#include <QScrollBar>

#include "common/text_format.h"
#include "window/main_window.h"
#include "window/shown_rows.h"
#include "window/text_room.h"

namespace {
constexpr int par_columns = 6;  // λ σ γ α β μ
// the series each column shows: β is 1 - α, from the same α
constexpr int par_source[par_columns] = {0, 1, 2, 3, 3, 4};
double par_shown(int column, double v) {
    return column == 4 ? 1 - v : v;
}
}  // namespace

double MyMainWindow::par_value(int row, int column) const {
    return par_shown(column, par_values_[size_t(par_source[column])][row]);
}

void MyMainWindow::par_update() {
    QTableWidget* t = table_var_sweep;
    const ModelState& s = state;
    const int n = s.day_list.size();
    // the table shows this refresh until the next one; the copies share the series' data
    par_values_ = {s.see_rato_list, s.hunt_rato_list, s.escape_rato_list,
                   s.escape_success_rato_list, s.be_sheep_rato_list};
    par_days_ = n;
    for (const RunLengthSeries& v : par_values_) par_days_ = std::min(par_days_, v.size());
    if (!par_rows_ && t->columnCount() > 0)
        par_rows_ = new ShownRows(t, par_columns, [this](int row, int column) {
            return row < par_days_ ? fmt_fixed(par_value(row, column), 3) : QString();
        });
    if (par_rows_) par_rows_->clear();  // the values behind every row may have changed
    t->setRowCount(n);
    // the widest text of a column is that of its smallest or its largest value
    const int columns = std::min(t->columnCount(), par_columns);
    for (int j = 0; j < columns && par_days_ > 0; ++j) {
        double low = par_value(0, j), high = low;
        par_values_[size_t(par_source[j])].each_value(par_days_, [&](double held) {
            const double v = par_shown(j, held);
            low = std::min(low, v);
            high = std::max(high, v);
        });
        widen_column_for(t, j, fmt_fixed(low, 3));
        widen_column_for(t, j, fmt_fixed(high, 3));
    }
    t->scrollToBottom();  // lays the rows out first, so the end is the real end
    if (par_rows_) par_rows_->fill();
}
