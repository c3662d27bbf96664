#include "common/memory_budget.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <QElapsedTimer>
#include <QFile>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace {

// The "MemAvailable:" line of /proc/meminfo, in bytes; -1 when it cannot be read.
qint64 system_available() {
    QFile f("/proc/meminfo");
    if (!f.open(QIODevice::ReadOnly)) return -1;
    const QByteArray key = "MemAvailable:";
    for (const QByteArray& line : f.readAll().split('\n')) {
        if (!line.startsWith(key)) continue;
        bool ok = false;
        const qint64 kb = line.mid(key.size()).trimmed().split(' ').value(0).toLongLong(&ok);
        return ok ? kb * 1024 : -1;
    }
    return -1;
}

// The system's memory moves slowly against a press: read at most every 50 ms, since a replay
// or a sweep asks before each of its many short presses.
qint64 system_available_cached() {
    static QElapsedTimer since;
    static qint64 last = -1;
    if (!since.isValid() || since.elapsed() >= 50) {
        last = system_available();
        since.start();
    }
    return last;
}

// The process's size and data size in bytes, from /proc/self/statm; -1 when unknown.
std::pair<qint64, qint64> own_sizes() {
    const int fd = ::open("/proc/self/statm", O_RDONLY | O_CLOEXEC);
    if (fd < 0) return {-1, -1};
    char text[128] = {};
    const ssize_t n = ::read(fd, text, sizeof text - 1);
    ::close(fd);
    if (n <= 0) return {-1, -1};
    // size resident shared text lib data dt, in pages
    qint64 fields[6] = {};
    char* p = text;
    for (int k = 0; k < 6; ++k) fields[k] = std::strtoll(p, &p, 10);
    const qint64 page = ::sysconf(_SC_PAGESIZE);
    return {fields[0] * page, fields[5] * page};
}

// What a limit leaves above what the process already uses; -1 without a limit.
qint64 left_by(const rlimit& r, qint64 used) {
    if (r.rlim_cur == RLIM_INFINITY || used < 0) return -1;
    return std::max<qint64>(0, qint64(r.rlim_cur) - used);
}

}  // namespace

qint64 memory_available_bytes() {
    qint64 best = -1;
    const auto take = [&best](qint64 v) {
        if (v >= 0) best = best < 0 ? v : std::min(best, v);
    };
    take(system_available_cached());
    rlimit as{RLIM_INFINITY, RLIM_INFINITY}, data{RLIM_INFINITY, RLIM_INFINITY};
    getrlimit(RLIMIT_AS, &as);
    getrlimit(RLIMIT_DATA, &data);
    if (as.rlim_cur != RLIM_INFINITY || data.rlim_cur != RLIM_INFINITY) {
        // a limit can be lowered at any time and the process grows: both read every time
        const auto [size, data_size] = own_sizes();
        if (as.rlim_cur != RLIM_INFINITY) take(left_by(as, size));
        if (data.rlim_cur != RLIM_INFINITY) take(left_by(data, data_size));
    }
    return best;
}

bool memory_limited() {
    rlimit as{RLIM_INFINITY, RLIM_INFINITY}, data{RLIM_INFINITY, RLIM_INFINITY};
    getrlimit(RLIMIT_AS, &as);
    getrlimit(RLIMIT_DATA, &data);
    return as.rlim_cur != RLIM_INFINITY || data.rlim_cur != RLIM_INFINITY;
}

qint64 count_that_fits(qint64 bytes_each) {
    const qint64 available = memory_available_bytes();
    if (available < 0) return std::numeric_limits<qint64>::max();
    const qint64 reserve = 64 << 20;  // the window's own work: painting, dialogs, files
    return std::max<qint64>(0, available - reserve) / std::max<qint64>(1, bytes_each);
}
