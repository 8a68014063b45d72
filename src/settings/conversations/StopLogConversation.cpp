#include "settings/conversations/StopLogConversation.h"

#include "protocol/DeviceConnection.h"
#include "protocol/messages/Requests.h"
#include "protocol/messages/Responses.h"
#include "settings/PasswordEntry.h"

void StopLogConversation::open() {
    passwordRead_ = false;
    password_ = kNoPassword;
    stopSent_ = false;
    stopConfirmed_ = false;
    send(Requests::readStatus(kRetries));
}

bool StopLogConversation::handleMessage(const MessageBuffer& message) {
    if (const auto password = Responses::password(message)) {
        // The first answer is the one taken: the box may already hold what the user typed.
        if (!passwordRead_) {
            passwordRead_ = true;
            password_ = password->value;
            changed();
        }
        return true;
    }
    const auto status = Responses::status(message, connection().protocolKind());
    if (!status)
        return true;
    if (!passwordRead_)
        send(Requests::readPassword(kRetries));
    if (stopSent_ && status->layoutKnown && !status->logging && !stopConfirmed_) {
        stopConfirmed_ = true;
        changed();
    }
    return true;
}

bool StopLogConversation::canStop() const {
    return connection().isLogging();
}

bool StopLogConversation::isPasswordRight(QStringView typed) const {
    const std::optional<uint16_t> entered = PasswordEntry::value(typed);
    return entered && *entered == password_;
}

bool StopLogConversation::stop(QStringView typed) {
    if (!isPasswordRight(typed) || !canStop())
        return false;
    send(Requests::stopLogging());
    stopSent_ = true;
    // Not needed any more: the logger is told to stop.
    password_ = kNoPassword;
    return true;
}
