#pragma once

#include "protocol/messages/Request.h"

// Where the connection's requests go: the link's send queue in the program, a loopback to a
// simulated logger in tests.
class RequestSink {
public:
    virtual ~RequestSink() = default;
    virtual void send(const Request& request) = 0;
};
