#include "SimLoopback.h"

#include <utility>

SimLoopback::SimLoopback(const SimLoggerConfig& config, uint32_t clockStart, SimDrive* drive)
    : clock(clockStart), host(clock, FramedLink::StartUp::WithEmptyMessage), faults(wire),
      logger(clock, faults, config, drive) {}

void SimLoopback::iterate() {
    if (hostPump_)
        hostPump_();
    else
        wire.pumpHost(host);
    host.step();
    host.tick();
    collect();
    pollLogger();
    // A logger that dropped off the bus comes back to a host whose link starts again, as it
    // does on a new arrival.
    if (wire.replugCount() != replugsSeen_) {
        replugsSeen_ = wire.replugCount();
        host.start();
    }
    clock.advance(1);
}

void SimLoopback::pollLogger() {
    const uint32_t now = clock.milliseconds();
    if (loggerSleeps_ && int32_t(now - loggerWakesAt_) < 0 && !faults.hasWaitingFrame())
        return;
    logger.poll();
    ++loggerPolls_;
    loggerWakesAt_ = now + logger.millisecondsUntilWork();
}

void SimLoopback::run(uint32_t milliseconds) {
    for (uint32_t i = 0; i < milliseconds; ++i)
        iterate();
}

std::optional<SimLoopback::Received>
SimLoopback::runUntil(const std::function<bool(const std::vector<uint8_t>&)>& match,
                      uint32_t maxMilliseconds) {
    size_t checked = received_.size();
    for (uint32_t i = 0; i < maxMilliseconds; ++i) {
        iterate();
        for (; checked < received_.size(); ++checked)
            if (match(received_[checked].bytes))
                return received_[checked];
    }
    return std::nullopt;
}

std::optional<SimLoopback::Received>
SimLoopback::runUntilMessage(uint8_t messageClass, uint8_t code, uint32_t maxMilliseconds) {
    return runUntil(
        [=](const std::vector<uint8_t>& bytes) {
            return bytes.size() >= 2 && bytes[0] == messageClass && bytes[1] == code;
        },
        maxMilliseconds);
}

std::vector<SimLoopback::Received> SimLoopback::takeReceived() {
    return std::exchange(received_, {});
}

void SimLoopback::send(std::span<const uint8_t> message, int retries) {
    host.sendMessage(message, retries);
}

void SimLoopback::collect() {
    MessageBuffer buffer;
    int length = 0;
    while (host.takeMessage(buffer, &length))
        received_.push_back({{buffer.begin(), buffer.begin() + length}, clock.milliseconds()});
}
