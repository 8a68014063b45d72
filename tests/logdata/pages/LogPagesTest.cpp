/*
 * Checks the display texts that LogPages makes from a parsed log: note, setup and statistics
 * lines, per-channel lists and the readout of one row. The tests parse a CSV text into a Log, hide
 * a channel or set a range where a case asks for it, and compare the result with literal or
 * fixture texts. The lists and the whole-log pages are read after computeStatistics(), while the
 * range case and the row readout go without that call. The fixture holds a sample log that the
 * tests read but do not change.
 */
#include "logdata/pages/LogPages.h"

#include "../../FixtureText.h"
#include "../../SampleInfoLines.h"
#include "../CsvTestLog.h"
#include "../ScopedTimeZone.h"
#include "logdata/values/TextTables.h"

#include <QFile>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

QStringList texts(const std::vector<PageLine>& lines) {
    QStringList result;
    for (const PageLine& line : lines)
        result.append(line.text());
    return result;
}

// The order is that of the expected lists: 5 note lines, then 7 setup lines, then the statistics
// lines.
QStringList allLines(const Log& log, int lang) {
    return texts(LogPages::noteLines(log, lang)) + texts(LogPages::setupLines(log, lang)) +
           texts(LogPages::statisticsLines(log, lang));
}

class LogPagesTest : public ::testing::Test {
protected:
    void SetUp() override {
        sample_ = parsedLog(fixtureText("QM-05_SAMPLE.CSV"));
        sample_->computeStatistics();
    }

    // Declared before sample_, so the zone is in place before SetUp() parses the log and outlives
    // it.
    ScopedTimeZone zone_{"UTC"};
    std::unique_ptr<Log> sample_;
};

struct SampleCase {
    int lang;
    int first = -1; // the statistics range, -1 for the whole log
    int last = -1;
    // The three pages together for the whole log, but the statistics page alone for a range.
    QStringList lines;
};

TEST_F(LogPagesTest, SampleLogLinesInBothLanguagesAndRanges) {
    // The cases rest on this count: rows 10 to 29 must lie inside the log. A different fixture
    // stops the test here.
    ASSERT_EQ(sample_->rowCount(), 40);
    // The range case compares the statistics page alone, so mid(12) drops the 5 note and 7 setup
    // lines from the head of its list.
    const std::vector<SampleCase> cases = {
        {Language::kEnglish, -1, -1, sampleInfoLines(u"en"_s)},
        {Language::kChinese, -1, -1, sampleInfoLines(u"zh"_s)},
        // Rows 10 to 29 hold no marker: the range alone changes the statistics page.
        {Language::kEnglish, 10, 29, sampleInfoLines(u"en-rows-10-29"_s).mid(12)},
    };
    for (const SampleCase& c : cases) {
        // A fresh log for each case, because a range set on a shared one would carry over to the
        // next and sample_ must stay the whole-log reference.
        auto log = parsedLog(fixtureText("QM-05_SAMPLE.CSV"));
        if (c.first >= 0) {
            log->setRangeStart(c.first);
            log->setRangeEnd(c.last);
            // No computeStatistics() call comes before this, so the page has to follow the range
            // after the two setters alone.
            EXPECT_EQ(texts(LogPages::statisticsLines(*log, c.lang)), c.lines) << c.first;
            // The whole-log lines do not follow the range.
            EXPECT_EQ(texts(LogPages::setupLines(*log, c.lang)),
                      texts(LogPages::setupLines(*sample_, c.lang)));
        } else {
            log->computeStatistics();
            EXPECT_EQ(allLines(*log, c.lang), c.lines) << c.lang;
        }
    }
}

TEST_F(LogPagesTest, LinesAreLabelSeparatorAndValue) {
    const std::vector<PageLine> note = LogPages::noteLines(*sample_, Language::kEnglish);
    ASSERT_EQ(note.size(), 5u);
    EXPECT_EQ(note[3],
              (PageLine{u"Name"_s, u": "_s, u"Cold Room 2"_s, PageLine::Editor::LoggerName}));
    EXPECT_EQ(note[4].editor, PageLine::Editor::Note);
    EXPECT_EQ(note[0].editor, PageLine::Editor::None);
    const std::vector<PageLine> setup = LogPages::setupLines(*sample_, Language::kEnglish);
    // Index 5 follows two limit lines, start, stop and interval. The sample's 40 rows lie 5
    // minutes apart, so 39 steps make 195 minutes, or 03: 15: 00.
    EXPECT_EQ(setup[5].label, u"log Duration"_s);
    EXPECT_EQ(setup[5].separator, u":    "_s);
    EXPECT_EQ(setup[5].value, u"0 day 03: 15: 00"_s);
    // The pages take the language given, not the process-wide one.
    Language::setIndex(Language::kChinese);
    EXPECT_EQ(LogPages::noteLines(*sample_, Language::kEnglish)[0].label, u"Model"_s);
    // The index is shared by the process, so English is set again for tests that run later. The
    // check above is an EXPECT, so this line is reached even when it fails.
    Language::setIndex(Language::kEnglish);
}

struct ListCase {
    const char* csv;
    int hidden; // a channel to hide, or -1
    LogPages::ChannelList list;
    int lang;
    QString expected;
    // Shown leaves hidden channels out of the list, All keeps them.
    LogPages::Channels channels = LogPages::Channels::Shown;
};

TEST_F(LogPagesTest, PerChannelLists) {
    // The temperature has one reading and one marker, the humidity 40 and 41. That gives 1 and 0
    // invalid samples, and deviations of 0 and 0.5 around the means 21.5 and 40.5.
    const char* offLimits = "Date,Time,T.(C),H.(%)\r\n"
                            "2024-03-05,10:00:00,21.5,40\r\n"
                            "2024-03-05,10:05:00,N/A,41\r\n"
                            "Model,QM-05\r\n"
                            "Alarm Max.,,OFF,80\r\n"
                            "Alarm Min.,,-10.5,OFF\r\n";
    const char* fahrenheit = "Date,Time,T.(F)\r\n"
                             "2024-03-05,10:00:00,70.2\r\n"
                             "Model,QM-01\r\n";
    using List = LogPages::ChannelList;
    // The trailing spaces belong to the texts. English puts two after a bracketed unit and three
    // after a value without one, as after OFF or a count; Chinese puts three in both cases.
    const std::vector<ListCase> cases = {
        {offLimits, -1, List::HighLimits, Language::kEnglish, u"Temp: OFF   Humid: 80[%]  "_s},
        {offLimits, -1, List::HighLimits, Language::kChinese, u"温度: 未设置   湿度: 80 %   "_s},
        {offLimits, -1, List::LowLimits, Language::kEnglish, u"Temp: -10.5[C]  Humid: OFF   "_s},
        // Hidden channels drop out of every list.
        {offLimits, 0, List::HighLimits, Language::kEnglish, u"Humid: 80[%]  "_s},
        {offLimits, 0, List::InvalidCounts, Language::kEnglish, u"Humid: 0   "_s},
        {offLimits, 1, List::InvalidCounts, Language::kChinese, u"温度: 1   "_s},
        {offLimits, 1, List::Means, Language::kEnglish, u"Temp: 21.5[C]  "_s},
        // A report's limits name every channel, shown or not.
        {offLimits, 0, List::HighLimits, Language::kEnglish, u"Temp: OFF   Humid: 80[%]  "_s,
         LogPages::Channels::All},
        {offLimits, -1, List::Deviations, Language::kEnglish,
         u"Temp: 0.000[C]  Humid: 0.500[%]  "_s},
        {fahrenheit, -1, List::Maxima, Language::kEnglish, u"Temp: 70.2[F]  "_s},
        {fahrenheit, -1, List::Minima, Language::kChinese, u"温度: 70.2 ºF   "_s},
    };
    for (const ListCase& c : cases) {
        auto log = parsedLog(c.csv);
        if (c.hidden >= 0)
            log->setShown(c.hidden, false);
        log->computeStatistics();
        EXPECT_EQ(LogPages::channelList(*log, c.list, c.lang, c.channels), c.expected)
            << c.csv << " list " << int(c.list);
    }
}

TEST_F(LogPagesTest, ShortLogsLeaveTheTimeTextsEmpty) {
    auto oneRow = parsedLog("Date,Time,T.(C)\r\n2024-03-05,10:00:00,21.5\r\nModel,QM-01\r\n");
    oneRow->computeStatistics();
    const QStringList oneRowSetup = texts(LogPages::setupLines(*oneRow, Language::kEnglish));
    // An interval needs two rows, so its text is empty, while a single row does have a duration,
    // which is zero.
    EXPECT_EQ(oneRowSetup[4], u"Log Interval:    "_s);
    EXPECT_EQ(oneRowSetup[5], u"log Duration:    0 day 00: 00: 00"_s);

    // A header without rows: every line is still there, with empty time texts.
    auto empty = parsedLog("Date,Time,T.(C),H.(%)\r\n");
    empty->computeStatistics();
    // With no model row the channels keep their raw titles, T.(C) and H.(%), and the unit brackets
    // are empty. The numbers still print in their own formats: 0.0 for a mean, 0 for an extreme,
    // 0.000 for a deviation.
    EXPECT_EQ(allLines(*empty, Language::kEnglish),
              (QStringList{u"Model: "_s,
                           u"Serial No.: "_s,
                           u"Log Start: "_s,
                           u"Name: "_s,
                           u"Note: "_s,
                           u"Alarm Max.:    T.(C): []  H.(%): []  "_s,
                           u"Alarm Min.:    T.(C): []  H.(%): []  "_s,
                           u"Log Start:    "_s,
                           u"Log Stop:    "_s,
                           u"Log Interval:    "_s,
                           u"log Duration:    "_s,
                           u"Log Count:    0"_s,
                           u"Start Time:    "_s,
                           u"Stop Time:    "_s,
                           u"Log Duration:    "_s,
                           u"Log Count:    0"_s,
                           u"Log Valid.:    T.(C): 0   H.(%): 0   "_s,
                           u"Log Invalid:    T.(C): 0   H.(%): 0   "_s,
                           u"Log Avr.:    T.(C): 0.0[]  H.(%): 0.0[]  "_s,
                           u"Log Max.:    T.(C): 0[]  H.(%): 0[]  "_s,
                           u"Log Min.:    T.(C): 0[]  H.(%): 0[]  "_s,
                           u"Std Dev:    T.(C): 0.000[]  H.(%): 0.000[]  "_s}));
}

} // namespace

TEST_F(LogPagesTest, RowReadoutGivesTheRowsShownValues) {
    // Row 7 holds a temperature marker, which is translated and still followed by the unit. Row
    // indexes count from 0, so with 40 rows both 40 and -1 are outside the log and give an empty
    // text.
    const struct {
        int row;
        int hidden;
        int lang;
        QString expected;
    } cases[] = {
        {0, -1, Language::kEnglish, u"2024-03-05  08:00:00   Temp: 24.0[C]  Humid: 46.0[%]  "_s},
        {7, -1, Language::kChinese, u"2024-03-05  08:35:00   温度: 不可用 ℃   湿度: 44.5 %   "_s},
        {7, 1, Language::kEnglish, u"2024-03-05  08:35:00   Temp: N/A[C]  "_s},
        {40, -1, Language::kEnglish, QString()}, // past the last row
        {-1, -1, Language::kEnglish, QString()},
    };
    for (const auto& c : cases) {
        auto log = parsedLog(fixtureText("QM-05_SAMPLE.CSV"));
        if (c.hidden >= 0)
            log->setShown(c.hidden, false);
        EXPECT_EQ(LogPages::rowReadout(*log, c.row, c.lang), c.expected) << c.row;
    }
}
