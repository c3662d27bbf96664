#pragma once

#include <QWidget>

#include "sweep/result_grid.h"

class ChartCanvas;
class Dialogs;
class NavToolbar;

// The error landscape of the last sweep: a heat map of a result kind over two swept
// variables, or its curve over one, with the grid points, the optimum and the refined point
// marked and named in a legend.
class ResultsPlot : public QWidget {
    Q_OBJECT

  public:
    struct Axis {
        QString name;
        const SweptRate* rate;
    };
    // The grid's records alone make the map. y.rate null draws the curve over x. optimum: the
    // grid's best (x, y) to mark; refined: the refinement's point, marked where it lies.
    ResultsPlot(const QVector<SweepRecord>& records, const Axis& x, const Axis& y, ResultKind z,
                const QString& z_name, const std::optional<QPointF>& optimum,
                const std::optional<QPointF>& refined, Dialogs& dialogs,
                std::function<void(const QString&)> report, QWidget* parent = nullptr);

    ChartCanvas* canvas;
    NavToolbar* toolbar;
    ResultGrid grid;

  private:
    void draw_curve(const QString& z_name, const std::optional<QPointF>& optimum,
                    const std::optional<QPointF>& refined);
    void draw_map(const QVector<SweepRecord>& records, const Axis& x, const Axis& y,
                  const QString& z_name, const std::optional<QPointF>& optimum,
                  const std::optional<QPointF>& refined);
};
