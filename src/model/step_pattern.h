#pragma once

#include <QString>

// A field of the current column may carry a step pattern behind its value ("9990.000 +0.2").
// The first character never counts as an operator, so a negative value keeps its sign.

// The field's new text: value with three decimals, and the pattern of text kept behind it.
QString pattern_set_text(const QString& text, double value);

// The text without its pattern; with several operators the last of + - * / decides.
QString pattern_remove_text(const QString& text);
