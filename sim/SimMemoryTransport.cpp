#include "SimMemoryTransport.h"

#include "link/framing/Clock.h"
#include "link/framing/FramedLink.h"

bool SimMemoryTransport::receiveFrame(Frame& frame) {
    if (!connected_ || toLogger_.empty())
        return false;
    frame = toLogger_.front();
    toLogger_.pop_front();
    return true;
}

void SimMemoryTransport::sendFrame(const Frame& frame) {
    if (!connected_)
        return;
    record(false, frame);
    toHost_.push_back(frame);
}

void SimMemoryTransport::replug() {
    ++replugCount_;
    clear();
}

void SimMemoryTransport::pumpHost(FramedLink& host) {
    Frame frame;
    if (host.takeOutgoingFrame(frame))
        putFromHost(frame);
    if (takeForHost(frame))
        host.putIncomingFrame(frame);
}

void SimMemoryTransport::putFromHost(const Frame& frame) {
    if (!connected_)
        return;
    record(true, frame);
    toLogger_.push_back(frame);
}

bool SimMemoryTransport::takeForHost(Frame& frame) {
    if (toHost_.empty())
        return false;
    frame = toHost_.front();
    toHost_.pop_front();
    return true;
}

void SimMemoryTransport::setConnected(bool connected) {
    if (!connected)
        clear();
    connected_ = connected;
}

void SimMemoryTransport::clear() {
    toLogger_.clear();
    toHost_.clear();
}

void SimMemoryTransport::record(bool toLogger, const Frame& frame) {
    if (clock_ && keepsHistory_)
        history_.push_back({clock_->milliseconds(), toLogger, frame});
}
