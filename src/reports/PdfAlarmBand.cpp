#include "PdfAlarmBand.h"

#include <utility>

DecimalValue PdfAlarmBand::graphMargin() {
    return DecimalValue::fromParts(0, 1, 3, false);
}

PdfAlarmBand::PdfAlarmBand(std::optional<DecimalValue> high, std::optional<DecimalValue> low,
                           DecimalValue margin)
    : high_(std::move(high)), low_(std::move(low)), margin_(margin) {}

bool PdfAlarmBand::isHighAlarm(const DecimalValue& value) const {
    return isSet() && value > *high_ - margin_;
}

bool PdfAlarmBand::isLowAlarm(const DecimalValue& value) const {
    return isSet() && value < *low_ + margin_;
}
