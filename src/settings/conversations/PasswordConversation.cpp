#include "settings/conversations/PasswordConversation.h"

#include "protocol/messages/Requests.h"
#include "protocol/messages/Responses.h"
#include "settings/PasswordEntry.h"

void PasswordConversation::open() {
    send(Requests::readPassword(kRetries));
}

bool PasswordConversation::handleMessage(const MessageBuffer& message) {
    if (const auto password = Responses::password(message)) {
        // Every answer is taken: the logger's word is the latest.
        password_ = password->value;
        phase_.loaded();
        changed();
    } else if (const auto confirmation = Responses::confirmation(message);
               confirmation && confirmation->confirmsWrite(WriteCode::kPassword)) {
        // The old-password check of a later change uses the new one without reading again.
        if (sent_)
            password_ = std::exchange(sent_, std::nullopt);
        ++confirmedChanges_;
        phase_.set();
        changed();
    }
    return message[0] == MessageClass::kResponse;
}

PasswordConversation::Outcome PasswordConversation::set(QStringView oldPassword,
                                                        QStringView newPassword,
                                                        QStringView confirmation) {
    const std::optional<uint16_t> old = PasswordEntry::fourDigits(oldPassword);
    if (!password_ || !old || *old != *password_)
        return Outcome::InvalidOld;
    const std::optional<uint16_t> wanted = PasswordEntry::fourDigits(newPassword);
    const std::optional<uint16_t> again = PasswordEntry::fourDigits(confirmation);
    if (!wanted || !again)
        return Outcome::OutOfRange;
    if (*wanted != *again)
        return Outcome::Mismatch;
    // Four digits are never above 9999, so the request is always built.
    if (const std::optional<Request> request = Requests::setPassword(*wanted)) {
        send(*request);
        sent_ = *wanted;
        phase_.setting();
        changed();
    }
    return Outcome::Sent;
}

QString PasswordConversation::refusalText(Outcome outcome, int lang) {
    switch (outcome) {
    case Outcome::InvalidOld:
        return kInvalidOld.get(lang);
    case Outcome::OutOfRange:
        return kOutOfRange.get(lang);
    case Outcome::Mismatch:
        return kMismatch.get(lang);
    case Outcome::Sent:
        break;
    }
    return {};
}

QString PasswordConversation::refusalCaption(int lang) {
    return kCaption.get(lang) + text(Text::Errors, lang);
}
