#pragma once

#include "link/framing/Clock.h"
#include "link/framing/Frame.h"
#include "link/framing/MessageBuffer.h"

#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <span>

// The framed, acknowledged message link between the program and a logger.
//
// Messages of 1 to 100 bytes are cut into chunks of up to 12 bytes, each sent in one 16-byte
// frame; the receiving side puts the chunks together and answers with an acknowledgement
// frame. A message whose acknowledgement does not come within 3000 ms is sent again, as often as
// its retry count allows, and then dropped without a report.
//
// Threads: sendMessage(), takeMessage() and hasMessage() may be called from any thread (the
// windows). Everything else belongs to the one thread that drives the link (the link worker):
// per pump iteration it moves frames between the frame queues and the HID reports, then calls
// step() and tick().
//
// The same class serves both ends of the wire: the program's link and the simulated logger's.
class FramedLink {
public:
    static constexpr int kMaxMessageLength = int(kMessageCapacity);
    static constexpr int kMaxRetries = 255;
    // A timer has run out when it holds more than this many milliseconds.
    static constexpr uint32_t kTimeoutMilliseconds = 3000;

    // How the sender starts. The program's link starts as if it had taken an empty message
    // with no retries: the first message then waits for that one's time-out and goes out as
    // sequence number 2. A logger answers from the start.
    enum class StartUp { WithEmptyMessage, Ready };

    explicit FramedLink(const Clock& clock, StartUp startUp = StartUp::WithEmptyMessage);
    FramedLink(const FramedLink&) = delete;
    FramedLink& operator=(const FramedLink&) = delete;

    // Queues a message for sending. False, and nothing queued, when the length is not 1 to 100
    // or the retry count not 0 to 255. A message that cannot be stored for want of memory is
    // dropped and the result is still true: like a message whose retries ran out, nobody hears
    // of it.
    bool sendMessage(const uint8_t* bytes, int length, int retries);
    bool sendMessage(std::span<const uint8_t> message, int retries);

    // Takes the oldest received message into a 100-byte buffer: the message in its first bytes,
    // zeros after it. False when none is waiting. `length` (if given) gets the message length.
    bool takeMessage(uint8_t* buffer, int* length = nullptr);
    bool takeMessage(MessageBuffer& buffer, int* length = nullptr);
    bool hasMessage() const;
    // A message of sendMessage() is still on its way: queued, being sent or awaiting its
    // acknowledgement (until it is acknowledged or given up). Any thread.
    bool hasMessageInFlight() const;

    // Called, outside the queue lock, after each message that sendMessage() queued; lets a
    // waiting link worker wake up. Set it before other threads use the link.
    void setMessageQueuedNotifier(std::function<void()> notifier);

    // Empties the frame and message queues and starts sender and receiver afresh; only the
    // sequence numbers go on.
    void start();
    // Frees the messages of both message queues.
    void stop();
    // Empties both frame queues.
    void flushFrames();

    // One pass of the link: take a new message, handle one incoming frame, send a chunk or wait.
    void step();
    // Reads the clock and advances the running timers by the time since the last tick.
    void tick();

    // The frame queues between the link and the HID pump.
    bool takeOutgoingFrame(Frame& frame);
    void putIncomingFrame(const Frame& frame);
    bool hasOutgoingFrame() const { return !outgoingFrames_.empty(); }

    // For a link worker that sleeps while nothing happens: whether the next step() has work
    // without any new frame or message arriving, and how many milliseconds after the last
    // tick() a timer that now runs will have run out (none while no timer runs).
    bool hasPendingWork() const;
    std::optional<uint32_t> millisecondsUntilTimeout() const;

    // The sender's state: a message is being cut into frames, or awaits its acknowledgement.
    uint8_t sequenceNumber() const { return sequence_; }
    bool isSending() const { return sending_; }
    bool isAwaiting() const { return awaiting_; }

    // What the link has done since it was made, for figures of a long run; start() keeps them.
    // The driving thread's alone.
    struct Counters {
        uint64_t messagesSent = 0;     // taken from the send queue to be sent
        uint64_t resends = 0;          // sent again after a time-out or a "start again"
        uint64_t givenUp = 0;          // dropped after their last retry
        uint64_t messagesReceived = 0; // put together and handed to the receive queue
        uint64_t framesOut = 0;        // data and acknowledgement frames handed to the wire
        uint64_t framesIn = 0;         // frames taken from the wire
    };
    const Counters& counters() const { return counters_; }

private:
    struct MessageSlot {
        MessageBuffer bytes{};
        uint8_t length = 0;
        uint8_t retries = 0;
    };

    void resetSender();
    void resetReceiver();
    void takeNewMessage();
    void handleIncomingFrame();
    void handleDataFrame(const Frame& frame);
    void beginMessage(uint8_t sequence, int length, bool isFirstChunk);
    void askForRestartOnce();
    void handleAcknowledgement(const Frame& frame);
    void deliverMessage(int length);
    void queueAcknowledgement(uint8_t sequence, uint16_t status);
    void sendOrWait();
    void queueNextChunk();
    void handleSendTimeout();
    bool sendAgainIfRetriesLeft();
    static void addElapsed(uint32_t& timer, uint32_t elapsed);
    static bool hasRunOut(uint32_t timer) { return timer > kTimeoutMilliseconds; }

    const Clock& clock_;
    const StartUp startUp_;
    std::function<void()> messageQueued_;

    mutable std::mutex sendQueueLock_;
    std::deque<MessageSlot> sendQueue_;
    mutable std::mutex receiveQueueLock_;
    std::deque<MessageSlot> receiveQueue_;

    std::deque<Frame> outgoingFrames_;
    std::deque<Frame> incomingFrames_;

    // Sender.
    MessageBuffer sendBuffer_{};
    int sendLength_ = 0;
    int sendOffset_ = 0;
    uint8_t retriesLeft_ = 0;
    uint8_t sequence_ = 0;
    bool sending_ = false;
    bool awaiting_ = false;
    bool lastChunkSent_ = false;
    // Set under the send queue's lock as a message leaves it, so that hasMessageInFlight() sees
    // it either in the queue or here.
    std::atomic<bool> messageInFlight_ = false;
    uint32_t sendTimer_ = 0;

    // Receiver.
    MessageBuffer receiveBuffer_{};
    int receivePosition_ = 0;
    int receiveLength_ = 0; // as the message's first chunk announced it
    uint8_t lastSequence_ = 0;
    bool receiving_ = false;
    // "Start again" has been asked for the message of the last sequence number.
    bool restartAsked_ = false;
    uint32_t receiveTimer_ = 0;

    uint32_t lastTick_ = 0;
    Counters counters_;
};
