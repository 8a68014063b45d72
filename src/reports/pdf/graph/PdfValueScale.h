#pragma once

#include "logdata/values/DecimalValue.h"

#include <optional>
#include <string>

// The value axis of one graph: its lower end and its span, from the channel's statistics
// maximum and minimum, widened so that both alarm limits are in view when both are set, and cut
// to a whole number of tenths per division so that every label is a round value. All of it in
// decimals: a span of 2 over 19 divisions becomes exactly 1.9.
class PdfValueScale {
public:
    PdfValueScale(DecimalValue maximum, DecimalValue minimum,
                  const std::optional<DecimalValue>& high, const std::optional<DecimalValue>& low,
                  int divisions);

    const DecimalValue& lower() const { return lower_; }
    const DecimalValue& span() const { return span_; }
    int divisions() const { return divisions_; }

    // The value at division i (0 at the origin, divisions() at the top line) and its label.
    DecimalValue valueAt(int division) const;
    std::string label(int division) const;
    // Where a value stands on the axis: 0 at the lower end, 1 at lower + span.
    double fractionOf(const DecimalValue& value) const;

private:
    void widenToLimits(const DecimalValue& high, const DecimalValue& low,
                       const DecimalValue& margin);
    void cutToTenths();

    DecimalValue lower_;
    DecimalValue span_;
    double spanAsDouble_ = 1; // the span for every row's position, converted once
    int divisions_;
};
