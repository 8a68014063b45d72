#include "settings/conversations/IntervalConversation.h"

#include "protocol/DeviceConnection.h"
#include "protocol/messages/Requests.h"
#include "protocol/messages/Responses.h"

void IntervalConversation::open() {
    send(Requests::readLogInterval(kRetries));
}

bool IntervalConversation::handleMessage(const MessageBuffer& message) {
    if (const auto interval = Responses::logInterval(message)) {
        loggerInterval_ = interval->seconds;
        show(interval->seconds);
        phase_.loaded();
        changed();
    } else if (const auto confirmation = Responses::confirmation(message);
               confirmation && confirmation->confirmsWrite(WriteCode::kLogInterval)) {
        phase_.set();
        changed();
    }
    return true;
}

// Two rules keep the lists on intervals the logger takes: 24 hours clears minutes and seconds,
// and a change that leaves all three at 0 makes the seconds 1. Minutes and seconds chosen after
// 24 hours are left as chosen.
void IntervalConversation::choose(List list, int value) {
    switch (list) {
    case List::Hours:
        hours_ = value;
        break;
    case List::Minutes:
        minutes_ = value;
        break;
    case List::Seconds:
        seconds_ = value;
        break;
    }
    if (list == List::Hours && value == kMaxHours) {
        minutes_ = 0;
        seconds_ = 0;
    } else if (chosenInterval() == 0) {
        seconds_ = 1;
    }
    changed();
}

void IntervalConversation::set() {
    // The request writes an interval of 0 (lists with nothing chosen yet) as 1 second.
    send(Requests::setLogInterval(chosenInterval()));
    phase_.setting();
    changed();
}

bool IntervalConversation::set(uint32_t seconds) {
    if (seconds == 0 || seconds > kLongestInterval)
        return false;
    show(seconds);
    set();
    return true;
}

std::optional<int> IntervalConversation::selected(List list) const {
    switch (list) {
    case List::Hours:
        return hours_;
    case List::Minutes:
        return minutes_;
    case List::Seconds:
        return seconds_;
    }
    return std::nullopt;
}

// A list without a selection has no text and counts as 0.
int IntervalConversation::shown(List list) const {
    return selected(list).value_or(0);
}

uint32_t IntervalConversation::chosenInterval() const {
    return uint32_t(shown(List::Hours)) * 3600 + uint32_t(shown(List::Minutes)) * 60 +
           uint32_t(shown(List::Seconds));
}

bool IntervalConversation::canSet() const {
    return !connection().isLogging();
}

// An interval beyond the hour list (more than 24 hours) selects no hour rather than the hour
// count cut to a byte, which would show 256 hours as 0.
void IntervalConversation::show(uint32_t seconds) {
    const uint32_t hours = seconds / 3600;
    hours_ = hours <= uint32_t(kMaxHours) ? std::optional<int>(int(hours)) : std::nullopt;
    minutes_ = int(seconds / 60 % 60);
    seconds_ = int(seconds % 60);
}

std::optional<uint32_t> IntervalConversation::parseInterval(const QString& text) {
    if (text.isEmpty())
        return std::nullopt;
    uint32_t seconds = 0;
    for (QChar c : text) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
        seconds = seconds * 10 + uint32_t(c.unicode() - u'0');
        if (seconds > kLongestInterval)
            return std::nullopt;
    }
    if (seconds == 0)
        return std::nullopt;
    return seconds;
}
