#pragma once

#include <QStringView>
#include <optional>

// A field of the current column read while live editing: decimal numbers (digits with an
// optional point, each with an optional sign) joined by + - * /, with * and / binding tighter,
// equal ranks left to right, blanks ignored. An empty text, any other character, a division
// by zero or a result that is not finite give nothing.
std::optional<double> eval_field_expression(QStringView text);
