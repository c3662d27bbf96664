/*
 * Joins the signals of the main window's widgets and menu actions to the window's methods, and
 * sets the shortcuts. connect_controls() is the entry: it wires the simulation, sweep and end
 * condition controls, then calls the two other methods for the menus and for the fit, measures and
 * scenario controls. The widgets and actions must exist before it runs. It must run once per
 * window, since a repeated connect() adds a second call of the same slot. Where several controls
 * feed one calculation they share a slot, which reads the fields itself.
 */
#include "window/main_window.h"

// Every control's one operation, in the order of the wiring table. A shortcut sits on its
// button and acts like a click.
void MyMainWindow::connect_controls() {
    using W = MyMainWindow;
    // editingFinished comes on Return or on leaving the field, not at each key, and setText() from
    // code does not send it. stateChanged does come when code changes a box.
    auto finished = &QLineEdit::editingFinished;
    auto changed = &QCheckBox::stateChanged;
    auto clicked = &QPushButton::clicked;

    connect(btn_next_day, clicked, this, &W::next_day_fun);
    // Qt's setText() on a button replaces its shortcut with the new text's mnemonic, or with none,
    // so a shortcut lasts only until the text next changes.
    btn_next_day->setShortcut(QKeySequence("alt+p"));
    connect(btn_reset, clicked, this, &W::btn_reset_fun);
    btn_reset->setShortcut(QKeySequence("alt+r"));
    connect(txt_hunt, finished, this, &W::hunt_rato_set);
    connect(txt_hunt_day, finished, this, &W::hunt_rato_set2);
    connect(txt_escape, finished, this, &W::escape_rato_set);
    connect(txt_escape_success, finished, this, &W::escape_success_rato_set);
    connect(txt_unescape, finished, this, &W::unescape_rato_set);
    connect(txt_sheep_again, finished, this, &W::be_sheep_rato_set);
    connect(txt_escape_ga, finished, this, &W::escape_rato_k_set);
    connect(txt_escape_success_ga, finished, this, &W::escape_success_rato_k_set);
    // The box shares the slot of its field txt_escape_ga, so a change of either one applies the
    // pair; the next line and chk_shelf work the same way.
    connect(chk_help_escape, changed, this, &W::escape_rato_k_set);
    connect(chk_help_escape_success, changed, this, &W::escape_success_rato_k_set);
    connect(chk_dog_bite, changed, this, &W::dog_bite_set);
    connect(btn_wolf_change, clicked, this, &W::wolf_type_toggle);
    connect(txt_see, finished, this, &W::see_rato_set);
    connect(txt_see_shelf, finished, this, &W::shelf_rato_set);
    connect(chk_shelf, changed, this, &W::shelf_rato_set);
    connect(txt_sim_day, finished, this, &W::sim_day_set);
    connect(btn_stop, clicked, this, &W::btn_stop_fun);
    connect(btn_seir_show, clicked, this, &W::seir_show);
    connect(chk_normlized, changed, this, &W::normlized_set);
    for (QCheckBox* box :
         {chk_remove, chk_sheep, chk_dog, chk_wolf, chk_lion, chk_die, chk_wolf_target,
          chk_lion_target, chk_die_target, chk_range_choose, chk_log_y})
        connect(box, changed, this, &W::auto_update);
    // The lambda drops the checked flag that clicked carries, so export_fun() runs with no
    // argument from here.
    connect(btn_export, clicked, this, [this] { export_fun(); });
    connect(chk_date, changed, this, &W::chart_date_convert);
    connect(date_picker, &QDateEdit::dateChanged, this, &W::auto_update);
    connect(txt_total, finished, this, &W::total_num_set);
    connect(txt_dog, finished, this, &W::sheep_num_set);
    connect(txt_sheep, finished, this, &W::sheep_num_set);
    connect(txt_wolf, finished, this, &W::sheep_num_set);
    connect(txt_lion, finished, this, &W::sheep_num_set2);
    connect(txt_die, finished, this, &W::sheep_num_set2);
    connect(btn_back, clicked, this, &W::data_back);
    btn_back->setShortcut(QKeySequence("alt+b"));
    connect(btn_import, clicked, this, &W::data_import);
    connect(btn_var_fun, clicked, this, &W::var_panel_show);
    btn_var_fun->setShortcut(QKeySequence("alt+d"));
    connect(btn_add, clicked, this, &W::var_sweep_add);
    connect(btn_del, clicked, this, &W::var_sweep_del);
    connect(btn_sweep_start, clicked, this, &W::sweep_start_iter);
    btn_sweep_start->setShortcut(QKeySequence("alt+s"));
    connect(btn_sweep_puse, clicked, this, &W::sweep_pause);
    connect(btn_sweep_stop, clicked, this, &W::sweep_stop);
    btn_sweep_stop->setShortcut(QKeySequence("alt+t"));
    connect(txt_var_range, finished, this, &W::sweep_var_rng_chg);
    // This slot only forwards to sweep_var_rng_chg(), so a new range or a new count both recompute
    // the step.
    connect(txt_var_times, finished, this, &W::sweep_var_times_chg);
    // The opposite direction: a typed step recomputes the count. Merely leaving the field also
    // sends the signal, and the slot ignores that while the text still equals step_shown_.
    connect(txt_var_interval, finished, this, &W::sweep_var_interval_chg);
    connect(btn_diff_calc, clicked, this, &W::custom_diff_calc);
    connect(btn_sweep_export, clicked, this, &W::history_par_export);
    connect(btn_sweep_import, clicked, this, [this] { history_par_import(); });
    connect(btn_quick_diff, clicked, this, &W::custom_diff_calc);
    // Two buttons run custom_diff_calc(), but only this one has the keys: Qt treats one key
    // sequence on two active widgets as ambiguous and clicks neither.
    btn_quick_diff->setShortcut(QKeySequence("alt+c"));
    connect(chk_wolf_increased, changed, this, &W::auto_update);
    connect(chk_wolf_imort_increased, changed, this, &W::auto_update);
    // The same boxes and fields are connected again in connect_fit_controls(), where they also
    // refresh the scenario comparison.
    for (QCheckBox* box : {chk_end_dog, chk_end_increase, chk_end_wolf, chk_end_delay})
        connect(box, changed, this, &W::auto_end_check);
    for (QLineEdit* field : {txt_increase_min, txt_wolf_min, txt_dog_min, txt_end_delay})
        connect(field, finished, this, &W::auto_end_check);
    connect(actionChinese, &QAction::triggered, this, &W::lang_set_zh);
    connect(actionEnglish, &QAction::triggered, this, &W::lang_set_en);
    connect(actionmannual, &QAction::triggered, this, &W::open_pdf);
    actionmannual->setShortcut(QKeySequence("F1"));
    connect(actionAbout, &QAction::triggered, this, &W::about_software);
    connect(action_message_history, &QAction::triggered, this, &W::message_history_show);
    connect(chk_update_current, changed, this, &W::update_current_set);
    connect(chk_just_sweep, changed, this, &W::chk_just_sweep_set);
    connect_menu_actions();
    // Must follow the connections above: Qt runs the slots of one signal in the order they were
    // connected, so for the end condition fields auto_end_check() runs before the scenarios are
    // updated.
    connect_fit_controls();
}

// Binds menu actions to the methods that the buttons use, so a change to such a method shows in
// both places. Lambdas again keep the triggered signal's checked flag out of the call.
void MyMainWindow::connect_menu_actions() {
    using W = MyMainWindow;
    // the file and edit menus: the buttons' operations, and the desktop's usual keys for them
    const auto triggered = &QAction::triggered;
    connect(action_import, triggered, this, &W::data_import);
    action_import->setShortcut(QKeySequence("Ctrl+O"));
    connect(action_export, triggered, this, [this] { export_fun(); });
    action_export->setShortcut(QKeySequence("Ctrl+S"));
    // closing ends the loops that run, as the window's own close button does
    connect(action_quit, triggered, this, &W::close);
    action_quit->setShortcut(QKeySequence("Ctrl+Q"));
    // keep_undo() enables this action and clear_undo() disables it, and a disabled action ignores
    // its shortcut. undo() still checks for a running simulation or sweep itself.
    connect(action_undo, triggered, this, &W::undo);
    action_undo->setShortcut(QKeySequence("Ctrl+Z"));
    connect(action_open_scenario, triggered, this, [this] { open_scenario(); });
    connect(action_keep_scenario, triggered, this, &W::keep_scenario);
    action_keep_scenario->setShortcut(QKeySequence("Ctrl+K"));
}

// Wires the fit, measures and scenario controls. The table signals used here also come when code
// changes an item: var_cell_changed() writes the step cell and so is entered again, and that inner
// call ends early because the step is neither the range nor the count column.
void MyMainWindow::connect_fit_controls() {
    using W = MyMainWindow;
    // the results plot of the last sweep, the refinement, its ranges and band
    connect(btn_sweep_draw, &QPushButton::clicked, this, &W::sweep_draw);
    connect(btn_sweep_refine, &QPushButton::clicked, this, &W::sweep_refine);
    // The tolerance and the level share one slot, which undo() also calls after it restores a fit.
    connect(txt_fit_tol, &QLineEdit::editingFinished, this, &W::fit_interval_update);
    connect(txt_level, &QLineEdit::editingFinished, this, &W::fit_interval_update);
    // the held-out span follows its field
    connect(txt_holdout, &QLineEdit::editingFinished, this, [this] {
        // Redraws only when neither a simulation nor a sweep is running, the same test that undo()
        // makes.
        if (state.is_stop && !sweep.active) chart_update();
    });
    connect(txt_band_days, &QLineEdit::editingFinished, this, &W::fit_band_update);
    connect(chk_fit_band, &QCheckBox::toggled, this, [this] { fit_band_update(); });
    // the results panel: copied, exported, and given its room while it is shown
    connect(btn_fit_interval_stop, &QPushButton::clicked, this, &W::interval_work_stop);
    // The bar and its stop button start hidden, as no interval work has begun when the controls
    // are wired.
    bar_fit_interval->setVisible(false);
    btn_fit_interval_stop->setVisible(false);
    connect(btn_fit_copy, &QPushButton::clicked, this, &W::fit_result_copy);
    connect(btn_fit_export, &QPushButton::clicked, this, [this] { fit_result_export(); });
    connect(tabWidget, &QTabWidget::currentChanged, this, &W::fit_result_room);
    // a cell of the variable table, typed or written by the sweep
    connect(table_var_info, &QTableWidget::itemChanged, this, &W::var_cell_changed);
    // the measures timeline and the scenarios kept beside the run
    connect(btn_measure_add, &QPushButton::clicked, this, &W::measure_add);
    connect(btn_measure_remove, &QPushButton::clicked, this, &W::measure_remove);
    // Renewed by any change of an item, whether typed or made by code, so code that fills this
    // table reaches measures_changed() too unless it blocks the signals.
    connect(table_measures, &QTableWidget::itemChanged, this, [this] { measures_changed(); });
    connect(btn_keep_scenario, &QPushButton::clicked, this, &W::keep_scenario);
    connect(btn_open_scenario, &QPushButton::clicked, this, [this] { open_scenario(); });
    connect(btn_remove_scenario, &QPushButton::clicked, this, &W::remove_scenario);
    connect(table_scenarios, &QTableWidget::itemChanged, this, &W::scenario_renamed);
    // the bands are made when asked for
    connect(chk_scenario_band, &QCheckBox::toggled, this, [this] {
        // Runs for switching on and off alike; with no scenario kept there is nothing to
        // recompute.
        if (!scenarios_.empty()) scenarios_update();
    });
    connect(btn_scenario_copy, &QPushButton::clicked, this, &W::scenario_copy);
    connect(btn_scenario_export, &QPushButton::clicked, this, [this] { scenario_export(); });
    // the end conditions decide the comparison's end days
    for (QCheckBox* box : {chk_end_dog, chk_end_increase, chk_end_wolf, chk_end_delay})
        connect(box, &QCheckBox::toggled, this, [this] {
            // Adds to the auto_end_check() connection of these boxes and does not replace it, so
            // one click runs both.
            if (!scenarios_.empty()) scenarios_update();
        });
    for (QLineEdit* field : {txt_increase_min, txt_wolf_min, txt_dog_min, txt_end_delay})
        connect(field, &QLineEdit::editingFinished, this, [this] {
            if (!scenarios_.empty()) scenarios_update();
        });
}
