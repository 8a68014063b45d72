/*
 * Checks the texts ReportForms supplies for reports. Its channel lists must match those of
 * LogPages, converted to the report's code page, and its captions join a column heading's name
 * with the unit in brackets.
 */
#include "logdata/pages/ReportForms.h"

#include "../CsvTestLog.h"
#include "logdata/values/TextTables.h"

#include <gtest/gtest.h>

namespace {

const std::string kLog = "Date,Time,T.(C),H.(%)\r\n"
                         "2014-03-05,09:00:00,1,40\r\n"
                         "2014-03-05,09:05:00,2,50\r\n"
                         "Model,QM-05\r\nAlarm Max.,,30,OFF\r\n";

TEST(ReportForms, ListsAreThePageListsInTheReportCodePage) {
    auto log = parsedLog(kLog);
    log->computeStatistics();
    // English lists are plain ASCII here, which has the same bytes in GBK and in the UTF-8 of
    // toStdString(), so they can be compared directly.
    for (auto list : {LogPages::ChannelList::HighLimits, LogPages::ChannelList::Means,
                      LogPages::ChannelList::Deviations})
        EXPECT_EQ(ReportForms::channelList(*log, list, Language::kEnglish),
                  LogPages::channelList(*log, list, Language::kEnglish).toStdString());
    // "湿度" (humidity) in GBK.
    const std::string chinese =
        ReportForms::channelList(*log, LogPages::ChannelList::Maxima, Language::kChinese);
    EXPECT_NE(chinese.find("\xCA\xAA\xB6\xC8"), std::string::npos) << chinese;
}

TEST(ReportForms, CaptionsAndUnitCounts) {
    auto log = parsedLog(kLog);
    // Date and time are columns 0 and 1, so channel 0 has heading 2 and channel 1 has heading 3.
    EXPECT_EQ(ReportForms::channelCaption(*log, 0, Language::kChinese),
              log->columnHeading(2, Language::kChinese).name + "[℃]");
    EXPECT_EQ(ReportForms::channelCaption(*log, 1, Language::kEnglish),
              log->columnHeading(3, Language::kEnglish).name + "[%]");
    const ReportForms::UnitCounts counts = ReportForms::unitCounts(*log, Language::kEnglish);
    EXPECT_EQ(counts.percent, 1);
    EXPECT_EQ(counts.other, 1);
    // A log without channels gives an empty caption, not a pair of empty brackets.
    Log noUnits;
    EXPECT_EQ(ReportForms::channelCaption(noUnits, 0, Language::kEnglish), "");
}

} // namespace
