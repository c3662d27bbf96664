#pragma once

#include <qcustomplot.h>
#include <QPixmap>
#include <array>

// A chart line whose markers cost what the pixels cost, not what the points cost. On a raster
// device each marker is painted once into a small picture, at each of 4 x 4 positions within
// a pixel, and stamped; a marker that falls on the same pixel as the one stamped before it is
// not stamped again. Vector output (a PDF) gets every marker drawn as a shape.
class MarkerGraph : public QCPGraph {
    Q_OBJECT

  public:
    MarkerGraph(QCPAxis* key_axis, QCPAxis* value_axis) : QCPGraph(key_axis, value_axis) {}

    int stamps_drawn() const { return stamps_drawn_; }  // in the latest paint

  protected:
    void drawScatterPlot(QCPPainter* painter, const QVector<QPointF>& scatters,
                         const QCPScatterStyle& style) const override;
    // keeps, of a run of points on one pixel, the first
    void getOptimizedScatterData(QVector<QCPGraphData>* scatter_data,
                                 QCPGraphDataContainer::const_iterator begin,
                                 QCPGraphDataContainer::const_iterator end) const override;

  private:
    static constexpr int steps = 8;  // stamp positions per pixel, each way

    // what a stamp depends on: when any of it changes the stamps are painted anew
    struct Look {
        QCPScatterStyle::ScatterShape shape = QCPScatterStyle::ssNone;
        double size = 0;
        QPen pen;
        QBrush brush;
        QPainterPath path;
        double scale = 0;
        bool antialiased = false;
        bool operator==(const Look& o) const {
            return shape == o.shape && size == o.size && pen == o.pen && brush == o.brush &&
                   path == o.path && scale == o.scale && antialiased == o.antialiased;
        }
    };

    const QPixmap& stamp(int sx, int sy) const;

    mutable Look look_;
    mutable QCPScatterStyle style_;
    mutable std::array<QPixmap, steps * steps> stamps_;
    mutable int origin_ = 0;  // the marker's centre in a stamp, whole device pixels
    mutable int stamps_drawn_ = 0;
};
