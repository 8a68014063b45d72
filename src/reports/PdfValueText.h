#pragma once

#include "logdata/DecimalValue.h"

#include <string>

// A value as the reports print it: "%0.1f", one digit after the point ("21.9", "-0.5").
class PdfValueText {
public:
    static std::string oneDecimal(const DecimalValue& value);
};
