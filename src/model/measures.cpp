/*
 * Reads interventions from table cells or a scenario text, checks them, and works out the rates
 * they give on a day. One table ties each rate to its spellings and its member, so reading and
 * applying share the same lookup. Text lines go through the same cell reader as table rows, and
 * reading stops at the first fault. The resulting list is applied in order over the rates in
 * force, and a small cache skips that work while its inputs stay the same.
 */
#include "model/measures.h"

#include <QRegularExpression>
#include <cmath>

#include "common/text_format.h"
#include "model/rate_rules.h"

namespace {

struct RateRow {
    MeasureRate rate;
    const char* symbol;
    const char* word;  // its name in Latin letters, or nothing
    double Rates::*member;
};

// A new MeasureRate needs a row here: row_of falls back to the first row, so a missing one would
// silently change lambda.
const RateRow rate_rows[] = {
    {MeasureRate::lambda, "λ", "lambda", &Rates::lambda},
    {MeasureRate::sigma, "σ", "sigma", &Rates::sigma},
    {MeasureRate::gamma, "γ", "gamma", &Rates::gamma},
    {MeasureRate::alpha, "α", "alpha", &Rates::alpha},
    {MeasureRate::mu, "μ", "mu", &Rates::mu},
    {MeasureRate::k1, "k1", nullptr, &Rates::k1},
    {MeasureRate::k2, "k2", nullptr, &Rates::k2},
    {MeasureRate::k3, "k3", nullptr, &Rates::k3},
};

const RateRow& row_of(MeasureRate r) {
    for (const RateRow& row : rate_rows)
        if (row.rate == r) return row;
    return rate_rows[0];
}

MeasureCheck fault(MeasureFault f, int line, const QString& detail) {
    return {f, line, detail};
}

}  // namespace

std::optional<MeasureRate> measure_rate_named(const QString& name) {
    const QString n = name.trimmed();
    for (const RateRow& row : rate_rows)
        if (n.compare(QString::fromUtf8(row.symbol), Qt::CaseInsensitive) == 0 ||
            (row.word && n.compare(QLatin1String(row.word), Qt::CaseInsensitive) == 0))
            return row.rate;
    return std::nullopt;
}

double& rate_in(Rates& r, MeasureRate rate) {
    return r.*row_of(rate).member;
}

double rate_in(const Rates& r, MeasureRate rate) {
    return r.*row_of(rate).member;
}

// Writes out only when every check passes; on a fault the caller's measure stays as it was.
MeasureCheck read_measure(const QString& from, const QString& to, const QString& rate,
                          const QString& change, int line, Measure* out) {
    Measure m;
    const auto first = read_whole_number(from);
    if (!first || *first < 1) return fault(MeasureFault::from_day, line, from.trimmed());
    m.from = *first;
    const QString last = to.trimmed();
    if (last.isEmpty() || last == "-") {
        m.to = -1;
    } else {
        const auto day = read_whole_number(last);
        if (!day) return fault(MeasureFault::to_day, line, last);
        // Also catches 0 and negative days, since from is at least 1; a negative to would
        // otherwise mean no end.
        if (*day < m.from) return fault(MeasureFault::to_before_from, line, last);
        m.to = *day;
    }
    const auto r = measure_rate_named(rate);
    if (!r) return fault(MeasureFault::rate, line, rate.trimmed());
    m.rate = *r;
    const QString c = change.trimmed();
    if (c.isEmpty()) return fault(MeasureFault::op, line, c);
    const QChar op = c[0];
    if (op == '*' || op == QChar(0x00D7) || op == 'x' || op == 'X')
        m.op = MeasureOp::times;
    else if (op == '=')
        m.op = MeasureOp::set;
    else
        return fault(MeasureFault::op, line, c);
    const auto value = read_decimal(c.mid(1));
    if (!value) return fault(MeasureFault::value, line, c.mid(1).trimmed());
    if (*value < 0) return fault(MeasureFault::negative, line, c.mid(1).trimmed());
    if (m.op == MeasureOp::set && m.rate == MeasureRate::alpha && *value > 1)
        return fault(MeasureFault::share, line, c.mid(1).trimmed());
    // the onset field takes no rate below 1e-7: it would put 0.25 in its place
    if (m.rate == MeasureRate::sigma && (m.op == MeasureOp::set ? *value < 1e-7 : *value == 0))
        return fault(MeasureFault::sigma, line, c.mid(1).trimmed());
    m.value = *value;
    *out = m;
    return {};
}

MeasureCheck read_measures_text(const QString& text, long long last_day,
                                std::vector<Measure>* out) {
    // Collected apart and moved out at the end, so a fault in a later line leaves the caller's
    // list untouched.
    std::vector<Measure> measures;
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    const QStringList lines = text.split('\n');
    for (int k = 0; k < lines.size(); ++k) {
        QString line = lines[k];
        const int hash = line.indexOf('#');
        if (hash >= 0) line.truncate(hash);
        line = line.trimmed();
        if (line.isEmpty()) continue;
        const QStringList f = line.split(blanks, Qt::SkipEmptyParts);
        if (f.size() != 5) return fault(MeasureFault::fields, k + 1, line);
        Measure m;
        // Joined to fit the cell form. The length check below must stay: the pieces *0.5 and 3
        // would join to *0.53 and read as a valid number.
        const MeasureCheck c = read_measure(f[0], f[1], f[2], f[3] + f[4], k + 1, &m);
        if (!c.ok()) return c;
        // the operator stands alone: "*0.5" in one piece is no such line
        if (f[3].size() != 1) return fault(MeasureFault::op, k + 1, f[3]);
        // Only the start is tested; a measure may end after the last day.
        if (last_day >= 0 && m.from > last_day) return fault(MeasureFault::past_run, k + 1, f[0]);
        measures.push_back(m);
    }
    *out = std::move(measures);
    return {};
}

Rates measured_rates(const Rates& in_force, const std::vector<Measure>& measures, long long day) {
    Rates r = in_force;
    bool changed = false;
    for (const Measure& m : measures) {
        if (!m.holds_on(day)) continue;
        double& rate = rate_in(r, m.rate);
        // Measures of one rate build on each other: 10 times 0.5 and then times 0.5 gives 2.5,
        // while a later set discards what came before.
        rate = m.op == MeasureOp::times ? rate * m.value : m.value;
        changed = true;
    }
    if (!changed) return r;
    // a gain over a rate of 0 changes nothing: it is switched off for the day
    if (r.gamma == 0) r.k2 = 1;
    if (r.alpha == 0) r.k3 = 1;
    // the day's rates as the fields would hold them, so that its row in the history replays it
    const auto through =
        rates_through_fields({r.lambda, r.sigma, r.gamma, r.alpha, r.mu, r.k1, r.k2, r.k3});
    if (!through) return in_force;  // no numbers: the measure cannot take effect
    Rates out = *through;
    // The eight values passed through the fields leave this one out, so it is carried over.
    out.dog_bite = in_force.dog_bite;
    return out;
}

namespace {
// Compares exactly, so the smallest difference leads to a new calculation.
bool same_rates(const Rates& a, const Rates& b) {
    return a.lambda == b.lambda && a.k1 == b.k1 && a.sigma == b.sigma && a.gamma == b.gamma &&
           a.alpha == b.alpha && a.mu == b.mu && a.dog_bite == b.dog_bite && a.k2 == b.k2 &&
           a.k3 == b.k3;
}
}  // namespace

// The first call always calculates, as known_ is still false. The result refers to out_, which a
// later call may overwrite, so copy it if it must last.
const Rates& MeasuredDays::on(const Rates& in_force, long long day) {
    bool same = known_ && same_rates(in_force, in_force_);
    holding_.resize(measures_.size());
    for (size_t k = 0; k < measures_.size(); ++k) {
        const char holds = measures_[k].holds_on(day);
        same = same && holding_[k] == holds;
        // Stored even once same is false, so the flags describe this day as a whole for the next
        // call.
        holding_[k] = holds;
    }
    if (!same) {
        in_force_ = in_force;
        out_ = measured_rates(in_force, measures_, day);
        known_ = true;
    }
    return out_;
}
