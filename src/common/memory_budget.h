#pragma once

#include <QtGlobal>

// What the process can still get: the smaller of the memory the system has available and what
// its address-space and data limits leave; -1 when neither can be read.
qint64 memory_available_bytes();

// Whether an address-space or data limit is set on the process.
bool memory_limited();

// How many more items of the given size fit in what the process can still get, keeping a
// reserve for the window; the largest count when nothing limits it.
qint64 count_that_fits(qint64 bytes_each);

// The window's cost of one more simulated day, with room to spare: the seven series of persons
// and the day list, which may double while they grow, the chart's x of the day, the chart's
// copies of its lines until they are long enough to hold a view's detail alone, and the daily
// table's row; the rates, held as runs, add little.
constexpr qint64 bytes_per_day = 512;

// A recorded day without a window: the sixteen series, which may double while they grow.
constexpr qint64 bytes_per_recorded_day = 2 * 16 * 8;

// A row of a parameter history being read: nine numbers in columns that may double.
constexpr qint64 bytes_per_history_row = 144;
