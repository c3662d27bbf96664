#pragma once

// Following a name one entry at a time from folders held open, as the kernel does, under the
// rule for links in shared folders: what the writer of text files stands on. Linux only
// (O_PATH).

#include <QByteArray>
#include <cerrno>
#include <utility>

#include <unistd.h>

#include "files/text_file.h"

namespace path_walk {

// A descriptor, closed when it goes (errno kept).
class Descriptor {
  public:
    Descriptor() = default;
    explicit Descriptor(int fd) : fd_(fd) {}
    Descriptor(Descriptor&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    Descriptor& operator=(Descriptor&& other) noexcept {
        std::swap(fd_, other.fd_);
        return *this;
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() {
        const int error = errno;
        if (fd_ >= 0) ::close(fd_);
        errno = error;
    }
    int get() const { return fd_; }

  private:
    int fd_ = -1;
};

// Where a name leads: the folder its entry lies in, held open so that what is done there stays
// in that folder even if a link is put on the way afterwards, and the entry's name in it; or
// why it leads nowhere (failed, with errno set, or a link that is not followed).
struct Place {
    Descriptor folder;
    QByteArray base;
    WriteFault fault = WriteFault::none;
};

// A place that leads nowhere for the fault given, errno set to `error`.
Place no_place(WriteFault fault, int error);

// Follows a name one entry at a time as the kernel does, under the rule for links in shared
// folders for every link on the way: a folder's, the name's own, and each one a link leads to,
// since a chain is only as safe as its every link. The last entry's link is followed only when
// `follow_last`; the last entry may be missing (a new file), but not the one the name's link
// leads to.
Place walk(const QByteArray& path, bool follow_last);

}  // namespace path_walk
