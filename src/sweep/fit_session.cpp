/*
 * Checks a fit's settings one at a time and derives from them what a run needs. The two readers
 * fill their output only when they return no fault, so a caller tests the result before using it.
 * The session's methods repeat none of these checks. They build the grid from all rows, but the
 * problem's variables from the rows with a rate, then the parts, then the dispersion, and
 * refine_starts lays out its values in that same order.
 */
#include "sweep/fit_session.h"

#include <algorithm>
#include <cmath>

#include "common/text_format.h"
#include "sweep/grid.h"
#include "sweep/refine.h"

namespace {
FitCheck fault(FitFault f, int item = -1) {
    FitCheck c;
    c.fault = f;
    c.item = item;
    return c;
}
}  // namespace

FitCheck read_fit_row(const SweptRate* rate, const QString& range_text, const QString& count_text,
                      int item, FitRow* row) {
    const auto range = parse_range(range_text);
    if (!range) return fault(FitFault::range, item);
    const auto count = read_decimal(count_text);
    // Truncation comes first, so -0.5 counts as 0 and passes while -1 is refused; 2.9 becomes 2.
    if (!count || std::trunc(*count) < 0) return fault(FitFault::count, item);
    if (*count > fit_limits::values_a_row) return fault(FitFault::too_many_values, item);
    // The variable needs low <= high, but the value list gets the ends as typed: 0.5:0.1 is stored
    // here as 0.1 and 0.5, yet 0.5 is still passed first below.
    row->variable = {rate, std::min(range->first, range->second),
                     std::max(range->first, range->second)};
    row->values = value_list(range->first, range->second, qint64(std::trunc(*count)));
    if (rate)
        for (double& v : row->values) v = rate->swept(v);
    return {};
}

FitCheck check_grid(const std::vector<FitRow>& rows) {
    // counted in a double: five rows of a million values would wrap any integer
    double points = 1;
    // An empty row makes the product 0, and no rows leave it at 1. The figure is returned with the
    // fault too, so a message can quote it.
    for (const FitRow& row : rows) points *= row.values.size();
    FitCheck c = points > fit_limits::points ? fault(FitFault::too_many_points) : FitCheck{};
    c.points = points;
    return c;
}

FitCheck check_days(std::optional<double> days) {
    if (!days || std::trunc(*days) < 1 || *days > fit_limits::days) return fault(FitFault::days);
    return {};
}

FitCheck check_holdout(std::optional<double> holdout, int start_day, int observed) {
    if (!holdout || *holdout < 0 || *holdout > fit_limits::holdout) return fault(FitFault::holdout);
    if (observed > 0 && !holdout_leaves_a_day(start_day, observed, qint64(std::trunc(*holdout))))
        return fault(FitFault::nothing_left_to_fit);
    return {};
}

FitCheck check_tolerance(std::optional<double> percent) {
    if (!percent || *percent < 0) return fault(FitFault::tolerance);
    return {};
}

FitCheck check_level(std::optional<double> percent) {
    // Negating the whole condition refuses NaN as well, since it fails both comparisons.
    if (!percent || !(*percent > 0 && *percent < 100)) return fault(FitFault::level);
    return {};
}

FitCheck check_band_days(std::optional<double> days) {
    if (!days || *days < 0 || *days > fit_limits::band_days) return fault(FitFault::band_days);
    return {};
}

FitCheck read_start_part(StartPart part, const QString& text, int start_day, double persons,
                         int item, FitVariable* variable) {
    auto v = part_in_range(part, text);
    if (!v) return fault(FitFault::part_range, item);
    // the seeded start in thousandths of a person; the effective N to four significant
    // figures, from one person on
    bool holds = false;
    if (part == StartPart::reached) {
        v->lattice = Lattice::significant(persons);
        // persons > 0 is tested first because the next line divides by it. For 1000 persons,
        // 0:0.0005 reaches half a person and is refused, while 0:0.5 is searched from a share of
        // 0.001, one person.
        holds = persons > 0 && v->high * persons >= 1 &&
                v->lattice.first_from(std::max(v->low, 1 / persons)) <= v->lattice.last_to(v->high);
    } else {
        // A range of 0.0002:0.0008 lies between two thousandths: the first value from its low end
        // is 0.001, above 0, the last up to its high end.
        holds = v->lattice.first_from(v->low) <= v->lattice.last_to(v->high);
    }
    if (!holds) return fault(FitFault::part_holds_nothing, item);
    // a start changed later than day 0 is no run a history file replays
    if (start_day != 0) return fault(FitFault::part_after_day_0, item);
    *variable = *v;
    return {};
}

FitCheck check_refinable(const std::vector<FitRow>& rows) {
    for (size_t r = 0; r < rows.size(); ++r)
        if (!rows[r].variable.rate || !rows[r].variable.rate->refinable)
            return fault(FitFault::not_refinable, int(r));
    return {};
}

Weights fit_weights(Weights w) {
    if (std::fabs(w[4]) < 1e-6) w[4] = 0.001;
    return w;
}

GridPoints FitSession::grid() const {
    GridPoints g;
    for (const FitRow& row : rows) g.rows.push_back(row.values);
    return g;
}

FitProblem FitSession::problem() const {
    FitProblem p;
    p.start = start;
    p.rates = rates;
    p.gains = gains;
    p.start_day = start_day;
    p.days = days;
    p.weights = fit_weights(weights);
    p.confirmed = confirmed;
    p.cured = cured;
    p.deaths = deaths;
    p.fitted_days = days_to_fit(confirmed.size(), holdout);
    for (const FitRow& row : rows)
        if (row.variable.rate) p.variables.push_back(row.variable);
    // Values are matched to variables by position, so a change of order here must be made in
    // refine_starts too.
    p.variables.insert(p.variables.end(), parts.begin(), parts.end());
    p.model = model;
    if (model == ErrorModel::negative_binomial) p.variables.push_back(dispersion_variable());
    return p;
}

std::vector<std::vector<double>> FitSession::refine_starts(
    const FitProblem& p, const std::vector<double>& errors, qint64 best,
    const std::function<std::vector<double>(qint64)>& rate_values) const {
    const auto starting = [&](qint64 index) {
        // One value is needed for each row with a rate, since the others are appended behind them
        // by position.
        std::vector<double> v = rate_values(index);
        for (const FitVariable& part : p.variables)
            if (!part.rate)
                v.push_back(part.dispersion ? p.dispersion : part_value(p, p.start, part.part));
        return v;
    };
    std::vector<int> counts;
    // Rows without a rate count as well, because they are dimensions of the grid that errors is
    // laid out over.
    for (const FitRow& row : rows) counts.push_back(row.values.size());
    std::vector<std::vector<double>> starts = {starting(best)};
    for (long long g : grid_local_minima(counts, errors, best, fit_limits::other_starts))
        starts.push_back(starting(g));
    return starts;
}

int FitSession::band_span() const {
    // Days count from 0, so 60 observed days end at day 59; with 30 band days and a start on day
    // 10 the span is 79.
    const int last_observed = confirmed.size() - 1;
    return last_observed + band_days - start_day;
}
