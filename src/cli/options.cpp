/*
 * Turns the program's arguments into a GivenOptions, or refuses them with a message and status 2.
 * One table, option_rules, drives the work: it declares the options to Qt's parser, supplies the
 * words for a missing value and decides needs and conflicts. The arguments are first rewritten so
 * that --merge can take several files, then parsed, collected by name and checked, and the first
 * fault found ends the work. What a value means (a number, a range, a grid) is not judged here,
 * only that it is there. The help text and the version are kept here as plain strings.
 */
#include "cli/options.h"

#include <QCommandLineParser>

#include "cli/output.h"

// A const at namespace scope belongs to its own file by default; the extern declarations in
// options.h, included above, give this string and usage the external linkage that other files
// need.
const char* const version = "2.53";

// The literals are joined into one string, so each line carries its own line end and is aligned by
// spaces typed by hand. Nothing ties this text to option_rules: an option added, renamed or given
// another need or conflict in the table has to be changed here as well. The text goes beyond
// Latin-1, so QLatin1String, which serves for the option names, would garble it.
const char* const usage =
    "Usage: corvane --replay HISTORY [--export FILE|-] [--columns LIST]\n"
    "       corvane --replay HISTORY --observed FILE [--map LIST [--key COLUMN=VALUE] [--fill]]\n"
    "               [--weights W1,W2,W3,W4,W5] [--days N]\n"
    "       corvane --replay HISTORY --observed FILE --sweep GRID --sweep-days N\n"
    "               [--holdout K] [--threads N]\n"
    "               [--refine [--fit-start LOW:HIGH] [--fit-size LOW:HIGH]\n"
    "                         [--tolerance P] [--level P] [--band-days N]]\n"
    "               [--likelihood LAW]\n"
    "       corvane ... --sweep GRID --sweep-days N --shard K/N [--threads N]\n"
    "       corvane ... --sweep GRID --sweep-days N --merge SHARD.csv... [--refine ...]\n"
    "       corvane --replay HISTORY --scenario FILE... --scenario-days N\n"
    "               [--observed FILE --sweep GRID --sweep-days N --refine ...]\n"
    "       corvane --help | --version\n"
    "Without options the window opens.\n"
    "  --replay HISTORY  replay a parameter history file (as \"导入参数\" does) on the model\n"
    "  --export FILE|-   write the data table (as \"导出\" does; CSV when FILE ends in .csv);\n"
    "                    - writes it to standard output; without --export it goes there too\n"
    "  --columns LIST    the series, comma-separated, of S, E, I, I', R, H, D\n"
    "                    (default E,I',H,D: the window's columns after a replay)\n"
    "  --observed FILE   an observed data file (as \"导入\" reads it): prints the error report\n"
    "                    of \"计算误差\" for the replayed run instead of the table\n"
    "  --map LIST        the columns of a published table (a CSV or TSV with a header row):\n"
    "                    date=COLUMN,confirmed=COLUMN,cured=COLUMN,deaths=COLUMN, each count\n"
    "                    column followed by :daily where it holds daily counts; confirmed\n"
    "                    is needed, a series left out is zeros\n"
    "  --key COLUMN=VALUE  with --map: only the rows whose COLUMN holds VALUE (one region)\n"
    "  --fill            with --map: fill missing days and empty cells with the last value\n"
    "  --weights LIST    the weights of confirmed, cured, deaths, the derivative term and\n"
    "                    positive errors (default 1,1,1,0,1)\n"
    "  --days N          the report's last N days (default 5)\n"
    "  --sweep GRID      with --observed: a fit grid from the replayed run's last day, GRID such\n"
    "                    as \"λ=0.1:0.5x20,γ=0.02:0.2x20\" (lambda, sigma, gamma, beta, k1 also);\n"
    "                    prints every scored point and the optimum as applied (three decimals)\n"
    "                    with its error, as CSV\n"
    "  --sweep-days N    the days of each grid point (1 to 1000000000)\n"
    "  --holdout K       fit on all but the last K observed days, then score the optimum's\n"
    "                    forecast of those K days: held_out,KIND,K,ERROR,RELATIVE\n"
    "  --threads N       score the grid on N threads (default: the machine's cores); the\n"
    "                    output is the same, byte for byte, as on one (taken and ignored\n"
    "                    with --merge, which scores no grid)\n"
    "  --shard K/N       score only the points whose index in grid order is K-1 modulo N, for\n"
    "                    one of N machines: prints a shard line and their records\n"
    "  --merge FILE...   the outputs of the N shards of this sweep (given with the same\n"
    "                    options), in any order: prints what one run prints\n"
    "  --refine          refine the optimum beyond the grid (as \"精细拟合\"), then print each\n"
    "                    rate's range (range,RATE,BEST,LOW,HIGH) and the forecast band\n"
    "                    (band,DAY,I' low,I' high,H low,H high,D low,D high)\n"
    "  --fit-start LOW:HIGH  with --refine: also fit the exposed and infective on the start\n"
    "                    day (E + I, persons) within the range: fitted,start,VALUE\n"
    "  --fit-size LOW:HIGH   with --refine: also fit the share of the population the\n"
    "                    outbreak reaches (the effective N), a range within 0:1:\n"
    "                    fitted,size,SHARE\n"
    "                    (both only when the replayed run ends on day 0)\n"
    "  --tolerance P     the ranges' and the band's tolerance in percent (default 10)\n"
    "  --likelihood LAW  score the daily new counts by a law instead of the weighted error:\n"
    "                    poisson, negative-binomial (its dispersion fitted too: fitted,\n"
    "                    dispersion,R), or weighted (the default); the grid, the optimum and\n"
    "                    the refined point then minimise -log L, the ranges are intervals at\n"
    "                    --level, the band a prediction band at it (and band_daily rows of\n"
    "                    the daily counts), and fit,LOGLIK,AIC,K follows the fitted point\n"
    "  --level P         the intervals' and the band's level in percent (default 95),\n"
    "                    with --refine and --likelihood (--tolerance is the weighted\n"
    "                    error's)\n"
    "  --band-days N     the band's days after the last observed day (default 30)\n"
    "                    Ctrl+C (or SIGTERM) ends a sweep at its next day with what was\n"
    "                    scored so far and their optimum, scored whole (a second Ctrl+C\n"
    "                    cuts that too)\n"
    "  --scenario FILE   a scenario: one measure a line, FROM TO RATE OP VALUE, such as\n"
    "                    \"10 20 λ * 0.5\" or \"30 - k1 = 10\" (TO - : to the run's end; RATE\n"
    "                    λ σ γ α μ k1 k2 k3 or lambda sigma gamma alpha mu; OP * or =; # a\n"
    "                    comment); repeatable, the first the baseline, each named by its\n"
    "                    file's base name; an empty file is the run without measures\n"
    "  --scenario-days N the days each scenario runs on from the replayed run's last day:\n"
    "                    prints scenario,NAME,PEAK_DAY,PEAK_I,INFECTED,DEATHS,END_DAY and\n"
    "                    averted,NAME,INFECTIONS,DEATHS,SHARE against the baseline (as the\n"
    "                    window's \"导出比较\" writes them; END_DAY by the window's default end\n"
    "                    conditions, none where they never hold); after --refine the\n"
    "                    scenarios run from the refined point, and each value is followed\n"
    "                    by its low and high over the band's points, the same points for\n"
    "                    every scenario\n"
    "  --help            this text\n"
    "  --version         the program's version\n"
    "Every option given takes effect, or the command is refused; a word that is no option\n"
    "is refused too (the toolkit's own options, such as -style NAME, open the window).\n"
    "Exit status: 0 done; 2 a bad option, file or range, a failed write, a replay that ended\n"
    "before the file's last day, or memory; 3 a sweep in which no point has an optimum;\n"
    "130 a sweep ended by Ctrl+C; 143 one ended by SIGTERM.\n";

namespace {

// Every option, in the order its needs and conflicts are checked.
const OptionRule option_rules[] = {
    {"--replay", "--replay needs a history file", nullptr},
    {"--export", "--export needs a file name or -", nullptr, "--observed",
     "%1 writes the data table, which --observed replaces by the error report or the sweep"},
    {"--columns", "--columns needs a list such as E,I',H,D", nullptr, "--observed",
     "%1 writes the data table, which --observed replaces by the error report or the sweep"},
    {"--observed", "--observed needs an observed data file", nullptr},
    {"--weights", "--weights needs five numbers such as 1,1,1,0,1", "--observed"},
    {"--days", "--days needs a number of days", "--observed", "--sweep",
     "%1 is the error report's, which --sweep replaces by the sweep"},
    {"--sweep", "--sweep needs a grid such as \"λ=0.1:0.5x20\"", nullptr},
    {"--sweep-days", "--sweep-days needs a number of days", "--sweep"},
    {"--refine", nullptr, "--sweep", "--shard",
     "%1 takes the whole grid: give it to --merge, not to a shard"},
    {"--tolerance", "--tolerance needs a percentage", "--refine"},
    {"--likelihood", "--likelihood needs a law: poisson, negative-binomial or weighted", "--sweep"},
    {"--level", "--level needs a percentage", "--refine"},
    {"--band-days", "--band-days needs a number of days", "--refine"},
    {"--threads", "--threads needs a number of threads", "--sweep"},
    {"--shard", "--shard needs K/N, such as 1/4", "--sweep"},
    {"--merge", "--merge needs the shards' output files", "--sweep", "--shard",
     "%1 reads the shards' outputs: it scores no shard itself"},
    {"--holdout", "--holdout needs a number of days", "--sweep"},
    {"--map", "--map needs a list such as date=date,confirmed=total_cases", "--observed"},
    {"--key", "--key needs COLUMN=VALUE, such as location=Chile", "--map"},
    {"--fill", nullptr, "--map"},
    {"--fit-start", "--fit-start needs a range such as 1:100", "--refine"},
    {"--fit-size", "--fit-size needs a range of shares such as 0.01:1", "--refine"},
    {"--scenario", "--scenario needs a scenario file", "--replay", "--export",
     "%1 prints the comparison of the scenarios, not the data table"},
    {"--scenario-days", "--scenario-days needs a number of days", "--scenario"},
    {"--help", nullptr, nullptr},
    {"--version", nullptr, nullptr},
};

// Compares the whole word with each name in the table. The pointer refers to the static table and
// stays valid for the whole run. Null means that the word is no option's exact name, which covers
// files, values and the joined form --days=7.
const OptionRule* rule_named(const QString& name) {
    for (const OptionRule& r : option_rules)
        if (name == QLatin1String(r.name)) return &r;
    return nullptr;
}

// --merge takes the words up to the next option: each becomes a value of its own, as the
// parser takes a repeated option. A word of one dash that is no option's value is refused.
std::optional<QStringList> spread_merge_files(const QStringList& args, QString* why) {
    // value(0) gives an empty string for an empty list, where an index would be out of range. The
    // program's name has to stay in front, because the parser skips the first entry.
    QStringList out = {args.value(0)};
    for (int i = 1; i < args.size(); ++i) {
        const QString& a = args[i];
        const OptionRule* rule = rule_named(a);
        // With --merge a.csv b.csv --refine this branch puts out --merge a.csv --merge b.csv
        // --refine. Only a word that begins with two dashes ends the list, so a file named -x.csv
        // is taken as a file and does not meet the one-dash test further down.
        if (a == "--merge") {
            // At least one file has to follow. Without this check the loop below would put out
            // nothing for a bare --merge, and the option would vanish without a word.
            if (i + 1 >= args.size() || args[i + 1].startsWith("--")) {
                *why = rule->missing;
                return std::nullopt;
            }
            while (i + 1 < args.size() && !args[i + 1].startsWith("--")) out << a << args[++i];
            continue;
        }
        // To the parser -- means that all later words are positional, so options after it would no
        // longer be read as options.
        if (a == "--") {
            *why = QString("unknown option --");
            return std::nullopt;
        }
        // The message puts one more dash in front: -days is answered with the suggestion --days. A
        // lone - is let through by the size test; the parser counts it as positional, and
        // read_options refuses it there.
        if (!a.startsWith("--") && a.startsWith('-') && a.size() > 1) {
            *why = QString("%1 is not an option; options begin with -- (-%1)").arg(a);
            return std::nullopt;
        }
        out << a;
        // The value travels with its option unexamined, so the - of --export - or a value such as
        // -5 is not mistaken for an option of one dash. A flag has no missing text and takes
        // nothing along. Nor does --days=7, which matches no rule and carries its value in the
        // same word, for the parser to split.
        if (rule && rule->missing && i + 1 < args.size()) out << args[++i];
    }
    return out;
}

// The parser's own fault in the table's words: the first unknown option or the missing value.
QString parse_fault(const QCommandLineParser& parser) {
    // The parser gives unknown names without their dashes, so the message puts them back.
    if (!parser.unknownOptionNames().isEmpty())
        return QString("unknown option --%1").arg(parser.unknownOptionNames().first());
    // Finds the option by its quoted name in the parser's own message. The quotes matter: without
    // them --sweep, which stands earlier in the table, would also match a message about
    // '--sweep-days' and ask for a grid. Flags are passed over, as they have no text for a missing
    // value.
    for (const OptionRule& r : option_rules)
        if (r.missing && parser.errorText().contains(QString("'%1'").arg(r.name))) return r.missing;
    // Left for faults the table has no words for, such as a value given to a flag (--refine=1).
    return parser.errorText();
}

}  // namespace

// The refusals use the comma operator: refuse() prints and its 2 goes into status, then the empty
// optional is returned. status is written on a refusal alone, so its value means something only
// when nothing comes back.
std::optional<GivenOptions> read_options(const QStringList& args, int* status) {
    QString why;
    const auto spread = spread_merge_files(args, &why);
    if (!spread) return *status = refuse(why), std::nullopt;
    QCommandLineParser parser;
    for (const OptionRule& r : option_rules) {
        // Qt takes option names without their dashes, so + 2 steps over them; a name in the table
        // must therefore begin with exactly two.
        QCommandLineOption option(QString::fromLatin1(r.name + 2));
        // A value name is what tells the parser that the option takes a value; without one it is a
        // flag. The missing text thus decides how the option is parsed as well as what is said.
        if (r.missing) option.setValueName("VALUE");
        parser.addOption(option);
    }
    if (!parser.parse(*spread)) return *status = refuse(parse_fault(parser)), std::nullopt;
    // Words left over belong to no option, for instance the 7 in --refine 7.
    if (!parser.positionalArguments().isEmpty())
        return *status =
                   refuse(QString("%1 is not an option").arg(parser.positionalArguments()[0])),
               std::nullopt;
    GivenOptions given;
    // optionNames() lists a name once for each time it was given, so after the spreading --merge
    // stands here once per file. The map tells the first sight of an option from a repeat.
    for (const QString& name : parser.optionNames()) {
        const QString option = "--" + name;
        const bool merge = option == "--merge";
        // each scenario is a --scenario of its own
        const bool scenario = option == "--scenario";
        // A repeat is a fault but for --scenario, which may be given several times, and --merge,
        // whose repeats come from the spreading. That is why --merge is counted in args, as typed,
        // and not in the spread list: --merge a b counts 1 and passes, --merge a --merge b counts
        // 2 and is refused.
        if (given.values.contains(option) && (!merge || args.count("--merge") > 1) && !scenario)
            return *status = refuse(QString("%1 is given twice").arg(option)), std::nullopt;
        // values(name) gave all the files at the first sight of the option, so its repeats add
        // nothing.
        if (given.values.contains(option)) continue;
        const OptionRule* rule = rule_named(option);
        // rule is not null, since the parser accepts just the names in the table. A flag is stored
        // with an empty string so that has() finds it. Several files are joined by line breaks
        // into one value, while merge and scenarios keep them apart.
        given.values[option] = rule->missing ? parser.values(name).join('\n') : QString();
        if (merge) given.merge = parser.values(name);
        if (scenario) given.scenarios = parser.values(name);
    }
    // every option takes effect, or the command is refused
    for (const OptionRule& r : option_rules)
        if (r.needs && given.has(r.name) && !given.has(r.needs))
            return *status = refuse(QString("%1 takes effect only with %2").arg(r.name, r.needs)),
                   std::nullopt;
    // Conflicts come after needs, so a command with both faults hears of the missing option first.
    // Needs go one step a row, yet chains hold because each row is checked: --tolerance with
    // --refine but without --sweep fails on --refine's row. A conflicting pair stands in one row
    // only, so the message is the same whatever order the two were typed in.
    for (const OptionRule& r : option_rules)
        if (r.conflicts && given.has(r.name) && given.has(r.conflicts))
            return *status = refuse(QString(r.conflict).arg(r.name)), std::nullopt;
    // a value of nothing but blanks is none: it would run as if the option were not given
    for (const OptionRule& r : option_rules)
        if (r.missing && r.name != QLatin1String("--merge") && given.has(r.name) &&
            given.value(r.name).trimmed().isEmpty())
            return *status = refuse(r.missing), std::nullopt;
    // The check above sees the scenario files as one joined value, in which a blank name hides
    // behind a real one: "a.txt" and " " join to a text that is not blank. So each name is looked
    // at by itself.
    for (const QString& file : given.scenarios)
        if (file.trimmed().isEmpty())
            return *status = refuse("--scenario needs a scenario file"), std::nullopt;
    return given;
}
