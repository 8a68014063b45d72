#pragma once

#include "SimChannels.h"

#include <cstdint>
#include <optional>

// What the logger's sensors measure: a slow, smooth swing around a value typical of each
// sensor kind, the same for the same channel and device time in every run. Tenths of the
// channel's first unit, within the channel's measuring range.
class SimReadings {
public:
    // One swing takes an hour of device time.
    static constexpr int64_t kPeriodSeconds = 3600;

    explicit SimReadings(const SimChannels& channels) : channels_(channels) {}

    std::optional<int> tenths(int channel, int64_t deviceSeconds) const;

private:
    SimChannels channels_;
};
