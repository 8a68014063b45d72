#pragma once

#include <cstdint>

// A date and time as the logger's clock and timed start carry it: a 16-bit year, then one byte
// each for month (1 to 12), day, hour, minute and second. Values from the logger are kept as sent.
struct DeviceDateTime {
    uint16_t year = 0;
    uint8_t month = 0;
    uint8_t day = 0;
    uint8_t hour = 0;
    uint8_t minute = 0;
    uint8_t second = 0;

    bool operator==(const DeviceDateTime&) const = default;
};
