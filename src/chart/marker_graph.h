#pragma once

#include <qcustomplot.h>
#include <QPixmap>
#include <array>

// A chart line whose markers cost what the pixels cost, not what the points cost. Of a run of
// points that fall on one pixel only the first is kept, with the length of its run. On a
// raster device each marker is painted once into a small picture, at each of 8 x 8 positions
// within a pixel, and stamped; a run of markers in one pixel is stamped once with a picture
// of as many markers spread over the pixel (up to 16), so that a dense line looks as it does
// when every marker is drawn. Vector output (a PDF), and a line of a few hundred markers
// that each have a pixel of their own, get each marker drawn as a shape.
class MarkerGraph : public QCPGraph {
    Q_OBJECT

  public:
    MarkerGraph(QCPAxis* key_axis, QCPAxis* value_axis) : QCPGraph(key_axis, value_axis) {}

    int stamps_drawn() const { return stamps_drawn_; }  // in the latest paint

  protected:
    void drawScatterPlot(QCPPainter* painter, const QVector<QPointF>& scatters,
                         const QCPScatterStyle& style) const override;
    void getOptimizedScatterData(QVector<QCPGraphData>* scatter_data,
                                 QCPGraphDataContainer::const_iterator begin,
                                 QCPGraphDataContainer::const_iterator end) const override;

  private:
    // linear axes with room and every point's marker drawn: the markers are chosen by pixels
    bool by_pixels() const;
    static constexpr int steps = 8;   // stamp positions per pixel, each way
    static constexpr int crowds = 5;  // stamps of 1, 2, 4, 8 and 16 markers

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

    const QPixmap& stamp(int sx, int sy, int crowd) const;

    mutable QVector<int> runs_;  // of each kept point: how many points fell on its pixel
    mutable Look look_;
    mutable QCPScatterStyle style_;
    mutable std::array<QPixmap, steps * steps * crowds> stamps_;
    mutable int origin_ = 0;  // the marker's centre in a stamp, whole device pixels
    mutable int stamps_drawn_ = 0;
};
