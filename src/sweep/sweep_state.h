#pragma once

#include <QStringList>
#include <QVector>
#include <optional>

#include "model/seir.h"
#include "observed/fit_measures.h"
#include "sweep/fit_problem.h"
#include "sweep/fit_session.h"
#include "sweep/fit_uncertainty.h"
#include "sweep/swept_rates.h"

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
    double seconds_before = 0;    // the sweep's runs before the current one (paused between)
    qint64 points_before = 0;     // and the points they finished
    qint64 var_cnt = 0;           // grid points finished in the current run
    int var_n = 0;                // table rows at the start of the current run
    bool active = false;          // a Start is running, its end step included

    // the grid's records, in grid order; the optimum is one of them, or the refined point
    QVector<SweepRecord> sweep_data_res;
    int grid_optimum = -1;               // index of the grid's best record; none while negative
    std::optional<SweepRecord> refined;  // the refinement's point, applied in the grid's stead
    const SweepRecord* optimum() const {
        if (refined) return &*refined;
        return grid_optimum >= 0 ? &sweep_data_res[grid_optimum] : nullptr;
    }
    // the smallest error that may be the optimum: 4294967296 (2^32) until one is recorded
    double min_diff() const { return optimum() ? optimum()->error : 4294967296.0; }
    double see_rato_opt() const { return optimum() ? optimum()->lambda : 0; }
    double hunt_rato_opt() const { return optimum() ? optimum()->sigma : 0; }
    double escape_rato_opt() const { return optimum() ? optimum()->gamma : 0; }
    double escape_success_rato_opt() const { return optimum() ? optimum()->alpha : 0; }
    double shelf_rato_opt() const { return optimum() ? optimum()->k1 : 0; }

    // a fresh sweep's fit: its start (the state, rates, gains and day), its rows (a row whose
    // name carries no rate sets none), the days held out and the parts the refinement freed
    FitSession session;
    QString gain_texts[2];   // k2's and k3's fields as the sweep found them
    QStringList rate_texts;  // λ's, σ's, γ's, α's and β's fields as the sweep found them
    QStringList row_names;
    bool fitted = false;  // a fit sweep's end step applied an optimum; the refinement may go on
    // the start of the refinement's point, applied with it
    std::optional<Compartments> refined_start;
    // the negative binomial's dispersion the refinement fitted
    std::optional<double> refined_dispersion;
    bool start_applied = false;  // a refined start stands in the model in place of `start`
    int refine_evaluations = 0;
    // how the optimum forecast the days the fit left out (days 0: none held out)
    HeldOutScore held_out;
    // the ranges of the last interval update, for the band
    std::optional<FitUncertainty> uncertainty;
};
