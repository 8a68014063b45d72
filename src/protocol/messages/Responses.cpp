#include "protocol/messages/Responses.h"

#include "protocol/messages/LittleEndian.h"

#include <algorithm>

namespace {

bool isResponse(const MessageBuffer& message, uint8_t code) {
    return message[0] == MessageClass::kResponse && message[1] == code;
}

const uint8_t* at(const MessageBuffer& message, size_t position) {
    return message.data() + position;
}

// 8-bit characters from position on, up to a zero byte or the end of the field.
QString latin1Field(const MessageBuffer& message, size_t position, size_t fieldBytes) {
    const uint8_t* first = at(message, position);
    const uint8_t* end = std::find(first, first + fieldBytes, uint8_t(0));
    return QString::fromLatin1(reinterpret_cast<const char*>(first), end - first);
}

DeviceDateTime dateTimeAt(const MessageBuffer& message, size_t position) {
    DeviceDateTime result;
    result.year = LittleEndian::readU16(at(message, position));
    result.month = message[position + 2];
    result.day = message[position + 3];
    result.hour = message[position + 4];
    result.minute = message[position + 5];
    result.second = message[position + 6];
    return result;
}

// Bits 0 to 3 of the byte: battery level; bits 4 to 7: logging.
void takeBatteryAndLogging(DeviceStatus& status, uint8_t byte) {
    status.batteryTens = byte & 0x0F;
    status.logging = (byte & 0xF0) != 0;
}

// Kind 1 channel word: bits 0 to 13 value × 10 + 10000, bit 14 no value, bit 15 unit flag.
ChannelReading kind1Channel(uint16_t word) {
    constexpr uint16_t kNoValue = 0x4000;
    constexpr uint16_t kUnitFlag = 0x8000;
    constexpr int kValueOffset = 10000;
    ChannelReading reading;
    reading.unit = (word & kUnitFlag) ? 1 : 0;
    reading.hasValue = (word & kNoValue) == 0;
    if (reading.hasValue)
        reading.tenths = int16_t(int(word & 0x3FFF) - kValueOffset);
    return reading;
}

void decodeStatusKind1(const MessageBuffer& message, DeviceStatus& status) {
    status.channelsInLayout = 2;
    for (size_t k = 0; k < 2; ++k)
        status.channels[k] = kind1Channel(LittleEndian::readU16(at(message, 2 + 2 * k)));
    status.clock = dateTimeAt(message, 6);
    status.alarmBits = message[13];
    takeBatteryAndLogging(status, message[14]);
}

void decodeStatusKind2(const MessageBuffer& message, DeviceStatus& status) {
    status.channelsInLayout = 4;
    const uint8_t present = message[24];
    for (size_t k = 0; k < 4; ++k) {
        ChannelReading& reading = status.channels[k];
        reading.hasValue = (present >> k & 1) != 0;
        if (reading.hasValue)
            reading.tenths = LittleEndian::readI16(at(message, 2 + 3 * k));
        reading.unit = message[4 + 3 * k];
    }
    status.clock = dateTimeAt(message, 14);
    status.alarmBits = LittleEndian::readU16(at(message, 21));
    takeBatteryAndLogging(status, message[23]);
}

AlarmLimitsKind1 alarmLimitsKind1(const MessageBuffer& message) {
    AlarmLimitsKind1 limits;
    for (size_t i = 0; i < limits.values.size(); ++i)
        limits.values[i] = LittleEndian::readI16(at(message, 2 + 2 * i));
    return limits;
}

AlarmLimitsKind2 alarmLimitsKind2(const MessageBuffer& message) {
    AlarmLimitsKind2 limits;
    for (size_t k = 0; k < limits.channels.size(); ++k) {
        const uint8_t* record = at(message, 2 + 5 * k);
        limits.channels[k] = {LittleEndian::readI16(record), LittleEndian::readI16(record + 2),
                              record[4]};
    }
    return limits;
}

template <typename T> DecodedMessage orUnknown(const std::optional<T>& decoded) {
    if (decoded)
        return *decoded;
    return UnknownMessage{};
}

DecodedMessage decodeResponse(const MessageBuffer& message, int protocolKind) {
    switch (message[1]) {
    case ResponseCode::kIdentification:
        return orUnknown(Responses::identification(message));
    case ResponseCode::kLogInterval:
        return orUnknown(Responses::logInterval(message));
    case ResponseCode::kAlarmLimits:
        return orUnknown(Responses::alarmLimits(message, protocolKind));
    case ResponseCode::kPassword:
        return orUnknown(Responses::password(message));
    case ResponseCode::kLiveFile:
        return orUnknown(Responses::liveFile(message));
    case ResponseCode::kNameSegment:
        return orUnknown(Responses::nameSegment(message));
    case ResponseCode::kStatus:
        return orUnknown(Responses::status(message, protocolKind));
    case ResponseCode::kFreeCapacity:
        return orUnknown(Responses::freeCapacity(message));
    case ResponseCode::kDataBlock:
        return orUnknown(Responses::dataBlock(message));
    case ResponseCode::kLoggingEnded:
        return orUnknown(Responses::loggingEnded(message));
    case ResponseCode::kSerialNumber:
        return orUnknown(Responses::serialNumber(message));
    case ResponseCode::kTimedStart:
        return orUnknown(Responses::timedStart(message));
    case ResponseCode::kPhoneNumbers:
        return orUnknown(Responses::phoneNumbers(message));
    case ResponseCode::kProtocolKind:
        return orUnknown(Responses::protocolKind(message));
    default:
        return UnknownMessage{};
    }
}

} // namespace

std::optional<Identification> Responses::identification(const MessageBuffer& message) {
    // The field holds 15 bytes; the client keeps at most 14 characters of it.
    constexpr size_t kFieldBytes = 15;
    constexpr qsizetype kKeptCharacters = 14;
    if (!isResponse(message, ResponseCode::kIdentification))
        return std::nullopt;
    return Identification{latin1Field(message, 2, kFieldBytes).left(kKeptCharacters)};
}

std::optional<LogInterval> Responses::logInterval(const MessageBuffer& message) {
    if (!isResponse(message, ResponseCode::kLogInterval))
        return std::nullopt;
    return LogInterval{LittleEndian::readU32(at(message, 2))};
}

std::optional<AlarmLimits> Responses::alarmLimits(const MessageBuffer& message, int protocolKind) {
    if (!isResponse(message, ResponseCode::kAlarmLimits))
        return std::nullopt;
    AlarmLimits limits;
    limits.protocolKind = protocolKind;
    if (protocolKind == 1)
        limits.layout = alarmLimitsKind1(message);
    else if (protocolKind == 2)
        limits.layout = alarmLimitsKind2(message);
    return limits;
}

std::optional<Password> Responses::password(const MessageBuffer& message) {
    if (!isResponse(message, ResponseCode::kPassword))
        return std::nullopt;
    return Password{LittleEndian::readU16(at(message, 2))};
}

std::optional<LiveFile> Responses::liveFile(const MessageBuffer& message) {
    if (!isResponse(message, ResponseCode::kLiveFile))
        return std::nullopt;
    LiveFile file;
    file.announcedBytes = message[2];
    if (!file.hasFile())
        return file;
    // The length byte comes from the logger: below 8 there is no name before the extension, and
    // more than 29 units would not fit the client's name buffer. Only what fits is taken, which
    // also keeps the copy inside the message (byte 3 + 58 at most).
    const int nameBytes = int(file.announcedBytes) - LiveFile::kExtensionBytes;
    constexpr int kMaxNameBytes = 2 * int(LiveFile::kMaxNameUnits);
    file.nameFits = nameBytes >= 0 && nameBytes <= kMaxNameBytes;
    const int taken = std::clamp(nameBytes, 0, kMaxNameBytes);
    // Byte by byte into a zeroed buffer, as the logger's name arrives: an odd count leaves the
    // last unit with its low byte only.
    for (int i = 0; i < taken; i += 2) {
        const uint8_t low = message[size_t(3 + i)];
        const uint8_t high = i + 1 < taken ? message[size_t(4 + i)] : 0;
        const char16_t unit = char16_t(low | high << 8);
        if (unit == 0)
            break;
        file.name.append(QChar(unit));
    }
    return file;
}

std::optional<NameSegmentResponse> Responses::nameSegment(const MessageBuffer& message) {
    if (!isResponse(message, ResponseCode::kNameSegment) || message[2] > 1)
        return std::nullopt;
    NameSegmentResponse segment;
    segment.segment = NameSegment(message[2]);
    std::copy_n(at(message, 3), segment.bytes.size(), segment.bytes.begin());
    return segment;
}

std::optional<DeviceStatus> Responses::status(const MessageBuffer& message, int protocolKind) {
    if (!isResponse(message, ResponseCode::kStatus))
        return std::nullopt;
    DeviceStatus status;
    status.protocolKind = protocolKind;
    status.layoutKnown = protocolKind == 1 || protocolKind == 2;
    if (protocolKind == 1)
        decodeStatusKind1(message, status);
    else if (protocolKind == 2)
        decodeStatusKind2(message, status);
    return status;
}

std::optional<FreeCapacity> Responses::freeCapacity(const MessageBuffer& message) {
    if (!isResponse(message, ResponseCode::kFreeCapacity))
        return std::nullopt;
    return FreeCapacity{LittleEndian::readU16(at(message, 2))};
}

std::optional<DataBlock> Responses::dataBlock(const MessageBuffer& message) {
    constexpr size_t kFirstByte = 7;
    static_assert(kFirstByte + DataBlock::kMaxBytes == kMessageCapacity);
    if (!isResponse(message, ResponseCode::kDataBlock))
        return std::nullopt;
    // A logger sends no empty block and none larger than the 93 bytes that fit in the message:
    // such a count was damaged on the way, and nothing of the block can be trusted.
    const uint8_t count = message[6];
    if (count == 0 || count > DataBlock::kMaxBytes)
        return std::nullopt;
    DataBlock block;
    block.offset = LittleEndian::readU32(at(message, 2));
    block.count = count;
    std::copy_n(at(message, kFirstByte), block.count, block.data.begin());
    return block;
}

std::optional<LoggingEnded> Responses::loggingEnded(const MessageBuffer& message) {
    if (!isResponse(message, ResponseCode::kLoggingEnded) || message[2] != 1)
        return std::nullopt;
    return LoggingEnded{};
}

std::optional<SerialNumber> Responses::serialNumber(const MessageBuffer& message) {
    constexpr size_t kFieldBytes = 16;
    if (!isResponse(message, ResponseCode::kSerialNumber))
        return std::nullopt;
    return SerialNumber{latin1Field(message, 3, kFieldBytes)};
}

std::optional<TimedStart> Responses::timedStart(const MessageBuffer& message) {
    constexpr uint16_t kArmed = 0x8000;
    if (!isResponse(message, ResponseCode::kTimedStart))
        return std::nullopt;
    TimedStart start;
    start.at = dateTimeAt(message, 2);
    start.armed = (start.at.year & kArmed) != 0;
    start.at.year &= uint16_t(~kArmed);
    return start;
}

std::optional<PhoneNumbers> Responses::phoneNumbers(const MessageBuffer& message) {
    if (!isResponse(message, ResponseCode::kPhoneNumbers) || message[2] > 2)
        return std::nullopt;
    PhoneNumbers numbers;
    numbers.segment = PhoneSegment(message[2]);
    const auto number = [&](size_t position) {
        return PhoneNumber::fromWire(std::span<const uint8_t, PhoneNumber::kWireBytes>(
            at(message, position), PhoneNumber::kWireBytes));
    };
    numbers.first = number(3);
    if (PhoneNumber::numbersIn(numbers.segment) == 2)
        numbers.second = number(3 + PhoneNumber::kWireBytes);
    return numbers;
}

std::optional<ProtocolKind> Responses::protocolKind(const MessageBuffer& message) {
    // The one field the logger sends most significant byte first.
    if (!isResponse(message, ResponseCode::kProtocolKind))
        return std::nullopt;
    return ProtocolKind{message[2] * 256 + message[3]};
}

std::optional<Confirmation> Responses::confirmation(const MessageBuffer& message) {
    if (message[0] != MessageClass::kConfirmation)
        return std::nullopt;
    return Confirmation{message[1], message[2], message[3]};
}

DecodedMessage Responses::decode(const MessageBuffer& message, int protocolKind) {
    if (message[0] == MessageClass::kResponse)
        return decodeResponse(message, protocolKind);
    return orUnknown(confirmation(message));
}

MessageBuffer Responses::toBuffer(std::span<const uint8_t> bytes) {
    MessageBuffer buffer{};
    std::copy_n(bytes.begin(), std::min(bytes.size(), buffer.size()), buffer.begin());
    return buffer;
}

// The logger's CSV is text: digits, signs, separators, names, CR and LF, and bytes from 0x80 on
// in a name. The other control bytes never stand in it; a message that came shorter than its
// block (the zeros after it) or a damaged byte shows as one of them.
bool DataBlock::holdsOnlyCsvText() const {
    return std::all_of(data.begin(), data.begin() + count, [](uint8_t byte) {
        return byte == '\r' || byte == '\n' || (byte >= 0x20 && byte != 0x7F);
    });
}
