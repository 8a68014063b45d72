#pragma once

// A simulated logger served on a Unix socket the way the simulator program serves one: the
// 8-byte greeting, then 17-byte reports both ways. Its own thread polls the logger every
// millisecond, as a device's main loop would; that thread is not what the benchmarks measure.

#include "link/framing/Clock.h"
#include "sim/SimFaultyTransport.h"
#include "sim/SimLogger.h"
#include "sim/SimLoggerConfig.h"
#include "sim/SimTransport.h"

#include <QDir>
#include <QFile>
#include <QString>
#include <array>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

class BenchSocketLogger : public SimTransport {
public:
    // faults: what the wire does to the frames of both directions, from the logger's side.
    BenchSocketLogger(const QString& directory, const QString& name,
                      SimLoggerConfig config = SimLoggerConfig{}, const SimFaultRates& faults = {},
                      uint64_t seed = 1)
        : path_(QDir(directory).filePath(name + QStringLiteral(".sock"))),
          config_(std::move(config)), faults_(faults), seed_(seed) {
        listen();
        thread_ = std::thread([this] { serve(); });
    }
    ~BenchSocketLogger() override {
        stop_ = true;
        thread_.join();
        if (client_ >= 0)
            ::close(client_);
        ::close(listener_);
        ::unlink(QFile::encodeName(path_).constData());
    }
    BenchSocketLogger(const BenchSocketLogger&) = delete;
    BenchSocketLogger& operator=(const BenchSocketLogger&) = delete;

    bool isListening() const { return listener_ >= 0; }

    // The transport, used by the logger on the serving thread.
    bool isConnected() const override { return client_ >= 0; }
    bool receiveFrame(Frame& frame) override {
        std::array<std::uint8_t, 256> bytes{};
        const ssize_t got = ::recv(client_, bytes.data(), bytes.size(), MSG_DONTWAIT);
        if (got == 0) {
            hangUp();
            return false;
        }
        if (got > 0)
            pending_.insert(pending_.end(), bytes.begin(), bytes.begin() + got);
        if (pending_.size() < kReportSize)
            return false;
        frame = Frame::fromBytes(pending_.data() + 1);
        pending_.erase(pending_.begin(), pending_.begin() + kReportSize);
        return true;
    }
    bool hasWaitingFrame() const override { return pending_.size() >= kReportSize; }
    void sendFrame(const Frame& frame) override {
        std::array<std::uint8_t, kReportSize> report{};
        std::copy(frame.bytes.begin(), frame.bytes.end(), report.begin() + 1);
        sendAll(report.data(), report.size());
    }
    void replug() override {}

private:
    static constexpr std::size_t kReportSize = 17;

    void listen() {
        const QByteArray name = QFile::encodeName(path_);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::snprintf(address.sun_path, sizeof address.sun_path, "%s", name.constData());
        listener_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (listener_ < 0 ||
            ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            ::listen(listener_, 4) != 0) {
            if (listener_ >= 0)
                ::close(listener_);
            listener_ = -1;
        }
    }

    void serve() {
        SteadyClock clock;
        SimFaultyTransport wire(*this, faults_, seed_);
        SimLogger logger(clock, wire, config_);
        while (!stop_) {
            if (client_ < 0) {
                accept();
                continue;
            }
            pollfd entry{client_, POLLIN, 0};
            ::poll(&entry, 1, 1);
            logger.poll();
        }
    }

    void accept() {
        pollfd entry{listener_, POLLIN, 0};
        if (listener_ < 0 || ::poll(&entry, 1, 10) <= 0)
            return;
        client_ = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        if (client_ < 0)
            return;
        const std::uint8_t hello[8] = {'H', 'S', 'I', 'M', 0x71, 0x04, 0xF0, 0xFF};
        sendAll(hello, sizeof hello);
    }

    void sendAll(const std::uint8_t* bytes, std::size_t size) {
        while (client_ >= 0 && size > 0) {
            const ssize_t sent = ::send(client_, bytes, size, MSG_NOSIGNAL);
            if (sent <= 0) {
                hangUp();
                return;
            }
            bytes += sent;
            size -= std::size_t(sent);
        }
    }

    void hangUp() {
        ::close(client_);
        client_ = -1;
        pending_.clear();
    }

    QString path_;
    SimLoggerConfig config_;
    SimFaultRates faults_;
    uint64_t seed_;
    int listener_ = -1;
    int client_ = -1;
    std::vector<std::uint8_t> pending_;
    std::atomic<bool> stop_ = false;
    std::thread thread_;
};
