#include "link/framing/FramedLink.h"

#include "link/LinkLoggingCategory.h"

#include <algorithm>
#include <new>

FramedLink::FramedLink(const Clock& clock, StartUp startUp) : clock_(clock), startUp_(startUp) {
    start();
}

bool FramedLink::sendMessage(const uint8_t* bytes, int length, int retries) {
    if (bytes == nullptr || length < 1 || length > kMaxMessageLength || retries < 0 ||
        retries > kMaxRetries)
        return false;
    MessageSlot slot;
    std::copy(bytes, bytes + length, slot.bytes.begin());
    slot.length = uint8_t(length);
    slot.retries = uint8_t(retries);
    try {
        std::lock_guard lock(sendQueueLock_);
        sendQueue_.push_back(slot);
    } catch (const std::bad_alloc&) {
        return true;
    }
    if (messageQueued_)
        messageQueued_();
    return true;
}

bool FramedLink::sendMessage(std::span<const uint8_t> message, int retries) {
    if (message.size() > size_t(kMaxMessageLength))
        return false;
    return sendMessage(message.data(), int(message.size()), retries);
}

bool FramedLink::takeMessage(uint8_t* buffer, int* length) {
    MessageSlot slot;
    {
        std::lock_guard lock(receiveQueueLock_);
        if (receiveQueue_.empty())
            return false;
        slot = receiveQueue_.front();
        receiveQueue_.pop_front();
    }
    std::copy(slot.bytes.begin(), slot.bytes.end(), buffer);
    if (length)
        *length = slot.length;
    return true;
}

bool FramedLink::takeMessage(MessageBuffer& buffer, int* length) {
    return takeMessage(buffer.data(), length);
}

bool FramedLink::hasMessage() const {
    std::lock_guard lock(receiveQueueLock_);
    return !receiveQueue_.empty();
}

bool FramedLink::hasMessageInFlight() const {
    {
        std::lock_guard lock(sendQueueLock_);
        if (!sendQueue_.empty())
            return true;
    }
    return messageInFlight_.load();
}

void FramedLink::setMessageQueuedNotifier(std::function<void()> notifier) {
    messageQueued_ = std::move(notifier);
}

// The sequence numbers go on from where they were: a peer that still holds part of a message
// from before the restart cannot take the chunks of a new message for the rest of that one.
void FramedLink::start() {
    flushFrames();
    stop();
    resetSender();
    resetReceiver();
    lastTick_ = clock_.milliseconds();
}

void FramedLink::stop() {
    {
        std::lock_guard lock(sendQueueLock_);
        sendQueue_.clear();
    }
    std::lock_guard lock(receiveQueueLock_);
    receiveQueue_.clear();
}

void FramedLink::flushFrames() {
    outgoingFrames_.clear();
    incomingFrames_.clear();
}

void FramedLink::resetSender() {
    sendBuffer_.fill(0);
    sendLength_ = 0;
    sendOffset_ = 0;
    retriesLeft_ = 0;
    // The empty message: taken, so the first step numbers it and waits for its
    // acknowledgement, which never comes.
    sending_ = startUp_ == StartUp::WithEmptyMessage;
    awaiting_ = false;
    lastChunkSent_ = false;
    sendTimer_ = 0;
    messageInFlight_ = false;
}

void FramedLink::resetReceiver() {
    receiveBuffer_.fill(0);
    receivePosition_ = 0;
    receiveLength_ = 0;
    receiving_ = false;
    restartAsked_ = false;
    receiveTimer_ = 0;
}

void FramedLink::step() {
    takeNewMessage();
    handleIncomingFrame();
    sendOrWait();
}

void FramedLink::takeNewMessage() {
    if (sending_ || awaiting_)
        return;
    MessageSlot slot;
    {
        std::lock_guard lock(sendQueueLock_);
        if (sendQueue_.empty())
            return;
        slot = sendQueue_.front();
        sendQueue_.pop_front();
        messageInFlight_ = true;
    }
    sendBuffer_ = slot.bytes;
    sendLength_ = slot.length;
    retriesLeft_ = slot.retries;
    sendOffset_ = 0;
    sending_ = true;
    lastChunkSent_ = false;
    ++counters_.messagesSent;
}

void FramedLink::handleIncomingFrame() {
    if (!incomingFrames_.empty()) {
        const Frame frame = incomingFrames_.front();
        incomingFrames_.pop_front();
        if (frame.isData())
            handleDataFrame(frame);
        else if (frame.isAcknowledgement())
            handleAcknowledgement(frame);
    }
    if (incomingFrames_.empty() && receiving_ && hasRunOut(receiveTimer_)) {
        receiveTimer_ = 0;
        receiving_ = false;
    }
}

// Chunks are put together in the order in which they arrive, and a message is delivered only
// when every chunk from its first to its last came in turn and each announced the same length:
// a chunk whose offset is not where the next chunk belongs means that one was lost (or the first
// chunk never came), and a chunk with another length than its first one was damaged on the way.
// Either way the message is given up and answered with "start again" rather than delivered with a
// gap, with bytes in the wrong place or short of its end. That answer goes out once per message:
// the sender starts again on the first one, and answering every later chunk as well would only
// make it start again over and over. A repeat of a chunk already placed changes nothing.
void FramedLink::handleDataFrame(const Frame& frame) {
    const uint8_t sequence = frame.sequence();
    const int length = frame.messageLength();
    const int offset = frame.offset();
    // No sender cuts an empty message, one over 100 bytes or a chunk past the end of its
    // message: such a frame was damaged on the way and is dropped unread.
    if (length == 0 || length > kMaxMessageLength || offset >= length)
        return;
    if (sequence != lastSequence_ || offset == 0)
        beginMessage(sequence, length, offset == 0);
    receiveTimer_ = 0;
    if (receiving_ && (offset != receivePosition_ || length != receiveLength_)) {
        if (offset < receivePosition_ && length == receiveLength_)
            return;
        receiving_ = false;
    }
    if (!receiving_) {
        askForRestartOnce();
        return;
    }
    const int chunkLength = std::min(length - offset, Frame::kChunkSize);
    // Cannot fail: the chunk ends at or before the announced length, which is at most 100.
    if (receivePosition_ + chunkLength > kMaxMessageLength)
        return;
    std::copy(frame.chunk(), frame.chunk() + chunkLength,
              receiveBuffer_.begin() + receivePosition_);
    receivePosition_ += chunkLength;
    if (receivePosition_ == length) {
        receiving_ = false;
        deliverMessage(length);
        queueAcknowledgement(sequence, Frame::kStatusComplete);
    }
}

// Only a first chunk starts the putting together; any other chunk of a new number belongs to a
// message whose beginning never came.
void FramedLink::beginMessage(uint8_t sequence, int length, bool isFirstChunk) {
    lastSequence_ = sequence;
    receiveLength_ = length;
    receiving_ = isFirstChunk;
    receivePosition_ = 0;
    restartAsked_ = false;
}

void FramedLink::askForRestartOnce() {
    if (restartAsked_)
        return;
    restartAsked_ = true;
    queueAcknowledgement(lastSequence_, Frame::kStatusRestart);
}

void FramedLink::deliverMessage(int length) {
    MessageSlot slot;
    std::copy(receiveBuffer_.begin(), receiveBuffer_.begin() + length, slot.bytes.begin());
    slot.length = uint8_t(length);
    try {
        std::lock_guard lock(receiveQueueLock_);
        receiveQueue_.push_back(slot);
        ++counters_.messagesReceived;
    } catch (const std::bad_alloc&) {
    }
}

void FramedLink::queueAcknowledgement(uint8_t sequence, uint16_t status) {
    outgoingFrames_.push_back(Frame::acknowledgement(sequence, status));
}

// The sequence number of an acknowledgement is not compared with the sender's: a logger's
// acknowledgement ends the wait whatever number it carries. "Complete" counts only once the last
// chunk of the message has gone out, though: before that no receiver can have put the message
// together, so the frame is a repeat of the previous message's acknowledgement (a duplicated
// frame) and must not end this message unsent or half sent.
//
// "Start again" makes a message still being cut start from its first chunk. For one whose last
// chunk has already gone out it means that the receiver gave this message up, and no
// acknowledgement will come: waiting out the time-out would only lose 3 s, so the message is
// handled as if its time had run out, sent again at once as a retry or, with none left, given
// up. That answer must name this message's number: one for another number is a late answer about
// an earlier message.
void FramedLink::handleAcknowledgement(const Frame& frame) {
    const uint16_t status = frame.status();
    if (status == Frame::kStatusRestart) {
        if (awaiting_ && !sending_ && frame.sequence() == sequence_)
            handleSendTimeout();
        else
            sendOffset_ = 0;
    } else if (status == Frame::kStatusComplete && lastChunkSent_) {
        sending_ = false;
        awaiting_ = false;
        sendOffset_ = 0;
        messageInFlight_ = false;
    }
}

// Only a message that is awaited times out: once its acknowledgement has come, a send timer that
// ran out in the same pass must not send the finished message again under a new number.
void FramedLink::sendOrWait() {
    if (sending_)
        queueNextChunk();
    else if (awaiting_ && hasRunOut(sendTimer_))
        handleSendTimeout();
}

void FramedLink::queueNextChunk() {
    if (!awaiting_)
        ++sequence_;
    awaiting_ = true;
    sendTimer_ = 0;
    const int chunkLength = std::min(Frame::kChunkSize, sendLength_ - sendOffset_);
    const Frame frame = Frame::data(sequence_, uint8_t(sendLength_), uint8_t(sendOffset_),
                                    sendBuffer_.data() + sendOffset_, chunkLength);
    sendOffset_ += chunkLength;
    // The empty message of the start-up has no chunk and puts nothing on the wire.
    if (sendOffset_ != 0)
        outgoingFrames_.push_back(frame);
    if (sendOffset_ == sendLength_) {
        sending_ = false;
        sendOffset_ = 0;
        lastChunkSent_ = true;
    }
}

void FramedLink::handleSendTimeout() {
    sendTimer_ = 0;
    if (!sendAgainIfRetriesLeft()) {
        qCInfo(lcLink).nospace() << "message " << sequence_ << " of " << sendLength_
                                 << " bytes (class " << Qt::hex << sendBuffer_[0] << ", code "
                                 << sendBuffer_[1] << ") given up after its retries";
        awaiting_ = false;
        messageInFlight_ = false;
        ++counters_.givenUp;
    }
}

bool FramedLink::sendAgainIfRetriesLeft() {
    if (retriesLeft_ == 0)
        return false;
    --retriesLeft_;
    ++counters_.resends;
    sending_ = true;
    sendOffset_ = 0;
    sendTimer_ = 0;
    return true;
}

void FramedLink::tick() {
    const uint32_t now = clock_.milliseconds();
    if (now == lastTick_)
        return;
    const uint32_t elapsed = now - lastTick_;
    if (awaiting_)
        addElapsed(sendTimer_, elapsed);
    if (receiving_)
        addElapsed(receiveTimer_, elapsed);
    lastTick_ = now;
}

void FramedLink::addElapsed(uint32_t& timer, uint32_t elapsed) {
    timer = elapsed > UINT32_MAX - timer ? UINT32_MAX : timer + elapsed;
}

bool FramedLink::takeOutgoingFrame(Frame& frame) {
    if (outgoingFrames_.empty())
        return false;
    frame = outgoingFrames_.front();
    outgoingFrames_.pop_front();
    ++counters_.framesOut;
    return true;
}

void FramedLink::putIncomingFrame(const Frame& frame) {
    incomingFrames_.push_back(frame);
    ++counters_.framesIn;
}

bool FramedLink::hasPendingWork() const {
    if (!outgoingFrames_.empty() || !incomingFrames_.empty() || sending_)
        return true;
    if ((awaiting_ && hasRunOut(sendTimer_)) || (receiving_ && hasRunOut(receiveTimer_)))
        return true;
    if (awaiting_)
        return false;
    std::lock_guard lock(sendQueueLock_);
    return !sendQueue_.empty();
}

std::optional<uint32_t> FramedLink::millisecondsUntilTimeout() const {
    std::optional<uint32_t> soonest;
    const auto consider = [&soonest](bool runs, uint32_t timer) {
        if (!runs)
            return;
        const uint32_t left = hasRunOut(timer) ? 0 : kTimeoutMilliseconds + 1 - timer;
        soonest = soonest ? std::min(*soonest, left) : left;
    };
    consider(awaiting_, sendTimer_);
    consider(receiving_, receiveTimer_);
    return soonest;
}
