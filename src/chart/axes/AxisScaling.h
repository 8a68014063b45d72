#pragma once

#include "chart/axes/ChartAxisScale.h"

#include <array>
#include <optional>

// The ticks of a chart axis: nice steps of the form 1, 1.25, 1.5, 2, 2.5, 4 or 5 times a power
// of ten, a fit of the view range to whole steps within the axis limits, the automatic scaling
// of an axis, and keeping a view inside its limits after a pan or zoom. All pure functions on
// exact decimals; they run when the chart is laid out, never per paint.
namespace AxisScaling {

enum class StepMode {
    NextSmaller = 0,
    NextLarger = 1,
    AtLeast = 2,
    AtMost = 3,
};

// 1, 1.25, 1.5, 2, 2.5, 4, 5.
const std::array<DecimalValue, 7>& niceSteps();

// The nice step for x in the mode; none for x <= 0.
std::optional<DecimalValue> niceStep(const DecimalValue& x, StepMode mode);

struct Fit {
    DecimalValue lower; // the first tick
    DecimalValue upper; // the last tick
    DecimalValue step;  // the step given, or the one that replaced it
    int divisions = 0;
};

// Whole steps from below minimum to above maximum, within the limits and at most
// maximumDivisions of them, with spare divisions spent alternately at the top and the bottom;
// none when the range is empty or it cannot fit.
std::optional<Fit> fitScale(const DecimalValue& maximum, const DecimalValue& minimum,
                            int maximumDivisions, const DecimalValue& step,
                            const DecimalValue& upperLimit, const DecimalValue& lowerLimit);

// Sets origin, step, decimals and divisions of the axis from its view and maximum divisions.
void autoScale(ChartAxisScale& axis);

// Clamps the view after a pan or zoom.
void normaliseView(ChartAxisScale& axis);

} // namespace AxisScaling
