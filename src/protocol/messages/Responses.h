#pragma once

#include "protocol/messages/DecodedResponses.h"
#include "protocol/messages/MessageCodes.h"

#include <optional>
#include <span>

// Decoders of the logger's messages, each taking the 100-byte buffer in which a window receives a
// message. A decoder gives nothing when the class and code are not its own or a value makes the
// message one the client ignores. Whatever the bytes say, nothing outside the buffer is read: the
// lengths the logger sends are clamped to the buffer (see the data block and live file).
class Responses {
public:
    static std::optional<Identification> identification(const MessageBuffer& message);
    static std::optional<LogInterval> logInterval(const MessageBuffer& message);
    static std::optional<AlarmLimits> alarmLimits(const MessageBuffer& message, int protocolKind);
    static std::optional<Password> password(const MessageBuffer& message);
    static std::optional<LiveFile> liveFile(const MessageBuffer& message);
    // Segments other than 0 and 1 are ignored.
    static std::optional<NameSegmentResponse> nameSegment(const MessageBuffer& message);
    static std::optional<DeviceStatus> status(const MessageBuffer& message, int protocolKind);
    static std::optional<FreeCapacity> freeCapacity(const MessageBuffer& message);
    static std::optional<DataBlock> dataBlock(const MessageBuffer& message);
    // Only byte 2 equal to 1 ends logging; other values are ignored.
    static std::optional<LoggingEnded> loggingEnded(const MessageBuffer& message);
    static std::optional<SerialNumber> serialNumber(const MessageBuffer& message);
    static std::optional<TimedStart> timedStart(const MessageBuffer& message);
    // Segments above 2 are ignored.
    static std::optional<PhoneNumbers> phoneNumbers(const MessageBuffer& message);
    static std::optional<ProtocolKind> protocolKind(const MessageBuffer& message);
    static std::optional<Confirmation> confirmation(const MessageBuffer& message);

    // The message by its class and code, with the layouts of the protocol kind the client knows
    // (-1 while unknown). Unknown classes and codes, and ignored values, give UnknownMessage.
    static DecodedMessage decode(const MessageBuffer& message, int protocolKind);

    // A message of any length in a zeroed 100-byte buffer; bytes beyond 100 are cut off.
    static MessageBuffer toBuffer(std::span<const uint8_t> bytes);
};
