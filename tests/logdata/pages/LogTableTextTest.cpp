/*
 * Checks the table view of a log, where LogTableText gives a header per column and a text per
 * cell. Column 0 is the row number, columns 1 and 2 are date and time, then come the channels and,
 * if the CSV has one, the note. The helpers gather a whole header line or row by walking
 * columnCount(), so a case compares the number of columns along with their texts.
 */
#include "logdata/pages/LogTableText.h"

#include "../CsvTestLog.h"
#include "logdata/values/TextTables.h"

#include <gtest/gtest.h>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

QStringList headers(const Log& log, int lang) {
    QStringList result;
    for (int k = 0; k < LogTableText::columnCount(log); ++k)
        result.append(LogTableText::header(log, k, lang));
    return result;
}

// The column count comes from the log and not from the row, so a row outside the log still gives a
// full-length list of empty texts.
QStringList cells(const Log& log, int row, int lang) {
    QStringList result;
    for (int k = 0; k < LogTableText::columnCount(log); ++k)
        result.append(LogTableText::cell(log, row, k, lang));
    return result;
}

// No Note title, so the table has 5 columns: number, date, time and two channels. Each row has a
// marker in a different channel.
const char* kTwoChannels = "Date,Time,T.(C),H.(%)\r\n"
                           "2024-03-05,10:00:00,21.5,N/A\r\n"
                           "2024-03-05,10:05:00,Error,41\r\n"
                           "Model,QM-05\r\n";

// Four channels and a note column: the note is the row's seventh text, table column 7.
const char* kFourChannelsAndNote = "Date,Time,T1.(C),T2.(C),T3.(C),T4.(C),Note\r\n"
                                   "2024/3/5,9:07:02,1,N/A,3,4,N/A\r\n"
                                   "Model,QM-16\r\n";

struct HeaderCase {
    const char* csv;
    int lang;
    QStringList expected;
};

TEST(LogTableText, HeadersNameTheColumnsInTheLanguageGiven) {
    const std::vector<HeaderCase> cases = {
        {kTwoChannels,
         Language::kEnglish,
         {u"No"_s, u"Date"_s, u"Time"_s, u"Temp[C]"_s, u"Humid[%]"_s}},
        {kTwoChannels,
         Language::kChinese,
         {u"序号"_s, u"日期"_s, u"时间"_s, u"温度[℃]"_s, u"湿度[%]"_s}},
        {kFourChannelsAndNote,
         Language::kChinese,
         {u"序号"_s, u"日期"_s, u"时间"_s, u"温度1[℃]"_s, u"温度2[℃]"_s, u"温度3[℃]"_s,
          u"温度4[℃]"_s, u"备注"_s}},
        // Without a model row the titles are shown as the logger wrote them.
        {"Date,Time,T.(C)\r\n2024-03-05,10:00:00,1\r\n",
         Language::kChinese,
         {u"序号"_s, u"日期"_s, u"时间"_s, u"T.(C)"_s}},
    };
    for (const HeaderCase& c : cases) {
        auto log = parsedLog(c.csv);
        EXPECT_EQ(headers(*log, c.lang), c.expected) << c.csv << " lang " << c.lang;
    }
}

struct CellCase {
    const char* csv;
    // Counted from 0, while the number shown in the first cell counts from 1.
    int row;
    int lang;
    QStringList expected;
};

TEST(LogTableText, CellsShowTheRowTextsWithMarkersInTheLanguageGiven) {
    // The empty rows are written as five empty texts, not as an empty list, because cells() adds
    // one text per column whatever the row.
    const std::vector<CellCase> cases = {
        {kTwoChannels,
         0,
         Language::kEnglish,
         {u"1"_s, u"2024-03-05"_s, u"10:00:00"_s, u"21.5"_s, u"N/A"_s}},
        {kTwoChannels,
         0,
         Language::kChinese,
         {u"1"_s, u"2024-03-05"_s, u"10:00:00"_s, u"21.5"_s, u"不可用"_s}},
        // Only information labels are translated; other markers stay as written.
        {kTwoChannels,
         1,
         Language::kChinese,
         {u"2"_s, u"2024-03-05"_s, u"10:05:00"_s, u"Error"_s, u"41"_s}},
        // Beyond the rows every cell is empty.
        {kTwoChannels, 2, Language::kEnglish, {{}, {}, {}, {}, {}}},
        {kTwoChannels, -1, Language::kEnglish, {{}, {}, {}, {}, {}}},
        // The seventh text is shown unchanged, even when it is a marker.
        {kFourChannelsAndNote,
         0,
         Language::kChinese,
         {u"1"_s, u"2024/3/5"_s, u"9:07:02"_s, u"1"_s, u"不可用"_s, u"3"_s, u"4"_s, u"N/A"_s}},
    };
    for (const CellCase& c : cases) {
        auto log = parsedLog(c.csv);
        EXPECT_EQ(cells(*log, c.row, c.lang), c.expected) << c.csv << " row " << c.row;
    }
}

TEST(LogTableText, ColumnsBeyondTheRowTextsAreEmpty) {
    auto log = parsedLog(kFourChannelsAndNote);
    // Number, date, time, four channels and the note take columns 0 to 7, so 8 is the first index
    // past the end. Both it and -1 must give an empty text.
    EXPECT_EQ(LogTableText::cell(*log, 0, 8, Language::kEnglish), QString());
    EXPECT_EQ(LogTableText::cell(*log, 0, -1, Language::kEnglish), QString());
    EXPECT_EQ(LogTableText::columnCount(*log), 8);
}

} // namespace
