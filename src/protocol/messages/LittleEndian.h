#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

// Numbers wider than a byte travel least significant byte first. The plain accessors take a
// pointer to the first byte and leave the bounds to the caller: every fixed field of a message
// lies inside its 100-byte buffer. The checked accessors are for positions that come from
// outside input; they refuse, and touch nothing, when the field does not fit in the bytes.
// Bytes are combined one by one, so any alignment is fine.
namespace LittleEndian {

inline uint16_t readU16(const uint8_t* at) {
    return uint16_t(unsigned(at[0]) | unsigned(at[1]) << 8);
}

inline int16_t readI16(const uint8_t* at) {
    return int16_t(readU16(at)); // two's complement: 0xFFFF is -1
}

inline uint32_t readU32(const uint8_t* at) {
    return uint32_t(at[0]) | uint32_t(at[1]) << 8 | uint32_t(at[2]) << 16 | uint32_t(at[3]) << 24;
}

inline void writeU16(uint8_t* at, uint16_t value) {
    at[0] = uint8_t(value);
    at[1] = uint8_t(value >> 8);
}

inline void writeI16(uint8_t* at, int16_t value) {
    writeU16(at, uint16_t(value));
}

inline void writeU32(uint8_t* at, uint32_t value) {
    at[0] = uint8_t(value);
    at[1] = uint8_t(value >> 8);
    at[2] = uint8_t(value >> 16);
    at[3] = uint8_t(value >> 24);
}

// True when width bytes from position fit in a buffer of size bytes (no overflow on huge
// positions).
inline bool fits(size_t size, size_t position, size_t width) {
    return position <= size && size - position >= width;
}

inline std::optional<uint16_t> readU16Checked(std::span<const uint8_t> bytes, size_t position) {
    if (!fits(bytes.size(), position, 2))
        return std::nullopt;
    return readU16(bytes.data() + position);
}

inline std::optional<int16_t> readI16Checked(std::span<const uint8_t> bytes, size_t position) {
    if (!fits(bytes.size(), position, 2))
        return std::nullopt;
    return readI16(bytes.data() + position);
}

inline std::optional<uint32_t> readU32Checked(std::span<const uint8_t> bytes, size_t position) {
    if (!fits(bytes.size(), position, 4))
        return std::nullopt;
    return readU32(bytes.data() + position);
}

inline bool writeU16Checked(std::span<uint8_t> bytes, size_t position, uint16_t value) {
    if (!fits(bytes.size(), position, 2))
        return false;
    writeU16(bytes.data() + position, value);
    return true;
}

inline bool writeU32Checked(std::span<uint8_t> bytes, size_t position, uint32_t value) {
    if (!fits(bytes.size(), position, 4))
        return false;
    writeU32(bytes.data() + position, value);
    return true;
}

} // namespace LittleEndian
