#include "link/framing/FrameBuffer.h"

#include <algorithm>

bool FrameBuffer::append(const uint8_t* bytes, int count) {
    if (count < 0 || count > Frame::kSize - fillCount_)
        return false;
    std::copy(bytes, bytes + count, frame_.bytes.begin() + fillCount_);
    fillCount_ += count;
    return true;
}

void FrameBuffer::clear() {
    frame_.bytes.fill(0);
    fillCount_ = 0;
}
