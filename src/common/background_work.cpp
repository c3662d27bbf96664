/*
 * Runs one piece of work at a time; starting joins the previous thread before resetting the flags,
 * so old work cannot overwrite them.
 */
#include "common/background_work.h"

void BackgroundWork::start(Work work) {
    stop();
    stop_ = false;
    finished_ = false;
    progress_ = 0;
    thread_ = std::thread([this, work = std::move(work)] {
        work([this] { return !stop_; }, [this](double share) { progress_ = share; });
        finished_ = true;
    });
}

void BackgroundWork::stop() {
    stop_ = true;
    join();
}

void BackgroundWork::join() {
    if (thread_.joinable()) thread_.join();
}
