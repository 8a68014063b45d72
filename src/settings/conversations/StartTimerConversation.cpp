#include "settings/conversations/StartTimerConversation.h"

#include "protocol/messages/Requests.h"
#include "protocol/messages/Responses.h"

#include <algorithm>

QDateTime StartTimerConversation::latest() {
    return QDateTime(QDate(2099, 12, 31), QTime(23, 59, 59));
}

void StartTimerConversation::open() {
    passwordAnswered_ = false;
    send(Requests::readStatus());
}

bool StartTimerConversation::handleMessage(const MessageBuffer& message) {
    if (message[0] != MessageClass::kResponse)
        return true;
    switch (message[1]) {
    case ResponseCode::kStatus:
        if (!passwordAnswered_)
            send(Requests::readPassword());
        break;
    case ResponseCode::kPassword:
        // Only that it came counts: the value is neither shown nor kept.
        passwordAnswered_ = true;
        break;
    case ResponseCode::kTimedStart:
        if (readingBack_) {
            if (const auto timedStart = Responses::timedStart(message)) {
                readBack_ = timedStart;
                readingBack_ = false;
            }
        }
        break;
    default:
        return true;
    }
    changed();
    return true;
}

DeviceDateTime StartTimerConversation::deviceDateTime(const QDate& date, const QTime& time) {
    DeviceDateTime at;
    at.year = uint16_t(std::clamp(date.year(), 0, 2099));
    at.month = uint8_t(date.month());
    at.day = uint8_t(date.day());
    at.hour = uint8_t(time.hour());
    at.minute = uint8_t(time.minute());
    at.second = uint8_t(time.second());
    return at;
}

void StartTimerConversation::arm(const QDate& date, const QTime& time) {
    send(Requests::setTimedStart(deviceDateTime(date, time)));
}

void StartTimerConversation::readBack() {
    readBack_.reset();
    readingBack_ = true;
    send(Requests::readTimedStart());
}
