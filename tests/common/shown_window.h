#pragma once

#include <qcustomplot.h>
#include <QApplication>
#include <QMouseEvent>
#include <cmath>

#include "chart/chart_canvas.h"
#include "common/window_fixture.h"

// The window as a person meets it: shown at the form's size, the chart's legend read as it
// shows, the mouse on the chart as the window system delivers it.

// The names the chart's legend shows, in its order.
inline QStringList legend_texts(MyMainWindow& w) {
    QStringList out;
    QCPLegend* legend = w.canvas_chart->legend;
    for (int i = 0; i < legend->itemCount(); ++i)
        if (auto* item = qobject_cast<QCPPlottableLegendItem*>(legend->item(i)))
            out << item->plottable()->name();
    return out;
}

// A shown window at the form's size, so the chart has its real geometry.
struct ShownWindow : WindowFixture {
    ShownWindow() {
        w->resize(1112, 726);
        w->show();
    }
    QPoint pixel_at(double x) const {
        return {int(std::lround(w->canvas_chart->xAxis->coordToPixel(x))),
                w->ax_chart->rect().center().y()};
    }
    void move_to(const QPoint& p) {
        QMouseEvent e(QEvent::MouseMove, p, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(w->canvas_chart, &e);
    }
    void press() {
        QMouseEvent e(QEvent::MouseButtonPress, w->ax_chart->rect().center(), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(w->canvas_chart, &e);
        QMouseEvent r(QEvent::MouseButtonRelease, w->ax_chart->rect().center(), Qt::LeftButton,
                      Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(w->canvas_chart, &r);
    }
    // A double click as the window system delivers it: press, release, double-click, release.
    void double_click(const QPoint& at) {
        const auto send = [&](QEvent::Type type, Qt::MouseButtons held) {
            QMouseEvent e(type, at, Qt::LeftButton, held, Qt::NoModifier);
            QApplication::sendEvent(w->canvas_chart, &e);
        };
        send(QEvent::MouseButtonPress, Qt::LeftButton);
        clock->t += 0.05;
        send(QEvent::MouseButtonRelease, Qt::NoButton);
        clock->t += 0.1;
        send(QEvent::MouseButtonDblClick, Qt::LeftButton);
        clock->t += 0.05;
        send(QEvent::MouseButtonRelease, Qt::NoButton);
    }
    void show_chart() {
        w->show_chart = false;
        w->seir_show();
        w->canvas_chart->replot();  // lays out the plot area
    }
};
