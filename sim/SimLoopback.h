#pragma once

#include "SimFaultyTransport.h"
#include "SimLogger.h"
#include "SimMemoryTransport.h"
#include "link/framing/Clock.h"
#include "link/framing/FramedLink.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <utility>
#include <vector>

// A host link and a simulated logger wired back to back in memory on one manual clock, for
// tests of the link, the command set and the conversation without real time. Each iteration
// is one pass of both pumps, the host's as its link worker runs it (one frame out, one frame
// in, step, tick), then the logger's poll(), then 1 ms passes.
class SimLoopback {
public:
    struct Received {
        std::vector<uint8_t> bytes;
        uint32_t time = 0; // the manual clock when the host took it
    };

    explicit SimLoopback(const SimLoggerConfig& config = {}, uint32_t clockStart = 0,
                         SimDrive* drive = nullptr);

    ManualClock clock;
    FramedLink host;
    SimMemoryTransport wire{&clock}; // keeps the frames with their times
    SimFaultyTransport faults;
    SimLogger logger;

    void setFaults(const SimFaultRates& rates, uint64_t seed) { faults.setFaults(rates, seed); }
    // As the simulator program runs it: the logger is polled only once the wait it asked for
    // is over or a frame from the host waits, not in every iteration.
    void setLoggerSleeps(bool sleeps) { loggerSleeps_ = sleeps; }
    int loggerPolls() const { return loggerPolls_; }
    // The host's side of the wire in each iteration, in place of the host link reading and
    // writing the wire directly: for a test whose frames pass through a device of its own.
    void setHostPump(std::function<void()> pump) { hostPump_ = std::move(pump); }

    void iterate();
    void run(uint32_t milliseconds);
    // Runs until a message that matches arrives at the host, at most for the given time; the
    // messages before it are kept in received().
    std::optional<Received> runUntil(const std::function<bool(const std::vector<uint8_t>&)>& match,
                                     uint32_t maxMilliseconds);
    // A message of class and code (byte 0 and byte 1).
    std::optional<Received> runUntilMessage(uint8_t messageClass, uint8_t code,
                                            uint32_t maxMilliseconds);

    // Every message the host took so far, oldest first; taking empties the list.
    std::vector<Received> takeReceived();
    const std::vector<Received>& received() const { return received_; }

    // Hands a request to the host link as a window would.
    void send(std::span<const uint8_t> message, int retries);

private:
    void collect();
    void pollLogger();

    std::vector<Received> received_;
    std::function<void()> hostPump_;
    int replugsSeen_ = 0;
    bool loggerSleeps_ = false;
    uint32_t loggerWakesAt_ = 0;
    int loggerPolls_ = 0;
};
