#pragma once

#include <QSize>
#include <QToolBar>
#include <QVector>
#include <functional>

class ChartCanvas;
class Dialogs;
class FigureOptions;
class MarginsDialog;
class QLabel;
class QMouseEvent;

// The sizes a picture of the figure may be saved at, for a figure of `screen` pixels: twice the
// screen first, then once, three and four times, and 10 cm wide at 300 and 600 dpi.
struct FigureSize {
    QString text;
    double scale;  // pixels per screen pixel
    int dpi;       // written into the picture
};
QVector<FigureSize> figure_sizes(QSize screen);

// The navigation toolbar above the chart: home, back and forward through the visited views,
// pan (left drag) and zoom (right drag), zoom to a rectangle, the plot area's margins, the
// figure options, saving as an image, and the cursor's coordinates.
class NavToolbar : public QToolBar {
    Q_OBJECT

  public:
    // report shows a message in the status line
    NavToolbar(ChartCanvas* canvas, Dialogs& dialogs, std::function<void(const QString&)> report,
               QWidget* parent = nullptr);

    QAction* home_action;
    QAction* back_action;
    QAction* forward_action;
    QAction* pan_action;
    QAction* zoom_action;
    QAction* margins_action;
    QAction* options_action;
    QAction* save_action;
    QLabel* coordinates;

    void set_texts();  // the tools' names and tips in the language chosen

    MarginsDialog* open_margins();
    FigureOptions* open_figure_options();
    void save_figure();
    // scale: pixels per screen pixel; dpi: the resolution written into the picture (0: none)
    bool save_to(const QString& file, double scale = 1, int dpi = 0);

  private:
    void show_coordinates(QMouseEvent* e);
    void update_history_buttons();

    ChartCanvas* canvas_;
    Dialogs& dialogs_;
    std::function<void(const QString&)> report_;
};
