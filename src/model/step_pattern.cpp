/*
 * Edits the text of a field by looking for an operator from the second character on.
 */
#include "model/step_pattern.h"

#include "common/text_format.h"

namespace {
const QChar operators[] = {'+', '-', '*', '/'};
}

QString pattern_set_text(const QString& text, double value) {
    const QString tail = text.mid(1);
    // The order of the list decides, not the position: in "5 -1 +2" the plus is found first, and
    // "+2" alone is kept.
    for (QChar op : operators) {
        const int at = tail.indexOf(op);
        if (at >= 0) return fmt_fixed(value, 3) + QLatin1Char(' ') + tail.mid(at);
    }
    return fmt_fixed(value, 3);
}

QString pattern_remove_text(const QString& text) {
    const QString tail = text.mid(1);
    QString result = text;
    for (QChar op : operators) {
        const int at = tail.indexOf(op);
        // `at` counts from the second character, hence the 1: "9990.000 +0.2" has it at 8 and
        // leaves nine characters, the space included.
        if (at >= 0) result = text.left(1 + at);
    }
    return result;
}
