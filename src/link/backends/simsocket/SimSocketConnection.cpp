#include "link/backends/simsocket/SimSocketConnection.h"

#include "link/LinkLoggingCategory.h"
#include "link/backends/DeviceNoticePoster.h"
#include "link/backends/IoCancel.h"
#include "link/backends/IoDeadline.h"
#include "link/hid/DeviceChangeEvent.h"

#include <QFile>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <system_error>
#include <unistd.h>

namespace {

// A report that has begun to go out must go out whole, or every later report would be read
// out of step; this long is the rest given before the connection counts as broken.
constexpr int kRestOfReportWaitMs = 1000;

constexpr short kHangUp = POLLHUP | POLLERR | POLLNVAL;

// A blocking connect bounded by the wait (a full backlog makes it wait), then a non-blocking
// socket for the polls.
int connectTo(const QString& path, int waitMs) {
    const QByteArray name = QFile::encodeName(path);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (name.isEmpty() || size_t(name.size()) >= sizeof address.sun_path)
        return -1;
    std::memcpy(address.sun_path, name.constData(), size_t(name.size()));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return -1;
    timeval timeout{waitMs / 1000, suseconds_t(waitMs % 1000) * 1000};
    ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof timeout);
    int result = 0;
    do {
        result = ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address);
    } while (result < 0 && errno == EINTR);
    if (result < 0 || ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK) < 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

int pollRetrying(pollfd* fds, nfds_t count, int timeoutMs) {
    int ready = 0;
    do {
        ready = ::poll(fds, count, timeoutMs);
    } while (ready < 0 && errno == EINTR);
    return ready;
}

bool wouldBlock(int error) {
    return error == EAGAIN || error == EWOULDBLOCK;
}

} // namespace

std::shared_ptr<SimSocketConnection>
SimSocketConnection::open(const QString& path, std::shared_ptr<DeviceNoticePoster> poster,
                          int helloWaitMs, std::shared_ptr<DeviceNoticePoster> endPoster) {
    const int fd = connectTo(path, helloWaitMs);
    if (fd < 0) {
        qCWarning(lcHid).nospace() << "cannot connect to " << path << ": "
                                   << std::generic_category().message(errno).c_str();
        return nullptr;
    }
    // No notice for a peer that never finished its greeting: it was never a device.
    std::shared_ptr<SimSocketConnection> connection(new SimSocketConnection(fd, path, nullptr));
    if (!connection->readHello(helloWaitMs)) {
        qCWarning(lcHid).nospace() << "no greeting from " << path;
        return nullptr;
    }
    connection->poster_ = std::move(poster);
    connection->endPoster_ = std::move(endPoster);
    return connection;
}

SimSocketConnection::SimSocketConnection(int fd, const QString& path,
                                         std::shared_ptr<DeviceNoticePoster> poster)
    : fd_(fd), path_(path), poster_(std::move(poster)) {}

SimSocketConnection::~SimSocketConnection() {
    ::close(fd_);
}

std::optional<HidAttributes> SimSocketConnection::parseHello(const std::uint8_t* bytes,
                                                             std::size_t size) {
    if (size < kHelloSize || std::memcmp(bytes, "HSIM", 4) != 0)
        return std::nullopt;
    HidAttributes attributes;
    attributes.vendorId = std::uint16_t(bytes[4] | bytes[5] << 8);
    attributes.productId = std::uint16_t(bytes[6] | bytes[7] << 8);
    return attributes;
}

bool SimSocketConnection::readHello(int waitMs) {
    const std::lock_guard lock(readMutex_);
    if (fill(kHelloSize, IoDeadline(waitMs), nullptr) != Fill::Enough)
        return false;
    const std::optional<HidAttributes> hello = parseHello(received_.data(), kHelloSize);
    if (!hello)
        return false;
    attributes_ = *hello;
    // Reports that follow the greeting at once stay for the first reads.
    received_.erase(received_.begin(), received_.begin() + kHelloSize);
    return true;
}

HidReadResult SimSocketConnection::read(HidReport& report, const IoDeadline& deadline,
                                        IoCancel& cancel) {
    const std::lock_guard lock(readMutex_);
    switch (fill(kHidReportSize, deadline, &cancel)) {
    case Fill::TimedOut:
        return HidReadResult::TimedOut;
    case Fill::Gone:
        return HidReadResult::Gone;
    case Fill::Enough:
        break;
    }
    std::copy_n(received_.begin(), kHidReportSize, report.begin());
    received_.erase(received_.begin(), received_.begin() + kHidReportSize);
    return HidReadResult::Report;
}

SimSocketConnection::Fill SimSocketConnection::fill(std::size_t count, const IoDeadline& deadline,
                                                    IoCancel* cancel) {
    while (received_.size() < count) {
        if (gone_)
            return Fill::Gone;
        pollfd fds[2] = {{fd_, POLLIN, 0}, {cancel ? cancel->fd() : -1, POLLIN, 0}};
        const int ready = pollRetrying(fds, 2, deadline.remainingMs());
        if (ready == 0)
            return Fill::TimedOut;
        if (ready < 0) {
            markGone();
            return Fill::Gone;
        }
        if ((fds[1].revents & POLLIN) && cancel->take())
            return Fill::TimedOut;
        if (fds[0].revents & POLLIN) {
            std::uint8_t chunk[256];
            const ssize_t got = ::recv(fd_, chunk, sizeof chunk, 0);
            if (got > 0) {
                received_.insert(received_.end(), chunk, chunk + got);
                continue;
            }
            if (got < 0 && (errno == EINTR || wouldBlock(errno)))
                continue;
            // End of stream or a broken connection: the simulator has gone.
            qCWarning(lcHid).nospace() << "connection to " << path_ << " ended: "
                                       << (got == 0 ? std::string("end of stream")
                                                    : std::generic_category().message(errno))
                                              .c_str();
            markGone();
            return Fill::Gone;
        }
        if (fds[0].revents & kHangUp) {
            markGone();
            return Fill::Gone;
        }
    }
    return Fill::Enough;
}

HidWriteResult SimSocketConnection::write(const HidReport& report, const IoDeadline& deadline,
                                          IoCancel& cancel) {
    const std::lock_guard lock(writeMutex_);
    if (gone_)
        return HidWriteResult::Gone;
    if (cancel.take())
        return HidWriteResult::TimedOut;
    bool gone = false;
    if (sendAll(report, deadline, cancel, &gone))
        return HidWriteResult::Written;
    return gone ? HidWriteResult::Gone : HidWriteResult::TimedOut;
}

bool SimSocketConnection::sendAll(const HidReport& report, const IoDeadline& deadline,
                                  IoCancel& cancel, bool* gone) {
    std::size_t sent = 0;
    std::optional<IoDeadline> rest;
    while (sent < report.size()) {
        const ssize_t n =
            ::send(fd_, report.data() + sent, report.size() - sent, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n > 0) {
            sent += size_t(n);
            if (sent < report.size() && !rest)
                rest.emplace(kRestOfReportWaitMs);
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && wouldBlock(errno)) {
            // Before the first byte the caller's wait and cancel apply; after it, only the rest.
            const bool started = sent > 0;
            pollfd fds[2] = {{fd_, POLLOUT, 0}, {started ? -1 : cancel.fd(), POLLIN, 0}};
            const int ready =
                pollRetrying(fds, 2, started ? rest->remainingMs() : deadline.remainingMs());
            if (ready == 0 && !started)
                return false;
            if ((fds[1].revents & POLLIN) && cancel.take())
                return false;
            if (ready > 0 && (fds[0].revents & POLLOUT))
                continue;
        }
        markGone();
        *gone = true;
        return false;
    }
    return true;
}

void SimSocketConnection::markGone() {
    if (gone_.exchange(true))
        return;
    if (poster_)
        poster_->post(DeviceChangeEvent::Change::Removal, path_);
    if (endPoster_)
        endPoster_->post(DeviceChangeEvent::Change::Removal, path_);
}
