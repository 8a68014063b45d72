#pragma once

#include "link/framing/Frame.h"

#include <cstdint>

// The 16-byte buffer in which the link builds a frame. An append that would pass the 16 bytes
// appends nothing and fails, so a frame never holds part of a chunk.
class FrameBuffer {
public:
    bool append(const uint8_t* bytes, int count);
    // Sets all 16 bytes and the fill count to 0.
    void clear();

    int fillCount() const { return fillCount_; }
    // A copy of the buffer: what the link queues.
    const Frame& frame() const { return frame_; }

private:
    Frame frame_;
    int fillCount_ = 0;
};
