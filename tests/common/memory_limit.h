#pragma once

#include <sys/resource.h>
#include <unistd.h>
#include <QFile>
#include <QTimer>
#include <functional>

// AddressSanitizer reserves terabytes of shadow memory: no address-space limit leaves it room.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool memory_limits_work = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool memory_limits_work = false;
#else
constexpr bool memory_limits_work = true;
#endif
#else
constexpr bool memory_limits_work = true;
#endif

// Limits this process's address space to what it uses now and `more` bytes, as `ulimit -v`
// does, while it lives; lower() tightens it again from what is used then.
struct MemoryLimit {
    rlimit before{};
    explicit MemoryLimit(qint64 more) {
        getrlimit(RLIMIT_AS, &before);
        lower(more);
    }
    ~MemoryLimit() { setrlimit(RLIMIT_AS, &before); }
    void lower(qint64 more) const {
        rlimit r = before;
        r.rlim_cur = rlim_t(in_use() + more);
        setrlimit(RLIMIT_AS, &r);
    }
    static qint64 in_use() {
        QFile statm("/proc/self/statm");
        if (!statm.open(QIODevice::ReadOnly)) return 0;
        return statm.readAll().split(' ').value(0).toLongLong() * sysconf(_SC_PAGESIZE);
    }
};

// Lowers a limit once, in the first event handling after `when` holds: inside a running loop.
struct SqueezeWhen {
    QTimer timer;
    bool done = false;
    SqueezeWhen(const MemoryLimit& limit, qint64 more, std::function<bool()> when) {
        QObject::connect(&timer, &QTimer::timeout, [this, &limit, more, when] {
            if (done || !when()) return;
            done = true;
            limit.lower(more);
        });
        timer.start(0);
    }
};

#define REQUIRE_MEMORY_LIMITS()                                                                \
    do {                                                                                       \
        if (!memory_limits_work) QSKIP("under AddressSanitizer no address-space limit holds"); \
    } while (0)
