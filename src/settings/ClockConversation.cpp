#include "ClockConversation.h"

#include "DeviceTimeText.h"
#include "protocol/DeviceConnection.h"
#include "protocol/Requests.h"
#include "protocol/Responses.h"

#include <QDateTime>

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
        // Only this confirmation ends a pending set; any other leaves the resends going.
        if (confirmation->code == kClockConfirmed) {
            syncPending_ = false;
            state_ = State::Synced;
            changed();
        }
        return true;
    }
    const auto status = Responses::status(message, connection().protocolKind());
    if (status && status->layoutKnown) {
        deviceTime_ = status->clock;
        if (!syncPending_)
            state_ = State::Loaded;
        changed();
    }
    return true;
}

void ClockConversation::tick() {
    if (syncPending_ && ticksSinceSend_++ >= kTicksBeforeResend)
        sync();
    else
        changed(); // the local time moves on
}

void ClockConversation::sync() {
    send(Requests::setClock(localTime()));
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
    case State::Synced:
        return kSynced.get(lang);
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
    const QDateTime now = QDateTime::currentDateTime();
    const QDate date = now.date();
    const QTime time = now.time();
    return {uint16_t(date.year()), uint8_t(date.month()),  uint8_t(date.day()),
            uint8_t(time.hour()),  uint8_t(time.minute()), uint8_t(time.second())};
}
