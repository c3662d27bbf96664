#pragma once

// The sweep's working values. The run flags sweep_stop and sweep_pause live in ModelState,
// because the day step and the rollback test them.
struct SweepState {
    double sweep_start_time = 0;  // seconds since the epoch, when the current run began
    int var_cnt = 0;              // grid points finished in the current run
    int var_whole_times = 0;      // grid points in all
};
