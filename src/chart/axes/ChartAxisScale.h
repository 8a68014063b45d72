#pragma once

#include "logdata/values/DecimalValue.h"

#include <cstdint>

// The scale state of one chart axis, as the scaling reads and writes it: the range the user
// sees, the ticks chosen for it and the bounds it must keep. Every value is an exact decimal.
struct ChartAxisScale {
    enum Flag : uint8_t {
        AutoScaled = 1 << 0,    // a value axis the layout scales
        StackedLabels = 1 << 2, // labels of several text lines (the row axis)
        IntegerAxis = 1 << 3,   // row indexes
    };

    DecimalValue viewMinimum;
    DecimalValue viewMaximum;
    DecimalValue origin; // the value of the first tick
    DecimalValue step;   // between two ticks
    int divisions = 0;   // 0: the axis cannot be drawn
    int maximumDivisions = 0;
    int decimals = 0; // fraction digits of the step
    DecimalValue lowerLimit;
    DecimalValue upperLimit;
    DecimalValue minimumSpan;
    DecimalValue minimumStep = 1;
    uint8_t flags = 0;

    bool has(Flag flag) const { return (flags & flag) != 0; }
};
