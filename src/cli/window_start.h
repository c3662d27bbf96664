#pragma once

// The window is a program of its own, beside this one: the command line links the plain core
// alone, so a batch run loads no window library. Hands this process over to the window's
// program with the same arguments; gives an exit status only where it could not be started.
int start_window(char** argv);

// The window's program's file name, beside the command line's.
extern const char* const window_program;
