#include "logdata/csv/CsvSteppedParse.h"

#include "../../FixtureText.h"
#include "logdata/record/Log.h"

#include <QFile>
#include <climits>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

std::unique_ptr<Log> logOf(const std::string& csv, bool deviceLog) {
    auto log = std::make_unique<Log>();
    log->setDeviceLog(deviceLog);
    log->putBytes(0, int64_t(csv.size()), csv.data());
    return log;
}

// Everything a parse gives a log, as one text, so that two logs compare in one assertion and a
// difference shows where it is.
std::string snapshot(const Log& log, const CsvParseResult& result) {
    std::string text = "invalid " + std::to_string(result.invalid) + " begun " +
                       std::to_string(result.rowsBegun) + " position " +
                       std::to_string(log.parsePosition()) + " columns " +
                       std::to_string(log.columnCount()) + " channels " +
                       std::to_string(log.channelCount()) + "\n";
    for (int c = 0; c < log.columnTitles().count(); ++c)
        text += log.columnTitles().get(c).toStdString() + "|";
    text += "\n" + log.modelName().toStdString() + "|" + log.serialNumber().toStdString() + "|" +
            log.loggerName().toStdString() + "\n";
    for (int k = 0; k < Log::kMaxChannels; ++k)
        text += log.highLimitText(k).toStdString() + "/" + log.lowLimitText(k).toStdString() +
                (log.shownFlag(k) ? "+" : "-") + " ";
    text += "\n";
    for (int r = 0; r < log.rowCount(); ++r) {
        for (int t = 0; t < LogRow::kTextCount; ++t)
            text += log.rows().text(r, t).toStdString() + ",";
        text += " @" + std::to_string(log.times().at(r));
        for (int k = 0; k < log.channelCount(); ++k) {
            const LogSample sample = log.channel(k).sample(r);
            text += " " + sample.value.toString().toStdString() + (sample.valid ? "" : "!");
        }
        text += "\n";
    }
    return text;
}

struct TextCase {
    const char* name;
    std::string csv;
    bool deviceLog = false;
};

std::vector<TextCase> textCases() {
    const std::string header = "Date,Time,T.(C),H.(%)\r\n";
    const std::string row = "2024-03-05,08:00:00,24.0,46.0\r\n";
    std::string many = header;
    for (int i = 0; i < 300; ++i)
        many += "2024-03-05,08:" + std::to_string(10 + i % 50) + ":00," + std::to_string(i) +
                ".5,N/A\r\n";
    return {
        {"the sample file", fixtureText("QM-05_SAMPLE.CSV")},
        {"many rows", many},
        // Once property rows have begun, a row that starts with a digit is no data row: the
        // steps must carry that over.
        {"rows after the properties", header + row +
                                          "Model,QM-05\r\nSerial No.,12345678\r\nName,Fridge\r\n"
                                          "Alarm Max.,,30,OFF\r\n2024-03-05,09:00:00,1,2\r\n"
                                          "Alarm Min.,,-10.5,\r\n"},
        {"line feeds inside and between rows", header + "\n\n2024-03-05,08:0\n0:00,24.0,46.0\r\n" +
                                                   row + "\n2024-03-05,\n08:05:00,1\r\n"},
        {"a last row cut short", header + row + "2024-03-05,08:05:00,24."},
        {"a date alone", header + "2024-03-05\r\n" + row},
        {"a long field further on", header + row + row + std::string(60, '7') + ",1\r\n" + row},
        {"a header cut short", "Date,Time,T.(C"},
        {"a title outside the table", "Date,Time,Colour\r\n" + row},
        {"nothing", ""},
        {"a header alone", header},
        {"a device log takes the identity", header + row, true},
    };
}

} // namespace

// A log parsed in steps of any size is the log one whole parse gives, field for field.
TEST(CsvSteppedParse, StepsOfAnySizeGiveTheLogOneParseGives) {
    const LoggerIdentity identity{QStringLiteral("QM-05"), QStringLiteral("98765432"),
                                  QStringLiteral("Cold room")};
    for (const TextCase& text : textCases()) {
        auto whole = logOf(text.csv, text.deviceLog);
        const CsvParseResult wholeResult =
            CsvParser::parse(*whole, true, BufferEnd::Complete, &identity);
        const std::string expected = snapshot(*whole, wholeResult);
        for (const int bytes : {1, 2, 7, 31, 64, 4096, INT_MAX}) {
            SCOPED_TRACE(std::string(text.name) + ", steps of " + std::to_string(bytes));
            auto stepped = logOf(text.csv, text.deviceLog);
            std::unique_ptr<CsvSteppedParse> parse;
            {
                // The identity is the parse's own copy: the caller's may be gone by the header.
                const LoggerIdentity passing = identity;
                parse = std::make_unique<CsvSteppedParse>(*stepped, &passing);
            }
            int steps = 0;
            while (!parse->step(bytes))
                ASSERT_LT(++steps, int(text.csv.size()) + 2) << "the parse goes nowhere";
            EXPECT_TRUE(parse->step(bytes)) << "a parse that is over stays over";
            EXPECT_EQ(parse->parsedBytes(), parse->totalBytes());
            EXPECT_EQ(snapshot(*stepped, parse->result()), expected);
        }
    }
}

// Each step goes its bytes and at most the rest of the row it stops in, so that a step of a
// large file takes a bounded time.
TEST(CsvSteppedParse, AStepEndsAtTheFirstRowEndPastItsBytes) {
    std::string csv = "Date,Time,T.(C),H.(%)\r\n";
    const std::string row = "2024-03-05,08:00:00,24.0,46.0\r\n";
    for (int i = 0; i < 1000; ++i)
        csv += row;
    auto log = logOf(csv, false);
    CsvSteppedParse parse(*log, nullptr);
    constexpr int kBytes = 1000;
    int before = parse.parsedBytes();
    int steps = 0;
    while (!parse.step(kBytes)) {
        ++steps;
        const int gone = parse.parsedBytes() - before;
        EXPECT_GE(gone, kBytes);
        EXPECT_LT(gone, kBytes + int(row.size()));
        // The parse position stands after a row's carriage return, before its line feed.
        EXPECT_EQ((parse.parsedBytes() - 22) % int(row.size()), 0) << "a step ends at a row end";
        before = parse.parsedBytes();
    }
    EXPECT_GE(steps, int(csv.size()) / (kBytes + int(row.size())) - 1);
    EXPECT_EQ(log->rowCount(), 1000);
}
