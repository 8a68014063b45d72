#include "SimSocketServer.h"

#include "logdata/files/OwnFolder.h"

#include <QDir>
#include <QFile>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <system_error>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

bool setNonBlocking(int fd) {
    const int flags = ::fcntl(fd, F_GETFL, 0);
    return flags >= 0 && ::fcntl(fd, F_SETFL, flags | O_NONBLOCK) == 0;
}

bool socketAddress(const QString& path, sockaddr_un& address) {
    const QByteArray bytes = QFile::encodeName(path);
    std::memset(&address, 0, sizeof address);
    address.sun_family = AF_UNIX;
    if (size_t(bytes.size()) >= sizeof address.sun_path)
        return false;
    std::memcpy(address.sun_path, bytes.constData(), size_t(bytes.size()));
    return true;
}

// Somebody answers at the socket: a logger of that name is running.
bool answers(const sockaddr_un& address) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    const bool connected =
        ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    return connected;
}

void sendAllOrGiveUp(int fd, const std::vector<uint8_t>& bytes) {
    size_t sent = 0;
    while (sent < bytes.size()) {
        const ssize_t n =
            ::send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n <= 0)
            return;
        sent += size_t(n);
    }
}

} // namespace

SimSocketServer::SimSocketServer(const QString& directory, const QString& name,
                                 std::chrono::milliseconds replugPause)
    : directory_(directory), path_(QDir(directory).filePath(name + u".sock"_s)),
      replugPause_(replugPause) {}

SimSocketServer::~SimSocketServer() {
    close();
}

std::vector<uint8_t> SimSocketServer::hello() {
    return {'H',
            'S',
            'I',
            'M',
            uint8_t(kVendorId),
            uint8_t(kVendorId >> 8),
            uint8_t(kProductId),
            uint8_t(kProductId >> 8)};
}

bool SimSocketServer::listen(QString* error) {
    return makeDirectory(error) && bindSocket(error);
}

// The host takes only a directory of its own user, which nobody else may enter.
bool SimSocketServer::makeDirectory(QString* error) {
    if (!QDir().mkpath(directory_)) {
        *error = u"cannot create the directory "_s + directory_;
        return false;
    }
    switch (OwnFolder::makePrivate(directory_, OwnFolder::Links::Followed)) {
    case OwnFolder::State::Own:
        return true;
    case OwnFolder::State::CannotMakePrivate:
        *error = u"cannot make the directory "_s + directory_ + u" private (mode 0700)"_s;
        return false;
    default:
        *error = u"the directory "_s + directory_ + u" does not belong to this user"_s;
        return false;
    }
}

bool SimSocketServer::bindSocket(QString* error) {
    // Bound and listening under a name of its own first, so that the socket appears only once
    // it takes connections: a host that sees it arrive connects at once.
    sockaddr_un address{};
    sockaddr_un bindingAddress{};
    if (!socketAddress(path_, address) || !socketAddress(path_ + u".binding"_s, bindingAddress)) {
        *error = u"the socket path is too long: "_s + path_;
        return false;
    }
    struct stat info {};
    if (::lstat(address.sun_path, &info) == 0) {
        if (!S_ISSOCK(info.st_mode)) {
            *error = path_ + u" exists and is no socket"_s;
            return false;
        }
        if (answers(address)) {
            *error = u"a simulated logger is running at "_s + path_;
            return false;
        }
        ::unlink(address.sun_path); // left by a simulator that ended without unplugging
    }
    ::unlink(bindingAddress.sun_path);
    listener_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (listener_ < 0 || !setNonBlocking(listener_) ||
        ::bind(listener_, reinterpret_cast<const sockaddr*>(&bindingAddress),
               sizeof bindingAddress) != 0 ||
        ::listen(listener_, 4) != 0 || ::rename(bindingAddress.sun_path, address.sun_path) != 0) {
        *error = u"cannot listen at "_s + path_ + u": "_s +
                 QString::fromLocal8Bit(std::generic_category().message(errno).c_str());
        ::unlink(bindingAddress.sun_path);
        closeListener();
        return false;
    }
    return true;
}

void SimSocketServer::close() {
    dropClient();
    closeListener();
    backOnBusAt_.reset();
}

void SimSocketServer::closeListener() {
    if (listener_ < 0)
        return;
    ::close(listener_);
    listener_ = -1;
    ::unlink(QFile::encodeName(path_).constData());
}

void SimSocketServer::replug() {
    dropClient();
    closeListener();
    backOnBusAt_ = std::chrono::steady_clock::now() + replugPause_;
}

void SimSocketServer::service(int timeoutMs) {
    if (backOnBusAt_ && std::chrono::steady_clock::now() >= *backOnBusAt_) {
        backOnBusAt_.reset();
        QString ignored;
        bindSocket(&ignored);
    }
    pollfd fds[2] = {};
    nfds_t count = 0;
    if (listener_ >= 0)
        fds[count++] = {listener_, POLLIN, 0};
    if (client_ >= 0)
        fds[count++] = {client_, short(POLLIN | (outgoing_.empty() ? 0 : POLLOUT)), 0};
    if (backOnBusAt_) {
        const auto untilBack = std::chrono::ceil<std::chrono::milliseconds>(
            *backOnBusAt_ - std::chrono::steady_clock::now());
        timeoutMs = int(std::clamp<int64_t>(untilBack.count(), 0, std::max(timeoutMs, 0)));
    }
    if (count == 0) {
        ::usleep(useconds_t(std::max(timeoutMs, 0)) * 1000);
        return;
    }
    if (::poll(fds, count, timeoutMs) <= 0)
        return;
    // The host that left is seen to be gone before the one waiting is taken, and taken only on
    // the next turn: a host that connects as soon as the last one has ended is served rather
    // than turned away as a second one, and the logger sees the end of the last session first.
    const bool hadClient = client_ >= 0;
    readReports();
    if (hadClient && client_ < 0)
        return;
    acceptWaiting();
    writeWaiting();
}

void SimSocketServer::acceptWaiting() {
    if (listener_ < 0)
        return;
    for (;;) {
        const int fd = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (fd < 0)
            return;
        if (client_ >= 0) {
            if (!oneHostOnly_)
                sendAllOrGiveUp(fd, hello());
            ::close(fd);
            continue;
        }
        client_ = fd;
        incoming_.clear();
        outgoing_ = hello();
        frames_.clear();
    }
}

// Reports whose id byte is not 0 are not the logger's and are dropped.
void SimSocketServer::readReports() {
    if (client_ < 0)
        return;
    uint8_t buffer[4096];
    for (;;) {
        const ssize_t n = ::recv(client_, buffer, sizeof buffer, 0);
        if (n == 0 || (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)) {
            dropClient();
            return;
        }
        if (n < 0)
            break;
        incoming_.insert(incoming_.end(), buffer, buffer + n);
    }
    size_t used = 0;
    for (; incoming_.size() - used >= kReportSize; used += kReportSize)
        if (incoming_[used] == 0)
            frames_.push_back(Frame::fromBytes(&incoming_[used + 1]));
    incoming_.erase(incoming_.begin(), incoming_.begin() + ptrdiff_t(used));
}

void SimSocketServer::writeWaiting() {
    while (client_ >= 0 && !outgoing_.empty()) {
        const ssize_t n =
            ::send(client_, outgoing_.data(), outgoing_.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n < 0) {
            if (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)
                dropClient();
            return;
        }
        outgoing_.erase(outgoing_.begin(), outgoing_.begin() + n);
    }
}

void SimSocketServer::dropClient() {
    if (client_ >= 0)
        ::close(client_);
    client_ = -1;
    incoming_.clear();
    outgoing_.clear();
    frames_.clear();
}

bool SimSocketServer::receiveFrame(Frame& frame) {
    if (frames_.empty())
        return false;
    frame = frames_.front();
    frames_.pop_front();
    return true;
}

void SimSocketServer::sendFrame(const Frame& frame) {
    if (client_ < 0)
        return;
    outgoing_.push_back(0);
    outgoing_.insert(outgoing_.end(), frame.bytes.begin(), frame.bytes.end());
    writeWaiting();
}
