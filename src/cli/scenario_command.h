#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <string>
#include <vector>

#include "model/scenario.h"
#include "sweep/fit_uncertainty.h"

// "What if" runs on the command line: each scenario file's measures run on from the replayed
// run's last day, compared as the window's comparison table exports them.

struct ScenarioInput {
    QString name;  // the file's base name without its extension
    std::vector<Measure> measures;
};
struct ScenarioSet {
    std::vector<ScenarioInput> scenarios;  // the first the baseline
    qint64 days = 0;                       // run on from the replayed run's last day
};

// Every file read and checked before anything runs, against a run that ends on `last_day` and
// goes `days` on from it; nothing, and the failure said (its status in `status`), otherwise.
std::optional<ScenarioSet> read_scenarios(const QStringList& files, const QString& days,
                                          qint64 last_day, int* status);

// Each scenario run from `from` (the replayed run, or it with the fitted point in force), and
// with `band` each also from the band's points; the comparison's rows added to `out`. 0, or
// the status of the failure, said.
int scenario_rows(const ScenarioSet& set, const ModelState& from, const ForecastBand* band,
                  std::string& out);
