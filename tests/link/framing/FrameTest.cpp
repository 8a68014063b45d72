/*
 * Checks the 16-byte frame and the buffer that gathers one from pieces: building and reading data
 * and acknowledgement frames, refusing pieces that do not fit, and filling again after a clear.
 */
#include "link/framing/Frame.h"

#include "link/framing/FrameBuffer.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

// Pads with zeros to the full frame, since the comparisons cover all 16 bytes. A list longer than
// 16 would be copied past the end of the array.
std::array<uint8_t, Frame::kSize> bytesOf(std::vector<uint8_t> bytes) {
    std::array<uint8_t, Frame::kSize> padded{};
    std::copy(bytes.begin(), bytes.end(), padded.begin());
    return padded;
}

TEST(FrameBuffer, AppendPastSixteenBytesFailsAndAppendsNothing) {
    const uint8_t bytes[17] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17};
    FrameBuffer buffer;
    EXPECT_TRUE(buffer.append(bytes, 4));
    EXPECT_TRUE(buffer.append(bytes + 4, 11));
    // 15 bytes are in, so 2 more would make 17. The piece is refused whole: its first byte must
    // not land in the one free place.
    EXPECT_FALSE(buffer.append(bytes + 15, 2));
    EXPECT_EQ(buffer.fillCount(), 15);
    EXPECT_EQ(buffer.frame().bytes[15], 0);
    EXPECT_TRUE(buffer.append(bytes + 15, 1));
    EXPECT_EQ(buffer.frame().bytes,
              bytesOf({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}));
    EXPECT_FALSE(buffer.append(bytes, 1));
    EXPECT_FALSE(FrameBuffer().append(bytes, 17));
}

TEST(FrameBuffer, ClearZeroesAllBytesAndTheFillCount) {
    const uint8_t bytes[16] = {9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9};
    FrameBuffer buffer;
    buffer.append(bytes, 16);
    buffer.clear();
    EXPECT_EQ(buffer.fillCount(), 0);
    EXPECT_EQ(buffer.frame().bytes, bytesOf({}));
    EXPECT_TRUE(buffer.append(bytes, 16));
}

TEST(Frame, BuildsAndReadsDataAndAcknowledgementFrames) {
    const uint8_t chunk[13] = {0x30, 0xFE, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13};
    const Frame request = Frame::data(0x02, 0x02, 0x00, chunk, 2);
    EXPECT_EQ(request.bytes, bytesOf({0xAA, 0x02, 0x02, 0x00, 0x30, 0xFE}));
    EXPECT_TRUE(request.isData());
    EXPECT_FALSE(request.isAcknowledgement());
    EXPECT_EQ(request.sequence(), 2);
    EXPECT_EQ(request.messageLength(), 2);
    EXPECT_EQ(request.offset(), 0);

    // A frame has room for 4 header and 12 message bytes, so the 13th byte of the chunk is left
    // out.
    const Frame longChunk = Frame::data(7, 25, 12, chunk, 13);
    EXPECT_EQ(longChunk.bytes,
              bytesOf({0xAA, 0x07, 0x19, 0x0C, 0x30, 0xFE, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));

    const Frame complete = Frame::acknowledgement(0x02, Frame::kStatusComplete);
    EXPECT_EQ(complete.bytes, bytesOf({0xAB, 0x02, 0x03, 0x00}));
    EXPECT_TRUE(complete.isAcknowledgement());
    EXPECT_EQ(complete.status(), 3);
    // The status is read low byte first: 0x34, 0x12 gives 0x1234.
    EXPECT_EQ(Frame::fromBytes(bytesOf({0xAB, 9, 0x34, 0x12}).data()).status(), 0x1234);
}

} // namespace
