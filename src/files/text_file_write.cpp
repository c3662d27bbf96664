// The writing half of the text files: whole files through a temporary beside them, links
// followed under the rule for shared folders, FIFOs and devices written into.
#include "files/text_file.h"

#include <fcntl.h>
#include <pthread.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QTextCodec>
#include <QThread>
#include <atomic>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstring>
#include <limits>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "files/path_walk.h"

namespace {

using path_walk::Descriptor;
using path_walk::no_place;
using path_walk::Place;
using path_walk::walk;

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
// half a second for one to come; then the writes wait for the reader as usual. `follow`: the
// entry may be a link, followed by the system (one of /proc's, whose target has no path).
bool write_special(const Place& at, const QByteArray& bytes, bool follow) {
    const NoBrokenPipeSignal no_signal;
    const int flags = O_WRONLY | O_NONBLOCK | O_CLOEXEC | (follow ? 0 : O_NOFOLLOW);
    QElapsedTimer waited;
    waited.start();
    int fd = -1;
    while ((fd = ::openat(at.folder.get(), at.base.constData(), flags)) < 0 &&
           (errno == ENXIO || errno == EINTR) && waited.elapsed() < 500)
        QThread::msleep(10);
    if (fd < 0) return false;
    const int status = ::fcntl(fd, F_GETFL);
    bool ok =
        status >= 0 && ::fcntl(fd, F_SETFL, status & ~O_NONBLOCK) == 0 && write_all(fd, bytes);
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

mode_t new_file_mode() {
    static const mode_t mask = [] {
        const mode_t m = ::umask(0);
        ::umask(m);
        return m;
    }();
    return 0666 & ~mask;  // those of any new file, not mkstemp's owner-only ones
}

constexpr int random_letters = 6;

// A name for a temporary file beside `base` that the folder takes: the name, a dot and random
// letters, the name cut short by whole characters where all would pass the longest name the
// folder takes (a new file's name of 255 bytes has no room for more).
QByteArray temporary_name_beside(int folder, const QByteArray& base) {
    long most = ::fpathconf(folder, _PC_NAME_MAX);
    if (most <= 0 || most > NAME_MAX) most = NAME_MAX;
    const int room = int(most) - 1 - random_letters;
    QByteArray stem = base;
    if (stem.size() > room) {
        QString name = QFile::decodeName(base);
        do {
            name.chop(name.size() > 1 && name.at(name.size() - 1).isLowSurrogate() ? 2 : 1);
            stem = QFile::encodeName(name);
        } while (stem.size() > room && !name.isEmpty());
    }
    static const char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QByteArray name = stem + '.';
    for (int k = 0; k < random_letters; ++k)
        name += letters[QRandomGenerator::global()->bounded(int(sizeof letters) - 1)];
    return name;
}

// The temporary file while it exists, for a signal that would end the program: the folder it
// lies in and its name there. Writes that make one take turns.
std::mutex temporary_turn;
std::atomic<int> temporary_folder{-1};
char temporary_name[NAME_MAX + 1];
static_assert(std::atomic<int>::is_always_lock_free, "read in a signal handler");

extern "C" void remove_temporary_and_end(int signal) {
    // only what a signal handler may call
    const int folder = temporary_folder.load();
    if (folder >= 0) ::unlinkat(folder, temporary_name, 0);
    struct sigaction end {};
    end.sa_handler = SIG_DFL;
    ::sigaction(signal, &end, nullptr);
    ::raise(signal);  // held while the handler runs: it ends the program as it returns
}

// The signals whose default action ends the program and that a handler can take (SIGKILL
// cannot be).
const std::vector<int>& ending_signals() {
    static const std::vector<int> all = [] {
        std::vector<int> s = {SIGHUP,  SIGINT,  SIGQUIT,   SIGILL,  SIGTRAP, SIGABRT, SIGBUS,
                              SIGFPE,  SIGUSR1, SIGSEGV,   SIGUSR2, SIGPIPE, SIGALRM, SIGTERM,
                              SIGXCPU, SIGXFSZ, SIGVTALRM, SIGPROF, SIGIO,   SIGSYS};
#ifdef SIGSTKFLT
        s.push_back(SIGSTKFLT);
#endif
#ifdef SIGPWR
        s.push_back(SIGPWR);
#endif
        for (int r = SIGRTMIN; r <= SIGRTMAX; ++r) s.push_back(r);
        return s;
    }();
    return all;
}

// While it lives, each of those signals whose action is the default one removes the temporary
// file before it ends the program; one the program ignores or handles is left as it is.
class RemovedAtSignals {
  public:
    RemovedAtSignals() {
        struct sigaction ours {};
        ours.sa_handler = remove_temporary_and_end;
        sigfillset(&ours.sa_mask);  // one handler at a time
        for (const int s : ending_signals()) {
            struct sigaction before {};
            if (::sigaction(s, nullptr, &before) == 0 && !(before.sa_flags & SA_SIGINFO) &&
                before.sa_handler == SIG_DFL && ::sigaction(s, &ours, nullptr) == 0)
                taken_.emplace_back(s, before);
        }
    }
    ~RemovedAtSignals() {
        for (const auto& [s, before] : taken_) ::sigaction(s, &before, nullptr);
    }
    RemovedAtSignals(const RemovedAtSignals&) = delete;
    RemovedAtSignals& operator=(const RemovedAtSignals&) = delete;

  private:
    std::vector<std::pair<int, struct sigaction>> taken_;
};

// A new file beside an entry, made by this write alone (never one that was there), under a
// name the folder takes; removed unless it was put in the entry's place. While it exists, a
// signal that would end the program removes it first.
class TemporaryFile {
  public:
    explicit TemporaryFile(const Place& at) : at_(at) {
        sigset_t all, before;
        sigfillset(&all);
        for (int tries = 0; tries < 100 && fd_ < 0; ++tries) {
            name_ = temporary_name_beside(at.folder.get(), at.base);
            // made and noted for the handler as one step
            pthread_sigmask(SIG_BLOCK, &all, &before);
            fd_ = ::openat(at.folder.get(), name_.constData(),
                           O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
            const int error = errno;
            if (fd_ >= 0) {
                std::memcpy(temporary_name, name_.constData(), size_t(name_.size()) + 1);
                temporary_folder.store(at.folder.get());
            }
            pthread_sigmask(SIG_SETMASK, &before, nullptr);
            errno = error;
            if (fd_ < 0 && error != EEXIST) break;
        }
        made_ = fd_ >= 0;
    }
    ~TemporaryFile() {
        const int error = errno;
        if (fd_ >= 0) ::close(fd_);
        if (made_ && !placed_) ::unlinkat(at_.folder.get(), name_.constData(), 0);
        temporary_folder.store(-1);
        errno = error;
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;
    int fd() const { return fd_; }
    // closes the file and renames it over the entry, whatever the entry is (never through it)
    bool put_in_place() {
        const bool closed = ::close(std::exchange(fd_, -1)) == 0;
        placed_ = closed && ::renameat(at_.folder.get(), name_.constData(), at_.folder.get(),
                                       at_.base.constData()) == 0;
        return placed_;
    }

  private:
    const Place& at_;
    std::lock_guard<std::mutex> turn_{temporary_turn};
    RemovedAtSignals handlers_;
    QByteArray name_;
    int fd_ = -1;
    bool made_ = false, placed_ = false;
};

enum class Replaced { whole, failed, no_temporary };

// Replaces the entry by a temporary file beside it, written whole first, with the mode given
// and the owner of `old` where one is given. No temporary when none can be made or it cannot
// be given old's owner.
Replaced replace_through_temporary(const Place& at, const QByteArray& bytes, mode_t mode,
                                   const struct stat* old) {
    TemporaryFile temporary(at);
    if (temporary.fd() < 0) return Replaced::no_temporary;
    if (::fchmod(temporary.fd(), mode) != 0) return Replaced::failed;
    if (old && (old->st_uid != ::geteuid() || old->st_gid != ::getegid()) &&
        ::fchown(temporary.fd(), old->st_uid, old->st_gid) != 0)
        return Replaced::no_temporary;
    const bool ok = write_all(temporary.fd(), bytes) && ::fsync(temporary.fd()) == 0 &&
                    temporary.put_in_place();
    return ok ? Replaced::whole : Replaced::failed;
}

}  // namespace

bool write_own_file(const QString& path, const QString& text, QTextCodec* codec, bool* replaced) {
    const auto bytes = encoded(text, codec);
    if (!bytes) return false;
    const Place at = walk(QFile::encodeName(path), false);
    if (at.fault != WriteFault::none) return false;
    struct stat st {};
    const bool exists =
        ::fstatat(at.folder.get(), at.base.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0;
    const bool other_entry = exists && !S_ISREG(st.st_mode);
    if (other_entry && S_ISDIR(st.st_mode)) return false;
    // a file of the name that may not be written is not replaced either; one that may keeps
    // its permissions
    if (exists && !other_entry && ::faccessat(at.folder.get(), at.base.constData(), W_OK, 0) != 0)
        return false;
    const mode_t mode = exists && !other_entry ? (st.st_mode & 07777) : new_file_mode();
    // the rename replaces the entry under the name, whatever it is, and never follows it
    if (replace_through_temporary(at, *bytes, mode, nullptr) != Replaced::whole) return false;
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
bool write_in_place(const Place& at, const QByteArray& bytes, const struct stat& st) {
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
    const int fd = ::openat(at.folder.get(), at.base.constData(), O_RDWR | O_CLOEXEC | O_NOFOLLOW);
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

// Where the name is a link that no walk of ours follows to its end: one that leads nowhere is
// replaced by the file, as it always was (nothing is given, and `at` is the link's own place);
// one to a FIFO or a device by a way of /proc's own (a process's descriptor, whose target has
// no path) is written into. False for any other, errno as the walk left it.
std::optional<bool> write_beyond_the_walk(Place& at, const QByteArray& name,
                                          const QByteArray& bytes) {
    const int error = errno;
    Place own = walk(name, false);
    struct stat st {};
    if (own.fault != WriteFault::none ||
        ::fstatat(own.folder.get(), own.base.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0 ||
        !S_ISLNK(st.st_mode)) {
        errno = error;
        return false;
    }
    if (::fstatat(own.folder.get(), own.base.constData(), &st, 0) == 0) {
        if (S_ISREG(st.st_mode) || S_ISDIR(st.st_mode)) {
            errno = error;
            return false;
        }
        return write_special(own, bytes, true);
    }
    at = std::move(own);
    return std::nullopt;
}

bool write_to_place(const QByteArray& name, const QByteArray& bytes, WriteFault* fault) {
    Place at = walk(name, true);
    if (at.fault == WriteFault::foreign_link || at.fault == WriteFault::foreign_link_on_path) {
        *fault = at.fault;
        return false;
    }
    if (at.fault == WriteFault::failed)
        if (const auto written = write_beyond_the_walk(at, name, bytes)) return *written;
    struct stat st {};
    bool exists = ::fstatat(at.folder.get(), at.base.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0;
    // a link there leads nowhere, or was put there after the walk: replaced, never followed
    if (exists && S_ISLNK(st.st_mode)) exists = false;
    if (exists && S_ISDIR(st.st_mode)) {
        errno = EISDIR;
        return false;
    }
    if (exists && !S_ISREG(st.st_mode)) return write_special(at, bytes, false);
    // a file its owner may not write is read-only, whoever writes; one that may be written
    // keeps its mode and its owner when it is replaced
    if (exists && (!(st.st_mode & S_IWUSR) ||
                   ::faccessat(at.folder.get(), at.base.constData(), W_OK, 0) != 0)) {
        errno = EACCES;
        return false;
    }
    const mode_t mode = exists ? (st.st_mode & 07777) : new_file_mode();
    // replaced whole through a new file beside it, so a failed write leaves the old one; where
    // the folder takes none, or another's file cannot be given back to its owner, in place
    switch (replace_through_temporary(at, bytes, mode, exists ? &st : nullptr)) {
        case Replaced::whole:
            return true;
        case Replaced::failed:
            return false;
        case Replaced::no_temporary:
            break;
    }
    return exists && write_in_place(at, bytes, st);
}
}  // namespace

bool write_text_file(const QString& path, const QString& text, QTextCodec* codec,
                     WriteFault* fault) {
    WriteFault ignored = WriteFault::none;
    if (!fault) fault = &ignored;
    *fault = WriteFault::failed;
    const auto bytes = encoded(text, codec);
    if (!bytes) return false;
    const bool ok = write_to_place(QFile::encodeName(path), *bytes, fault);
    if (ok) *fault = WriteFault::none;
    return ok;
}
