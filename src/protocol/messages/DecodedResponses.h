#pragma once

#include "protocol/messages/DeviceDateTime.h"
#include "protocol/messages/DeviceName.h"
#include "protocol/messages/MessageCodes.h"
#include "protocol/messages/PhoneNumber.h"

#include <QString>
#include <array>
#include <cstdint>
#include <span>
#include <variant>

// The logger's responses and confirmations as the client reads them. Temperatures, humidities and
// illuminances are integers in tenths of the channel's unit. Texts of 8-bit characters are widened
// one byte to one UTF-16 unit.

// P 0x00: the model name, at most 14 characters.
struct Identification {
    QString modelName;
};

// P 0x02.
struct LogInterval {
    uint32_t seconds = 0;
};

// P 0x03 of protocol kind 1: upper and lower limit of channels 1 and 2, each in both units of the
// channel's sensor kind, in the logger's order (channel 1 unit 0 upper, lower, channel 1 unit 1
// upper, lower, then channel 2 the same). A limit outside the channel's range is switched off.
struct AlarmLimitsKind1 {
    std::array<int16_t, 8> values{};

    // channel 0 or 1, unit 0 or 1; nothing is checked.
    int16_t upper(int channel, int unit) const { return values[size_t(4 * channel + 2 * unit)]; }
    int16_t lower(int channel, int unit) const {
        return values[size_t(4 * channel + 2 * unit + 1)];
    }
    bool operator==(const AlarmLimitsKind1&) const = default;
};

// One channel's limits of protocol kind 2, in the unit of its unit index (0 ℃, 1 °F, 2 %, 3 klx).
struct ChannelAlarmLimits {
    int16_t upper = 0;
    int16_t lower = 0;
    uint8_t unitIndex = 0;
    bool operator==(const ChannelAlarmLimits&) const = default;
};

// P 0x03 of protocol kind 2: channels 1 to 4.
struct AlarmLimitsKind2 {
    std::array<ChannelAlarmLimits, 4> channels{};
    bool operator==(const AlarmLimitsKind2&) const = default;
};

// P 0x03 read with the protocol kind the client knows; no layout while the kind is neither 1
// nor 2.
struct AlarmLimits {
    int protocolKind = -1;
    std::variant<std::monostate, AlarmLimitsKind1, AlarmLimitsKind2> layout;
};

// P 0x04: the logger's password, 0 to 9999 from a sound logger (kept as sent).
struct Password {
    uint16_t value = 0;
};

// P 0x05: the file the logger is logging into. The logger announces the byte length of the
// UTF-16LE name with its 4-character extension; the client keeps the name without the extension,
// at most 29 units (it lives in a 30-unit buffer with its terminating zero).
struct LiveFile {
    static constexpr int kExtensionBytes = 8;
    static constexpr qsizetype kMaxNameUnits = 29;

    uint8_t announcedBytes = 0; // 0: the logger has no live file
    QString name;               // without extension, up to its first zero unit
    // False when the announced length cannot be a name with its extension (below 8 bytes) or
    // leaves no room for the terminating zero: the name was then cut to what fits.
    bool nameFits = false;

    bool hasFile() const { return announcedBytes != 0; }
};

// P 0x06: 32 bytes of the device name.
struct NameSegmentResponse {
    NameSegment segment = NameSegment::First;
    std::array<uint8_t, DeviceName::kSegmentBytes> bytes{};
};

// One channel of the status response.
struct ChannelReading {
    bool hasValue = false;
    int16_t tenths = 0; // 0 when the channel has no value
    // Protocol kind 1: the unit flag (0 first unit of the sensor kind, 1 second). Kind 2: the unit
    // index (0 ℃, 1 °F, 2 %, 3 klx), as sent.
    uint8_t unit = 0;
};

// P 0x07, which the logger sends again and again while it is connected. Its layout depends on the
// protocol kind; while the kind is neither 1 nor 2 only the fact that a status came is known.
struct DeviceStatus {
    int protocolKind = -1;
    bool layoutKnown = false;
    int channelsInLayout = 0;               // 2 for kind 1, 4 for kind 2
    std::array<ChannelReading, 4> channels; // channel 1 first
    DeviceDateTime clock;
    // Kind 1: byte 13 (bits 0 to 3 upper and lower alarm of channels 1 and 2, bit 4 memory full).
    // Kind 2: bits 0 to 7 upper and lower alarm of channels 1 to 4, bit 8 memory full.
    uint16_t alarmBits = 0;
    uint8_t batteryTens = 0; // battery level in tens of percent, 0 to 15 as sent
    bool logging = false;

    bool hasError() const { return alarmBits != 0; }
    // channel 0 .. channelsInLayout - 1; false for any other.
    bool upperAlarm(int channel) const { return alarmBit(channel, 0); }
    bool lowerAlarm(int channel) const { return alarmBit(channel, 1); }
    bool memoryFull() const {
        return layoutKnown && (alarmBits >> (protocolKind == 1 ? 4 : 8) & 1);
    }

private:
    bool alarmBit(int channel, int lower) const {
        return channel >= 0 && channel < channelsInLayout &&
               (alarmBits >> (2 * channel + lower) & 1);
    }
};

// P 0x08: free room in hundreds of records.
struct FreeCapacity {
    uint16_t hundredsOfRecords = 0;
};

// P 0x09: bytes of the live file from offset on.
struct DataBlock {
    static constexpr uint8_t kMaxBytes = 93; // what fits in a message after the 7-byte header

    uint32_t offset = 0;
    uint8_t count = 0; // 1 to 93, see the decoder
    std::array<uint8_t, kMaxBytes> data{};

    std::span<const uint8_t> bytes() const { return {data.data(), count}; }
    // False for a block with bytes that no logger's CSV holds: it was damaged on the way.
    bool holdsOnlyCsvText() const;
};

// P 0x0A with byte 2 equal to 1: the logger stopped logging into its live file.
struct LoggingEnded {};

// P 0x0C: up to 16 characters, ended by a zero byte.
struct SerialNumber {
    QString text;
};

// P 0x0D: the armed flag is bit 15 of the year as sent; the year here has it cleared.
struct TimedStart {
    bool armed = false;
    DeviceDateTime at;

    // A timed start shows as set only when armed with a year other than 0.
    bool isSet() const { return armed && at.year != 0; }
};

// P 0x0F: the numbers of one segment (the second is empty for the segment of number 5). A number
// that is not digits and zeros is empty.
struct PhoneNumbers {
    PhoneSegment segment = PhoneSegment::Numbers1And2;
    QString first;
    QString second;
};

// P 0xFE: 1 or 2 from a sound logger; any other value fits neither layout.
struct ProtocolKind {
    int kind = -1;
};

// 0x40 from the logger: the class (0x10) and code of the confirmed write request and, for the
// requests that carry one, its segment.
struct Confirmation {
    uint8_t confirmedClass = 0;
    uint8_t code = 0;
    uint8_t segment = 0;

    bool confirmsWrite(uint8_t writeCode) const {
        return confirmedClass == MessageClass::kWriteRequest && code == writeCode;
    }
};

// A message of a class or code the client does not read, or a value it ignores.
struct UnknownMessage {};

using DecodedMessage =
    std::variant<UnknownMessage, Identification, LogInterval, AlarmLimits, Password, LiveFile,
                 NameSegmentResponse, DeviceStatus, FreeCapacity, DataBlock, LoggingEnded,
                 SerialNumber, TimedStart, PhoneNumbers, ProtocolKind, Confirmation>;
