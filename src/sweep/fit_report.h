#pragma once

// The fit's results as a person reads, copies and exports them: plain, no widgets, no window.

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "observed/log_likelihood.h"
#include "sweep/fit_problem.h"

// One line of the results: what it is and its value, both as shown.
struct FitReportRow {
    QString item;
    QString value;
};

// What a fit has found, as the sweep and the refinement left it.
struct FitSummary {
    ErrorModel model = ErrorModel::weighted;
    QStringList names;                // the grid's rows that set a rate, in the table's order
    std::vector<double> grid_values;  // the grid optimum's value of each
    double grid_error = 0;
    std::optional<std::vector<double>> refined_values;  // of each, once refined
    double refined_error = 0;
    int evaluations = 0;
    struct Start {
        double seeded = 0, persons = 0, share = 0;  // E + I on the start day, N, N's share
    };
    std::optional<Start> start;        // fitted with the rates
    std::optional<double> dispersion;  // the negative binomial's, fitted
    int fitted_days = 0;
    HeldOutScore held_out;  // days 0: none held out
};

// The rows, in the order a person reads them; texts in the language in force.
std::vector<FitReportRow> fit_report(const FitSummary& s);

// A table shown beside the rows (the ranges): its headers and its cells, row by row.
struct ReportTable {
    QStringList headers;
    std::vector<QStringList> rows;
};

// "item: value" a line, a blank line, then the table with tabs between its cells: what a
// spreadsheet or a text editor takes from the clipboard.
QString report_text(const std::vector<FitReportRow>& rows, const ReportTable& table);
// The same as comma-separated values, each cell quoted where it must be.
QString report_csv(const std::vector<FitReportRow>& rows, const ReportTable& table);
