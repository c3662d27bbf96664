/*
 * Decides whether the program opens its window or works as a command, and runs the command.
 * run_command_line gives no value for the window and otherwise the exit status. The command path
 * goes through run_options, which settles the encoding and reads the options, to run_replay, which
 * checks them, replays the history and hands the result to one kind of output. Helpers signal
 * failure by a nonzero status or by an empty optional, and the first failure ends the run.
 */
#include "cli/command_line.h"

#include <QCoreApplication>
#include <QFile>
#include <clocale>
#include <csignal>
#include <cstring>

#include "cli/options.h"
#include "cli/output.h"
#include "cli/replay_command.h"
#include "cli/scenario_command.h"
#include "cli/sweep_command.h"
#include "common/text_format.h"
#include "files/text_file.h"

namespace {

// A word that is no text in the locale's encoding would name another file than the one given
// (its bytes replaced), and two such names one file: it is refused, never replaced.
int undecodable_argument(int argc, char** argv) {
    // Each argument is decoded and encoded again, and any change of bytes refuses it. In a UTF-8
    // locale a lone byte E9 decodes to the replacement character, which encodes as three other
    // bytes. The status from refuse has to be nonzero, since run_options takes 0 as a pass.
    for (int i = 1; i < argc; ++i)
        if (QFile::encodeName(QFile::decodeName(argv[i])) != QByteArray(argv[i]))
            return refuse(QString("argument %1 (%2) is not text in the locale's encoding, so it "
                                  "cannot be used byte for byte")
                              .arg(i)
                              .arg(quoted(QFile::decodeName(argv[i]))));
    return 0;
}

// Copies the options as texts, defaults included, without checking them. As a default looks just
// like a typed value, level_given and tolerance_given record which of the two it was. The
// scenarios are added later by run_replay.
SweepOptions sweep_options(const GivenOptions& given) {
    SweepOptions sweep;
    sweep.grid = given.value("--sweep");
    sweep.days = given.value("--sweep-days");
    sweep.refine = given.has("--refine");
    sweep.holdout = given.value("--holdout", "0");
    sweep.fit_start = given.value("--fit-start");
    sweep.fit_size = given.value("--fit-size");
    sweep.tolerance = given.value("--tolerance", "10");
    sweep.band_days = given.value("--band-days", "30");
    sweep.likelihood = given.value("--likelihood", "weighted");
    sweep.level = given.value("--level", "95");
    sweep.level_given = given.has("--level");
    sweep.tolerance_given = given.has("--tolerance");
    sweep.threads = given.value("--threads");
    sweep.shard = given.value("--shard");
    sweep.merge = given.merge;
    return sweep;
}

// The replayed history's table, error report or sweep.
int run_replay(const GivenOptions& given) {
    const QString replay = given.value("--replay"), observed = given.value("--observed"),
                  columns_text = given.value("--columns", "E,I',H,D");
    SweepOptions sweep = sweep_options(given);
    if (replay.isEmpty()) return fail("nothing to do: give --replay HISTORY (see --help)");
    // Parsed even when no table will be written, so a wrong list is refused before the history is
    // read.
    const auto columns = parse_columns(columns_text);
    if (!columns)
        return fail(QString("--columns: %1 is not a list of S, E, I, I', R, H, D")
                        .arg(quoted(columns_text)));
    const auto head = read_head_lines(replay, 1);
    if (!head) return fail(QString("%1: cannot be read or decoded").arg(replay));
    int status = 0;
    // nine numbers a row, a replayed day and its row of the table written
    const auto table = read_table(replay, 9, 1, 512, &status);
    if (!table) return status;
    Replay r = replay_history(head->value(0), *table);
    if (!r.error.isEmpty()) return fail(QString("%1: %2").arg(replay, r.error));
    if (!sweep.grid.isEmpty() && observed.isEmpty())
        return fail("--sweep needs --observed: a fit needs the data it is fitted to");
    if (!sweep.grid.isEmpty() && sweep.days.isEmpty()) return fail("--sweep needs --sweep-days");
    // Built once for two uses: a replay cut short refuses scenarios outright, while other output
    // is still written and the run then ends in failure.
    const QString cut_text = QString("%1: the replay stopped on day %2, the file records %3 days")
                                 .arg(replay)
                                 .arg(r.state.day_cnt)
                                 .arg(r.file_days);
    // the scenarios are read and checked before anything runs
    std::optional<ScenarioSet> scenarios;
    // The set lives outside this block because sweep keeps a plain pointer to it, which run_sweep
    // still needs further down.
    if (given.has("--scenario")) {
        if (!given.has("--scenario-days"))
            return fail("--scenario needs --scenario-days N: the days each scenario runs on");
        if (given.has("--columns"))
            return fail(
                "--columns chooses the data table's series, which --scenario replaces by "
                "the comparison");
        if (!sweep.grid.isEmpty() && !sweep.refine)
            return fail(
                "--scenario with --sweep needs --refine: the scenarios run from the "
                "refined point");
        if (!sweep.shard.isEmpty())
            return fail("--scenario compares the whole fit's scenarios: not in a shard");
        if (r.cut_short) return fail(cut_text + "; no scenario runs from a replay cut short");
        scenarios = read_scenarios(given.scenarios, given.value("--scenario-days"), r.state.day_cnt,
                                   &status);
        if (!scenarios) return status;
        sweep.scenarios = &*scenarios;
    }
    // With observed data the output is an error report or a sweep, with scenarios alone their
    // comparison, and only with neither the data table.
    if (!observed.isEmpty()) {
        const QString weights_text = given.value("--weights", "1,1,1,0,1");
        const auto weights = parse_weights(weights_text);
        if (!weights)
            return fail(QString("--weights: %1 is not five numbers").arg(quoted(weights_text)));
        // Has to come before the report and the sweep, as both work on r with the observations
        // loaded.
        if (const int failed = load_observed(
                r, observed, {given.value("--map"), given.value("--key"), given.has("--fill")}))
            return failed;
        const int done = sweep.grid.isEmpty()
                             ? report_error(r, *weights, given.value("--days", "5"))
                             : run_sweep(r, sweep, *weights);
        if (done) return done;
        // after the error report; a sweep prints them itself, after its band
        if (scenarios && sweep.grid.isEmpty()) {
            // The rows are gathered first and written only when all of them succeeded, so a
            // failing scenario leaves no partial comparison.
            std::string rows;
            if (const int failed = scenario_rows(*scenarios, r.state, nullptr, rows)) return failed;
            if (!write_bytes(rows))
                return fail("standard output: the text could not be written whole");
        }
    } else if (scenarios) {
        std::string rows;
        if (const int failed = scenario_rows(*scenarios, r.state, nullptr, rows)) return failed;
        if (!write_bytes(rows)) return fail("standard output: the text could not be written whole");
    } else if (const int failed = write_table(r, *columns, given.value("--export", "-"))) {
        return failed;
    }
    // Reached after the output is written: the days replayed are kept, but the exit status still
    // tells a script that the history was not complete.
    if (r.cut_short) return fail(cut_text + "; the table holds the days replayed");
    return 0;
}

// The order matters: the locale is set before any argument is decoded, and the raw arguments are
// checked before Qt turns them into strings. --help wins over --version, and both over any work.
int run_options(int argc, char** argv) {
    // the locale's encoding, for the arguments and for every text written, from the first
    std::setlocale(LC_ALL, "");
    use_locale_encoding();
    if (const int refused = undecodable_argument(argc, argv)) return refused;
    QCoreApplication app(argc, argv);
    int status = 0;
    const auto given = read_options(QCoreApplication::arguments(), &status);
    if (!given) return status;
    if (given->has("--help")) return write_out(QString::fromUtf8(usage));
    if (given->has("--version"))
        return write_out(QStringLiteral("corvane ") + QString::fromUtf8(version) + '\n');
    return run_replay(*given);
}

}  // namespace

namespace {
// The toolkit's own options, which open the window as they do in any Qt program; the second
// says whether a value follows.
const std::pair<const char*, bool> toolkit_options[] = {
    {"-platform", true},
    {"-platformpluginpath", true},
    {"-platformtheme", true},
    {"-plugin", true},
    {"-qwindowgeometry", true},
    {"-qwindowicon", true},
    {"-qwindowtitle", true},
    {"-reverse", false},
    {"-session", true},
    {"-style", true},
    {"-stylesheet", true},
    {"-widgetcount", false},
    {"-display", true},
    {"-geometry", true},
    {"-name", true},
    {"-title", true},
    {"-visual", true},
    {"-ncols", true},
    {"-cmap", false},
    {"-nograb", false},
    {"-dograb", false},
    {"-sync", false},
};

// The arguments are the toolkit's own options alone (or none): the window opens.
bool toolkit_arguments_only(int argc, char** argv) {
    // The whole line must consist of toolkit options. In "-style fusion -reverse" the value fusion
    // is skipped along with its option; an option whose value is missing at the end still counts.
    for (int i = 1; i < argc; ++i) {
        const char* a = argv[i];
        bool known = false;
        for (const auto& [name, takes_value] : toolkit_options) {
            const size_t n = std::strlen(name);
            if (std::strcmp(a, name) == 0) {
                known = true;
                if (takes_value) ++i;
            } else if (std::strncmp(a, name, n) == 0 && a[n] == '=') {
                // The character after the name must be the equals sign, so -platformtheme=x does
                // not pass as -platform.
                known = true;  // -style=fusion
            }
            if (known) break;
        }
        if (!known) return false;
    }
    return true;
}
}  // namespace

// An empty result means that the caller should open the window. "-style fusion" gives one, while
// "-style fusion --help" goes to run_options, because one foreign word is enough.
std::optional<int> run_command_line(int argc, char** argv) {
    if (argc < 2) return std::nullopt;
    // the window, unless something else was asked; a word that is no option is refused
    if (std::strncmp(argv[1], "--", 2) != 0 && toolkit_arguments_only(argc, argv))
        return std::nullopt;
    // By default this signal ends the process. It is ignored only on the command path, after the
    // returns for the window.
    std::signal(SIGXFSZ, SIG_IGN);  // a file-size limit makes a failed write, reported
    // Only running out of memory is turned into a message and a status here; other exceptions pass
    // on to the caller.
    try {
        return run_options(argc, argv);
    } catch (const std::bad_alloc&) {
        return fail("not enough memory for this work");
    }
}
