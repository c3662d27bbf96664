#include "cli/window_start.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

const char* const window_program = "corvane-window";

int start_window(char** argv) {
    // the folder of this program's own file (not of its name on the PATH, nor of the working
    // folder): in the build folder as where it is installed, the window's program lies beside it
    std::string self(4096, '\0');
    const ssize_t n = readlink("/proc/self/exe", &self[0], self.size());
    std::string program;
    if (n > 0 && size_t(n) < self.size()) {
        self.resize(size_t(n));
        program = self.substr(0, self.rfind('/') + 1) + window_program;
        execv(program.c_str(), argv);
    }
    std::fprintf(stderr, "corvane: the window's program %s cannot be started: %s\n",
                 program.empty() ? window_program : program.c_str(),
                 n > 0 ? std::strerror(errno) : "this program's own file is not known");
    return 2;
}
