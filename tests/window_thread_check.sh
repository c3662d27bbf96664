#!/bin/sh
# The window's work on threads of its own (the fit's ranges and band) under ThreadSanitizer:
# the sweep tests that start it, stop it, and take its results, without a single report from
# the program's code. Give it a test_sweep built with -fsanitize=thread.
set -eu
export LC_ALL=C.UTF-8 QT_QPA_PLATFORM=offscreen
here=$(cd "$(dirname "$0")" && pwd)
export TSAN_OPTIONS="halt_on_error=1 exitcode=66 report_signal_unsafe=0 suppressions=$here/tsan_qt.supp"
cd "$(dirname "$1")"
"./$(basename "$1")" stop_while_the_ranges_are_worked_out \
    refine_finds_the_rates_the_data_were_made_with scenarios_take_the_fit_s_spread \
    undo_of_an_applied_fit fit_results_panel band_goes_with_a_rollback_past_the_start
echo "window thread check: the ranges and the band, stopped and taken, no ThreadSanitizer report"
