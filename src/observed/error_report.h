#pragma once

#include <QString>
#include <QStringList>

#include "model/model_state.h"
#include "observed/fit_measures.h"

// What "计算误差" reports over the last n days against the observed data: the two parts of the
// status line (or why there is none, and in which colour), and the trace lines.
struct ErrorReport {
    QString refusal, refusal_colour;
    QString recent;  // the last n days, or why they cannot be compared
    QString whole;   // every day the simulation and the data share
    QStringList trace;
    bool scored = false;  // the last n days were scored
    WeightedError weighted;
};
ErrorReport error_report(const ModelState& s, int n, const Weights& weights);
// The trace line of a weighted error's parts.
QString weighted_trace(const WeightedError& r);

// The observed data of an import file, read as a table of at least three columns (confirmed,
// cured, deaths) and two rows. Fills the four observed series; false, and nothing filled, when
// the table is not good.
struct TableRead;
bool take_observed(const TableRead& table, ModelState& s, QString* why);
// The observed cumulative confirmed, cured and deaths as the model's observed data: the four
// series (the confirmed increases too) replaced together.
void take_observed(const QVector<double>& confirmed, const QVector<double>& cured,
                   const QVector<double>& deaths, ModelState& s);
