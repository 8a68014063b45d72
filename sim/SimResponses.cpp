#include "SimResponses.h"

#include "protocol/messages/LittleEndian.h"
#include "protocol/messages/MessageCodes.h"

#include <algorithm>

namespace {

constexpr size_t kIdentificationLength = 17;
constexpr size_t kStatusKind1Length = 15;
constexpr size_t kStatusKind2Length = 25;
constexpr uint16_t kKind1ValueOffset = 10000;
constexpr uint16_t kKind1NoValue = 0x4000;
constexpr uint16_t kKind1UnitFlag = 0x8000;
constexpr uint16_t kKind1ValueMask = 0x3FFF;
constexpr uint8_t kLoggingBits = 0x10;
constexpr uint16_t kTimedStartArmed = 0x8000;

uint16_t kind1Word(const ChannelReading& reading) {
    const uint16_t unit = reading.unit ? kKind1UnitFlag : 0;
    if (!reading.hasValue)
        return kKind1NoValue | unit;
    const int raw = std::clamp(int(reading.tenths) + kKind1ValueOffset, 0, int(kKind1ValueMask));
    return uint16_t(raw) | unit;
}

uint8_t batteryAndLogging(const DeviceStatus& status) {
    return uint8_t((status.batteryTens & 0x0F) | (status.logging ? kLoggingBits : 0));
}

} // namespace

SimMessage SimResponses::response(uint8_t code, size_t length) {
    SimMessage message(length, 0);
    message[0] = MessageClass::kResponse;
    message[1] = code;
    return message;
}

void SimResponses::putDateTime(uint8_t* at, const DeviceDateTime& time, uint16_t yearFlags) {
    LittleEndian::writeU16(at, uint16_t(time.year | yearFlags));
    at[2] = time.month;
    at[3] = time.day;
    at[4] = time.hour;
    at[5] = time.minute;
    at[6] = time.second;
}

SimMessage SimResponses::identification(const QString& modelName) {
    SimMessage message = response(ResponseCode::kIdentification, kIdentificationLength);
    const QByteArray name = modelName.toLatin1().left(int(kIdentificationLength - 2));
    std::copy(name.begin(), name.end(), message.begin() + 2);
    return message;
}

SimMessage SimResponses::logInterval(uint32_t seconds) {
    SimMessage message = response(ResponseCode::kLogInterval, 6);
    LittleEndian::writeU32(&message[2], seconds);
    return message;
}

SimMessage SimResponses::alarmLimits(const AlarmLimitsKind1& limits) {
    SimMessage message = response(ResponseCode::kAlarmLimits, 2 + 2 * limits.values.size());
    for (size_t i = 0; i < limits.values.size(); ++i)
        LittleEndian::writeI16(&message[2 + 2 * i], limits.values[i]);
    return message;
}

SimMessage SimResponses::alarmLimits(const AlarmLimitsKind2& limits) {
    SimMessage message = response(ResponseCode::kAlarmLimits, 2 + 5 * limits.channels.size());
    for (size_t k = 0; k < limits.channels.size(); ++k) {
        uint8_t* record = &message[2 + 5 * k];
        LittleEndian::writeI16(record, limits.channels[k].upper);
        LittleEndian::writeI16(record + 2, limits.channels[k].lower);
        record[4] = limits.channels[k].unitIndex;
    }
    return message;
}

SimMessage SimResponses::password(uint16_t password) {
    SimMessage message = response(ResponseCode::kPassword, 4);
    LittleEndian::writeU16(&message[2], password);
    return message;
}

SimMessage SimResponses::liveFile(const QString& fileName) {
    // The count is one byte and the message 100 bytes: a longer name is cut.
    const qsizetype units = std::min<qsizetype>(fileName.size(), (kMessageCapacity - 3) / 2);
    SimMessage message = response(ResponseCode::kLiveFile, 3 + 2 * size_t(units));
    message[2] = uint8_t(2 * units);
    for (qsizetype i = 0; i < units; ++i)
        LittleEndian::writeU16(&message[3 + 2 * size_t(i)], fileName[i].unicode());
    return message;
}

SimMessage SimResponses::nameSegment(uint8_t segment, std::span<const uint8_t, 32> bytes) {
    SimMessage message = response(ResponseCode::kNameSegment, 3 + bytes.size());
    message[2] = segment;
    std::copy(bytes.begin(), bytes.end(), message.begin() + 3);
    return message;
}

SimMessage SimResponses::status(const DeviceStatus& status) {
    if (status.protocolKind == 1) {
        SimMessage message = response(ResponseCode::kStatus, kStatusKind1Length);
        LittleEndian::writeU16(&message[2], kind1Word(status.channels[0]));
        LittleEndian::writeU16(&message[4], kind1Word(status.channels[1]));
        putDateTime(&message[6], status.clock);
        message[13] = uint8_t(status.alarmBits);
        message[14] = batteryAndLogging(status);
        return message;
    }
    SimMessage message = response(ResponseCode::kStatus, kStatusKind2Length);
    uint8_t present = 0;
    for (size_t k = 0; k < 4; ++k) {
        const ChannelReading& reading = status.channels[k];
        LittleEndian::writeI16(&message[2 + 3 * k], int16_t(reading.hasValue ? reading.tenths : 0));
        message[4 + 3 * k] = reading.unit;
        present |= uint8_t(reading.hasValue ? 1u << k : 0);
    }
    putDateTime(&message[14], status.clock);
    LittleEndian::writeU16(&message[21], status.alarmBits);
    message[23] = batteryAndLogging(status);
    message[24] = present;
    return message;
}

SimMessage SimResponses::freeCapacity(uint16_t hundredsOfRecords) {
    SimMessage message = response(ResponseCode::kFreeCapacity, 4);
    LittleEndian::writeU16(&message[2], hundredsOfRecords);
    return message;
}

SimMessage SimResponses::dataBlock(uint32_t offset, std::span<const uint8_t> bytes) {
    const size_t count = std::min<size_t>(bytes.size(), DataBlock::kMaxBytes);
    SimMessage message = response(ResponseCode::kDataBlock, 7 + count);
    LittleEndian::writeU32(&message[2], offset);
    message[6] = uint8_t(count);
    std::copy_n(bytes.begin(), count, message.begin() + 7);
    return message;
}

SimMessage SimResponses::loggingEnded() {
    SimMessage message = response(ResponseCode::kLoggingEnded, 3);
    message[2] = 1;
    return message;
}

SimMessage SimResponses::serialNumber(const std::array<uint8_t, 16>& serial) {
    SimMessage message = response(ResponseCode::kSerialNumber, 3 + serial.size());
    std::copy(serial.begin(), serial.end(), message.begin() + 3);
    return message;
}

SimMessage SimResponses::timedStart(const DeviceDateTime& at, bool armed) {
    SimMessage message = response(ResponseCode::kTimedStart, 9);
    putDateTime(&message[2], at, armed ? kTimedStartArmed : 0);
    return message;
}

SimMessage SimResponses::phoneNumbers(uint8_t segment, const PhoneNumber::Wire& first,
                                      const PhoneNumber::Wire& second) {
    const bool pair = segment < 2;
    SimMessage message = response(ResponseCode::kPhoneNumbers, pair ? 35 : 19);
    message[2] = segment;
    std::copy(first.begin(), first.end(), message.begin() + 3);
    if (pair)
        std::copy(second.begin(), second.end(), message.begin() + 19);
    return message;
}

SimMessage SimResponses::protocolKind(uint16_t kind) {
    SimMessage message = response(ResponseCode::kProtocolKind, 4);
    message[2] = uint8_t(kind >> 8);
    message[3] = uint8_t(kind);
    return message;
}

SimMessage SimResponses::confirmation(uint8_t writeCode) {
    return {MessageClass::kConfirmation, MessageClass::kWriteRequest, writeCode};
}

SimMessage SimResponses::segmentConfirmation(uint8_t writeCode, uint8_t segment) {
    return {MessageClass::kConfirmation, MessageClass::kWriteRequest, writeCode, segment};
}

SimMessage SimResponses::clockConfirmation() {
    return confirmation(1);
}
