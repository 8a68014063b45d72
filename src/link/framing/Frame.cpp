#include "link/framing/Frame.h"

#include "link/framing/FrameBuffer.h"

#include <algorithm>

Frame Frame::fromBytes(const uint8_t* sixteenBytes) {
    Frame frame;
    std::copy(sixteenBytes, sixteenBytes + kSize, frame.bytes.begin());
    return frame;
}

Frame Frame::data(uint8_t sequence, uint8_t messageLength, uint8_t offset, const uint8_t* chunk,
                  int chunkLength) {
    FrameBuffer buffer;
    const uint8_t header[kHeaderSize] = {kDataMark, sequence, messageLength, offset};
    buffer.append(header, kHeaderSize);
    buffer.append(chunk, std::clamp(chunkLength, 0, kChunkSize));
    return buffer.frame();
}

Frame Frame::acknowledgement(uint8_t sequence, uint16_t status) {
    FrameBuffer buffer;
    const uint8_t header[kHeaderSize] = {kAcknowledgementMark, sequence, uint8_t(status & 0xFF),
                                         uint8_t(status >> 8)};
    buffer.append(header, kHeaderSize);
    return buffer.frame();
}
