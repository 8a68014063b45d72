#pragma once

#include "link/framing/MessageBuffer.h"

#include <QEvent>
#include <atomic>
#include <memory>
#include <optional>

// Message 1124 of the device link, in two forms:
// - the link worker's announcement: at least one complete message waits in the receive queue,
//   and the receiver takes one;
// - a device dialog's forward to the main window: a copy of the 100 bytes that the dialog has
//   taken. The event owns the copy, so it stays valid when the dialog
//   closes before the main window has handled it, and goes with the event.
class LinkMessageEvent : public QEvent {
public:
    static constexpr QEvent::Type kType = QEvent::Type(1124);

    // An announcement. `inFlight`, when given, counts the announcements not yet handled: it is
    // raised here and lowered when the event is gone, delivered or discarded.
    explicit LinkMessageEvent(std::shared_ptr<std::atomic<int>> inFlight = nullptr);
    // A forwarded copy of a message.
    explicit LinkMessageEvent(const MessageBuffer& message);
    ~LinkMessageEvent() override;
    LinkMessageEvent(const LinkMessageEvent&) = delete;
    LinkMessageEvent& operator=(const LinkMessageEvent&) = delete;

    bool isForwarded() const { return forwarded_.has_value(); }
    // The forwarded bytes; 100 zeros for an announcement.
    const MessageBuffer& message() const;

private:
    std::optional<MessageBuffer> forwarded_;
    std::shared_ptr<std::atomic<int>> inFlight_;
};
