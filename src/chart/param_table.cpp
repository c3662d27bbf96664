#include <QScrollBar>

#include "app/main_window.h"
#include "app/text_format.h"

void MyMainWindow::par_update() {
    QTableWidget* t = table_var_sweep;
    const int n = state.day_list.size();
    const int columns = t->columnCount();
    t->setUpdatesEnabled(false);
    t->setRowCount(n);
    const ModelState& s = state;
    for (int i = 0; i < n; ++i) {
        const double values[6] = {s.see_rato_list[i],
                                  s.hunt_rato_list[i],
                                  s.escape_rato_list[i],
                                  s.escape_success_rato_list[i],
                                  1 - s.escape_success_rato_list[i],
                                  s.be_sheep_rato_list[i]};
        for (int j = 0; j < columns && j < 6; ++j) {
            const QString text = fmt_fixed(values[j], 3);
            // rows that already hold the text keep their item: same cells, far less work
            QTableWidgetItem* item = t->item(i, j);
            if (!item)
                t->setItem(i, j, new QTableWidgetItem(text));
            else if (item->text() != text)
                item->setText(text);
        }
    }
    t->setUpdatesEnabled(true);
    t->verticalScrollBar()->setValue(t->verticalScrollBar()->maximum());
}
