#pragma once

#include "SimTransport.h"

#include <deque>

class FramedLink;

// The wire between a simulated logger and a host link in the same process. The host side is
// driven like the link worker's pump: pumpHost() writes at most one frame of the host link to
// the logger and reads at most one frame of the logger's into the host link.
class SimMemoryTransport : public SimTransport {
public:
    bool isConnected() const override { return connected_; }
    bool receiveFrame(Frame& frame) override;
    void sendFrame(const Frame& frame) override;
    void replug() override;

    void pumpHost(FramedLink& host);

    // Plugging in and out; unplugging loses the frames on the wire.
    void setConnected(bool connected);
    int replugCount() const { return replugCount_; }

private:
    void clear();

    bool connected_ = true;
    int replugCount_ = 0;
    std::deque<Frame> toLogger_;
    std::deque<Frame> toHost_;
};
