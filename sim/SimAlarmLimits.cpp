#include "SimAlarmLimits.h"

#include <algorithm>

namespace {

int16_t clamp16(int value) {
    return int16_t(std::clamp(value, -32768, 32767));
}

} // namespace

SimAlarmLimits::SimAlarmLimits(const SimChannels& channels) : channels_(channels) {
    for (int k = 0; k < channels_.count(); ++k) {
        const SimChannel& channel = channels_[k];
        switch (channel.type) {
        case SimSensorType::Temperature:
            setInUnit(k, 0, clamp16(std::min(300, channel.upperTenths[0])),
                      clamp16(std::max(0, channel.lowerTenths[0])));
            break;
        case SimSensorType::Humidity:
            setInUnit(k, 0, 800, 200);
            break;
        case SimSensorType::Luminosity:
            setInUnit(k, 0, offUpper(k, 0), offLower(k, 0));
            break;
        }
    }
}

bool SimAlarmLimits::isUpperOn(int channel, int unitSlot) const {
    return limits(channel, unitSlot).upper <= channels_[channel].upperTenths[unitSlot & 1];
}

bool SimAlarmLimits::isLowerOn(int channel, int unitSlot) const {
    return limits(channel, unitSlot).lower >= channels_[channel].lowerTenths[unitSlot & 1];
}

std::array<int16_t, 8> SimAlarmLimits::kind1Values() const {
    std::array<int16_t, 8> values{};
    for (size_t k = 0; k < 2; ++k)
        for (size_t unit = 0; unit < 2; ++unit) {
            values[4 * k + 2 * unit] = limits_[k][unit].upper;
            values[4 * k + 2 * unit + 1] = limits_[k][unit].lower;
        }
    return values;
}

void SimAlarmLimits::setKind1Values(const std::array<int16_t, 8>& values) {
    for (size_t k = 0; k < 2; ++k)
        for (size_t unit = 0; unit < 2; ++unit)
            limits_[k][unit] = {values[4 * k + 2 * unit], values[4 * k + 2 * unit + 1]};
}

void SimAlarmLimits::setInUnit(int channel, int unitSlot, int16_t upper, int16_t lower) {
    if (channel < 0 || channel >= channels_.count())
        return;
    const int slot = unitSlot & 1;
    const int other = 1 - slot;
    limits_[size_t(channel)][size_t(slot)] = {upper, lower};
    if (channels_[channel].unitCount < 2) {
        limits_[size_t(channel)][size_t(other)] = {upper, lower};
        return;
    }
    Pair& converted = limits_[size_t(channel)][size_t(other)];
    const auto convert = [slot](int tenths) {
        return slot == 0 ? SimChannels::toUnit(tenths, 1)
                         : (tenths - 320) * 10 / 18; // °F to ℃, toward zero
    };
    converted.upper = isUpperOn(channel, slot) ? clamp16(convert(upper)) : offUpper(channel, other);
    converted.lower = isLowerOn(channel, slot) ? clamp16(convert(lower)) : offLower(channel, other);
}

SimAlarmLimits::Crossing SimAlarmLimits::check(int channel, int unitSlot, int tenths) const {
    if (channel < 0 || channel >= channels_.count())
        return Crossing::None;
    const Pair pair = limits(channel, unitSlot);
    if (isUpperOn(channel, unitSlot) && tenths > pair.upper)
        return Crossing::Above;
    if (isLowerOn(channel, unitSlot) && tenths < pair.lower)
        return Crossing::Below;
    return Crossing::None;
}

int16_t SimAlarmLimits::offUpper(int channel, int unitSlot) const {
    return clamp16(channels_[channel].upperTenths[unitSlot & 1] + 1);
}

int16_t SimAlarmLimits::offLower(int channel, int unitSlot) const {
    return clamp16(channels_[channel].lowerTenths[unitSlot & 1] - 1);
}
