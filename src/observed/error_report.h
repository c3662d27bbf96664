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

// The observed data of an import file: the title line, then rows of confirmed, cured,
// deaths. Fills the four observed series; false, and nothing filled, when it is not one.
bool read_observed(const QString& text, ModelState& s, QString* why);
// The same from a table already read (three columns or more, two rows or more).
struct TableRead;
bool take_observed(const TableRead& table, ModelState& s, QString* why);
