#pragma once

#include "link/framing/MessageBuffer.h"

#include <cstdint>

// Byte 0 of every message exchanged with the logger is its class, byte 1 its command code. A
// code means different things in different classes (0x09 is the data request when read, the
// clock when written), so the codes are grouped by the class they go with.

namespace MessageClass {
inline constexpr uint8_t kWriteRequest = 0x10;  // new values follow the code
inline constexpr uint8_t kActionRequest = 0x20; // the logger does something, nothing follows
inline constexpr uint8_t kReadRequest = 0x30;   // the digit "0"
inline constexpr uint8_t kConfirmation = 0x40; // "@": the logger's for writes, ours for data blocks
inline constexpr uint8_t kResponse = 0x50;     // "P": answer to a read, or an unsolicited report
} // namespace MessageClass

// Read requests; the logger's response carries the same code.
namespace ReadCode {
inline constexpr uint8_t kIdentification = 0x00;
inline constexpr uint8_t kLogInterval = 0x02;
inline constexpr uint8_t kAlarmLimits = 0x03;
inline constexpr uint8_t kPassword = 0x04;
inline constexpr uint8_t kLiveFile = 0x05;
inline constexpr uint8_t kNameSegment = 0x06;
inline constexpr uint8_t kStatus = 0x07;
inline constexpr uint8_t kFreeCapacity = 0x08;
inline constexpr uint8_t kData = 0x09;
inline constexpr uint8_t kSerialNumber = 0x0C;
inline constexpr uint8_t kTimedStart = 0x0D;
inline constexpr uint8_t kPhoneNumbers = 0x0F;
inline constexpr uint8_t kProtocolKind = 0xFE;
} // namespace ReadCode

// Responses: the codes of the read requests, the data blocks that follow a data request and the
// logger's own report that logging has ended.
namespace ResponseCode {
inline constexpr uint8_t kIdentification = ReadCode::kIdentification;
inline constexpr uint8_t kLogInterval = ReadCode::kLogInterval;
inline constexpr uint8_t kAlarmLimits = ReadCode::kAlarmLimits;
inline constexpr uint8_t kPassword = ReadCode::kPassword;
inline constexpr uint8_t kLiveFile = ReadCode::kLiveFile;
inline constexpr uint8_t kNameSegment = ReadCode::kNameSegment;
inline constexpr uint8_t kStatus = ReadCode::kStatus;
inline constexpr uint8_t kFreeCapacity = ReadCode::kFreeCapacity;
inline constexpr uint8_t kDataBlock = ReadCode::kData;
inline constexpr uint8_t kLoggingEnded = 0x0A;
inline constexpr uint8_t kSerialNumber = ReadCode::kSerialNumber;
inline constexpr uint8_t kTimedStart = ReadCode::kTimedStart;
inline constexpr uint8_t kPhoneNumbers = ReadCode::kPhoneNumbers;
inline constexpr uint8_t kProtocolKind = ReadCode::kProtocolKind;
} // namespace ResponseCode

namespace WriteCode {
inline constexpr uint8_t kLogInterval = 0x02;
inline constexpr uint8_t kAlarmLimits = 0x03;
inline constexpr uint8_t kPassword = 0x04;
inline constexpr uint8_t kNameSegment = 0x06;
inline constexpr uint8_t kClock = 0x09;
inline constexpr uint8_t kRefuseDataBlock = 0x0B;
inline constexpr uint8_t kTimedStart = 0x0D;
inline constexpr uint8_t kPhoneNumbers = 0x0F;
inline constexpr uint8_t kUnits = 0x10;
} // namespace WriteCode

namespace ActionCode {
inline constexpr uint8_t kDeleteAllRecords = 0x01;
inline constexpr uint8_t kDeleteData = 0x02;
inline constexpr uint8_t kClearErrors = 0x03;
inline constexpr uint8_t kReconnect = 0x04;
inline constexpr uint8_t kStartLoggingNow = 0x05;
inline constexpr uint8_t kStopLogging = 0x06;
} // namespace ActionCode

// Our confirmation of a data block: 0x40, then "P", then the data block's code.
namespace ConfirmationCode {
inline constexpr uint8_t kDataBlock = MessageClass::kResponse;
} // namespace ConfirmationCode
