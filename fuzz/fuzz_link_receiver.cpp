// Drives a link with arbitrary frames, ticks, steps and messages, the way a faulty or hostile
// device could. The link must stay within its buffers, deliver messages of 1 to 100 bytes with
// zeros after them, and write only well-formed frames. A second link, wired to the first over a
// clean wire, must deliver nothing that the first did not send (as long as no frame of the first
// was emptied away by start or flush: then a chunk can be lost as on a bad wire, and the peer
// may put a message together from parts of two under the same number), and once the input ends
// the first link must finish with all its messages.
//
// The input is a list of operations, each one byte followed by its arguments:
//   0  a data frame: sequence (mod 4), length (1 to 100), chunk number (mod 9), 12 chunk bytes
//   1  an acknowledgement: sequence, status (mod 4)
//   2  16 raw frame bytes
//   3  a step;  4  a tick after n x 16 ms (n one byte)
//   5  send a message: length (0 to 127), retry count, bytes
//   6  take a message;  7  start;  8  flush the frame queues;  9  stop
#include "FuzzInput.h"
#include "link/framing/Clock.h"
#include "link/framing/FramedLink.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

void check(bool condition) {
    if (!condition)
        std::abort();
}

using Input = FuzzInput;

void checkFrame(const Frame& frame) {
    if (frame.isData()) {
        const int length = frame.messageLength();
        const int offset = frame.offset();
        check(length >= 1 && length <= FramedLink::kMaxMessageLength);
        check(offset % Frame::kChunkSize == 0 && offset < length);
        const int chunkLength = std::min(Frame::kChunkSize, length - offset);
        for (int i = Frame::kHeaderSize + chunkLength; i < Frame::kSize; ++i)
            check(frame.bytes[size_t(i)] == 0);
        return;
    }
    check(frame.isAcknowledgement());
    check(frame.status() == Frame::kStatusRestart || frame.status() == Frame::kStatusComplete);
    for (int i = Frame::kHeaderSize; i < Frame::kSize; ++i)
        check(frame.bytes[size_t(i)] == 0);
}

Bytes takeChecked(FramedLink& link) {
    MessageBuffer buffer;
    buffer.fill(0xEE);
    int length = -1;
    if (!link.takeMessage(buffer, &length))
        return {};
    check(length >= 1 && length <= FramedLink::kMaxMessageLength);
    for (size_t i = size_t(length); i < buffer.size(); ++i)
        check(buffer[i] == 0);
    return Bytes(buffer.begin(), buffer.begin() + length);
}

// The link under test with its peer on a clean wire: one frame each way per pass, as the pump
// moves them, then a step and a tick of both.
class Bench {
public:
    ManualClock clock;
    FramedLink link{clock, FramedLink::StartUp::WithEmptyMessage};
    FramedLink peer{clock, FramedLink::StartUp::Ready};
    std::set<Bytes> sent;
    bool framesLost = false;

    void pass() {
        Frame frame;
        if (link.takeOutgoingFrame(frame)) {
            checkFrame(frame);
            peer.putIncomingFrame(frame);
        }
        if (peer.takeOutgoingFrame(frame))
            link.putIncomingFrame(frame);
        link.step();
        peer.step();
        link.tick();
        peer.tick();
        for (Bytes m = takeChecked(peer); !m.empty(); m = takeChecked(peer))
            check(framesLost || sent.count(m) == 1);
    }

    void send(Input& input) {
        const int length = input.byte() % 128;
        const int retries = input.byte();
        Bytes message(static_cast<size_t>(length));
        input.bytes(message.data(), length);
        const bool valid = length >= 1 && length <= FramedLink::kMaxMessageLength;
        check(link.sendMessage(message.data(), length, retries) == valid);
        if (valid)
            sent.insert(message);
    }
};

Frame dataFrame(Input& input) {
    Frame frame;
    frame.bytes[0] = Frame::kDataMark;
    frame.bytes[1] = input.byte() % 4;
    frame.bytes[2] = uint8_t(1 + input.byte() % FramedLink::kMaxMessageLength);
    frame.bytes[3] = uint8_t(Frame::kChunkSize * (input.byte() % 9));
    input.bytes(frame.bytes.data() + Frame::kHeaderSize, Frame::kChunkSize);
    return frame;
}

Frame acknowledgementFrame(Input& input) {
    const uint8_t sequence = input.byte();
    return Frame::acknowledgement(sequence, uint16_t(input.byte() % 4));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Bench bench;
    Input input(data, size);
    while (!input.empty()) {
        Frame frame;
        switch (input.byte() % 10) {
        case 0:
            bench.link.putIncomingFrame(dataFrame(input));
            break;
        case 1:
            bench.link.putIncomingFrame(acknowledgementFrame(input));
            break;
        case 2:
            input.bytes(frame.bytes.data(), Frame::kSize);
            bench.link.putIncomingFrame(frame);
            break;
        case 3:
            bench.pass();
            break;
        case 4:
            bench.clock.advance(uint32_t(input.byte()) * 16);
            bench.pass();
            break;
        case 5:
            bench.send(input);
            break;
        case 6:
            takeChecked(bench.link);
            break;
        case 7:
            bench.framesLost |= bench.link.hasOutgoingFrame();
            bench.link.start();
            break;
        case 8:
            bench.framesLost |= bench.link.hasOutgoingFrame();
            bench.link.flushFrames();
            break;
        case 9:
            bench.link.stop();
            break;
        }
    }
    // Over the clean wire every message goes through at its first sending.
    for (int i = 0; i < 100'000 && (bench.link.hasPendingWork() || bench.link.isAwaiting()); ++i) {
        bench.clock.advance(50);
        bench.pass();
    }
    check(!bench.link.hasPendingWork() && !bench.link.isAwaiting());
    while (!takeChecked(bench.link).empty()) {
    }
    return 0;
}
