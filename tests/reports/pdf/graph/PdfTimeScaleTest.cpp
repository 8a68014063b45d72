/*
 * Checks how the times of a log's rows become a time axis with equal divisions, and how its ticks
 * are labelled. The scale takes the row times and the number of divisions, starts at the first row
 * and rounds each division up to whole seconds. Start times are built with mktime() from local
 * calendar fields, so the expected labels hold in whatever time zone the test runs.
 */
#include "reports/pdf/graph/PdfTimeScale.h"

#include <ctime>
#include <gtest/gtest.h>

namespace {
int64_t localTime(int year, int month, int day, int hour, int minute, int second) {
    std::tm fields{};
    // struct tm counts years from 1900 and months from 0, so both are shifted here.
    fields.tm_year = year - 1900;
    fields.tm_mon = month - 1;
    fields.tm_mday = day;
    fields.tm_hour = hour;
    fields.tm_min = minute;
    fields.tm_sec = second;
    // With −1, mktime() works out itself whether daylight saving time applies. The 0 left by the
    // initialisation would claim standard time and could move a summer time by an hour.
    fields.tm_isdst = -1;
    return std::mktime(&fields);
}
} // namespace

// Rounding up keeps the last row on the axis: 7200 / 7 is just over 1028, so each division takes
// 1029 s and the span is 7203 s. When the last row is not later than the first, the span falls
// back to one second per division.
TEST(PdfTimeScale, SpanRoundedUpToTheDivisionsAndTicksLabelled) {
    const int64_t morning = localTime(2014, 3, 5, 9, 7, 2);
    const int64_t newYearsEve = localTime(2014, 12, 31, 23, 0, 0);
    const struct {
        const char* name;
        std::vector<int64_t> times;
        int64_t span;
        const char* firstDate;
        const char* firstTime;
        const char* lastDate;
        const char* lastTime;
    } cases[] = {
        // 3600 s is 514 2/7 s per division: 515 each.
        {"an hour",
         {morning, morning + 60, morning + 3600},
         3605,
         "2014-03-05",
         "09:07:02",
         "2014-03-05",
         "10:07:07"},
        {"a multiple of the divisions",
         {morning, morning + 700},
         700,
         "2014-03-05",
         "09:07:02",
         "2014-03-05",
         "09:18:42"},
        {"over midnight",
         {newYearsEve, newYearsEve + 7200},
         7203,
         "2014-12-31",
         "23:00:00",
         "2015-01-01",
         "01:00:03"},
        // One second per division when the first and the last row carry one time.
        {"one row", {morning}, 7, "2014-03-05", "09:07:02", "2014-03-05", "09:07:09"},
        {"equal times",
         {morning, morning, morning},
         7,
         "2014-03-05",
         "09:07:02",
         "2014-03-05",
         "09:07:09"},
        {"running backwards",
         {morning, morning - 3600},
         7,
         "2014-03-05",
         "09:07:02",
         "2014-03-05",
         "09:07:09"},
    };
    for (const auto& c : cases) {
        const PdfTimeScale scale(c.times, 7);
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(scale.hasTimes());
        EXPECT_EQ(scale.first(), c.times.front());
        EXPECT_EQ(scale.span(), c.span);
        EXPECT_EQ(scale.tickTime(7), c.times.front() + c.span);
        EXPECT_EQ(scale.dateLabel(0), c.firstDate);
        EXPECT_EQ(scale.timeLabel(0), c.firstTime);
        EXPECT_EQ(scale.dateLabel(7), c.lastDate);
        EXPECT_EQ(scale.timeLabel(7), c.lastTime);
    }
}

TEST(PdfTimeScale, TicksShareTheSpanEqually) {
    const int64_t start = localTime(2014, 3, 5, 9, 0, 0);
    const PdfTimeScale scale({start, start + 3600}, 7);
    const int64_t tickSeconds = 515;
    for (int tick = 0; tick <= 7; ++tick)
        EXPECT_EQ(scale.tickTime(tick), start + tickSeconds * tick) << tick;
    // Three ticks of 515 s are 1545 s, or 25 min 45 s after nine.
    EXPECT_EQ(scale.timeLabel(3), "09:25:45");
    EXPECT_DOUBLE_EQ(scale.fractionOf(start), 0);
    // The end of the axis is the rounded span of 3605 s, not the last row at 3600 s.
    EXPECT_DOUBLE_EQ(scale.fractionOf(start + 3605), 1);
    EXPECT_DOUBLE_EQ(scale.fractionOf(start + tickSeconds * 2), 2.0 / 7);
}

TEST(PdfTimeScale, EmptyLogHasNoTimesButAnAxis) {
    const PdfTimeScale scale({}, 7);
    EXPECT_FALSE(scale.hasTimes());
    EXPECT_EQ(scale.span(), 7);
    // A fraction of 1 at time 7 with a span of 7 means that the empty axis starts at time 0.
    EXPECT_DOUBLE_EQ(scale.fractionOf(7), 1);
}
