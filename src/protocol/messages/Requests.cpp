#include "protocol/messages/Requests.h"

#include "protocol/messages/LittleEndian.h"

#include <algorithm>
#include <initializer_list>

namespace {

// The request with its class and code and the further bytes, which begin at byte 2.
Request make(uint8_t messageClass, uint8_t code, uint8_t retries,
             std::initializer_list<uint8_t> further = {}) {
    Request request;
    request.bytes[0] = messageClass;
    request.bytes[1] = code;
    std::copy(further.begin(), further.end(), request.bytes.begin() + 2);
    request.length = uint8_t(2 + further.size());
    request.retries = retries;
    return request;
}

Request read(uint8_t code, uint8_t retries, std::initializer_list<uint8_t> further = {}) {
    return make(MessageClass::kReadRequest, code, retries, further);
}

Request action(uint8_t code, uint8_t retries) {
    return make(MessageClass::kActionRequest, code, retries);
}

// A write request of the given total length whose fields the caller fills in from byte 2 on.
Request write(uint8_t code, uint8_t length, uint8_t retries) {
    Request request = make(MessageClass::kWriteRequest, code, retries);
    request.length = length;
    return request;
}

void putDateTime(Request& request, const DeviceDateTime& at) {
    LittleEndian::writeU16(&request.bytes[2], at.year);
    request.bytes[4] = at.month;
    request.bytes[5] = at.day;
    request.bytes[6] = at.hour;
    request.bytes[7] = at.minute;
    request.bytes[8] = at.second;
}

constexpr uint8_t kDateTimeRequestLength = 9;
constexpr uint16_t kLastTimedStartYear = 2099;

} // namespace

Request Requests::readIdentification() {
    return read(ReadCode::kIdentification, 1);
}

Request Requests::readLogInterval(uint8_t retries) {
    return read(ReadCode::kLogInterval, retries);
}

Request Requests::readAlarmLimits(uint8_t retries) {
    return read(ReadCode::kAlarmLimits, retries);
}

Request Requests::readPassword(uint8_t retries) {
    return read(ReadCode::kPassword, retries);
}

Request Requests::readLiveFile() {
    return read(ReadCode::kLiveFile, 100);
}

Request Requests::readNameSegment(NameSegment segment) {
    const uint8_t retries = segment == NameSegment::First ? 1 : 2;
    return read(ReadCode::kNameSegment, retries, {uint8_t(segment)});
}

Request Requests::readStatus(uint8_t retries) {
    return read(ReadCode::kStatus, retries);
}

Request Requests::readFreeCapacity(uint8_t retries) {
    return read(ReadCode::kFreeCapacity, retries);
}

Request Requests::readFreeCapacityIndexed(uint8_t retries) {
    return read(ReadCode::kFreeCapacity, retries, {0});
}

Request Requests::dataRequest(uint32_t offset) {
    Request request = read(ReadCode::kData, 10, {0, 0, 0, 0});
    LittleEndian::writeU32(&request.bytes[2], offset);
    return request;
}

Request Requests::readSerialNumber() {
    return read(ReadCode::kSerialNumber, 1, {0});
}

Request Requests::readTimedStart() {
    return read(ReadCode::kTimedStart, 3);
}

Request Requests::readPhoneNumbers(PhoneSegment segment, uint8_t retries) {
    return read(ReadCode::kPhoneNumbers, retries, {uint8_t(segment)});
}

Request Requests::readProtocolKind() {
    return read(ReadCode::kProtocolKind, 1);
}

Request Requests::setLogInterval(uint32_t seconds) {
    Request request = write(WriteCode::kLogInterval, 6, 100);
    LittleEndian::writeU32(&request.bytes[2], std::max<uint32_t>(seconds, 1));
    return request;
}

Request Requests::setAlarmLimits(const AlarmLimitsKind1& limits) {
    Request request = write(WriteCode::kAlarmLimits, 18, 100);
    for (size_t i = 0; i < limits.values.size(); ++i)
        LittleEndian::writeI16(&request.bytes[2 + 2 * i], limits.values[i]);
    return request;
}

Request Requests::setAlarmLimits(const AlarmLimitsKind2& limits) {
    // Byte 22 carries no field and stays 0.
    Request request = write(WriteCode::kAlarmLimits, 23, 10);
    for (size_t k = 0; k < limits.channels.size(); ++k) {
        uint8_t* record = &request.bytes[2 + 5 * k];
        LittleEndian::writeI16(record, limits.channels[k].upper);
        LittleEndian::writeI16(record + 2, limits.channels[k].lower);
        record[4] = limits.channels[k].unitIndex;
    }
    return request;
}

std::optional<Request> Requests::setPassword(uint16_t password) {
    if (password > 9999)
        return std::nullopt;
    Request request = write(WriteCode::kPassword, 4, 100);
    LittleEndian::writeU16(&request.bytes[2], password);
    return request;
}

Request Requests::writeNameSegment(NameSegment segment, const DeviceName& name) {
    Request request = write(WriteCode::kNameSegment, 3 + DeviceName::kSegmentBytes, 1);
    request.bytes[2] = uint8_t(segment);
    const auto bytes = name.segment(segment);
    std::copy(bytes.begin(), bytes.end(), request.bytes.begin() + 3);
    return request;
}

Request Requests::setClock(const DeviceDateTime& now) {
    Request request = write(WriteCode::kClock, kDateTimeRequestLength, 0);
    putDateTime(request, now);
    return request;
}

Request Requests::refuseDataBlock() {
    return make(MessageClass::kWriteRequest, WriteCode::kRefuseDataBlock, 1, {0});
}

Request Requests::setTimedStart(const DeviceDateTime& at) {
    DeviceDateTime sent = at;
    sent.year = std::min(sent.year, kLastTimedStartYear); // also keeps the armed bit clear
    Request request = write(WriteCode::kTimedStart, kDateTimeRequestLength, 1);
    putDateTime(request, sent);
    return request;
}

std::optional<Request> Requests::writePhoneNumbers(PhoneSegment segment,
                                                   const std::array<QString, 5>& numbers) {
    const int count = PhoneNumber::numbersIn(segment);
    Request request =
        write(WriteCode::kPhoneNumbers, uint8_t(3 + count * PhoneNumber::kWireBytes), 1);
    request.bytes[2] = uint8_t(segment);
    for (int i = 0; i < count; ++i) {
        const int number = PhoneNumber::firstNumberOf(segment) + i;
        const auto wire = PhoneNumber::toWire(numbers[size_t(number - 1)]);
        if (!wire)
            return std::nullopt;
        std::copy(wire->begin(), wire->end(),
                  request.bytes.begin() + 3 + i * PhoneNumber::kWireBytes);
    }
    return request;
}

Request Requests::setUnits(const std::array<uint8_t, 4>& units) {
    Request request = write(WriteCode::kUnits, 6, 10);
    std::copy(units.begin(), units.end(), request.bytes.begin() + 2);
    return request;
}

Request Requests::deleteAllRecords() {
    return action(ActionCode::kDeleteAllRecords, 0);
}

Request Requests::deleteData() {
    return action(ActionCode::kDeleteData, 0);
}

Request Requests::clearErrors() {
    return action(ActionCode::kClearErrors, 100);
}

Request Requests::reconnect() {
    return action(ActionCode::kReconnect, 0);
}

Request Requests::startLoggingNow() {
    return action(ActionCode::kStartLoggingNow, 1);
}

Request Requests::stopLogging() {
    return action(ActionCode::kStopLogging, 1);
}

Request Requests::confirmDataBlock(uint32_t offset, uint8_t count) {
    Request request = make(MessageClass::kConfirmation, ConfirmationCode::kDataBlock, 1,
                           {ResponseCode::kDataBlock, 0, 0, 0, 0, count});
    LittleEndian::writeU32(&request.bytes[3], offset);
    return request;
}
