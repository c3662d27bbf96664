/*
 * One process-wide flag, off at first, decides at each call whether a text is looked up or
 * returned as written.
 */
#include "common/shown_text.h"

namespace {
bool english_on = false;
}  // namespace

void Shown::set_english(bool on) {
    english_on = on;
}

bool Shown::english() {
    return english_on;
}

QString Shown::text(const char* source) {
    return english_on ? tr(source) : QString::fromUtf8(source);
}

QString Shown::text(const QString& source) {
    return english_on ? tr(source.toUtf8().constData()) : source;
}
