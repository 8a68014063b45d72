#pragma once

// A tiny simulated logger for tests: it serves <name>.sock in a directory, greets each client
// with the 8-byte hello and sends back every 17-byte report it receives. Header-only, so that
// the tool's tests can use it too.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <array>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>
#include <vector>

class TestSimServer {
public:
    // The greeting of a logger with these identifiers.
    static QByteArray hello(std::uint16_t vendor, std::uint16_t product) {
        QByteArray bytes("HSIM");
        bytes.append(char(vendor & 0xFF)).append(char(vendor >> 8));
        bytes.append(char(product & 0xFF)).append(char(product >> 8));
        return bytes;
    }

    TestSimServer(const QString& directory, const QString& name,
                  const QByteArray& greeting = hello(0x0471, 0xFFF0))
        : path_(QDir(directory).filePath(name + QStringLiteral(".sock"))), greeting_(greeting),
          wake_(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {
        listen(directory);
        thread_ = std::thread([this] { serve(); });
    }

    ~TestSimServer() { stop(); }

    const QString& path() const { return path_; }
    bool isListening() const { return listener_ >= 0; }
    int connections() const { return connections_.load(); }

    // Ends the client's connection, as a logger that hangs up; the socket stays.
    void hangUp() {
        hangUp_ = true;
        poke();
        while (hangUp_)
            std::this_thread::yield();
    }

    // Unplugs: the socket disappears and the connection ends.
    void stop() {
        if (!thread_.joinable())
            return;
        ::unlink(QFile::encodeName(path_).constData());
        stop_ = true;
        poke();
        thread_.join();
        ::close(listener_);
        ::close(wake_);
    }

private:
    // Bound and listening under a temporary name first, so that the socket appears only
    // when it takes connections.
    void listen(const QString& directory) {
        const QString temporary = QDir(directory).filePath(QStringLiteral(".binding"));
        const QByteArray name = QFile::encodeName(temporary);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::snprintf(address.sun_path, sizeof address.sun_path, "%s", name.constData());
        ::unlink(name.constData());
        listener_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            ::listen(listener_, 4) != 0 ||
            ::rename(name.constData(), QFile::encodeName(path_).constData()) != 0) {
            ::close(listener_);
            listener_ = -1;
        }
    }

    void poke() {
        const std::uint64_t one = 1;
        [[maybe_unused]] const ssize_t written = ::write(wake_, &one, sizeof one);
    }

    void serve() {
        int client = -1;
        std::vector<std::uint8_t> pending;
        while (!stop_) {
            pollfd fds[3] = {{wake_, POLLIN, 0}, {listener_, POLLIN, 0}, {client, POLLIN, 0}};
            if (::poll(fds, 3, -1) < 0 && errno != EINTR)
                break;
            if (fds[0].revents & POLLIN) {
                std::uint64_t count = 0;
                [[maybe_unused]] const ssize_t got = ::read(wake_, &count, sizeof count);
                if (hangUp_) {
                    ::close(client);
                    client = -1;
                    hangUp_ = false;
                }
            }
            if (fds[1].revents & POLLIN) {
                const int accepted = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
                if (accepted >= 0) {
                    // One client at a time, as a device has one host.
                    ::close(client);
                    client = accepted;
                    pending.clear();
                    ++connections_;
                    ::send(client, greeting_.constData(), size_t(greeting_.size()), MSG_NOSIGNAL);
                }
            }
            if (client >= 0 && (fds[2].revents & (POLLIN | POLLHUP | POLLERR)))
                client = echo(client, pending);
        }
        ::close(client);
    }

    // Sends back each whole report; -1 once the client has gone.
    static int echo(int client, std::vector<std::uint8_t>& pending) {
        std::uint8_t chunk[256];
        const ssize_t got = ::recv(client, chunk, sizeof chunk, 0);
        if (got <= 0) {
            ::close(client);
            return -1;
        }
        pending.insert(pending.end(), chunk, chunk + got);
        while (pending.size() >= 17) {
            ::send(client, pending.data(), 17, MSG_NOSIGNAL);
            pending.erase(pending.begin(), pending.begin() + 17);
        }
        return client;
    }

    QString path_;
    QByteArray greeting_;
    int wake_;
    int listener_ = -1;
    std::atomic<bool> stop_ = false;
    std::atomic<bool> hangUp_ = false;
    std::atomic<int> connections_ = 0;
    std::thread thread_;
};
