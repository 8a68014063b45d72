/*
 * Checks when a value counts as in alarm against a high and a low limit. Each band is built from
 * high limit, low limit and margin, in that order, then asked about decimals parsed from text. The
 * cases cover the edges of the margin, its width and bands that lack a limit.
 */
#include "reports/pdf/graph/PdfAlarmBand.h"

#include <gtest/gtest.h>

namespace {
DecimalValue number(const char* text) {
    return DecimalValue::parseLatin1(text);
}
} // namespace

// The margin moves both limits inward, and the moved edge itself is not yet an alarm: 25 − 0.001 =
// 24.999 is clear but 24.9995 is not, and 15.001 is clear but 15.0005 is not.
TEST(PdfAlarmBand, GraphMarginOfAThousandthAtBothLimits) {
    const PdfAlarmBand band(number("25"), number("15"), PdfAlarmBand::graphMargin());
    const struct {
        const char* value;
        bool alarm;
        bool high;
    } cases[] = {
        {"20", false, false},     {"24.995", false, false},  {"24.9985", false, false},
        {"24.999", false, false}, {"24.9995", true, true},   {"25", true, true},
        {"130", true, true},      {"15.0015", false, false}, {"15.001", false, false},
        {"15.0005", true, false}, {"15", true, false},       {"-40", true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(band.isAlarm(number(c.value)), c.alarm);
        EXPECT_EQ(band.isHighAlarm(number(c.value)), c.high);
    }
}

TEST(PdfAlarmBand, ValueJustBelowTheHighLimitIsRedOnlyWithTheWiderMargin) {
    // The wider margin starts the alarm above 24.99, the graph's own above 24.999, so 24.995 lies
    // between the two.
    const DecimalValue value = number("24.995");
    EXPECT_FALSE(
        PdfAlarmBand(number("25"), number("15"), PdfAlarmBand::graphMargin()).isAlarm(value));
    EXPECT_TRUE(PdfAlarmBand(number("25"), number("15"), number("0.01")).isAlarm(value));
}

TEST(PdfAlarmBand, NeverInAlarmWithoutBothLimits) {
    const PdfAlarmBand bands[] = {
        {number("25"), std::nullopt, PdfAlarmBand::graphMargin()},
        {std::nullopt, number("15"), PdfAlarmBand::graphMargin()},
        {std::nullopt, std::nullopt, PdfAlarmBand::graphMargin()},
    };
    for (const PdfAlarmBand& band : bands) {
        EXPECT_FALSE(band.isSet());
        for (const char* value : {"-40", "15", "20", "25", "130"})
            EXPECT_FALSE(band.isAlarm(number(value))) << value;
    }
}
