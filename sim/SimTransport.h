#pragma once

#include "link/framing/Frame.h"

// What carries the logger's frames to and from the host: the socket of the program, or a
// queue in memory in tests. The logger reads at most one frame and writes at most one frame
// per pump turn, as a HID device's endpoints do.
class SimTransport {
public:
    virtual ~SimTransport() = default;

    // A host is attached (the logger is plugged in and opened).
    virtual bool isConnected() const = 0;
    // Takes the oldest frame the host sent; false when none waits.
    virtual bool receiveFrame(Frame& frame) = 0;
    // A frame waits to be received: the logger's next turn must not wait for one.
    virtual bool hasWaitingFrame() const = 0;
    virtual void sendFrame(const Frame& frame) = 0;
    // The logger drops off the bus and comes back, as on its reconnect command: the host sees
    // a removal and a new arrival. Frames in flight are lost.
    virtual void replug() = 0;
};
