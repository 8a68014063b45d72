#include "reports/pdf/graph/PdfValueScale.h"

#include "reports/pdf/PdfValueText.h"

#include <algorithm>
#include <string>
#include <utility>

namespace {
DecimalValue tenths(int32_t count) {
    return DecimalValue::fromParts(0, static_cast<uint64_t>(count), 1, false);
}

// The largest whole number not above the value, exact for every decimal (the integer
// conversion would saturate on large ones).
DecimalValue floorOf(const DecimalValue& value) {
    if (value.fractionDigits() == 0)
        return value;
    const std::string text = value.toString().toStdString();
    const DecimalValue truncated = DecimalValue::parseLatin1(text.substr(0, text.find('.')));
    return value.isNegative() ? truncated - 1 : truncated;
}
} // namespace

PdfValueScale::PdfValueScale(DecimalValue maximum, DecimalValue minimum,
                             const std::optional<DecimalValue>& high,
                             const std::optional<DecimalValue>& low, int divisions)
    : divisions_(std::max(divisions, 1)) {
    if (maximum < minimum) // statistics handed over the wrong way round
        std::swap(maximum, minimum);
    const DecimalValue range = maximum - minimum;
    const bool wide = range >= 2;
    span_ = range * tenths(12) + 2;
    lower_ = wide ? minimum - 1 : minimum - range * tenths(1);
    cutToTenths();
    if (high && low) {
        widenToLimits(*high, *low, wide ? tenths(15) : range * tenths(1));
        cutToTenths();
    }
    spanAsDouble_ = span_.toDouble();
}

// Room below the low limit and above the high limit, the margin's width each.
void PdfValueScale::widenToLimits(const DecimalValue& high, const DecimalValue& low,
                                  const DecimalValue& margin) {
    if (low < lower_) {
        lower_ = low - margin;
        span_ += margin;
    }
    if (lower_ + span_ < high)
        span_ = high - lower_ + margin;
}

// At least one tenth per division, so that the span never vanishes however many divisions the
// graph has.
void PdfValueScale::cutToTenths() {
    const DecimalValue perDivision = floorOf(span_ / divisions_ * 10);
    span_ = std::max(perDivision, DecimalValue(1)) / 10 * divisions_;
}

DecimalValue PdfValueScale::valueAt(int division) const {
    return lower_ + DecimalValue(division) * span_ / divisions_;
}

std::string PdfValueScale::label(int division) const {
    return PdfValueText::oneDecimal(valueAt(division));
}

double PdfValueScale::fractionOf(const DecimalValue& value) const {
    return (value - lower_).toDouble() / spanAsDouble_;
}
