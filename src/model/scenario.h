#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>
#include <QVector>
#include <limits>
#include <vector>

#include "model/end_rule.h"
#include "model/measures.h"
#include "model/model_state.h"

// "What if" runs compared side by side, plain: no widgets, no window. A scenario is a run with
// its measures; its outcome is read off its series, and the comparison sets every scenario
// against the first, the baseline.

// A run from `from`, `days` more days with the measures on their days over the rates in force,
// as a press runs them: it stops after a day on which S or I fell below 0, and before a day whose
// values are not finite numbers.
struct ScenarioRun {
    ModelState state;
    bool cut_short = false;
};
ScenarioRun run_scenario(const ModelState& from, const std::vector<Measure>& measures,
                         long long days);

// What a recorded run changed after its first day, as measures: each stretch of days on which a
// rate stood apart from its first day's value is one row setting it (= value), so that the run
// made again from other rates and another start keeps its interventions.
std::vector<Measure> measures_of_history(const ModelState& run);

struct ScenarioOutcome {
    qint64 peak_day = 0;  // the first day on which I is highest
    double peak_i = 0;
    double infected = 0;  // I' on the last day
    double deaths = 0;    // D on the last day
    qint64 end_day = -1;  // the day the end conditions hold on; -1: none within the run
};
// Of a run's series from day 0: I, I', E and D.
ScenarioOutcome scenario_outcome(const QVector<double>& infective,
                                 const QVector<double>& cumulative, const QVector<double>& exposed,
                                 const QVector<double>& dead, const EndRule& rule);
inline ScenarioOutcome scenario_outcome(const ModelState& s, const EndRule& rule) {
    return scenario_outcome(s.wolf_num_list, s.wolf_num_list2, s.dog_num_list, s.die_num_list,
                            rule);
}

// A value and, when the comparison has the fit's uncertainty, its low and high over the points
// (NaN without). A day that does not come within the run is +infinity.
struct Spread {
    double best = 0;
    double low = std::numeric_limits<double>::quiet_NaN();
    double high = std::numeric_limits<double>::quiet_NaN();
};
struct ScenarioLine {
    QString name;
    Spread peak_day, peak_i, infected, deaths, end_day;
};
// Against the baseline: its I' and D on the last day minus the scenario's, and the share of
// the baseline's infections that is averted.
struct AvertedLine {
    QString name;
    Spread infections, deaths, share;
};
struct ScenarioComparison {
    std::vector<ScenarioLine> scenarios;
    std::vector<AvertedLine> averted;  // every scenario after the baseline
    bool spread = false;               // lows and highs given
    int points = 0;                    // the fit's points they are taken over
    double level = 0;                  // percent; 0: the lowest and highest over the points
};

// `over_points[s][j]` is scenario s run from the fit's point j: the same points for every
// scenario, so that each "averted" is taken point by point (paired). Without them, or with
// fewer rows than scenarios, the comparison has no spread.
ScenarioComparison compare_scenarios(const QStringList& names,
                                     const std::vector<ScenarioOutcome>& best,
                                     const std::vector<std::vector<ScenarioOutcome>>& over_points,
                                     double level_percent);

// The comparison as CSV lines, the same in the window's export and on the command line:
// scenario,NAME,PEAK_DAY,PEAK_I,INFECTED,DEATHS,END_DAY and averted,NAME,INFECTIONS,DEATHS,SHARE,
// each value followed by its low and high when the comparison has them; a day that is none,
// and a share of no infections, read "none". A name with a comma, a quote or a line break is
// quoted.
QString comparison_csv(const ScenarioComparison& c);

// A run's series by the symbol the chart names it with: "S", "E", "I", "I'", "R", "H", "D";
// none for another symbol. The current run's lines and every kept run's are looked up here.
const QVector<double>* series_named(const ModelState& run, QStringView symbol);
