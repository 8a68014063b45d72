/*
 * Checks how times and spans in seconds, and pairs of log rows given as date and time texts,
 * become readable durations, dates and times. Functions returning a QString serve the row and wide
 * span texts, while the 8-bit report texts go into a buffer of the caller with a given size. Row
 * texts are read as local time, so the fixture sets a zone before the body of each test runs.
 * Spans carry a single sign in front of the whole text, and the fields after it are magnitudes.
 */
#include "logdata/values/TimeTexts.h"

#include "../ScopedTimeZone.h"
#include "logdata/values/TextTables.h"

#include <array>
#include <climits>
#include <cstring>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

constexpr int64_t kDay = 86400;
constexpr int64_t kHour = 3600;
constexpr int64_t kMinute = 60;
constexpr int64_t k20140305at090702 = 1394010422; // UTC

// Local times and spans in these tests are taken in UTC unless a test sets another zone.
class TimeTextsTest : public ::testing::Test {
protected:
    // A new fixture object is made for each test, so the zone is set afresh each time. A test that
    // needs another zone declares its own object, which is destroyed before this one.
    ScopedTimeZone zone_{"UTC"};
};

TEST_F(TimeTextsTest, WideSpanNamesTheDayCountInBothLanguages) {
    struct Case {
        int64_t span;
        int lang;
        QString want;
    };
    // The singular "day" stands for counts of 0 and 1, also behind a minus sign, and "days" starts
    // at 2; the Chinese word does not change. INT64_MIN is there because its magnitude does not
    // fit into int64_t, so simply negating the span would overflow. Its last 55808 seconds give
    // 15: 30: 08.
    const std::vector<Case> cases = {
        {0, Language::kEnglish, "0 day 00: 00: 00"},
        {kDay, Language::kEnglish, "1 day 00: 00: 00"},
        {kDay - 1, Language::kEnglish, "0 day 23: 59: 59"},
        {2 * kDay + 3 * kHour + 4 * kMinute + 5, Language::kEnglish, "2 days 03: 04: 05"},
        {100 * kDay, Language::kEnglish, "100 days 00: 00: 00"},
        {11 * kDay, Language::kEnglish, "11 days 00: 00: 00"},
        {-5 * kMinute, Language::kEnglish, "-0 day 00: 05: 00"},
        {-(2 * kDay + 1), Language::kEnglish, "-2 days 00: 00: 01"},
        {INT64_MIN, Language::kEnglish, "-106751991167300 days 15: 30: 08"},
        {kDay, Language::kChinese, QString::fromUtf8("1 天 00: 00: 00")},
        {2 * kDay + 3 * kHour + 4 * kMinute + 5, Language::kChinese,
         QString::fromUtf8("2 天 03: 04: 05")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TimeTexts::wideSpanText(c.span, c.lang), c.want) << c.span << " lang " << c.lang;
}

TEST_F(TimeTextsTest, WideSpanFollowsTheLanguageIndexByDefault) {
    // This fixture restores the zone but not the language, so the test saves and resets the index
    // itself. The checks use EXPECT, which carries on after a failure, so the reset at the end is
    // still reached.
    const int saved = Language::index();
    Language::setIndex(Language::kChinese);
    EXPECT_EQ(TimeTexts::wideSpanText(0), QString::fromUtf8("0 天 00: 00: 00"));
    Language::setIndex(Language::kEnglish);
    EXPECT_EQ(TimeTexts::wideSpanText(0), "0 day 00: 00: 00");
    Language::setIndex(saved);
}

struct RowPair {
    QString date0, time0, date1, time1;
};

TEST_F(TimeTextsTest, RangeAndLogDurations) {
    struct Case {
        RowPair rows;
        QString range;
        QString log;
    };
    // In the third case 2014-1-31 23:00 to 2014-2-2 1:30 is 26 and a half hours, that is 1 day 02:
    // 30: 00, and fields without leading zeros are accepted. With two-digit years both rows fall
    // on the same default date, so 23:00 to 1:00 is minus 22 hours and not plus 2.
    const std::vector<Case> cases = {
        {{"2014-03-05", "10:00:00", "2014-03-06", "10:00:00"},
         "1 day 00: 00: 00",
         "1 day 00: 00: 00"},
        {{"2014-03-05", "10:00:00", "2014-03-05", "10:00:00"},
         "0 day 00: 00: 00",
         "0 day 00: 00: 00"},
        {{"2014-1-31", "23:00:00", "2014-2-2", "1:30:00"}, "1 day 02: 30: 00", "1 day 02: 30: 00"},
        // Two-digit years keep the default date: only the time of day counts.
        {{"14-03-05", "10:00:00", "14-03-08", "11:00:00"}, "0 day 01: 00: 00", "0 day 01: 00: 00"},
        {{"14-03-05", "23:00:00", "14-03-06", "1:00:00"}, "-0 day 22: 00: 00", "-0 day 22: 00: 00"},
        // "/" dates count for the log duration only.
        {{"2014/03/05", "10:00:00", "2014/03/07", "10:00:00"},
         "0 day 00: 00: 00",
         "2 days 00: 00: 00"},
    };
    for (const Case& c : cases) {
        const RowPair& r = c.rows;
        const std::string label = (r.date0 + u' ' + r.time0 + u'/' + r.date1).toStdString();
        EXPECT_EQ(
            TimeTexts::rangeDurationText(r.date0, r.time0, r.date1, r.time1, Language::kEnglish),
            c.range)
            << label;
        EXPECT_EQ(
            TimeTexts::logDurationText(r.date0, r.time0, r.date1, r.time1, Language::kEnglish),
            c.log)
            << label;
    }
    // One-digit months and days work with "/" as well, and the language argument reaches the day
    // word of a log duration.
    EXPECT_EQ(TimeTexts::logDurationText(u"2014/3/5", u"0:00:00", u"2014/3/7", u"0:00:00",
                                         Language::kChinese),
              QString::fromUtf8("2 天 00: 00: 00"));
}

TEST_F(TimeTextsTest, DurationsCountElapsedSecondsAcrossDaylightSavingChanges) {
    // From 01:00 to 04:00 the clock shows three hours, but the hour from 02:00 is skipped, so two
    // have passed. Likewise noon to noon is 23 hours in spring and 25 in autumn, so subtracting
    // calendar fields would give wrong results.
    ScopedTimeZone centralEurope(ScopedTimeZone::kCentralEurope);
    // The clocks go from 02:00 to 03:00 on 2014-03-30 and back from 03:00 to 02:00 on 2014-10-26.
    EXPECT_EQ(TimeTexts::rangeDurationText(u"2014-03-30", u"01:00:00", u"2014-03-30", u"04:00:00",
                                           Language::kEnglish),
              "0 day 02: 00: 00");
    EXPECT_EQ(TimeTexts::rangeDurationText(u"2014-03-29", u"12:00:00", u"2014-03-30", u"12:00:00",
                                           Language::kEnglish),
              "0 day 23: 00: 00");
    EXPECT_EQ(TimeTexts::logDurationText(u"2014/10/25", u"12:00:00", u"2014/10/26", u"12:00:00",
                                         Language::kEnglish),
              "1 day 01: 00: 00");
}

TEST_F(TimeTextsTest, IntervalIsTheTimeOfDayOfTheDifference) {
    struct Case {
        RowPair rows;
        QString want;
    };
    // Whole days are dropped: 25 hours and 1 second give 01: 00: 01. For 23:58 to 0:03 the times
    // of day differ by -86100 seconds, and adding a day of 86400 leaves 300, that is 00: 05: 00.
    // The date therefore has no influence, and two-digit years or "/" dates give the same text.
    const std::vector<Case> cases = {
        {{"2014-03-05", "10:00:00", "2014-03-05", "10:05:00"}, "00: 05: 00"},
        {{"2014-03-05", "10:00:00", "2014-03-05", "10:00:00"}, "00: 00: 00"},
        {{"2014-03-05", "10:00:00", "2014-03-06", "11:00:01"}, "01: 00: 01"},
        // Across midnight, a month's end and a year's end the field difference is negative.
        {{"2014-03-05", "23:58:00", "2014-03-06", "0:03:00"}, "00: 05: 00"},
        {{"2014-01-31", "23:59:30", "2014-02-01", "0:04:30"}, "00: 05: 00"},
        {{"2013-12-31", "23:59:59", "2014-01-01", "0:00:01"}, "00: 00: 02"},
        {{"14-03-05", "23:58:00", "14-03-06", "0:03:00"}, "00: 05: 00"},
        {{"2014/03/05", "23:58:00", "2014/03/06", "0:03:00"}, "00: 05: 00"},
        // Rows that run backwards give the rest of the day, never a negative field.
        {{"2014-03-05", "10:05:00", "2014-03-05", "10:00:00"}, "23: 55: 00"},
    };
    for (const Case& c : cases) {
        const RowPair& r = c.rows;
        EXPECT_EQ(TimeTexts::intervalText(r.date0, r.time0, r.date1, r.time1), c.want)
            << (r.date0 + u' ' + r.time0 + u'/' + r.date1 + u' ' + r.time1).toStdString();
    }
}

using EightBitWriter = void (*)(int64_t, char*, std::size_t);

TEST_F(TimeTextsTest, EightBitReportTexts) {
    struct Case {
        EightBitWriter write;
        int64_t value;
        const char* want;
    };
    // Going back 2 minutes and 2 seconds from 09:07:02 gives 09:05:00, which shows that zero
    // seconds are still written with two digits.
    const int64_t at090500 = k20140305at090702 - 2 * kMinute - 2;
    // The short span leaves out whole days, so 3 days and 10:11:12 give 10H11M12S, while the long
    // span puts them in front. Its day count has at least two digits and widens when needed, as in
    // 100D.
    const std::vector<Case> cases = {
        {TimeTexts::timeOfDayText, at090500, "09:05:00"},
        {TimeTexts::timeOfDayText, k20140305at090702, "09:07:02"},
        {TimeTexts::shortSpanText, kHour + 5 * kMinute, "01H05M00S"},
        {TimeTexts::shortSpanText, 3 * kDay + 10 * kHour + 11 * kMinute + 12, "10H11M12S"},
        {TimeTexts::shortSpanText, -5 * kMinute, "-00H05M00S"},
        {TimeTexts::longSpanText, 2 * kDay + 3 * kHour + 4 * kMinute + 5, "02D03H04M05S"},
        {TimeTexts::longSpanText, 100 * kDay, "100D00H00M00S"},
        {TimeTexts::longSpanText, 0, "00D00H00M00S"},
        {TimeTexts::longSpanText, -(kDay + 1), "-01D00H00M01S"},
        {TimeTexts::longSpanText, INT64_MIN, "-106751991167300D15H30M08S"},
        {TimeTexts::dateAndTimeText, k20140305at090702, "2014-03-05 09:07:02"},
        {TimeTexts::dateAndTimeText, 0, "1970-01-01 00:00:00"},
        {TimeTexts::dateText, k20140305at090702, "2014-03-05"},
        {TimeTexts::dateText, 1418428800, "2014-12-13"},
        // Years of other than four digits.
        {TimeTexts::dateText, 253402300800, "10000-01-01"},
        {TimeTexts::dateText, -30610224001, "999-12-31"},
        // A time beyond any calendar year gives an empty text.
        {TimeTexts::dateAndTimeText, INT64_MAX, ""},
        {TimeTexts::timeOfDayText, INT64_MIN, ""},
    };
    for (const Case& c : cases) {
        std::array<char, 64> buffer;
        // Without the filling, a zero byte that happened to be in the buffer could end the text
        // and hide a missing terminator. This matters most for the cases that expect an empty
        // text.
        buffer.fill('x');
        c.write(c.value, buffer.data(), buffer.size());
        EXPECT_STREQ(buffer.data(), c.want) << c.value;
    }
}

TEST_F(TimeTextsTest, EightBitTextsStayInsideTheBuffer) {
    struct Case {
        EightBitWriter write;
        int64_t value;
        std::size_t size;
        const char* want;
    };
    // The size includes the terminating zero, so a size of 12 leaves 11 characters, "2014-03-05 "
    // with its space. The full date and time has 19 characters: it fits into 20 and loses its last
    // digit in 19. With size 1 there is room for the terminator alone.
    const std::vector<Case> cases = {
        {TimeTexts::dateAndTimeText, k20140305at090702, 12, "2014-03-05 "},
        {TimeTexts::dateAndTimeText, k20140305at090702, 20, "2014-03-05 09:07:02"},
        {TimeTexts::dateAndTimeText, k20140305at090702, 19, "2014-03-05 09:07:0"},
        {TimeTexts::dateText, k20140305at090702, 6, "2014-"},
        {TimeTexts::timeOfDayText, k20140305at090702, 1, ""},
        {TimeTexts::longSpanText, 100 * kDay, 4, "100"},
        {TimeTexts::longSpanText, INT64_MIN, 8, "-106751"},
        {TimeTexts::shortSpanText, kHour, 3, "01"},
    };
    for (const Case& c : cases) {
        std::array<char, 40> buffer;
        buffer.fill('x');
        // The size passed is smaller than the real buffer, so a write past it lands in the filled
        // bytes behind, where the loop below finds it.
        c.write(c.value, buffer.data(), c.size);
        EXPECT_STREQ(buffer.data(), c.want) << c.value << " in " << c.size;
        for (std::size_t i = c.size; i < buffer.size(); ++i)
            ASSERT_EQ(buffer[i], 'x') << "byte " << i << " written for size " << c.size;
    }
    // A buffer of size 0 is left alone.
    char untouched = 'x';
    // With size 0 there is no room even for the terminator, so nothing may be written. The long
    // span is tried too, since both kinds of text must keep to this.
    TimeTexts::dateAndTimeText(k20140305at090702, &untouched, 0);
    TimeTexts::longSpanText(kDay, &untouched, 0);
    EXPECT_EQ(untouched, 'x');
}

} // namespace
