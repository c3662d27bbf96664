#pragma once

#include <atomic>
#include <functional>
#include <thread>

// One piece of work on a thread of its own, which the thread that started it watches: how far
// it has come, whether it has returned, and a word to stop it. What the work gives it writes
// where it was told (a shared result); that is read once `finished()` is true and `join()` has
// returned, on the starting thread.
class BackgroundWork {
  public:
    // `going` says whether to go on; `progress` takes the share done, 0 to 1
    using Work = std::function<void(const std::function<bool()>& going,
                                    const std::function<void(double)>& progress)>;

    BackgroundWork() = default;
    BackgroundWork(const BackgroundWork&) = delete;
    BackgroundWork& operator=(const BackgroundWork&) = delete;
    ~BackgroundWork() { stop(); }

    // Stops any work before, and waits for it, then starts this one.
    void start(Work work);
    // Asks the work to stop and waits for it; what it wrote is then partial.
    void stop();
    void join();  // waits for the work to return
    bool started() const { return thread_.joinable(); }
    bool finished() const { return finished_; }
    bool stop_asked() const { return stop_; }
    double progress() const { return progress_; }

  private:
    std::thread thread_;
    std::atomic<bool> stop_{false}, finished_{false};
    std::atomic<double> progress_{0};
};
