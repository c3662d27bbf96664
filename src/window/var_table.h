#pragma once

// The columns of the sweep variable table.
enum VarColumn { col_update, col_name, col_range, col_times, col_step, col_now, col_done };
