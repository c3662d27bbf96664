#pragma once

#include <sys/resource.h>

#include <QFile>
#include <QtTest>
#include <csignal>

#include "files/text_file.h"

// Files as the tests read and write them, past the program's own reader and writer.

// The bytes on disk, decoded in the locale's encoding.
inline QString read_all(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return "<unreadable>";
    return file_codec()->toUnicode(f.readAll());
}

inline void write_raw(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Limits the size of files this process may write, as a full disk does, while it lives.
struct FileSizeLimit {
    rlimit before{};
    explicit FileSizeLimit(rlim_t bytes) {
        std::signal(SIGXFSZ, SIG_IGN);  // a write past the limit fails instead of ending us
        getrlimit(RLIMIT_FSIZE, &before);
        rlimit small = before;
        small.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &small);
    }
    ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &before); }
};
