#pragma once

#include <QToolBar>
#include <functional>

class ChartCanvas;
class Dialogs;
class FigureOptions;
class MarginsDialog;
class QLabel;
class QMouseEvent;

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

    MarginsDialog* open_margins();
    FigureOptions* open_figure_options();
    void save_figure();
    bool save_to(const QString& file);

  private:
    void show_coordinates(QMouseEvent* e);
    void update_history_buttons();

    ChartCanvas* canvas_;
    Dialogs& dialogs_;
    std::function<void(const QString&)> report_;
};
