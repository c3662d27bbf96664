/*
 * Builds the status lines of a reset and of a simulated day; arguments fill the placeholders by
 * position, so text and arguments must be changed together.
 */
#include "model/model_texts.h"

#include "common/shown_text.h"
#include "common/text_format.h"

namespace {
QString f3(double v) {
    return fmt_fixed(v, 3);
}
}  // namespace

QString reset_text(const ModelState& s) {
    return Shown::text(
               "推演重置 Day:0  总人数:%1 易感人数:%2 潜伏期人数:%3 感染人数:%4 "
               "移除人数:%5 (治愈人数;%6 死亡人数:%7) 返易感人数:%8")
        .arg(fmt_trunc(s.total_num), f3(s.sheep_num), f3(s.dog_num), f3(s.wolf_num),
             f3(s.remove_num), f3(s.lion_num), f3(s.die_num), f3(0));
}

QString day_text(const DayReport& r) {
    const Flows& f = r.flows;
    // These figures are the day's flows between compartments, not the compartments' sizes as in
    // the reset text.
    return Shown::text(
               "Day:%1 - %2/%3 感染人数:%4 发病人数:%5 移除人数:%6(复好人数:%7 "
               "死亡人数:%8) 返易感人数:%9")
        .arg(QString::number(r.day), QString::number(r.i), QString::number(r.n), f3(f.see),
             f3(f.hunt), f3(f.escape), f3(f.escape_success), f3(f.die), f3(f.sheep_again));
}
