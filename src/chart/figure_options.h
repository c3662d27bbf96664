#pragma once

#include <QDialog>

class ChartCanvas;
class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLineEdit;
class QCPGraph;

// The figure options: axis ranges and titles; for each line that has points, listed by its
// shown name, its label, line style, width, colour, marker and marker size; and whether the
// legend is rebuilt from the labels.
class FigureOptions : public QDialog {
    Q_OBJECT

  public:
    explicit FigureOptions(ChartCanvas* canvas, QWidget* parent = nullptr);

    QLineEdit *x_min, *x_max, *x_title, *y_min, *y_max, *y_title;
    QComboBox* line_choice;
    QLineEdit* label;
    QComboBox* line_style;
    QDoubleSpinBox* width;
    QLineEdit* colour;
    QComboBox* marker;
    QDoubleSpinBox* marker_size;
    QCheckBox* rebuild_legend;

    bool apply();  // false, with the dialog left open, when a field is wrong
    QString error() const { return error_; }

  private:
    void load_line(int index);
    void store_line(int index);
    QString axis_text(double v, bool dates) const;

    ChartCanvas* canvas_;
    QVector<QCPGraph*> lines_;
    struct Edit {
        QString label;
        Qt::PenStyle style;
        double width;
        QString colour;
        int marker;
        double marker_size;
    };
    QVector<Edit> edits_;
    int shown_ = -1;
    QString error_;
};

// The plot area's margins as shares of the figure, 0 for automatic.
class MarginsDialog : public QDialog {
    Q_OBJECT

  public:
    explicit MarginsDialog(ChartCanvas* canvas, QWidget* parent = nullptr);
    QDoubleSpinBox *left, *top, *right, *bottom;

  private:
    ChartCanvas* canvas_;
};
