/*
 * Turns the state's flat fields into the Compartments and Rates structs and back, and keeps its
 * daily series at one common length. A day goes in by setting the compartments first and then
 * calling record_day(), which appends the fields as they stand. Seeding, cutting and checking go
 * through value_series() and rate_series(), whose fixed order lets them be paired with arrays by
 * index. Seeding and cutting move the revision, while appending a day does not.
 */
#include "model/model_state.h"

#include <algorithm>
#include <cmath>
#include <vector>

Compartments ModelState::compartments() const {
    return {sheep_num, dog_num, wolf_num, lion_num, die_num};
}

void ModelState::set_compartments(const Compartments& c) {
    sheep_num = c.S;
    dog_num = c.E;
    wolf_num = c.I;
    lion_num = c.H;
    die_num = c.D;
    remove_num = c.D + c.H;
}

Rates ModelState::rates() const {
    Rates r;
    r.lambda = see_rato;
    r.k1 = shelf_rato;
    r.sigma = hunt_rato;
    r.gamma = escape_rato;
    r.alpha = escape_success_rato;
    r.mu = be_sheep_rato;
    r.dog_bite = is_dog_bite;
    r.k2 = escape_rato_k;
    r.k3 = escape_success_rato_k;
    return r;
}

void ModelState::set_rates(const Rates& r) {
    see_rato = r.lambda;
    shelf_rato = r.k1;
    hunt_rato = r.sigma;
    escape_rato = r.gamma;
    escape_success_rato = r.alpha;
    be_sheep_rato = r.mu;
    is_dog_bite = r.dog_bite;
    escape_rato_k = r.k2;
    escape_success_rato_k = r.k3;
}

// The order is S, E, I, I', H, D, R. seed_series() pairs its values with it by position, so a
// series moved here must move there too.
std::array<QVector<double>*, 7> ModelState::value_series() {
    return {&sheep_num_list, &dog_num_list, &wolf_num_list,  &wolf_num_list2,
            &lion_num_list,  &die_num_list, &remove_num_list};
}

std::array<const QVector<double>*, 7> ModelState::value_series() const {
    // The non-const overload only takes addresses of members, so the cast writes nothing, and the
    // pointers become const again in the copy below.
    auto s = const_cast<ModelState*>(this)->value_series();
    std::array<const QVector<double>*, 7> out;
    for (size_t i = 0; i < s.size(); ++i) out[i] = s[i];
    return out;
}

std::array<RunLengthSeries*, 8> ModelState::rate_series() {
    return {&see_rato_list,      &shelf_rato_list,           &hunt_rato_list,
            &escape_rato_list,   &escape_success_rato_list,  &be_sheep_rato_list,
            &escape_rato_k_list, &escape_success_rato_k_list};
}

std::array<const RunLengthSeries*, 8> ModelState::rate_series() const {
    auto s = const_cast<ModelState*>(this)->rate_series();
    std::array<const RunLengthSeries*, 8> out;
    for (size_t i = 0; i < s.size(); ++i) out[i] = s[i];
    return out;
}

// day_cnt and day_list are not touched here: the caller must have them at 0 and a single 0 for
// invariant_violation() to find the record whole.
void ModelState::seed_series() {
    const double values[7] = {sheep_num, dog_num, wolf_num,  cumulative_infected(),
                              lion_num,  die_num, remove_num};
    const double rates[8] = {see_rato,      shelf_rato,           hunt_rato,
                             escape_rato,   escape_success_rato,  be_sheep_rato,
                             escape_rato_k, escape_success_rato_k};
    auto series = value_series();
    // Braces make a list of one entry; in parentheses the number would be taken as the vector's
    // size.
    for (size_t i = 0; i < series.size(); ++i) *series[i] = QVector<double>{values[i]};
    auto rate = rate_series();
    for (size_t i = 0; i < rate.size(); ++i) *rate[i] = RunLengthSeries{rates[i]};
    ++revision;
}

void ModelState::record_day() {
    record_day(rates());
}

// An append that throws leaves some series one entry longer than others, which keep_whole_days()
// evens out.
void ModelState::record_day(const Rates& in_force) {
    sheep_num_list.append(sheep_num);
    wolf_num_list.append(wolf_num);
    wolf_num_list2.append(cumulative_infected());  // one order of sums everywhere
    dog_num_list.append(dog_num);
    lion_num_list.append(lion_num);
    die_num_list.append(die_num);
    remove_num_list.append(remove_num);
    see_rato_list.append(in_force.lambda);
    shelf_rato_list.append(in_force.k1);
    hunt_rato_list.append(in_force.sigma);
    escape_rato_list.append(in_force.gamma);
    escape_success_rato_list.append(in_force.alpha);
    be_sheep_rato_list.append(in_force.mu);
    escape_rato_k_list.append(in_force.k2);
    escape_success_rato_k_list.append(in_force.k3);
    // Raised before it is appended, so that each entry of day_list equals its index: with day_cnt
    // at 4 the lists hold 5 entries, and the new one at index 5 reads 5.
    ++day_cnt;
    day_list.append(day_cnt);
}

// A day outside the record reads as 0 for every rate, k2 and k3 included, since value() falls back
// to 0.
Rates ModelState::rates_of_day(int day) const {
    Rates r;
    r.lambda = see_rato_list.value(day);
    r.k1 = shelf_rato_list.value(day);
    r.sigma = hunt_rato_list.value(day);
    r.gamma = escape_rato_list.value(day);
    r.alpha = escape_success_rato_list.value(day);
    r.mu = be_sheep_rato_list.value(day);
    r.dog_bite = is_dog_bite;
    r.k2 = escape_rato_k_list.value(day);
    r.k3 = escape_success_rato_k_list.value(day);
    return r;
}

// Leaves day_cnt and the current values alone, so the caller has to bring them in line. A count
// above the present length would pad the series with zeros.
void ModelState::keep_days(int count) {
    day_list.resize(count);
    for (QVector<double>* s : value_series()) s->resize(count);
    for (RunLengthSeries* s : rate_series()) s->resize(count);
    ++revision;
}

void ModelState::keep_whole_days() {
    int days = day_list.size();
    for (const QVector<double>* s : value_series()) days = std::min(days, int(s->size()));
    for (const RunLengthSeries* s : rate_series()) days = std::min(days, s->size());
    keep_days(days);
    day_cnt = days - 1;
    // With no day left day_cnt is -1, which still agrees with lists of length 0, and last() must
    // not be called on an empty list.
    if (days == 0) return;
    sheep_num = sheep_num_list.last();
    dog_num = dog_num_list.last();
    wolf_num = wolf_num_list.last();
    lion_num = lion_num_list.last();
    die_num = die_num_list.last();
    remove_num = removed();
}

namespace {
// values a rate made infinite or undefined still have to agree with each other
bool same(double a, double b) {
    // Equality is exact, without a tolerance; NaN needs its own test because it does not equal
    // itself.
    return a == b || (std::isnan(a) && std::isnan(b));
}

}  // namespace

// The lengths are checked before the daily sums, because the loop over the days indexes the series
// without testing their bounds.
QString invariant_violation(const ModelState& s) {
    const int n = s.day_cnt + 1;
    if (s.day_list.size() != n)
        return QString("day_list has %1 entries, day_cnt is %2")
            .arg(s.day_list.size())
            .arg(s.day_cnt);
    for (int d = 0; d < n; ++d)
        if (s.day_list[d] != d) return QString("day_list[%1] is %2").arg(d).arg(s.day_list[d]);
    // every series of persons, then of rates, numbered in that order
    std::vector<int> sizes;
    for (const QVector<double>* series : s.value_series()) sizes.push_back(series->size());
    for (const RunLengthSeries* series : s.rate_series()) sizes.push_back(series->size());
    // The number k in the message runs from 0 to 6 for persons and from 7 to 14 for rates, so
    // series 7 is λ.
    for (size_t k = 0; k < sizes.size(); ++k)
        if (sizes[k] != n)
            return QString("series %1 has %2 entries, not %3").arg(k).arg(sizes[k]).arg(n);
    if (!same(s.remove_num, s.removed())) return "R is not H + D";
    for (int d = 0; d < n; ++d) {
        if (!same(s.remove_num_list[d], s.lion_num_list[d] + s.die_num_list[d]))
            return QString("R is not H + D on day %1").arg(d);
        // Added in the same order as cumulative_infected(), since the comparison is exact and
        // rounding depends on the order: (0.1 + 0.2) + 0.3 and 0.1 + (0.2 + 0.3) differ in the
        // last bit.
        const double cumulative = s.wolf_num_list[d] + s.lion_num_list[d] + s.die_num_list[d];
        if (!same(s.wolf_num_list2[d], cumulative))
            return QString("I' is not I + H + D on day %1").arg(d);
    }
    return {};
}
