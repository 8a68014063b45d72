#pragma once

#include "protocol/messages/MessageCodes.h"

#include <cstdint>
#include <span>

// One request as it is handed to the link's send queue: the message bytes, their count and how
// many times the link sends it again when no acknowledgement comes.
struct Request {
    MessageBuffer bytes{}; // zero after the first length bytes
    uint8_t length = 0;
    uint8_t retries = 0;

    std::span<const uint8_t> message() const { return {bytes.data(), length}; }
};
