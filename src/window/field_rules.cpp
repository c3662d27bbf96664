/*
 * Moves the model's rates from the main window's fields and check boxes into state. A setter reads
 * its field, applies a rule where the rate has one, stores the result and rewrites the fields that
 * depend on it. Text that cannot be read gives a red message and leaves that rate in state as it
 * was. Two pairs of fields show one rate in two forms, so a change to either rewrites its partner.
 * Both setters of the cure rate end in its gain rule, because the gain's limit depends on that
 * rate.
 */
#include "common/shown_text.h"
#include "common/text_format.h"
#include "model/rate_rules.h"
#include "window/main_window.h"

namespace {
// QT_TRANSLATE_NOOP only marks the literal for translation, so this stays the source text and each
// use has to pass it through Shown::text.
const char* const not_a_number = QT_TRANSLATE_NOOP("MainWindow", "传播参数设置有误,请检查");
}

void MyMainWindow::see_rato_set() {
    const auto lambda = read_field(txt_see);
    if (!lambda) return info(Shown::text(not_a_number), "red");
    // Stored before the latent period is read, so a bad day field costs only the message and the
    // new rate still holds. A rate of 0.5 over 4 days reports 2.000.
    state.see_rato = *lambda;
    const auto latent_days = read_field(txt_hunt_day);
    if (!latent_days) return info(Shown::text(not_a_number), "red");
    // persons one carrier infects over the latent period
    info(Shown::text("该参数下，病毒携带者人均感染率为") + fmt_fixed(*lambda * *latent_days, 3));
}

void MyMainWindow::hunt_rato_set() {
    const auto written = read_field(txt_hunt);
    if (!written) return info(Shown::text(not_a_number), "red");
    const RuleResult sigma = sigma_rule(*written);
    if (sigma.reset) {
        info(Shown::text("发病率(σ)应大于0,已重置为0.25"), "red");
        txt_hunt->setText("0.25");
    }
    state.hunt_rato = sigma.value;
    // The reciprocal is taken of the rule's value, not of the written one: 0.25 shows as 4.000
    // days.
    txt_hunt_day->setText(fmt_fixed(1 / sigma.value, 3));
}

void MyMainWindow::hunt_rato_set2() {
    const auto written = read_field(txt_hunt_day);
    if (!written) return info(Shown::text(not_a_number), "red");
    const RuleResult days = latent_days_rule(*written);
    if (days.reset) {
        info(Shown::text("平均潜伏期应大于0天,已重置为4天"), "red");
        txt_hunt_day->setText(fmt_fixed(days.value, 2));
    }
    // State keeps the full quotient while the field gets three decimals: 3 days store 1/3 and show
    // 0.333.
    state.hunt_rato = 1 / days.value;
    txt_hunt->setText(fmt_fixed(state.hunt_rato, 3));
}

void MyMainWindow::escape_rato_set() {
    const auto gamma = read_field(txt_escape);
    if (!gamma) return info(Shown::text(not_a_number), "red");
    state.escape_rato = *gamma;
    // the suggested end delay is the mean time to removal
    if (*gamma > 1e-06) txt_end_delay->setText(fmt_trunc(1 / *gamma) + QLatin1Char(' '));
}

void MyMainWindow::escape_success_rato_set() {
    const auto written = read_field(txt_escape_success);
    if (!written) return info(Shown::text(not_a_number), "red");
    const RuleResult alpha = alpha_rule(*written);
    if (alpha.reset) {
        info(Shown::text("治/自愈率不能大于1,最大为1"));
        txt_escape_success->setText("1");
    }
    state.escape_success_rato = alpha.value;
    txt_unescape->setText(fmt_fixed(1 - alpha.value, 3));
    // The gain rule reads the cure rate from its field, so it runs after any reset text is in
    // place.
    escape_success_rato_k_set();
}

void MyMainWindow::unescape_rato_set() {
    const auto written = read_field(txt_unescape);
    if (!written) return info(Shown::text(not_a_number), "red");
    const RuleResult beta = beta_rule(*written);
    if (beta.reset) {
        info(Shown::text("死亡率为介于0到1之间的数"));
        txt_unescape->setText("0");
    }
    state.escape_success_rato = 1 - beta.value;
    // Both fields describe one stored rate, so a death rate of 0.3 stores 0.7 and shows 0.700
    // here. The gain rule below reads this text, so it must be written first.
    txt_escape_success->setText(fmt_fixed(state.escape_success_rato, 3));
    escape_success_rato_k_set();
}

void MyMainWindow::be_sheep_rato_set() {
    const auto mu = read_field(txt_sheep_again);
    if (!mu) return info(Shown::text(not_a_number), "red");
    state.be_sheep_rato = *mu;
}

void MyMainWindow::dog_bite_set() {
    state.is_dog_bite = chk_dog_bite->isChecked();
}

std::optional<double> MyMainWindow::shelf_rato_set() {
    txt_see_shelf->setReadOnly(!chk_shelf->isChecked());
    if (!chk_shelf->isChecked()) {
        // Switched off counts as a valid strength of 0; an empty result is kept for text that
        // cannot be read.
        state.shelf_rato = 0;
        return 0.0;
    }
    const auto k1 = read_field(txt_see_shelf);
    if (!k1) {
        info(Shown::text(not_a_number), "red");
        return std::nullopt;
    }
    state.shelf_rato = *k1;
    info_(Shown::text("隔离强度(k1)已更新"));
    return k1;
}

namespace {
struct GainRule {
    QCheckBox* box;
    QLineEdit* gain_field;
    QLineEdit* base_field;  // the rate the gain multiplies
    double* target;
    const char* cap_message;
};
}  // namespace

// A gain is 1 while switched off; switched on it may not lift its rate above 1.
static std::optional<double> apply_gain_rule(MyMainWindow& w, const GainRule& r) {
    r.gain_field->setReadOnly(!r.box->isChecked());
    if (!r.box->isChecked()) {
        *r.target = 1;
        return 1.0;
    }
    const auto written = read_decimal(r.gain_field->text());
    const auto base = read_decimal(r.base_field->text());
    // Both texts must be numbers, since the limit depends on the base: at a base of 0.5, a gain of
    // 2 already brings the rate to 1. Without a result the target keeps its old gain.
    const auto gain = written && base ? gain_rule(true, *written, *base) : std::nullopt;
    if (!gain) {
        w.info(Shown::text(not_a_number), "red");
        return std::nullopt;
    }
    // This is advice only: the gain is still stored.
    if (gain->below_one) w.info(Shown::text("推荐该参数大于1"), "red");
    if (gain->capped) {
        w.info(Shown::text(r.cap_message));
        r.gain_field->setText(fmt_fixed(gain->value, 3));
    }
    *r.target = gain->value;
    return gain->value;
}

std::optional<double> MyMainWindow::escape_rato_k_set() {
    return apply_gain_rule(
        *this, {chk_help_escape, txt_escape_ga, txt_escape, &state.escape_rato_k,
                QT_TRANSLATE_NOOP("MainWindow",
                                  "加强不能使得移除率大于1,如果考虑大于1,"
                                  "如潜伏期内也能一定程度处理,请减小潜伏期,现为最大值")});
}

std::optional<double> MyMainWindow::escape_success_rato_k_set() {
    return apply_gain_rule(*this,
                           {chk_help_escape_success, txt_escape_success_ga, txt_escape_success,
                            &state.escape_success_rato_k,
                            QT_TRANSLATE_NOOP("MainWindow", "治愈率增益不能使之大于1,现为最大值")});
}

// Checks the text and reports it, but stores nothing in state.
void MyMainWindow::sim_day_set() {
    if (!read_field(txt_sim_day)) info(Shown::text("推演天数应为整数"), "red");
}
