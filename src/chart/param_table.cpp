#include <QSignalBlocker>

#include "app/main_window.h"
#include "app/text_format.h"
#include "app/text_room.h"

void MyMainWindow::par_update() {
    QTableWidget* t = table_var_sweep;
    const ModelState& s = state;
    const int n = s.day_list.size();
    const int columns = std::min(t->columnCount(), 6);
    t->setRowCount(n);
    par_shown_.resize(columns > 0 ? n : 0);
    int first_changed = n, last_changed = -1;
    {
        // the cells are filled silently and announced once: a long run has many rows
        const QSignalBlocker quiet(t->model());
        // rates seldom change from day to day: each new value is formatted once
        ParRow last_value{};
        QString last_text[6];
        for (int i = 0; i < par_shown_.size(); ++i) {
            const ParRow values = {s.see_rato_list[i],
                                   s.hunt_rato_list[i],
                                   s.escape_rato_list[i],
                                   s.escape_success_rato_list[i],
                                   1 - s.escape_success_rato_list[i],
                                   s.be_sheep_rato_list[i]};
            // a row that shows these values already keeps its cells
            if (t->item(i, 0) && par_shown_[i] == values) continue;
            par_shown_[i] = values;
            first_changed = std::min(first_changed, i);
            last_changed = i;
            for (int j = 0; j < columns; ++j) {
                const size_t k = size_t(j);
                if (last_text[j].isNull() || values[k] != last_value[k]) {
                    last_value[k] = values[k];
                    last_text[j] = fmt_fixed(values[k], 3);
                }
                const QString& text = last_text[j];
                if (QTableWidgetItem* item = t->item(i, j)) {
                    item->setText(text);
                } else {
                    item = new QTableWidgetItem;
                    item->setData(Qt::DisplayRole, text);
                    t->setItem(i, j, item);
                }
            }
        }
    }
    if (last_changed >= 0)
        emit t->model()->dataChanged(t->model()->index(first_changed, 0),
                                     t->model()->index(last_changed, columns - 1));
    // the widest text of a column is that of its smallest or its largest value
    for (int j = 0; j < columns && !par_shown_.isEmpty(); ++j) {
        const size_t k = size_t(j);
        double low = par_shown_[0][k], high = low;
        for (const ParRow& r : par_shown_) {
            low = std::min(low, r[k]);
            high = std::max(high, r[k]);
        }
        widen_column_for(t, j, fmt_fixed(low, 3));
        widen_column_for(t, j, fmt_fixed(high, 3));
    }
    t->scrollToBottom();  // lays the rows out first, so the end is the real end
}
