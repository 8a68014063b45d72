#pragma once

#include "logdata/values/DecimalValue.h"

#include <cstdint>
#include <optional>
#include <string>

// A value as the reports print it: "%0.1f", one digit after the point ("21.9", "-0.5").
class PdfValueText {
public:
    static std::string oneDecimal(const DecimalValue& value);

private:
    // Mantissas up to here are whole in a double and in tenths.
    static constexpr uint64_t kMaxExactMantissa = uint64_t(1) << 52;
    static std::optional<std::string> exactText(const DecimalValue& value);
};
