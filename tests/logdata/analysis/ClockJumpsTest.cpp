#include "logdata/analysis/ClockJumps.h"

#include "../CsvTestLog.h"
#include "../ScopedTimeZone.h"
#include "logdata/values/LocalTime.h"

#include <algorithm>
#include <cstdio>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

struct JumpCase {
    const char* name;
    std::vector<std::string> rows; // "date,time" of each row
    std::vector<int> jumpRows;
    int first = 0;
    int last = -1; // -1: the last row
};

std::unique_ptr<Log> logOf(const std::vector<std::string>& rows) {
    std::string csv = "Date,Time,T.(C)\r\n";
    for (const std::string& row : rows)
        csv += row + ",5.0\r\n";
    return parsedLog(csv + "Model,QM-01\r\n");
}

std::vector<int> rowsOf(const ClockJumps& jumps) {
    std::vector<int> rows;
    for (const ClockJump& jump : jumps.listed())
        rows.push_back(jump.row);
    return rows;
}

// Rows every step minutes from the time given on one day, count of them.
std::vector<std::string> rowsEvery(const std::string& date, int hour, int minute, int step,
                                   int count) {
    std::vector<std::string> rows;
    for (int i = 0; i < count; ++i) {
        const int at = hour * 60 + minute + i * step;
        char text[32];
        std::snprintf(text, sizeof text, "%s,%02d:%02d:00", date.c_str(), at / 60, at % 60);
        rows.emplace_back(text);
    }
    return rows;
}

std::vector<std::string> joined(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// In central European time, where the year has both offset changes.
TEST(ClockJumps, FindsStepsBackAndStepsFarAheadOnly) {
    const ScopedTimeZone zone(ScopedTimeZone::kCentralEurope);
    const std::vector<JumpCase> cases = {
        {"every five minutes", rowsEvery("2026-03-01", 8, 0, 5, 6), {}},
        {"one row two years ahead",
         {"2026-03-01,08:00:00", "2026-03-01,08:05:00", "2028-03-01,08:10:00",
          "2026-03-01,08:15:00", "2026-03-01,08:20:00"},
         {2, 3}},
        {"the clock set two years ahead and left there",
         {"2026-03-01,08:00:00", "2026-03-01,08:05:00", "2028-03-01,08:10:00",
          "2028-03-01,08:15:00", "2028-03-01,08:20:00"},
         {2}},
        {"the first step two years ahead",
         {"2026-03-01,08:00:00", "2028-03-01,08:05:00", "2028-03-01,08:10:00",
          "2028-03-01,08:15:00"},
         {1}},
        {"back by an hour on a day without a change",
         joined(rowsEvery("2026-03-01", 8, 0, 5, 3), rowsEvery("2026-03-01", 7, 10, 5, 3)),
         {3}},
        {"back by an hour on the autumn day, outside the repeated hour",
         joined(rowsEvery("2026-10-25", 8, 0, 5, 3), rowsEvery("2026-10-25", 7, 10, 5, 3)),
         {3}},
        {"the repeated hour of the autumn change",
         joined(rowsEvery("2026-10-25", 1, 40, 10, 8), rowsEvery("2026-10-25", 2, 0, 10, 7)),
         {}},
        {"the skipped hour of the spring change",
         {"2026-03-29,01:50:00", "2026-03-29,01:55:00", "2026-03-29,03:00:00",
          "2026-03-29,03:05:00"},
         {}},
        {"three rows missing: four intervals",
         {"2026-03-01,08:00:00", "2026-03-01,08:05:00", "2026-03-01,08:25:00",
          "2026-03-01,08:30:00"},
         {}},
        {"four intervals and the margin",
         {"2026-03-01,08:00:00", "2026-03-01,08:05:00", "2026-03-01,08:26:00",
          "2026-03-01,08:31:00"},
         {}},
        {"a second beyond four intervals and the margin",
         {"2026-03-01,08:00:00", "2026-03-01,08:05:00", "2026-03-01,08:26:01",
          "2026-03-01,08:31:01"},
         {2}},
        {"a new log interval of an hour after minutes",
         {"2026-03-01,08:00:00", "2026-03-01,08:01:00", "2026-03-01,08:02:00",
          "2026-03-01,09:02:30", "2026-03-01,10:02:30", "2026-03-01,11:02:30"},
         {}},
        {"a jump ahead as the last step",
         joined(rowsEvery("2026-03-01", 8, 0, 5, 3), {"2026-03-02,08:00:00"}),
         {3}},
        {"the same time twice", {"2026-03-01,08:00:00", "2026-03-01,08:00:00"}, {}},
        {"jumps outside the range",
         {"2026-03-01,08:00:00", "2028-03-01,08:05:00", "2026-03-01,08:10:00",
          "2026-03-01,08:15:00", "2026-03-01,08:20:00", "2026-03-01,08:00:00"},
         {},
         2,
         4},
        {"a jump at the first step of the range",
         {"2026-03-01,08:00:00", "2026-03-01,08:05:00", "2028-03-01,08:10:00",
          "2028-03-01,08:15:00"},
         {2},
         1},
    };
    for (const JumpCase& c : cases) {
        const auto log = logOf(c.rows);
        ASSERT_EQ(log->rowCount(), int(c.rows.size())) << c.name;
        const int last = c.last < 0 ? log->rowCount() - 1 : c.last;
        const ClockJumps jumps(log->times(), c.first, last);
        EXPECT_EQ(rowsOf(jumps), c.jumpRows) << c.name;
        EXPECT_EQ(jumps.count(), int(c.jumpRows.size())) << c.name;
    }
}

TEST(ClockJumps, KeepsTheTimesOnEitherSideAndCountsBeyondTheListed) {
    const ScopedTimeZone zone("UTC0");
    const auto ahead = logOf({"2026-03-01,08:00:00", "2026-03-01,08:05:00", "2028-03-01,08:10:00",
                              "2028-03-01,08:15:00"});
    const ClockJumps one(ahead->times(), 0, 3);
    ASSERT_EQ(one.listed().size(), 1u);
    EXPECT_EQ(one.listed()[0], (ClockJump{2, LocalTime::viaMktime(2026, 3, 1, 8, 5, 0),
                                          LocalTime::viaMktime(2028, 3, 1, 8, 10, 0)}));

    // A clock that runs backwards: every step is a jump.
    std::vector<std::string> backwards =
        rowsEvery("2026-03-01", 8, 0, 1, 2 * ClockJumps::kListedJumps + 4);
    std::reverse(backwards.begin(), backwards.end());
    const auto log = logOf(backwards);
    const ClockJumps many(log->times(), 0, log->rowCount() - 1);
    EXPECT_EQ(many.count(), log->rowCount() - 1);
    EXPECT_EQ(many.listed().size(), size_t(ClockJumps::kListedJumps));
    EXPECT_EQ(many.listed().back().row, ClockJumps::kListedJumps);
}

} // namespace
