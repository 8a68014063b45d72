#pragma once

#include "logdata/values/DecimalValue.h"

#include <optional>

// The alarm test of a report: with both limits of a channel set, a value is in alarm when it
// comes within the margin of the high limit or above it (value > high − margin), or within the
// margin of the low limit or below it (value < low + margin). A channel without both limits is
// never in alarm. The graph's margin is a thousandth (graphMargin()), so the curve turns red a
// little before it touches a limit line.
class PdfAlarmBand {
public:
    static DecimalValue graphMargin(); // 0.001

    PdfAlarmBand(std::optional<DecimalValue> high, std::optional<DecimalValue> low,
                 DecimalValue margin);

    bool isSet() const { return high_ && low_; }
    // Only when isSet().
    const DecimalValue& high() const { return *high_; }
    const DecimalValue& low() const { return *low_; }

    bool isAlarm(const DecimalValue& value) const {
        return isHighAlarm(value) || isLowAlarm(value);
    }
    bool isHighAlarm(const DecimalValue& value) const;
    bool isLowAlarm(const DecimalValue& value) const;

private:
    std::optional<DecimalValue> high_;
    std::optional<DecimalValue> low_;
    // high − margin and low + margin, worked out once: the test runs for every row.
    DecimalValue highBound_;
    DecimalValue lowBound_;
};
