// Feeds arbitrary 100-byte messages (the input cut or zero-padded) to every response decoder and
// the dispatcher under each protocol kind, and checks that what comes out stays within its
// limits and that settings read back are built into the same request bytes.
#include "protocol/messages/Requests.h"
#include "protocol/messages/Responses.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <span>

namespace {

void check(bool condition) {
    if (!condition)
        std::abort();
}

bool allDigits(const QString& text) {
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// The request built from values the logger sent carries the same bytes from byte 2 on.
void checkSameFields(const Request& request, const MessageBuffer& message, size_t count) {
    check(request.length >= 2 + count);
    check(std::equal(message.begin() + 2, message.begin() + 2 + long(count),
                     request.bytes.begin() + 2));
}

void checkAlarmLimits(const MessageBuffer& message, int kind) {
    const auto limits = Responses::alarmLimits(message, kind);
    if (!limits)
        return;
    if (const auto* kind1 = std::get_if<AlarmLimitsKind1>(&limits->layout))
        checkSameFields(Requests::setAlarmLimits(*kind1), message, 16);
    else if (const auto* kind2 = std::get_if<AlarmLimitsKind2>(&limits->layout))
        checkSameFields(Requests::setAlarmLimits(*kind2), message, 20);
    else
        check(kind != 1 && kind != 2);
}

void checkStatus(const MessageBuffer& message, int kind) {
    const auto status = Responses::status(message, kind);
    if (!status)
        return;
    check(status->layoutKnown == (kind == 1 || kind == 2));
    check(status->channelsInLayout >= 0 && status->channelsInLayout <= 4);
    check(status->batteryTens <= 15);
    for (int k = -1; k <= 5; ++k) {
        status->upperAlarm(k);
        status->lowerAlarm(k);
    }
    for (size_t k = size_t(status->channelsInLayout); k < status->channels.size(); ++k)
        check(!status->channels[k].hasValue);
    if (!status->layoutKnown)
        check(!status->hasError() && !status->logging && !status->memoryFull());
}

void checkTexts(const MessageBuffer& message) {
    if (const auto id = Responses::identification(message))
        check(id->modelName.size() <= 14);
    if (const auto serial = Responses::serialNumber(message))
        check(serial->text.size() <= 16);
    if (const auto file = Responses::liveFile(message))
        check(file->name.size() <= LiveFile::kMaxNameUnits &&
              (file->hasFile() || file->name.isEmpty()));
    if (const auto numbers = Responses::phoneNumbers(message)) {
        check(numbers->first.size() <= 15 && allDigits(numbers->first));
        check(numbers->second.size() <= 15 && allDigits(numbers->second));
        check(numbers->segment != PhoneSegment::Number5 || numbers->second.isEmpty());
    }
    if (const auto segment = Responses::nameSegment(message)) {
        DeviceName name;
        name.setSegment(segment->segment, segment->bytes);
        check(name.text().size() <= DeviceName::kMaxCharacters);
        check(std::ranges::equal(name.segment(segment->segment), segment->bytes));
    }
}

void checkDataBlock(const MessageBuffer& message) {
    const auto block = Responses::dataBlock(message);
    if (!block)
        return;
    check(block->count >= 1 && block->count <= DataBlock::kMaxBytes &&
          block->bytes().size() == block->count);
    check(std::equal(block->bytes().begin(), block->bytes().end(), message.begin() + 7));
    const Request confirmation = Requests::confirmDataBlock(block->offset, block->count);
    check(confirmation.length == 8);
    check(std::equal(message.begin() + 2, message.begin() + 6, confirmation.bytes.begin() + 3));
}

void checkRest(const MessageBuffer& message) {
    if (const auto start = Responses::timedStart(message))
        check(start->at.year < 0x8000);
    if (const auto kind = Responses::protocolKind(message))
        check(kind->kind >= 0 && kind->kind <= 0xFFFF);
    Responses::logInterval(message);
    Responses::password(message);
    Responses::freeCapacity(message);
    Responses::loggingEnded(message);
    Responses::confirmation(message);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const MessageBuffer message = Responses::toBuffer(std::span<const uint8_t>(data, size));
    for (int kind : {-1, 1, 2, 512}) {
        const DecodedMessage decoded = Responses::decode(message, kind);
        check(!decoded.valueless_by_exception());
        checkAlarmLimits(message, kind);
        checkStatus(message, kind);
    }
    checkTexts(message);
    checkDataBlock(message);
    checkRest(message);
    return 0;
}
