/*
 * Runs the program from its command line without a window and yields the process's exit status, or
 * no value when the arguments don't ask for this mode. Options are gathered as plain text first;
 * then the history file is read and replayed into a Replay, which goes either to the error report
 * or to the table writer. Each step returns 0 or the status from fail, and the first failure ends
 * the run.
 */
#include "app/command_line.h"

#include <QCoreApplication>
#include <QTextCodec>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "app/text_format.h"
#include "files/replay_core.h"
#include "files/text_file.h"
#include "observed/error_report.h"

namespace {

const char* const version = "2.53";

// The defaults quoted here repeat the initial values set in run_command_line, so a change to one
// needs the same change in the other.
const char* const usage =
    "Usage: corvane --replay HISTORY [--export FILE|-] [--columns LIST]\n"
    "       corvane --replay HISTORY --observed FILE [--weights W1,W2,W3,W4,W5] [--days N]\n"
    "       corvane --help | --version\n"
    "Without options the window opens.\n"
    "  --replay HISTORY  replay a parameter history file (as \"导入参数\" does) on the model\n"
    "  --export FILE|-   write the data table (as \"导出\" does; CSV when FILE ends in .csv);\n"
    "                    - writes it to standard output; without --export it goes there too\n"
    "  --columns LIST    the series, comma-separated, of S, E, I, I', R, H, D\n"
    "                    (default E,I',H,D: the window's columns after a replay)\n"
    "  --observed FILE   an observed data file (as \"导入\" reads it): prints the error report\n"
    "                    of \"计算误差\" for the replayed run instead of the table\n"
    "  --weights LIST    the weights of confirmed, cured, deaths, the derivative term and\n"
    "                    positive errors (default 1,1,1,0,1)\n"
    "  --days N          the report's last N days (default 5)\n"
    "  --help            this text\n"
    "  --version         the program's version\n";

// Hands back the failure status so that a caller can print and leave in one statement. The message
// goes to standard error, which keeps it out of a table piped from standard output.
int fail(const QString& what) {
    std::fprintf(stderr, "corvane: %s\n", what.toLocal8Bit().constData());
    return 2;
}

// Keeps the order given and any repeats. Names are case-sensitive, spaces around them are ignored,
// and an empty piece, as in "E,,D" or an empty list, refuses the whole list.
std::optional<QVector<ExportColumn>> parse_columns(const QString& list) {
    QVector<ExportColumn> out;
    for (const QString& name : list.split(',')) {
        const QString n = name.trimmed();
        if (n == "S")
            out << ExportColumn::S;
        else if (n == "E")
            out << ExportColumn::E;
        else if (n == "I")
            out << ExportColumn::I;
        else if (n == "I'")
            out << ExportColumn::I_cumulative;
        else if (n == "R")
            out << ExportColumn::R;
        else if (n == "H")
            out << ExportColumn::H;
        else if (n == "D")
            out << ExportColumn::D;
        else
            return std::nullopt;
    }
    return out;
}

int write_out(const QString& text) {
    const QByteArray bytes = file_codec()->fromUnicode(text);
    // The flush is part of the check: fwrite may only fill the buffer, so a full disk can first
    // show up when the buffer is written out.
    if (std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout) != size_t(bytes.size()) ||
        std::fflush(stdout) != 0)
        return fail("standard output: the text could not be written whole");
    return 0;
}

// The report of "计算误差" for the replayed run against an observed file.
int report_error(Replay& r, const QString& observed, const QString& weights_text,
                 const QString& days_text) {
    Weights weights{};
    const QStringList pieces = weights_text.split(',');
    if (pieces.size() != 5)
        return fail(QString("--weights: \"%1\" is not five numbers").arg(weights_text));
    for (int k = 0; k < 5; ++k) {
        const auto v = read_decimal(pieces[k]);
        if (!v) return fail(QString("--weights: \"%1\" is not a number").arg(pieces[k]));
        weights[size_t(k)] = *v;
    }
    const auto days = read_decimal(days_text);
    // The fraction is dropped before the test, so "0.9" becomes 0 and is refused, while "2.7"
    // counts as 2 days.
    if (!days || std::trunc(*days) < 1)
        return fail(QString("--days: \"%1\" is not a number of days of at least 1").arg(days_text));
    const auto text = read_text_file(observed);
    if (!text) return fail(QString("%1: cannot be read or decoded").arg(observed));
    QString why;
    // Takes the observed data into the replayed state, so it has to come before error_report,
    // which works on that same state.
    if (!read_observed(*text, r.state, &why)) return fail(QString("%1: %2").arg(observed, why));
    // The cap comes before the cast because converting a double beyond int's range is undefined;
    // "5e12" becomes 1000000000.
    const ErrorReport e = error_report(r.state, int(std::min(std::trunc(*days), 1e9)), weights);
    if (!e.refusal.isEmpty()) return fail(e.refusal);
    return write_out(e.recent + QStringLiteral(" / ") + e.whole + '\n');
}

// The data table of the replayed run, to a file or to standard output.
int write_table(const Replay& r, const QVector<ExportColumn>& columns, const QString& export_to) {
    if (export_to == "-") return write_out(data_table_text(r.state, columns, false));
    // a CSV is for a spreadsheet: UTF-8, as "导出" writes it
    const bool csv = export_to.endsWith(".csv", Qt::CaseInsensitive);
    if (!write_text_file(export_to, data_table_text(r.state, columns, csv),
                         csv ? QTextCodec::codecForName("UTF-8") : nullptr))
        return fail(QString("%1: cannot be written (nothing of it was kept)").arg(export_to));
    return 0;
}

}  // namespace

std::optional<int> run_command_line(int argc, char** argv) {
    // Decided before any application object exists, since Qt allows one at a time and the window
    // needs its own. Only the first argument counts: one without a leading "--" means no
    // command-line run.
    if (argc < 2 || std::strncmp(argv[1], "--", 2) != 0) return std::nullopt;
    QCoreApplication app(argc, argv);
    QString replay, export_to = "-", columns_text = "E,I',H,D", observed,
                    weights_text = "1,1,1,0,1", days_text = "5";
    const QStringList args = QCoreApplication::arguments().mid(1);
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        // Moves i past the value, so the loop doesn't read it as an option. Whatever follows is
        // taken, even text starting with "--"; a repeated option keeps its last value.
        const auto value = [&](QString* into) {
            if (i + 1 >= args.size()) return false;
            *into = args[++i];
            return true;
        };
        if (a == "--help") {
            std::fputs(usage, stdout);
            return 0;
        }
        if (a == "--version") {
            std::printf("corvane %s\n", version);
            return 0;
        }
        if (a == "--replay") {
            if (!value(&replay)) return fail("--replay needs a history file");
        } else if (a == "--export") {
            if (!value(&export_to)) return fail("--export needs a file name or -");
        } else if (a == "--columns") {
            if (!value(&columns_text)) return fail("--columns needs a list such as E,I',H,D");
        } else if (a == "--observed") {
            if (!value(&observed)) return fail("--observed needs an observed data file");
        } else if (a == "--weights") {
            if (!value(&weights_text))
                return fail("--weights needs five numbers such as 1,1,1,0,1");
        } else if (a == "--days") {
            if (!value(&days_text)) return fail("--days needs a number of days");
        } else {
            return fail(QString("unknown option %1 (see --help)").arg(a));
        }
    }
    // An explicitly empty history name ends here too.
    if (replay.isEmpty()) return fail("nothing to do: give --replay HISTORY (see --help)");
    // Checked before the history is read, so a mistyped list fails early, even when --observed
    // means no table is written.
    const auto columns = parse_columns(columns_text);
    if (!columns)
        return fail(
            QString("--columns: \"%1\" is not a list of S, E, I, I', R, H, D").arg(columns_text));
    const auto text = read_text_file(replay);
    if (!text) return fail(QString("%1: cannot be read or decoded").arg(replay));
    Replay r = replay_history(*text);
    if (!r.error.isEmpty()) return fail(QString("%1: %2").arg(replay, r.error));
    // With an observed file the report replaces the table, and --export has no effect.
    if (!observed.isEmpty()) {
        if (const int status = report_error(r, observed, weights_text, days_text)) return status;
    } else if (const int status = write_table(r, *columns, export_to)) {
        return status;
    }
    // Tested last, so the output for the days that did run is already written; the failure status
    // still tells a calling script that the replay is incomplete.
    if (r.cut_short)
        return fail(QString("%1: the replay stopped on day %2, the file records %3 days; the "
                            "table holds the days replayed")
                        .arg(replay)
                        .arg(r.state.day_cnt)
                        .arg(r.file_days));
    return 0;
}
