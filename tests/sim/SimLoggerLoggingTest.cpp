#include "SimTestSupport.h"

#include <gtest/gtest.h>

// The logger over time: its status responses, its records, its memory, alarms, timed start,
// and what happens when it is unplugged or asked to reconnect.

namespace {

std::vector<uint32_t> statusTimes(const std::vector<SimLoopback::Received>& received) {
    std::vector<uint32_t> times;
    for (const SimLoopback::Received& message : received)
        if (isStatus(message.bytes))
            times.push_back(message.time);
    return times;
}

TEST(SimLoggerStatus, EveryHalfSecondWhileConnectedAndNoneUnplugged) {
    SimLoopback loop(steadyConfig(QStringLiteral("QM-05")));
    loop.run(5000);
    std::vector<uint32_t> times = statusTimes(loop.takeReceived());
    ASSERT_EQ(times.size(), 10u);
    EXPECT_LT(times.front(), 20u);
    for (size_t i = 1; i < times.size(); ++i)
        EXPECT_EQ(times[i] - times[i - 1], 500u);

    loop.wire.setConnected(false);
    loop.run(2000);
    EXPECT_TRUE(statusTimes(loop.takeReceived()).empty());
    EXPECT_FALSE(loop.logger.isConnected());

    // Plugged in again: a fresh conversation, on a fresh host link.
    loop.wire.setConnected(true);
    loop.host.start();
    loop.run(1000);
    EXPECT_EQ(statusTimes(loop.takeReceived()).size(), 2u);
}

// While the host does not acknowledge, the logger's link waits its 3 s and the statuses that
// fell due meanwhile come as one fresh status, not as a backlog.
TEST(SimLoggerStatus, NoBacklogBehindAnUnacknowledgedStatus) {
    SimLoopback loop(steadyConfig(QStringLiteral("QM-05")));
    loop.setFaults({.drop = 1.0}, 7);
    loop.run(6000);
    loop.setFaults({}, 7);
    loop.takeReceived();
    loop.run(2000);
    const std::vector<uint32_t> times = statusTimes(loop.takeReceived());
    ASSERT_GE(times.size(), 3u);
    ASSERT_LE(times.size(), 5u);
    EXPECT_EQ(times.back() - times[times.size() - 2], 500u);
}

struct StatusBitsCase {
    const char* name;
    QString model;
    std::vector<std::optional<int>> readings;
    size_t alarmByte;    // where the alarm bits stand in the status
    uint8_t expectedLow; // low byte of the alarm bits after logging a record
};

// The first status response built after running for the given time.
std::optional<SimLoopback::Received> statusAfter(SimLoopback& loop, uint32_t milliseconds) {
    loop.run(milliseconds);
    loop.takeReceived();
    return loop.runUntilMessage(0x50, 0x07, 1000);
}

// Alarms latch on logged records and are cleared by the clear-errors request.
TEST(SimLoggerStatus, AlarmBitsLatchWhileLoggingAndClear) {
    const std::vector<StatusBitsCase> cases = {
        {"kind 1 channel 1 above 30.0", "QM-05", {301, 450}, 13, 0x01},
        {"kind 1 channel 2 below 20 %", "QM-05", {250, 199}, 13, 0x08},
        {"kind 2 channel 1 below 0.0", "QM-26", {-1, 450}, 21, 0x02},
        {"kind 2 channel 2 above 80 %", "QM-26", {100, 801}, 21, 0x04},
        {"kind 2 fourth channel above", "QM-16", {100, 100, 100, 301}, 21, 0x40},
        {"within the limits", "QM-05", {300, 800}, 13, 0x00},
    };
    for (const StatusBitsCase& c : cases) {
        SCOPED_TRACE(c.name);
        SimLoopback loop(steadyConfig(c.model));
        holdReadings(loop.logger, c.readings);
        auto status = statusAfter(loop, 1000);
        ASSERT_TRUE(status);
        EXPECT_EQ(status->bytes[c.alarmByte], 0) << "no alarm before logging";
        loop.send(hex("20 05"), 10); // leaves at about 3 s
        status = statusAfter(loop, 3000);
        ASSERT_TRUE(status);
        EXPECT_EQ(status->bytes[c.alarmByte], c.expectedLow);
        EXPECT_TRUE(loop.logger.isLogging());

        loop.send(hex("20 03"), 10);
        status = statusAfter(loop, 100);
        ASSERT_TRUE(status);
        EXPECT_EQ(status->bytes[c.alarmByte], 0);
    }
}

TEST(SimLoggerStatus, BatteryAndChannelsWithoutValue) {
    SimLoopback loop(steadyConfig(QStringLiteral("QM-16")));
    holdReadings(loop.logger, {10, 20, 30, 40});
    loop.logger.setChannelAvailable(3, false);
    loop.logger.setBatteryTens(4);
    const auto status = loop.runUntilMessage(0x50, 0x07, 1000);
    ASSERT_TRUE(status);
    EXPECT_EQ(status->bytes[23], 0x04);
    EXPECT_EQ(status->bytes[24], 0x07); // channel 4 has no value
    EXPECT_EQ(status->bytes[11], 0);
}

// A fast clock fills the memory: at 64,900 records the logger stops, reports it and shows
// memory full until the records are deleted.
TEST(SimLoggerMemory, FillsAt64900RecordsAndStops) {
    SimLoggerConfig config = steadyConfig(QStringLiteral("QM-05"));
    config.rowsLogged = 64890;
    config.logging = true;
    config.intervalSeconds = 1;
    config.speed = 10; // ten records per second
    SimLoopback loop(config);
    EXPECT_EQ(loop.logger.memory().recordCount(), 64890);
    ASSERT_TRUE(loop.runUntilMessage(0x50, 0x0A, 3000)); // ten records later
    EXPECT_FALSE(loop.logger.isLogging());
    EXPECT_EQ(loop.logger.memory().recordCount(), 64900);
    EXPECT_EQ(loop.logger.memory().files().back().records, 64900);
    loop.send(hex("30 08"), 10);
    auto free = loop.runUntilMessage(0x50, 0x08, 5000);
    ASSERT_TRUE(free);
    EXPECT_EQ(free->bytes, hex("50 08 00 00"));
    EXPECT_EQ(loop.logger.memory().recordCount(), 64900);

    loop.takeReceived();
    loop.send(hex("20 05"), 10); // no room: stays stopped
    auto status = statusAfter(loop, 100);
    ASSERT_TRUE(status);
    EXPECT_EQ(status->bytes[13], 0x10); // memory full
    EXPECT_EQ(status->bytes[14] & 0xF0, 0);

    loop.send(hex("20 03"), 10); // clearing errors does not make room
    loop.send(hex("20 01"), 10);
    loop.send(hex("30 08"), 10);
    free = loop.runUntilMessage(0x50, 0x08, 1000);
    ASSERT_TRUE(free);
    EXPECT_EQ(free->bytes, hex("50 08 89 02")); // 649 hundred records
    EXPECT_FALSE(loop.logger.isMemoryFull());
    EXPECT_TRUE(loop.logger.memory().files().empty());
}

TEST(SimLoggerMemory, RowsBeyondTheCapacityAreNotKept) {
    SimLoggerConfig config = steadyConfig(QStringLiteral("QM-01"));
    config.rowsLogged = 70000;
    SimLoopback loop(config);
    EXPECT_EQ(loop.logger.memory().recordCount(), 64900);
    EXPECT_TRUE(loop.logger.isMemoryFull());
    EXPECT_FALSE(loop.logger.isLogging());
}

TEST(SimLoggerMemory, NotDeletedWhileLogging) {
    SimLoggerConfig config = steadyConfig(QStringLiteral("QM-01"));
    config.rowsLogged = 5;
    config.logging = true;
    SimLoopback loop(config);
    loop.send(hex("20 01"), 10);
    loop.send(hex("20 02"), 10);
    loop.run(4000);
    EXPECT_EQ(loop.logger.memory().recordCount(), 5);
}

// Records fall due on the device clock: one per interval, however fast that clock runs.
TEST(SimLoggerRecords, OnePerIntervalOfDeviceTime) {
    struct RecordCase {
        uint32_t interval;
        double speed;
        uint32_t runMs;
        int records; // the first one comes at the start
    };
    const std::vector<RecordCase> cases = {
        {1, 1, 4500, 5}, {60, 60, 10500, 11}, {10, 0.5, 30500, 2}, {1, 1000, 150, 150}};
    for (const RecordCase& c : cases) {
        SCOPED_TRACE(c.interval);
        SimLoggerConfig config = steadyConfig(QStringLiteral("QM-01"));
        config.intervalSeconds = c.interval;
        config.speed = c.speed;
        SimLoopback loop(config);
        loop.logger.startLogging();
        loop.run(c.runMs);
        EXPECT_EQ(loop.logger.memory().recordCount(), c.records);
    }
}

TEST(SimLoggerRecords, TimedStartBeginsTheLogAtItsTime) {
    SimLoggerConfig config = steadyConfig(QStringLiteral("QM-01"));
    config.speed = 100;
    config.intervalSeconds = 60;
    SimLoopback loop(config);
    loop.send(hex("10 0D E8 07 03 05 08 0A 00"), 1); // 08:10:00
    loop.run(4000);
    EXPECT_TRUE(loop.logger.isTimedStartArmed());
    EXPECT_FALSE(loop.logger.isLogging());
    loop.run(3000); // device time passes 08:10
    EXPECT_TRUE(loop.logger.isLogging());
    EXPECT_FALSE(loop.logger.isTimedStartArmed());
    const QByteArray& file = loop.logger.memory().liveFile()->bytes;
    EXPECT_TRUE(file.contains("\r\n2024-03-05,08:10:00,"));
    EXPECT_FALSE(file.contains("08:09:"));
}

// Reconnect: the logger drops off the bus and comes back; the host starts its link again and
// the conversation goes on.
TEST(SimLoggerConnection, ReconnectReplugsAndTalksAgain) {
    SimLoopback loop(steadyConfig(QStringLiteral("QM-05")));
    loop.send(hex("20 04"), 0);
    loop.run(4000);
    EXPECT_EQ(loop.wire.replugCount(), 1);
    loop.takeReceived();
    loop.send(hex("30 FE"), 1);
    const auto kind = loop.runUntilMessage(0x50, 0xFE, 5000);
    ASSERT_TRUE(kind);
    EXPECT_EQ(kind->bytes, hex("50 FE 00 01"));
}

} // namespace
