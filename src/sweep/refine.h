#pragma once

#include <QString>
#include <functional>
#include <vector>

#include "sweep/fit_problem.h"

// The refinement beyond the grid, no widgets: the continuous optimum from several starts,
// then the best point of the lattice the fields can hold.

// The error at a point; NaN counts as the worst there is.
using ErrorAt = std::function<double(const std::vector<double>&)>;

// The least value a variable takes: its range's low end, and one person for the effective N.
double lowest_value(const FitVariable& v);

// A variable's range as the unit interval the optimiser and the profiles search: in equal
// steps of the value, or of its logarithm where the values go by significant figures over
// several tenfolds (a share of 10^-7 to 1).
class VariableScale {
  public:
    explicit VariableScale(const FitVariable& v);
    double unit(double x) const;  // 0 at the range's low end, 1 at its high end
    double value(double u) const;

  private:
    double low_, high_;
    bool logarithmic_ = false;
};

// The evaluations a search of `variables` variables may take: `per_square` × their square.
int evaluations_for(size_t variables, int per_square);

// From `from` on the variables' lattices inside the bounds, moves to the best of its 3^n - 1
// neighbours (at a stride a variable, each growing while its moves find lower points) while one
// is lower, and gives the point where none of the nearest is. `error_out` gets its error.
// A variable whose bounds hold no lattice point keeps its value. Without `search`: the
// rounded point alone.
std::vector<double> lattice_descent(const ErrorAt& error, const std::vector<double>& from,
                                    const std::vector<FitVariable>& bounds, double* error_out,
                                    bool search = true);

// The starts a grid offers beside its best: grid points lower than every scored neighbour
// (the 3^n - 1 around them in index space), lowest first, at most `most`, the optimum itself
// excluded. `errors` are in grid order (the last row changes fastest), shorter than the grid
// when it was not scored whole.
std::vector<long long> grid_local_minima(const std::vector<int>& counts,
                                         const std::vector<double>& errors, long long optimum,
                                         int most);

struct RefineResult {
    std::vector<double> best;  // three decimals, on the lattice inside the ranges
    FitScore score;            // of best as applied through the fields
    int evaluations = 0;
    bool stopped = false;  // ended early by the caller
    QString failure;       // the optimiser failed: what it said; nothing else is then filled
};

// Minimises the error from each start (the first the grid's best) with NLopt's Sbplx inside
// the ranges (at most 500 n² evaluations a start, restarted where it stalls), then takes the best
// lattice point by descent from the rounded optimum and from the grid's best as applied; the
// result is never worse than the latter. `going` is asked after every evaluation with the
// count and the best error so far; false ends the search with the best point found.
RefineResult refine(const FitProblem& p, const std::vector<std::vector<double>>& starts,
                    const std::function<bool(int evaluations, double best)>& going = {});

// The smallest error over the variables whose range has room, the others held, from `start`
// (the inner minimisation of a profile too). `held` marks variables not to move.
struct LocalMinimum {
    std::vector<double> at;
    double error;
    int evaluations;
};
LocalMinimum minimise(const ErrorAt& error, const std::vector<double>& start,
                      const std::vector<FitVariable>& bounds, const std::vector<bool>& held,
                      int most_evaluations, const std::function<bool()>& going = {});
