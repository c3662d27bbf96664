#include <QCoreApplication>

#include "window/program.h"

// The window, started by the command line's program when no batch option is given.
int main(int argc, char** argv) {
    // the name the window has always had, whatever this file is called
    QCoreApplication::setApplicationName("corvane");
    return run_program(argc, argv);
}
