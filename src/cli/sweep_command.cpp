#include "cli/sweep_command.h"

#include <unistd.h>

#include <QElapsedTimer>
#include <atomic>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <memory>
#include <thread>
#include <tuple>

#include "cli/output.h"
#include "cli/scenario_command.h"
#include "common/random_source.h"
#include "common/text_format.h"
#include "files/shard_file.h"
#include "files/sweep_records.h"
#include "sweep/fit_session.h"
#include "sweep/fit_uncertainty.h"
#include "sweep/refine.h"

namespace {

// the signal that ends a sweep (Ctrl+C's SIGINT, or SIGTERM), 0 while none came
// an atomic, not a volatile: the threads that score read it while the handler runs on another
std::atomic<int> interrupted{0};
// a signal after that one: it also cuts the scoring of the best point the first one left
std::atomic<int> interrupted_again{0};
static_assert(std::atomic<int>::is_always_lock_free, "set from a signal handler");
extern "C" void on_interrupt(int signal) {
    if (interrupted.exchange(signal) != 0) interrupted_again = signal;
}

// Ctrl+C, SIGTERM and a hang-up (the terminal closed) end the sweep with what was scored; one
// that the caller ignores (a script's background job) stays ignored.
void catch_ending_signals() {
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        struct sigaction was {};
        if (::sigaction(signal, nullptr, &was) == 0 && was.sa_handler == SIG_IGN) continue;
        struct sigaction on {};
        on.sa_handler = on_interrupt;
        sigemptyset(&on.sa_mask);
        on.sa_flags = SA_RESTART;
        ::sigaction(signal, &on, nullptr);
    }
}

// "λ=0.1:0.5x20,γ=0.02:0.2x20": a rate, its range and its count per row.
std::optional<std::vector<FitRow>> parse_sweep(const QString& grid, QString* why) {
    std::vector<FitRow> rows;
    for (const QString& piece : grid.split(',')) {
        const int eq = piece.indexOf('='), x = piece.lastIndexOf('x');
        if (eq < 0 || x < eq) {
            *why = QString("%1 is not NAME=FROM:TOxCOUNT").arg(quoted(piece));
            return std::nullopt;
        }
        const QString name = piece.left(eq).trimmed();
        const SweptRate* rate = swept_rate_named(name);
        if (!rate) {
            QStringList known;
            for (const SweptRate& r : swept_rates())
                known << QString("%1 (%2)").arg(QString::fromUtf8(r.symbol), r.word);
            *why = QString("%1 is not one of %2").arg(quoted(name), known.join(", "));
            return std::nullopt;
        }
        FitRow row;
        // a count of 0 is an empty grid, as in the window
        const FitCheck c =
            read_fit_row(rate, piece.mid(eq + 1, x - eq - 1), piece.mid(x + 1), 0, &row);
        if (c.fault == FitFault::too_many_values) {
            *why = QString("%1: too many values (at most %2 a row)")
                       .arg(quoted(piece))
                       .arg(qint64(fit_limits::values_a_row));
            return std::nullopt;
        }
        if (!c.ok()) {
            *why = QString("%1: the range or the count is not a number").arg(quoted(piece));
            return std::nullopt;
        }
        rows.push_back(row);
    }
    return rows;
}

// How the grid is scored: on how many threads, which shard of it.
struct ScanPlan {
    int threads = 1;
    Shard shard;
    bool part = false;  // a shard, not the whole grid
};

// The threads and the shard asked for; nothing, and the fault said, when either is no such.
std::optional<ScanPlan> scan_plan(const SweepOptions& o, int* status) {
    ScanPlan plan;
    plan.threads = int(std::max(1u, std::thread::hardware_concurrency()));
    if (!o.threads.isEmpty()) {
        const auto t = read_whole_number(o.threads);
        if (!t || *t < 1 || *t > 1024)
            return *status = fail(QString("--threads: %1 is not a number of threads from 1 to 1024")
                                      .arg(quoted(o.threads))),
                   std::nullopt;
        plan.threads = int(*t);
    }
    if (!o.shard.isEmpty()) {
        const auto sh = parse_shard(o.shard);
        if (!sh)
            return *status = fail(QString("--shard: %1 is not K/N with 1 <= K <= N <= 1000000")
                                      .arg(quoted(o.shard))),
                   std::nullopt;
        plan.shard = *sh;
        plan.part = true;
    }
    return plan;
}

// The settings of the fit: the grid, the days, tolerance and band, checked as the window
// checks its fields; nothing, and the fault said, when one is not good.
std::optional<FitSession> sweep_settings(const SweepOptions& o, const Weights& weights,
                                         int* status) {
    FitSession f;
    QString why;
    auto rows = parse_sweep(o.grid, &why);
    if (!rows) return *status = fail("--sweep: " + why), std::nullopt;
    f.rows = std::move(*rows);
    const auto days = read_decimal(o.days);
    if (!check_days(days).ok())
        return *status = fail(QString("--sweep-days: %1 is not a number of days from 1 to %2")
                                  .arg(quoted(o.days))
                                  .arg(qint64(fit_limits::days))),
               std::nullopt;
    f.days = int(std::trunc(*days));
    const auto tolerance = read_decimal(o.tolerance);
    if (!check_tolerance(tolerance).ok())
        return *status = fail(QString("--tolerance: %1 is not a percentage of at least 0")
                                  .arg(quoted(o.tolerance))),
               std::nullopt;
    f.tolerance = *tolerance;
    const auto band_days = read_decimal(o.band_days);
    if (!check_band_days(band_days).ok())
        return *status = fail(QString("--band-days: %1 is not a number of days from 0 to %2")
                                  .arg(quoted(o.band_days))
                                  .arg(qint64(fit_limits::band_days))),
               std::nullopt;
    f.band_days = int(std::trunc(*band_days));
    f.weights = weights;
    const QString law = o.likelihood.trimmed();
    if (law == "poisson")
        f.model = ErrorModel::poisson;
    else if (law == "negative-binomial")
        f.model = ErrorModel::negative_binomial;
    else if (law != "weighted")
        return *status = fail(QString("--likelihood: %1 is not poisson, negative-binomial or "
                                      "weighted")
                                  .arg(quoted(o.likelihood))),
               std::nullopt;
    // every option takes effect: a level is a law's, a tolerance the weighted error's
    if (o.level_given && f.model == ErrorModel::weighted)
        return *status = fail(
                   "--level takes effect only with --likelihood poisson or "
                   "negative-binomial (the weighted error's ranges reach --tolerance)"),
               std::nullopt;
    if (o.tolerance_given && f.model != ErrorModel::weighted)
        return *status = fail(
                   "--tolerance is the weighted error's; under --likelihood the "
                   "intervals are at --level"),
               std::nullopt;
    const auto level = read_decimal(o.level);
    if (!check_level(level).ok())
        return *status = fail(QString("--level: %1 is not a percentage above 0 and below 100")
                                  .arg(quoted(o.level))),
               std::nullopt;
    f.level = *level;
    return f;
}

// The fit's start from the replayed run, the days held out and the parts of the start the
// refinement frees; false, and the fault said, when they cannot be.
bool sweep_start(const Replay& r, const SweepOptions& o, FitSession& f,
                 std::vector<FitVariable>* parts, int* status) {
    const ModelState& s = r.state;
    if (o.refine)
        if (const FitCheck c = check_refinable(f.rows); !c.ok())
            return *status =
                       fail(QString("--refine: %1 is swept but cannot be refined (the "
                                    "window applies no optimum of it)")
                                .arg(QString::fromUtf8(f.rows[c.item].variable.rate->symbol))),
                   false;
    if (s.day_cnt + 1 > s.con_num_list.size())
        return *status = fail("the replayed run is past the observed data: nothing to fit"), false;
    const auto holdout = read_whole_number(o.holdout);
    const FitCheck h =
        check_holdout(holdout ? std::optional<double>(double(*holdout)) : std::nullopt, s.day_cnt,
                      s.con_num_list.size());
    if (h.fault == FitFault::holdout)
        return *status = fail(QString("--holdout: %1 is not a number of days of at least 0")
                                  .arg(quoted(o.holdout))),
               false;
    if (!h.ok())
        return *status = fail(QString("--holdout: with %1 days held out no observed day after the "
                                      "replayed run's last day is left to fit")
                                  .arg(*holdout)),
               false;
    f.holdout = *holdout;
    for (const auto& [option, text, part] :
         {std::tuple{"--fit-start", o.fit_start, StartPart::seeded},
          std::tuple{"--fit-size", o.fit_size, StartPart::reached}}) {
        if (text.isEmpty()) continue;
        FitVariable v;
        const double start_persons = persons(s.compartments());
        const FitCheck c =
            read_start_part(part, text, s.day_cnt, start_persons, int(parts->size()), &v);
        if (c.fault == FitFault::part_holds_nothing) {
            const QString nothing =
                QString("%1: %2 leaves nothing to fit: ").arg(option, quoted(text));
            return *status = fail(nothing + (part == StartPart::reached
                                                 ? QString("the effective N is fitted to four "
                                                           "significant figures and must reach "
                                                           "one person of %1")
                                                       .arg(start_persons, 0, 'g', 15)
                                                 : QString("the start is fitted in steps of %1 "
                                                           "persons")
                                                       .arg(start_part_step))),
                   false;
        }
        if (c.fault == FitFault::part_range)
            return *status =
                       fail(QString(part == StartPart::reached
                                        ? "%1: %2 is not a range LOW:HIGH of shares from 0 to 1"
                                        : "%1: %2 is not a range LOW:HIGH of persons from 0")
                                .arg(option, quoted(text))),
                   false;
        if (!c.ok())
            return *status = fail(QString("%1: the replayed run ends on day %2; the start can be "
                                          "fitted only from day 0")
                                      .arg(option)
                                      .arg(s.day_cnt)),
                   false;
        parts->push_back(v);
    }
    f.start = s.compartments();
    f.rates = s.rates();
    // the gains as the replay left them: a gain of 1 is one switched off
    f.gains = {s.escape_rato_k != 1, s.escape_rato_k, s.escape_success_rato_k != 1,
               s.escape_success_rato_k};
    f.start_day = s.day_cnt;
    f.confirmed = s.con_num_list;
    f.cured = s.cure_num_list;
    f.deaths = s.death_num_list;
    return true;
}

// The records written as they are scored, a piece at a time, so a long grid holds none of
// them; the progress on standard error; the best point so far.
struct SweepOutput {
    std::string out = csv_header;
    bool written = true;
    qint64 points = 0;  // of the shard
    qint64 done = 0;
    double best_error = 4294967296.0;
    long long best_index = -1;
    std::vector<double> errors;  // in grid order, for the refinement's starts, when kept
    bool keep_errors = false;
    QString cut;  // what a signal after the grid left out, when one came
    // the scenarios to run after the band, and the run they go on from
    const ScenarioSet* scenarios = nullptr;
    const ModelState* replayed = nullptr;

    const bool terminal = isatty(STDERR_FILENO);
    QElapsedTimer since_progress, since_pipe_check;
    int decile = 0;

    void send(bool all) {
        if (!all && out.size() < 65536) return;
        written = written && write_bytes(out);
        if (!written) fail("standard output: the text could not be written whole");
        out.clear();
    }
    // Text for the output, kept until there is a piece's worth to write; a long text is
    // written as it stands, not copied.
    void add(std::string_view text) {
        if (out.size() + text.size() < 65536) {
            out.append(text);
            return;
        }
        send(true);
        if (!written) return;
        written = write_bytes(text);
        if (!written) fail("standard output: the text could not be written whole");
    }
    // The points scored and their records: false once the output failed.
    bool take(const ScoredPoints& points) {
        add(points.text);
        if (!written) return false;
        // what note() keeps of each point, kept of the batch at once: its best if below the
        // best so far, the errors, the progress
        const size_t least = points.least_below(best_error);
        if (least < points.count) {
            best_error = points.scores[least].error;
            best_index = points.index(least);
        }
        if (keep_errors)
            for (size_t i = 0; i < points.count; ++i) errors.push_back(points.scores[i].error);
        progress(qint64(points.count));
        // the clock is read after each batch too: long points come one or a few at a time
        look();
        return true;
    }
    // A record of the merged shards, its line in the output already.
    bool take(qint64 index, double error) {
        send(false);
        if (written) note(index, error);
        return written;
    }
    // What the output keeps of a point: its error, the best so far, the progress.
    void note(qint64 index, double error) {
        if (keep_errors) errors.push_back(error);
        if (error < best_error) {  // strictly smaller; an undefined error never wins
            best_error = error;
            best_index = index;
        }
        progress(1);
    }
    // `count` more points done: the clock is read at every 1024th, and elsewhere than on a
    // terminal a line is written at each tenth, with the count at which it was reached
    void progress(qint64 count) {
        const qint64 before = done;
        done += count;
        if (done / 1024 > before / 1024) look();
        if (terminal) return;
        const qint64 of = std::max<qint64>(1, points);
        while (10 * done >= (decile + 1) * of) {
            // the first count of the tenth (rounded up), or the first of these points
            const qint64 at = std::max(before + 1, ((decile + 1) * of + 9) / 10);
            decile = int(100 * at / of) / 10;
            std::fprintf(stderr, "sweep %d%% %lld/%lld\n", int(100 * at / of), at, points);
        }
    }
    // What the clock decides, read every 1024 points and after each batch of them: a reader
    // that went away (`| head`) ends the sweep now, not at its next full piece; on a terminal
    // the bar is redrawn at most ten times a second.
    void look() {
        if (since_pipe_check.elapsed() >= 100) {
            since_pipe_check.restart();
            if (output_reader_gone()) end_for_closed_output();
        }
        if (terminal && since_progress.elapsed() >= 100) {
            since_progress.restart();
            const int percent = int(100 * done / std::max<qint64>(1, points));
            const int filled = percent / 5;
            std::fprintf(stderr, "\rsweep [%s%s] %3d%% %lld/%lld",
                         QByteArray(filled, '#').constData(),
                         QByteArray(20 - filled, '.').constData(), percent, done, points);
        }
    }
};

// Every record, from the merged shards or scored here, into the output.
void scan(const FitProblem& p, const GridPoints& grid, const ScanPlan& plan, ShardMerge* merge,
          SweepOutput& o) {
    if (merge) {
        ShardRecord record;
        QString why;
        for (qint64 i = 0; i < grid.size() && o.written && !interrupted; ++i) {
            // the shards were read whole once before: a fault now is a file changed since
            if (!merge->next(&record, &why)) {
                o.send(true);
                o.written = false;
                fail("--merge: " + why);
                return;
            }
            o.out += record.line;
            o.out += '\n';
            o.take(i, record.error);
        }
        return;
    }
    // the records are written on the worker threads, as they are scored; after a signal the
    // points scored before it are all handed on, up to the first one it cut
    scan_grid(
        p, grid, plan.shard, plan.threads,
        [&](const ScoredPoints& points) { return o.take(points); },
        [](const Rates* rates, const FitScore* scores, int count, PointText* text) {
            // written in place, at the text's end
            char* at = text->room(size_t(count) * row_room);
            for (int i = 0; i < count; ++i)
                at = write_row(at, "record", rates[i], scores[i].error, scores[i].severity);
            text->written(at);
        });
}

// How a point forecasts the days held out, in the form of the window's report.
// Under a law its error is −log L of the days held out.
void held_out_row(std::string& out, const char* kind, const HeldOutScore& h, const FitProblem& p) {
    const double error = p.model == ErrorModel::weighted ? h.error : h.negative_log_likelihood;
    if (h.days > 0)
        out += QString("held_out,%1,%2,%3,%4\n")
                   .arg(kind)
                   .arg(h.days)
                   .arg(fmt_shortest(error), fmt_shortest(h.relative))
                   .toStdString();
}

// A variable's name in the rows.
QString variable_name(const FitVariable& v) {
    if (v.rate) return QString::fromUtf8(v.rate->symbol);
    if (v.dispersion) return QStringLiteral("dispersion");
    return v.part == StartPart::seeded ? QStringLiteral("start") : QStringLiteral("size");
}

// The band's rows: band,DAY,I' low,I' high,H low,H high,D low,D high (and the same of the
// daily counts, band_daily, under a law); false once the output failed.
bool print_band(const ForecastBand& band, SweepOutput& o) {
    const bool daily = band.level > 0;
    for (int d = 0; band.points > 0 && d < band.low[0].size(); ++d) {
        for (const bool of_days : {false, true}) {
            if (of_days && !daily) continue;
            QStringList cells = {of_days ? "band_daily" : "band",
                                 QString::number(band.start_day + d)};
            for (int k = 0; k < 3; ++k)
                cells << fmt_shortest(of_days ? band.daily_low[k][d] : band.low[k][d])
                      << fmt_shortest(of_days ? band.daily_high[k][d] : band.high[k][d]);
            append_text(o.out, cells.join(',') + '\n');
        }
        o.send(false);
        if (!o.written) return false;
    }
    return true;
}

// The ranges around the refined point and the band: of the points within the tolerance, or
// under a law the intervals and the prediction band at the level.
ForecastBand print_ranges_and_band(const FitSession& f, const FitProblem& p,
                                   const FitPoint& refined, const FitScore& score, SweepOutput& o) {
    // the ranges around the point as applied, as the window takes it from its record
    const std::vector<double> applied_values =
        values_in(record_of(refined.rates, score.error, score.severity), p, &refined.start,
                  &refined.dispersion);
    const FitUncertainty u = profile_ranges(
        p, applied_values, f.tolerance, [] { return !interrupted; }, f.level);
    if (interrupted) {
        o.cut =
            "ranges interrupted: the grid's optimum and the refined point are printed; no "
            "ranges or band";
        return {};
    }
    // an interval says its level
    const QString level = u.level > 0 ? "," + QString::number(u.level, 'g', 15) + "%" : QString();
    for (size_t k = 0; k < u.ranges.size(); ++k)
        append_text(o.out,
                    QString("range,%1,%2,%3,%4%5\n")
                        .arg(variable_name(p.variables[k]), fmt_shortest(u.ranges[k].best),
                             fmt_shortest(u.ranges[k].low), fmt_shortest(u.ranges[k].high), level));
    SeededRandom random;
    const ForecastBand band = p.model == ErrorModel::weighted
                                  ? forecast_band(p, u, f.band_span(), random)
                                  : prediction_band(p, applied_values, u, f.band_span(), random);
    if (interrupted) {
        o.cut =
            "band interrupted: the grid's optimum, the refined point and its ranges are "
            "printed; no band";
        return {};
    }
    if (!print_band(band, o)) return {};
    if (band.held_out_days > 0)
        append_text(o.out, QString("held_out_inside,refined,%1,%2\n")
                               .arg(band.held_out_days)
                               .arg(fmt_shortest(band.held_out_inside)));
    return band;
}

// Under a law: log L, AIC and the values fitted, of the point printed before.
void fit_row(std::string& out, const FitProblem& p, double error, int fitted) {
    if (p.model == ErrorModel::weighted) return;
    out += QString("fit,%1,%2,%3\n")
               .arg(fmt_shortest(-error), fmt_shortest(2 * fitted + 2 * error))
               .arg(fitted)
               .toStdString();
}

// The refinement from the grid's best and its other valleys, with the parts of the start
// freed beside the rates; 0, or the status of its failure.
int refine_and_print(FitSession f, const std::vector<FitVariable>& parts, const GridPoints& grid,
                     SweepOutput& o) {
    f.parts = parts;
    FitProblem p = f.problem();
    p.stop = &interrupted;
    const auto starts = f.refine_starts(p, o.errors, o.best_index, [&grid](qint64 index) {
        std::vector<double> v;
        grid.values_at(index, &v);
        return v;
    });
    const RefineResult rr = refine(p, starts, [](int, double) { return !interrupted; });
    if (!rr.failure.isEmpty()) {
        o.send(true);
        return fail("--refine: the optimiser failed: " + rr.failure);
    }
    const FitPoint refined = applied_point(p, rr.best);
    // a signal may have cut the refinement or the runs of its point: none of it is printed
    const HeldOutScore held_out = held_out_score(p, refined);
    if (interrupted) {
        o.cut =
            "refinement interrupted: the grid's optimum is printed; no refined point, ranges "
            "or band";
        return 0;
    }
    append_row(o.out, "refined", refined.rates, rr.score.error, rr.score.severity);
    for (const FitVariable& part : parts)
        o.out += QString("fitted,%1,%2\n")
                     .arg(part.part == StartPart::seeded ? "start" : "size",
                          fmt_shortest(part_value(p, refined.start, part.part)))
                     .toStdString();
    if (p.model == ErrorModel::negative_binomial)
        o.out +=
            QString("fitted,dispersion,%1\n").arg(fmt_shortest(refined.dispersion)).toStdString();
    fit_row(o.out, p, rr.score.error, fitted_values(p));
    held_out_row(o.out, "refined", held_out, p);
    const ForecastBand band = print_ranges_and_band(f, p, refined, rr.score, o);
    if (!o.scenarios || !o.cut.isEmpty() || !o.written) return 0;
    // the scenarios run on from the refined point: its start on the start day, its rates
    ModelState from = *o.replayed;
    from.set_compartments(refined.start);
    from.set_rates(refined.rates);
    if (from.day_cnt == 0) from.seed_series();
    if (const int failed = scenario_rows(*o.scenarios, from, &band, o.out)) {
        o.send(true);
        return failed;
    }
    return 0;
}

// The grid's optimum as applied, scored whole, then the refinement when asked for.
int print_optimum(const FitSession& f, const std::vector<FitVariable>& parts,
                  const GridPoints& grid, bool refine_it, FitProblem& p, SweepOutput& o) {
    // the best point's own run is scored whole, though a signal ended the grid or comes now,
    // unless another signal comes
    p.stop = &interrupted_again;
    std::vector<double> best;
    grid.values_at(o.best_index, &best);
    // the point the window applies: three decimals through the fields
    const Rates applied = applied_rates(p, best);
    const FitScore s = score(p, applied);
    const HeldOutScore held_out = held_out_score(p, {p.start, applied});
    const auto cut_after_points = [&o](const char* what) {
        o.cut = QString(what).arg(o.done).arg(o.points);
        return 0;
    };
    if (interrupted_again)
        return cut_after_points(
            "interrupted twice after %1 of %2 points: the grid's optimum was not scored whole "
            "and is not printed");
    append_row(o.out, "optimum", applied, s.error, s.severity);
    // the grid's values fitted: its rows (the dispersion held)
    if (!refine_it) fit_row(o.out, p, s.error, int(f.rows.size()));
    held_out_row(o.out, "optimum", held_out, p);
    if (!refine_it) return 0;
    if (interrupted)
        return cut_after_points(
            "interrupted after %1 of %2 points; the best so far is printed; no refined point, "
            "ranges or band");
    return refine_and_print(f, parts, grid, o);
}

// The exit status of a sweep whose output is all written.
int sweep_status(const SweepOutput& o, bool part) {
    if (o.best_index < 0 && !interrupted && !part) {
        fail(QString("no optimum: none of the %1 points scored has an error below 4294967296 "
                     "(a run that ends early has none)")
                 .arg(o.done));
        return 3;
    }
    if (interrupted) {
        fail(!o.cut.isEmpty() ? o.cut
                              : QString("interrupted after %1 of %2 points; the best so far is "
                                        "printed")
                                    .arg(o.done)
                                    .arg(o.points));
        return 128 + interrupted.load();  // 130 for SIGINT, 143 for SIGTERM, 129 for SIGHUP
    }
    return 0;
}

}  // namespace

int run_sweep(const Replay& r, const SweepOptions& o, const Weights& weights) {
    int status = 0;
    auto session = sweep_settings(o, weights, &status);
    if (!session) return status;
    const auto plan = scan_plan(o, &status);
    if (!plan) return status;
    std::vector<FitVariable> parts;
    if (!sweep_start(r, o, *session, &parts, &status)) return status;
    // the grid is scored on the rates alone; the parts of the start join the refinement
    FitProblem p = session->problem();
    p.stop = &interrupted;  // the day loop sees Ctrl+C: a long point ends at its next day
    const GridPoints grid = session->grid();
    if (const FitCheck c = check_grid(session->rows); !c.ok())
        return fail(QString("--sweep: the grid has %1 points, at most %2")
                        .arg(c.points, 0, 'g', 6)
                        .arg(qint64(fit_limits::points)));
    const std::string fingerprint = fit_fingerprint(p, grid);
    std::unique_ptr<ShardMerge> merge;
    if (!o.merge.isEmpty()) {
        QString why;
        // a record holds the rates of its grid point, as this grid gives them
        const auto record_start = [&p, &grid](qint64 index) {
            std::vector<double> values;
            grid.values_at(index, &values);
            std::string row;
            append_row(row, "record", rates_with(p, values), 0, 0);
            return row.substr(0, row.rfind(',', row.rfind(',') - 1) + 1);
        };
        // read through once before a record is printed, so a fault prints none, then again
        // for the records: what is held is a line a shard, never the records
        if (!check_shards(o.merge, fingerprint, grid.size(), record_start, &why))
            return fail("--merge: " + why);
        merge = std::make_unique<ShardMerge>(fingerprint, grid.size(), record_start);
        if (!merge->open(o.merge, &why)) return fail("--merge: " + why);
    }
    catch_ending_signals();
    SweepOutput out;
    out.scenarios = o.scenarios;
    out.replayed = &r.state;
    out.since_progress.start();
    out.since_pipe_check.start();
    out.points = plan->shard.size(grid.size());
    out.keep_errors = o.refine && grid.size() <= (qint64(1) << 26);
    if (plan->part) out.out += shard_line(plan->shard, fingerprint);
    // the header at once: a reader that wants no more than it goes away before the points
    out.send(true);
    scan(p, grid, *plan, merge.get(), out);
    if (!out.written) return 2;
    if (out.terminal) std::fputs("\r\033[K", stderr);
    if (out.best_index >= 0 && !plan->part)
        if (const int failed = print_optimum(*session, parts, grid, o.refine, p, out))
            return failed;
    out.send(true);
    if (!out.written) return 2;
    return sweep_status(out, plan->part);
}
