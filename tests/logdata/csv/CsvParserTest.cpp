#include "../CsvTestLog.h"
#include "logdata/csv/CsvRowForm.h"
#include "logdata/record/LoggerIdentity.h"
#include "logdata/values/ColumnTitle.h"

#include <QFile>
#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

const std::string kHeader = "Date,Time,T.(C),H.(%)\r\n";

std::string rows(int count) {
    std::string text;
    for (int i = 0; i < count; ++i)
        text += "2014-03-05,09:" + std::to_string(10 + i) + ":00," + std::to_string(20 + i) +
                ".5,6" + std::to_string(i) + "\r\n";
    return text;
}

TEST(CsvParser, HeaderGivesColumnsChannelsAndUnits) {
    CsvParseResult result;
    auto log = parsedLog(kHeader + rows(3), &result);
    EXPECT_FALSE(result.invalid);
    EXPECT_EQ(result.rowsBegun, 3);
    EXPECT_EQ(log->columnCount(), 4);
    EXPECT_EQ(log->channelCount(), 2);
    QString name, unit;
    ASSERT_TRUE(splitColumnTitle(log->columnTitles().get(2), &name, &unit));
    EXPECT_EQ(unit, "C");
    ASSERT_TRUE(splitColumnTitle(log->columnTitles().get(3), &name, &unit));
    EXPECT_EQ(unit, "%");
    EXPECT_EQ(log->rowCount(), 3);
    EXPECT_EQ(log->times().count(), 3);
    EXPECT_EQ(log->channel(0).count(), 3);
    EXPECT_EQ(log->rows().text(2, 0), "2014-03-05");
    EXPECT_EQ(log->rows().text(2, 3), "62");
    EXPECT_EQ(log->channel(0).sample(1).value, DecimalValue::parseLatin1("21.5"));
    EXPECT_EQ(log->times().at(1) - log->times().at(0), 60);
    EXPECT_EQ(log->parsePosition(), log->rawSize());
}

TEST(CsvParser, TitleSplit) {
    struct Case {
        QString title;
        bool channel;
        QString name, unit;
    };
    const std::vector<Case> cases = {
        {"T.(C)", true, "T.", "C"},       {"L.(klx)", true, "L.", "klx"},
        {"H1.(%)", true, "H1.", "%"},     {"Date", false, "", ""},
        {"Note", false, "", ""},          {"", false, "", ""},
        {"温度（℃）", true, "温度", "℃"}, {" Temp °C", true, "Temp", "°C"},
        {"RH ％", true, "RH", "％"},      {"x(C", true, "x(", "C"},
    };
    for (const Case& c : cases) {
        QString name, unit;
        EXPECT_EQ(splitColumnTitle(c.title, &name, &unit), c.channel) << c.title.toStdString();
        if (c.channel) {
            EXPECT_EQ(name, c.name) << c.title.toStdString();
            EXPECT_EQ(unit, c.unit) << c.title.toStdString();
        }
    }
}

TEST(CsvParser, RejectedHeaders) {
    for (const std::string header : {"Date,Time,Temp\r\n", "Date,Time,T.(C),\r\n",
                                     "Date,Time,T1.(C),T2.(C),T3.(C),T4.(C),H1.(%)\r\n"}) {
        CsvParseResult result;
        auto log = parsedLog(header + rows(2), &result);
        EXPECT_TRUE(result.invalid) << header;
        EXPECT_EQ(result.rowsBegun, 0) << header;
        EXPECT_EQ(log->rowCount(), 0) << header;
    }
}

TEST(CsvParser, FieldLengthLimit) {
    CsvParseResult result;
    auto log =
        parsedLog(kHeader + "2014-03-05,09:00:00,1," + std::string(45, 'x') + "\r\n", &result);
    EXPECT_FALSE(result.invalid);
    EXPECT_EQ(log->rowCount(), 1);

    log = parsedLog(kHeader + rows(1) + "2014-03-05,09:00:00,1," + std::string(46, 'x') + "\r\n" +
                        rows(1),
                    &result);
    EXPECT_TRUE(result.invalid);
    EXPECT_EQ(log->rowCount(), 1);
}

TEST(CsvParser, RowEndings) {
    const std::string crOnly =
        "Date,Time,T.(C),H.(%)\r2014-03-05,09:00:00,1,2\r2014-03-05,09:01:00,3,4\r";
    EXPECT_EQ(parsedLog(crOnly)->rowCount(), 2);
    // Line feeds are dropped wherever they stand, even inside a field.
    auto log = parsedLog(kHeader + "2014-03-05,09:00:00,2\n3.5,4\r\n");
    EXPECT_EQ(log->rows().text(0, 2), "23.5");
    // The logger ends every row with a carriage return: a last row without one was cut short.
    EXPECT_EQ(parsedLog(kHeader + rows(2) + "2014-03-05,10:00:00,1,2")->rowCount(), 2);
    EXPECT_EQ(parsedLog(kHeader + rows(2) + "\n")->rowCount(), 2);
}

// A file cut anywhere in its last row gives the rows before it and nothing made up: the row is
// not added, and a field that has not ended is never taken.
TEST(CsvParser, CutLastRowInventsNothing) {
    struct Case {
        std::string cut; // the text after two whole rows
        std::string highLimit0, highLimit1, model;
    };
    const std::vector<Case> cases = {
        {"2014-03-05,10:00:00", "", "", ""},        // cut after its time: no valid 0 values
        {"2014-03-05,10:00:00,", "", "", ""},       // cut after the time's comma
        {"2014-03-05,10:00:00,24.1,4", "", "", ""}, // no humidity 4 instead of 45.8
        {"2014-03-05,10:00:00,24.1,", "", "", ""},  // no valid 0 for the humidity
        {"2", "", "", ""},
        {"Alarm Max.,,30,8", "30", "", ""}, // no limit 8 instead of 80
        {"Alarm Max.,,3", "", "", ""},
        {"Model,QM-05\r\nModel,QM-0", "", "", "QM-05"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cut);
        CsvParseResult result;
        auto log = parsedLog(kHeader + rows(2) + c.cut, &result);
        EXPECT_FALSE(result.invalid);
        ASSERT_EQ(log->rowCount(), 2);
        EXPECT_EQ(log->times().count(), 2);
        for (int k = 0; k < 2; ++k) {
            ASSERT_EQ(log->channel(k).count(), 2);
            EXPECT_TRUE(log->channel(k).sample(1).valid);
        }
        log->computeStatistics();
        EXPECT_EQ(log->minimumText(0), u"20.5"_s);
        EXPECT_EQ(log->minimumText(1), u"60"_s);
        EXPECT_EQ(log->highLimitText(0).toStdString(), c.highLimit0);
        EXPECT_EQ(log->highLimitText(1).toStdString(), c.highLimit1);
        EXPECT_EQ(log->highLimit(1).valid, 0);
        EXPECT_EQ(log->modelName().toStdString(), c.model);
        EXPECT_EQ(log->parsePosition(), log->rawSize());
    }
}

// A data row that stops short of the header's channels has no reading for the channels it
// lacks, nor for a field that is there but empty: a missing reading, not a 0.
TEST(CsvParser, MissingFieldsGiveInvalidSamples) {
    struct Case {
        std::string row; // with its line feeds, to go the general way as well as the quick one
        bool valid0, valid1;
        std::string value0, value1;
    };
    const std::vector<Case> cases = {
        {"2014-03-05,09:00:00\r\n", false, false, "0", "0"},
        {"2014-03-05,09:00:00,1\r\n", true, false, "1", "0"},
        {"2014-03-05,09:00:00,1,\r\n", true, false, "1", "0"},
        {"2014-03-05,09:00:00,,\r\n", false, false, "0", "0"},
        {"2014-03-05,09:00:00,,7\r\n", false, true, "0", "7"},
        {"2014-03-05,09:00:00\n\r\n", false, false, "0", "0"},
        {"2014-03-05,09:00:00,1\n\r\n", true, false, "1", "0"},
        {"2014-03-05,09:00:00,\n,\r\n", false, false, "0", "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        auto log = parsedLog(kHeader + c.row + rows(1));
        ASSERT_EQ(log->rowCount(), 2);
        EXPECT_EQ(log->channel(0).sample(0).valid != 0, c.valid0);
        EXPECT_EQ(log->channel(1).sample(0).valid != 0, c.valid1);
        EXPECT_EQ(log->channel(0).sample(0).value, DecimalValue::parseLatin1(c.value0));
        EXPECT_EQ(log->channel(1).sample(0).value, DecimalValue::parseLatin1(c.value1));
        EXPECT_TRUE(log->channel(1).sample(1).valid);
    }
}

// What a user's file cut at any byte gives: the rows whose carriage return came before the
// cut, each with the samples of the whole file, and no limit the whole file does not have.
TEST(CsvParser, FileCutAtEveryByteKeepsOnlyWhatItHolds) {
    QFile file(QStringLiteral(TAVRIX_FIXTURES "/QM-05_SAMPLE.CSV"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const std::string text = file.readAll().toStdString();
    auto whole = parsedLog(text);
    ASSERT_GT(whole->rowCount(), 20);
    const size_t headerEnd = text.find('\r');
    for (size_t n = 0; n < text.size(); ++n) {
        SCOPED_TRACE(n);
        CsvParseResult result;
        auto cut = parsedLog(text.substr(0, n), &result);
        ASSERT_EQ(result.invalid, n <= headerEnd);
        const std::string held = text.substr(0, n);
        const int rowsEnded = int(std::count(held.begin(), held.end(), '\r')) - 1;
        ASSERT_EQ(cut->rowCount(), std::clamp(rowsEnded, 0, whole->rowCount()));
        for (int k = 0; k < cut->channelCount(); ++k) {
            ASSERT_EQ(cut->channel(k).count(), cut->rowCount());
            for (int r = 0; r < cut->rowCount(); ++r) {
                ASSERT_EQ(cut->channel(k).sample(r).valid, whole->channel(k).sample(r).valid);
                ASSERT_EQ(cut->channel(k).sample(r).value, whole->channel(k).sample(r).value);
            }
            if (cut->highLimit(k).valid) {
                ASSERT_EQ(cut->highLimit(k).value, whole->highLimit(k).value);
            }
            if (cut->lowLimit(k).valid) {
                ASSERT_EQ(cut->lowLimit(k).value, whole->lowLimit(k).value);
            }
        }
    }
}

TEST(CsvParser, SampleValidity) {
    struct Case {
        std::string text;
        bool valid;
        std::string value;
    };
    const std::vector<Case> cases = {
        {"-1.5", true, "-1.5"},
        {"", false, "0"}, // a reading the logger did not write, not 0
        {"+7", true, "7"},
        {"+", false, "0"},
        {"-", false, "0"},
        {".", false, "0"},
        {"1.2.3", false, "0"},
        {"N/A", false, "0"},
        {"--", false, "0"},
        {"Error", false, "0"},
        {"1e5", false, "0"},
        // Numbers the decimal type cannot hold as they stand are no readings.
        {"99999999999999999999999999999", false, "0"},
        {"0.00000000000000000000000000001", false, "0"},
        {"79228162514264337593543950335", true, "79228162514264337593543950335"},
    };
    for (const Case& c : cases) {
        auto log = parsedLog(kHeader + "2014-03-05,09:00:00," + c.text + ",1\r\n");
        ASSERT_EQ(log->rowCount(), 1) << c.text;
        const LogSample& sample = log->channel(0).sample(0);
        EXPECT_EQ(sample.valid != 0, c.valid) << c.text;
        EXPECT_EQ(sample.value, DecimalValue::parseLatin1(c.value)) << c.text;
        EXPECT_EQ(log->rows().text(0, 2).toStdString(), c.text);
    }
}

TEST(CsvParser, PropertyRows) {
    auto log = parsedLog(kHeader + rows(2) +
                         "Model,QM-05\r\nSerial No.,12345678\r\nName,Fridge 2\r\n"
                         "Alarm Max.,,30,OFF\r\nAlarm Min.,,-10.5,\r\n" +
                         rows(1));
    EXPECT_EQ(log->rowCount(), 2) << "rows after the first property row are no data";
    EXPECT_EQ(log->modelName(), "QM-05");
    EXPECT_NE(log->modelRow(), nullptr);
    EXPECT_EQ(log->serialNumber(), "12345678");
    EXPECT_EQ(log->loggerName(), "Fridge 2");
    EXPECT_EQ(log->highLimitText(0), "30");
    EXPECT_TRUE(log->highLimit(0).valid);
    EXPECT_EQ(log->highLimit(0).value, DecimalValue(30));
    EXPECT_EQ(log->highLimitText(1), "OFF");
    EXPECT_FALSE(log->highLimit(1).valid);
    EXPECT_EQ(log->lowLimit(0).value, DecimalValue::parseLatin1("-10.5"));
    EXPECT_TRUE(log->lowLimit(0).valid);
    EXPECT_EQ(log->lowLimitText(1), "");
    EXPECT_FALSE(log->lowLimit(1).valid) << "an empty limit text is no limit";
}

// A limit the decimal type cannot hold as written is no limit: saturated, it would put every
// reading out of alarm, or in.
TEST(CsvParser, LimitsBeyondTheDecimalTypeAreNotSet) {
    auto log =
        parsedLog(kHeader + rows(1) +
                  "Alarm Max.,,99999999999999999999999999999,79228162514264337593543950335\r\n"
                  "Alarm Min.,,-99999999999999999999999999999,0.00000000000000000000000000001\r\n");
    EXPECT_FALSE(log->highLimit(0).valid);
    EXPECT_TRUE(log->highLimit(1).valid);
    EXPECT_FALSE(log->lowLimit(0).valid);
    EXPECT_FALSE(log->lowLimit(1).valid);
    EXPECT_EQ(log->highLimitText(0), u"99999999999999999999999999999"_s) << "the text stays";
    EXPECT_FALSE(log->isAlarm(0, 0));
}

TEST(CsvParser, PropertyRowBeforeDataTurnsLaterRowsIntoPropertyRows) {
    auto log = parsedLog(kHeader + "Model,QM-05\r\n" + rows(3));
    EXPECT_EQ(log->modelName(), "QM-05");
    EXPECT_EQ(log->rowCount(), 0);
}

TEST(CsvParser, FieldsAfterTheSeventhAreDropped) {
    auto log = parsedLog("Date,Time,T.(C),Note\r\n2014-03-05,09:00:00,1,a,b,c,d,e,f\r\n");
    ASSERT_EQ(log->rowCount(), 1);
    EXPECT_EQ(log->rows().text(0, 3), "a");
    EXPECT_EQ(log->rows().text(0, 6), "d");
    EXPECT_EQ(log->channelCount(), 1);
    EXPECT_EQ(log->columnCount(), 4);
}

// The live download: the same text arriving in pieces of any size gives the same log as the
// whole text parsed at once.
TEST(CsvParser, GrowingBufferParsesToTheSameLogAtEverySplit) {
    const std::string text = kHeader + rows(4) + "Model,QM-05\r\nAlarm Max.,,30,80\r\n";
    auto whole = parsedLog(text);
    for (size_t piece : {1u, 2u, 7u, 31u}) {
        Log log;
        int begun = 0;
        for (size_t at = 0; at < text.size(); at += piece) {
            const size_t n = std::min(piece, text.size() - at);
            ASSERT_TRUE(log.putBytes(int64_t(at), int64_t(n), text.data() + at));
            const CsvParseResult result = CsvParser::parse(log, false, BufferEnd::Growing);
            ASSERT_FALSE(result.invalid);
            begun += result.rowsBegun;
        }
        EXPECT_EQ(log.rowCount(), whole->rowCount()) << piece;
        EXPECT_EQ(log.channelCount(), 2);
        EXPECT_EQ(log.modelName(), "QM-05");
        EXPECT_TRUE(log.highLimit(1).valid);
        EXPECT_EQ(log.times().count(), whole->rowCount());
        for (int r = 0; r < whole->rowCount(); ++r)
            EXPECT_EQ(log.rows().row(r), whole->rows().row(r));
        EXPECT_EQ(begun, 6);
    }
}

// Only the rows of one parse after its first property row are property rows: in a download,
// a row damaged on the wire into one costs the rows of its block, and the blocks after it are
// data again, where the whole file would end its data there.
TEST(CsvParser, AFalsePropertyRowInADownloadEndsTheDataOfItsParseOnly) {
    const std::string damaged = "X014-03-05,09:30:00,1,2\r\n";
    const std::string first = kHeader + rows(2) + damaged + rows(1);
    const std::string later = rows(3);
    Log log;
    log.putBytes(0, int64_t(first.size()), first.data());
    CsvParser::parse(log, false, BufferEnd::Growing);
    EXPECT_EQ(log.rowCount(), 2);
    log.putBytes(int64_t(first.size()), int64_t(later.size()), later.data());
    CsvParser::parse(log, false, BufferEnd::Growing);
    EXPECT_EQ(log.rowCount(), 5);
    EXPECT_EQ(parsedLog(first + later)->rowCount(), 2);
}

TEST(CsvParser, GrowingBufferWaitsForTheCarriageReturn) {
    Log log;
    const std::string text = kHeader + rows(1) + "2014-03-05,10:00:00,1,2";
    log.putBytes(0, int64_t(text.size()), text.data());
    CsvParser::parse(log, false, BufferEnd::Growing);
    EXPECT_EQ(log.rowCount(), 1);
    log.putBytes(int64_t(text.size()), 2, "\r\n");
    CsvParser::parse(log, false, BufferEnd::Growing);
    EXPECT_EQ(log.rowCount(), 2);
    // A field that has grown too long fails before its row ends.
    const std::string garbage(60, 'x');
    log.putBytes(log.rawSize(), int64_t(garbage.size()), garbage.data());
    EXPECT_TRUE(CsvParser::parse(log, false, BufferEnd::Growing).invalid);
}

TEST(CsvParser, FullParseStartsOver) {
    auto log = parsedLog(kHeader + rows(3));
    CsvParser::parse(*log, true, BufferEnd::Complete);
    EXPECT_EQ(log->rowCount(), 3);
    EXPECT_EQ(log->channel(1).count(), 3);
    EXPECT_EQ(log->times().count(), 3);
    EXPECT_EQ(log->columnTitles().count(), 4);
}

TEST(CsvParser, DeviceLogTakesMissingIdentityFromTheLogger) {
    Log log;
    log.setDeviceLog(true);
    log.setSerialNumber("kept");
    const std::string text = kHeader + rows(1);
    log.putBytes(0, int64_t(text.size()), text.data());
    const LoggerIdentity identity{"QM-05", "99", "Cold room"};
    CsvParser::parse(log, false, BufferEnd::Growing, &identity);
    EXPECT_EQ(log.modelName(), "QM-05");
    EXPECT_NE(log.modelRow(), nullptr);
    EXPECT_EQ(log.serialNumber(), "kept");
    EXPECT_EQ(log.loggerName(), "Cold room");
}

// A name the user typed, also an emptied one, is the log's: parsed again from its header, the
// log takes neither the logger's name nor that of its property row.
TEST(CsvParser, TypedLoggerNameOutlastsAParseFromTheHeader) {
    const LoggerIdentity identity{"QM-05", "99", "Cold room"};
    const struct {
        std::string text;
        QString typed;
    } cases[] = {
        {kHeader + rows(2), QString()},
        {kHeader + rows(2), u"Freezer"_s},
        {kHeader + rows(2) + "Name,Cold room\r\n", QString()},
        {kHeader + rows(2) + "Name,Cold room\r\n", u"Freezer"_s},
    };
    for (const auto& c : cases) {
        Log log;
        log.setDeviceLog(true);
        log.putBytes(0, int64_t(c.text.size()), c.text.data());
        log.typeLoggerName(c.typed);
        CsvParser::parse(log, true, BufferEnd::Growing, &identity);
        EXPECT_EQ(log.loggerName(), c.typed) << c.text;
        EXPECT_TRUE(log.isLoggerNameTyped());
    }
}

TEST(CsvParser, EmptyBufferBeginsNoRows) {
    Log log;
    CsvParseResult result = CsvParser::parse(log, false, BufferEnd::Growing);
    EXPECT_EQ(result.rowsBegun, 0);
    EXPECT_FALSE(result.invalid) << "a download that has not begun yet";
    // A whole file without a header is no log.
    result = CsvParser::parse(log, true);
    EXPECT_EQ(result.rowsBegun, 0);
    EXPECT_TRUE(result.invalid);
}

void expectEveryBitFlipTrue(const std::string& whole);

// What a damaged file does, bit by bit: no row without its carriage return, no valid sample
// that is not its row's text, statistics among the samples. Both a file the logger has closed
// (property rows at its end) and one it is still writing (a data row last).
TEST(CsvParser, EveryBitFlipKeepsRowsSamplesAndStatisticsTrue) {
    QFile file(QStringLiteral(TAVRIX_FIXTURES "/QM-05_SAMPLE.CSV"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    for (const std::string& whole : {file.readAll().toStdString(), kHeader + rows(4)})
        expectEveryBitFlipTrue(whole);
}

void expectEveryBitFlipTrue(const std::string& whole) {
    for (size_t i = 0; i < whole.size(); ++i) {
        for (int bit = 0; bit < 8; ++bit) {
            SCOPED_TRACE(testing::Message() << "byte " << i << " bit " << bit);
            std::string text = whole;
            text[i] = char(text[i] ^ (1 << bit));
            CsvParseResult result;
            auto log = parsedLog(text, &result);
            if (result.invalid)
                continue;
            log->computeStatistics();
            const size_t headerEnd = text.find('\r');
            ASSERT_NE(headerEnd, std::string::npos);
            ASSERT_LE(log->rowCount(),
                      std::count(text.begin() + long(headerEnd) + 1, text.end(), '\r'));
            ASSERT_EQ(log->times().count(), log->rowCount());
            for (int k = 0; k < log->channelCount(); ++k) {
                const LogChannel& channel = log->channel(k);
                ASSERT_EQ(channel.count(), log->rowCount());
                for (int r = 0; r < log->rowCount(); ++r) {
                    const LogSample sample = channel.sample(r);
                    if (sample.valid) {
                        ASSERT_EQ(sample.value, DecimalValue::parse(log->rows().text(r, 2 + k)));
                    }
                }
                if (channel.validCount() > 0) {
                    ASSERT_LE(channel.minimum(), channel.mean());
                    ASSERT_LE(channel.mean(), channel.maximum());
                }
            }
        }
    }
}

TEST(CsvParser, WholeTextWithoutACompleteHeaderIsInvalid) {
    for (const std::string text :
         {"", "\n\n", "Date,Time,T.(C),H.(%)", "Date,Time,T.(C),H.(%)\n", "Date,Ti"}) {
        CsvParseResult result;
        auto log = parsedLog(text, &result);
        EXPECT_TRUE(result.invalid) << text;
        EXPECT_EQ(log->rowCount(), 0) << text;
    }
    CsvParseResult result;
    parsedLog(kHeader, &result);
    EXPECT_FALSE(result.invalid) << "a header without rows is a log without rows";
}

} // namespace

namespace {

// The quick reading of the logger's numbers and the general one agree on every text.
TEST(LogSample, QuickAndGeneralReadingsAgree) {
    const char* texts[] = {"23.5",
                           "-0.25",
                           "+7",
                           "-0",
                           "-0.0",
                           "0007.50",
                           ".5",
                           "5.",
                           "",
                           "-",
                           "+",
                           ".",
                           "1.2.3",
                           "N/A",
                           "1e5",
                           " 1",
                           "1 ",
                           "123456789012345678",
                           "1234567890123456789",
                           "99999999999999999999.5",
                           "-.5",
                           "--1"};
    for (const char* text : texts) {
        const LogSample quick = LogSample::fromLatin1(text);
        const LogSample general = LogSample::fromText(QString::fromLatin1(text));
        EXPECT_EQ(quick.valid, general.valid) << text;
        EXPECT_EQ(quick.value.toString(), general.value.toString()) << text;
        EXPECT_EQ(quick.value.scale(), general.value.scale()) << text;
    }
}

} // namespace

namespace {

// Bytes that came over the link are taken only as rows the logger could have written; a damaged
// byte that stays printable mostly breaks that form.
TEST(CsvRowForm, RowsAddedToALogMustHaveItsForm) {
    const std::string header = "Date,Time,T.(C),H.(%)\r\n";
    const std::string row = "2026-03-01,08:10:00,58.5,46.0\r\n";
    struct Case {
        const char* what;
        std::string held;
        std::string added;
        bool taken;
    };
    const std::vector<Case> cases = {
        {"a whole row", header, row, true},
        {"the rest of a row held in part", header + row.substr(0, 12), row.substr(12), true},
        {"a row not finished yet: judged when it ends", header, "2026-03-01,08:1", true},
        {"N/A and Error where values stand", header, "2026-03-01,08:10:00,N/A,Error\r\n", true},
        {"a date with slashes", header, "2026/03/01,08:10:00,1,2\r\n", true},
        {"the header itself, across two blocks", "Date,Ti", "me,T.(C)\r\n2026-03-01,0", true},
        {"the closing property rows", header + row,
         "Model,QM-05\r\nSerial No.,X\r\nName,Fridge\r\nAlarm Max.,,30,80\r\n", true},
        {"a row end damaged into a letter", header, "2026-03-01,08:10:00,58.5,46.0M\n" + row,
         false},
        {"a month of 52", header, "2026-52-14,08:10:00,58.5,46.0\r\n", false},
        {"the 30th of February", header, "2026-02-30,08:10:00,58.5,46.0\r\n", false},
        {"a blank for a digit", header, "2026-03- 1,08:10:00,58.5,46.0\r\n", false},
        {"a byte doubled", header, "202--03-01,08:10:00,58.5,46.0\r\n", false},
        {"25 o'clock", header, "2026-03-01,25:10:00,58.5,46.0\r\n", false},
        {"a star in a value", header, "2026-03-01,08:10:00,18*6,46.0\r\n", false},
        {"a letter after a value", header, "2026-03-01,08:10:00,58.5M,46.0\r\n", false},
        {"a field too many", header, "2026-03-01,08:10:00,58,5,46.0\r\n", false},
        {"a field too few", header, "2026-03-01,08:10:00,58.5\r\n", false},
        {"a damaged start of a row held", header + "2026-0#", "-01,08:10:00,58.5,46.0\r\n", false},
        {"a property row of no known name", header + row, "Modem,QM-05\r\n", false},
        {"a title outside the table", "", "Date,Time,T.(S)\r\n", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Log log;
        log.putBytes(0, int64_t(c.held.size()), c.held.data());
        CsvParser::parse(log, true, BufferEnd::Growing);
        EXPECT_EQ(CsvRowForm::completesOnlyRowsOfItsForm(log, c.added), c.taken);
    }
}

} // namespace
