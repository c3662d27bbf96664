/*
 * Finds the day an outbreak ends by running one peak-based search for each condition switched on
 * and combining the hits. Daily increases are first derived from the cumulative series; then each
 * series is searched with its own threshold and number of days. The latest hit becomes the end,
 * the delay may move it, and the flags in the result tell whether that day counts.
 */
#include "model/end_rule.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "common/text_format.h"

qint64 end_delay_days(const QString& text) {
    const auto v = read_decimal(text);
    if (!v) return 0;
    const double t = std::trunc(*v);
    const double limit = double(std::numeric_limits<int>::max());
    // Held within plus or minus the largest int, so adding it to a day cannot overflow qint64.
    return qint64(std::max(-limit, std::min(limit, t)));
}

EndDay end_day(const EndRule& rule, const QVector<double>& cumulative,
               const QVector<double>& infective, const QVector<double>& exposed) {
    EndDay out;
    // the increases: value k is the increase from day k to day k + 1
    std::vector<double> increases(size_t(std::max(0, cumulative.size() - 1)));
    for (size_t i = 0; i < increases.size(); ++i)
        increases[i] = cumulative[int(i) + 1] - cumulative[int(i)];
    struct Condition {
        bool on;
        ValueDays vd;
        const double* values;
        int n;
        int day_offset;  // a hit at position p is day p + offset: increase k leads to day k + 1
    };
    const Condition conditions[] = {
        {rule.increase_on, rule.increase, increases.data(), int(increases.size()), 1},
        {rule.infective_on, rule.infective, infective.constData(), infective.size(), 0},
        {rule.exposed_on, rule.exposed, exposed.constData(), exposed.size(), 0}};
    bool met = false, missing = false;
    qint64 end = -1;
    for (int k = 0; k < 3; ++k) {
        const Condition& c = conditions[k];
        if (!c.on) continue;
        const Found found = first_at_most(c.values, c.n, c.vd.days, c.vd.threshold);
        if (found.position < 0) {
            missing = true;
            continue;
        }
        met = true;
        out.found[k] = found.position;
        out.found_day[k] = found.position + c.day_offset;
        out.found_value[k] = found.value;
        end = std::max(out.found_day[k], end);
    }
    const qint64 days = cumulative.size();
    if (met && rule.delay_on) {
        end += rule.delay;
        if (end >= days || end < 1) {
            // With 100 days, an end of 90 and a delay of 20 give 110, so the day becomes 99; a sum
            // of exactly 0 stays 0.
            if (end != 0) end = days - 1;
            met = false;
            out.overrun = true;
        }
    }
    out.met = met && !missing;
    // Filled even when a condition is missing: it is then based on the conditions that were met,
    // so read met first.
    out.day = end;
    return out;
}
