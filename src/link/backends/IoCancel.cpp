#include "link/backends/IoCancel.h"

#include "link/backends/IoDeadline.h"

#include <cerrno>
#include <cstdint>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

IoCancel::IoCancel() : fd_(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {}

IoCancel::~IoCancel() {
    if (fd_ >= 0)
        ::close(fd_);
}

void IoCancel::raise() {
    if (fd_ < 0)
        return;
    const std::uint64_t one = 1;
    // A full counter means the cancel is already raised.
    [[maybe_unused]] const ssize_t written = ::write(fd_, &one, sizeof one);
}

bool IoCancel::take() {
    if (fd_ < 0)
        return false;
    std::uint64_t count = 0;
    return ::read(fd_, &count, sizeof count) == ssize_t(sizeof count);
}

bool IoCancel::wait(int waitMs) {
    const IoDeadline deadline(waitMs);
    pollfd entry{fd_, POLLIN, 0};
    int ready = 0;
    do {
        ready = ::poll(&entry, fd_ >= 0 ? 1 : 0, deadline.remainingMs());
    } while (ready < 0 && errno == EINTR);
    return ready > 0 && take();
}
