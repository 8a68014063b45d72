/*
 * Checks LogChannel, the sample store of one measuring channel, and the statistics it computes
 * over a range of its samples. Most tests fill a channel from texts through channelOf(), call
 * computeStatistics() if they need figures, and then read the results. The expected values are
 * exact decimals where the type can hold them. Much of the data sits at the limits of the number
 * formats, where a sum, a square or a compact storage form would lose digits or overflow.
 */
#include "logdata/record/LogChannel.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Texts go through LogSample::fromLatin1(), so a marker such as N/A becomes an invalid sample that
// still takes an index.
LogChannel channelOf(const std::vector<std::string>& texts) {
    LogChannel channel;
    for (const std::string& text : texts) {
        const LogSample s = LogSample::fromLatin1(text);
        channel.addSample(s.value, s.valid != 0);
    }
    return channel;
}

std::vector<int> keyPoints(const LogChannel& channel) {
    std::vector<int> points;
    for (int i = 0; i < channel.count(); ++i)
        if (channel.sample(i).keyPoint)
            points.push_back(i);
    return points;
}

TEST(LogChannel, KeyPointsKeepFirstAndLastOfEachRun) {
    struct Case {
        std::vector<std::string> values;
        std::vector<int> keyPoints;
    };
    // Runs are formed by numeric value, so 20 and 20.00 belong together. A marker is no key point
    // and does not end a run: in the third case the run of 1 covers indexes 0, 2 and 3, so 0 and 3
    // are marked and 2 is not.
    const std::vector<Case> cases = {
        {{"20", "20", "20", "21"}, {0, 2, 3}},
        {{"20", "20.0", "20.00", "20"}, {0, 3}},
        {{"1", "N/A", "1", "1", "2"}, {0, 3, 4}},
        {{"5"}, {0}},
        {{"N/A", "N/A"}, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(keyPoints(channelOf(c.values)), c.keyPoints) << c.values.size();
}

TEST(LogChannel, ValidIndexes) {
    LogChannel channel = channelOf({"N/A", "1", "2", "N/A", "3"});
    EXPECT_EQ(channel.firstValid(), 1);
    EXPECT_EQ(channel.lastValid(), 4);
    // The valid sample before the last one: 4 is the last, 3 is a marker, so the answer is 2.
    EXPECT_EQ(channel.previousValid(), 2);
    LogSample found;
    // The search includes the start index. Index 3 is a marker, so it moves on to 4 and hands that
    // sample back through found.
    EXPECT_EQ(channel.nextValidFrom(3, &found), 4);
    EXPECT_EQ(found.value, DecimalValue(3));
    // When nothing valid is left the result is 5, the sample count, and found is overwritten with
    // an invalid sample, so the 3 from the call before does not linger.
    EXPECT_EQ(channel.nextValidFrom(5, &found), 5);
    EXPECT_FALSE(found.valid);
    // Indexes outside the channel give an invalid sample instead of failing.
    EXPECT_FALSE(channel.sample(-1).valid);
    EXPECT_FALSE(channel.sample(5).valid);
    channel.clear();
    EXPECT_EQ(channel.count(), 0);
    EXPECT_EQ(channel.lastValid(), -1);
}

TEST(LogChannel, RangeSettersClampAndPushTheOtherEnd) {
    LogChannel channel = channelOf(std::vector<std::string>(10, "1"));
    channel.setRangeEnd(3);
    // Start 5 lies past end 3, so the end is pushed up to 5 and the range never runs backwards.
    // Below, setting the end to 2 pulls the start down to 2 in the same way.
    channel.setRangeStart(5);
    EXPECT_EQ(channel.rangeStart(), 5);
    EXPECT_EQ(channel.rangeEnd(), 5);
    channel.setRangeEnd(2);
    EXPECT_EQ(channel.rangeStart(), 2);
    // Out-of-range values are clamped to the samples: -4 becomes 0, and 99 becomes 9, the last of
    // ten.
    channel.setRangeStart(-4);
    EXPECT_EQ(channel.rangeStart(), 0);
    channel.setRangeEnd(99);
    EXPECT_EQ(channel.rangeEnd(), 9);
}

struct StatisticsCase {
    std::vector<std::string> values;
    std::string maximum, minimum, mean, variance;
    int valid, invalid;
};

TEST(LogChannel, Statistics) {
    // The variance divides by the number of valid samples: 1 and 2 have mean 1.5 and squares 0.25
    // + 0.25, which over 2 gives 0.25. Markers count as invalid but do not enter the sums, and a
    // range without any reading gives zeros.
    const std::vector<StatisticsCase> cases = {
        {{"1", "2"}, "2", "1", "1.5", "0.25", 2, 0},
        {{"N/A", "N/A", "N/A"}, "0", "0", "0", "0", 0, 3},
        {{"20.5", "N/A", "-3", "7.25"},
         "20.5",
         "-3",
         "8.25",
         "92.54166666666666666666666667",
         3,
         1},
        {{"1", "2", "2"},
         "2",
         "1",
         "1.666666666666666666666666667",
         "0.2222222222222222222222222222",
         3,
         0},
        // Mantissas too wide for the integer sums go through decimal arithmetic.
        {{"1.0000000001", "2.0000000001"},
         "2.0000000001",
         "1.0000000001",
         "1.5000000001",
         "0.25",
         2,
         0},
        {{"12345678901", "-12345678901"},
         "12345678901",
         "-12345678901",
         "0",
         "152415787526596567801",
         2,
         0},
    };
    for (const StatisticsCase& c : cases) {
        LogChannel channel = channelOf(c.values);
        channel.computeStatistics();
        // The extremes are compared as text, so their written form counts too, while mean and
        // variance are compared by value.
        EXPECT_EQ(channel.maximum().toString().toStdString(), c.maximum);
        EXPECT_EQ(channel.minimum().toString().toStdString(), c.minimum);
        EXPECT_EQ(channel.mean(), DecimalValue::parseLatin1(c.mean))
            << channel.mean().toString().toStdString();
        // The variance is optional. An empty one fails this comparison, and value_or() keeps the
        // failure message from reading a missing value.
        EXPECT_EQ(channel.variance(), DecimalValue::parseLatin1(c.variance))
            << channel.variance().value_or(DecimalValue()).toString().toStdString();
        EXPECT_EQ(channel.validCount(), c.valid);
        EXPECT_EQ(channel.invalidCount(), c.invalid);
    }
}

// Narrow mantissas that only grow wide at the common scale of the range.
TEST(LogChannel, StatisticsOfValuesOfVeryDifferentScales) {
    // At the common scale of nine decimals, 4000000000 needs the mantissa 4000000000000000000
    // although it is short as written.
    LogChannel channel = channelOf({"4000000000", "0.000000001"});
    channel.computeStatistics();
    EXPECT_EQ(channel.mean(), DecimalValue::parseLatin1("2000000000.0000000005"));
    ASSERT_TRUE(channel.variance());
    // The exact variance is 2 below 4e18, and doubles of that size lie 512 apart, so a tolerance
    // is needed.
    EXPECT_NEAR(channel.variance()->toDouble(), 4e18, 1e4);
}

// Samples as large as the decimal type holds: the mean stays among them and the deviation is
// that of the samples, where sums and squares beyond the type once saturated silently.
TEST(LogChannel, StatisticsOfTheLargestValuesNeverOverflow) {
    struct Case {
        std::vector<std::string> values;
        const char* mean;
        double deviation;
        // Whether the variance fits the decimal type, whose largest value is about 7.9e28. A
        // deviation of 2e14 squares to 4e28 and fits; 1e15 squares to 1e30 and does not, though
        // the deviation itself is still given.
        bool varianceHeld;
    };
    const std::string largest = "79228162514264337593543950335";
    // The same digits as largest with one decimal place, so twenty of them add up to twice what
    // the type can hold.
    const std::string tenth = "7922816251426433759354395033.5";
    const std::vector<Case> cases = {
        {{largest, largest, largest, largest, largest}, "79228162514264337593543950335", 0, true},
        {{largest, "-" + largest}, "0", 7.9228162514264337593543950335e28, false},
        {std::vector<std::string>(20, tenth), "7922816251426433759354395033.5", 0, true},
        {{tenth, "-" + tenth, tenth, "-" + tenth}, "0", 7.9228162514264337593543950335e27, false},
        {{"100000000000000000000", "-100000000000000000000"}, "0", 1e20, false},
        {{"3000000000000000.5", "1000000000000000.5"}, "2000000000000000.5", 1e15, false},
        // 29 digits: the sum is rounded to 28, which would put the mean 2 below the samples.
        {{"7922816251.2643375162554395067", "7922816251.2643375162554395067"},
         "7922816251.2643375162554395067",
         0,
         true},
        // The squares add up beyond the type, their mean does not.
        {{"200000000000000", "-200000000000000", "200000000000000", "-200000000000000"},
         "0",
         2e14,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.values.front() + " x " + std::to_string(c.values.size()));
        LogChannel channel = channelOf(c.values);
        channel.computeStatistics();
        EXPECT_EQ(channel.validCount(), int(c.values.size()));
        EXPECT_EQ(channel.mean(), DecimalValue::parseLatin1(c.mean))
            << channel.mean().toString().toStdString();
        // The tolerance is relative. For an expected deviation of 0 it is 0 as well, so equal
        // samples must give exactly zero.
        EXPECT_NEAR(channel.standardDeviation(), c.deviation, c.deviation * 1e-12);
        EXPECT_EQ(channel.variance().has_value(), c.varianceHeld);
        // Rounding in the sum or the quotient must not push the mean outside the samples.
        EXPECT_GE(channel.mean(), channel.minimum());
        EXPECT_LE(channel.mean(), channel.maximum());
    }
}

// A value is kept in 4 bytes while its mantissa and scale fit them, and whole beside them when
// not: every kind comes back with its own mantissa, scale and sign (-0 and 24.50 included), at
// its own index, also among many, and the statistics see the same values.
TEST(LogChannel, SamplesOfEveryWidthKeepTheirExactValue) {
    struct Case {
        std::string text;
        bool valid;
    };
    // Ten of the 13 texts are valid and three are not, which the counts at the end rely on. The
    // mantissa of -3355443.2 is 33554432, so it is too wide for the short form despite its smaller
    // value.
    const std::vector<Case> cases = {
        {"24.5", true},
        {"-0", true},
        {"-0.0", true},
        {"24.50", true},
        {"", false}, // an empty field is no reading
        {"N/A", false},
        {"33554431", true}, // the largest mantissa of the short form
        {"33554432", true}, // the smallest beyond it
        {"-3355443.2", true},
        {"0.0000000000000000000000000001", true}, // scale 28
        {"79228162514264337593543950335", true},  // the largest mantissa of all
        {"-18446744073709551616", true},          // the high word in use
        {"1e3", false},
    };
    LogChannel channel;
    std::vector<LogSample> expected;
    // 300 rounds of 13 texts give 3900 samples with short, wide and invalid ones interleaved, so a
    // wrong index into the wide values would show up.
    for (int repeat = 0; repeat < 300; ++repeat) {
        for (const Case& c : cases) {
            const LogSample sample = LogSample::fromLatin1(c.text);
            ASSERT_EQ(sample.valid != 0, c.valid) << c.text;
            ASSERT_TRUE(channel.addSample(sample.value, sample.valid != 0));
            expected.push_back(sample);
        }
    }
    ASSERT_EQ(channel.count(), int(expected.size()));
    for (int i = 0; i < channel.count(); ++i) {
        const LogSample held = channel.sample(i);
        const DecimalValue& value = expected[size_t(i)].value;
        EXPECT_EQ(held.valid, expected[size_t(i)].valid) << i;
        // Text, scale and sign are compared one by one because plain equality of numbers would not
        // tell 24.50 from 24.5 or -0 from 0.
        EXPECT_EQ(held.value.toString(), value.toString()) << i;
        EXPECT_EQ(held.value.scale(), value.scale()) << i;
        EXPECT_EQ(held.value.isNegative(), value.isNegative()) << i;
        EXPECT_EQ(held.value.high(), value.high()) << i;
        EXPECT_EQ(held.value.low(), value.low()) << i;
    }
    channel.computeStatistics();
    EXPECT_EQ(channel.maximum().toString(), "79228162514264337593543950335");
    EXPECT_EQ(channel.minimum().toString(), "-18446744073709551616");
    EXPECT_EQ(channel.validCount(), 300 * 10);
    EXPECT_EQ(channel.invalidCount(), 300 * 3);
    channel.clear();
    // A wide value added after clear() must come back as itself and not as one left from before.
    ASSERT_TRUE(channel.addSample(DecimalValue::parseLatin1("33554432"), true));
    EXPECT_EQ(channel.sample(0).value.toString(), "33554432");
}

TEST(LogChannel, RangeBeyondTheSamplesCountsNoInvalidSamples) {
    LogChannel empty;
    empty.setRangeEnd(5);
    empty.computeStatistics();
    // Counting the positions 0 to 5 without regard to the samples would give 6.
    EXPECT_EQ(empty.invalidCount(), 0);
    EXPECT_EQ(empty.validCount(), 0);
}

TEST(LogChannel, StatisticsOverARange) {
    LogChannel channel = channelOf({"9", "N/A", "1", "3", "N/A", "99"});
    // Both ends belong to the range: indexes 1 to 4 hold two markers and the values 1 and 3, while
    // 9 and 99 lie outside.
    channel.setRangeStart(1);
    channel.setRangeEnd(4);
    channel.computeStatistics();
    EXPECT_EQ(channel.maximum(), DecimalValue(3));
    EXPECT_EQ(channel.minimum(), DecimalValue(1));
    EXPECT_EQ(channel.validCount(), 2);
    EXPECT_EQ(channel.invalidCount(), 2);
}

} // namespace
