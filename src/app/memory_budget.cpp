#include "app/memory_budget.h"

#include <sys/resource.h>

#include <QFile>
#include <algorithm>
#include <limits>

namespace {

// A "Name:   123 kB" line of a /proc file, in bytes; -1 when it is not there.
qint64 proc_kb(const char* file, const QByteArray& name) {
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : f.readAll().split('\n')) {
        if (!line.startsWith(name + ':')) continue;
        bool ok = false;
        const qint64 kb = line.mid(name.size() + 1).trimmed().split(' ').value(0).toLongLong(&ok);
        return ok ? kb * 1024 : -1;
    }
    return -1;
}

// What a limit leaves above what the process already uses; -1 without a limit.
qint64 left_by(int resource, qint64 used) {
    rlimit r{};
    if (getrlimit(resource, &r) != 0 || r.rlim_cur == RLIM_INFINITY || used < 0) return -1;
    return std::max<qint64>(0, qint64(r.rlim_cur) - used);
}

}  // namespace

qint64 memory_available_bytes() {
    qint64 best = -1;
    const auto take = [&best](qint64 v) {
        if (v >= 0) best = best < 0 ? v : std::min(best, v);
    };
    take(proc_kb("/proc/meminfo", "MemAvailable"));
    take(left_by(RLIMIT_AS, proc_kb("/proc/self/status", "VmSize")));
    take(left_by(RLIMIT_DATA, proc_kb("/proc/self/status", "VmData")));
    return best;
}

qint64 count_that_fits(qint64 bytes_each) {
    const qint64 available = memory_available_bytes();
    if (available < 0) return std::numeric_limits<qint64>::max();
    const qint64 reserve = 64 << 20;  // the window's own work: painting, dialogs, files
    return std::max<qint64>(0, available - reserve) / std::max<qint64>(1, bytes_each);
}
