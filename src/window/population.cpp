#include "common/shown_text.h"
#include "common/text_format.h"
#include "model/field_expr.h"
#include "model/step_pattern.h"
#include "window/main_window.h"

double MyMainWindow::get_except_sum() {
    // in the I' display the I row already holds H and D
    QVector<QLineEdit*> parts = {txt_sheep, txt_dog, txt_wolf};
    if (true_wolf_num) parts << txt_lion << txt_die;
    double sum = 0;
    for (QLineEdit* field : parts) {
        const auto v = read_field(field);
        if (!v) {
            info(Shown::text("人数有误,请检查"), "red");
            return -1;
        }
        sum += *v;
    }
    return sum;
}

void MyMainWindow::sheep_num_set() {
    const double sum = get_except_sum();
    if (sum == -1) return info(Shown::text("数据有误"));
    txt_total->setText(fmt_shortest(sum));
}

void MyMainWindow::sheep_num_set2() {
    sheep_num_set();
}

// Keeps the typed total and lets txt_sheep absorb the difference. With a total of 1200, a sum of
// 1000 and 900 in txt_sheep, the field becomes 1100.
void MyMainWindow::total_num_set() {
    const auto total = read_field(txt_total);
    if (!total) return info(Shown::text("数据有误"), "red");
    const double sum = get_except_sum();
    if (sum == -1) return info(Shown::text("数据有误"));
    // the sum has just read txt_sheep successfully
    txt_sheep->setText(fmt_shortest(*read_field(txt_sheep) + (*total - sum)));
}

namespace {
QString wolf_button_text(bool cumulative, const QString& lang) {
    if (lang == "en") return cumulative ? "Infective`(I`)" : "Infective(I)";
    return cumulative ? "累积确感(I`)" : "确感人数(I)";
}
}  // namespace

void MyMainWindow::wolf_type_toggle() {
    // Patterns come off first, since the values below are read as plain decimals.
    for (QLineEdit* field : current_column()) pattern_remove(field);
    double v[6];
    QLineEdit* const read[6] = {txt_wolf, txt_lion, txt_die, txt_wolf_2, txt_lion_2, txt_die_2};
    // All six values are read before the mode flips, so an unreadable one leaves the mode and the
    // numbers as they were.
    for (int k = 0; k < 6; ++k) {
        const auto value = read_decimal(display_.field_text(read[k]));
        if (!value) return info(Shown::text("人数设置不正确"));
        v[k] = *value;
    }
    // Taken from the mode before the flip. I 30 with H 15 and D 5 becomes 50, and toggling back
    // gives 50 - 20 = 30.
    const double sign = true_wolf_num ? 1 : -1;  // to I' adds H and D, back to I takes them off
    true_wolf_num = !true_wolf_num;
    // The button names the form now shown, not the one a click would bring.
    btn_wolf_change->setText(wolf_button_text(!true_wolf_num, lang));
    info(true_wolf_num ? Shown::text("将显示确定的感染人数,不包含移除者R(治愈者H+死亡者D)")
                       : Shown::text("将显示累积的感染人数,包含了移除者R(治愈H+死亡D)"));
    txt_wolf->setText(fmt_fixed(v[0] + sign * (v[1] + v[2]), 3));
    display_.set_field_text(txt_wolf_2, fmt_fixed(v[3] + sign * (v[4] + v[5]), 3), false);
    auto_update();
}

void MyMainWindow::update_current_set() {
    const bool live = chk_update_current->isChecked();
    if (live) chk_normlized->setChecked(false);
    // The fields can be edited only while the live update is on.
    for (QLineEdit* field : current_column()) field->setReadOnly(!live);
}

void MyMainWindow::normlized_set() {
    if (chk_normlized->isChecked()) {
        // Normalizing starts from fields without patterns and turns the live update off.
        for (QLineEdit* field : current_column()) pattern_remove(field);
        chk_update_current->setChecked(false);
    }
    auto_update();
}

void MyMainWindow::pattern_set(QLineEdit* field, double value) {
    display_.set_field_text(field, pattern_set_text(display_.field_text(field), value), false);
}

void MyMainWindow::pattern_remove(QLineEdit* field) {
    display_.set_field_text(field, pattern_remove_text(display_.field_text(field)), false);
}

bool MyMainWindow::update_hum_par2() {
    QVector<std::pair<QLineEdit*, double*>> fields = {{txt_sheep_2, &state.sheep_num},
                                                      {txt_dog_2, &state.dog_num},
                                                      {txt_lion_2, &state.lion_num},
                                                      {txt_die_2, &state.die_num}};
    // in the I' display the field holds I + H + D and I keeps its value
    if (true_wolf_num) fields.append({txt_wolf_2, &state.wolf_num});
    // Values are stored one by one, in list order, and the first field that can't be evaluated
    // ends the loop with false.
    for (const auto& [field, target] : fields) {
        const auto v = eval_field_expression(display_.field_text(field));
        if (!v) return false;
        *target = *v;
    }
    return true;
}
