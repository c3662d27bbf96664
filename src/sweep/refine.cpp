#include "sweep/refine.h"

#include <cmath>
#include <limits>
#include <nlopt.hpp>

namespace {

double thousandths(double v) {
    return std::round(v * 1000) / 1000;
}

}  // namespace

Rates rates_with(const FitProblem& p, const std::vector<double>& values) {
    Rates r = p.rates;
    for (size_t k = 0; k < p.variables.size(); ++k) {
        switch (p.variables[k].rate) {
            case FitRate::lambda:
                r.lambda = values[k];
                break;
            case FitRate::gamma:
                r.gamma = values[k];
                break;
            case FitRate::beta:
                r.alpha = 1 - values[k];
                break;
            case FitRate::k1:
                r.k1 = values[k];
                break;
        }
    }
    return r;
}

FitScore score(const FitProblem& p, const std::vector<double>& values) {
    const Rates r = rates_with(p, values);
    Compartments c = p.start;
    ResultWindow window;
    window.cumulative.reserve(p.days);
    window.healed.reserve(p.days);
    window.dead.reserve(p.days);
    for (int d = 0; d < p.days; ++d) {
        const Compartments next = apply_flows(c, compute_flows(c, r));
        if (!all_finite(next)) break;  // the run ends on the last day that has numbers
        c = next;
        window.cumulative.append(c.I + c.H + c.D);
        window.healed.append(c.H);
        window.dead.append(c.D);
    }
    const WeightedError e = weighted_error(window, p.weights, {p.confirmed, p.cured, p.deaths},
                                           p.start_day + window.cumulative.size());
    return {e.error, e.severity};
}

RefineResult refine(const FitProblem& p,
                    const std::function<bool(int evaluations, double best)>& going) {
    RefineResult out;
    const size_t n = p.variables.size();
    std::vector<double> x(n), low(n), high(n);
    for (size_t k = 0; k < n; ++k) {
        const FitVariable& v = p.variables[k];
        low[k] = std::min(v.low, v.high);
        high[k] = std::max(v.low, v.high);
        x[k] = std::clamp(v.start, low[k], high[k]);
    }
    double best_error = std::numeric_limits<double>::infinity();
    std::vector<double> best_x = x;
    const auto evaluate = [&](const std::vector<double>& at) {
        const double e = score(p, at).error;
        ++out.evaluations;
        out.scored.push_back({at, e});
        if (e < best_error) {
            best_error = e;
            best_x = at;
        }
        return e;
    };
    // the optimiser moves only the variables whose range has room
    std::vector<size_t> free;
    for (size_t k = 0; k < n; ++k)
        if (high[k] > low[k]) free.push_back(k);
    struct Context {
        std::function<double(const std::vector<double>&)> evaluate;
        const std::function<bool(int, double)>& going;
        std::vector<double> full;
        const std::vector<size_t>& free;
        int* evaluations;
        double* best;
        bool stopped = false;
        nlopt::opt* opt = nullptr;
    } context{evaluate, going, x, free, &out.evaluations, &best_error};
    if (!free.empty()) {
        // the error is a sum of absolute differences, with a kink at its best: Sbplx, not a
        // method that models it as smooth
        nlopt::opt opt(nlopt::LN_SBPLX, unsigned(free.size()));
        std::vector<double> lo, hi, start, step;
        for (size_t k : free) {
            lo.push_back(low[k]);
            hi.push_back(high[k]);
            start.push_back(x[k]);
            step.push_back((high[k] - low[k]) / 4);
        }
        opt.set_lower_bounds(lo);
        opt.set_upper_bounds(hi);
        opt.set_initial_step(step);
        opt.set_maxeval(2000);
        opt.set_ftol_rel(1e-8);
        context.opt = &opt;
        opt.set_min_objective(
            [](const std::vector<double>& y, std::vector<double>&, void* data) {
                auto* c = static_cast<Context*>(data);
                for (size_t i = 0; i < c->free.size(); ++i) c->full[c->free[i]] = y[i];
                const double e = c->evaluate(c->full);
                if (c->going && !c->going(*c->evaluations, *c->best)) {
                    c->stopped = true;
                    c->opt->force_stop();
                }
                // an error that is not a number is the worst there is
                return std::isnan(e) ? std::numeric_limits<double>::max() : e;
            },
            &context);
        double reached = 0;
        try {
            opt.optimize(start, reached);
        } catch (const nlopt::forced_stop&) {
        } catch (const std::exception&) {
            // a failure of the optimiser leaves the best point it had scored
        }
    } else {
        evaluate(x);
    }
    out.stopped = context.stopped;
    // the fields hold three decimals: of the points around the best, rounded down and up in
    // each variable and inside its range, the best is what the user gets
    const std::vector<double> centre = best_x;
    std::vector<double> chosen;
    double chosen_error = std::numeric_limits<double>::infinity();
    for (size_t corner = 0; corner < (size_t(1) << n); ++corner) {
        std::vector<double> at(n);
        bool inside = true;
        for (size_t k = 0; k < n; ++k) {
            const double down = std::floor(centre[k] * 1000) / 1000;
            const double up = std::ceil(centre[k] * 1000) / 1000;
            at[k] = thousandths((corner >> k) & 1 ? up : down);
            inside = inside && at[k] >= low[k] - 1e-12 && at[k] <= high[k] + 1e-12;
        }
        if (!inside) continue;
        const double e = evaluate(at);
        if (e < chosen_error || chosen.empty()) {
            chosen_error = e;
            chosen = at;
        }
    }
    if (chosen.empty()) {  // a range narrower than a thousandth: its own ends are the points
        chosen = centre;
        for (size_t k = 0; k < n; ++k)
            chosen[k] = thousandths(std::clamp(centre[k], low[k], high[k]));
    }
    out.best = chosen;
    out.score = score(p, chosen);
    return out;
}
