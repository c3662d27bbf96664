#pragma once

#include <optional>

// The program's batch work: with any of its options it opens no window and needs no display.
// Gives the exit status, or nothing when the arguments ask for the window.
std::optional<int> run_command_line(int argc, char** argv);
