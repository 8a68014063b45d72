#include "SimTestSupport.h"
#include "logdata/csv/CsvParser.h"
#include "logdata/model/ModelTable.h"
#include "logdata/record/Log.h"
#include "sim/SimDrive.h"
#include "sim/SimReadings.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// The CSV files the logger writes, read back with the program's own CSV parser, and the drive
// folder that shows them.

namespace {

// A finished log of `rows` records, one per second, with the logger's own readings.
SimLogFile finishedLog(const QString& model, bool fahrenheit, int rows, SimDrive* drive = nullptr,
                       int missingChannel = -1) {
    SimLoggerConfig config = steadyConfig(model);
    config.fahrenheit = fahrenheit;
    config.intervalSeconds = 1;
    config.speed = 1000;
    SimLoopback loop(config, 0, drive);
    if (missingChannel >= 0)
        loop.logger.setChannelAvailable(missingChannel, false);
    loop.logger.startLogging();
    loop.run(uint32_t(rows)); // a record at the start, then one per millisecond
    loop.logger.stopLogging();
    return loop.logger.memory().files().back();
}

std::unique_ptr<Log> parse(const QByteArray& bytes, CsvParseResult* result) {
    auto log = std::make_unique<Log>();
    log->putBytes(0, bytes.size(), bytes.constData());
    *result = CsvParser::parse(*log, true, BufferEnd::Complete);
    return log;
}

QString titles(const Log& log) {
    QStringList list;
    for (int i = 0; i < log.columnTitles().count(); ++i)
        list << log.columnTitles().get(i);
    return list.join(u',');
}

struct FormCase {
    QString model;
    bool fahrenheit;
    QString header;
    QString highLimits; // per channel
    QString lowLimits;
};

TEST(SimCsvFile, ParsesAsTheLoggerWroteIt) {
    const std::vector<FormCase> cases = {
        {"QM-01", false, "Date,Time,T.(C)", "30", "0"},
        {"QM-05", false, "Date,Time,T.(C),H.(%)", "30,80", "0,20"},
        {"QM-05", true, "Date,Time,T.(F),H.(%)", "86,80", "32,20"},
        {"QM-03", true, "Date,Time,T1.(F),T2.(F)", "86,86", "32,32"},
        {"QM-13", false, "Date,Time,T.(C),L.(klx)", "30,OFF", "0,OFF"},
        {"QM-16", true, "Date,Time,T1.(F),T2.(F),T3.(C),T4.(C)", "86,86,30,30", "32,32,0,0"},
        {"QM-21", false, "Date,Time,T1.(C),H1.(%),T2.(C),H2.(%)", "30,80,30,80", "0,20,0,20"},
        {"QM-35", false, "Date,Time,T1.(C)", "30", "0"},
        {"QM-17", false, "Date,Time,T.(C)", "30", "0"},
    };
    constexpr int kRows = 25;
    for (const FormCase& c : cases) {
        SCOPED_TRACE(c.header.toStdString());
        const SimLogFile file = finishedLog(c.model, c.fahrenheit, kRows);
        EXPECT_EQ(file.records, kRows);
        CsvParseResult result;
        const auto log = parse(file.bytes, &result);
        ASSERT_FALSE(result.invalid);
        EXPECT_EQ(titles(*log), c.header);
        ASSERT_EQ(log->rowCount(), kRows);
        EXPECT_EQ(log->modelName(), c.model);
        EXPECT_EQ(log->serialNumber(), "QM05-2403-0117");
        EXPECT_EQ(log->loggerName(), "Cold Room 2");
        QStringList high;
        QStringList low;
        for (int k = 0; k < log->channelCount(); ++k) {
            high << log->highLimitText(k);
            low << log->lowLimitText(k);
        }
        EXPECT_EQ(high.join(u','), c.highLimits);
        EXPECT_EQ(low.join(u','), c.lowLimits);

        // Each sample is what the sensor read at the row's time, in the column's unit.
        const ModelRow& row = ModelTable::instance().row(ModelTable::instance().findModel(c.model));
        const SimChannels channels(row);
        const SimReadings readings(channels);
        const int64_t start = SimDeviceClock::toSeconds({2024, 3, 5, 8, 0, 0});
        const auto headerTitles = c.header.split(u',');
        for (int r = 0; r < kRows; r += 8) {
            EXPECT_EQ(log->rows().text(r, 0), "2024-03-05");
            for (int k = 0; k < channels.count(); ++k) {
                const bool inF = headerTitles[2 + k].contains(u"(F)");
                const int tenths = SimChannels::toUnit(*readings.tenths(k, start + r), inF ? 1 : 0);
                const SampleNumber sample = log->sampleAsNumber(k, r);
                EXPECT_TRUE(sample.valid);
                EXPECT_DOUBLE_EQ(sample.value, tenths / 10.0) << "row " << r << " channel " << k;
            }
        }
    }
}

TEST(SimCsvFile, RowsEndWithCrLfAndPropertiesComeLast) {
    const QByteArray bytes = finishedLog("QM-05", false, 3, nullptr, 1).bytes;
    EXPECT_TRUE(bytes.startsWith("Date,Time,T.(C),H.(%)\r\n2024-03-05,08:00:00,"));
    EXPECT_TRUE(bytes.contains(",N/A\r\n2024-03-05,08:00:01,"));
    EXPECT_TRUE(
        bytes.endsWith("\r\nModel,QM-05\r\nSerial No.,QM05-2403-0117\r\nName,Cold Room 2\r\n"
                       "Alarm Max.,,30,80\r\nAlarm Min.,,0,20\r\n"));
    EXPECT_EQ(bytes.count('\n'), bytes.count("\r\n"));
    EXPECT_EQ(bytes.count("\r\n"), 1 + 3 + 5);

    CsvParseResult result;
    const auto log = parse(bytes, &result);
    ASSERT_EQ(log->rowCount(), 3);
    EXPECT_FALSE(log->sampleAsNumber(1, 0).valid); // "N/A"
    EXPECT_TRUE(log->sampleAsNumber(0, 0).valid);
}

// While the logger writes, the file is header and rows only, and every prefix that ends with a
// row parses as a growing device log.
TEST(SimCsvFile, LiveFileParsesWhileItGrows) {
    SimLoggerConfig config = steadyConfig("QM-05");
    config.rowsLogged = 12;
    config.logging = true;
    SimLoopback loop(config);
    const QByteArray bytes = loop.logger.memory().liveFile()->bytes;
    EXPECT_FALSE(bytes.contains("Model"));
    Log log;
    log.setDeviceLog(true);
    const qsizetype half = bytes.size() / 2;
    log.putBytes(0, half, bytes.constData());
    const int first = CsvParser::parse(log, false, BufferEnd::Growing).rowsBegun;
    log.putBytes(half, bytes.size() - half, bytes.constData() + half);
    const int second = CsvParser::parse(log, false, BufferEnd::Growing).rowsBegun;
    EXPECT_EQ(first + second, 12);
    EXPECT_EQ(log.rowCount(), 12);
}

TEST(SimCsvFile, TextsTheFieldCannotHoldAreReplaced) {
    EXPECT_EQ(SimCsvWriter::fieldText("Room 1, north\r\n"), "Room 1  north  ");
    EXPECT_EQ(SimCsvWriter::fieldText(QString::fromUtf16(u"冷库 Ä")), "?? \xC4");
    EXPECT_EQ(SimCsvWriter::valueText(-5), "-0.5");
    EXPECT_EQ(SimCsvWriter::valueText(1234), "123.4");
    EXPECT_EQ(SimCsvWriter::limitText(-50), "-5");
    EXPECT_EQ(SimCsvWriter::limitText(305), "30.5");
}

TEST(SimDriveFolder, HoldsTheLoggersFilesAndItsVolumeLine) {
    QTemporaryDir directory;
    ASSERT_TRUE(directory.isValid());
    QDir(directory.path()).mkpath("bench.drive/left-over");
    QFile stale(directory.filePath("bench.drive/OLD.CSV"));
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    stale.close();

    SimDrive drive(directory.path(), "bench");
    QString error;
    ASSERT_TRUE(drive.prepare(&error)) << error.toStdString();
    EXPECT_TRUE(QDir(drive.folderPath()).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot));
    QFile volume(directory.filePath("bench.volume"));
    ASSERT_TRUE(volume.open(QIODevice::ReadOnly));
    EXPECT_EQ(volume.readAll(), "ZELKO 20710988\n");

    const SimLogFile first = finishedLog("QM-05", false, 4, &drive);
    EXPECT_EQ(drive.fileNames(), QStringList{"LOG0001.CSV"});
    QFile written(QDir(drive.folderPath()).filePath("LOG0001.CSV"));
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), first.bytes);

    drive.eject();
    EXPECT_FALSE(QFile::exists(directory.filePath("bench.volume")));
}

TEST(SimDriveFolder, DeletingRecordsEmptiesIt) {
    QTemporaryDir directory;
    SimDrive drive(directory.path(), "bench");
    QString error;
    ASSERT_TRUE(drive.prepare(&error));
    SimLoggerConfig config = steadyConfig("QM-01");
    config.rowsLogged = 5;
    SimLoopback loop(config, 0, &drive);
    EXPECT_EQ(drive.fileNames().size(), 1);
    loop.send(hex("20 01"), 0);
    loop.run(4000);
    EXPECT_TRUE(drive.fileNames().isEmpty());
    EXPECT_EQ(loop.logger.memory().recordCount(), 0);
}

} // namespace
