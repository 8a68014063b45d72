#include "SimTestSupport.h"

#include <gtest/gtest.h>

// The frames between host and logger: the logger's link is the mirror of the host's.

namespace {

Frame frameOf(const Bytes& bytes) {
    Frame frame;
    std::copy(bytes.begin(), bytes.end(), frame.bytes.begin());
    return frame;
}

std::vector<SimWireFrame> framesTo(const SimLoopback& loop, bool toLogger, bool dataOnly = false) {
    std::vector<SimWireFrame> frames;
    for (const SimWireFrame& f : loop.wire.history())
        if (f.toLogger == toLogger && (!dataOnly || f.frame.isData()))
            frames.push_back(f);
    return frames;
}

// The host's first request goes out as sequence number 2 after the start-up wait, and the
// logger acknowledges it with status 3 under that number.
TEST(SimWire, TwoByteRequestAndItsAcknowledgement) {
    SimLoopback loop(steadyConfig("QM-05"));
    loop.send(hex("30 FE"), 1);
    ASSERT_TRUE(loop.runUntilMessage(0x50, 0xFE, 5000));
    const auto sent = framesTo(loop, true, true);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].frame, frameOf(hex("AA 02 02 00 30 FE")));
    EXPECT_GT(sent[0].time, 3000u);
    const auto fromLogger = framesTo(loop, false);
    EXPECT_TRUE(std::any_of(fromLogger.begin(), fromLogger.end(), [&](const SimWireFrame& f) {
        return f.frame == frameOf(hex("AB 02 03 00")) && f.time >= sent[0].time;
    }));
}

// A full data block is the longest message: 100 bytes in nine frames, the last with offset 96
// and four bytes; the logger numbers its messages on from 1.
TEST(SimWire, FullDataBlockInNineFrames) {
    SimLoggerConfig config = steadyConfig("QM-05");
    config.rowsLogged = 20;
    config.logging = true;
    SimLoopback loop(config);
    loop.send(hex("30 09 00 00 00 00"), 10);
    const auto block = loop.runUntilMessage(0x50, 0x09, 5000);
    ASSERT_TRUE(block);
    ASSERT_EQ(block->bytes.size(), 100u);
    std::vector<Frame> chunks;
    for (const SimWireFrame& f : framesTo(loop, false))
        if (f.frame.isData() && f.frame.messageLength() == 100)
            chunks.push_back(f.frame);
    ASSERT_EQ(chunks.size(), 9u);
    for (size_t i = 0; i < chunks.size(); ++i) {
        EXPECT_EQ(chunks[i].offset(), 12 * i);
        EXPECT_EQ(chunks[i].sequence(), chunks[0].sequence());
    }
    const QByteArray file = loop.logger.memory().liveFile()->bytes;
    EXPECT_EQ(Bytes(chunks[8].chunk(), chunks[8].chunk() + 4),
              Bytes(file.begin() + 89, file.begin() + 93));
    EXPECT_EQ(Bytes(chunks[8].chunk() + 4, chunks[8].chunk() + 12), zeros(8));
}

} // namespace
