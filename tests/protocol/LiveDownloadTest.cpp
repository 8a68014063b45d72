#include "../LogCapture.h"
#include "ConnectionHarness.h"
#include "logdata/record/Log.h"
#include "logdata/values/TextTables.h"
#include "protocol/messages/MessageCodes.h"
#include "protocol/messages/Requests.h"

#include <QByteArray>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <optional>

// The live download: while the logger logs, its live file is fetched block by block into the
// device log, over a sound or a bad wire, across an unplug, until logging ends.

namespace {

SimLoggerConfig loggingLogger(int rows, const QString& model = QStringLiteral("QM-05")) {
    SimLoggerConfig config;
    config.model = model;
    config.name = QStringLiteral("Freezer");
    config.serialNumber = QStringLiteral("QM-2403-0042");
    config.intervalSeconds = 300;
    config.speed = 1e-6; // no new records while the test runs
    config.rowsLogged = rows;
    config.logging = true;
    return config;
}

QByteArray rawBytes(const Log& log) {
    return QByteArray(log.rawData(), log.rawSize());
}

QByteArray liveFileBytes(const ConnectionHarness& h) {
    return h.loop.logger.memory().liveFile()->bytes;
}

// The manual clock makes even a full logger quick; this bounds a stuck download.
constexpr uint32_t kDownloadLimitMs = 2'000'000;

bool downloadWhole(ConnectionHarness& h) {
    const qsizetype size = liveFileBytes(h).size();
    return h.runUntil(
        [&] {
            const Log* log = h.connection.deviceLog();
            return log && log->rawSize() >= size;
        },
        kDownloadLimitMs);
}

// Runs until the device log holds more than `bytes`.
bool downloadPast(ConnectionHarness& h, qsizetype bytes, uint32_t limitMs = kDownloadLimitMs) {
    return h.runUntil(
        [&] {
            const Log* log = h.connection.deviceLog();
            return log && log->rawSize() > bytes;
        },
        limitMs);
}

std::vector<uint32_t> dataRequestOffsets(const std::vector<Request>& requests, size_t from) {
    std::vector<uint32_t> offsets;
    for (size_t i = from; i < requests.size(); ++i) {
        const MessageBuffer& m = requests[i].bytes;
        if (m[0] == MessageClass::kReadRequest && m[1] == ReadCode::kData)
            offsets.push_back(uint32_t(m[2] | m[3] << 8 | m[4] << 16 | m[5] << 24));
    }
    return offsets;
}

TEST(LiveDownload, EndsWithTheLoggersFileByteForByte) {
    Language::setIndex(Language::kEnglish);
    struct Case {
        const char* name;
        const char* model;
        int rows;
        SimFaultRates faults;
        bool loggerSleeps = false; // polled only when it asks to be, as the simulator runs
    };
    const std::vector<Case> cases = {
        {"kind 1, a few thousand rows", "QM-05", 3000, {}},
        {"kind 2, a few thousand rows", "QM-21", 3000, {}},
        {"a bad wire", "QM-05", 3000, {0.05, 0.01, 0}},
        {"a wire that loses one frame in fifty", "QM-24", 3000, {0.02, 0, 0}},
        {"a logger that sleeps between its turns, on a bad wire",
         "QM-21",
         3000,
         {0.05, 0.01, 0},
         true},
        // One record short of full: the logger stops logging when its memory fills.
        {"a logger one record short of full", "QM-05", 64899, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ConnectionHarness h(loggingLogger(c.rows, QString::fromLatin1(c.model)));
        h.loop.setFaults(c.faults, 7);
        h.loop.setLoggerSleeps(c.loggerSleeps);
        ASSERT_TRUE(h.loop.logger.memory().liveFile());
        ASSERT_TRUE(downloadWhole(h));
        const Log& log = *h.connection.deviceLog();
        EXPECT_EQ(rawBytes(log), liveFileBytes(h));
        EXPECT_EQ(log.title(), h.loop.logger.memory().liveFile()->name.toUpper());
        EXPECT_TRUE(log.isDeviceLog());
        EXPECT_EQ(log.fileKind(), QStringLiteral("CSV"));
        EXPECT_EQ(log.rowCount(), c.rows) << "every row parsed as it came";
        EXPECT_EQ(h.logs.count(), 1);
        EXPECT_EQ(h.observer.treeItemsAdded, 1);
        const QString announced = h.loop.logger.memory().liveFile()->name.section(u'.', 0, 0);
        EXPECT_TRUE(h.observer.states.contains(QStringLiteral("Logging ") + announced));
    }
}

TEST(LiveDownload, ResumesAfterAnUnplugFromWhatItHolds) {
    Language::setIndex(Language::kEnglish);
    ConnectionHarness h(loggingLogger(3000));
    const QByteArray file = liveFileBytes(h);
    ASSERT_TRUE(downloadPast(h, file.size() / 2));
    h.loop.wire.setConnected(false);
    h.connection.handleNotice(Notice::NoLogger);
    h.run(200);
    const int held = h.connection.deviceLog()->rawSize();
    ASSERT_LT(held, file.size());
    EXPECT_EQ(rawBytes(*h.connection.deviceLog()), file.left(held)) << "nothing wrong held";
    EXPECT_FALSE(h.connection.isLiveDownload());

    const size_t requestsBefore = h.requests.size();
    h.loop.wire.setConnected(true);
    h.loop.host.start();
    h.connection.handleNotice(Notice::LoggerOpened);
    ASSERT_TRUE(downloadWhole(h));
    const std::vector<uint32_t> offsets = dataRequestOffsets(h.requests, requestsBefore);
    ASSERT_FALSE(offsets.empty());
    EXPECT_EQ(offsets.front(), uint32_t(held));
    EXPECT_EQ(rawBytes(*h.connection.deviceLog()), file);
    EXPECT_EQ(h.logs.count(), 1) << "the same log goes on";
    EXPECT_EQ(h.connection.deviceLog()->rowCount(), 3000);
}

TEST(LiveDownload, TheLogShownLiveRefreshesTheViewsAndTheTitle) {
    Language::setIndex(Language::kEnglish);
    ConnectionHarness h(loggingLogger(200));
    ASSERT_TRUE(h.runUntil([&] { return h.connection.deviceLog() != nullptr; }, 20000));
    Log* log = h.connection.deviceLog();
    h.logs.setCurrent(log);
    h.connection.logSelected(log);
    EXPECT_TRUE(h.connection.isLiveView());
    ASSERT_TRUE(downloadWhole(h));
    EXPECT_GT(h.observer.refreshes, 0);
    EXPECT_EQ(h.observer.title,
              QStringLiteral("Data Logger QM-05 -- ") + log->title() + QStringLiteral(" logging"));
    // Another log selected: the device log is no longer shown live.
    Log* other = h.logs.add(QStringLiteral("OTHER.CSV"));
    h.logs.setCurrent(other);
    h.connection.logSelected(other);
    EXPECT_FALSE(h.connection.isLiveView());
    EXPECT_EQ(h.connection.deviceLog(), log);
}

TEST(LiveDownload, LoggingEndedAfterTheLastBytesStopsTheDownload) {
    Language::setIndex(Language::kEnglish);
    ConnectionHarness h(loggingLogger(500));
    ASSERT_TRUE(downloadWhole(h));
    h.loop.logger.stopLogging();
    ASSERT_TRUE(h.runUntil([&] { return !h.connection.isLiveDownload(); }, 60000));
    EXPECT_FALSE(h.connection.isLogging());
    EXPECT_TRUE(h.connection.liveFile().isEmpty());
    EXPECT_FALSE(h.connection.isLiveView());
    EXPECT_TRUE(h.connection.deviceCommandsEnabled());
    // The finished file, with its closing rows, is what the log holds.
    EXPECT_EQ(rawBytes(*h.connection.deviceLog()), h.loop.logger.memory().files().back().bytes);
    EXPECT_EQ(h.connection.catchUp(), DeviceConnection::CatchUp::LoggingEnded);
    // Blocks that come now are refused rather than taken.
    const size_t asked = h.requests.size();
    MessageBuffer block{};
    block[0] = MessageClass::kResponse;
    block[1] = ResponseCode::kDataBlock;
    block[6] = 1;
    h.connection.handleMessage(block);
    ASSERT_EQ(h.requests.size(), asked + 1);
    EXPECT_EQ(h.requests.back().bytes[1], WriteCode::kRefuseDataBlock);
}

} // namespace

namespace {

MessageBuffer dataBlock(uint32_t offset, const QByteArray& bytes) {
    MessageBuffer block{};
    block[0] = MessageClass::kResponse;
    block[1] = ResponseCode::kDataBlock;
    for (int i = 0; i < 4; ++i)
        block[size_t(2 + i)] = uint8_t(offset >> (8 * i));
    block[6] = uint8_t(bytes.size());
    std::copy(bytes.begin(), bytes.end(), block.begin() + 7);
    return block;
}

TEST(LiveDownload, BlocksThatRepeatOrSkipBytesChangeNothingHeld) {
    ConnectionHarness h(loggingLogger(300));
    ASSERT_TRUE(downloadPast(h, 500, 200000));
    const QByteArray held = rawBytes(*h.connection.deviceLog());
    const size_t asked = h.requests.size();
    // Bytes already held are confirmed again; a block beyond the end would leave a gap, so the
    // file is asked for again from where the log ends.
    h.connection.handleMessage(dataBlock(10, held.mid(10, 20)));
    h.connection.handleMessage(dataBlock(uint32_t(held.size() + 40), QByteArray(20, 'y')));
    EXPECT_EQ(rawBytes(*h.connection.deviceLog()), held);
    ASSERT_EQ(h.requests.size(), asked + 2);
    EXPECT_EQ(h.requests[asked].bytes[0], MessageClass::kConfirmation);
    EXPECT_EQ(dataRequestOffsets(h.requests, asked), std::vector<uint32_t>{uint32_t(held.size())});
    // The download still ends with the logger's file.
    ASSERT_TRUE(downloadWhole(h));
    EXPECT_EQ(rawBytes(*h.connection.deviceLog()), liveFileBytes(h));
}

} // namespace

namespace {

TEST(LiveDownload, KeepsUpWithALoggerThatGoesOnLogging) {
    SimLoggerConfig config = loggingLogger(100);
    config.intervalSeconds = 1;
    config.speed = 40; // 40 records a second
    ConnectionHarness h(config);
    h.run(20000);
    const Log* log = h.connection.deviceLog();
    ASSERT_TRUE(log);
    const int rowsWhileLogging = log->rowCount();
    EXPECT_GT(rowsWhileLogging, 100 + 40 * 10) << "the new rows came in as they were logged";
    h.loop.logger.stopLogging();
    ASSERT_TRUE(h.runUntil([&] { return !h.connection.isLiveDownload(); }, 120000));
    const SimLogFile& file = h.loop.logger.memory().files().back();
    EXPECT_EQ(rawBytes(*log), file.bytes);
    EXPECT_EQ(log->rowCount(), file.records);
}

} // namespace

namespace {

bool isConfirmation(const Request& request) {
    return request.bytes[0] == MessageClass::kConfirmation;
}

size_t countConfirmations(const std::vector<Request>& requests, size_t from) {
    return size_t(
        std::count_if(requests.begin() + std::ptrdiff_t(from), requests.end(), isConfirmation));
}

// The bytes a wire that damages frames brings cannot all be told from sound ones (the link has
// no checksum: a flipped bit that leaves a digit a digit goes through), but no byte the
// logger's CSV never holds reaches the log, no row unlike the log's, and the log has every byte
// in its place: no zeros of a message cut short, no gap.
TEST(LiveDownload, AWireThatDamagesFramesLeavesNoForeignBytesInTheLog) {
    ConnectionHarness h(loggingLogger(3000));
    h.loop.setFaults({0, 0, 0.05}, 6);
    ASSERT_TRUE(downloadWhole(h));
    const QByteArray held = rawBytes(*h.connection.deviceLog());
    const QByteArray file = liveFileBytes(h);
    EXPECT_EQ(held.size(), file.size());
    int differing = 0;
    const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    for (qsizetype i = 0; i < held.size(); ++i) {
        const auto byte = uint8_t(held[i]);
        EXPECT_TRUE(byte == '\r' || byte == '\n' || (byte >= 0x20 && byte != 0x7F)) << i;
        if (held[i] == file[i])
            continue;
        ++differing;
        // What the bytes cannot tell: a digit flipped into another one.
        EXPECT_TRUE(isDigit(held[i]) && isDigit(file[i]))
            << i << ": " << held[i] << " for " << file[i];
    }
    // A byte out of place (a chunk shifted or padded) would spoil many; each damaged frame
    // flips one bit.
    EXPECT_LE(differing, h.loop.faults.corruptedCount());
}

// The logger's rows from `at`, a row start, through `count` row ends.
QByteArray rowsFrom(const QByteArray& file, qsizetype at, int count) {
    qsizetype end = at;
    for (int i = 0; i < count; ++i)
        end = file.indexOf('\n', end) + 1;
    return file.mid(at, end - at);
}

// The first row of `rows` with the byte at `index` of it made `byte`.
QByteArray withByte(QByteArray rows, qsizetype index, char byte) {
    rows[index] = byte;
    return rows;
}

// A logger that sends one row per block, so that what is held always ends at a row end.
SimLoggerConfig rowPerBlockLogger() {
    SimLoggerConfig config = loggingLogger(300);
    config.blockRows = 1;
    return config;
}

// The frames carry no checksum: a block that came damaged is told by what its bytes may be.
TEST(LiveDownload, DamagedBlocksAreNeitherStoredNorConfirmed) {
    struct Case {
        const char* what;
        // The block, from the bytes held and the logger's file.
        std::function<MessageBuffer(const QByteArray& held, const QByteArray& file)> block;
        bool askedAgain; // the file is asked for again from where the log ends
    };
    const auto end = [](const QByteArray& held) { return uint32_t(held.size()); };
    const auto next = [](const QByteArray& held, const QByteArray& file) {
        return rowsFrom(file, held.size(), 2);
    };
    const auto firstValue = [](const QByteArray& rows) { return rows.indexOf(',', 11) + 1; };
    const std::vector<Case> cases = {
        // A middle frame whose length byte went from 100 to 36: the block's message ended at
        // byte 36 and the zeros after it stand where the rest belongs.
        {"a message cut to 36 bytes",
         [&](const QByteArray& held, const QByteArray&) {
             MessageBuffer m = dataBlock(end(held), QByteArray(93, '5'));
             std::fill(m.begin() + 36, m.end(), 0);
             return m;
         },
         true},
        {"an escape in a value",
         [&](const QByteArray& held, const QByteArray&) {
             return dataBlock(end(held), QByteArray("24.1\x1B[2J\r\n"));
         },
         true},
        {"a count beyond the message",
         [&](const QByteArray& held, const QByteArray&) {
             MessageBuffer m = dataBlock(end(held), QByteArray(93, '5'));
             m[6] = 200;
             return m;
         },
         false},
        {"a row end damaged into a letter",
         [&](const QByteArray& held, const QByteArray& file) {
             const QByteArray rows = next(held, file);
             return dataBlock(end(held), withByte(rows, rows.indexOf('\r'), 'M'));
         },
         true},
        {"a month of 52",
         [&](const QByteArray& held, const QByteArray& file) {
             return dataBlock(end(held), withByte(withByte(next(held, file), 5, '5'), 6, '2'));
         },
         true},
        {"a star in a value",
         [&](const QByteArray& held, const QByteArray& file) {
             const QByteArray rows = next(held, file);
             return dataBlock(end(held), withByte(rows, firstValue(rows), '*'));
         },
         true},
        {"a point turned into a comma: a field too many",
         [&](const QByteArray& held, const QByteArray& file) {
             const QByteArray rows = next(held, file);
             return dataBlock(end(held), withByte(rows, rows.indexOf('.'), ','));
         },
         true},
        {"a time of 25 o'clock",
         [&](const QByteArray& held, const QByteArray& file) {
             return dataBlock(end(held), withByte(withByte(next(held, file), 11, '2'), 12, '5'));
         },
         true},
        {"an offset lowered by one",
         [&](const QByteArray& held, const QByteArray& file) {
             return dataBlock(end(held) - 1, next(held, file));
         },
         true},
        {"a repeat that differs from the bytes held",
         [&](const QByteArray& held, const QByteArray&) {
             return dataBlock(10, withByte(held.mid(10, 20), 3, 'x'));
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ConnectionHarness h(rowPerBlockLogger());
        ASSERT_TRUE(downloadPast(h, 500, 200000));
        const QByteArray held = rawBytes(*h.connection.deviceLog());
        const int rows = h.connection.deviceLog()->rowCount();
        const size_t asked = h.requests.size();
        h.connection.handleMessage(c.block(held, liveFileBytes(h)));
        EXPECT_EQ(rawBytes(*h.connection.deviceLog()), held);
        EXPECT_EQ(h.connection.deviceLog()->rowCount(), rows);
        EXPECT_EQ(countConfirmations(h.requests, asked), 0u);
        const std::vector<uint32_t> again = dataRequestOffsets(h.requests, asked);
        EXPECT_EQ(again, c.askedAgain ? std::vector<uint32_t>{uint32_t(held.size())}
                                      : std::vector<uint32_t>{});
        ASSERT_TRUE(downloadWhole(h));
        EXPECT_EQ(rawBytes(*h.connection.deviceLog()), liveFileBytes(h));
    }
}

// The start of a row is held until its end comes; damage in that start shows only then, and the
// row is fetched again whole.
TEST(LiveDownload, ARowWhoseHeldStartWasDamagedIsFetchedAgainWhole) {
    ConnectionHarness h(rowPerBlockLogger());
    ASSERT_TRUE(downloadPast(h, 500, 200000));
    const QByteArray held = rawBytes(*h.connection.deviceLog());
    const QByteArray file = liveFileBytes(h);
    const QByteArray row = rowsFrom(file, held.size(), 1);
    h.connection.handleMessage(dataBlock(uint32_t(held.size()), withByte(row.left(8), 5, '9')));
    ASSERT_EQ(h.connection.deviceLog()->rawSize(), held.size() + 8) << "an unfinished row";
    const size_t asked = h.requests.size();
    h.connection.handleMessage(dataBlock(uint32_t(held.size() + 8), row.mid(8)));
    EXPECT_EQ(rawBytes(*h.connection.deviceLog()), held);
    EXPECT_EQ(countConfirmations(h.requests, asked), 0u);
    EXPECT_EQ(dataRequestOffsets(h.requests, asked), std::vector<uint32_t>{uint32_t(held.size())});
    ASSERT_TRUE(downloadWhole(h));
    EXPECT_EQ(rawBytes(*h.connection.deviceLog()), file);
}

// A wire that damages every block: the connection asks again at once only a few times, then at
// the pace of a download that has caught up, and keeps nothing of the damage.
TEST(LiveDownload, BlocksThatAlwaysComeDamagedAreAskedForAtABoundedPace) {
    ConnectionHarness h(rowPerBlockLogger());
    ASSERT_TRUE(downloadPast(h, 500, 200000));
    const QByteArray held = rawBytes(*h.connection.deviceLog());
    h.rewrite = [](MessageBuffer& m) {
        if (m[0] == MessageClass::kResponse && m[1] == ResponseCode::kDataBlock)
            m[7] = '*';
    };
    const size_t asked = h.requests.size();
    h.run(120000);
    EXPECT_EQ(rawBytes(*h.connection.deviceLog()), held);
    EXPECT_EQ(countConfirmations(h.requests, asked), 0u);
    EXPECT_GE(h.connection.damagedBlocksInARow(), DeviceConnection::kMaxDamagedBlocksInARow);
    // 120 s at two statuses a second: the requests sent at once, then one per quiet spell.
    EXPECT_LE(dataRequestOffsets(h.requests, asked).size(),
              size_t(DeviceConnection::kMaxDamagedBlocksInARow + 240 / 20 + 1));
    EXPECT_EQ(h.connection.catchUp(), DeviceConnection::CatchUp::Behind);
    // Whole blocks again: the download goes on to the end.
    h.rewrite = nullptr;
    ASSERT_TRUE(downloadWhole(h));
    EXPECT_EQ(rawBytes(*h.connection.deviceLog()), liveFileBytes(h));
    EXPECT_EQ(h.connection.damagedBlocksInARow(), 0);
}

TEST(LiveDownload, ADamagedBlockIsToldInTheDeviceCategory) {
    ConnectionHarness h(loggingLogger(300));
    ASSERT_TRUE(downloadPast(h, 500, 200000));
    const int held = h.connection.deviceLog()->rawSize();
    LogCapture capture(true);
    h.connection.handleMessage(dataBlock(uint32_t(held), QByteArray("24.1\x1B[2J\r\n")));
    EXPECT_EQ(LogCapture::lines(),
              QStringList{QStringLiteral("tavrix.device: data block at %1 of 10 bytes not taken: "
                                         "damaged, the log ends at %1")
                              .arg(held)});
}

// The logger sends a block again a few times when its confirmation does not come, then gives the
// download up; the client then hears nothing more of it unless it asks again.
TEST(LiveDownload, ADownloadTheLoggerGaveUpIsAskedForAgainFromTheLogsEnd) {
    ConnectionHarness h(loggingLogger(3000));
    ASSERT_TRUE(downloadPast(h, 10000));
    // Nothing of the client reaches the logger for a while: neither the confirmations nor the
    // requests sent again, until the logger has given the download up.
    h.lose = [](const Request&) { return true; };
    ASSERT_TRUE(h.runUntil([&] { return !h.loop.logger.dataStream().isActive(); }, 200000));
    h.lose = nullptr;
    const int held = h.connection.deviceLog()->rawSize();
    const size_t asked = h.requests.size();
    ASSERT_TRUE(downloadWhole(h));
    EXPECT_EQ(rawBytes(*h.connection.deviceLog()), liveFileBytes(h));
    const std::vector<uint32_t> again = dataRequestOffsets(h.requests, asked);
    ASSERT_FALSE(again.empty());
    EXPECT_EQ(again.front(), uint32_t(held));
}

// A logger with nothing new sends nothing, and it may send blocks of any size up to 93 bytes, so
// a short block tells nothing of the end: only data requests from the end held that bring no new
// byte do.
TEST(LiveDownload, TellsWhenItHasCaughtUpWithTheLogger) {
    using CatchUp = DeviceConnection::CatchUp;
    struct Case {
        const char* what;
        int blockBytes;
        int blockRows;
    };
    const std::vector<Case> cases = {
        {"full blocks", 93, 0},
        {"blocks of 64 bytes", 64, 0},
        {"one row per block", 93, 1},
        {"blocks of 7 bytes", 7, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SimLoggerConfig config = loggingLogger(300, QStringLiteral("QM-24"));
        config.blockBytes = c.blockBytes;
        config.blockRows = c.blockRows;
        ConnectionHarness h(config);
        const qsizetype size = liveFileBytes(h).size();
        int heldWhenCaughtUp = -1;
        ASSERT_TRUE(h.runUntil(
            [&] {
                if (h.connection.catchUp() == CatchUp::Behind)
                    return false;
                heldWhenCaughtUp = h.connection.deviceLog()->rawSize();
                return true;
            },
            kDownloadLimitMs));
        EXPECT_EQ(heldWhenCaughtUp, size) << "caught up before the logger's last byte";
        const QByteArray held = rawBytes(*h.connection.deviceLog());
        EXPECT_EQ(held, liveFileBytes(h));
        EXPECT_EQ(h.connection.catchUp(), CatchUp::NothingAfterRequestAgain);
        // Asking on at a bounded pace changes nothing held.
        const size_t asked = h.requests.size();
        h.run(60000);
        EXPECT_EQ(rawBytes(*h.connection.deviceLog()), held);
        EXPECT_LE(dataRequestOffsets(h.requests, asked).size(), 7u);
        EXPECT_EQ(h.connection.catchUp(), CatchUp::NothingAfterRequestAgain);
    }
}

} // namespace

namespace {

// High and low limit text of each channel, in that order.
std::string limitTexts(const Log& log) {
    QStringList texts;
    for (int k = 0; k < log.channelCount(); ++k)
        texts << log.highLimitText(k) << log.lowLimitText(k);
    return texts.join(u' ').toStdString();
}

bool askedForLimits(const std::vector<Request>& requests) {
    return std::any_of(requests.begin(), requests.end(), [](const Request& request) {
        return request.bytes[0] == MessageClass::kReadRequest &&
               request.bytes[1] == ReadCode::kAlarmLimits;
    });
}

AlarmLimitsKind1 kind1Limits() {
    // Channel 1 in ℃ and in °F, then channel 2 (humidity) the same in both places.
    return {{255, -15, 779, 293, 651, 305, 651, 305}};
}

AlarmLimitsKind2 kind2Limits() {
    AlarmLimitsKind2 limits;
    limits.channels[0] = {205, -15, 0};
    limits.channels[1] = {1001, 305, 2}; // beyond 100 %: switched off
    return limits;
}

// The logger writes its alarm limits into the file only when logging ends. Until then the live
// log has the logger's, read over the link, as the file's rows then give them: in the unit of
// each column, "OFF" where a limit is switched off.
TEST(LiveDownload, TheLiveLogHasTheLoggersAlarmLimitsBeforeLoggingEnds) {
    Language::setIndex(Language::kEnglish);
    struct Case {
        const char* what;
        const char* model;
        bool fahrenheit;
        std::optional<Request> setLimits; // before the connection asks; else the logger's own
        const char* expected;
    };
    const std::vector<Case> cases = {
        {"kind 1", "QM-05", false, Requests::setAlarmLimits(kind1Limits()), "25.5 -1.5 65.1 30.5"},
        {"kind 1 in °F", "QM-05", true, Requests::setAlarmLimits(kind1Limits()),
         "77.9 29.3 65.1 30.5"},
        {"kind 1, illuminance off", "QM-13", false, std::nullopt, "30 0 OFF OFF"},
        {"kind 2", "QM-24", false, Requests::setAlarmLimits(kind2Limits()), "20.5 -1.5 OFF 30.5"},
        {"kind 2 in °F, four channels", "QM-21", true, std::nullopt, "86 32 80 20 86 32 80 20"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SimLoggerConfig config = loggingLogger(200, QString::fromLatin1(c.model));
        config.fahrenheit = c.fahrenheit;
        ConnectionHarness h(config);
        if (c.setLimits)
            h.loop.send(c.setLimits->message(), c.setLimits->retries);
        ASSERT_TRUE(downloadWhole(h));
        EXPECT_TRUE(askedForLimits(h.requests));
        Log& log = *h.connection.deviceLog();
        ASSERT_FALSE(liveFileBytes(h).contains("Alarm Max."));
        const std::string live = limitTexts(log);
        EXPECT_EQ(live, c.expected);
        // The file's own rows, when logging ends, say the same.
        h.loop.logger.stopLogging();
        ASSERT_TRUE(h.runUntil([&] { return !h.connection.isLiveDownload(); }, 60000));
        ASSERT_EQ(rawBytes(log), h.loop.logger.memory().files().back().bytes);
        ASSERT_TRUE(rawBytes(log).contains("Alarm Max."));
        EXPECT_EQ(limitTexts(log), live);
    }
}

// A kind-2 logger tells each channel's limits in the channel's current unit only. Limits in
// another unit than the column's say nothing of the values in the file, so the live log takes
// none for that channel rather than wrong ones.
TEST(LiveDownload, LimitsInAnotherUnitThanTheColumnsAreNotTaken) {
    Language::setIndex(Language::kEnglish);
    ConnectionHarness h(loggingLogger(50, QStringLiteral("QM-24")));
    h.rewrite = [](MessageBuffer& message) {
        if (message[0] == MessageClass::kResponse && message[1] == ResponseCode::kAlarmLimits)
            message[6] = 1; // channel 1's limits in °F, its column in ℃
    };
    ASSERT_TRUE(downloadWhole(h));
    ASSERT_TRUE(h.connection.loggerLimits());
    EXPECT_EQ(limitTexts(*h.connection.deviceLog()), "  80 20");
}

// Should the file's alarm rows, when logging ends, say otherwise than the logger told, they are
// the log's: they are what the logger recorded with this file, and what the file shows when it
// is opened later. The difference is told in the device category.
TEST(LiveDownload, TheFilesAlarmRowsOutweighWhatTheLoggerTold) {
    Language::setIndex(Language::kEnglish);
    ConnectionHarness h(loggingLogger(50, QStringLiteral("QM-24")));
    h.rewrite = [](MessageBuffer& message) {
        if (message[0] == MessageClass::kResponse && message[1] == ResponseCode::kAlarmLimits) {
            message[2] = 250; // channel 1's upper limit told as 25.0, the logger holds 30.0
            message[3] = 0;
        }
    };
    ASSERT_TRUE(downloadWhole(h));
    Log& log = *h.connection.deviceLog();
    EXPECT_EQ(limitTexts(log), "25 0 80 20");
    LogCapture capture(true);
    h.loop.logger.stopLogging();
    ASSERT_TRUE(h.runUntil([&] { return !h.connection.isLiveDownload(); }, 60000));
    EXPECT_EQ(limitTexts(log), "30 0 80 20");
    const QStringList told = LogCapture::lines().filter(QStringLiteral("alarm limits"));
    EXPECT_EQ(told, QStringList{QStringLiteral("tavrix.device: the alarm limits in %1 differ from "
                                               "those the logger told: the file's are kept")
                                    .arg(log.title())});
}

} // namespace
