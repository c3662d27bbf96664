/*
 * Carries one fit from the grid to the ranges in a fixed order: each stage starts from the result
 * of the one before, so a stage that finds nothing ends the run and leaves the later results at
 * their defaults.
 */
#include "sweep/fit_run.h"

#include "sweep/grid.h"
#include "sweep/grid_scan.h"

FitRun fit_whole(const FitSession& session, int threads) {
    FitRun out;
    const FitProblem p = session.problem();
    const GridPoints grid = session.grid();
    std::vector<double> errors;
    double best = 4294967296.0;  // the sweep's own bound: a point above it is no optimum
    scan_grid(p, grid, Shard{}, threads, [&](const ScoredPoints& points) {
        // Kept in the order the blocks arrive; refine_starts reads this list by grid index.
        for (size_t i = 0; i < points.count; ++i) errors.push_back(points.scores[i].error);
        const size_t least = points.least_below(best);
        if (least < points.count) {
            best = points.scores[least].error;
            out.optimum = points.index(least);
            out.optimum_score = points.scores[least];
        }
        return true;
    });
    if (out.optimum < 0) return out;
    const auto starts = session.refine_starts(p, errors, out.optimum, [&grid](qint64 index) {
        std::vector<double> v;
        grid.values_at(index, &v);
        return v;
    });
    out.refined = refine(p, starts);
    if (!out.refined.failure.isEmpty() || out.refined.best.empty()) return out;
    out.refined_point = applied_point(p, out.refined.best);
    // Reading the values back from the applied point gives them as rounded for the fields, so the
    // ranges below are taken around those and not around the refinement's raw optimum.
    out.refined_values = values_in(
        record_of(out.refined_point.rates, out.refined.score.error, out.refined.score.severity), p,
        &out.refined_point.start, &out.refined_point.dispersion);
    out.uncertainty = profile_ranges(p, out.refined_values, session.tolerance, {}, session.level);
    return out;
}
