#pragma once

#include <qcustomplot.h>

// Ticks on a horizontal number axis whose labels never run together: the plotting component's
// own step, made coarser (1, 2, 2.5, 5 times a power of ten) until the widest label, and an
// em of air, fit between two ticks.
class SpacedTicker : public QCPAxisTicker {
  public:
    explicit SpacedTicker(const QCPAxis* axis) : axis_(axis) {}

  protected:
    double getTickStep(const QCPRange& range) override;

  private:
    const QCPAxis* axis_;
};

// The next coarser step of the 1, 2, 2.5, 5 series.
double coarser_step(double step);
