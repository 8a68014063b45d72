#pragma once

#include "link/hid/HidHandle.h"

#include <QString>
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

class DeviceNoticePoster;
class IoCancel;
class IoDeadline;

// One connection to a simulated logger's socket. The simulator greets with 8 bytes, "HSIM",
// the vendor and the product identifier (16-bit little-endian each); from then on both sides
// send reports of exactly 17 bytes. The handles of one logger share one connection, so the
// simulator sees one client, as a device sees one host.
class SimSocketConnection {
public:
    static constexpr std::size_t kHelloSize = 8;
    static constexpr int kHelloWaitMs = 1000;

    // Connects and reads the greeting; null when nobody answers at path or the greeting is not
    // a simulator's. The end of the connection is posted as a removal to poster and to
    // endPoster.
    static std::shared_ptr<SimSocketConnection>
    open(const QString& path, std::shared_ptr<DeviceNoticePoster> poster,
         int helloWaitMs = kHelloWaitMs, std::shared_ptr<DeviceNoticePoster> endPoster = nullptr);
    ~SimSocketConnection();
    SimSocketConnection(const SimSocketConnection&) = delete;
    SimSocketConnection& operator=(const SimSocketConnection&) = delete;

    const QString& path() const { return path_; }
    const HidAttributes& attributes() const { return attributes_; }
    bool isGone() const { return gone_.load(); }

    HidReadResult read(HidReport& report, const IoDeadline& deadline, IoCancel& cancel);
    HidWriteResult write(const HidReport& report, const IoDeadline& deadline, IoCancel& cancel);

    // The greeting's identifiers; none when the bytes are not a greeting.
    static std::optional<HidAttributes> parseHello(const std::uint8_t* bytes, std::size_t size);

private:
    enum class Fill { Enough, TimedOut, Gone };

    SimSocketConnection(int fd, const QString& path, std::shared_ptr<DeviceNoticePoster> poster);
    bool readHello(int waitMs);
    // Receives until at least count bytes wait in the buffer.
    Fill fill(std::size_t count, const IoDeadline& deadline, IoCancel* cancel);
    bool sendAll(const HidReport& report, const IoDeadline& deadline, IoCancel& cancel, bool* gone);
    void markGone();

    int fd_;
    QString path_;
    std::shared_ptr<DeviceNoticePoster> poster_;
    std::shared_ptr<DeviceNoticePoster> endPoster_;
    HidAttributes attributes_;
    std::mutex readMutex_;
    std::vector<std::uint8_t> received_; // bytes received, not yet handed out
    std::mutex writeMutex_;
    std::atomic<bool> gone_ = false;
};
