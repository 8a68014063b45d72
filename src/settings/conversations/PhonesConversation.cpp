#include "settings/conversations/PhonesConversation.h"

#include "protocol/messages/Requests.h"
#include "protocol/messages/Responses.h"

#include <algorithm>

void PhonesConversation::open() {
    loaded_ = false;
    writing_ = false;
    changed_.fill(false);
    status_ = Status::Loading;
    send(Requests::readPhoneNumbers(PhoneSegment::Numbers1And2, kOpeningRetries));
}

// Every message goes on to the main window. The numbers are read again only while nothing is
// being written, so that what the edits show after saving is what the logger holds after the
// writes, never an older read that crossed them.
bool PhonesConversation::handleMessage(const MessageBuffer& message) {
    if (const auto numbers = Responses::phoneNumbers(message)) {
        if (!loaded_ && !writing_)
            takeSegment(*numbers);
    } else if (Responses::status(message, -1)) {
        if (writing_)
            writeLowestChanged();
        else if (!loaded_)
            send(Requests::readPhoneNumbers(PhoneSegment::Numbers1And2, kRetries));
    } else if (const auto confirmation = Responses::confirmation(message)) {
        if (confirmation->confirmsWrite(WriteCode::kPhoneNumbers))
            takeConfirmation(confirmation->segment);
    }
    return true;
}

void PhonesConversation::takeSegment(const PhoneNumbers& numbers) {
    const int first = PhoneNumber::firstNumberOf(numbers.segment);
    loadedNumbers_[index(first)] = numbers.first;
    if (numbers.segment != PhoneSegment::Number5) {
        loadedNumbers_[index(first + 1)] = numbers.second;
        send(Requests::readPhoneNumbers(PhoneSegment(int(numbers.segment) + 1), kRetries));
        return;
    }
    loaded_ = true;
    edited_ = loadedNumbers_;
    status_ = Status::Loaded;
    changed();
}

// A confirmation of a segment that is not waiting for one (a repeated one) changes nothing: the
// segment after it went out with the first.
void PhonesConversation::takeConfirmation(uint8_t segment) {
    if (!writing_ || segment >= kSegments || !changed_[segment])
        return;
    changed_[segment] = false;
    if (std::find(changed_.begin(), changed_.end(), true) != changed_.end()) {
        writeLowestChanged();
        return;
    }
    writing_ = false;
    status_ = Status::Saved;
    changed();
}

void PhonesConversation::writeLowestChanged() {
    const auto lowest = std::find(changed_.begin(), changed_.end(), true);
    if (lowest == changed_.end())
        return;
    // save() has checked every number wanted.
    if (const auto request =
            Requests::writePhoneNumbers(PhoneSegment(lowest - changed_.begin()), wanted_))
        send(*request);
}

void PhonesConversation::setEdited(int number, const QString& digits) {
    if (number >= 1 && number <= PhoneNumber::kCount)
        edited_[index(number)] = digits;
}

PhonesConversation::SaveResult PhonesConversation::save() {
    if (!canEdit())
        return SaveResult::NotLoaded;
    for (int number = 1; number <= PhoneNumber::kCount; ++number) {
        if (!PhoneNumber::toWire(edited(number))) {
            invalidNumber_ = number;
            return SaveResult::Invalid;
        }
    }
    for (int number = 1; number <= PhoneNumber::kCount; ++number) {
        if (edited(number) != loaded(number))
            changed_[size_t(PhoneNumber::segmentOf(number))] = true;
    }
    if (std::find(changed_.begin(), changed_.end(), true) == changed_.end())
        return SaveResult::Unchanged;
    wanted_ = edited_;
    writing_ = true;
    loaded_ = false;
    status_ = Status::Saving;
    writeLowestChanged();
    changed();
    return SaveResult::Started;
}

QString PhonesConversation::statusText(int lang) const {
    switch (status_) {
    case Status::Loading:
        return kLoading.get(lang);
    case Status::Loaded:
        return kLoadedSuccessfully.get(lang);
    case Status::Saving:
        return kSaving.get(lang);
    case Status::Saved:
        return kSavedSuccessfully.get(lang);
    }
    return {};
}

QString PhonesConversation::numberLabel(int number, int lang) {
    return kNumberLabel.get(lang) + QString::number(number);
}

QString PhonesConversation::invalidNumberText(int number, const QString& digits, int lang) {
    return kInvalidNumber.get(lang).arg(number).arg(digits);
}
