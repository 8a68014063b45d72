#include "logdata/analysis/ExcursionLines.h"

#include "../ExcursionTestLog.h"
#include "../ScopedTimeZone.h"
#include "logdata/analysis/LogExcursions.h"
#include "logdata/values/TextTables.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// As standard strings, so that a failure shows the texts.
std::vector<std::string> textsOf(const std::vector<PageLine>& lines) {
    std::vector<std::string> texts;
    texts.reserve(lines.size());
    for (const PageLine& line : lines)
        texts.push_back(line.text().toStdString());
    return texts;
}

// An excursion over midnight, a limit switched off, an invalid sample, in both languages.
TEST(ExcursionLines, BlockNamesEveryFigureOfTheShownChannels) {
    const ScopedTimeZone zone("UTC0");
    const auto log = oneChannelLog(
        {{1430, "5"}, {1435, "9"}, {1445, "9"}, {1450, "N/A"}, {1455, "5"}}, "8", "OFF");
    const ExcursionResults results = LogExcursions(*log).results();
    EXPECT_EQ(textsOf(ExcursionLines::blockLines(*log, results, Language::kEnglish)),
              (std::vector<std::string>{
                  "Time Above Max.:    Temp: 0 day 00: 15: 00   ",
                  "Excursions Above Max.:    Temp: 1   ",
                  // NOLINTNEXTLINE(bugprone-suspicious-missing-comma): one line, too long for one
                  "Longest Above Max.:    Temp: 0 day 00: 15: 00 (2024-03-05  23:55:00 - "
                  "2024-03-06  00:05:00)   ",
                  "Time Below Min.:    Temp: OFF   ",
                  "Excursions Below Min.:    Temp: OFF   ",
                  "Longest Below Min.:    Temp: OFF   ",
                  "Degree-Min. Above Max.:    Temp: 15.0[C·min]  ",
                  "Degree-Min. Below Min.:    Temp: OFF   ",
                  "Invalid Time:    Temp: 0 day 00: 05: 00   ",
                  "MKT (ΔH 83.144 kJ/mol):    Temp: 7.62[C]  ",
              }));
    const std::vector<std::string> chinese =
        textsOf(ExcursionLines::blockLines(*log, results, Language::kChinese));
    ASSERT_EQ(chinese.size(), 10u);
    EXPECT_EQ(chinese[3], "低于下限时长:    温度: 未设置   ");
    EXPECT_EQ(chinese[6], "超上限度·分:    温度: 15.0 ℃·分   ");
    EXPECT_EQ(chinese[9], "平均动力学温度（ΔH 83.144 kJ/mol）:    温度: 7.62 ℃   ");
}

TEST(ExcursionLines, HiddenChannelsAndChannelsOfOtherUnitsAreLeftOutWhereTheyHaveNoFigure) {
    const ScopedTimeZone zone("UTC0");
    auto log = parsedLog("Date,Time,T.(C),H.(%)\r\n"
                         "2024-03-05,08:00:00,20,40\r\n"
                         "2024-03-05,08:05:00,N/A,N/A\r\n"
                         "Model,QM-05\r\n");
    log->computeStatistics();
    const ExcursionResults results = LogExcursions(*log).results();
    std::vector<PageLine> lines = ExcursionLines::blockLines(*log, results, Language::kEnglish);
    EXPECT_EQ(lines[9].text(), u"MKT (ΔH 83.144 kJ/mol):    Temp: 20.00[C]  "_s);
    EXPECT_EQ(lines[0].text(), u"Time Above Max.:    Temp: OFF   Humid: OFF   "_s);
    log->setShown(0, false);
    lines = ExcursionLines::blockLines(*log, results, Language::kEnglish);
    EXPECT_EQ(lines[0].text(), u"Time Above Max.:    Humid: OFF   "_s);
    EXPECT_EQ(lines[9].text(), u"MKT (ΔH 83.144 kJ/mol):    "_s);
}

TEST(ExcursionLines, RuleLinesGiveEachVerdictThenTheLogs) {
    const ScopedTimeZone zone("UTC0");
    const auto log =
        oneChannelLog(everyFiveMinutes({"5", "31", "31", "5", "31", "5"}), "OFF", "OFF");
    LogExcursions::Options options;
    options.rules = {*AlarmRule::parse(u"above:30:single:10m"),
                     *AlarmRule::parse(u"above:30:cumulative:10m")};
    const ExcursionResults results = LogExcursions(*log, options).results();
    EXPECT_EQ(textsOf(ExcursionLines::ruleLines(*log, results, Language::kEnglish)),
              (std::vector<std::string>{
                  "Rule above:30:single:10m:    Temp: pass, 0 day 00: 15: 00 beyond, longest 0 day "
                  "00: 10: 00",
                  "Rule above:30:cumulative:10m:    Temp: fail, 0 day 00: 15: 00 beyond, longest 0 "
                  "day 00: 10: 00",
                  "Verdict:    fail",
              }));
    EXPECT_TRUE(
        ExcursionLines::ruleLines(*log, LogExcursions(*log).results(), Language::kEnglish).empty());
}

// A clock running backwards jumps at every row: the lines list the first jumps and count all.
TEST(ExcursionLines, ClockJumpLinesListTheFirstJumpsAndCountThemAll) {
    const ScopedTimeZone zone("UTC0");
    std::vector<MinuteRow> rows;
    for (int minute = 2 * ClockJumps::kListedJumps; minute >= 0; --minute)
        rows.push_back({minute, "5"});
    const auto log = oneChannelLog(rows, "OFF", "OFF");
    const ExcursionResults results = LogExcursions(*log).results();
    const std::vector<std::string> lines =
        textsOf(ExcursionLines::blockLines(*log, results, Language::kEnglish));
    ASSERT_EQ(lines.size(), size_t(10 + 1 + ClockJumps::kListedJumps));
    EXPECT_EQ(lines[10], "Clock Jumps:    20 (the first 10 listed)");
    EXPECT_EQ(lines[11], "Clock Jump:    No 2: 2024-03-05  00:20:00 -> 2024-03-05  00:19:00");
    EXPECT_EQ(lines.back(), "Clock Jump:    No 11: 2024-03-05  00:11:00 -> 2024-03-05  00:10:00");
    EXPECT_EQ(textsOf(ExcursionLines::blockLines(*log, results, Language::kChinese))[10],
              "时钟跳变次数:    20（列出前 10 次）");
}

} // namespace
