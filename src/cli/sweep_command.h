#pragma once

#include <QString>
#include <QStringList>

#include "files/replay_core.h"
#include "observed/fit_measures.h"

// The fit grid of the command line: from the replayed run's last day, scored on the model alone
// as the window's sweep scores it, on every core, then the refinement when asked for.

struct ScenarioSet;

struct SweepOptions {
    QString grid, days;
    QString holdout = "0";
    QString fit_start, fit_size;  // the ranges of the parts of the start to refine, when given
    bool refine = false;
    QString tolerance = "10", band_days = "30";
    QString likelihood = "weighted", level = "95";
    bool level_given = false, tolerance_given = false;
    QString threads, shard;
    QStringList merge;  // the shards' outputs to merge, when given
    // the scenarios to run from the refined point after the band, when given
    const ScenarioSet* scenarios = nullptr;
};

// The records of every point, the optimum and the refinement as CSV on standard output; gives
// the exit status.
int run_sweep(const Replay& r, const SweepOptions& o, const Weights& weights);
