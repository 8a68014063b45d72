#include "SimTestSupport.h"

#include <gtest/gtest.h>

// Fault injection on the wire: the same seed gives the same run; with 5 % of the frames lost
// and 1 % doubled every request still gets its answer within its retries.

namespace {

const std::vector<Bytes> kReadRequests = {
    hex("30 FE"), hex("30 00"),    hex("30 06 00"), hex("30 06 01"), hex("30 0C 00"),
    hex("30 02"), hex("30 03"),    hex("30 04"),    hex("30 05"),    hex("30 08"),
    hex("30 0D"), hex("30 08 00"), hex("30 07"),
};

std::vector<SimLoopback::Received> scriptedRun(uint64_t seed, const SimFaultRates& rates) {
    SimLoopback loop(steadyConfig("QM-05"));
    loop.setFaults(rates, seed);
    for (const Bytes& request : kReadRequests)
        loop.send(request, 3);
    loop.run(30000);
    return loop.takeReceived();
}

bool sameRun(const std::vector<SimLoopback::Received>& a,
             const std::vector<SimLoopback::Received>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const auto& x, const auto& y) {
        return x.bytes == y.bytes && x.time == y.time;
    });
}

TEST(SimFaults, TheSameSeedRepeatsTheRun) {
    const SimFaultRates rates{.drop = 0.05, .duplicate = 0.01, .corrupt = 0.01};
    const auto first = scriptedRun(42, rates);
    EXPECT_TRUE(sameRun(first, scriptedRun(42, rates)));
    EXPECT_FALSE(sameRun(first, scriptedRun(43, rates)));
    EXPECT_FALSE(sameRun(first, scriptedRun(42, {})));
}

TEST(SimFaults, RatesAreKeptAndCounted) {
    SimMemoryTransport wire;
    SimFaultyTransport faults(wire, {.drop = 0.1, .duplicate = 0.05, .corrupt = 0.02}, 9);
    Frame frame = Frame::acknowledgement(1, 3);
    for (int i = 0; i < 20000; ++i)
        faults.sendFrame(frame);
    EXPECT_NEAR(faults.droppedCount(), 2000, 150);
    EXPECT_NEAR(faults.duplicatedCount(), 0.05 * 18000, 100);
    EXPECT_NEAR(faults.corruptedCount(), 0.02 * 18000, 60);
}

TEST(SimFaults, EveryRequestAnsweredWithLostAndDoubledFrames) {
    for (const uint64_t seed : {1u, 2u, 3u}) {
        SCOPED_TRACE(seed);
        SimLoopback loop(steadyConfig("QM-05"));
        loop.setFaults({.drop = 0.05, .duplicate = 0.01}, seed);
        for (const Bytes& request : kReadRequests) {
            loop.send(request, 10);
            EXPECT_TRUE(loop.runUntilMessage(0x50, request[1], 40000))
                << "no answer to code " << int(request[1]);
        }
        EXPECT_GT(loop.faults.droppedCount(), 0);
    }
}

TEST(SimFaults, DownloadIntactWithLostAndDoubledFrames) {
    SimLoggerConfig config = steadyConfig("QM-05");
    config.rowsLogged = 60;
    config.logging = true;
    SimLoopback loop(config);
    loop.setFaults({.drop = 0.05, .duplicate = 0.01}, 5);
    const QByteArray file = loop.logger.memory().liveFile()->bytes;
    loop.send(hex("30 09 00 00 00 00"), 10);
    HostDownload download(0);
    ASSERT_TRUE(download.runUntil(
        loop, [&] { return download.bytes().size() == file.size(); }, 600000));
    EXPECT_EQ(download.bytes(), file);
}

} // namespace
