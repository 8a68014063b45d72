#pragma once

#include "SimTransport.h"

#include <cstdint>
#include <deque>
#include <vector>

class Clock;
class FramedLink;

// One frame as it travelled, with the clock when it was put on the wire.
struct SimWireFrame {
    uint32_t time = 0;
    bool toLogger = false;
    Frame frame;
};

// The wire between a simulated logger and a host link in the same process. The host side is
// driven like the link worker's pump: pumpHost() writes at most one frame of the host link to
// the logger and reads at most one frame of the logger's into the host link.
//
// With a clock it keeps every frame put on the wire: the host's as its link wrote them, the
// logger's as they left whatever the logger's side did to them (faults: a dropped frame is
// missing, a doubled one there twice).
class SimMemoryTransport : public SimTransport {
public:
    explicit SimMemoryTransport(const Clock* clock = nullptr) : clock_(clock) {}

    bool isConnected() const override { return connected_; }
    bool receiveFrame(Frame& frame) override;
    bool hasWaitingFrame() const override { return connected_ && !toLogger_.empty(); }
    void sendFrame(const Frame& frame) override;
    void replug() override;

    void pumpHost(FramedLink& host);
    // The host's side one frame at a time, for a host whose frames pass through a device of its
    // own: a frame put on the wire toward the logger (lost while unplugged), and the next frame
    // the logger sent.
    void putFromHost(const Frame& frame);
    bool takeForHost(Frame& frame);

    // Plugging in and out; unplugging loses the frames on the wire.
    void setConnected(bool connected);
    int replugCount() const { return replugCount_; }

    const std::vector<SimWireFrame>& history() const { return history_; }
    void clearHistory() { history_.clear(); }
    // A run of hours would keep millions of frames: it can do without the history.
    void setKeepsHistory(bool keeps) { keepsHistory_ = keeps; }

private:
    void clear();
    void record(bool toLogger, const Frame& frame);

    const Clock* clock_;
    std::vector<SimWireFrame> history_;
    bool keepsHistory_ = true;
    bool connected_ = true;
    int replugCount_ = 0;
    std::deque<Frame> toLogger_;
    std::deque<Frame> toHost_;
};
