#include "SimReadings.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

struct Swing {
    int centre;    // tenths
    int amplitude; // tenths
};

Swing swingOf(SimSensorType type, int channel) {
    switch (type) {
    case SimSensorType::Temperature:
        return {215 + 15 * channel, 30};
    case SimSensorType::Humidity:
        return {450 + 50 * channel, 100};
    case SimSensorType::Luminosity:
        return {120, 50};
    }
    return {0, 0};
}

} // namespace

std::optional<int> SimReadings::tenths(int channel, int64_t deviceSeconds) const {
    if (channel < 0 || channel >= channels_.count())
        return std::nullopt;
    const SimChannel& info = channels_[channel];
    const Swing swing = swingOf(info.type, channel);
    const double phase = 2 * std::numbers::pi *
                         double(deviceSeconds % kPeriodSeconds + int64_t(channel) * 600) /
                         double(kPeriodSeconds);
    const int value = swing.centre + int(std::lround(swing.amplitude * std::sin(phase)));
    return std::clamp(value, info.lowerTenths[0], info.upperTenths[0]);
}
