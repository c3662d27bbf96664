#pragma once

#include <QDialog>
#include <QElapsedTimer>
#include <QMainWindow>
#include <QPointer>
#include <QTranslator>
#include <functional>
#include <optional>

#include "chart/seams.h"
#include "common/background_work.h"
#include "files/number_table.h"
#include "model/model_state.h"
#include "model/scenario.h"
#include "observed/fit_measures.h"
#include "sweep/fit_problem.h"
#include "sweep/fit_report.h"
#include "sweep/refine.h"
#include "sweep/scenario_spread.h"
#include "sweep/sweep_state.h"
#include "ui_main_window.h"
#include "window/display_buffer.h"
#include "window/shown_rows.h"
#include "window/text_room.h"

class ChartCanvas;
class NavToolbar;
class QCPAxisRect;
class QCPGraph;
class QCPItemRect;
class QCPItemText;
class QCPLayoutGrid;
class QMouseEvent;
class QTimer;

// A trace line for the developer on standard output.
void msg(const QString& text);
// Sends the trace lines elsewhere (tests read them); gives the sink in force before.
std::function<void(const QString&)> set_msg_sink(std::function<void(const QString&)> sink);

// The one window. Every operation of the program is a member, defined in the folder of its
// subsystem; the widgets of the form are public members under their object names.
// A table as it is shown: its header's texts and its cells' (empty where a cell has none).
ReportTable shown_table(const QTableWidget* t);

class MyMainWindow : public QMainWindow, public Ui_MainWindow {
    Q_OBJECT

  public:
    explicit MyMainWindow(QWidget* parent = nullptr, Seams seams = {});
    ~MyMainWindow() override;

  protected:
    // closing ends a running press, replay, sweep or refinement at its next day or point
    void closeEvent(QCloseEvent* event) override;
    // the status line keeps its message: a tip under the pointer (a widget's, a menu entry's)
    // is not written over it
    bool event(QEvent* event) override;

  public:
    ModelState state;
    // a window larger than the screen's free area shrinks to it, its form scrolling inside
    void fit_screen();
    SweepState sweep;

    QString title;
    QString version;
    QString about_info;
    QTranslator trans;
    QTranslator qt_trans;  // Qt's own Chinese texts: its standard buttons and file dialogs
    QString lang = "zh";
    bool first_not_reset = false;
    bool true_wolf_num = true;  // the I row shows I, not I' = I + H + D
    bool show_chart = true;

    // languages, about, manual
    void lang_set_zh();
    void lang_set_en();
    void lang_set(const QString& lan_type);
    void dates_in_language();
    void qt_texts(bool chinese);  // Qt's own texts in Chinese, or in Qt's English
    void about_software();
    void open_pdf();

    // status line
    void info(const QString& text, const QString& colour = "black");
    void info_(const QString& text);
    DisplayBuffer& display() { return display_; }
    // the messages the status line has shown, with their times, in a window of their own
    void message_history_init();
    void message_history_show();
    void message_history_fill();  // again while it is open, and at a change of language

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
    bool run_cut_short = false;  // the last press ended by a stop rule or "停止"
    // the loop of a press, through the measures on their days; false when it ends the press
    // at once
    bool run_days(qint64 n, const std::vector<Measure>& measures);
    void btn_stop_fun();
    void ui_update(int n = 1);     // pushes the held texts, then handles pending events n times
    void end_of_run_refresh();     // chart, end marker, daily table, pending events
    void replay_ui_update(int n);  // ui_update, during a replay at most once a display frame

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

    // undo: the one step back over the last rollback or applied fit
    enum class UndoKind { rollback, fit };
    void undo();
    void clear_undo();  // a press, a reset or an import moves on from what it would put back

    // chart panel
    QCPLayoutGrid* fig_chart = nullptr;
    ChartCanvas* canvas_chart = nullptr;
    NavToolbar* fig_btn_chart = nullptr;
    QVBoxLayout* fig_layout = nullptr;
    QCPAxisRect* ax_chart = nullptr;
    QCPGraph* line_sheep = nullptr;
    QCPGraph* line_dog = nullptr;
    QCPGraph* line_wolf = nullptr;
    QCPGraph* line_remove = nullptr;
    QCPGraph* line_lion = nullptr;
    QCPGraph* line_die = nullptr;
    QCPGraph* line_pick = nullptr;
    QCPGraph* line_wolf2 = nullptr;
    QCPGraph* line_lion2 = nullptr;
    QCPGraph* line_die2 = nullptr;
    QCPGraph* line_wolf_increase = nullptr;
    QCPGraph* line_wolf2_increase = nullptr;
    QCPItemText* flag_text = nullptr;
    QCPItemText* flag_info = nullptr;
    QVector<double> day_list2;           // x of the simulated days as last drawn
    QVector<double> wolf_increase_list;  // daily increases of I' as last drawn
    QVector<double> observed_x_;         // x of the observed days as last drawn
    void ui_init();
    void line_init();
    // the chart's lines with their boxes, series and symbols, from one table
    struct Curve {
        QCPGraph* line;
        QCheckBox* box;                 // none for the cursor's line
        const QVector<double>* series;  // none for the cursor's and the simulated increases
        const char* symbol;
    };
    // the six compartments S E I R H D; the four observed I. H. D. ΔI.; every line but the
    // cursor's; every line, in the legend's order
    enum class Curves { compartments, observed, data, all };
    std::vector<Curve> curves(Curves which) const;
    void make_lines();                  // every line of the table, with its look
    double x_of_day(double day) const;  // the chart's x of a day, on the date axis or not
    void chart_update();
    int first_day_to_draw(bool normalised);  // 0, or the days drawn when the run only grew
    double draw_simulated(bool normalised);  // the lines of the run; their largest value
    double draw_observed();                  // the observed lines; their largest value
    // Hands a line the points from day `from` on, x from x[from + offset], y divided by
    // `scale`: all of them anew when from is 0, else appended to what it holds. A line of
    // more days than `detail_least` holds only the detail of its view, given before each paint.
    void give_points(QCPGraph* line, const QVector<double>& x, int offset, const QVector<double>& y,
                     int from, double scale = 1);
    static constexpr int detail_least = 65536;
    struct DetailedLine {
        QPointer<QCPGraph> line;   // none once the chart's lines are made anew
        const QVector<double>* x;  // the window's or the model's own series, never copies
        int offset;
        const QVector<double>* y;
        double scale;
    };
    std::vector<DetailedLine> detailed_lines_;
    quint64 detail_generation_ = 0;            // moves whenever a detailed line is given anew
    std::array<double, 7> detail_key_{};       // the views, the plot area and generation detailed
    void give_detail();                        // the detailed lines' points for the view
    bool forget_detail(const QCPGraph* line);  // it was detailed
    bool normalised_shown() const;             // shares of the population, where it is anybody
    void set_chart_ranges(double y_max, double y_max2, bool normalised);
    void set_chart_axes(bool normalised);
    // in the language chosen, on screen and in the figures saved from the toolbar
    void set_axis_titles(bool normalised);
    void auto_update();
    void chart_date_convert();
    void seir_show();
    void model_picture_update();
    void rebuild_legend();  // one entry per labelled line, where it covers the least data

    // readout and tips
    bool data_pick = false;
    double button_down_time = 0;
    double help_time = 0;
    QStringList help_list;
    void button_press_event(QMouseEvent* event);
    void mouse_move(QMouseEvent* event);
    void pick_value_show(int n, const QDate& first_date);
    void random_help(double t_interval = 4);

    // end-of-outbreak marker
    EndRule end_rule() const;  // as the end-condition group sets it
    int end_check();
    void auto_end_check();

    // daily parameter table
    void par_update();

    // sweep panel and sweep
    void var_panel_init();
    void var_header_texts();  // in the language chosen, the columns fitted to them
    void sweep_var_rng_chg();
    void sweep_var_times_chg();
    void sweep_var_interval_chg();
    void var_sweep_add();
    void add_var_row(int row_p);
    void var_cell_changed(QTableWidgetItem* item);
    void var_sweep_del();
    void var_panel_show();
    // the value list of every table row and the grid size; nothing when a cell does not parse
    std::optional<std::pair<QVector<QVector<double>>, qint64>> create_sweep_var_list();
    void chk_just_sweep_set();
    bool sweep_var_check();
    void sweep_start_iter();
    void sweep_pause();
    void sweep_start_text(const char* source);  // 开始 or 继续, the button as wide as it
    void show_model_state();  // the current column, chart, end marker and daily table anew
    void sweep_stop();
    bool run_sweep_walk(bool fresh);  // the grid or what is left of it; true when it is held
    bool dep_sweep_list(int n);       // true when the loop ended by a pause
    struct SweepPass {                // a pass of a row's loop: its name and update box, its start
        QString name;
        bool update = false;
        double started = 0;
    };
    // a row's value: the rate set and, on the last row, the grid point run; false when the
    // sweep ends there
    bool sweep_value(int row, int i, const SweepPass& pass);
    void sweep_value_done(int row, int i, const SweepPass& pass);  // its progress and events
    void set_var_value(const QString& var_name, double value);
    ResultWindow sweep_days(int days, bool is_show);
    QString get_sweep_file_name();
    void sweep_res_add(double diff, double max_wolf_num);
    void sweep_res_out();
    void result_choosers_fill();  // x, y and z of the results tab, for the sweep just ended
    enum class ResultChoice { none, error, severity };  // the z chooser's item data
    void result_chooser_texts();
    void apply_sweep_optimum();  // fields, the run from the start day, the boundary check
    void sweep_refine();
    QString refine_refusal() const;  // why the last sweep cannot be refined; empty when it can
    // the parts of the start chosen to be freed; why one cannot be, or empty
    QString read_start_parts(std::vector<FitVariable>* parts) const;
    RefineResult run_refinement(const FitProblem& p,
                                const std::vector<std::vector<double>>& starts);
    void apply_refinement(const FitProblem& p, const RefineResult& result,
                          const std::vector<FitVariable>& parts);
    FitProblem sweep_fit_problem() const;  // the last fresh sweep's fit on the model alone
    std::vector<double> optimum_values(const FitProblem& p) const;  // in its variables' order
    // the ranges and the band are worked out on a thread of their own, one piece at a time
    enum class IntervalStage { none, ranges, band };
    void fit_interval_update();  // starts the ranges' work, then the band's
    bool intervals_working() const { return interval_stage_ != IntervalStage::none; }
    void interval_header_texts();
    // a row of the ranges' table; `key`, a text of the program, names it in either language
    void add_interval_row(QTableWidget* t, const QStringList& texts, const char* key = nullptr);
    void ranges_taken(const FitProblem& p);  // the rows of the ranges just worked out
    IntervalStage interval_stage_ = IntervalStage::none;
    BackgroundWork interval_work_;
    std::function<void()> interval_done_;  // takes what the piece made, on the window's thread
    QTimer* interval_tick_ = nullptr;
    void interval_work_start(IntervalStage stage, BackgroundWork::Work work,
                             std::function<void()> done);
    void interval_work_tick();
    void interval_work_end();
    void interval_work_cancel();  // for a new fit or new settings: nothing is said
    void interval_work_stop();  // 停止: what was found stays, and the rest is said to be missing
    // what the sweep's error is called: the weighted error, or −log L under a law
    QString error_name() const;
    // the parts of the start the refinement may free: box, range field, part and name
    struct StartChoice {
        QCheckBox* box;
        QLineEdit* field;
        StartPart part;
        const char* name;
    };
    std::array<StartChoice, 2> start_choices() const;
    void apply_fitted_start(const Compartments& c);  // into the model on day 0 and its fields
    void held_out_report();  // the optimum's forecast of the days the fit left out
    void fit_band_update();  // the forecast band of the points within the tolerance
    // the fit's results panel: what the sweep and the refinement found, copied or exported
    // whole; the tab asks the room for all of it while it is shown
    FitSummary fit_summary() const;
    void fit_result_update();
    void fit_result_room();
    void fit_result_copy();
    void fit_result_export(const QString& save_file = QString());
    void sweep_draw();
    QPointer<QWidget> results_plot;  // the window of the last results plot

    // observed data and fit measures
    bool sweep_just_result = false;  // the last weighted error lay wholly after the data
    // the observed series the last import read from a column: confirmed, cured, deaths
    std::array<bool, 3> imported_columns_{true, true, true};
    void data_import();
    // a published table: its columns chosen in the dialog, then read into the observed data;
    // the status text of its success, or nothing once its failure or cancel is dealt with
    std::optional<QString> import_table(const QString& file, const QString& first_line,
                                        qint64 most_days);
    void take_sweep_error(const WeightedError& r);  // its mode and its trace line
    std::pair<double, double> calc_sweep_diff(const ResultWindow& sweep_res,
                                              const Weights& var_weight);
    double fit_judge(const QVector<double>& pre_list, const QVector<double>& ori_list);
    void custom_diff_calc();

    // files
    void history_par_export();
    void history_par_import(const QString& file = QString());
    // the history's population header and rates, read and checked whole; nothing, once the
    // failure is said
    std::optional<std::pair<QStringList, TableRead>> read_history(const QString& file);
    void replay_rows(const TableRead& table);  // day 1 on, each run of equal rates a press
    void par_set(const std::array<double, 8>& par_list);
    // own_file: a name the program made in a folder of its own, never written through a link
    void export_fun(const QString& save_file = QString(), bool own_file = false);

    // interventions on a timeline: a press runs through the table's rows on their days
    void measures_init();
    void measures_header_texts();
    void measure_add();
    void measure_remove();
    void measures_changed();  // every row read anew: the bad one marked red and said
    // the table's rows, every one read; nothing, and the first bad one in `bad`, otherwise
    std::optional<std::vector<Measure>> read_measures_table(MeasureCheck* bad = nullptr) const;
    static QString measure_fault_text(const MeasureCheck& c);
    // the rows the last press outside a sweep ran through: none for a replay or a fit's own
    std::vector<Measure> measures_;
    // a replay and a fit's own presses run the rates as recorded or fitted, no measures
    bool measures_off_ = false;

    // "what if" runs kept side by side: on the chart, in the readout, in the comparison
    static constexpr int most_scenarios = 8;
    void keep_scenario();
    void open_scenario(const QString& chosen = QString());
    void remove_scenario();
    void scenario_renamed(QTableWidgetItem* item);
    void scenarios_update();  // the runs from the band's points anew, then the comparison shown
    void scenario_table_update();  // the table, its label and the chart, from what is held
    void scenario_header_texts();
    ScenarioComparison scenario_comparison() const;
    void scenario_copy();
    void scenario_export(const QString& chosen = QString());
    double draw_scenarios(bool normalised);  // the kept runs' lines; their largest value shown
    // each kept run's values on day n in the legend; the largest value of its lines shown
    double scenario_readout(int n);
    int scenario_count() const { return int(scenarios_.size()); }
    int band_points() const { return band_.points; }  // the runs the drawn band spans

  private:
    struct KeptScenario {
        QString name;
        ModelState run;
        std::vector<Measure> measures;
        std::vector<QCPGraph*> lines;  // a line per series shown, made when first drawn
        QCPGraph* band_low = nullptr;
        QCPGraph* band_high = nullptr;
    };
    std::vector<KeptScenario> scenarios_;
    int scenarios_made_ = 0;   // the default names count on from it
    PointRuns scenario_runs_;  // the kept runs from the band's points, in the order kept
    double kept_x_end_ = 0;    // the x of the last day of the longest kept run drawn
    double kept_top_ = 0;      // the largest value its lines and bands show
    // what the kept lines were drawn from: they change with the scenarios and the options
    // alone, never with a day of the run
    quint64 scenarios_revision_ = 0;
    std::vector<double> kept_key_;
    void drop_scenario_lines(KeptScenario& k);
    // true when a scenario can be kept now; else says why (`running`: while a run holds it)
    bool scenario_room(const char* running);
    void add_scenario(KeptScenario k, const char* said);  // said: "%1" its name, "%2" its days

    // What the chart's lines were last given: a run that only grew since is appended to.
    struct DrawnLines {
        std::vector<double> key;  // the options and sources they were drawn from
        int days = 0;
        std::array<double, 7> top{};            // each simulated line's largest value, in persons
        std::array<double, 7> first{}, last{};  // of each source, at day 0 and the last day
        double observed_top = 0;
        std::vector<double> observed_key;
    };
    DrawnLines drawn_;
    static constexpr size_t increase_slot = 6;  // of top, first and last: I', the source of ΔI

    std::vector<FitReportRow> fit_rows_;     // the results panel's lines as last shown
    ForecastBand band_;                      // the forecast band drawn, from the sweep's start day
    std::array<QCPGraph*, 6> band_lines_{};  // lower and upper edge of each, made when drawn
    void draw_fit_band(double* x_end, double* top);
    // the observed days the fit left out, marked on the chart
    QPointer<QCPItemRect> held_out_span_;
    QPointer<QCPItemText> held_out_text_;
    void draw_held_out(const std::function<double(int)>& x_of);
    bool legend_place_due_ = false;
    std::array<double, 4> legend_view_{};  // the ranges it is placed for: x, then y, low to high
    void place_legend();

    // the daily parameter table: the rates of its last refresh, cells for the rows in view
    std::array<RunLengthSeries, 5> par_values_;  // λ σ γ α μ
    int par_days_ = 0;
    ShownRows* par_rows_ = nullptr;
    double par_value(int row, int column) const;

    bool memory_short_ = false;     // the last press was refused or ended for want of memory
    QElapsedTimer replay_refresh_;  // valid while a replay runs: since its last refresh
    bool refresh_pending_ = false;
    qint64 refresh_ms_ = 0;        // what the last end-of-run refresh cost
    QElapsedTimer replay_events_;  // since a replay last handled events
    QElapsedTimer sweep_frame_;    // since a sweep last handled events between its points
    // The texts of a sweep's current point (its rate's field, its row's cells), kept until
    // something reads or shows them: a press, the events of a display frame, the sweep's end.
    // Set at every point they cost more than the point's run.
    struct SweepText {
        QLineEdit* field = nullptr;  // or, without one, the cell at row, column
        int row = 0, column = 0;
        QString text;
    };
    std::vector<SweepText> sweep_texts_;
    void sweep_text(QLineEdit* field, int row, int column, const QString& text);
    void show_sweep_texts();
    // a sweep's points that need nothing of the press but its numbers
    FitProblem sweep_problem_;
    QElapsedTimer sweep_room_;    // since the memory for a point's days was last looked at
    bool sweep_limited_ = false;  // a memory limit was set when the sweep started
    bool sweep_point_on_the_model();
    void sweep_time_info();  // the status a sweep's press adds: its time so far and to come

    void connect_controls();      // the wiring of the form's controls, in the order of its table
    void connect_menu_actions();  // the menus' own entries and their keys
    void connect_fit_controls();  // and of the fit's own: results plot, refinement, band
    // every text of the form shown whole: buttons as wide as their texts, the large run
    // buttons' fonts fitted to their room; again after every change of language
    void fit_texts();
    int sweep_panel_width_ = 0;  // the sweep panel's width in the form, when it is shown
    std::vector<std::pair<QPushButton*, int>> text_buttons_;  // with the form's minimum width
    std::vector<FitFont*> fitted_fonts_;
    // empty when every field and cell can be read; a fresh sweep's rows read from the table
    QString sweep_input_error(bool fresh, std::vector<FitRow>* rows);
    void fresh_sweep(std::vector<FitRow> rows);  // the records cleared, the fit's start taken
    // the five weight fields of the error, with their labels
    struct WeightField {
        QLineEdit* field;
        const char* label;
    };
    std::array<WeightField, 5> weight_fields() const;
    std::optional<int> sweep_day_count();  // the sweep day field truncated; nothing out of range
    std::optional<int> retry_days_;        // days per point after "重试"
    QString step_shown_;                   // the step field's text as the range and count wrote it
    bool resuming_ = false;                // a continued sweep's first passes
    bool sweep_memory_stop_ = false;       // the sweep ended for want of memory
    bool point_short_of_memory_ = false;   // the last grid point's days did not fit
    std::optional<double> read_field(QLineEdit* field);
    std::array<QLineEdit*, 6> current_column() const;

    bool frame_pending_ = false;  // shown before the manager framed it: fitted again then
    // What 撤销 puts back: the model, the fields the operation rewrites, and what an applied
    // refinement changed of the sweep's results.
    struct FitApplied {
        bool fitted = false;
        std::optional<SweepRecord> refined;
        std::optional<Compartments> refined_start;
        std::optional<double> refined_dispersion;
        bool start_applied = false;
        std::vector<FitVariable> parts;
        int refine_evaluations = 0;
        HeldOutScore held_out;
    };
    struct UndoStep {
        UndoKind kind = UndoKind::rollback;
        ModelState state;
        std::vector<std::pair<QLineEdit*, QString>> fields;
        bool true_wolf_num = true;
        std::optional<FitApplied> fit;
    };
    std::optional<UndoStep> undo_;
    // inside an operation that kept its step: the operations it calls keep none
    bool keeping_undo_ = false;
    void keep_undo(UndoKind kind);
    void keep_fit_undo();        // and what the refinement is about to change of the sweep
    void keep_sweep_end_undo();  // the model as the sweep left it, with the rates it started from
    std::vector<QLineEdit*> undo_fields() const;

    Seams seams_;
    DisplayBuffer display_;
    QPointer<QDialog> history_dialog_;
};
