/*
 * Carries a set of the logger's clock through sending, confirmation and read-back. sync() starts a
 * set, tick() repeats it while syncPending_ holds, and handleMessage() ends the repeats on the
 * confirmation. The state is then ReadingBack, so the next status clock is judged instead of only
 * displayed, which leads to Synced, another set or StillOff.
 */
#include "settings/conversations/ClockConversation.h"

#include "protocol/DeviceConnection.h"
#include "protocol/messages/Requests.h"
#include "protocol/messages/Responses.h"
#include "settings/DeviceClockOffset.h"
#include "settings/DeviceTimeText.h"

#include <QDateTime>
#include <cstdlib>

ClockConversation::ClockConversation(RequestSink& requests, DeviceConnection& connection,
                                     LocalClock localClock)
    : SettingsConversation(requests, connection), localClock_(std::move(localClock)) {}

void ClockConversation::open() {
    syncPending_ = false;
    ticksSinceSend_ = 0;
    send(Requests::readStatus(kStatusRetries));
}

bool ClockConversation::handleMessage(const MessageBuffer& message) {
    if (const auto confirmation = Responses::confirmation(message)) {
        // Only this confirmation ends a pending set; any other leaves the resends going. One
        // that comes after the clock was read back is a late set: it is read back again.
        if (confirmation->code == kClockConfirmed && setSent_) {
            syncPending_ = false;
            state_ = State::ReadingBack;
            changed();
        }
        return true;
    }
    const auto status = Responses::status(message, connection().protocolKind());
    // A status whose layout is unknown leaves the last clock and offset as they were.
    if (status && status->layoutKnown) {
        takeStatusClock(status->clock);
        changed();
    }
    return true;
}

void ClockConversation::takeStatusClock(const DeviceDateTime& clock) {
    deviceTime_ = clock;
    deviceOffset_ = DeviceClockOffset::seconds(clock, localTime());
    // A status changes neither Syncing while a set is pending nor StillOff, whereas Synced gives
    // way to Loaded at the next one.
    if (state_ == State::ReadingBack)
        judgeReadBack();
    else if (!syncPending_ && state_ != State::StillOff)
        state_ = State::Loaded;
}

void ClockConversation::judgeReadBack() {
    // An offset of -2 or 2 passes, 3 does not. A clock that yields no offset counts as off.
    if (deviceOffset_ && std::abs(*deviceOffset_) <= kToleranceSeconds) {
        state_ = State::Synced;
    } else if (setsAfterReadBack_ < kMaxSetsAfterReadBack) {
        // Counts only sets caused by a read-back, not the resends from tick(): after sync() three
        // are allowed, and the fourth reading too far off gives up.
        ++setsAfterReadBack_;
        sendSet();
    } else {
        state_ = State::StillOff;
    }
}

void ClockConversation::tick() {
    // The count is compared before it is raised: after a send four ticks compare 0 to 3 and pass,
    // the fifth compares 4 and sends, which zeroes it.
    if (syncPending_ && ticksSinceSend_++ >= kTicksBeforeResend)
        sendSet();
    else
        changed(); // the local time moves on
}

void ClockConversation::sync() {
    setsAfterReadBack_ = 0;
    sendSet();
}

// Built at each attempt, so that every set carries the local time of its own sending.
void ClockConversation::sendSet() {
    send(Requests::setClock(localTime()));
    setSent_ = true;
    state_ = State::Syncing;
    syncPending_ = true;
    ticksSinceSend_ = 0;
    changed();
}

bool ClockConversation::canSync() const {
    return !connection().isLogging();
}

QString ClockConversation::statusText(int lang) const {
    switch (state_) {
    case State::Opening:
        return kOpening.get(lang);
    case State::Loaded:
        return text(Text::LoadedSuccessfully, lang);
    case State::Syncing:
        return kSetting.get(lang);
    case State::ReadingBack:
        return kReadingBack.get(lang);
    case State::Synced:
        return kSynced.get(lang);
    case State::StillOff:
        // Later statuses keep updating the offset in this state, so the text follows it.
        return kStillOff.get(lang).arg(DeviceClockOffset::text(deviceOffset_, lang));
    }
    return {};
}

QString ClockConversation::deviceTimeText(int lang) const {
    return deviceTime_ ? dateTimeText(*deviceTime_) : kGettingTime.get(lang);
}

QString ClockConversation::dateTimeText(const DeviceDateTime& time) {
    return DeviceTimeText::of(time);
}

DeviceDateTime ClockConversation::systemLocalTime() {
    // Read once, so that date and time belong to the same instant even around midnight.
    const QDateTime now = QDateTime::currentDateTime();
    const QDate date = now.date();
    const QTime time = now.time();
    return {uint16_t(date.year()), uint8_t(date.month()),  uint8_t(date.day()),
            uint8_t(time.hour()),  uint8_t(time.minute()), uint8_t(time.second())};
}
