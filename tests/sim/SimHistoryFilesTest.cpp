#include "SimTestSupport.h"
#include "logdata/files/LogFiles.h"
#include "logdata/record/Log.h"
#include "sim/SimDrive.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// Older, finished logs that the logger holds on its drive beside the current one, read back as
// the program opens files.

namespace {

struct Drive {
    QTemporaryDir directory;
    SimDrive drive{directory.path(), QStringLiteral("bench")};

    Drive() {
        QString error;
        EXPECT_TRUE(drive.prepare(&error)) << error.toStdString();
    }

    std::unique_ptr<Log> load(const QString& fileName) const {
        LogFiles::LoadResult result = LogFiles::load(QDir(drive.folderPath()).filePath(fileName));
        EXPECT_TRUE(result.log) << fileName.toStdString() << ": " << result.error.toStdString();
        return std::move(result.log);
    }
};

// The device time as the program reads a row's time, so that both compare.
int64_t asRowTime(const DeviceDateTime& at) {
    const QByteArray row = SimCsvWriter::row(at, {});
    const QList<QByteArray> fields = row.trimmed().split(',');
    LogTimeArray times;
    times.append(QString::fromLatin1(fields[0]), QString::fromLatin1(fields[1]));
    return times.first();
}

SimLoggerConfig historyConfig(int rows, bool logging, int historyFiles) {
    SimLoggerConfig config = steadyConfig(QStringLiteral("QM-24"));
    config.intervalSeconds = 5;
    config.rowsLogged = rows;
    config.logging = logging;
    config.historyFiles = historyFiles;
    return config;
}

struct HistoryCase {
    int rows;
    bool logging;
};

TEST(SimHistoryFiles, FinishedLogsComeBeforeTheCurrentOne) {
    for (const HistoryCase c : {HistoryCase{300, true}, {300, false}, {0, true}, {0, false}}) {
        SCOPED_TRACE(testing::Message() << c.rows << " rows, logging " << c.logging);
        Drive drive;
        SimLoopback loop(historyConfig(c.rows, c.logging, 2), 0, &drive.drive);
        const bool current = c.rows > 0 || c.logging;
        const QStringList names = drive.drive.fileNames();
        ASSERT_EQ(names.size(), current ? 3 : 2);
        const int64_t now = asRowTime(loop.logger.deviceTime());
        int64_t notBefore = 0;
        for (int k = 0; k < 2; ++k) {
            SCOPED_TRACE(names[k].toStdString());
            const SimLogFile& file = loop.logger.memory().files()[size_t(k)];
            EXPECT_EQ(file.name, names[k]);
            EXPECT_TRUE(file.finished);
            const auto log = drive.load(names[k]);
            ASSERT_TRUE(log);
            EXPECT_GE(log->rowCount(), 100);
            EXPECT_EQ(log->rowCount(), file.records);
            EXPECT_EQ(log->modelName(), "QM-24");
            EXPECT_EQ(log->times().interval(), 5);
            EXPECT_GT(log->times().first(), notBefore);
            EXPECT_LT(log->times().last(), now);
            notBefore = log->times().last();
        }
        if (!current)
            continue;
        const SimLogFile& last = loop.logger.memory().files().back();
        EXPECT_EQ(last.name, names.back());
        EXPECT_EQ(loop.logger.isLogging(), c.logging);
        if (c.logging) {
            ASSERT_TRUE(loop.logger.memory().liveFile());
            EXPECT_EQ(loop.logger.memory().liveFile()->name, names.back());
        }
        EXPECT_EQ(last.records, c.rows);
        if (c.rows == 0)
            continue;
        const auto log = drive.load(names.back());
        ASSERT_TRUE(log);
        EXPECT_EQ(log->rowCount(), c.rows);
        EXPECT_GT(log->times().first(), notBefore);
    }
}

// The memory holds 64,900 records in all: the current log keeps its rows, the history gets
// what room is left.
TEST(SimHistoryFiles, NeverOverfillTheMemory) {
    for (const int rows : {SimLogMemory::kCapacity - 100, SimLogMemory::kCapacity}) {
        SCOPED_TRACE(rows);
        SimLoopback loop(historyConfig(rows, true, 3));
        const SimLogMemory& memory = loop.logger.memory();
        EXPECT_LE(memory.recordCount(), SimLogMemory::kCapacity);
        EXPECT_EQ(memory.files().back().records, rows);
        EXPECT_EQ(memory.files().size(), rows == SimLogMemory::kCapacity ? 1u : 2u);
    }
}

TEST(SimHistoryFiles, NoneReachesBackBefore1970) {
    SimLoggerConfig config = historyConfig(10, true, 2);
    config.clock = {1970, 1, 1, 2, 0, 0};
    SimLoopback loop(config);
    ASSERT_EQ(loop.logger.memory().files().size(), 2u); // the older one would start in 1969
    EXPECT_TRUE(loop.logger.memory().files().front().bytes.contains("\r\n1970-01-01,00:"));
}

} // namespace
