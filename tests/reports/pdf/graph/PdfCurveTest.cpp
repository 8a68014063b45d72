/*
 * Checks how rows of times and values turn into the dots and line strokes of a graph's curve, and
 * which of them are in alarm. The helpers build one curve on known scales, turn short row lists
 * into the parallel time and value vectors that marks() takes, and compare the result with
 * expected strokes mark by mark. Expected points come from plain arithmetic on the scales and not
 * from the curve, so an error in pointOf() cannot hide itself.
 */
#include "reports/pdf/graph/PdfCurve.h"

#include <gtest/gtest.h>

namespace {
using Kind = PdfCurveMark::Kind;

DecimalValue number(const char* text) {
    return DecimalValue::parseLatin1(text);
}

constexpr int64_t kStart = 1'400'000'000;
constexpr int64_t kSecondsPerDivision = 70;

// A one-channel graph whose scales put value v of row time kStart + 70 k at
// (75.68 + 64 k, 52 + 20 v): lower 0 and span 19 over 19 divisions of 20 points, 490 s over
// 7 divisions of 64 points.
PdfCurve curveWith(std::optional<DecimalValue> high, std::optional<DecimalValue> low) {
    const PdfGraphLayout layout(35, 458, 571, 428, 22.68f);
    const PdfTimeScale times({kStart, kStart + 7 * kSecondsPerDivision}, 7);
    // Values from 1 to 16 give 15 × 1.2 + 2 = 20, cut to 10 tenths for each of 19 divisions: span
    // 19 from lower end 0. The limits 12 and 4 used below lie inside 0 to 19, so they leave the
    // scale alone. A limit outside it would shift every point that at() predicts.
    const PdfValueScale values(16, 1, high, low, 19);
    return PdfCurve(layout, times, values, PdfAlarmBand(high, low, PdfAlarmBand::graphMargin()));
}

PdfPoint at(double division, double value) {
    return {static_cast<float>(75.68 + 64 * division), static_cast<float>(52 + 20 * value)};
}

PdfCurveMark dot(PdfPoint point, bool alarm = false) {
    // A dot is a very short stroke, 0.3 points right and up from its point.
    return {Kind::Dot, point, {point.x + 0.3f, point.y + 0.3f}, alarm};
}

PdfCurveMark line(PdfPoint from, PdfPoint to, bool alarm = false) {
    return {Kind::Segment, from, to, alarm};
}

struct Row {
    double division;
    const char* value; // nullptr: invalid
};

std::vector<PdfCurveMark> marksOf(const PdfCurve& curve, const std::vector<Row>& rows) {
    std::vector<int64_t> times;
    std::vector<std::optional<DecimalValue>> values;
    for (const Row& row : rows) {
        // The cast drops any part of a second; with whole divisions, as in the rows below, the
        // time is exact.
        times.push_back(kStart + static_cast<int64_t>(row.division * kSecondsPerDivision));
        values.push_back(row.value ? std::optional(number(row.value)) : std::nullopt);
    }
    return curve.marks(times, values);
}

void expectMarks(const std::vector<PdfCurveMark>& actual,
                 const std::vector<PdfCurveMark>& expected) {
    // A different count ends this helper at once, because the loop indexes both vectors by the
    // size of the first. Only this call returns, so expectCases() still goes on to its next case.
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < actual.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(actual[i].kind, expected[i].kind);
        EXPECT_EQ(actual[i].alarm, expected[i].alarm);
        // The coordinates are floats reached by different sums on the two sides, so they are
        // compared with a tolerance and not for equality.
        EXPECT_NEAR(actual[i].from.x, expected[i].from.x, 1e-3);
        EXPECT_NEAR(actual[i].from.y, expected[i].from.y, 1e-3);
        EXPECT_NEAR(actual[i].to.x, expected[i].to.x, 1e-3);
        EXPECT_NEAR(actual[i].to.y, expected[i].to.y, 1e-3);
    }
}
// Rows and the strokes they make.
struct CurveCase {
    const char* name;
    std::vector<Row> rows;
    std::vector<PdfCurveMark> marks;
};

void expectCases(const PdfCurve& curve, const std::vector<CurveCase>& cases) {
    for (const CurveCase& c : cases) {
        SCOPED_TRACE(c.name);
        expectMarks(marksOf(curve, c.rows), c.marks);
    }
}
} // namespace

TEST(PdfCurve, PointsStandOnTheScales) {
    const PdfCurve curve = curveWith(std::nullopt, std::nullopt);
    EXPECT_NEAR(curve.pointOf(kStart, 0).x, 75.68, 1e-3);
    EXPECT_NEAR(curve.pointOf(kStart, 0).y, 52, 1e-3);
    EXPECT_NEAR(curve.pointOf(kStart + 490, 19).x, 75.68 + 448, 1e-3);
    EXPECT_NEAR(curve.pointOf(kStart + 490, 19).y, 52 + 380, 1e-3);
    // Half of the span lies half of the way up: 52 + 20 × 9.5 = 242.
    EXPECT_NEAR(curve.yOf(number("9.5")), 242, 1e-3);
}

// The first valid row, and the first after a gap, gives a dot; each later valid row gives a stroke
// from the row before, unless it repeats that row's place. Three equal rows show both sides of
// this: a dot, one stroke of no length, and nothing for the third.
TEST(PdfCurve, LinesDotsAndGaps) {
    const std::vector<CurveCase> cases = {
        {"one row", {{0, "5"}}, {dot(at(0, 5))}},
        {"an invalid row ends the line; a dot starts the next",
         {{0, "2"}, {1, "3"}, {2, nullptr}, {3, "4"}, {4, "5"}},
         {dot(at(0, 2)), line(at(0, 2), at(1, 3)), dot(at(3, 4)), line(at(3, 4), at(4, 5))}},
        {"invalid rows first", {{0, nullptr}, {1, nullptr}, {2, "7"}}, {dot(at(2, 7))}},
        {"a row repeating the one before on the spot is left out",
         {{0, "5"}, {1, "6"}, {1, "6"}, {1, "6"}, {2, "6"}},
         {dot(at(0, 5)), line(at(0, 5), at(1, 6)), line(at(1, 6), at(2, 6))}},
        // Right after a dot the repeat is the line's first stroke, so it is drawn.
        {"a repeat after a dot is drawn",
         {{0, "5"}, {0, "5"}, {0, "5"}},
         {dot(at(0, 5)), line(at(0, 5), at(0, 5))}},
        {"no valid row", {{0, nullptr}, {1, nullptr}}, {}},
        {"no rows", {}, {}},
    };
    expectCases(curveWith(std::nullopt, std::nullopt), cases);
}

// A stroke whose ends differ in state is split where it meets the limit line itself, not the edge
// of the margin. From 13 to 9 it meets 12 after (13 − 12) / 4 = 0.25 of the way. Ends that are
// both in alarm give one red stroke, even from above the high limit to below the low one. Alarm
// starts above 12 − 0.001 = 11.999, so the two values of the level line fall on either side of it.
TEST(PdfCurve, AlarmColoursAndSplitsAtTheLimitLines) {
    // High limit 12 at y 292, low limit 4 at y 132.
    const std::vector<CurveCase> cases = {
        {"up across the high limit",
         {{0, "10"}, {1, "14"}},
         {dot(at(0, 10)), line(at(0, 10), at(0.5, 12)), line(at(0.5, 12), at(1, 14), true)}},
        {"down across the high limit, a quarter of the way",
         {{0, "13"}, {1, "9"}},
         {dot(at(0, 13), true), line(at(0, 13), at(0.25, 12), true), line(at(0.25, 12), at(1, 9))}},
        {"down across the low limit",
         {{0, "6"}, {2, "2"}},
         {dot(at(0, 6)), line(at(0, 6), at(1, 4)), line(at(1, 4), at(2, 2), true)}},
        {"both ends in alarm, over the whole band",
         {{0, "14"}, {1, "2"}},
         {dot(at(0, 14), true), line(at(0, 14), at(1, 2), true)}},
        // In alarm within the margin, just short of the line: the split stays on the stroke.
        {"an end in alarm just below the high limit",
         {{0, "10"}, {1, "11.9995"}},
         {dot(at(0, 10)), line(at(0, 10), at(1, 11.9995)),
          line(at(1, 11.9995), at(1, 11.9995), true)}},
        // Values too close to tell apart on the page, on either side of the alarm test.
        {"a level line between states is red",
         {{0, "11.999"}, {1, "11.99900000001"}},
         {dot(at(0, 11.999)), line(at(0, 11.999), at(1, 11.999), true)}},
        {"after a gap the dot takes the state of its row",
         {{0, "5"}, {1, nullptr}, {2, "3"}},
         {dot(at(0, 5)), dot(at(2, 3), true)}},
    };
    expectCases(curveWith(number("12"), number("4")), cases);
}

TEST(PdfCurve, NeverRedWithoutBothLimits) {
    const std::vector<Row> rows{{0, "2"}, {1, "14"}, {2, "18"}, {3, nullptr}, {4, "0"}};
    const PdfCurve curves[] = {
        curveWith(std::nullopt, std::nullopt),
        curveWith(number("12"), std::nullopt),
        curveWith(std::nullopt, number("4")),
    };
    for (const PdfCurve& curve : curves) {
        const std::vector<PdfCurveMark> marks = marksOf(curve, rows);
        // Five rows make four marks: a dot and two strokes, nothing for the invalid row, then a
        // new dot. The count also keeps the loop below from passing on an empty list.
        ASSERT_EQ(marks.size(), 4u);
        for (const PdfCurveMark& mark : marks)
            EXPECT_FALSE(mark.alarm);
    }
}

TEST(PdfCurve, FarOffValuesAndTimesStayWithinWhatThePageCanHold) {
    const PdfCurve curve = curveWith(std::nullopt, std::nullopt);
    // Every bit of both parts is set. With times 10¹² seconds away from the start, the positions
    // would be far beyond 32767 points without a bound.
    const DecimalValue huge = DecimalValue::fromParts(0xFFFFFFFF, ~0ULL, 0, false);
    const PdfPoint far = curve.pointOf(kStart + 1'000'000'000'000, huge);
    EXPECT_LE(far.x, 32767);
    EXPECT_LE(far.y, 32767);
    EXPECT_GE(curve.pointOf(kStart - 1'000'000'000'000, -huge).y, -32767);
}

TEST(PdfCurve, RowsWithoutTimesAreLeftOut) {
    const PdfCurve curve = curveWith(std::nullopt, std::nullopt);
    // One time for three values: only the first value has a partner, so the other two make no
    // strokes.
    const std::vector<PdfCurveMark> marks =
        curve.marks({kStart}, {number("1"), number("2"), number("3")});
    expectMarks(marks, {dot(at(0, 1))});
}
