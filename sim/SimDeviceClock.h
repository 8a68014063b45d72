#pragma once

#include "protocol/messages/DeviceDateTime.h"

#include <cstdint>

// The logger's own real-time clock: a wall-clock date and time without a time zone, kept as
// milliseconds since 1970-01-01 00:00:00 of that wall clock. It runs `speed` times as fast as
// the time it is advanced by, so a simulated logger can log a day in minutes.
class SimDeviceClock {
public:
    static constexpr uint16_t kFirstYear = 1970;
    static constexpr uint16_t kLastYear = 2099;

    explicit SimDeviceClock(const DeviceDateTime& start = {2024, 1, 1, 0, 0, 0}, double speed = 1);

    // Moves the clock by realMilliseconds × speed; fractions of a millisecond are carried over.
    void advance(uint32_t realMilliseconds);
    // False, and the clock unchanged, for a date or time that does not exist or lies outside
    // the years the logger keeps.
    bool set(const DeviceDateTime& now);

    // The real milliseconds until the clock reaches a device second (0 when it has).
    int64_t realMillisecondsUntil(int64_t deviceSeconds) const;

    DeviceDateTime now() const { return fromSeconds(seconds()); }
    int64_t seconds() const { return milliseconds_ / 1000; }
    double speed() const { return speed_; }

    static bool isValid(const DeviceDateTime& at);
    // Seconds since 1970 of a valid date and time, and back.
    static int64_t toSeconds(const DeviceDateTime& at);
    static DeviceDateTime fromSeconds(int64_t seconds);

private:
    int64_t milliseconds_ = 0;
    double fraction_ = 0;
    double speed_ = 1;
};
