#pragma once

#include <QMainWindow>
#include <QTranslator>
#include <optional>

#include "app/display_buffer.h"
#include "app/seams.h"
#include "model/model_state.h"
#include "sweep/sweep_state.h"
#include "ui_main_window.h"

// A trace line for the developer on standard output.
void msg(const QString& text);

// The one window. Every operation of the program is a member, defined in the folder of its
// subsystem; the widgets of the form are public members under their object names.
class MyMainWindow : public QMainWindow, public Ui_MainWindow {
    Q_OBJECT

  public:
    explicit MyMainWindow(QWidget* parent = nullptr, Seams seams = {});

    ModelState state;
    SweepState sweep;

    QString title;
    QString version;
    QString about_info;
    QTranslator trans;
    QString lang = "zh";
    bool first_not_reset = false;
    bool true_wolf_num = true;  // the I row shows I, not I' = I + H + D
    bool show_chart = true;

    // status line
    void info(const QString& text, const QString& colour = "black");
    void info_(const QString& text);
    DisplayBuffer& display() { return display_; }

    Dialogs& dialogs() { return *seams_.dialogs; }
    Clock& clock() { return *seams_.clock; }
    RandomSource& random() { return *seams_.random; }

    // model state and reset
    bool update_hum_par();
    bool update_infect_par();
    void current_value_show();
    void btn_reset_fun();

    // day step
    void next_day_fun();
    void btn_stop_fun();
    void ui_update();  // pushes the held texts and handles pending window events

    // rate field rules; the three gain rules give the value they store, nothing on failure
    void see_rato_set();
    void hunt_rato_set();
    void hunt_rato_set2();
    void escape_rato_set();
    void escape_success_rato_set();
    void unescape_rato_set();
    void be_sheep_rato_set();
    void dog_bite_set();
    std::optional<double> shelf_rato_set();
    std::optional<double> escape_rato_k_set();
    std::optional<double> escape_success_rato_k_set();
    void sim_day_set();

    // population columns and live editing
    double get_except_sum();
    void total_num_set();
    void sheep_num_set();
    void sheep_num_set2();
    void wolf_type_toggle();
    void update_current_set();
    void normlized_set();
    void pattern_set(QLineEdit* field, double value);
    void pattern_remove(QLineEdit* field);
    bool update_hum_par2();

    // rollback
    void data_back();

  private:
    void connect_controls();
    std::optional<double> read_field(QLineEdit* field);
    std::array<QLineEdit*, 6> current_column() const;

    Seams seams_;
    DisplayBuffer display_;
};
