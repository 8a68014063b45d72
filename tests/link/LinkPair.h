#pragma once

#include "link/framing/Clock.h"
#include "link/framing/FramedLink.h"

#include <cstdint>
#include <deque>
#include <random>
#include <vector>

// What the wire does to frames: the share of frames lost, sent twice and sent with one bit
// flipped. Drawn from a seeded generator, so every run sees the same faults.
struct FrameFaults {
    double drop = 0;
    double duplicate = 0;
    double corrupt = 0;
};

struct TimedFrame {
    uint32_t time;
    Frame frame;
};

// A program's link and a logger's link wired back to back on one manual clock, driven the way
// the link workers drive them: each iteration writes at most one frame and reads at most one
// frame on each side, then steps and ticks both links, then lets 1 ms pass.
class LinkPair {
public:
    explicit LinkPair(uint32_t seed = 1, uint32_t clockStart = 0)
        : clock(clockStart), random_(seed) {}

    ManualClock clock;
    FramedLink client{clock, FramedLink::StartUp::WithEmptyMessage};
    FramedLink device{clock, FramedLink::StartUp::Ready};

    void setFaults(const FrameFaults& faults) { faults_ = faults; }

    void run(int iterations) {
        for (int i = 0; i < iterations; ++i)
            iterate();
    }

    void iterate() {
        pump(client, toDevice_, clientFrames_, device);
        pump(device, toClient_, deviceFrames_, client);
        client.step();
        client.tick();
        device.step();
        device.tick();
        clock.advance(1);
    }

    // Every frame each side wrote, with the time it was written, before any fault.
    const std::vector<TimedFrame>& clientFrames() const { return clientFrames_; }
    const std::vector<TimedFrame>& deviceFrames() const { return deviceFrames_; }

    static std::vector<std::vector<uint8_t>> takeAll(FramedLink& link) {
        std::vector<std::vector<uint8_t>> messages;
        MessageBuffer buffer;
        int length = 0;
        while (link.takeMessage(buffer, &length))
            messages.emplace_back(buffer.begin(), buffer.begin() + length);
        return messages;
    }

private:
    void pump(FramedLink& from, std::deque<Frame>& wire, std::vector<TimedFrame>& written,
              FramedLink& to) {
        Frame frame;
        if (from.takeOutgoingFrame(frame)) {
            written.push_back({clock.milliseconds(), frame});
            transmit(frame, wire);
        }
        if (!wire.empty()) {
            to.putIncomingFrame(wire.front());
            wire.pop_front();
        }
    }

    void transmit(Frame frame, std::deque<Frame>& wire) {
        if (chance(faults_.drop))
            return;
        if (chance(faults_.corrupt)) {
            const int bit = std::uniform_int_distribution<int>(0, Frame::kSize * 8 - 1)(random_);
            frame.bytes[size_t(bit / 8)] ^= uint8_t(1 << (bit % 8));
        }
        wire.push_back(frame);
        if (chance(faults_.duplicate))
            wire.push_back(frame);
    }

    bool chance(double share) {
        return share > 0 && std::uniform_real_distribution<double>(0, 1)(random_) < share;
    }

    std::mt19937 random_;
    FrameFaults faults_;
    std::deque<Frame> toDevice_;
    std::deque<Frame> toClient_;
    std::vector<TimedFrame> clientFrames_;
    std::vector<TimedFrame> deviceFrames_;
};
