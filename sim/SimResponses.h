#pragma once

#include "protocol/messages/DecodedResponses.h"
#include "protocol/messages/DeviceDateTime.h"
#include "protocol/messages/PhoneNumber.h"

#include <QString>
#include <array>
#include <cstdint>
#include <span>
#include <vector>

using SimMessage = std::vector<uint8_t>;

// The messages the logger sends, byte for byte: responses ("P", 0x50) to read requests, its
// own reports (status, data block, logging ended) and confirmations (0x40) of write requests.
// Each message is as long as its last field.
class SimResponses {
public:
    // Bytes 2 to 16: the model name, 8-bit, ended by a zero byte when shorter.
    static SimMessage identification(const QString& modelName);
    static SimMessage logInterval(uint32_t seconds);
    static SimMessage alarmLimits(const AlarmLimitsKind1& limits);
    static SimMessage alarmLimits(const AlarmLimitsKind2& limits);
    static SimMessage password(uint16_t password);
    // The file name with its extension in UTF-16LE after its byte count; an empty name is the
    // answer of a logger without a live file.
    static SimMessage liveFile(const QString& fileName);
    static SimMessage nameSegment(uint8_t segment, std::span<const uint8_t, 32> bytes);
    // The layout of status.protocolKind, 1 or 2; alarmBits as they stand in the message.
    static SimMessage status(const DeviceStatus& status);
    static SimMessage freeCapacity(uint16_t hundredsOfRecords);
    // At most 93 bytes of the file; more are not sent.
    static SimMessage dataBlock(uint32_t offset, std::span<const uint8_t> bytes);
    static SimMessage loggingEnded();
    static SimMessage serialNumber(const std::array<uint8_t, 16>& serial);
    static SimMessage timedStart(const DeviceDateTime& at, bool armed);
    // Two numbers for segments 0 and 1, one for segment 2.
    static SimMessage phoneNumbers(uint8_t segment, const PhoneNumber::Wire& first,
                                   const PhoneNumber::Wire& second);
    // Big-endian, unlike every other field.
    static SimMessage protocolKind(uint16_t kind);
    // 0x40, the class of the request (0x10) and its code: three bytes for a request without a
    // segment, four with the segment for the requests that carry one.
    static SimMessage confirmation(uint8_t writeCode);
    static SimMessage segmentConfirmation(uint8_t writeCode, uint8_t segment);
    // The logger confirms a new clock with 1 where other confirmations carry the code: the
    // clock dialog waits for exactly that.
    static SimMessage clockConfirmation();

private:
    static SimMessage response(uint8_t code, size_t length);
    static void putDateTime(uint8_t* at, const DeviceDateTime& time, uint16_t yearFlags = 0);
};
