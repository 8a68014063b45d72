#pragma once

class ModelRow;

// A channel's measuring range for one of its units, in tenths, as the alarm settings take it:
// the range ends of the model table as whole numbers. A limit is not switched off by a flag on
// the wire but by a value beyond this range: an upper limit above it or a lower limit below it
// is off.
struct AlarmRange {
    int upperTenths = 0; // H × 10
    int lowerTenths = 0; // Lo × 10

    // The range of channel k's unit slot; a unit the channel does not have (a humidity
    // channel's unit index 2, say) takes the channel's first unit.
    static AlarmRange of(const ModelRow& row, int channel, int unit);

    bool upperIsOn(int tenths) const { return tenths <= upperTenths; }
    bool lowerIsOn(int tenths) const { return tenths >= lowerTenths; }
};
