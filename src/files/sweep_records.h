#pragma once

#include <string>

#include "model/seir.h"

// The CSV of a sweep's scored points, no widgets, no window: a header, then a row a point,
// "KIND,λ,σ,γ,α,k1,error,severity" (KIND record, optimum or refined), every number in its
// shortest text, in plain characters.

extern const char* const csv_header;

// One row, written without allocating per number.
void append_row(std::string& out, const char* kind, const Rates& r, double error, double severity);
