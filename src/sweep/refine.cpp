#include "sweep/refine.h"
#include "common/shown_text.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <nlopt.hpp>

namespace {

constexpr double worst = std::numeric_limits<double>::max();

// The lattice indices (thousandths) a variable may take inside its range; empty when none.
struct LatticeBounds {
    long long low, high;
    bool empty() const { return low > high; }
};
// a whole number of thousandths, within what a count holds (a range may reach 1e300)
long long thousandths(double whole) {
    return std::isnan(whole) ? 0 : (long long)std::clamp(whole, -1e15, 1e15);
}

LatticeBounds lattice_bounds(const FitVariable& v) {
    return {thousandths(std::ceil(v.low * 1000 - 1e-6)),
            thousandths(std::floor(v.high * 1000 + 1e-6))};
}

double or_worst(double e) {
    return std::isnan(e) ? worst : e;
}

}  // namespace

std::vector<double> lattice_descent(const ErrorAt& error, const std::vector<double>& from,
                                    const std::vector<FitVariable>& bounds, double* error_out,
                                    bool search) {
    const size_t n = from.size();
    std::vector<LatticeBounds> b(n);
    std::vector<long long> at(n);
    for (size_t k = 0; k < n; ++k) {
        b[k] = lattice_bounds(bounds[k]);
        at[k] = b[k].empty()
                    ? 0
                    : std::clamp(thousandths(std::round(from[k] * 1000)), b[k].low, b[k].high);
    }
    const auto point = [&](const std::vector<long long>& i) {
        std::vector<double> x(n);
        for (size_t k = 0; k < n; ++k) x[k] = b[k].empty() ? from[k] : double(i[k]) / 1000;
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
    // the neighbours `stride` thousandths away: a stride that doubles while it finds lower
    // points and halves where it finds none crosses a wide range (thousands of persons) in a
    // few dozen moves, and ends, at stride 1, where no neighbour is lower
    long long stride = 1;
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
                next[k] += step * stride;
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
            if (stride == 1) break;
            stride /= 2;
            continue;
        }
        at = best;
        here = best_error;
        if (stride < (1ll << 40)) stride *= 2;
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
    for (size_t k = 0; k < n; ++k) {
        out.at[k] = std::clamp(start[k], bounds[k].low, bounds[k].high);
        if (!held[k] && bounds[k].high > bounds[k].low) free.push_back(k);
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
        std::vector<double> full;
        LocalMinimum& out;
        double& best;
        nlopt::opt* opt;
    };
    // the error is a sum of absolute differences, with a kink at its best: Sbplx, not a
    // method that models it as smooth
    nlopt::opt opt(nlopt::LN_SBPLX, unsigned(free.size()));
    Context context{error, going, free, out.at, out, best, &opt};
    std::vector<double> lo, hi, x, step;
    for (size_t k : free) {
        lo.push_back(bounds[k].low);
        hi.push_back(bounds[k].high);
        x.push_back(out.at[k]);
        step.push_back((bounds[k].high - bounds[k].low) / 8);
    }
    opt.set_lower_bounds(lo);
    opt.set_upper_bounds(hi);
    opt.set_initial_step(step);
    opt.set_maxeval(std::max(1, most_evaluations - 1));
    opt.set_ftol_rel(1e-10);
    opt.set_xtol_abs(1e-8);
    opt.set_min_objective(
        [](const std::vector<double>& y, std::vector<double>&, void* data) {
            auto* c = static_cast<Context*>(data);
            for (size_t i = 0; i < c->free.size(); ++i) c->full[c->free[i]] = y[i];
            const double e = or_worst(c->error(c->full));
            ++c->out.evaluations;
            if (e < c->best) {
                c->best = e;
                c->out.at = c->full;
            }
            if (c->going && !c->going()) c->opt->force_stop();
            return e;
        },
        &context);
    double reached = 0;
    try {
        opt.optimize(x, reached);
    } catch (const nlopt::forced_stop&) {
    } catch (const nlopt::roundoff_limited&) {
        // the best point so far stands: rounding, not the search, ended it
    }
    out.error = best == worst ? std::nan("") : best;
    return out;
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
            const LocalMinimum m =
                minimise(continuous, start, p.variables, held, 2000, [&] { return !out.stopped; });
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
