#include "reports/pdf/PdfValueText.h"

#include <cstdio>

// A logger's value has at most one digit after the point: its text is its digits, exactly what
// printf makes of the double nearest to it, without the cost of printf for each of a report's
// hundred thousand cells. Other values take printf's own rounding.
std::optional<std::string> PdfValueText::exactText(const DecimalValue& value) {
    // A negative zero is printf's "-0.0".
    if (value.high() != 0 || value.scale() > 1 || value.low() > kMaxExactMantissa ||
        (value.isNegative() && value.isZero()))
        return std::nullopt;
    const uint64_t tenths = value.scale() == 1 ? value.low() : value.low() * 10;
    std::string text = std::to_string(tenths / 10) + '.' + char('0' + tenths % 10);
    if (value.isNegative())
        text.insert(text.begin(), '-');
    return text;
}

std::string PdfValueText::oneDecimal(const DecimalValue& value) {
    if (std::optional<std::string> exact = exactText(value))
        return *exact;
    // Room for the largest decimal, 29 digits, with its sign, point and fraction digit.
    char text[40];
    std::snprintf(text, sizeof text, "%0.1f", value.toDouble());
    return text;
}
