#pragma once

#include <QWidget>

#include "sweep/result_grid.h"

class ChartCanvas;
class Dialogs;
class NavToolbar;

// The error landscape of the last sweep: a heat map of a result kind over two swept
// variables, or its curve over one, with the grid points and the optimum marked.
class ResultsPlot : public QWidget {
    Q_OBJECT

  public:
    struct Axis {
        QString name;
        QChar letter;
    };
    // y.letter null draws the curve over x; optimum: the (x, y) to mark, if any
    ResultsPlot(const QVector<SweepRecord>& records, const Axis& x, const Axis& y, int z_index,
                const QString& z_name, const std::optional<QPointF>& optimum, Dialogs& dialogs,
                std::function<void(const QString&)> report, QWidget* parent = nullptr);

    ChartCanvas* canvas;
    NavToolbar* toolbar;
    ResultGrid grid;
};
