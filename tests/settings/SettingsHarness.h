#pragma once

#include "../protocol/ConnectionHarness.h"
#include "settings/conversations/SettingsConversation.h"

#include <gtest/gtest.h>
#include <memory>
#include <ostream>
#include <span>

// What a test checks of every request: class, code, length and retry count.
struct RequestHead {
    int messageClass = 0;
    int code = 0;
    int length = 0;
    int retries = 0;
    bool operator==(const RequestHead&) const = default;
};

inline RequestHead headOf(const Request& request) {
    return {request.bytes[0], request.bytes[1], request.length, request.retries};
}

inline void PrintTo(const RequestHead& head, std::ostream* out) {
    *out << std::hex << "0x" << head.messageClass << " 0x" << head.code << std::dec << ", "
         << head.length << " bytes, " << head.retries << " retries";
}

// A settings conversation between the main window's connection and a simulated logger on the
// manual clock: the connection identifies the logger first, then the conversation opens and
// sees every message before the connection, as its dialog does while it is the receiver.
template <class Conversation> class SettingsHarness : public ConnectionHarness {
public:
    explicit SettingsHarness(const SimLoggerConfig& config = {}) : ConnectionHarness(config) {}

    // Identifies the logger, then opens the conversation; the requests sent so far are
    // forgotten, so that requests holds the conversation's and the connection's from here on.
    template <class... Args> Conversation& open(Args&&... args) {
        EXPECT_TRUE(runUntilIdentified());
        conversation =
            std::make_unique<Conversation>(*this, connection, std::forward<Args>(args)...);
        intercept = [this](const MessageBuffer& message) {
            return conversation->handleMessage(message);
        };
        requests.clear();
        conversation->open();
        return *conversation;
    }

    // The requests of class and code sent since the conversation opened, in order.
    std::vector<Request> sent(uint8_t messageClass, uint8_t code) const {
        std::vector<Request> matching;
        for (const Request& request : requests) {
            if (request.length >= 2 && request.bytes[0] == messageClass && request.bytes[1] == code)
                matching.push_back(request);
        }
        return matching;
    }

    std::unique_ptr<Conversation> conversation;
};

// A simulated logger of the model, otherwise as configured by default.
inline SimLoggerConfig loggerOf(const char* model) {
    SimLoggerConfig config;
    config.model = QString::fromLatin1(model);
    return config;
}

// A message as the logger would send it, in a zeroed 100-byte buffer.
inline MessageBuffer messageOf(std::initializer_list<uint8_t> bytes) {
    return Responses::toBuffer(std::span<const uint8_t>(bytes.begin(), bytes.size()));
}
