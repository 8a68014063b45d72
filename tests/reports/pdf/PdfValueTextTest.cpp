#include "reports/pdf/PdfValueText.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <string>

namespace {

std::string printed(const DecimalValue& value) {
    char text[64];
    std::snprintf(text, sizeof text, "%0.1f", value.toDouble());
    return text;
}

// Every value a logger writes (one digit after the point or none), and values with more digits,
// read as the reports read them, come out as printf writes the value.
TEST(PdfValueText, OneDecimalIsPrintfsText) {
    for (int tenths = -20000; tenths <= 20000; ++tenths) {
        const std::string whole = std::to_string(tenths / 10);
        const std::string sign = tenths < 0 && tenths > -10 ? "-" : "";
        const std::string oneDigit =
            sign + whole + "." + char('0' + (tenths < 0 ? -tenths : tenths) % 10);
        for (const std::string& text : {oneDigit, std::to_string(tenths)}) {
            const DecimalValue value = DecimalValue::parseLatin1(text);
            ASSERT_EQ(PdfValueText::oneDecimal(value), printed(value)) << text;
        }
    }
    for (const char* text : {"-0.0", "-0", "0.05", "-0.05", "21.95", "-3.25", "99999.99",
                             "0.000001", "123456789012345678901234.5"}) {
        const DecimalValue value = DecimalValue::parseLatin1(text);
        EXPECT_EQ(PdfValueText::oneDecimal(value), printed(value)) << text;
    }
}

} // namespace
