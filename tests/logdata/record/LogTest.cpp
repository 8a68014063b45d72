/*
 * Checks a log of measured rows and the list that holds such logs. Many tests parse a short CSV
 * text with parsedLog and then question the result, so they exercise the parser as well. Others
 * start from a bare Log and set a model name, flags or raw bytes by hand. Rows, channels and the
 * selected range are counted from 0, and the statistics and texts are expected to follow the range
 * whenever it moves.
 */
#include "../CsvTestLog.h"
#include "logdata/model/ModelTable.h"
#include "logdata/record/LogList.h"
#include "logdata/values/TextTables.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

// Channel 0 runs 1, 2, 30 against limits 1 and 30, so the first and last rows sit exactly on a
// limit. Channel 1 has one N/A and both limits OFF. The alarm, range and reload tests rely on
// these numbers.
const std::string kLog = "Date,Time,T.(C),H.(%)\r\n"
                         "2014-03-05,09:00:00,1,40\r\n"
                         "2014-03-05,09:05:00,2,N/A\r\n"
                         "2014-03-05,09:10:00,30,60\r\n"
                         "Model,QM-05\r\nAlarm Max.,,30,OFF\r\nAlarm Min.,,1,OFF\r\n";

TEST(Log, NewLog) {
    Log log;
    // Both ends of the range belong to it, so 0 to -1 is the empty range: -1 - 0 + 1 = 0 rows.
    EXPECT_EQ(log.rangeStart(), 0);
    EXPECT_EQ(log.rangeEnd(), -1);
    EXPECT_EQ(log.rowsInRange(), 0);
    for (int k = 0; k < 4; ++k)
        EXPECT_TRUE(log.shownFlag(k));
    EXPECT_EQ(log.startText(), "");
    EXPECT_EQ(log.rows().row(0), LogRow()) << "reading a row of an empty log";
}

TEST(Log, StatisticsTexts) {
    auto log = parsedLog("Date,Time,T.(C),H.(%)\r\n2014-03-05,09:00:00,1,N/A\r\n"
                         "2014-03-05,09:05:00,2,N/A\r\n");
    // Mean (1 + 2) / 2 = 1.5. The deviation divides by the number of values: sqrt((0.25 + 0.25) /
    // 2) = 0.5; dividing by one less would give 0.707.
    log->computeStatistics();
    EXPECT_EQ(log->maximumText(0), "2");
    EXPECT_EQ(log->minimumText(0), "1");
    EXPECT_EQ(log->meanText(0), "1.5");
    EXPECT_EQ(log->deviationText(0), "0.500");
    // Channel 1 has nothing but N/A, so its statistics read as zero, still with the usual
    // decimals: none, one and three.
    EXPECT_EQ(log->maximumText(1), "0");
    EXPECT_EQ(log->meanText(1), "0.0");
    EXPECT_EQ(log->deviationText(1), "0.000");
    EXPECT_EQ(log->channel(1).invalidCount(), log->rowsInRange());
}

TEST(Log, AlarmsIncludeTheLimitsThemselves) {
    auto log = parsedLog(kLog);
    EXPECT_TRUE(log->isAlarm(0, 0)); // equal to the low limit
    EXPECT_FALSE(log->isAlarm(1, 0));
    EXPECT_TRUE(log->isAlarm(2, 0));  // equal to the high limit
    EXPECT_FALSE(log->isAlarm(2, 1)); // no limits
    // A row before the first, a row after the last and a channel past the second give no alarm
    // instead of reading out of bounds.
    EXPECT_FALSE(log->isAlarm(-1, 0));
    EXPECT_FALSE(log->isAlarm(3, 0));
    EXPECT_FALSE(log->isAlarm(0, 2));
    const ChannelLimits limits = log->limitsAsNumbers(0);
    EXPECT_TRUE(limits.present);
    EXPECT_EQ(limits.high, 30.0);
    EXPECT_EQ(limits.low, 1.0);
    EXPECT_FALSE(log->limitsAsNumbers(1).present);
}

TEST(Log, RangeAndItsTexts) {
    auto log = parsedLog(kLog);
    EXPECT_EQ(log->rowsInRange(), 3);
    // The start and stop texts put three blanks between date and time, the range texts only two.
    EXPECT_EQ(log->startText(), "2014-03-05   09:00:00");
    EXPECT_EQ(log->stopText(), "2014-03-05   09:10:00");
    EXPECT_EQ(log->rangeEndText(), "2014-03-05  09:10:00");
    // Rows 1 and 2 remain, with the values 2 and 30. No computeStatistics call follows, yet the
    // new minimum must appear.
    log->setRangeStart(1);
    EXPECT_EQ(log->rowsInRange(), 2);
    EXPECT_EQ(log->rangeStartText(), "2014-03-05  09:05:00");
    EXPECT_EQ(log->maximumText(0), "30") << "statistics follow the range";
    EXPECT_EQ(log->minimumText(0), "2");
    // An end before the start pulls the start down with it: 1 to 0 becomes 0 to 0, one row.
    log->setRangeEnd(0);
    EXPECT_EQ(log->rangeStart(), 0);
    EXPECT_EQ(log->rowsInRange(), 1);
    EXPECT_EQ(log->rowsInRangeText(), "1");
    // 7 is limited to the last row, 2, and the end is pushed up from 0 to 2. The channels must
    // receive the same range.
    log->setRangeStart(7);
    EXPECT_EQ(log->rangeStart(), 2);
    EXPECT_EQ(log->rangeEnd(), 2);
    EXPECT_EQ(log->channel(1).rangeStart(), 2);
    EXPECT_EQ(log->rowCountText(), "3");
}

TEST(Log, ColumnHeadings) {
    auto log = parsedLog(kLog);
    struct Case {
        int column, lang;
        QString name, unit;
    };
    // Columns 0 and 1 are date and time, so channel n stands in column n + 2. Column 4 would be a
    // third channel and gives empty texts.
    const std::vector<Case> cases = {
        {0, Language::kEnglish, "Date", ""},
        {2, Language::kEnglish, log->modelRow()->channelName(0, Language::kEnglish), "C"},
        {2, Language::kChinese, log->modelRow()->channelName(0, Language::kChinese), "℃"},
        {3, Language::kEnglish, log->modelRow()->channelName(1, Language::kEnglish), "%"},
        {4, Language::kEnglish, "", ""},
    };
    for (const Case& c : cases) {
        const ColumnHeading heading = log->columnHeading(c.column, c.lang);
        EXPECT_EQ(heading.name, c.name) << c.column;
        EXPECT_EQ(heading.unit, c.unit) << c.column;
    }
    EXPECT_EQ(log->columnHeading(1, Language::kChinese).name, columnTitle(4, Language::kChinese));

    auto fahrenheit = parsedLog("Date,Time,T.(F)\r\n2014-03-05,09:00:00,70\r\nModel,QM-01\r\n");
    EXPECT_EQ(fahrenheit->columnHeading(2, Language::kChinese).unit, "ºF");

    // Nothing is parsed here. The two model names differ only in their last letter, and the unit
    // follows it.
    Log unknown;
    unknown.setModelName("QXR-1F");
    EXPECT_EQ(unknown.columnHeading(2, Language::kChinese).name, "温度");
    EXPECT_EQ(unknown.columnHeading(2, Language::kChinese).unit, "℉");
    unknown.setModelName("QXR-1C");
    EXPECT_EQ(unknown.columnHeading(2, Language::kEnglish).unit, "C");
}

TEST(Log, ShownFlagsFollowTheModelRow) {
    auto log = parsedLog(kLog);
    log->setShown(1, false);
    EXPECT_FALSE(log->isShown(1));
    // The model row has two channels, so hiding channel 3 is ignored: its stored flag stays true
    // while isShown is false.
    log->setShown(3, false);
    EXPECT_TRUE(log->shownFlag(3)) << "QM-05 has two channels";
    EXPECT_FALSE(log->isShown(3));
    Log noModel;
    noModel.setShown(0, false);
    EXPECT_TRUE(noModel.shownFlag(0));
}

TEST(Log, PutBytes) {
    Log log;
    // A null source still makes room: the size grows to 10 without any bytes to copy.
    EXPECT_TRUE(log.putBytes(0, 10, nullptr));
    EXPECT_EQ(log.rawSize(), 10);
    EXPECT_TRUE(log.putBytes(4, 3, "abc"));
    EXPECT_EQ(std::string(log.rawData() + 4, 3), "abc");
    EXPECT_EQ(log.rawSize(), 10);
    EXPECT_FALSE(log.putBytes(-1, 3, "abc"));
    EXPECT_FALSE(log.putBytes(0, -3, "abc"));
    EXPECT_EQ(log.rawSize(), 10);
    log.clearSamples();
    EXPECT_EQ(log.rawSize(), 0);
}

// A file read elsewhere becomes the raw text whole; a live download then goes on from its end.
TEST(Log, TakenRawTextGrowsLikeAnyOther) {
    Log log;
    // Old content and a worker count are put in first, to prove that takeRaw replaces the one and
    // resets the other.
    ASSERT_TRUE(log.putBytes(0, 5, "junk!"));
    log.setWorkerReadCount(3);
    auto bytes = std::make_unique<char[]>(4);
    std::copy_n("1,2\n", 4, bytes.get());
    log.takeRaw(std::move(bytes), 4);
    EXPECT_EQ(std::string(log.rawData(), size_t(log.rawSize())), "1,2\n");
    EXPECT_EQ(log.workerReadCount(), 0);
    // Offset 4 is the end of the taken text, so the log must enlarge a buffer that was handed to
    // it.
    EXPECT_TRUE(log.putBytes(4, 4, "3,4\n"));
    EXPECT_EQ(std::string(log.rawData(), size_t(log.rawSize())), "1,2\n3,4\n");
    log.takeRaw(nullptr, 0);
    EXPECT_EQ(log.rawSize(), 0);
}

TEST(Log, MarkNotLoadedRewinds) {
    auto log = parsedLog(kLog);
    log->setLoaded(true);
    log->markNotLoaded();
    EXPECT_EQ(log->rowCount(), 0);
    EXPECT_EQ(log->parsePosition(), 0);
    EXPECT_FALSE(log->isLoaded());
    // The raw text survived markNotLoaded, so it can be parsed again from position 0. A channel
    // count of 6 would mean the old samples had stayed.
    CsvParser::parse(*log, true);
    EXPECT_EQ(log->rowCount(), 3);
    EXPECT_EQ(log->channel(0).count(), 3);
}

TEST(LogList, TitlesCompareWithoutCase) {
    LogList list;
    Log* first = list.add("T.CSV");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(list.add("t.csv"), nullptr);
    EXPECT_EQ(list.find(u"t.Csv"), first);
    list.setCurrent(first);
    list.add("U.ZKF");
    // Removing the current log must also clear current(), which would otherwise point to a log no
    // longer in the list.
    EXPECT_TRUE(list.remove(u"T.csv"));
    EXPECT_EQ(list.current(), nullptr);
    EXPECT_FALSE(list.remove(u"T.CSV"));
    EXPECT_EQ(list.count(), 1);
    EXPECT_EQ(list.at(0)->title(), "U.ZKF");
    // Titles are kept whole: two long file names that differ at the end stay two logs.
    const QString stem(40, u'A');
    ASSERT_NE(list.add(stem + "1.CSV"), nullptr);
    ASSERT_NE(list.add(stem + "2.CSV"), nullptr);
    EXPECT_EQ(list.find(stem + "2.csv")->title(), stem + "2.CSV");
}

} // namespace
