#pragma once

#include "protocol/messages/DecodedResponses.h"
#include "protocol/messages/DeviceDateTime.h"
#include "protocol/messages/DeviceName.h"
#include "protocol/messages/PhoneNumber.h"
#include "protocol/messages/Request.h"

#include <QString>
#include <array>
#include <cstdint>
#include <optional>

// Builders of every request the client sends to the logger, each with the retry count its
// senders use. Where senders differ the default is the common count and the comment names the
// others; the caller passes those. Builders whose values come from the user refuse values the
// logger cannot take (none), rather than sending something else.
class Requests {
public:
    // Read requests (0x30). The answer carries the same code.
    static Request readIdentification(); // main window: 1
    // Start page 1, interval dialog 100.
    static Request readLogInterval(uint8_t retries = 1);
    // Start page 1; alarm dialog 100 on opening, then 10.
    static Request readAlarmLimits(uint8_t retries = 1);
    // Start and stop pages 1, password dialog 100.
    static Request readPassword(uint8_t retries = 1);
    static Request readLiveFile(); // main window: 100
    // Retry count 1 for the first segment, 2 for the second, whoever asks.
    static Request readNameSegment(NameSegment segment);
    // Main window and most dialogs 1; clock, errors and the alarm dialog 100, 100 and 10.
    static Request readStatus(uint8_t retries = 1);
    // The two-byte form; start page and properties dialog 1.
    static Request readFreeCapacity(uint8_t retries = 1);
    // The three-byte form (byte 2 = 0) that the properties dialog sends on opening, 100.
    static Request readFreeCapacityIndexed(uint8_t retries = 100);
    // The logger then sends data blocks from the byte offset of its live file on. Main window: 10.
    static Request dataRequest(uint32_t offset);
    static Request readSerialNumber(); // 1
    static Request readTimedStart();   // start page: 3
    // Phone dialog: 100 for segment 0 on opening, 1 for every other read.
    static Request readPhoneNumbers(PhoneSegment segment, uint8_t retries = 1);
    static Request readProtocolKind(); // main window: 1

    // Write requests (0x10).
    // An interval of 0 is sent as 1 second, the shortest the logger takes. Interval dialog: 100.
    static Request setLogInterval(uint32_t seconds);
    // Kind 1: the eight values, 18 bytes, retry count 100. Kind 2: the four records and a zero
    // byte, 23 bytes, retry count 10.
    static Request setAlarmLimits(const AlarmLimitsKind1& limits);
    static Request setAlarmLimits(const AlarmLimitsKind2& limits);
    // None above 9999: the logger's password has four digits. Password dialog: 100.
    static std::optional<Request> setPassword(uint16_t password);
    // The segment's 32 bytes of the name. Properties dialog: 1.
    static Request writeNameSegment(NameSegment segment, const DeviceName& name);
    // Clock dialog: 0. The dialog builds every resend afresh; one of the link would carry the
    // time of the first attempt.
    static Request setClock(const DeviceDateTime& now);
    static Request refuseDataBlock(); // main window: 1
    // A year after 2099 is sent as 2099, and bit 15 of the year (the logger's armed flag) is
    // never set by us. Start page: 1; the logger sends no answer.
    static Request setTimedStart(const DeviceDateTime& at);
    // The segment's numbers out of the five (numbers[0] is number 1). None when one of them is not
    // a text of at most 15 digits. Phone dialog: 1.
    static std::optional<Request> writePhoneNumbers(PhoneSegment segment,
                                                    const std::array<QString, 5>& numbers);
    // Unit index (kind 2) or unit flag (kind 1) of channels 1 to 4. Alarm dialog: 10.
    static Request setUnits(const std::array<uint8_t, 4>& units);

    // Action requests (0x20); the logger answers none of them.
    static Request deleteAllRecords(); // 0
    static Request deleteData();       // 0
    static Request clearErrors();      // errors dialog: 100
    static Request reconnect();        // 0
    static Request startLoggingNow();  // 1
    static Request stopLogging();      // 1

    // Our confirmation (0x40) of a data block with its offset and byte count. Main window: 1.
    static Request confirmDataBlock(uint32_t offset, uint8_t count);
};
