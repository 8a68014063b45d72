/*
 * Fixes both alarm thresholds on construction and compares values strictly against them.
 */
#include "reports/pdf/graph/PdfAlarmBand.h"

#include <utility>

DecimalValue PdfAlarmBand::graphMargin() {
    return DecimalValue::fromParts(0, 1, 3, false);
}

PdfAlarmBand::PdfAlarmBand(std::optional<DecimalValue> high, std::optional<DecimalValue> low,
                           DecimalValue margin)
    : high_(high), low_(low) {
    if (isSet()) {
        // A high limit of 30 with margin 0.001 gives 29.999: that value is no alarm, 29.9995 is.
        highBound_ = *high_ - margin;
        lowBound_ = *low_ + margin;
    }
}

bool PdfAlarmBand::isHighAlarm(const DecimalValue& value) const {
    return isSet() && value > highBound_;
}

bool PdfAlarmBand::isLowAlarm(const DecimalValue& value) const {
    return isSet() && value < lowBound_;
}
