#pragma once

#include <functional>

class MyMainWindow;

// The whole program: splash, window, event loop, exit trace lines. after_show runs once the
// window is shown, before the event loop starts (tests close the window from there). Always
// gives 0.
int run_program(int argc, char** argv, const std::function<void(MyMainWindow&)>& after_show = {});
