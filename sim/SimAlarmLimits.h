#pragma once

#include "SimChannels.h"

#include <array>
#include <cstdint>

// The alarm limits the logger keeps: an upper and a lower limit for each channel in each of
// its units, in tenths. A limit outside the channel's measuring range is switched off. The
// logger of protocol kind 1 is given both units' limits of channels 1 and 2 and keeps them as
// given; the logger of protocol kind 2 is given each channel's limits in one unit and works
// out the other unit's itself.
class SimAlarmLimits {
public:
    struct Pair {
        int16_t upper = 0;
        int16_t lower = 0;
    };
    enum class Crossing { None, Above, Below };

    // Upper 30.0 ℃ / lower 0.0 ℃ for temperature (kept inside the range), 80 / 20 % for
    // humidity, switched off for illuminance.
    explicit SimAlarmLimits(const SimChannels& channels);

    Pair limits(int channel, int unitSlot) const { return limits_[size_t(channel)][unitSlot & 1]; }
    bool isUpperOn(int channel, int unitSlot) const;
    bool isLowerOn(int channel, int unitSlot) const;

    // The eight values of the kind-1 layout: channel 1 unit 0 upper, lower, unit 1 upper,
    // lower, then channel 2 the same.
    std::array<int16_t, 8> kind1Values() const;
    void setKind1Values(const std::array<int16_t, 8>& values);
    // One channel's limits in one unit slot; a temperature channel's other unit follows.
    void setInUnit(int channel, int unitSlot, int16_t upper, int16_t lower);

    // Whether a reading in the unit slot lies beyond a limit that is switched on.
    Crossing check(int channel, int unitSlot, int tenths) const;

    // Off limits as the client writes them: one tenth beyond the range.
    int16_t offUpper(int channel, int unitSlot) const;
    int16_t offLower(int channel, int unitSlot) const;

private:
    SimChannels channels_;
    std::array<std::array<Pair, 2>, SimChannels::kMaxChannels> limits_{};
};
