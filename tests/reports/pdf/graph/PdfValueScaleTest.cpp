/*
 * Checks how the value axis of a graph gets its lower end, span, labels and fractions from a log's
 * maximum and minimum, the alarm limits and the number of divisions. The span is widened beyond
 * the data, stretched for limits that lie outside, and then cut to a whole number of tenths per
 * division. That last step is what lets labels with one decimal name each tick exactly.
 */
#include "reports/pdf/graph/PdfValueScale.h"

#include <gtest/gtest.h>

namespace {
DecimalValue number(const char* text) {
    return DecimalValue::parseLatin1(text);
}

std::optional<DecimalValue> limit(const char* text) {
    // A null text stands for a limit that is not set, which lets the case table leave limits out.
    if (!text)
        return std::nullopt;
    return number(text);
}
} // namespace

TEST(PdfValueScale, AllValuesEqualGiveTenthsFromTheValue) {
    // With no range, 0 × 1.2 + 2 = 2 is shared by 19 divisions and cut to one tenth each: 1.9.
    const PdfValueScale scale(20, 20, std::nullopt, std::nullopt, 19);
    EXPECT_EQ(scale.lower(), 20);
    EXPECT_EQ(scale.span(), number("1.9"));
    EXPECT_EQ(scale.span().toString().toStdString(), "1.9");
    for (int i = 0; i <= 19; ++i) {
        EXPECT_EQ(scale.valueAt(i), DecimalValue(20) + DecimalValue(i) * number("0.1")) << i;
        // The whole part and the tenth are built apart: for i = 13 they are 20 + 1 and 3, giving
        // "21.3".
        EXPECT_EQ(scale.label(i), std::to_string(20 + i / 10) + "." + std::to_string(i % 10));
    }
}

// The lower end lies 1 below the minimum when the range is 2 or more, and a tenth of the range
// below it otherwise: 20 − 0.199 = 19.801 for a range of 1.99, but 19 for a range of 2. Limits
// stretch the scale only when both are set, so a lone limit of 40 changes nothing.
TEST(PdfValueScale, LowerEndSpanAndLimitCorrection) {
    const struct {
        const char* name;
        const char* maximum;
        const char* minimum;
        const char* high;
        const char* low;
        int divisions;
        const char* lower;
        const char* span;
    } cases[] = {
        // 10 × 1.2 + 2 = 14, cut to 7 tenths × 19.
        {"wide", "30", "20", nullptr, nullptr, 19, "19", "13.3"},
        {"wide, limits inside", "30", "20", "25", "21", 19, "19", "13.3"},
        // The low limit 15 lies below 19: lower 13.5, span 14.8, cut again to 13.3.
        {"wide, low limit below", "30", "20", "25", "15", 19, "13.5", "13.3"},
        // 19 + 13.3 < 40: span 40 − 19 + 1.5 = 22.5, cut to 11 tenths × 19.
        {"wide, high limit above", "30", "20", "40", "19.5", 19, "19", "20.9"},
        {"wide, only a high limit", "30", "20", "40", nullptr, 19, "19", "13.3"},
        // 1 × 1.2 + 2 = 3.2 from 20 − 0.1, cut to 1 tenth × 19.
        {"narrow", "21", "20", nullptr, nullptr, 19, "19.9", "1.9"},
        // Margin 0.1: lower 18.9, span 2.0; 18.9 + 2 < 25: span 6.2, cut to 3 tenths × 19.
        {"narrow, both limits outside", "21", "20", "25", "19", 19, "18.9", "5.7"},
        {"narrow, only a low limit", "21", "20", nullptr, "19", 19, "19.9", "1.9"},
        // A span of exactly 2: still the narrow rule's margin below the minimum.
        {"just under 2", "21.99", "20", nullptr, nullptr, 8, "19.801", "4"},
        {"exactly 2", "22", "20", nullptr, nullptr, 8, "19", "4"},
        // Four channels: 7 × 1.2 + 2 = 10.4 over 3 divisions, 34 tenths each.
        {"four channels", "25.3", "18.3", nullptr, nullptr, 3, "17.3", "10.2"},
        {"negative values", "-5", "-15", nullptr, nullptr, 8, "-16", "13.6"},
        // Maximum and minimum handed over the wrong way round.
        {"swapped", "20", "30", nullptr, nullptr, 19, "19", "13.3"},
        // More divisions than 2 tenths each: one tenth per division rather than a span of 0.
        {"many divisions", "0", "0", nullptr, nullptr, 40, "0", "4"},
    };
    for (const auto& c : cases) {
        const PdfValueScale scale(number(c.maximum), number(c.minimum), limit(c.high), limit(c.low),
                                  c.divisions);
        SCOPED_TRACE(c.name);
        EXPECT_EQ(scale.lower(), number(c.lower)) << scale.lower().toString().toStdString();
        EXPECT_EQ(scale.span(), number(c.span)) << scale.span().toString().toStdString();
    }
}

TEST(PdfValueScale, LabelsAndPlaces) {
    // Each division is 10.2 / 3 = 3.4, and 22.4 lies 5.1 above the lower end, which is half of the
    // span.
    const PdfValueScale scale(number("25.3"), number("18.3"), std::nullopt, std::nullopt, 3);
    const char* labels[] = {"17.3", "20.7", "24.1", "27.5"};
    for (int i = 0; i <= 3; ++i)
        EXPECT_EQ(scale.label(i), labels[i]) << i;
    EXPECT_DOUBLE_EQ(scale.fractionOf(number("17.3")), 0);
    EXPECT_DOUBLE_EQ(scale.fractionOf(number("27.5")), 1);
    EXPECT_DOUBLE_EQ(scale.fractionOf(number("22.4")), 0.5);
    // A value below the axis gives a negative fraction; it is not held at 0.
    EXPECT_LT(scale.fractionOf(number("10")), 0);
}

TEST(PdfValueScale, HugeStatisticsStillGiveASpan) {
    const DecimalValue huge = DecimalValue::fromParts(0xFFFFFFFF, ~0ULL, 0, false);
    // Maximum less minimum is twice a value whose 96 bits are already all set. Only a positive
    // span and some label are asked for, not exact figures.
    const PdfValueScale scale(huge, -huge, huge, -huge, 19);
    EXPECT_GT(scale.span(), 0);
    EXPECT_FALSE(scale.label(19).empty());
}
