#pragma once

#include <string>

#include "common/shortest_decimal.h"
#include "model/seir.h"

// The CSV of a sweep's scored points, no widgets, no window: a header, then a row a point,
// "KIND,λ,σ,γ,α,k1,error,severity" (KIND record, optimum or refined), every number in its
// shortest text, in plain characters.

extern const char* const csv_header;

// One row, written without allocating per number; the kind is a string literal (a writer keeps
// its text by where it lies).
void append_row(std::string& out, const char* kind, const Rates& r, double error, double severity);
// The same written at `at`, which has room for row_room characters; gives the row's end. The
// room: a kind of up to 16 characters, seven numbers with their commas, the line's end.
constexpr size_t row_room = 16 + 7 * (shortest_room + 1) + 1;
char* write_row(char* at, const char* kind, const Rates& r, double error, double severity);
