/*
 * Checks reading and writing of 16-bit and 32-bit numbers in little-endian byte order. The plain
 * functions take a pointer and are tried at odd offsets; the checked ones take the whole buffer
 * with a position and refuse a field that would pass its end.
 */
#include "protocol/messages/LittleEndian.h"

#include <array>
#include <gtest/gtest.h>
#include <limits>

namespace {

TEST(LittleEndian, ReadsLeastSignificantByteFirstAtAnyAlignment) {
    const std::array<uint8_t, 7> bytes = {0x00, 0x78, 0x56, 0x34, 0x12, 0xFF, 0xFF};
    EXPECT_EQ(LittleEndian::readU16(&bytes[1]), 0x5678);
    EXPECT_EQ(LittleEndian::readU32(&bytes[1]), 0x12345678u);
    EXPECT_EQ(LittleEndian::readU16(&bytes[5]), 0xFFFF);
    EXPECT_EQ(LittleEndian::readI16(&bytes[5]), -1);
    // 0x80 is the high byte, so this is 0x8000, the smallest signed value.
    const std::array<uint8_t, 2> lowest = {0x00, 0x80};
    EXPECT_EQ(LittleEndian::readI16(lowest.data()), std::numeric_limits<int16_t>::min());
}

TEST(LittleEndian, WritesWhatItReads) {
    // The three fields start at 1, 5 and 7, and byte 0 must stay zero.
    std::array<uint8_t, 9> bytes{};
    LittleEndian::writeU32(&bytes[1], 0xA1B2C3D4u);
    LittleEndian::writeU16(&bytes[5], 0x0102);
    LittleEndian::writeI16(&bytes[7], -2);
    EXPECT_EQ(bytes,
              (std::array<uint8_t, 9>{0x00, 0xD4, 0xC3, 0xB2, 0xA1, 0x02, 0x01, 0xFE, 0xFF}));
}

TEST(LittleEndian, CheckedAccessRefusesFieldsThatDoNotFit) {
    std::array<uint8_t, 4> bytes = {0x01, 0x02, 0x03, 0x04};
    EXPECT_EQ(LittleEndian::readU16Checked(bytes, 2), 0x0403);
    EXPECT_EQ(LittleEndian::readU32Checked(bytes, 0), 0x04030201u);
    EXPECT_EQ(LittleEndian::readI16Checked(bytes, 2), 0x0403);
    // At position 3 one byte is left, too few for either width. The two largest positions catch a
    // check that adds the width first: the maximum plus 2 wraps round to 1 and would seem to fit.
    for (size_t position : {size_t(3), size_t(4), size_t(5), std::numeric_limits<size_t>::max(),
                            std::numeric_limits<size_t>::max() - 1}) {
        EXPECT_FALSE(LittleEndian::readU16Checked(bytes, position)) << position;
        EXPECT_FALSE(LittleEndian::readI16Checked(bytes, position)) << position;
        EXPECT_FALSE(LittleEndian::readU32Checked(bytes, position)) << position;
        EXPECT_FALSE(LittleEndian::writeU16Checked(bytes, position, 0xFFFF)) << position;
        EXPECT_FALSE(LittleEndian::writeU32Checked(bytes, position, 0xFFFFFFFF)) << position;
    }
    // Bytes 1 to 4 would be needed, and the buffer ends at 3.
    EXPECT_FALSE(LittleEndian::readU32Checked(bytes, 1));
    EXPECT_FALSE(LittleEndian::readU16Checked({}, 0));
    EXPECT_EQ(bytes,
              (std::array<uint8_t, 4>{0x01, 0x02, 0x03, 0x04})); // refused writes touch nothing
    EXPECT_TRUE(LittleEndian::writeU16Checked(bytes, 2, 0xBEEF));
    EXPECT_TRUE(LittleEndian::writeU32Checked(bytes, 0, 0x11223344));
    EXPECT_EQ(bytes, (std::array<uint8_t, 4>{0x44, 0x33, 0x22, 0x11}));
}

} // namespace
