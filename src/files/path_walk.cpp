#include "files/path_walk.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <QList>
#include <optional>

namespace path_walk {

Place no_place(WriteFault fault, int error) {
    Place p;
    p.fault = fault;
    errno = error;
    return p;
}

namespace {
// The kernel's rule for links in shared folders (fs.protected_symlinks), kept whether the
// system keeps it or not: a link in a folder that is sticky and that others may write (such as
// /tmp) is followed only when it is the runner's own or the folder owner's, so that no one can
// aim another user's write at a file of theirs with a link planted there.
bool may_follow(const struct stat& folder, const struct stat& link) {
    const bool shared = (folder.st_mode & (S_ISVTX | S_IWOTH)) == (S_ISVTX | S_IWOTH);
    return !shared || link.st_uid == ::geteuid() || link.st_uid == folder.st_uid;
}

// the entries of a path in order, without the empty ones and "."
QList<QByteArray> entries_of(const QByteArray& path) {
    QList<QByteArray> entries;
    for (const QByteArray& e : path.split('/'))
        if (!e.isEmpty() && e != ".") entries << e;
    return entries;
}

// What a link opened as such holds.
std::optional<QByteArray> link_target(int link) {
    QByteArray target(PATH_MAX, Qt::Uninitialized);
    const ssize_t n = ::readlinkat(link, "", target.data(), size_t(target.size()));
    if (n < 0) return std::nullopt;
    if (n >= target.size()) {
        errno = ENAMETOOLONG;
        return std::nullopt;
    }
    target.truncate(int(n));
    return target;
}

constexpr int most_links = 40;  // as many as the kernel follows in one name

Descriptor open_folder(const char* name) {
    return Descriptor(::open(name, O_PATH | O_DIRECTORY | O_CLOEXEC));
}

// One step of a walk through a link that lies in `at`'s folder (`link` opened as such, `st` its
// status): the entries of its target go before the rest, from the root where it begins there.
// The fault when it is not to be followed (`refusal` under the rule above), errno set.
WriteFault through_link(Place& at, int link, const struct stat& st, QList<QByteArray>& rest,
                        WriteFault refusal) {
    struct stat folder {};
    if (::fstat(at.folder.get(), &folder) != 0) return WriteFault::failed;
    if (!may_follow(folder, st)) {
        errno = EACCES;
        return refusal;
    }
    const auto target = link_target(link);
    if (!target) return WriteFault::failed;
    if (target->startsWith('/')) at.folder = open_folder("/");
    if (at.folder.get() < 0) return WriteFault::failed;
    rest = entries_of(*target) + rest;
    return WriteFault::none;
}

}  // namespace

Place walk(const QByteArray& path, bool follow_last) {
    if (path.isEmpty()) return no_place(WriteFault::failed, ENOENT);
    if (path.endsWith('/')) return no_place(WriteFault::failed, EISDIR);
    Place at;
    at.folder = open_folder(path.startsWith('/') ? "/" : ".");
    if (at.folder.get() < 0) return no_place(WriteFault::failed, errno);
    QList<QByteArray> rest = entries_of(path);
    bool as_given = true;    // no link followed yet
    bool past_name = false;  // the name's own link followed: its target must be there
    int links = 0;
    while (!rest.isEmpty()) {
        const QByteArray entry = rest.takeFirst();
        const bool last = rest.isEmpty();
        if (entry == "..") {
            Descriptor up(::openat(at.folder.get(), "..", O_PATH | O_DIRECTORY | O_CLOEXEC));
            if (up.get() < 0) return no_place(WriteFault::failed, errno);
            at.folder = std::move(up);
            continue;
        }
        if (last && !follow_last) {
            at.base = entry;
            return at;
        }
        Descriptor opened(
            ::openat(at.folder.get(), entry.constData(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
        struct stat st {};
        if (opened.get() < 0 || ::fstat(opened.get(), &st) != 0) {
            if (!last || errno != ENOENT || past_name) return no_place(WriteFault::failed, errno);
            at.base = entry;  // a new file
            return at;
        }
        if (S_ISLNK(st.st_mode)) {
            const WriteFault refusal =
                last && as_given ? WriteFault::foreign_link : WriteFault::foreign_link_on_path;
            const WriteFault fault = through_link(at, opened.get(), st, rest, refusal);
            if (fault != WriteFault::none) return no_place(fault, errno);
            if (++links > most_links) return no_place(WriteFault::failed, ELOOP);
            as_given = false;
            past_name = past_name || last;
            continue;
        }
        if (last) {
            at.base = entry;
            return at;
        }
        if (!S_ISDIR(st.st_mode)) return no_place(WriteFault::failed, ENOTDIR);
        at.folder = std::move(opened);
    }
    return no_place(WriteFault::failed, EISDIR);  // the name of a folder: "/", "a/.."
}

}  // namespace path_walk
