#include "files/text_file.h"

#include <fcntl.h>
#include <langinfo.h>
#include <pthread.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTextCodec>
#include <QThread>
#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstring>
#include <limits>
#include <memory>

#include "files/number_table.h"

QTextCodec* file_codec() {
    QTextCodec* utf8 = QTextCodec::codecForName("UTF-8");
    const char* ctype = std::setlocale(LC_CTYPE, nullptr);
    if (!ctype || !std::strcmp(ctype, "C") || !std::strcmp(ctype, "POSIX")) return utf8;
    // the codeset of the locale the C library took from the environment at start-up
    // (zh_CN.GB18030 gives "GB18030", zh_CN gives "GB2312")
    const char* codeset = nl_langinfo(CODESET);
    QTextCodec* codec = codeset && *codeset ? QTextCodec::codecForName(codeset) : nullptr;
    return codec ? codec : utf8;
}

QString read_fault_text(ReadFault fault) {
    return fault == ReadFault::undecodable ? QStringLiteral("cannot be decoded")
                                           : QStringLiteral("cannot be read (not a readable file)");
}

namespace {

// A regular file opened for reading, or none. Opened without waiting, so a FIFO put in the
// file's place after any check holds nobody; what fstat finds is what is read.
struct ReadFile {
    int fd = -1;
    explicit ReadFile(const QString& path) {
        const QByteArray name = QFile::encodeName(path);
        struct stat st {};
        // a device is not even opened: opening one may act (a tape rewinds, a line hangs up)
        if (::stat(name.constData(), &st) != 0 || !S_ISREG(st.st_mode)) return;
        fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (fd >= 0 && (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))) {
            ::close(fd);
            fd = -1;
        }
    }
    ~ReadFile() {
        if (fd >= 0) ::close(fd);
    }
    // the next bytes; 0 at the end, -1 on a failure
    qint64 next(char* buffer, size_t size) {
        for (;;) {
            const ssize_t n = ::read(fd, buffer, size);
            if (n >= 0 || errno != EINTR) return n;
        }
    }
};

constexpr size_t piece_size = 64 * 1024;

// Decodes a file piece by piece and hands each decoded piece on until `take` says enough.
template <typename Take>
ReadFault read_text_pieces(const QString& path, Take take) {
    ReadFile file(path);
    if (file.fd < 0) return ReadFault::unreadable;
    // a byte-order mark in front is taken as such and dropped
    const std::unique_ptr<QTextDecoder> decoder(file_codec()->makeDecoder());
    std::unique_ptr<char[]> buffer(new char[piece_size]);
    for (;;) {
        const qint64 n = file.next(buffer.get(), piece_size);
        if (n < 0) return ReadFault::unreadable;
        if (n == 0) break;
        const QString text = decoder->toUnicode(buffer.get(), int(n));
        if (decoder->hasFailure()) return ReadFault::undecodable;
        if (!take(text)) return ReadFault::none;
    }
    // a character cut off by the end of the file
    return decoder->needsMoreData() ? ReadFault::undecodable : ReadFault::none;
}

}  // namespace

ReadFault read_table_file(const QString& path, TableReader& reader) {
    return read_text_pieces(path, [&reader](const QString& text) {
        reader.feed(text);
        return !reader.failed();
    });
}

ReadFault read_text_file(const QString& path, const std::function<bool(QStringView)>& take) {
    return read_text_pieces(path, [&take](const QString& text) { return take(text); });
}

std::optional<QStringList> read_head_lines(const QString& path, int n) {
    QStringList lines = {QString()};
    bool cut = false;     // the line being read is longer than is kept
    bool enough = false;  // n lines were read before the end of the file
    const ReadFault fault = read_text_pieces(path, [&](const QString& text) {
        for (qsizetype i = 0; i < text.size();) {
            const qsizetype nl = text.indexOf('\n', i);
            const qsizetype end = nl < 0 ? text.size() : nl;
            QString& line = lines.last();
            if (!cut) line += QStringView(text).mid(i, end - i);
            if (line.size() > TableReader::max_line) {
                line.truncate(TableReader::max_line);
                cut = true;
            }
            if (nl < 0) break;
            if (line.endsWith('\r')) line.chop(1);
            if (lines.size() == n) {
                enough = true;
                return false;
            }
            lines << QString();
            cut = false;
            i = nl + 1;
        }
        return true;
    });
    if (fault != ReadFault::none) return std::nullopt;
    if (lines.last().endsWith('\r')) lines.last().chop(1);
    // the line break at the end of a file begins no line
    if (!enough && lines.size() > 1 && lines.last().isEmpty()) lines.removeLast();
    return lines.mid(0, n);
}

namespace {

// Writes every byte or says it could not, so a short write (a full disk) shows here and not as
// a silently cut file.
bool write_all(int fd, const QByteArray& bytes) {
    qint64 done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += n;
    }
    return true;
}

// A FIFO, a device or a socket: something to write into, never to replace.
bool is_special_file(const QByteArray& name) {
    struct stat st {};
    return ::stat(name.constData(), &st) == 0 && !S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode);
}

// While it lives, a reader that goes away makes a failed write (EPIPE), not the end of the
// program: the SIGPIPE a write raises is held back and taken here, not delivered.
struct NoBrokenPipeSignal {
    sigset_t pipe{}, old{};
    bool pending_before = false;
    NoBrokenPipeSignal() {
        sigemptyset(&pipe);
        sigaddset(&pipe, SIGPIPE);
        sigset_t pending;
        pending_before = sigpending(&pending) == 0 && sigismember(&pending, SIGPIPE);
        pthread_sigmask(SIG_BLOCK, &pipe, &old);
    }
    ~NoBrokenPipeSignal() {
        sigset_t pending;
        if (!pending_before && sigpending(&pending) == 0 && sigismember(&pending, SIGPIPE)) {
            const timespec now{};
            sigtimedwait(&pipe, nullptr, &now);
        }
        pthread_sigmask(SIG_SETMASK, &old, nullptr);
    }
};

// Writes into a FIFO or a device. Opened without waiting: a FIFO without a reader is given
// half a second for one to come; then the writes wait for the reader as usual.
bool write_special(const QByteArray& name, const QByteArray& bytes) {
    const NoBrokenPipeSignal no_signal;
    QElapsedTimer waited;
    waited.start();
    int fd = -1;
    while ((fd = ::open(name.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC)) < 0 &&
           (errno == ENXIO || errno == EINTR) && waited.elapsed() < 500)
        QThread::msleep(10);
    if (fd < 0) return false;
    const int flags = ::fcntl(fd, F_GETFL);
    bool ok = flags >= 0 && ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) == 0 && write_all(fd, bytes);
    ok = ::close(fd) == 0 && ok;
    return ok;
}

std::optional<QByteArray> encoded(const QString& text, QTextCodec* codec) {
    QTextCodec::ConverterState state(QTextCodec::IgnoreHeader);  // no byte-order mark
    const QByteArray bytes =
        (codec ? codec : file_codec())->fromUnicode(text.constData(), text.size(), &state);
    if (state.invalidChars > 0) return std::nullopt;
    return bytes;
}

}  // namespace

bool write_own_file(const QString& path, const QString& text, QTextCodec* codec, bool* replaced) {
    const auto bytes = encoded(text, codec);
    if (!bytes) return false;
    const QByteArray name = QFile::encodeName(path);
    struct stat st {};
    const bool exists = ::lstat(name.constData(), &st) == 0;
    const bool other_entry = exists && !S_ISREG(st.st_mode);
    if (other_entry && S_ISDIR(st.st_mode)) return false;
    // a file of the name that may not be written is not replaced either; one that may keeps
    // its permissions, a new one gets those of any new file (not mkstemp's owner-only ones)
    if (exists && !other_entry && ::access(name.constData(), W_OK) != 0) return false;
    static const mode_t mask = [] {
        const mode_t m = ::umask(0);
        ::umask(m);
        return m;
    }();
    const mode_t mode = exists && !other_entry ? (st.st_mode & 07777) : (0666 & ~mask);
    QByteArray temporary = name + ".XXXXXX";
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0) return false;
    bool ok = ::fchmod(fd, mode) == 0 && write_all(fd, *bytes) && ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    // the rename replaces the entry under the name, whatever it is, and never follows it
    ok = ok && ::rename(temporary.constData(), name.constData()) == 0;
    if (!ok) {
        ::unlink(temporary.constData());
        return false;
    }
    *replaced = other_entry;
    return true;
}

namespace {
// Reads a whole regular file from its start; nothing when it cannot be read.
std::optional<QByteArray> read_whole(int fd, off_t size) {
    QByteArray bytes(int(size), Qt::Uninitialized);
    off_t done = 0;
    while (done < size) {
        const ssize_t n = ::pread(fd, bytes.data() + done, size_t(size - done), done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return std::nullopt;
        done += n;
    }
    return bytes;
}

// Over the file itself, where its folder takes no new file: room for the whole new content is
// made sure of first (the file-size limit, the disk), and should a write fail all the same the
// old bytes are put back.
bool write_in_place(const QByteArray& name, const QByteArray& bytes, const struct stat& st) {
    rlimit limit{};
    if (::getrlimit(RLIMIT_FSIZE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY &&
        rlim_t(bytes.size()) > limit.rlim_cur) {
        errno = EFBIG;
        return false;
    }
    // the old bytes are held to be put back: a file past what one piece of memory holds is not
    // written in place
    if (st.st_size > std::numeric_limits<int>::max()) {
        errno = EFBIG;
        return false;
    }
    const int fd = ::open(name.constData(), O_RDWR | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) return false;
    const auto old = read_whole(fd, st.st_size);
    bool ok = old.has_value();
    if (ok && bytes.size() > old->size()) {
        const int r = ::posix_fallocate(fd, 0, bytes.size());
        // a file system that cannot reserve says so; then the write itself finds out
        ok = r == 0 || r == EOPNOTSUPP || r == EINVAL;
        if (!ok) errno = r;
    }
    const bool written = ok && ::lseek(fd, 0, SEEK_SET) == 0 && write_all(fd, bytes) &&
                         ::ftruncate(fd, bytes.size()) == 0 && ::fsync(fd) == 0;
    if (!written && old) {
        const int error = errno;
        if (::lseek(fd, 0, SEEK_SET) == 0 && write_all(fd, *old))
            (void)::ftruncate(fd, old->size());
        (void)::fsync(fd);
        errno = error;
    }
    ::close(fd);
    return written;
}
}  // namespace

bool write_text_file(const QString& path, const QString& text, QTextCodec* codec) {
    const auto bytes = encoded(text, codec);
    if (!bytes) return false;
    QByteArray name = QFile::encodeName(path);
    if (is_special_file(name)) return write_special(name, *bytes);
    // the file a link names is the one written
    struct stat st {};
    if (::lstat(name.constData(), &st) == 0 && S_ISLNK(st.st_mode)) {
        const QString target = QFileInfo(path).canonicalFilePath();
        if (!target.isEmpty()) name = QFile::encodeName(target);
    }
    const bool exists = ::stat(name.constData(), &st) == 0;
    if (exists && !S_ISREG(st.st_mode)) return false;
    // a file its owner may not write is read-only, whoever writes; one that may be written
    // keeps its mode and its owner when it is replaced
    if (exists && (!(st.st_mode & S_IWUSR) || ::access(name.constData(), W_OK) != 0)) {
        errno = EACCES;
        return false;
    }
    static const mode_t mask = [] {
        const mode_t m = ::umask(0);
        ::umask(m);
        return m;
    }();
    const mode_t mode = exists ? (st.st_mode & 07777) : (0666 & ~mask);
    // replaced whole through a new file beside it, so a failed write leaves the old one
    QByteArray temporary = name + ".XXXXXX";
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0) return exists && write_in_place(name, *bytes, st);
    bool ok = ::fchmod(fd, mode) == 0;
    if (ok && exists && (st.st_uid != ::geteuid() || st.st_gid != ::getegid()) &&
        ::fchown(fd, st.st_uid, st.st_gid) != 0) {
        // another's file cannot be given back to its owner: it is written in place instead
        ::close(fd);
        ::unlink(temporary.constData());
        return write_in_place(name, *bytes, st);
    }
    ok = ok && write_all(fd, *bytes) && ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    ok = ok && ::rename(temporary.constData(), name.constData()) == 0;
    if (!ok) {
        const int error = errno;
        ::unlink(temporary.constData());
        errno = error;
    }
    return ok;
}
