/*
 * Checks LogRows, which stores the seven texts of each log row, together with the time helpers
 * LogTimeArray and LocalTime. Rows go in as a LogRow or as Latin-1 or UTF-16 views, and are read
 * back through row(), text(), textRef() and latin1Row(), which must agree. The large storage test
 * appends many rows of mixed shape and reads them after the last append, then repeats this after
 * clear(). The time tests set a zone first, because turning local dates into seconds depends on
 * it.
 */
#include "logdata/record/LogRows.h"

#include "../ScopedTimeZone.h"
#include "logdata/record/LogTimeArray.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Takes at most seven texts; positions not given keep what a new LogRow holds.
LogRow rowOf(std::initializer_list<QString> texts) {
    LogRow row;
    int t = 0;
    for (const QString& text : texts)
        row.setText(t++, text);
    return row;
}

TEST(LogRows, RowsKeepTheirTextsAndReadingBeyondGivesTheLast) {
    LogRows rows;
    EXPECT_EQ(rows.room(), 0);
    EXPECT_EQ(rows.row(0), LogRow());
    EXPECT_EQ(rows.text(-1, 0), "");
    const LogRow narrow = rowOf({"2014-03-05", "09:00:00", "23.5", "N/A", "", "", "note"});
    const LogRow wide = rowOf({"2014-03-05", "09:05:00", "温度", "", "", "", ""});
    rows.append(narrow);
    rows.append(wide);
    EXPECT_EQ(rows.row(0), narrow);
    EXPECT_EQ(rows.row(1), wide);
    // With two rows, index 7 gives the last one, while the empty store above gives a default row.
    EXPECT_EQ(rows.row(7), wide);
    EXPECT_EQ(rows.text(1, 2), "温度");
    const std::u16string_view long16 = u"x";
    std::u16string_view texts[7] = {long16, long16, long16, long16, long16, long16, long16};
    rows.appendUtf16(texts);
    EXPECT_EQ(rows.text(2, 6), "x");
}

TEST(LogRows, RoomGrowsByAThousandRows) {
    LogRows rows;
    const LogRow row = rowOf({"2014-03-05", "09:00:00", "1"});
    for (int i = 0; i < 1001; ++i)
        rows.append(row);
    EXPECT_EQ(rows.count(), 1001);
    // Room comes in steps of 1000, so row 1001 raises it to 2000.
    EXPECT_EQ(rows.room(), 2000);
    rows.clear();
    EXPECT_EQ(rows.count(), 0);
    // After clear() there is no last row to fall back on, so a default row is returned.
    EXPECT_EQ(rows.row(3), LogRow());
}

// Views of the seven texts into one text, cut at each of its separator characters (the fields of
// a CSV row as the parser hands them over, side by side).
struct CutRow {
    // The views made by cut() point into this string, so the CutRow must outlive them.
    std::string text;
    char separator = ',';
    void cut(std::string_view* views) const {
        size_t from = 0;
        for (int t = 0; t < LogRow::kTextCount; ++t) {
            views[t] = {};
            // After a trailing separator from equals the size, which is still one empty field;
            // beyond it the text is used up. In "1,,,,," with 6 characters, the sixth field starts
            // at 6 and is empty, and the seventh would start at 7 and keeps its default view.
            if (from > text.size())
                continue;
            // Without a further separator find() gives npos, which min() turns into the end of the
            // text.
            const size_t to = std::min(text.find(separator, from), text.size());
            views[t] = std::string_view(text).substr(from, to - from);
            from = to + 1;
        }
    }
    LogRow expected() const {
        std::string_view views[LogRow::kTextCount];
        cut(views);
        LogRow row;
        for (int t = 0; t < LogRow::kTextCount; ++t)
            row.setText(t, QString::fromLatin1(views[t].data(), qsizetype(views[t].size())));
        return row;
    }
};

void expectRowHeld(const LogRows& rows, int i, const LogRow& expected) {
    EXPECT_EQ(rows.row(i), expected) << "row " << i;
    std::string_view latin1[LogRow::kTextCount];
    // The views are read below only when this returns true; for other rows the comparison through
    // QString alone applies.
    const bool narrow = rows.latin1Row(i, latin1);
    for (int t = 0; t < LogRow::kTextCount; ++t) {
        EXPECT_EQ(rows.text(i, t), expected.text(t)) << "row " << i << " text " << t;
        EXPECT_EQ(rows.textRef(i, t).length, uint32_t(expected.text(t).size()));
        if (narrow) {
            EXPECT_EQ(QString::fromLatin1(latin1[t].data(), qsizetype(latin1[t].size())),
                      expected.text(t));
        }
    }
}

// Every way a row is kept (its texts joined by commas, with its lengths before them, in 8-bit
// characters or UTF-16, in a block of its own) gives back the texts that went in, also once
// the rows fill several blocks and after clear().
TEST(LogRows, EveryKindOfRowReadsBackAsItWent) {
    const std::string longText(300, 'x');
    // Long enough to call for a block of its own, in 8-bit form and, in the given rows, beside a
    // Chinese text.
    const std::string hugeText(300000, 'y');
    const std::vector<CutRow> cut = {
        {"2014-03-05,09:00:00,23.5,46.0", ','},
        {"1,,,,,", ','},
        {",,,,,,", ','},
        {",09:00:00,,N/A", ','},
        {"a,b,c,d,e,f,g", ','},
        {"2014-03-05;09:00:00;2,5", ';'}, // the separator no comma, a comma in a text
        {"x;" + longText + ";" + longText + ";" + longText, ';'},
    };
    const std::vector<CutRow> huge = {{"x," + hugeText, ','}, {"x;" + hugeText + ",z", ';'}};
    // These go in as QStrings and cover plain Latin-1, an accented letter with a comma, Chinese
    // text, and rows with no text or with the last one alone.
    const std::vector<LogRow> given = {
        rowOf({"2014-03-05", "09:00:00", "23.5", "N/A", "", "", "note"}),
        rowOf({"2014-03-05", "", "", "", "", "", "é, with a comma"}),
        rowOf({"2014-03-05", "09:05:00", "温度", "", "", "", "x"}),
        rowOf({"", "", "", "", "", "", ""}),
        rowOf({"", "", "", "", "", "", "last"}),
        rowOf({QString::fromStdString(hugeText), "温", "", "", "", "", ""}),
    };
    LogRows rows;
    // The second pass fills the store again after clear(), so leftovers from the first would be
    // noticed.
    for (int pass = 0; pass < 2; ++pass) {
        std::vector<LogRow> expected;
        // Enough rows to fill more than one block of the row texts.
        for (int repeat = 0; repeat < 800; ++repeat) {
            for (const CutRow& row : cut) {
                std::string_view views[LogRow::kTextCount];
                row.cut(views);
                ASSERT_TRUE(rows.appendLatin1(views));
                expected.push_back(row.expected());
            }
            // The huge and the given rows join in every hundredth round, 8 times per pass. That
            // mixes them among the 5600 short rows and makes 5664 in total while limiting the
            // memory used.
            if (repeat % 100 != 0)
                continue;
            for (const CutRow& row : huge) {
                std::string_view views[LogRow::kTextCount];
                row.cut(views);
                ASSERT_TRUE(rows.appendLatin1(views));
                expected.push_back(row.expected());
            }
            for (const LogRow& row : given) {
                ASSERT_TRUE(rows.append(row));
                expected.push_back(row);
            }
        }
        ASSERT_EQ(rows.count(), int(expected.size()));
        // Reading starts after the last append, so a row damaged by a later one is found.
        for (int i = 0; i < rows.count(); ++i)
            expectRowHeld(rows, i, expected[size_t(i)]);
        rows.clear();
    }
}

TEST(LogTimeArray, ScanFieldsLikeScanf) {
    struct Case {
        std::string_view text;
        char separator;
        int fields[3];
    };
    // Leading blanks are skipped, fields that are missing or not numeric read as 0, and a number
    // too large for an int becomes 2147483647.
    const Case cases[] = {
        {"2014-03-05", '-', {2014, 3, 5}}, {"2014/3/5", '/', {2014, 3, 5}},
        {"9:07:02", ':', {9, 7, 2}},       {" 9: 7: 2", ':', {9, 7, 2}},
        {"12:30", ':', {12, 30, 0}},       {"", ':', {0, 0, 0}},
        {"ab:cd", ':', {0, 0, 0}},         {"99999999999:1:1", ':', {2147483647, 1, 1}},
    };
    for (const Case& c : cases) {
        // Left unset on purpose of the check: scanFields() has to write all three, even for an
        // empty text.
        int fields[3];
        LogTimeArray::scanFields(c.text, c.separator, fields);
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(fields[k], c.fields[k]) << c.text << " " << k;
    }
}

// The cached midnight must give what mktime gives, also on the days the clocks change.
TEST(LocalTime, AgreesWithMktimeAcrossOffsetChanges) {
    ScopedTimeZone zone(ScopedTimeZone::kCentralEurope);
    // One object serves the whole loop, so later minutes of a day can use its cached midnight.
    // Days 25 to 31 contain the last Sunday of March and October, when Central European clocks
    // change.
    LocalTime local;
    for (int month : {3, 10})
        for (int day = 25; day <= 31; ++day)
            for (int minute = 0; minute < 24 * 60; minute += 7)
                EXPECT_EQ(local.toSeconds(2014, month, day, minute / 60, minute % 60, 5),
                          LocalTime::viaMktime(2014, month, day, minute / 60, minute % 60, 5))
                    << month << "-" << day << " " << minute;
    // Fields out of range, such as month 13 or minute 61, must carry over just as mktime does it.
    EXPECT_EQ(local.toSeconds(2014, 13, 40, 25, 61, 70),
              LocalTime::viaMktime(2014, 13, 40, 25, 61, 70));
    EXPECT_EQ(local.toSeconds(0, 0, 0, 0, 0, 0), LocalTime::viaMktime(0, 0, 0, 0, 0, 0));
}

TEST(LogTimeArray, DurationAndInterval) {
    ScopedTimeZone zone("UTC0");
    LogTimeArray times;
    // An interval needs two times, so it is 0 for none and for one.
    EXPECT_EQ(times.interval(), 0);
    times.append(u"2014-03-05", u"10:00:00");
    EXPECT_EQ(times.interval(), 0);
    times.append(u"2014/03/05", u"10:05:00");
    times.append(u"2014-03-06", u"10:05:00");
    EXPECT_EQ(times.first(), 1394013600);
    // The interval is the step between the first two rows, 5 minutes; the third row, a day later,
    // does not alter it. The duration runs from first to last: 86400 + 300 = 86700 seconds.
    EXPECT_EQ(times.interval(), 300);
    EXPECT_EQ(times.duration(), 86700);
    EXPECT_EQ(times.at(5), 0);
}

} // namespace
