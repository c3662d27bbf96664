#include "sweep/refine.h"
#include "common/shown_text.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <nlopt.hpp>

namespace {

constexpr double worst = std::numeric_limits<double>::max();

// The lattice numbers a variable may take inside its range; empty when none. The effective N
// takes one person at least.
struct LatticeBounds {
    long long low, high;
    bool empty() const { return low > high; }
};

LatticeBounds lattice_bounds(const FitVariable& v) {
    return {v.lattice.first_from(lowest_value(v)), v.lattice.last_to(v.high)};
}

double or_worst(double e) {
    return std::isnan(e) ? worst : e;
}

}  // namespace

double lowest_value(const FitVariable& v) {
    return v.part == StartPart::reached && v.lattice.relative()
               ? std::max(v.low, 1 / v.lattice.scale())
               : v.low;
}

VariableScale::VariableScale(const FitVariable& v)
    : low_(lowest_value(v)), high_(std::max(v.high, lowest_value(v))) {
    // a range of several tenfolds is crossed in equal steps of its logarithm
    logarithmic_ = v.lattice.relative() && low_ > 0 && high_ / low_ > 10;
    if (logarithmic_) {
        low_ = std::log(low_);
        high_ = std::log(high_);
    }
}

double VariableScale::unit(double x) const {
    const double y = logarithmic_ ? std::log(std::max(x, 1e-300)) : x;
    return high_ > low_ ? std::clamp((y - low_) / (high_ - low_), 0.0, 1.0) : 0.0;
}

double VariableScale::value(double u) const {
    const double y = low_ + (high_ - low_) * u;
    return logarithmic_ ? std::exp(y) : y;
}

std::vector<double> lattice_descent(const ErrorAt& error, const std::vector<double>& from,
                                    const std::vector<FitVariable>& bounds, double* error_out,
                                    bool search) {
    const size_t n = from.size();
    std::vector<LatticeBounds> b(n);
    std::vector<long long> at(n);
    for (size_t k = 0; k < n; ++k) {
        b[k] = lattice_bounds(bounds[k]);
        at[k] =
            b[k].empty() ? 0 : std::clamp(bounds[k].lattice.nearest(from[k]), b[k].low, b[k].high);
    }
    const auto point = [&](const std::vector<long long>& i) {
        std::vector<double> x(n);
        for (size_t k = 0; k < n; ++k)
            x[k] = b[k].empty() ? from[k] : bounds[k].lattice.value(i[k]);
        return x;
    };
    std::map<std::vector<long long>, double> seen;
    const auto error_of = [&](const std::vector<long long>& i) {
        const auto found = seen.find(i);
        if (found != seen.end()) return found->second;
        const double e = or_worst(error(point(i)));
        seen.emplace(i, e);
        return e;
    };
    double here = error_of(at);
    long long neighbours = 1;
    for (size_t k = 0; k < n; ++k) neighbours *= 3;
    // the neighbours a stride away, a stride a variable: a variable's stride doubles while its
    // moves find lower points, and all halve where none is lower, so a wide range (thousands of
    // persons) is crossed in a few dozen moves while a narrow one is taken step by step; the
    // descent ends, at stride 1, where no neighbour is lower
    std::vector<long long> stride(n, 1);
    while (search) {
        std::vector<long long> best = at;
        double best_error = here;
        for (long long code = 0; code < neighbours; ++code) {
            std::vector<long long> next = at;
            long long c = code;
            bool inside = true, moved = false;
            for (size_t k = 0; k < n; ++k, c /= 3) {
                const long long step = c % 3 - 1;
                if (step == 0) continue;
                if (b[k].empty()) {
                    inside = false;
                    break;
                }
                next[k] += step * stride[k];
                moved = true;
                inside = inside && next[k] >= b[k].low && next[k] <= b[k].high;
            }
            if (!inside || !moved) continue;
            const double e = error_of(next);
            if (e < best_error) {
                best_error = e;
                best = next;
            }
        }
        if (best == at) {
            if (std::all_of(stride.begin(), stride.end(), [](long long s) { return s == 1; }))
                break;
            for (long long& s : stride) s = std::max<long long>(1, s / 2);
            continue;
        }
        for (size_t k = 0; k < n; ++k)
            if (best[k] != at[k] && stride[k] < (1ll << 40)) stride[k] *= 2;
        at = best;
        here = best_error;
    }
    if (error_out) *error_out = here == worst ? std::nan("") : here;
    return point(at);
}

std::vector<long long> grid_local_minima(const std::vector<int>& counts,
                                         const std::vector<double>& errors, long long optimum,
                                         int most) {
    const size_t n = counts.size();
    double size = 1;  // in a double: no count of rows wraps it
    long long neighbours = 1;
    for (int c : counts) size *= std::max(c, 0);
    for (size_t k = 0; k < n; ++k) neighbours *= 3;
    const long long scored = (long long)std::min(size, double(errors.size()));
    std::vector<std::pair<double, long long>> found;
    std::vector<int> index(n);
    for (long long g = 0; g < scored; ++g) {
        const double e = errors[size_t(g)];
        if (g == optimum || std::isnan(e)) continue;
        long long rest = g;
        for (size_t k = n; k-- > 0;) {
            index[k] = int(rest % counts[k]);
            rest /= counts[k];
        }
        bool lowest = true;
        for (long long code = 0; code < neighbours && lowest; ++code) {
            long long c = code, other = 0;
            bool inside = true, moved = false;
            for (size_t k = 0; k < n; ++k, c /= 3) {
                const int i = index[k] + int(c % 3) - 1;
                moved = moved || c % 3 != 1;
                inside = inside && i >= 0 && i < counts[k];
                other = other * counts[k] + i;
            }
            if (!inside || !moved || other >= scored) continue;
            const double o = errors[size_t(other)];
            lowest = std::isnan(o) || e < o;  // a neighbour without an error is no rival
        }
        if (lowest) found.push_back({e, g});
    }
    std::stable_sort(found.begin(), found.end());
    std::vector<long long> out;
    for (size_t k = 0; k < found.size() && int(out.size()) < most; ++k)
        out.push_back(found[k].second);
    return out;
}

LocalMinimum minimise(const ErrorAt& error, const std::vector<double>& start,
                      const std::vector<FitVariable>& bounds, const std::vector<bool>& held,
                      int most_evaluations, const std::function<bool()>& going) {
    LocalMinimum out{start, std::nan(""), 0};
    const size_t n = start.size();
    std::vector<size_t> free;
    std::vector<VariableScale> scales;
    for (size_t k = 0; k < n; ++k) {
        out.at[k] = std::clamp(start[k], bounds[k].low, bounds[k].high);
        if (!held[k] && bounds[k].high > bounds[k].low) {
            free.push_back(k);
            scales.emplace_back(bounds[k]);
        }
    }
    double best = or_worst(error(out.at));
    ++out.evaluations;
    if (free.empty()) {
        out.error = best == worst ? std::nan("") : best;
        return out;
    }
    struct Context {
        const ErrorAt& error;
        const std::function<bool()>& going;
        const std::vector<size_t>& free;
        const std::vector<VariableScale>& scales;
        std::vector<double> full;
        LocalMinimum& out;
        double& best;
        nlopt::opt* opt;
        bool stopped = false;
    };
    // the error is a sum of absolute differences, with a kink at its best: Sbplx, not a
    // method that models it as smooth; on each variable scaled to its range (a share of
    // 10^-7 to 1 in its logarithm), so one step suits them all
    nlopt::opt opt(nlopt::LN_SBPLX, unsigned(free.size()));
    Context context{error, going, free, scales, out.at, out, best, &opt};
    opt.set_lower_bounds(std::vector<double>(free.size(), 0.0));
    opt.set_upper_bounds(std::vector<double>(free.size(), 1.0));
    opt.set_ftol_rel(1e-10);
    opt.set_xtol_abs(1e-9);
    opt.set_min_objective(
        [](const std::vector<double>& y, std::vector<double>&, void* data) {
            auto* c = static_cast<Context*>(data);
            for (size_t i = 0; i < c->free.size(); ++i)
                c->full[c->free[i]] = c->scales[i].value(y[i]);
            const double e = or_worst(c->error(c->full));
            ++c->out.evaluations;
            if (e < c->best) {
                c->best = e;
                c->out.at = c->full;
            }
            if (c->going && !c->going()) {
                c->stopped = true;
                c->opt->force_stop();
            }
            return e;
        },
        &context);
    // a simplex may stall short of the minimum, its steps shrunk along a valley: it starts
    // again from its best with fresh steps while that still gains, within the budget
    double initial_step = 1.0 / 8;
    for (int round = 0; round < 12 && !context.stopped; ++round) {
        const int left = most_evaluations - out.evaluations;
        if (left < 2 * int(free.size()) + 2) break;
        std::vector<double> x;
        for (size_t i = 0; i < free.size(); ++i) x.push_back(scales[i].unit(out.at[free[i]]));
        context.full = out.at;
        opt.set_maxeval(left);
        opt.set_initial_step(std::vector<double>(free.size(), initial_step));
        const double before = best;
        double reached = 0;
        try {
            opt.optimize(x, reached);
        } catch (const nlopt::forced_stop&) {
        } catch (const nlopt::roundoff_limited&) {
            // the best point so far stands: rounding, not the search, ended it
        }
        // no gain beyond rounding: the minimum stands
        if (round > 0 && !(best < before - 1e-12 * std::fabs(before))) break;
        initial_step = 1.0 / 32;
    }
    out.error = best == worst ? std::nan("") : best;
    return out;
}

int evaluations_for(size_t variables, int per_square) {
    const int n = int(std::max<size_t>(1, variables));
    return per_square * n * n;
}

RefineResult refine(const FitProblem& p, const std::vector<std::vector<double>>& starts,
                    const std::function<bool(int, double)>& going) {
    RefineResult out;
    const size_t n = p.variables.size();
    double best = worst;
    const ErrorAt continuous = [&](const std::vector<double>& x) {
        const double e = score(p, x).error;
        ++out.evaluations;
        best = std::min(best, or_worst(e));
        if (going && !going(out.evaluations, best)) out.stopped = true;
        return e;
    };
    const ErrorAt applied = [&](const std::vector<double>& x) {
        const double e = score(p, applied_point(p, x)).error;
        ++out.evaluations;
        if (going && !going(out.evaluations, std::min(best, or_worst(e)))) out.stopped = true;
        return e;
    };
    const std::vector<bool> held(n, false);
    try {
        std::vector<std::vector<double>> lattice_starts;
        for (const std::vector<double>& start : starts) {
            if (out.stopped) break;
            const LocalMinimum m = minimise(continuous, start, p.variables, held,
                                            evaluations_for(n, 500), [&] { return !out.stopped; });
            lattice_starts.push_back(m.at);
        }
        // the grid's best as the end step applies it is a candidate too, so nothing is lost
        if (!starts.empty()) lattice_starts.push_back(starts.front());
        double chosen_error = worst;
        for (const std::vector<double>& from : lattice_starts) {
            double e = 0;
            // ended by the caller: the rounded points, no search around them
            const std::vector<double> at =
                lattice_descent(applied, from, p.variables, &e, !out.stopped);
            if (out.best.empty() || or_worst(e) < chosen_error) {
                chosen_error = or_worst(e);
                out.best = at;
            }
        }
        if (!out.best.empty()) out.score = score(p, applied_point(p, out.best));
    } catch (const std::bad_alloc&) {
        out = RefineResult{};
        out.failure = Shown::text("内存不足");
    } catch (const std::exception& e) {
        out = RefineResult{};
        out.failure = QString::fromLocal8Bit(e.what());
    }
    return out;
}
