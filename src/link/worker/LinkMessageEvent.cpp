#include "link/worker/LinkMessageEvent.h"

namespace {

const MessageBuffer kNoMessage{};

} // namespace

LinkMessageEvent::LinkMessageEvent(std::shared_ptr<std::atomic<int>> inFlight)
    : QEvent(kType), inFlight_(std::move(inFlight)) {
    if (inFlight_)
        inFlight_->fetch_add(1);
}

LinkMessageEvent::LinkMessageEvent(const MessageBuffer& message)
    : QEvent(kType), forwarded_(message) {}

LinkMessageEvent::~LinkMessageEvent() {
    if (inFlight_)
        inFlight_->fetch_sub(1);
}

const MessageBuffer& LinkMessageEvent::message() const {
    return forwarded_ ? *forwarded_ : kNoMessage;
}
