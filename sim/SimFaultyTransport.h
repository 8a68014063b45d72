#pragma once

#include "SimTransport.h"

#include <cstdint>
#include <deque>

// Shares of frames that the wire loses, delivers twice, or delivers with one bit flipped;
// each 0 to 1.
struct SimFaultRates {
    double drop = 0;
    double duplicate = 0;
    double corrupt = 0;

    bool any() const { return drop > 0 || duplicate > 0 || corrupt > 0; }
};

// A bad wire in front of another transport: frames in both directions are dropped,
// duplicated or corrupted at the given rates. The faults come from a generator of our own
// seeded with `seed`, so a run repeats exactly, on any platform.
class SimFaultyTransport : public SimTransport {
public:
    SimFaultyTransport(SimTransport& wire, const SimFaultRates& rates = {}, uint64_t seed = 1);

    void setFaults(const SimFaultRates& rates, uint64_t seed);

    bool isConnected() const override { return wire_.isConnected(); }
    bool receiveFrame(Frame& frame) override;
    bool hasWaitingFrame() const override { return !received_.empty() || wire_.hasWaitingFrame(); }
    void sendFrame(const Frame& frame) override;
    void replug() override;

    // Frames lost, doubled and damaged so far, both directions together.
    int droppedCount() const { return dropped_; }
    int duplicatedCount() const { return duplicated_; }
    int corruptedCount() const { return corrupted_; }

private:
    // The frames one frame becomes on the wire: none, itself, or itself twice.
    int pass(Frame& frame);
    bool chance(double share);
    uint64_t nextRandom();

    SimTransport& wire_;
    SimFaultRates rates_;
    uint64_t state_ = 0;
    std::deque<Frame> received_;
    int dropped_ = 0;
    int duplicated_ = 0;
    int corrupted_ = 0;
};
