/*
 * Checks how a date and time record is filled from text and turned into seconds. A new record
 * holds a fixed default moment, and the reading methods overwrite only the fields whose separators
 * stand where they should, so many expected values are a mix of read and default fields. Numbers
 * go through a reading like that of the C library, which gives 0 for text without digits. The last
 * test converts the fields under a chosen time zone.
 */
#include "logdata/values/DateTimeRecord.h"

#include "../ScopedTimeZone.h"

#include <QString>
#include <climits>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Plain int members let expected values be written without casts and make failures print as
// numbers.
struct Fields {
    int year, month, day, hour, minute, second;
};

Fields fieldsOf(const DateTimeRecord& r) {
    return {r.year, r.month, r.day, r.hour, r.minute, r.second};
}

// Fields are compared one by one so that a failure names the field; the label tells which case of
// the table it was.
void expectFields(const DateTimeRecord& r, const Fields& want, const std::string& label) {
    const Fields got = fieldsOf(r);
    EXPECT_EQ(got.year, want.year) << label;
    EXPECT_EQ(got.month, want.month) << label;
    EXPECT_EQ(got.day, want.day) << label;
    EXPECT_EQ(got.hour, want.hour) << label;
    EXPECT_EQ(got.minute, want.minute) << label;
    EXPECT_EQ(got.second, want.second) << label;
}

struct ReadCase {
    QString date;
    QString time;
    Fields want;
};

std::string labelOf(const ReadCase& c) {
    return (c.date + u'|' + c.time).toStdString();
}

TEST(DateTimeRecordTest, StartsAtTheDefaultMoment) {
    // The cases below count on this moment: a 12:12:18 or 2007-07-18 in their results means that
    // part was not read.
    expectFields(DateTimeRecord{}, {2007, 7, 18, 12, 12, 18}, "new record");
}

TEST(DateTimeRecordTest, ReadsDashDatesAndColonTimes) {
    // Date and time are judged separately, so a bad date does not stop a good time. The narrow
    // fields keep 8 bits: month 300 becomes 300 - 256 = 44, minute -1 becomes 255, and 99999999999
    // is first limited to INT_MAX, whose low 8 bits are 255.
    const std::vector<ReadCase> cases = {
        {"2014-3-5", "9:07:02", {2014, 3, 5, 9, 7, 2}},
        {"2014-03-05", "10:00:00", {2014, 3, 5, 10, 0, 0}},
        // The first "-" must be at index 4: a two-digit year keeps the default date.
        {"14-03-05", "10:05:00", {2007, 7, 18, 10, 5, 0}},
        {"02014-03-05", "10:05:00", {2007, 7, 18, 10, 5, 0}},
        // The first ":" must be at index 1 or 2.
        {"2014-03-05", "123:00:00", {2014, 3, 5, 12, 12, 18}},
        {"2014-03-05", ":10:00", {2014, 3, 5, 12, 12, 18}},
        {"2014-03-05", "9.07.02", {2014, 3, 5, 12, 12, 18}},
        {"", "", {2007, 7, 18, 12, 12, 18}},
        // Only two characters after the second separator are read.
        {"2014-03-0512", "10:05:0059", {2014, 3, 5, 10, 5, 0}},
        // Without a second separator the last field keeps its value.
        {"2014-03", "23:59", {2014, 3, 18, 23, 59, 18}},
        // Leading blanks and signs as the C library reads them; no digits read as 0.
        {"2014- 3-+5", " 9:-1: 7", {2014, 3, 5, 9, 255, 7}},
        {"abcd-ef-gh", "x:y:z", {0, 0, 0, 0, 0, 0}},
        // Fields keep the low bits of their width; a huge number saturates first.
        {"2014-300-05", "10:05:00", {2014, 44, 5, 10, 5, 0}},
        {"2014-99999999999-05", "10:99999999999:00", {2014, 255, 5, 10, 255, 0}},
    };
    for (const ReadCase& c : cases) {
        // A fresh record for each case, since an unread field would otherwise show the value of
        // the case before.
        DateTimeRecord record;
        record.read(c.date, c.time);
        expectFields(record, c.want, labelOf(c));
    }
}

TEST(DateTimeRecordTest, ReadsDotTimesOnlyWithTheDotAtIndexTwo) {
    // "9.07.02" has its dot at index 1 and is refused, although the colon form accepts one-digit
    // hours. The date part follows the same rule as in read.
    const std::vector<ReadCase> cases = {
        {"2014-3-5", "10.05.00", {2014, 3, 5, 10, 5, 0}},
        {"2014-3-5", "9.07.02", {2014, 3, 5, 12, 12, 18}},
        {"2014-3-5", "10:05:00", {2014, 3, 5, 12, 12, 18}},
        {"14-3-5", "23.59.59", {2007, 7, 18, 23, 59, 59}},
    };
    for (const ReadCase& c : cases) {
        DateTimeRecord record;
        record.readWithDotTime(c.date, c.time);
        expectFields(record, c.want, labelOf(c));
    }
}

TEST(DateTimeRecordTest, ReadsSlashDatesWithTheWholeRestAsDay) {
    // Only the date is read, so the time column stays empty and 12:12:18 is expected throughout.
    // Without a second slash the day keeps its default, 18.
    const std::vector<ReadCase> cases = {
        {"2014/3/5", "", {2014, 3, 5, 12, 12, 18}},
        {"2014/03/15", "", {2014, 3, 15, 12, 12, 18}},
        {"2014/3/ 25", "", {2014, 3, 25, 12, 12, 18}},
        {"14/3/5", "", {2007, 7, 18, 12, 12, 18}},
        {"2014-3-5", "", {2007, 7, 18, 12, 12, 18}},
        {"2014/3", "", {2014, 3, 18, 12, 12, 18}},
    };
    for (const ReadCase& c : cases) {
        DateTimeRecord record;
        record.readSlashDate(c.date);
        expectFields(record, c.want, labelOf(c));
    }
}

TEST(DateTimeRecordTest, LeadingIntegerFollowsTheCLibraryWithoutOverflow) {
    // The sign must touch the digits, so "- 5" gives 0. Values outside the int range stop at its
    // ends, and leading zeros do not count towards an overflow: the last text is long but simply
    // 42.
    const std::vector<std::pair<QString, int>> cases = {
        {"", 0},
        {"  12ab", 12},
        {"\t\n\v\f\r 3", 3},
        {"+7", 7},
        {"-7", -7},
        {"- 5", 0},
        {"x1", 0},
        {QString::fromUtf8("\xEF\xBC\x91"), 0}, // a full-width digit is not a digit here
        {"2147483647", INT_MAX},
        {"2147483648", INT_MAX},
        {"-2147483648", INT_MIN},
        {"-99999999999999999999", INT_MIN},
        {"000000000000000000042", 42},
    };
    for (const auto& [text, want] : cases)
        EXPECT_EQ(DateTimeRecord::leadingInteger(text), want) << text.toStdString();
}

TEST(DateTimeRecordTest, ConvertsToSecondsInTheLocalZone) {
    struct Case {
        const char* zone;
        QString date;
        QString time;
        int64_t want;
    };
    // The wanted number is the UTC value of the same clock reading minus the zone's offset: noon
    // in a zone one hour ahead comes at 11:00 UTC, hence the 3600 taken off.
    const std::vector<Case> cases = {
        {"UTC", "", "", 1184760738}, // the default 2007-07-18 12:12:18
        {"UTC", "2014-3-5", "9:07:02", 1394010422},
        {"UTC", "2014-13-5", "0:00:00", 1420416000}, // month 13 rolls into 2015-01-05
        // Central Europe: one hour ahead of UTC in winter, two in summer.
        {ScopedTimeZone::kCentralEurope, "2014-01-01", "12:00:00", 1388577600 - 3600},
        {ScopedTimeZone::kCentralEurope, "2014-07-01", "12:00:00", 1404216000 - 7200},
    };
    for (const Case& c : cases) {
        // The zone has to stay set until toLocalTime has run, and it ends with the loop pass,
        // before the next case sets its own.
        ScopedTimeZone zone(c.zone);
        DateTimeRecord record;
        record.read(c.date, c.time);
        EXPECT_EQ(record.toLocalTime(), c.want) << c.zone << ' ' << c.date.toStdString();
    }
}

} // namespace
