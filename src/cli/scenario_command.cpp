/*
 * Compares scenarios, each a list of measures run on from the same replayed state. read_scenarios
 * reads and checks the files into a ScenarioSet; scenario_rows runs them, takes their outcomes,
 * adds the outcomes over a forecast band's points where there is one, and appends the comparison
 * as CSV. Both say the first failure they meet and stop. The files' order is kept throughout, and
 * runs, names and outcomes are matched by position. Text is added to out only at the very end, so
 * a failure leaves it unchanged.
 */
#include "cli/scenario_command.h"

#include <QFileInfo>

#include "cli/output.h"
#include "common/memory_budget.h"
#include "common/text_format.h"
#include "files/text_file.h"
#include "sweep/scenario_spread.h"

namespace {

// 1 << 24 is 16777216 characters.
constexpr qint64 most_file_characters = 1 << 24;  // a scenario is a few lines
constexpr qint64 most_days = 1000000000;

// Puts the line's number and the quoted word before the reason; last_day serves only the past_run
// message. The switch has no default, so a compiler can warn when a new MeasureFault has no case.
QString fault_text(const MeasureCheck& c, qint64 last_day) {
    const QString at = QString("line %1: ").arg(c.line);
    const QString d = quoted(c.detail);
    switch (c.fault) {
        case MeasureFault::fields:
            return at + d + " is not FROM TO RATE OP VALUE (such as 10 20 λ * 0.5)";
        case MeasureFault::from_day:
            return at + "FROM " + d + " is not a whole number of at least 1";
        case MeasureFault::to_day:
            return at + "TO " + d + " is not a whole number, nor - (to the run's end)";
        case MeasureFault::to_before_from:
            return at + "TO " + d + " comes before FROM";
        case MeasureFault::rate:
            return at + d + " is no rate: λ σ γ α μ k1 k2 k3, or lambda sigma gamma alpha mu";
        case MeasureFault::op:
            return at + d + " is no change: * (times a factor) or = (a value)";
        case MeasureFault::value:
            return at + d + " is not a number";
        case MeasureFault::negative:
            return at + d + " is below 0";
        case MeasureFault::share:
            return at + "α is a share: " + d + " is above 1";
        case MeasureFault::sigma:
            return at + "σ cannot become " + d + ": the onset rate stays above 0";
        case MeasureFault::past_run:
            return at + "day " + d + QString(" lies past the run's last day %1").arg(last_day);
        case MeasureFault::none:
            break;
    }
    return at + "not a measure";
}

}  // namespace

std::optional<ScenarioSet> read_scenarios(const QStringList& files, const QString& days_text,
                                          qint64 last_day, int* status) {
    ScenarioSet set;
    const auto days = read_whole_number(days_text);
    if (!days || *days < 0 || *days > most_days) {
        *status = fail(QString("--scenario-days: %1 is not a number of days from 0 to %2")
                           .arg(quoted(days_text))
                           .arg(most_days));
        return std::nullopt;
    }
    set.days = *days;
    for (const QString& file : files) {
        QString text;
        bool too_long = false;
        // The size is tested after the piece is added, and too_long keeps the reason after the
        // callback has returned false, for the check further down.
        const ReadFault fault = read_text_file(file, [&](QStringView piece) {
            text += piece;
            too_long = text.size() > most_file_characters;
            return !too_long;
        });
        if (fault != ReadFault::none) {
            *status = fail(QString("%1: %2").arg(file, read_fault_text(fault)));
            return std::nullopt;
        }
        if (too_long) {
            *status = fail(QString("%1: more than %2 characters: no scenario file")
                               .arg(file)
                               .arg(most_file_characters));
            return std::nullopt;
        }
        // completeBaseName() drops the folders and the last suffix only: plans/mask.v2.txt is
        // named mask.v2.
        ScenarioInput in{QFileInfo(file).completeBaseName(), {}};
        // Days are counted on the replayed run's own scale: with last_day 40 and 60 days more, the
        // measures are checked against day 100.
        const MeasureCheck c = read_measures_text(text, last_day + set.days, &in.measures);
        if (!c.ok()) {
            *status = fail(QString("%1: %2").arg(file, fault_text(c, last_day + set.days)));
            return std::nullopt;
        }
        // The output knows a scenario by its name alone, so a/mask.txt and b/mask.txt cannot stand
        // side by side.
        for (const ScenarioInput& other : set.scenarios)
            if (other.name == in.name) {
                *status = fail(QString("%1: a scenario named %2 is given already; each "
                                       "scenario's file name names it")
                                   .arg(file, quoted(in.name)));
                return std::nullopt;
            }
        set.scenarios.push_back(in);
    }
    return set;
}

int scenario_rows(const ScenarioSet& set, const ModelState& from, const ForecastBand* band,
                  std::string& out) {
    // every day of every run held, the replayed days too
    const qint64 days = (from.day_cnt + 1 + set.days) * qint64(set.scenarios.size());
    // With day_cnt 40, 60 more days and 3 scenarios this asks room for (40 + 1 + 60) * 3 = 303
    // days, before the first run begins.
    if (days > count_that_fits(bytes_per_recorded_day))
        return fail(QString("--scenario-days: %1 days of %2 scenarios cannot be held in memory")
                        .arg(set.days)
                        .arg(set.scenarios.size()));
    std::vector<ModelState> runs;
    QStringList names;
    std::vector<ScenarioOutcome> best;
    const EndRule rule;  // the window's end conditions as the form sets them
    for (const ScenarioInput& s : set.scenarios) {
        ScenarioRun run = run_scenario(from, s.measures, set.days);
        // One run that stops early refuses the whole comparison, as its totals would cover fewer
        // days than the others'.
        if (run.cut_short)
            return fail(QString("scenario %1 stopped on day %2 (S or I below 0, or values that "
                                "are not finite numbers) of %3: no comparison printed")
                            .arg(quoted(s.name))
                            .arg(run.state.day_cnt)
                            .arg(from.day_cnt + set.days));
        names << s.name;
        // The outcome is taken before the state is moved into runs on the next line; afterwards
        // run.state must not be read.
        best.push_back(scenario_outcome(run.state, rule));
        runs.push_back(std::move(run.state));
    }
    std::vector<std::vector<ScenarioOutcome>> over_points;
    double level = 0;
    // Without a band, or with one that has no points, over_points stays empty and level 0, and
    // only the best values are handed to the comparison.
    if (band && band->points > 0 && !band->from.empty()) {
        std::vector<ScenarioPlan> plans;
        // The plans point into runs, so they are made only once it has its final size: a push_back
        // after this could move the states and leave the pointers dangling.
        for (size_t k = 0; k < runs.size(); ++k)
            plans.push_back({set.scenarios[k].measures, &runs[k]});
        over_points = outcomes_over_points(band->from, band->start_day, plans, rule);
        level = band->level;
    }
    append_text(out, comparison_csv(compare_scenarios(names, best, over_points, level)));
    return 0;
}
