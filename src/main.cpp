#include "cli/command_line.h"
#include "cli/window_start.h"

int main(int argc, char** argv) {
    // options ask for batch work without a window
    if (const auto status = run_command_line(argc, argv)) return *status;
    return start_window(argv);
}
