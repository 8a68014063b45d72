#include "SimFaultyTransport.h"

#include <algorithm>

SimFaultyTransport::SimFaultyTransport(SimTransport& wire, const SimFaultRates& rates,
                                       uint64_t seed)
    : wire_(wire) {
    setFaults(rates, seed);
}

void SimFaultyTransport::setFaults(const SimFaultRates& rates, uint64_t seed) {
    rates_ = rates;
    state_ = seed;
    received_.clear();
    dropped_ = duplicated_ = corrupted_ = 0;
}

bool SimFaultyTransport::receiveFrame(Frame& frame) {
    while (received_.empty()) {
        Frame arrived;
        if (!wire_.receiveFrame(arrived))
            return false;
        const int copies = pass(arrived);
        for (int i = 0; i < copies; ++i)
            received_.push_back(arrived);
    }
    frame = received_.front();
    received_.pop_front();
    return true;
}

void SimFaultyTransport::sendFrame(const Frame& frame) {
    Frame sent = frame;
    const int copies = pass(sent);
    for (int i = 0; i < copies; ++i)
        wire_.sendFrame(sent);
}

void SimFaultyTransport::replug() {
    received_.clear();
    wire_.replug();
}

int SimFaultyTransport::pass(Frame& frame) {
    if (chance(rates_.drop)) {
        ++dropped_;
        return 0;
    }
    if (chance(rates_.corrupt)) {
        ++corrupted_;
        const uint64_t bit = nextRandom() % (uint64_t(Frame::kSize) * 8);
        frame.bytes[size_t(bit / 8)] ^= uint8_t(1u << (bit % 8));
    }
    if (chance(rates_.duplicate)) {
        ++duplicated_;
        return 2;
    }
    return 1;
}

bool SimFaultyTransport::chance(double share) {
    if (!(share > 0))
        return false;
    // 53 random bits as a number in [0, 1).
    const double draw = double(nextRandom() >> 11) * 0x1.0p-53;
    return draw < std::min(share, 1.0);
}

// SplitMix64: small, fast and the same everywhere, unlike the distributions of <random>.
uint64_t SimFaultyTransport::nextRandom() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
