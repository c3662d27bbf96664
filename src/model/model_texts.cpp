#include "model/model_texts.h"

#include "app/text_format.h"

namespace {
QString f3(double v) {
    return fmt_fixed(v, 3);
}
}  // namespace

QString reset_text(const ModelState& s) {
    return QStringLiteral("推演重置 Day:0  总人数:") + fmt_trunc(s.total_num) +
           QStringLiteral(" 易感人数:") + f3(s.sheep_num) + QStringLiteral(" 潜伏期人数:") +
           f3(s.dog_num) + QStringLiteral(" 感染人数:") + f3(s.wolf_num) +
           QStringLiteral(" 移除人数:") + f3(s.remove_num) + QStringLiteral(" (治愈人数;") +
           f3(s.lion_num) + QStringLiteral(" 死亡人数:") + f3(s.die_num) +
           QStringLiteral(") 返易感人数:") + f3(0);
}

QString day_text(const DayReport& r) {
    const Flows& f = r.flows;
    return QStringLiteral("Day:") + QString::number(r.day) + QStringLiteral(" - ") +
           QString::number(r.i) + QLatin1Char('/') + QString::number(r.n) +
           QStringLiteral(" 感染人数:") + f3(f.see) + QStringLiteral(" 发病人数:") + f3(f.hunt) +
           QStringLiteral(" 移除人数:") + f3(f.escape) + QStringLiteral("(复好人数:") +
           f3(f.escape_success) + QStringLiteral(" 死亡人数:") + f3(f.die) +
           QStringLiteral(") 返易感人数:") + f3(f.sheep_again);
}
