#include "cli/command_line.h"
#include "window/program.h"

int main(int argc, char** argv) {
    // options ask for batch work without a window
    if (const auto status = run_command_line(argc, argv)) return *status;
    return run_program(argc, argv);
}
