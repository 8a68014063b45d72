#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

// A message exchanged with the logger is 1 to 100 bytes long. The link hands every received
// message out in a buffer of the longest size, zero after the message's own bytes, and the
// command set reads its fields from such a buffer.
inline constexpr std::size_t kMessageCapacity = 100;
using MessageBuffer = std::array<std::uint8_t, kMessageCapacity>;
