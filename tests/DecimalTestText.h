#pragma once

#include "logdata/values/DecimalValue.h"

#include <string>

// Decimals written as the tests read them: made from text, and back to text.
namespace DecimalTestText {

inline const char* const kLargest = "79228162514264337593543950335"; // 2^96 - 1

inline DecimalValue d(const char* text) {
    return DecimalValue::parseLatin1(text);
}

inline std::string text(const DecimalValue& v) {
    return v.toString().toStdString();
}

} // namespace DecimalTestText
