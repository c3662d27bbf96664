#pragma once

#include <QVector>
#include <array>

#include "model/seir.h"
#include "observed/fit_measures.h"

// One scored grid point: λ, σ, γ, α, k1 as the model held them, the weighted error and the
// weighted severity.
using SweepRecord = std::array<double, 7>;

// The sweep's working values. The run flags sweep_stop and sweep_pause live in ModelState,
// because the day step and the rollback test them.
struct SweepState {
    QVector<QVector<double>> sweep_var_list;  // one value list per table row
    qint64 var_whole_times = 0;               // grid points in all
    QVector<int> sweep_list_pause;            // resume position per row
    int sweep_days = 0;                       // days per grid point
    Weights var_weight = {1, 1, 1, 0, 1};
    bool just_sweep = false;      // scan-only mode
    double sweep_start_time = 0;  // seconds since the epoch, when the current run began
    qint64 var_cnt = 0;           // grid points finished in the current run
    int var_n = 0;                // table rows at the start of the current run
    bool active = false;          // a Start is running, its end step included

    QVector<SweepRecord> sweep_data_res;
    double min_diff = 4294967296.0;
    bool found_optimum = false;  // this sweep has set the optimum below
    double see_rato_opt = 0, hunt_rato_opt = 0, escape_rato_opt = 0, escape_success_rato_opt = 0,
           shelf_rato_opt = 0;

    // where a fresh sweep started from, for the refinement: the state, its rates and its day
    Compartments start;
    Rates start_rates;
    int start_day = 0;
    bool fitted = false;  // a fit sweep's end step applied an optimum; the refinement may go on
    // the refinement's scored points: the swept variables in table order, the error
    QVector<std::pair<std::vector<double>, double>> refined;
};
