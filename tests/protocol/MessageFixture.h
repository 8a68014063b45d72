#pragma once

#include "protocol/messages/MessageCodes.h"

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <vector>

// A message as a window receives it: the given bytes, then zeros up to 100.
inline MessageBuffer message(std::initializer_list<uint8_t> bytes) {
    MessageBuffer buffer{};
    std::copy(bytes.begin(), bytes.end(), buffer.begin());
    return buffer;
}

// The same, with text bytes written from position on (for names and numbers).
inline MessageBuffer withText(MessageBuffer buffer, size_t position, std::string_view text) {
    std::copy(text.begin(), text.end(), buffer.begin() + position);
    return buffer;
}

inline std::vector<uint8_t> bytesOf(std::initializer_list<uint8_t> bytes) {
    return bytes;
}
