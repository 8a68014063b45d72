#include "SimTestSupport.h"

#include <gtest/gtest.h>

// The logger's main loop sleeps until the host sends or the logger has work of its own: it
// must neither miss that work nor wake without need.

namespace {

SimLoggerConfig loggingEverySecond(int rows) {
    SimLoggerConfig config = steadyConfig(QStringLiteral("QM-24"));
    config.rowsLogged = rows;
    config.intervalSeconds = 1;
    config.speed = 1;
    config.logging = true;
    return config;
}

TEST(SimIdle, ASleepingLoggerKeepsItsPaceWithFewWakes) {
    SimLoopback loop(loggingEverySecond(10));
    loop.setLoggerSleeps(true);
    const int recordsBefore = loop.logger.memory().liveFile()->records;
    loop.run(10000);
    int statuses = 0;
    for (const SimLoopback::Received& message : loop.takeReceived())
        statuses += message.bytes.size() >= 2 && message.bytes[1] == 0x07 ? 1 : 0;
    // A status every 500 ms and a record every second, as when polled every millisecond.
    EXPECT_GE(statuses, 19);
    EXPECT_GE(loop.logger.memory().liveFile()->records, recordsBefore + 9);
    // Each status costs a frame out and its acknowledgement in; nothing else wakes it.
    EXPECT_LT(loop.loggerPolls(), 150);
}

TEST(SimIdle, ASleepingLoggerSendsItsFileExactly) {
    SimLoopback loop(loggingEverySecond(2000));
    loop.setLoggerSleeps(true);
    loop.send(hex("30 09 00 00 00 00"), 10);
    HostDownload download(0);
    const auto fileSize = [&] { return loop.logger.memory().liveFile()->bytes.size(); };
    ASSERT_TRUE(download.runUntil(
        loop, [&] { return download.bytes().size() >= fileSize(); }, 600000));
    EXPECT_EQ(download.bytes(), loop.logger.memory().liveFile()->bytes);
}

} // namespace
