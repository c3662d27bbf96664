// Makes the README's screenshot of the window: a 120-day default run with the date axis, the
// readout at day 40 and the end marker.
//   cmake --build build --target screenshots && QT_QPA_PLATFORM=offscreen build/screenshots docs
#include <QApplication>
#include <QMouseEvent>
#include <cstdio>

#include "app/main_window.h"
#include "chart/chart_canvas.h"
#include "chart/date_axis.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QString folder = argc > 1 ? argv[1] : ".";
    MyMainWindow w;
    w.resize(1112, 726);
    w.show();
    w.chk_date->setChecked(true);
    w.txt_sim_day->setText("120");
    w.btn_next_day->click();
    QApplication::processEvents();
    w.data_pick = true;
    const double x = date_x(w.date_picker->date()) + 40 * 86400.0;
    const QPoint at(int(w.canvas_chart->xAxis->coordToPixel(x)) + 1,
                    w.ax_chart->rect().center().y());
    QMouseEvent move(QEvent::MouseMove, at, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w.canvas_chart, &move);
    w.canvas_chart->draw_now();
    QApplication::processEvents();
    const QString file = folder + "/screenshot.png";
    const bool ok = w.grab().save(file);
    std::printf("%s %s\n", ok ? "wrote" : "could not write", qPrintable(file));
    return ok ? 0 : 1;
}
