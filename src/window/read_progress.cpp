/*
 * Runs the caller's work on a second thread while a local event loop keeps the window's thread
 * answering. Both sides meet in watch: the timer reads its character count for the dialog and sets
 * its stop flag on cancel, which the reading has to heed. The thread is joined before the locals
 * it captured by reference go out of scope.
 */
#include "window/read_progress.h"

#include <QEventLoop>
#include <QProgressDialog>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <exception>
#include <thread>

#include "common/shown_text.h"

bool run_watched(QWidget* parent, const QString& label, qint64 total, ReadWatch& watch,
                 const std::function<void()>& work) {
    constexpr int steps = 1000;
    QProgressDialog progress(label, Shown::text("取消"), 0, steps, parent);
    progress.setWindowModality(Qt::ApplicationModal);
    progress.setMinimumDuration(300);  // a short reading shows no dialog
    progress.setAutoReset(false);
    progress.setAutoClose(false);
    std::atomic<bool> finished{false};
    std::exception_ptr failure;
    std::thread worker([&] {
        try {
            work();
        } catch (...) {
            // An exception leaving a thread's function would terminate the program, so it is
            // carried over and rethrown after the join.
            failure = std::current_exception();
        }
        finished = true;
    });
    QEventLoop loop;
    QTimer tick;
    tick.setInterval(50);
    QObject::connect(&tick, &QTimer::timeout, &loop, [&] {
        if (progress.wasCanceled()) watch.stop = true;
        if (finished) return loop.quit();
        const qint64 done = watch.characters;
        // The bar stays at 999 of 1000 at most, since the count may reach total before work
        // returns; 250 of 1000 characters give step 250.
        progress.setValue(int(total > 0 ? std::min<qint64>(steps - 1, steps * done / total) : 0));
    });
    QObject::connect(&progress, &QProgressDialog::canceled, &loop, [&] { watch.stop = true; });
    tick.start();
    if (!finished) loop.exec();
    worker.join();
    if (failure) std::rethrow_exception(failure);
    return !watch.stop;
}
