#include "chart/axes/AxisScaling.h"

#include "../../DecimalTestText.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

using AxisScaling::Fit;
using AxisScaling::StepMode;

using namespace DecimalTestText;

namespace {

// Beside the plain decimal's text, as an overload of it.
using DecimalTestText::text;

std::string text(const std::optional<DecimalValue>& v) {
    return v ? DecimalTestText::text(*v) : "none";
}

// A value axis as the chart builds it for a temperature channel.
ChartAxisScale valueAxis(const char* viewMinimum, const char* viewMaximum, int maximumDivisions,
                         const char* lowerLimit = "-200", const char* upperLimit = "200") {
    ChartAxisScale axis;
    axis.viewMinimum = d(viewMinimum);
    axis.viewMaximum = d(viewMaximum);
    axis.maximumDivisions = maximumDivisions;
    axis.lowerLimit = d(lowerLimit);
    axis.upperLimit = d(upperLimit);
    axis.minimumSpan = 1;
    axis.minimumStep = 1;
    axis.flags = ChartAxisScale::AutoScaled;
    return axis;
}

// origin, step, divisions, decimals: what the axis labels are printed from.
std::string ticks(const ChartAxisScale& axis) {
    return text(axis.origin) + " +" + text(axis.step) + " x" + std::to_string(axis.divisions) +
           " ." + std::to_string(axis.decimals);
}

std::string fitText(const std::optional<Fit>& fit) {
    if (!fit)
        return "none";
    return text(fit->lower) + ".." + text(fit->upper) + " +" + text(fit->step) + " x" +
           std::to_string(fit->divisions);
}

TEST(NiceStep, TableHoldsTheSevenStepsInExactForm) {
    std::vector<std::string> texts;
    for (const DecimalValue& step : AxisScaling::niceSteps()) {
        texts.push_back(text(step));
        EXPECT_EQ(step.scale(), step.fractionDigits()) << text(step);
    }
    EXPECT_EQ(texts, (std::vector<std::string>{"1", "1.25", "1.5", "2", "2.5", "4", "5"}));
}

struct NiceCase {
    const char* x;
    const char* nextSmaller;
    const char* nextLarger;
    const char* atLeast;
    const char* atMost;
};

TEST(NiceStep, ModesOverMagnitudes) {
    const std::vector<NiceCase> cases = {
        {"0.7", "0.5", "1", "1", "0.5"},
        {"0.0003", "0.00025", "0.0004", "0.0004", "0.00025"},
        {"7", "5", "10", "10", "5"},
        {"12345", "10000", "12500", "12500", "10000"},
        // Exactly a table value, at several powers of ten.
        {"1", "0.5", "1.25", "1", "1"},
        {"1.25", "1", "1.5", "1.25", "1.25"},
        {"1.5", "1.25", "2", "1.5", "1.5"},
        {"2", "1.5", "2.5", "2", "2"},
        {"2.5", "2", "4", "2.5", "2.5"},
        {"4", "2.5", "5", "4", "4"},
        {"5", "4", "10", "5", "5"},
        {"0.05", "0.04", "0.1", "0.05", "0.05"},
        {"5000", "4000", "10000", "5000", "5000"},
        {"0.001", "0.0005", "0.00125", "0.001", "0.001"},
        {"100", "50", "125", "100", "100"},
        {"12.5", "10", "15", "12.5", "12.5"},
        {"1.000", "0.5", "1.25", "1", "1"}, // trailing zeros of the input do not matter
        {"5.0001", "5", "10", "10", "5"},
        {"0.5", "0.4", "1", "0.5", "0.5"},
    };
    for (const NiceCase& c : cases) {
        const DecimalValue x = d(c.x);
        EXPECT_EQ(text(AxisScaling::niceStep(x, StepMode::NextSmaller)), c.nextSmaller) << c.x;
        EXPECT_EQ(text(AxisScaling::niceStep(x, StepMode::NextLarger)), c.nextLarger) << c.x;
        EXPECT_EQ(text(AxisScaling::niceStep(x, StepMode::AtLeast)), c.atLeast) << c.x;
        EXPECT_EQ(text(AxisScaling::niceStep(x, StepMode::AtMost)), c.atMost) << c.x;
    }
}

TEST(NiceStep, ResultHasNoTrailingZeros) {
    for (const char* x : {"0.7", "0.0003", "7", "12345", "1.25", "4999.9"}) {
        for (StepMode mode :
             {StepMode::NextSmaller, StepMode::NextLarger, StepMode::AtLeast, StepMode::AtMost}) {
            const std::optional<DecimalValue> step = AxisScaling::niceStep(d(x), mode);
            ASSERT_TRUE(step) << x;
            EXPECT_EQ(step->scale(), step->fractionDigits()) << x << " " << text(*step);
        }
    }
}

TEST(NiceStep, FailsForNonPositiveAndForStepsNoDecimalHolds) {
    for (const char* x : {"0", "-0", "-0.7", "-5"})
        EXPECT_FALSE(AxisScaling::niceStep(d(x), StepMode::AtLeast)) << x;
    // 10^29 and 5 × 10^-29 have no decimal form; the other modes still answer.
    EXPECT_EQ(text(AxisScaling::niceStep(d(kLargest), StepMode::AtLeast)), "none");
    EXPECT_EQ(text(AxisScaling::niceStep(d(kLargest), StepMode::AtMost)),
              "50000000000000000000000000000");
    const DecimalValue smallest = d("0.0000000000000000000000000001");
    EXPECT_EQ(text(AxisScaling::niceStep(smallest, StepMode::NextSmaller)), "none");
    EXPECT_EQ(text(AxisScaling::niceStep(smallest, StepMode::AtMost)),
              "0.0000000000000000000000000001");
}

struct FitCase {
    const char *maximum, *minimum;
    int maximumDivisions;
    const char *step, *upperLimit, *lowerLimit;
    const char* expected;
};

TEST(FitScale, FitsWholeStepsAndSpendsSpareDivisions) {
    const std::vector<FitCase> cases = {
        // Spares go top, bottom, top, ...
        {"7", "0", 10, "1", "200", "-200", "-1..9 +1 x10"},
        {"7", "0", 10, "1.25", "200", "-200", "-2.5..10 +1.25 x10"},
        // ... and stop at the first that would reach a limit.
        {"7", "0", 10, "1", "100", "0", "0..8 +1 x8"},
        {"7", "0", 10, "1.25", "100", "0", "0..7.5 +1.25 x6"},
        {"199", "190", 10, "1", "200", "-200", "190..199 +1 x9"},
        // The lower end is a whole step below the minimum; one more step covers the maximum.
        {"20.5", "19.5", 2, "1", "200", "-200", "19..21 +1 x2"},
        {"-3.2", "-7.6", 3, "2", "200", "-200", "-8..-2 +2 x3"},
        {"10", "0", 10, "1", "200", "-200", "0..10 +1 x10"},
        // A single division from zero beyond the limits becomes the limits.
        {"3", "0", 2, "4", "3", "0", "0..3 +3 x1"},
        {"4.5", "0.5", 2, "5", "4.5", "0", "0..4.5 +4.5 x1"},
        {"0", "-3", 2, "4", "0", "-3", "-3..0 +3 x1"},
    };
    for (const FitCase& c : cases) {
        EXPECT_EQ(fitText(AxisScaling::fitScale(d(c.maximum), d(c.minimum), c.maximumDivisions,
                                                d(c.step), d(c.upperLimit), d(c.lowerLimit))),
                  c.expected)
            << c.minimum << ".." << c.maximum << " step " << c.step;
    }
}

TEST(FitScale, Fails) {
    const std::vector<FitCase> cases = {
        {"5", "5", 10, "1", "200", "-200", "none"},            // empty range
        {"4", "5", 10, "1", "200", "-200", "none"},            // negative range
        {"10", "0", 5, "1", "200", "-200", "none"},            // more divisions than allowed ...
        {"5.5", "0.5", 5, "1", "200", "-200", "none"},         // ... once the lower end is floored
        {"7", "0", 10, "1", "6.5", "-200", "none"},            // above the upper limit
        {"7", "0.5", 10, "1", "200", "0.5", "none"},           // below the lower limit
        {"3", "0", 2, "4", "0", "0", "none"},                  // one division between equal limits
        {"7", "0", 0, "1", "200", "-200", "none"},             // no divisions
        {"7", "0", 10, "0", "200", "-200", "none"},            // no step
        {"7", "0", 10, "-1", "200", "-200", "none"},           // negative step
        {kLargest, "0", 255, "0.0001", kLargest, "0", "none"}, // absurdly many steps
        {"1000000000001", "1000000000000", 10, "0.1", kLargest, "0", "none"}, // far from zero
    };
    for (const FitCase& c : cases) {
        EXPECT_EQ(fitText(AxisScaling::fitScale(d(c.maximum), d(c.minimum), c.maximumDivisions,
                                                d(c.step), d(c.upperLimit), d(c.lowerLimit))),
                  c.expected)
            << c.minimum << ".." << c.maximum << " step " << c.step;
    }
}

struct AutoCase {
    const char *viewMinimum, *viewMaximum;
    int maximumDivisions;
    const char *lowerLimit, *upperLimit;
    const char* expected;
};

TEST(AutoScale, ValueAxes) {
    const std::vector<AutoCase> cases = {
        // The rough step 0.7 is raised to the minimum step; the trial with 1.25 has more slack.
        {"0", "7", 10, "-200", "200", "-1 +1 x10 .0"},
        // Against the lower limit the larger step follows the view more closely.
        {"0", "7", 10, "0", "100", "0 +1.25 x6 .2"},
        // A channel whose values are all 20.
        {"19.5", "20.5", 10, "-200", "200", "15 +1 x10 .0"},
        {"-40.3", "85.2", 8, "-200", "200", "-60 +20 x8 .0"},
        {"-3.7", "-1.2", 5, "-200", "200", "-5 +1 x5 .0"},
        // Step 4 overshoots the limits, 5 fits; 10 has no less slack.
        {"0", "10", 3, "0", "10", "0 +5 x2 .0"},
        // No nice step fits between the limits until one division from zero becomes them.
        {"10.5", "20", 10, "10.5", "20", "10.5 +9.5 x1 .1"},
        // One division: the ends rounded outward to nice values.
        {"3", "7", 1, "-200", "200", "2.5 +7.5 x1 .1"},
        {"-7", "-3", 1, "-200", "200", "-10 +7.5 x1 .1"},
        {"-0.3", "0", 1, "-200", "200", "-0.4 +0.4 x1 .1"},
        {"0.3", "1.3", 1, "-200", "200", "0.25 +1.25 x1 .2"},
        {"0.3", "1.2", 1, "-200", "200", "0.25 +1 x1 .2"}, // 1.25 - 0.25 is the step 1
        {"7", "7", 10, "-200", "200", "5 +5 x1 .0"},
    };
    for (const AutoCase& c : cases) {
        ChartAxisScale axis =
            valueAxis(c.viewMinimum, c.viewMaximum, c.maximumDivisions, c.lowerLimit, c.upperLimit);
        AxisScaling::autoScale(axis);
        EXPECT_EQ(ticks(axis), c.expected) << c.viewMinimum << ".." << c.viewMaximum;
        EXPECT_EQ(text(axis.viewMinimum), c.viewMinimum) << "the view is left as it is";
        for (const DecimalValue* value : {&axis.origin, &axis.step})
            EXPECT_EQ(value->scale(), value->fractionDigits()) << text(*value);
    }
}

TEST(AutoScale, StepPrintsInExactForm) {
    ChartAxisScale axis = valueAxis("0", "7", 10, "0", "100");
    AxisScaling::autoScale(axis);
    EXPECT_EQ(axis.step.toString(), QStringLiteral("1.25"));
    EXPECT_EQ(axis.decimals, 2);

    axis = valueAxis("0.1", "0.55", 10);
    axis.minimumStep = d("0.01");
    AxisScaling::autoScale(axis);
    EXPECT_EQ(ticks(axis), "0.1 +0.05 x10 .2");
    axis = valueAxis("0", "4.5", 10);
    axis.minimumStep = d("0.01");
    AxisScaling::autoScale(axis);
    EXPECT_EQ(ticks(axis), "0 +0.5 x10 .1"); // the origin 0 × 0.5 prints as "0"
    for (const DecimalValue* value : {&axis.origin, &axis.step})
        EXPECT_EQ(value->scale(), value->fractionDigits()) << text(*value);
}

TEST(AutoScale, RowAxisTakesWholeRowsPerDivision) {
    ChartAxisScale axis;
    axis.flags = ChartAxisScale::IntegerAxis | ChartAxisScale::StackedLabels;
    axis.viewMinimum = 0;
    axis.viewMaximum = 99;
    axis.maximumDivisions = 7;
    AxisScaling::autoScale(axis);
    EXPECT_EQ(ticks(axis), "0 +15 x7 .0");

    axis.viewMinimum = d("3.6");
    axis.viewMaximum = 98;
    axis.maximumDivisions = 0; // one division for the step
    AxisScaling::autoScale(axis);
    EXPECT_EQ(ticks(axis), "4 +95 x0 .0");
}

TEST(AutoScale, LeavesAxesItMustNotScale) {
    ChartAxisScale negative = valueAxis("5", "4", 10);
    ChartAxisScale noRoom = valueAxis("0", "7", 0);
    ChartAxisScale manual = valueAxis("0", "7", 10);
    manual.flags = 0;
    for (ChartAxisScale* axis : {&negative, &noRoom, &manual}) {
        axis->origin = 3;
        axis->step = 2;
        axis->divisions = 4;
        axis->decimals = 1;
        AxisScaling::autoScale(*axis);
        EXPECT_EQ(ticks(*axis), "3 +2 x4 .1");
    }
}

TEST(AutoScale, AxisThatCannotBeScaledGetsNoDivisions) {
    const std::vector<AutoCase> cases = {
        {"20", "20", 10, "-200", "200", "x0"}, // zero span at a nice value: a zero step
        {"0", "0", 10, "-200", "200", "x0"},
        {"0", "7", 10, "0", "0", "x0"},      // limits never set
        {"0", kLargest, 10, "0", "1", "x0"}, // no step fits below the upper limit
    };
    for (const AutoCase& c : cases) {
        ChartAxisScale axis =
            valueAxis(c.viewMinimum, c.viewMaximum, c.maximumDivisions, c.lowerLimit, c.upperLimit);
        axis.divisions = 4;
        AxisScaling::autoScale(axis);
        EXPECT_EQ("x" + std::to_string(axis.divisions), c.expected)
            << c.viewMinimum << ".." << c.viewMaximum;
    }
}

TEST(AutoScale, AbsurdAxesEndWithinTheirDivisions) {
    std::vector<ChartAxisScale> axes = {
        valueAxis("0", kLargest, 255, "0", kLargest),
        valueAxis("-79228162514264337593543950335", kLargest, 10, "-79228162514264337593543950335",
                  kLargest),
        valueAxis("1000000000000", "1000000000000.5", 10, "0", kLargest),
        valueAxis("0", "7", 100000, "-200", "200"),
    };
    axes[2].minimumStep = d("0.0000000000000000000000000001");
    for (ChartAxisScale& axis : axes) {
        AxisScaling::autoScale(axis);
        EXPECT_LE(axis.divisions, 255) << ticks(axis);
        if (axis.divisions > 0) {
            EXPECT_GT(axis.step, DecimalValue()) << ticks(axis);
            EXPECT_GE(axis.origin, axis.lowerLimit) << ticks(axis);
        }
    }
}

struct ViewCase {
    const char *lowerLimit, *upperLimit;
    const char *viewMinimum, *viewMaximum;
    const char* step;
    int divisions;
    const char* minimumStep;
    const char* expected;
};

TEST(NormaliseView, ClampsCentresAndWidens) {
    const std::vector<ViewCase> cases = {
        {"-200", "200", "-250", "250", "1", 10, "1", "-200..200"},
        {"-200", "200", "3", "17.5", "1", 10, "1", "3..17.5"},
        // Narrower than a step: centred on whole steps, as wide as the divisions.
        {"-200", "200", "20.2", "20.6", "1", 10, "1", "15..25"},
        {"-200", "200", "3.1", "3.3", "0.5", 7, "1", "1..4.5"},
        {"-200", "200", "-3.1", "-2.9", "0.5", 4, "1", "-4..-2"},
        // Centred next to a limit: moved back inside it in whole steps.
        {"-200", "200", "199.5", "250", "2", 4, "1", "192..200"},
        {"0", "100", "-5", "0.4", "2", 4, "1", "0..8"},
        // Narrower than the minimum span only.
        {"-200", "200", "3", "3.6", "0.5", 10, "0.5", "3..4"},
        // No steps to centre on: widened to the minimum span instead.
        {"-200", "200", "20.2", "20.6", "0", 10, "1", "20.2..21.2"},
        {"-200", "200", "20.2", "20.6", "1", 0, "1", "20.2..21.2"},
        {"0", kLargest, "100000000000000000000", "100000000000000000000",
         "0.0000000000000000000000000001", 10, "1", "100000000000000000000..100000000000000000001"},
    };
    for (const ViewCase& c : cases) {
        ChartAxisScale axis =
            valueAxis(c.viewMinimum, c.viewMaximum, 10, c.lowerLimit, c.upperLimit);
        axis.step = d(c.step);
        axis.divisions = c.divisions;
        axis.minimumStep = d(c.minimumStep);
        AxisScaling::normaliseView(axis);
        EXPECT_EQ(text(axis.viewMinimum) + ".." + text(axis.viewMaximum), c.expected)
            << c.viewMinimum << ".." << c.viewMaximum;
    }
}

} // namespace
