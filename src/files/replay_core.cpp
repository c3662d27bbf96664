/*
 * Replays a recorded history through the model and lays out a state's series as an export table.
 * The text overload splits off the header line and passes the table to the main one, which fills
 * in the populations, sets up day 0 with the rates of row 0 and calls run_model for each run of
 * equal rates. Unusable input returns early with error set; trouble in a later run keeps the days
 * recorded so far and sets cut_short.
 */
#include "files/replay_core.h"

#include <cmath>

#include "common/text_format.h"
#include "files/history_file.h"
#include "files/number_table.h"
#include "model/rate_rules.h"
#include "model/run_model.h"

Replay replay_history(const QString& text) {
    // The reader skips the header line and asks for nine columns, the day and eight rates, and at
    // least one row, so row 0 exists below.
    return replay_history(text.section('\n', 0, 0).remove('\r'), read_number_table(text, 1, 9, 1));
}

Replay replay_history(const QString& header_line, const TableRead& table) {
    Replay out;
    const auto header = history_header_values(header_line);
    std::array<double, 6> population{};
    bool header_numbers = bool(header);
    for (int k = 0; header_numbers && k < 6; ++k) {
        const auto v = read_decimal((*header)[k]);
        header_numbers = v.has_value();
        if (v) population[size_t(k)] = *v;
    }
    if (!header_numbers) {
        out.error = "the population header is not six numbers";
        return out;
    }
    if (!table.ok()) {
        out.error = QString("line %1: %2").arg(table.error_line).arg(table.error);
        return out;
    }
    ModelState& s = out.state;
    s.total_num = population[0];
    s.sheep_num = population[1];
    s.dog_num = population[2];
    s.lion_num = population[4];
    s.die_num = population[5];
    // With 120 in the header and removed() giving 20, wolf_num becomes 100.
    s.wolf_num = population[3] - s.removed();  // the header holds I'
    s.remove_num = s.removed();
    const auto first = rates_through_fields(rates_of(table, 0));
    // Row 0 is day 0, so 11 rows record 10 days.
    out.file_days = table.rows - 1;
    if (!first) {
        out.error = "the rates of day 0 cannot be read";
        return out;
    }
    s.set_rates(*first);
    s.seed_series();
    s.day_list = {0};
    s.day_cnt = 0;
    for (const RateRun& run : rate_runs(table)) {
        const auto rates = rates_through_fields(run.rates);
        if (!rates) {
            out.cut_short = true;
            break;
        }
        s.set_rates(*rates);
        // run_model works on this copy; the callback writes each day back into the state, from
        // which the next run starts.
        Compartments c = s.compartments();
        bool stopped = false;  // by the press's stop rules, after the day that broke them
        const RunEnd end =
            run_model(c, *rates, run.days, [&](long long, const Compartments& now, const Flows&) {
                s.set_compartments(now);
                s.record_day();
                // Tested after recording, so the day on which a count falls below zero is still in
                // the series.
                stopped = s.sheep_num < 0 || s.wolf_num < 0;
                return !stopped;
            });
        // Leaves the outer loop too, so the rates of later runs are not applied.
        if (stopped || end.overflow) {
            out.cut_short = true;
            break;
        }
    }
    return out;
}

QString data_table_text(const ModelState& s, const QVector<ExportColumn>& chosen, bool csv) {
    QString header = QStringLiteral(" 日期 ");
    // The columns point to this copy and into s, so both must outlive the writing below.
    const QVector<double> days(s.day_list.begin(), s.day_list.end());
    QVector<const QVector<double>*> columns = {&days};
    QVector<CellForm> forms = {CellForm::whole};
    for (ExportColumn c : chosen) {
        const std::pair<const char*, const QVector<double>*> column =
            c == ExportColumn::S              ? std::make_pair(" 易感人数 ", &s.sheep_num_list)
            : c == ExportColumn::E            ? std::make_pair(" 潜伏人数 ", &s.dog_num_list)
            : c == ExportColumn::I            ? std::make_pair(" 感染人数 ", &s.wolf_num_list)
            : c == ExportColumn::I_cumulative ? std::make_pair(" 累积感染人数 ", &s.wolf_num_list2)
            : c == ExportColumn::R            ? std::make_pair(" 移除人数 ", &s.remove_num_list)
            : c == ExportColumn::H            ? std::make_pair(" 治愈人数 ", &s.lion_num_list)
                                              : std::make_pair(" 死亡人数 ", &s.die_num_list);
        header += QString::fromUtf8(column.first);
        columns.append(column.second);
        forms.append(CellForm::fixed3);
    }
    // for a spreadsheet: one header cell per column, commas; else the row form "%d " then
    // " %.3f " per column: cells joined by two blanks, one at the end
    if (csv)
        return header.simplified().replace(' ', ',') + '\n' +
               write_number_table({}, columns, forms, ",", "");
    return write_number_table({header}, columns, forms, "  ", " ");
}
