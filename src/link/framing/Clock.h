#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>

// The millisecond clock that drives the link timers. Like a processor tick counter it runs in
// 32 bits and wraps after about 49.7 days; the link only ever takes differences of two readings,
// which stay right across the wrap.
class Clock {
public:
    virtual ~Clock() = default;
    virtual uint32_t milliseconds() const = 0;
};

// The clock of the running program: milliseconds of the steady clock, cut to 32 bits.
class SteadyClock : public Clock {
public:
    uint32_t milliseconds() const override {
        const auto now = std::chrono::steady_clock::now().time_since_epoch();
        return uint32_t(std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
    }
};

// A clock that moves only when told to, so that three-second time-outs take no time in tests.
// Atomic because a test may move it while a link worker thread reads it.
class ManualClock : public Clock {
public:
    explicit ManualClock(uint32_t start = 0) : now_(start) {}

    uint32_t milliseconds() const override { return now_.load(); }
    void set(uint32_t milliseconds) { now_.store(milliseconds); }
    void advance(uint32_t milliseconds) { now_.fetch_add(milliseconds); }

private:
    std::atomic<uint32_t> now_;
};
