/*
 * Turns a fit's summary into labelled rows of text, then writes those rows, with a table below
 * them where there is one, as plain text or as comma-separated values. Numbers are formatted once,
 * while the rows are built, and both writers take the strings as they stand, so copied and
 * exported figures agree. Optional parts of the summary that were not computed leave no rows,
 * rather than rows of zeros.
 */
#include "sweep/fit_report.h"

#include "common/shown_text.h"
#include "common/text_format.h"

namespace {

QString point_text(const QStringList& names, const std::vector<double>& values, int decimals) {
    QStringList parts;
    // Runs over the values, and value() gives empty text where a name is missing, so a short name
    // list leaves a number unlabelled instead of reading past its end.
    for (size_t k = 0; k < values.size(); ++k)
        parts << names.value(int(k)) + QLatin1Char(' ') + fmt_fixed(values[k], decimals);
    return parts.join(QStringLiteral(", "));
}

QString model_name(ErrorModel m) {
    switch (m) {
        case ErrorModel::poisson:
            return Shown::text("泊松");
        case ErrorModel::negative_binomial:
            return Shown::text("负二项");
        case ErrorModel::weighted:
            break;
    }
    // The weighted case breaks out to here, so a value outside the three cases gets a name too;
    // with no default, a compiler can warn when a model is added without a case.
    return Shown::text("加权误差");
}

QString joined(const QStringList& cells, QChar separator, bool csv) {
    QStringList out;
    for (const QString& c : cells) out << (csv ? csv_cell(c) : c);
    return out.join(separator);
}

}  // namespace

std::vector<FitReportRow> fit_report(const FitSummary& s) {
    const bool law = s.model != ErrorModel::weighted;
    // −log L compares only within a law; the weighted error names itself
    const QString error = law ? QStringLiteral("−log L") : Shown::text("权重误差");
    std::vector<FitReportRow> rows;
    rows.push_back({Shown::text("误差模型"), model_name(s.model)});
    rows.push_back({Shown::text("扫描最优点"), point_text(s.names, s.grid_values, 3)});
    rows.push_back({Shown::text("扫描最优点的%1").arg(error), fmt_fixed(s.grid_error, 3)});
    if (s.refined_values) {
        rows.push_back({Shown::text("精细拟合点"), point_text(s.names, *s.refined_values, 3)});
        rows.push_back({Shown::text("精细拟合点的%1").arg(error), fmt_fixed(s.refined_error, 3)});
        rows.push_back({Shown::text("评估次数"), QString::number(s.evaluations)});
    }
    if (s.start) {
        rows.push_back({Shown::text("起始E+I"), fmt_fixed(s.start->seeded, 3)});
        rows.push_back({Shown::text("有效N"), fmt_fixed(s.start->persons, 3)});
        rows.push_back({Shown::text("有效比例"), QString::number(s.start->share, 'g', 4)});
    }
    if (s.dispersion)
        rows.push_back({Shown::text("负二项离散度"), QString::number(*s.dispersion, 'g', 4)});
    rows.push_back({Shown::text("拟合天数"), QString::number(s.fitted_days)});
    // With no days held out the scores keep their initial zeros, which would read as a perfect
    // forecast.
    if (s.held_out.days > 0) {
        rows.push_back({Shown::text("检验天数"), QString::number(s.held_out.days)});
        rows.push_back({Shown::text("检验日的%1").arg(error),
                        fmt_fixed(law ? s.held_out.negative_log_likelihood : s.held_out.error, 3)});
        rows.push_back({Shown::text("检验日的相对误差"), fmt_fixed(s.held_out.relative, 4)});
    }
    return rows;
}

QString report_text(const std::vector<FitReportRow>& rows, const ReportTable& table) {
    QString text;
    for (const FitReportRow& r : rows) text += r.item + QStringLiteral(": ") + r.value + '\n';
    // Without table rows the headers are dropped too, and no blank line trails the text.
    if (table.rows.empty()) return text;
    if (!rows.empty()) text += QLatin1Char('\n');  // a blank line between the two parts
    text += joined(table.headers, '\t', false) + '\n';
    for (const QStringList& cells : table.rows) text += joined(cells, '\t', false) + '\n';
    return text;
}

QString report_csv(const std::vector<FitReportRow>& rows, const ReportTable& table) {
    QString text;
    for (const FitReportRow& r : rows) text += joined({r.item, r.value}, ',', true) + '\n';
    if (table.rows.empty()) return text;
    if (!rows.empty()) text += QLatin1Char('\n');
    text += joined(table.headers, ',', true) + '\n';
    for (const QStringList& cells : table.rows) text += joined(cells, ',', true) + '\n';
    return text;
}
