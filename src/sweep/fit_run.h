#pragma once

#include "sweep/fit_session.h"
#include "sweep/fit_uncertainty.h"
#include "sweep/refine.h"

// A fit run whole, no widgets, no printing: the grid scored, its optimum, the refinement from it
// and from the grid's other valleys with the parts of the start freed, and the ranges (under a
// law, the intervals at the session's level) around the refined point as applied.
struct FitRun {
    qint64 optimum = -1;  // in grid order; none while negative
    FitScore optimum_score;
    RefineResult refined;
    FitPoint refined_point;
    std::vector<double> refined_values;  // as applied, one a variable of the problem
    FitUncertainty uncertainty;
};
FitRun fit_whole(const FitSession& session, int threads = 1);
