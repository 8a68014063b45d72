#pragma once

#include "logdata/record/Log.h"

#include <cmath>
#include <cstdlib>

// What the statistics of any log keep: the mean among the samples of the range and a
// deviation that is a number, never a value that overflowed on the way.
inline void checkStatistics(const Log& log) {
    for (int k = 0; k < log.channelCount(); ++k) {
        const LogChannel& channel = log.channel(k);
        if (channel.validCount() == 0)
            continue;
        const bool meanAmongSamples =
            channel.minimum() <= channel.mean() && channel.mean() <= channel.maximum();
        const double deviation = channel.standardDeviation();
        if (!meanAmongSamples || !std::isfinite(deviation) || deviation < 0 ||
            channel.validCount() + channel.invalidCount() > log.rowsInRange())
            std::abort();
    }
}
