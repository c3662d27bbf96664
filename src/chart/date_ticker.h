#pragma once

#include <qcustomplot.h>

#include "chart/date_axis.h"

// Ticks on calendar boundaries, labelled at the resolution the visible span calls for.
class DateTicker : public QCPAxisTicker {
  protected:
    double getTickStep(const QCPRange& range) override;
    int getSubTickCount(double) override { return 0; }
    QString getTickLabel(double tick, const QLocale&, QChar, int) override;
    QVector<double> createTickVector(double step, const QCPRange& range) override;

  private:
    DateResolution resolution_ = DateResolution::days;
    int units_ = 1;  // step in units of the resolution
};
