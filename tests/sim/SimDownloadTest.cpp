/*
 * Runs a simulated logger against a simulated host and checks that the bytes the host collects are
 * those of the logger's live file. A test configures the logger, sends a data request and lets
 * HostDownload gather and confirm blocks while simulated time passes, then compares the result
 * with the file in the logger's memory. HostDownload must be given the same offset as the request.
 * After time has passed through loop.run alone, take has to hand over what arrived before the
 * download's counts are read.
 */
#include "SimTestSupport.h"

#include <gtest/gtest.h>

// Data requests: the logger sends its live file from the requested offset in blocks of at
// most 93 bytes, one block per confirmation.

namespace {

constexpr uint32_t kWaitMs = 60000;

// The offset follows the two code bytes, low byte first: 500 is 0x1F4 and goes out as F4 01 00 00.
Bytes dataRequest(uint32_t offset) {
    return hex("30 09") + Bytes{uint8_t(offset), uint8_t(offset >> 8), uint8_t(offset >> 16),
                                uint8_t(offset >> 24)};
}

SimLoggerConfig loggingConfig(int rows) {
    SimLoggerConfig config = steadyConfig(QStringLiteral("QM-05"));
    config.rowsLogged = rows;
    config.logging = true;
    return config;
}

// The last block is exempt from the exact size because it carries the remainder: 1000 bytes come
// as ten blocks of 93 and one of 70.
void expectFullBlocks(const std::vector<int>& sizes) {
    for (size_t i = 0; i < sizes.size(); ++i) {
        EXPECT_LE(sizes[i], 93);
        if (i + 1 < sizes.size()) {
            EXPECT_EQ(sizes[i], 93) << "block " << i;
        }
    }
}

TEST(SimDownload, FromAnOffsetExactlyTheFileBytesFromThere) {
    // This logger is not run; it supplies the file and the size from which the last offset is
    // derived. The loggers in the loop get the same configuration, and the comparison relies on
    // them building the same file.
    SimLoopback probe(loggingConfig(40));
    const QByteArray file = probe.logger.memory().liveFile()->bytes;
    ASSERT_GT(file.size(), 1000);
    // Offsets on both sides of 93 show that blocks are counted from the requested offset, not from
    // multiples of 93 in the file. The last offset leaves a single byte to send.
    const std::vector<uint32_t> offsets = {0, 1, 92, 93, 94, 500, uint32_t(file.size() - 1)};
    for (const uint32_t offset : offsets) {
        SCOPED_TRACE(offset);
        SimLoopback loop(loggingConfig(40));
        loop.send(dataRequest(offset), 10);
        HostDownload download(offset);
        ASSERT_TRUE(download.runUntil(
            loop, [&] { return download.bytes().size() == file.size() - offset; }, kWaitMs));
        EXPECT_EQ(download.bytes(), file.mid(offset));
        expectFullBlocks(download.blockSizes());
        // Caught up with a file that does not grow: nothing more.
        loop.run(3000);
        ASSERT_TRUE(download.take(loop));
        EXPECT_EQ(download.bytes().size(), file.size() - offset);
    }
}

// A logger may cut its blocks shorter than 93 bytes: to a smaller size, or at row ends.
TEST(SimDownload, BlocksTakeTheShapeTheLoggerWasGiven) {
    struct Case {
        const char* what;
        int blockBytes;
        int blockRows;
    };
    for (const Case& c : {Case{"64 bytes", 64, 0}, Case{"one row", 93, 1},
                          Case{"two rows of at most 40 bytes", 40, 2}}) {
        SCOPED_TRACE(c.what);
        SimLoggerConfig config = loggingConfig(40);
        config.blockBytes = c.blockBytes;
        config.blockRows = c.blockRows;
        SimLoopback loop(config);
        const QByteArray file = loop.logger.memory().liveFile()->bytes;
        loop.send(dataRequest(0), 10);
        HostDownload download(0);
        ASSERT_TRUE(download.runUntil(
            loop, [&] { return download.bytes().size() == file.size(); }, kWaitMs));
        EXPECT_EQ(download.bytes(), file);
        // The received sizes are laid end to end over the file to recover where each block began
        // and ended, so rows can be counted per block.
        qsizetype at = 0;
        const std::vector<int>& sizes = download.blockSizes();
        for (size_t i = 0; i < sizes.size(); ++i) {
            const QByteArray block = file.mid(at, sizes[i]);
            at += sizes[i];
            EXPECT_LE(sizes[i], c.blockBytes) << "block " << i;
            const bool last = i + 1 == sizes.size();
            // With no row limit, size alone decides the cut, so every block but the last must be
            // exactly full.
            if (c.blockRows == 0) {
                EXPECT_TRUE(last || sizes[i] == c.blockBytes) << "block " << i;
                continue;
            }
            // Under a row limit a block may stop at whichever bound comes first. With 40 bytes and
            // two rows, a full 40-byte block may hold fewer than two line ends, while a 39-byte
            // one must hold two and end on the second.
            EXPECT_LE(block.count('\n'), c.blockRows) << "block " << i;
            // Shorter than the size only where the rows end.
            if (!last && sizes[i] < c.blockBytes) {
                EXPECT_EQ(block.count('\n'), c.blockRows) << "block " << i;
                EXPECT_TRUE(block.endsWith('\n')) << "block " << i;
            }
        }
    }
}

TEST(SimDownload, NothingWithoutALiveFileOrFromBeyondItsEnd) {
    struct NothingCase {
        const char* name;
        bool logging;
        uint32_t offsetPastEnd;
    };
    for (const NothingCase& c :
         {NothingCase{"not logging", false, 0}, NothingCase{"at the end", true, 0},
          NothingCase{"beyond the end", true, 100}}) {
        SCOPED_TRACE(c.name);
        SimLoggerConfig config = loggingConfig(10);
        config.logging = c.logging;
        SimLoopback loop(config);
        // Taken from the newest file rather than the live one, because the case that is not
        // logging has no live file.
        const qsizetype size = loop.logger.memory().files().back().bytes.size();
        loop.send(dataRequest(uint32_t(size) + c.offsetPastEnd), 10);
        HostDownload download(uint32_t(size) + c.offsetPastEnd);
        loop.run(8000);
        ASSERT_TRUE(download.take(loop));
        EXPECT_TRUE(download.blockSizes().empty());
    }
}

// One block per round trip: the next block waits for the confirmation of the last; without
// one the block comes again after 10 s.
TEST(SimDownload, NextBlockOnlyAfterTheConfirmation) {
    SimLoopback loop(loggingConfig(40));
    loop.send(dataRequest(0), 10);
    HostDownload download(0);
    download.setConfirming(false);
    ASSERT_TRUE(download.runUntil(
        loop, [&] { return !download.blockSizes().empty(); }, kWaitMs));
    const uint32_t first = loop.clock.milliseconds();
    // The wait of 12 s leaves 2 s of slack around the repeat that is due after 10 s.
    ASSERT_TRUE(download.runUntil(
        loop, [&] { return download.blockSizes().size() > 1; }, 12000));
    EXPECT_GE(loop.clock.milliseconds() - first, 10000u);
    // The repeat counts as a second entry in blockSizes but adds nothing to the collected bytes,
    // which therefore stay at 93.
    EXPECT_EQ(download.bytes().size(), 93) << "the same block again";
    download.setConfirming(true);
    // Confirms by hand the block that was left unconfirmed: offset 0 in four bytes, then its
    // length, 0x5D = 93.
    loop.send(hex("40 50 09 00 00 00 00 5D"), 1);
    ASSERT_TRUE(download.runUntil(
        loop, [&] { return download.bytes().size() > 93; }, 3000));
}

// The refusal is sent while the first block is still unconfirmed. The 15 s that follow exceed the
// 10 s repeat time, and at ten records per second the file gains new data too, so neither a repeat
// nor fresh rows may produce another block.
TEST(SimDownload, RefusalEndsTheBlocks) {
    SimLoggerConfig config = loggingConfig(40);
    config.intervalSeconds = 1;
    config.speed = 10;
    SimLoopback loop(config);
    loop.send(dataRequest(0), 10);
    HostDownload download(0);
    download.setConfirming(false);
    ASSERT_TRUE(download.runUntil(
        loop, [&] { return !download.blockSizes().empty(); }, kWaitMs));
    loop.send(hex("10 0B 00"), 1);
    loop.run(15000); // the file grows meanwhile
    ASSERT_TRUE(download.take(loop));
    EXPECT_EQ(download.blockSizes().size(), 1u);
    EXPECT_FALSE(loop.logger.dataStream().isActive());
}

// A log that grows while it is downloaded, then ends: the host ends up with the finished file
// byte for byte, property rows included, and hears that logging ended after the last byte.
TEST(SimDownload, FollowsAGrowingLogToItsEnd) {
    SimLoggerConfig config = loggingConfig(3);
    config.intervalSeconds = 1;
    config.speed = 20;
    SimLoopback loop(config);
    loop.send(dataRequest(0), 10);
    HostDownload download(0);
    // The condition is never true, so this runs the full 6 s while blocks are taken and confirmed.
    // At 20 records per second that adds about 120 records, well over the 50 required below.
    download.runUntil(
        loop, [] { return false; }, 6000);
    ASSERT_TRUE(download.ok());
    EXPECT_GT(loop.logger.memory().recordCount(), 3 + 50);
    loop.send(hex("20 06"), 1);
    ASSERT_TRUE(download.runUntil(
        loop, [&] { return download.ended(); }, kWaitMs));
    // Read from the newest file, since stopping the log leaves no live file.
    const SimLogFile& file = loop.logger.memory().files().back();
    ASSERT_TRUE(file.finished);
    EXPECT_TRUE(file.bytes.contains("\r\nModel,QM-05\r\n"));
    EXPECT_EQ(download.bytes(), file.bytes);
    EXPECT_EQ(download.sizeWhenEnded(), file.bytes.size());
    for (const int size : download.blockSizes())
        EXPECT_LE(size, 93);
}

} // namespace
