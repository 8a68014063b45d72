/*
 * Checks the bytes of the messages sent to the logger, together with the retry count that travels
 * with each. Every test builds its requests through the functions under test and hands them to one
 * helper, which compares length, content, zero filling and retries. The first byte is the class
 * (0x30 reads, 0x20 actions, 0x10 writes, 0x40 confirmations) and the second usually the code;
 * numbers follow low byte first. Input that cannot be sent, such as a five-digit password, must
 * give no request at all.
 */
#include "protocol/messages/Requests.h"

#include "../MessageFixture.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// One row of a table: the request as built, and what it has to look like.
struct RequestCase {
    std::string name;
    Request built;
    std::vector<uint8_t> bytes; // the whole message as the logger receives it
    uint8_t retries;
};

// The request's message is exactly the expected bytes and every byte after it is 0.
void expectRequest(const RequestCase& c) {
    // Adds the row's name to any failure below, which would otherwise point just at this helper.
    SCOPED_TRACE(c.name);
    // A failed assertion leaves this helper but not the caller's loop, so the remaining rows are
    // still checked.
    ASSERT_EQ(c.built.length, c.bytes.size());
    EXPECT_EQ(std::vector<uint8_t>(c.built.message().begin(), c.built.message().end()), c.bytes);
    for (size_t i = c.bytes.size(); i < c.built.bytes.size(); ++i)
        ASSERT_EQ(c.built.bytes[i], 0) << "byte " << i;
    EXPECT_EQ(c.built.retries, c.retries);
}

// Some reads take the retry count as an argument because different dialogs ask with different
// patience: the same two bytes 0x30 0x02 go out with 1 or 100. The offset of a data request is
// four bytes, so 0x12345678 is sent as 78 56 34 12.
TEST(Requests, ReadRequests) {
    const std::vector<RequestCase> cases = {
        {"identification", Requests::readIdentification(), {0x30, 0x00}, 1},
        {"interval, start page", Requests::readLogInterval(), {0x30, 0x02}, 1},
        {"interval, interval dialog", Requests::readLogInterval(100), {0x30, 0x02}, 100},
        {"alarm limits", Requests::readAlarmLimits(), {0x30, 0x03}, 1},
        {"alarm limits, alarm dialog", Requests::readAlarmLimits(10), {0x30, 0x03}, 10},
        {"password", Requests::readPassword(), {0x30, 0x04}, 1},
        {"live file", Requests::readLiveFile(), {0x30, 0x05}, 100},
        {"name segment 0", Requests::readNameSegment(NameSegment::First), {0x30, 0x06, 0x00}, 1},
        {"name segment 1", Requests::readNameSegment(NameSegment::Second), {0x30, 0x06, 0x01}, 2},
        {"status", Requests::readStatus(), {0x30, 0x07}, 1},
        {"status, clock dialog", Requests::readStatus(100), {0x30, 0x07}, 100},
        {"free capacity", Requests::readFreeCapacity(), {0x30, 0x08}, 1},
        {"free capacity, three bytes",
         Requests::readFreeCapacityIndexed(),
         {0x30, 0x08, 0x00},
         100},
        {"data from 0", Requests::dataRequest(0), {0x30, 0x09, 0x00, 0x00, 0x00, 0x00}, 10},
        {"data from 0x12345678",
         Requests::dataRequest(0x12345678),
         {0x30, 0x09, 0x78, 0x56, 0x34, 0x12},
         10},
        {"serial number", Requests::readSerialNumber(), {0x30, 0x0C, 0x00}, 1},
        {"timed start", Requests::readTimedStart(), {0x30, 0x0D}, 3},
        {"phone numbers 1 and 2, on opening",
         Requests::readPhoneNumbers(PhoneSegment::Numbers1And2, 100),
         {0x30, 0x0F, 0x00},
         100},
        {"phone numbers 3 and 4",
         Requests::readPhoneNumbers(PhoneSegment::Numbers3And4),
         {0x30, 0x0F, 0x01},
         1},
        {"phone number 5",
         Requests::readPhoneNumbers(PhoneSegment::Number5),
         {0x30, 0x0F, 0x02},
         1},
        {"protocol kind", Requests::readProtocolKind(), {0x30, 0xFE}, 1},
    };
    for (const RequestCase& c : cases)
        expectRequest(c);
}

// A block is confirmed by 0x40, the class and code of the answer being confirmed (0x50 0x09), its
// offset and its byte count. For offset 3200, which is 0x0C80, and 93 bytes that makes 80 0C 00 00
// 5D. Offset 0xFFFFFFFF with count 0 shows that both are passed through unchanged.
TEST(Requests, ActionRequestsAndDataBlockAnswers) {
    const std::vector<RequestCase> cases = {
        {"delete all records", Requests::deleteAllRecords(), {0x20, 0x01}, 0},
        {"delete data", Requests::deleteData(), {0x20, 0x02}, 0},
        {"clear errors", Requests::clearErrors(), {0x20, 0x03}, 100},
        {"reconnect", Requests::reconnect(), {0x20, 0x04}, 0},
        {"start logging now", Requests::startLoggingNow(), {0x20, 0x05}, 1},
        {"stop logging", Requests::stopLogging(), {0x20, 0x06}, 1},
        {"refuse data block", Requests::refuseDataBlock(), {0x10, 0x0B, 0x00}, 1},
        {"confirm block at 3200 of 93 bytes",
         Requests::confirmDataBlock(3200, 93),
         {0x40, 0x50, 0x09, 0x80, 0x0C, 0x00, 0x00, 0x5D},
         1},
        {"confirm empty block",
         Requests::confirmDataBlock(0xFFFFFFFF, 0),
         {0x40, 0x50, 0x09, 0xFF, 0xFF, 0xFF, 0xFF, 0x00},
         1},
    };
    for (const RequestCase& c : cases)
        expectRequest(c);
}

// Signed limits are sent as 16-bit two's complement, so -100 becomes 9C FF. Kind 1 is eight such
// values in a row; kind 2 has five bytes per channel, upper limit, lower limit and unit, with one
// zero byte after the fourth channel. Out of range input is corrected in two places: an interval
// of 0 goes out as 1, and a timed start year above 2099 as 2099 (33 08). The latter also covers a
// year with bit 15 set, the armed flag in the logger's answer, which therefore cannot get out
// through this request.
TEST(Requests, WriteRequestsOfSettings) {
    const AlarmLimitsKind1 kind1{{300, -100, 860, -40, 500, 0, 1220, 320}};
    const AlarmLimitsKind2 kind2{{{{300, -100, 0}, {850, 200, 2}, {-1, -32768, 1}, {32767, 0, 3}}}};
    const std::vector<RequestCase> cases = {
        {"interval of an hour",
         Requests::setLogInterval(3600),
         {0x10, 0x02, 0x10, 0x0E, 0x00, 0x00},
         100},
        {"interval 0 is sent as 1", Requests::setLogInterval(0), {0x10, 0x02, 1, 0, 0, 0}, 100},
        {"largest interval",
         Requests::setLogInterval(0xFFFFFFFF),
         {0x10, 0x02, 0xFF, 0xFF, 0xFF, 0xFF},
         100},
        {"alarm limits, kind 1",
         Requests::setAlarmLimits(kind1),
         {0x10, 0x03, 0x2C, 0x01, 0x9C, 0xFF, 0x5C, 0x03, 0xD8, 0xFF, 0xF4, 0x01, 0x00, 0x00, 0xC4,
          0x04, 0x40, 0x01},
         100},
        {"alarm limits, kind 2",
         Requests::setAlarmLimits(kind2),
         {0x10, 0x03, 0x2C, 0x01, 0x9C, 0xFF, 0x00, 0x52, 0x03, 0xC8, 0x00, 0x02,
          0xFF, 0xFF, 0x00, 0x80, 0x01, 0xFF, 0x7F, 0x00, 0x00, 0x03, 0x00},
         10},
        {"password 1234", *Requests::setPassword(1234), {0x10, 0x04, 0xD2, 0x04}, 100},
        {"password 0", *Requests::setPassword(0), {0x10, 0x04, 0x00, 0x00}, 100},
        {"password 9999", *Requests::setPassword(9999), {0x10, 0x04, 0x0F, 0x27}, 100},
        {"clock",
         Requests::setClock({2024, 3, 5, 14, 7, 9}),
         {0x10, 0x09, 0xE8, 0x07, 0x03, 0x05, 0x0E, 0x07, 0x09},
         0},
        {"timed start",
         Requests::setTimedStart({2025, 12, 31, 23, 59, 0}),
         {0x10, 0x0D, 0xE9, 0x07, 12, 31, 23, 59, 0},
         1},
        {"timed start after 2099",
         Requests::setTimedStart({2150, 1, 2, 3, 4, 5}),
         {0x10, 0x0D, 0x33, 0x08, 1, 2, 3, 4, 5},
         1},
        {"timed start never arms by itself",
         Requests::setTimedStart({0x8000 | 2025, 1, 1, 0, 0, 0}),
         {0x10, 0x0D, 0x33, 0x08, 1, 1, 0, 0, 0},
         1},
        {"units to the second", Requests::setUnits({1, 1, 1, 1}), {0x10, 0x10, 1, 1, 1, 1}, 10},
        {"units as given", Requests::setUnits({0, 1, 2, 3}), {0x10, 0x10, 0, 1, 2, 3}, 10},
    };
    for (const RequestCase& c : cases)
        expectRequest(c);
}

// 9999 is the largest password accepted, and 10000 the first one refused.
TEST(Requests, PasswordsBeyondFourDigitsAreRefused) {
    for (uint16_t password : {uint16_t(10000), uint16_t(65535)})
        EXPECT_FALSE(Requests::setPassword(password)) << password;
}

// The 16 letters fill the first segment exactly, and the two Chinese characters open the second.
TEST(Requests, NameSegmentsCarryTheirHalfOfTheUtf16Name) {
    const DeviceName name = DeviceName::fromText(u"ABCDEFGHIJKLMNOP冷库"_s);
    std::vector<uint8_t> first = {0x10, 0x06, 0x00};
    for (char c = 'A'; c <= 'P'; ++c)
        first.insert(first.end(), {uint8_t(c), 0x00});
    // Low byte first: U+51B7 is sent as B7 51 and U+5E93 as 93 5E.
    std::vector<uint8_t> second = {0x10, 0x06, 0x01, 0xB7, 0x51, 0x93, 0x5E};
    // Three header bytes and 16 units of two bytes make 35, so the unused rest of the half is sent
    // as zeros.
    second.resize(35, 0);
    expectRequest({"segment 0", Requests::writeNameSegment(NameSegment::First, name), first, 1});
    expectRequest({"segment 1", Requests::writeNameSegment(NameSegment::Second, name), second, 1});
}

// Each number has a slot of 16 bytes, the first at byte 3 and the second at 19, which gives 35
// bytes for a pair. Segment 2 holds a single slot and ends at 19 bytes.
TEST(Requests, PhoneNumbersOfEachSegment) {
    const std::array<QString, 5> numbers = {u"8613800138000"_s, u"123456789012345"_s, QString(),
                                            u"1"_s, u"86"_s};
    std::vector<uint8_t> first = {0x10, 0x0F, 0x00};
    const std::string one = "8613800138000", two = "123456789012345";
    first.insert(first.end(), one.begin(), one.end());
    first.resize(19, 0);
    first.insert(first.end(), two.begin(), two.end());
    first.resize(35, 0); // 15 digits and one zero byte
    std::vector<uint8_t> second = {0x10, 0x0F, 0x01};
    second.resize(19, 0); // an empty number is 16 zero bytes
    second.push_back('1');
    second.resize(35, 0);
    const std::vector<uint8_t> fifth = {0x10, 0x0F, 0x02, '8', '6', 0, 0, 0, 0, 0,
                                        0,    0,    0,    0,   0,   0, 0, 0, 0};
    const std::vector<RequestCase> cases = {
        {"numbers 1 and 2", *Requests::writePhoneNumbers(PhoneSegment::Numbers1And2, numbers),
         first, 1},
        {"numbers 3 and 4", *Requests::writePhoneNumbers(PhoneSegment::Numbers3And4, numbers),
         second, 1},
        {"number 5 alone", *Requests::writePhoneNumbers(PhoneSegment::Number5, numbers), fifth, 1},
    };
    for (const RequestCase& c : cases)
        expectRequest(c);
}

// The bad number is the fourth, index 3. The segment of numbers 3 and 4 is refused, while that of
// 1 and 2 still succeeds, because a request checks just the numbers it carries; empty ones are
// valid.
TEST(Requests, PhoneNumbersThatAreNotUpTo15DigitsAreRefused) {
    for (const QString& bad : {u"1234567890123456"_s, u"+8613800138000"_s, u"86 138"_s, u"8a"_s,
                               u"٣"_s /* a digit, but not ASCII */}) {
        std::array<QString, 5> numbers;
        numbers[3] = bad;
        EXPECT_TRUE(Requests::writePhoneNumbers(PhoneSegment::Numbers1And2, numbers));
        EXPECT_FALSE(Requests::writePhoneNumbers(PhoneSegment::Numbers3And4, numbers))
            << bad.toStdString();
    }
}

} // namespace
