#pragma once

#include "SimTransport.h"

#include <QString>
#include <chrono>
#include <cstdint>
#include <deque>
#include <optional>
#include <vector>

// The simulated logger's plug: the Unix stream socket <directory>/<name>.sock. A host that
// connects is greeted with "HSIM", the vendor and the product identifier (16-bit little-endian
// each); from then on both sides send reports of 17 bytes, report id 0 and one frame. One host
// is served at a time: a second one that connects meanwhile gets the greeting, so that it can
// list the logger, and is then let go.
class SimSocketServer : public SimTransport {
public:
    static constexpr uint16_t kVendorId = 0x0471;
    static constexpr uint16_t kProductId = 0xFFF0;
    static constexpr size_t kReportSize = 17;
    // How long the logger stays off the bus when it reconnects, so that the host sees it go.
    static constexpr std::chrono::milliseconds kReplugPause{1000};

    SimSocketServer(const QString& directory, const QString& name,
                    std::chrono::milliseconds replugPause = kReplugPause);
    ~SimSocketServer() override;
    SimSocketServer(const SimSocketServer&) = delete;
    SimSocketServer& operator=(const SimSocketServer&) = delete;

    // Creates the directory (mode 0700) when missing and the socket in it. False, with the
    // reason in *error, when the directory is not ours, another logger of that name is
    // running, or the socket cannot be made.
    bool listen(QString* error);
    // A second host is let go without the greeting, as a logger that serves one host at a time
    // and shows nothing to others.
    void setOneHostOnly(bool only) { oneHostOnly_ = only; }
    // Unplugs: lets the host go and removes the socket.
    void close();
    // Waits at most timeoutMs for a host, a report or room to write, then takes up a new host,
    // reads the reports that came and writes what waits. A logger that is off the bus for a
    // replug comes back on time: the wait ends then at the latest.
    void service(int timeoutMs);

    QString socketPath() const { return path_; }
    static std::vector<uint8_t> hello();

    bool isConnected() const override { return client_ >= 0; }
    bool receiveFrame(Frame& frame) override;
    bool hasWaitingFrame() const override { return !frames_.empty(); }
    void sendFrame(const Frame& frame) override;
    void replug() override;

private:
    bool makeDirectory(QString* error);
    bool bindSocket(QString* error);
    void closeListener();
    void acceptWaiting();
    void readReports();
    void writeWaiting();
    void dropClient();

    QString directory_;
    QString path_;
    std::chrono::milliseconds replugPause_;
    bool oneHostOnly_ = false;
    int listener_ = -1;
    int client_ = -1;
    std::optional<std::chrono::steady_clock::time_point> backOnBusAt_;
    std::vector<uint8_t> incoming_;
    std::vector<uint8_t> outgoing_;
    std::deque<Frame> frames_;
};
