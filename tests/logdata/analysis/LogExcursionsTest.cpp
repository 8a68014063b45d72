#include "logdata/analysis/LogExcursions.h"

#include "../ExcursionTestLog.h"
#include "../ScopedTimeZone.h"

#include <gtest/gtest.h>

namespace {

constexpr int64_t minutes(int64_t count) {
    return count * 60;
}

struct SideExpected {
    int64_t seconds;
    int count;
    int64_t longestSeconds;
    int longestFirst, longestLast; // rows, -1 for no excursion
    double degreeMinutes;
};

struct ExcursionCase {
    const char* what;
    std::vector<MinuteRow> rows;
    std::string high, low;
    std::optional<SideExpected> above, below; // none: the limit is off
    int invalidCount;
    int64_t invalidSeconds;
};

void expectSide(const std::optional<ExcursionFigures>& actual,
                const std::optional<SideExpected>& expected, const char* side) {
    SCOPED_TRACE(side);
    ASSERT_EQ(actual.has_value(), expected.has_value());
    if (!expected)
        return;
    EXPECT_EQ(actual->seconds, expected->seconds);
    EXPECT_EQ(actual->count, expected->count);
    EXPECT_EQ(actual->longestSeconds, expected->longestSeconds);
    EXPECT_EQ(actual->longestFirstRow, expected->longestFirst);
    EXPECT_EQ(actual->longestLastRow, expected->longestLast);
    EXPECT_NEAR(actual->degreeMinutes, expected->degreeMinutes, 1e-9);
}

TEST(LogExcursions, CountsTimeRunsAndDegreeMinutesBeyondEachLimit) {
    const ScopedTimeZone zone("UTC0");
    const std::vector<ExcursionCase> cases = {
        {"a value at a limit is beyond it; the last row holds no time",
         {{0, "5"}, {5, "8"}, {10, "9"}, {15, "2"}, {20, "1"}, {25, "8"}},
         "8",
         "2",
         SideExpected{600, 2, 600, 1, 2, 5},
         SideExpected{600, 1, 600, 3, 4, 5},
         0,
         0},
        {"a gap between rows counts as the time it spans",
         {{0, "5"}, {5, "9"}, {65, "9"}, {70, "5"}},
         "8",
         "2",
         SideExpected{minutes(65), 1, minutes(65), 1, 2, 65},
         SideExpected{0, 0, 0, -1, -1, 0},
         0,
         0},
        {"an invalid sample between samples beyond continues the run, its time beyond",
         {{0, "9"}, {5, "N/A"}, {10, "10"}, {15, "10"}, {20, "5"}},
         "8",
         "2",
         SideExpected{1200, 1, 1200, 0, 3, 5 + 20},
         SideExpected{0, 0, 0, -1, -1, 0},
         1,
         300},
        {"invalid samples after a run end it and count nothing beyond",
         {{0, "9"}, {5, "N/A"}, {10, "N/A"}, {15, "5"}, {20, "10"}, {25, "N/A"}},
         "8",
         "2",
         SideExpected{600, 2, 300, 0, 0, 5 + 10},
         SideExpected{0, 0, 0, -1, -1, 0},
         3,
         600},
        {"invalid samples before a run count nothing beyond",
         {{0, "5"}, {5, "N/A"}, {10, "9"}, {15, "9"}, {20, "5"}},
         "8",
         "2",
         SideExpected{600, 1, 600, 2, 3, 10},
         SideExpected{0, 0, 0, -1, -1, 0},
         1,
         300},
        {"a limit switched off counts as none",
         {{0, "9"}, {5, "1"}, {10, "5"}},
         "OFF",
         "2",
         std::nullopt,
         SideExpected{300, 1, 300, 1, 1, 5},
         0,
         0},
        {"both limits off",
         {{0, "90"}, {5, "-40"}},
         "OFF",
         "OFF",
         std::nullopt,
         std::nullopt,
         0,
         0},
        {"a run at the end holds no time but is an excursion",
         {{0, "5"}, {5, "9"}},
         "8",
         "2",
         SideExpected{0, 1, 0, 1, 1, 0},
         SideExpected{0, 0, 0, -1, -1, 0},
         0,
         0},
        {"the longest run is the one of most time, not of most rows",
         {{0, "9"}, {5, "9"}, {10, "9"}, {15, "5"}, {20, "9"}, {60, "5"}, {65, "5"}},
         "8",
         "2",
         SideExpected{minutes(15 + 40), 2, minutes(40), 4, 4, 15 + 40},
         SideExpected{0, 0, 0, -1, -1, 0},
         0,
         0},
    };
    for (const ExcursionCase& c : cases) {
        SCOPED_TRACE(c.what);
        const auto log = oneChannelLog(c.rows, c.high, c.low);
        const ExcursionResults results = LogExcursions(*log).results();
        ASSERT_EQ(results.channels.size(), 1u);
        const ChannelExcursions& channel = results.channels[0];
        expectSide(channel.above, c.above, "above");
        expectSide(channel.below, c.below, "below");
        EXPECT_EQ(channel.invalidCount, c.invalidCount);
        EXPECT_EQ(channel.invalidSeconds, c.invalidSeconds);
        EXPECT_EQ(results.seconds, int64_t(c.rows.back().minute) * 60);
    }
}

TEST(LogExcursions, FollowTheStatisticsRange) {
    const ScopedTimeZone zone("UTC0");
    const auto log = oneChannelLog(
        everyFiveMinutes({"9", "9", "5", "9", "9", "9", "5", "N/A", "9"}), "8", "OFF");
    log->setRangeStart(1);
    log->setRangeEnd(4);
    ExcursionResults results = LogExcursions(*log).results();
    EXPECT_EQ(results.firstRow, 1);
    EXPECT_EQ(results.lastRow, 4);
    EXPECT_EQ(results.seconds, 900);
    // Row 4 ends the range: it holds no time though row 5 follows in the log.
    expectSide(results.channels[0].above, SideExpected{600, 2, 300, 1, 1, 10}, "above");

    log->setWholeRange();
    results = LogExcursions(*log).results();
    EXPECT_EQ(results.lastRow, 8);
    expectSide(results.channels[0].above, SideExpected{1500, 3, 900, 3, 5, 25}, "above");
    EXPECT_EQ(results.channels[0].invalidCount, 1);
}

TEST(LogExcursions, RowsWhoseTimesRunBackwardsHoldNoTime) {
    const ScopedTimeZone zone("UTC0");
    const auto log = oneChannelLog({{60, "9"}, {0, "9"}, {5, "5"}}, "8", "OFF");
    const ExcursionResults results = LogExcursions(*log).results();
    expectSide(results.channels[0].above, SideExpected{300, 1, 300, 0, 1, 5}, "above");
    EXPECT_EQ(results.seconds, 300);
}

TEST(LogExcursions, ALogWithoutRowsHasAnEmptyRange) {
    const auto log = parsedLog("Date,Time,T.(C)\r\nModel,QM-01\r\nAlarm Max.,,8\r\n");
    const ExcursionResults results = LogExcursions(*log).results();
    EXPECT_TRUE(results.isEmpty());
    EXPECT_EQ(results.seconds, 0);
    ASSERT_EQ(results.channels.size(), 1u);
    EXPECT_EQ(results.channels[0].above->count, 0);
    EXPECT_FALSE(results.channels[0].meanKineticTemperature);
}

TEST(LogExcursions, OnlyTemperatureChannelsHaveAKineticTemperatureAndRules) {
    const ScopedTimeZone zone("UTC0");
    const auto log = parsedLog("Date,Time,T.(C),H.(%)\r\n"
                               "2024-03-05,08:00:00,20,40\r\n"
                               "2024-03-05,08:05:00,20,90\r\n"
                               "2024-03-05,08:10:00,20,40\r\n"
                               "Model,QM-05\r\n");
    LogExcursions::Options options;
    options.rules = {*AlarmRule::parse(u"above:10:single:1s")};
    const ExcursionResults results = LogExcursions(*log, options).results();
    ASSERT_EQ(results.channels.size(), 2u);
    EXPECT_EQ(results.channels[0].scale, ChannelTemperature::Scale::Celsius);
    EXPECT_EQ(results.channels[1].scale, ChannelTemperature::Scale::None);
    ASSERT_TRUE(results.channels[0].meanKineticTemperature);
    EXPECT_NEAR(*results.channels[0].meanKineticTemperature, 20.0, 1e-9);
    EXPECT_FALSE(results.channels[1].meanKineticTemperature);
    ASSERT_EQ(results.rules.size(), 1u);
    EXPECT_EQ(results.rules[0].channel, 0);
    EXPECT_FALSE(results.rules[0].passed);
    EXPECT_TRUE(results.hasTemperatureChannel);

    const auto humidity = parsedLog("Date,Time,H.(%)\r\n2024-03-05,08:00:00,40\r\n");
    const ExcursionResults none = LogExcursions(*humidity, options).results();
    EXPECT_FALSE(none.hasTemperatureChannel);
    EXPECT_TRUE(none.rules.empty());
}

struct KineticCase {
    const char* what;
    std::vector<MinuteRow> rows;
    double expected; // the standard formula over the samples with the weights of the case
};

// With equal spacing the mean kinetic temperature is the one over every sample; with unequal
// spacing each sample weighs the time to the next row, the last one the log interval.
TEST(LogExcursions, KineticTemperatureWeighsEverySampleTheTimeItStandsFor) {
    const ScopedTimeZone zone("UTC0");
    const std::vector<KineticCase> cases = {
        {"seven readings five minutes apart, all seven alike",
         everyFiveMinutes({"8", "9", "7", "6", "8", "5", "3"}), 6.782510312330487},
        {"two readings, both alike", everyFiveMinutes({"4", "9"}), 6.871169020979096},
        {"unequal spacing: 5, 15 and the log interval of 5 minutes",
         {{0, "4"}, {5, "9"}, {20, "6"}},
         7.639143879671849},
        {"an invalid last row: the readings before weigh as they hold",
         {{0, "4"}, {5, "9"}, {10, "N/A"}},
         6.871169020979096},
        {"a lone reading", {{0, "21.5"}}, 21.5},
    };
    for (const KineticCase& c : cases) {
        SCOPED_TRACE(c.what);
        const auto log = oneChannelLog(c.rows, "OFF", "OFF");
        const ExcursionResults results = LogExcursions(*log).results();
        ASSERT_TRUE(results.channels[0].meanKineticTemperature);
        EXPECT_NEAR(*results.channels[0].meanKineticTemperature, c.expected, 1e-9);
    }
}

// Runs of rows every five minutes at value beyond, between rows at a value inside every limit:
// each run holds one interval per row, the row after it included.
std::vector<std::string> runsOf(const std::vector<int>& runs, const std::string& beyond,
                                const std::string& inside) {
    std::vector<std::string> values = {inside};
    for (int run : runs) {
        values.insert(values.end(), size_t(run), beyond);
        values.push_back(inside);
    }
    return values;
}

struct RuleCase {
    int rule; // index in the refrigerator profile
    std::vector<int> runs;
    std::string beyond;
    bool passes;
};

// Each delay with excursions that last exactly as long (pass) and one row longer (fail).
TEST(LogExcursions, RefrigeratorProfilePassesAtItsDelaysAndFailsOneRowBeyond) {
    const ScopedTimeZone zone("UTC0");
    const std::vector<RuleCase> cases = {
        // >= 45 C, one excursion of more than 1 h: 12 rows of 5 min are 1 h.
        {0, {12}, "45", true},
        {0, {13}, "45", false},
        {0, {12, 12}, "45.5", true}, // two excursions of 1 h each: single, not cumulative
        {0, {13}, "44.9", true},     // below the limit
        // >= 30 C for more than 10 h in all.
        {1, {60, 60}, "30", true},
        {1, {60, 61}, "30", false},
        // >= 10 C for more than 20 h in all.
        {2, {120, 120}, "10", true},
        {2, {121, 120}, "10", false},
        // <= -0.5 C, one excursion of more than 1 h.
        {3, {12}, "-0.5", true},
        {3, {13}, "-0.5", false},
        {3, {13}, "-0.4", true},
    };
    const std::vector<AlarmRule> profile = *AlarmRule::namedSet(u"who-fridge");
    for (const RuleCase& c : cases) {
        SCOPED_TRACE(profile[size_t(c.rule)].text().toStdString() + " runs of " +
                     std::to_string(c.runs[0]) + " at " + c.beyond);
        const auto log =
            oneChannelLog(everyFiveMinutes(runsOf(c.runs, c.beyond, "5")), "OFF", "OFF");
        LogExcursions::Options options;
        options.rules = {profile[size_t(c.rule)]};
        const ExcursionResults results = LogExcursions(*log, options).results();
        ASSERT_EQ(results.rules.size(), 1u);
        EXPECT_EQ(results.rules[0].passed, c.passes);
        EXPECT_EQ(results.allRulesPassed(), c.passes);
    }
}

// A log in Fahrenheit is held to the same limits in Fahrenheit: 45 C is 113 F, -0.5 C 31.1 F.
TEST(LogExcursions, RefrigeratorProfileTakesFahrenheitLimitsForALogInFahrenheit) {
    const ScopedTimeZone zone("UTC0");
    const std::vector<RuleCase> cases = {
        {0, {13}, "113", false},
        {0, {13}, "112.9", true},
        {3, {13}, "31.1", false},
        {3, {13}, "31.2", true},
    };
    const std::vector<AlarmRule> profile = *AlarmRule::namedSet(u"who-fridge");
    for (const RuleCase& c : cases) {
        SCOPED_TRACE(c.beyond);
        const auto log =
            oneChannelLog(everyFiveMinutes(runsOf(c.runs, c.beyond, "41")), "OFF", "OFF", "F");
        LogExcursions::Options options;
        options.rules = {profile[size_t(c.rule)]};
        const ExcursionResults results = LogExcursions(*log, options).results();
        ASSERT_EQ(results.rules.size(), 1u);
        EXPECT_EQ(results.rules[0].passed, c.passes);
    }
}

struct UnknownRuleCase {
    const char* what;
    const char* rule;
    std::vector<std::string> values; // rows every five minutes
    bool passes;
    int64_t longestSeconds;
};

std::vector<std::string> joined(std::initializer_list<std::vector<std::string>> parts) {
    std::vector<std::string> values;
    for (const std::vector<std::string>& part : parts)
        values.insert(values.end(), part.begin(), part.end());
    return values;
}

std::vector<std::string> repeated(int count, const std::string& value) {
    return std::vector<std::string>(size_t(count), value);
}

// A reading the logger did not record must not make a log pass: between two readings beyond
// the limit it counts as beyond.
TEST(LogExcursions, InvalidSamplesWithinAnExcursionDoNotHelpARulePass) {
    const ScopedTimeZone zone("UTC0");
    const std::vector<UnknownRuleCase> cases = {
        {"125 minutes at 46 C, one reading missing in the middle", "above:45:single:1h",
         joined({{"5"}, repeated(12, "46"), {"N/A"}, repeated(12, "46"), {"5"}}), false,
         minutes(125)},
        {"two readings missing in the middle", "above:45:single:1h",
         joined({{"5"}, repeated(6, "46"), {"N/A", "N/A"}, repeated(6, "46"), {"5"}}), false,
         minutes(70)},
        {"a reading missing after the excursion", "above:45:single:1h",
         joined({{"5"}, repeated(12, "46"), {"N/A", "5"}}), true, minutes(60)},
        {"a reading missing before the excursion", "above:45:single:1h",
         joined({{"5", "N/A"}, repeated(12, "46"), {"5"}}), true, minutes(60)},
        {"cumulative: the missing reading's time counts as beyond", "above:30:cumulative:10h",
         joined({{"5"}, repeated(60, "31"), {"N/A"}, repeated(60, "31"), {"5"}}), false,
         minutes(605)},
        {"below the low limit alike", "below:-0.5:single:1h",
         joined({{"5"}, repeated(6, "-1"), {"Error"}, repeated(6, "-1"), {"5"}}), false,
         minutes(65)},
    };
    for (const UnknownRuleCase& c : cases) {
        SCOPED_TRACE(c.what);
        const auto log = oneChannelLog(everyFiveMinutes(c.values), "OFF", "OFF");
        LogExcursions::Options options;
        options.rules = {*AlarmRule::parse(QString::fromLatin1(c.rule))};
        const ExcursionResults results = LogExcursions(*log, options).results();
        ASSERT_EQ(results.rules.size(), 1u);
        EXPECT_EQ(results.rules[0].passed, c.passes);
        EXPECT_EQ(results.rules[0].figures.longestSeconds, c.longestSeconds);
    }
}

} // namespace
