#include <QSignalBlocker>

#include "app/main_window.h"
#include "app/text_format.h"

void MyMainWindow::par_update() {
    QTableWidget* t = table_var_sweep;
    const ModelState& s = state;
    const int n = s.day_list.size();
    const int columns = std::min(t->columnCount(), 6);
    t->setRowCount(n);
    if (columns > 0 && n > 0) {
        // the cells are filled silently and announced once: a long run has many rows
        {
            const QSignalBlocker quiet(t->model());
            double last_value[6];
            QString last_text[6];
            for (int i = 0; i < n; ++i) {
                const double values[6] = {s.see_rato_list[i],
                                          s.hunt_rato_list[i],
                                          s.escape_rato_list[i],
                                          s.escape_success_rato_list[i],
                                          1 - s.escape_success_rato_list[i],
                                          s.be_sheep_rato_list[i]};
                for (int j = 0; j < columns; ++j) {
                    // rates seldom change from day to day: format each new value once
                    if (i == 0 || values[j] != last_value[j]) {
                        last_value[j] = values[j];
                        last_text[j] = fmt_fixed(values[j], 3);
                    }
                    QTableWidgetItem* item = t->item(i, j);
                    if (!item) {
                        item = new QTableWidgetItem;
                        item->setData(Qt::DisplayRole, last_text[j]);
                        t->setItem(i, j, item);
                    } else if (item->text() != last_text[j]) {
                        item->setText(last_text[j]);
                    }
                }
            }
        }
        emit t->model()->dataChanged(t->model()->index(0, 0),
                                     t->model()->index(n - 1, columns - 1));
    }
    t->scrollToBottom();  // lays the rows out first, so the end is the real end
}
