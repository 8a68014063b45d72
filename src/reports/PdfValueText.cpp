#include "PdfValueText.h"

#include <cstdio>

std::string PdfValueText::oneDecimal(const DecimalValue& value) {
    // Room for the largest decimal, 29 digits, with its sign, point and fraction digit.
    char text[40];
    std::snprintf(text, sizeof text, "%0.1f", value.toDouble());
    return text;
}
