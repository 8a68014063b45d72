/*
 * Checks the decoding of the logger's messages into typed values. Messages are built in a
 * zero-filled buffer of fixed size, passed to one decoder each and compared field by field; a
 * decoder returns no value when the message is not its own or cannot be used. Alarm limits and
 * status have two layouts, so their decoders also need the protocol kind, and with an unknown kind
 * they still return a result but take no readings from it. The last tests cover the dispatcher,
 * which picks the decoder by class and code and falls back to an unknown message, and the copying
 * of received bytes into the buffer.
 */
#include "protocol/messages/Responses.h"

#include "../MessageFixture.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// The name starts at byte 2. It ends at the first zero byte, so the X behind the zero is ignored,
// or after 14 characters: of the 17 letters A to Q those up to N remain. A message without any
// text gives an empty name, not a failure.
TEST(Responses, IdentificationKeepsAtMost14CharactersUpToAZeroByte) {
    struct Case {
        MessageBuffer bytes;
        QString model;
    };
    const std::vector<Case> cases = {
        {message({0x50, 0x00, 'Q', 'M', '-', '0', '5', 0x00, 'X'}), u"QM-05"_s},
        {withText(message({0x50, 0x00}), 2, "ABCDEFGHIJKLMNOPQ"), u"ABCDEFGHIJKLMN"_s},
        {message({0x50, 0x00, 'T', 0xB0, 'C'}), u"T°C"_s}, // 8-bit characters widen one to one
        {message({0x50, 0x00}), QString()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Responses::identification(c.bytes)->modelName, c.model) << c.model.toStdString();
}

TEST(Responses, NumbersOfIntervalPasswordCapacityAndProtocolKind) {
    // 2C 01 00 00 is 0x0000012C, 300 seconds.
    EXPECT_EQ(Responses::logInterval(message({0x50, 0x02, 0x2C, 0x01, 0x00, 0x00}))->seconds, 300u);
    EXPECT_EQ(Responses::logInterval(message({0x50, 0x02, 0xFF, 0xFF, 0xFF, 0xFF}))->seconds,
              0xFFFFFFFFu);
    EXPECT_EQ(Responses::password(message({0x50, 0x04, 0x0F, 0x27}))->value, 9999);
    EXPECT_EQ(Responses::password(message({0x50, 0x04, 0x00, 0x00}))->value, 0);
    // 160 hundreds of records: the start page shows 16.0 K.
    EXPECT_EQ(Responses::freeCapacity(message({0x50, 0x08, 0xA0, 0x00}))->hundredsOfRecords, 160);
    // 0x0289 is 649, so both bytes count.
    EXPECT_EQ(Responses::freeCapacity(message({0x50, 0x08, 0x89, 0x02}))->hundredsOfRecords, 649);
    // The protocol kind is the one number sent most significant byte first.
    EXPECT_EQ(Responses::protocolKind(message({0x50, 0xFE, 0x00, 0x01}))->kind, 1);
    EXPECT_EQ(Responses::protocolKind(message({0x50, 0xFE, 0x00, 0x02}))->kind, 2);
    // 02 00 is 0x0200 or 512; read low byte first it would be 2.
    EXPECT_EQ(Responses::protocolKind(message({0x50, 0xFE, 0x02, 0x00}))->kind, 512);
    EXPECT_EQ(Responses::protocolKind(message({0x50, 0xFE, 0xFF, 0xFF}))->kind, 65535);
}

// The bytes are those the write requests send for the same limits, apart from the class byte, so
// both directions have to agree.
TEST(Responses, AlarmLimitsOfBothProtocolKinds) {
    const MessageBuffer kind1 = message({0x50, 0x03, 0x2C, 0x01, 0x9C, 0xFF, 0x5C, 0x03, 0xD8, 0xFF,
                                         0xF4, 0x01, 0x00, 0x00, 0xC4, 0x04, 0x40, 0x01});
    const auto limits1 = Responses::alarmLimits(kind1, 1);
    ASSERT_TRUE(limits1);
    const auto& values = std::get<AlarmLimitsKind1>(limits1->layout);
    EXPECT_EQ(values, (AlarmLimitsKind1{{300, -100, 860, -40, 500, 0, 1220, 320}}));
    // In the row of eight, the first argument steps by four values, the second by two, and the
    // lower limit follows its upper one. upper(0, 1) is therefore value 2, which is 860, and
    // lower(1, 1) is value 7, which is 320.
    EXPECT_EQ(values.upper(0, 1), 860);
    EXPECT_EQ(values.lower(0, 1), -40);
    EXPECT_EQ(values.upper(1, 0), 500);
    EXPECT_EQ(values.lower(1, 1), 320);

    // Five bytes per channel: 52 03 C8 00 02 is 850, 200 and unit 2. The third and fourth channel
    // hold both ends of the signed 16-bit range.
    const MessageBuffer kind2 =
        message({0x50, 0x03, 0x2C, 0x01, 0x9C, 0xFF, 0x00, 0x52, 0x03, 0xC8, 0x00, 0x02,
                 0xFF, 0xFF, 0x00, 0x80, 0x01, 0xFF, 0x7F, 0x00, 0x00, 0x03, 0x00});
    const auto limits2 = Responses::alarmLimits(kind2, 2);
    ASSERT_TRUE(limits2);
    EXPECT_EQ(
        std::get<AlarmLimitsKind2>(limits2->layout),
        (AlarmLimitsKind2{{{{300, -100, 0}, {850, 200, 2}, {-1, -32768, 1}, {32767, 0, 3}}}}));

    // Until the kind is known, or for a kind that is neither layout, no values are taken.
    for (int kind : {-1, 0, 3, 512}) {
        const auto unknown = Responses::alarmLimits(kind2, kind);
        // The message itself is accepted; it is the layout that stays empty, and the kind it was
        // decoded with is kept.
        ASSERT_TRUE(unknown) << kind;
        EXPECT_TRUE(std::holds_alternative<std::monostate>(unknown->layout)) << kind;
        EXPECT_EQ(unknown->protocolKind, kind);
    }
}

// Builds a live file answer: the announced length in byte 2, the name in UTF-16 from byte 3, low
// byte first. The length is given separately from the name so that a test can announce more or
// less than is there. The loop stops before a unit that would not fit: in 100 bytes the last one
// starts at byte 97, and a longer name is cut.
MessageBuffer liveFileMessage(uint8_t announced, std::u16string_view name) {
    MessageBuffer buffer = message({0x50, 0x05, announced});
    for (size_t i = 0; i < name.size() && 3 + 2 * i + 1 < buffer.size(); ++i) {
        buffer[3 + 2 * i] = uint8_t(name[i]);
        buffer[4 + 2 * i] = uint8_t(name[i] >> 8);
    }
    return buffer;
}

// The length counts bytes and includes an extension of four units, 8 bytes. For QM050001.CSV that
// is 24, and (24 - 8) / 2 leaves 8 units. At most 29 units are kept: 66 gives exactly 29, while 68
// gives 30 and is cut with nameFits false. A length of 0 means no file whatever follows it, and
// one below 8 gives an empty name that does not fit.
TEST(Responses, LiveFileNameWithoutItsExtension) {
    struct Case {
        std::string what;
        MessageBuffer bytes;
        bool hasFile;
        QString name;
        bool fits;
    };
    // 56 units, more than any case can keep, so the cut comes from the limit and not from the end
    // of the text.
    const std::u16string longName = u"ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789abcdefghijklmnop.CSV";
    const std::vector<Case> cases = {
        {"usual name", liveFileMessage(24, u"QM050001.CSV"), true, u"QM050001"_s, true},
        {"UTF-16 name", liveFileMessage(16, u"冷库12.csv"), true, u"冷库12"_s, true},
        {"no live file", liveFileMessage(0, u"QM050001.CSV"), false, QString(), false},
        {"only an extension", liveFileMessage(8, u".CSV"), true, QString(), true},
        {"shorter than an extension", liveFileMessage(5, u"A.CSV"), true, QString(), false},
        {"29 units fill the buffer", liveFileMessage(66, longName), true,
         QString::fromStdU16String(longName.substr(0, 29)), true},
        {"30 units are cut to 29", liveFileMessage(68, longName), true,
         QString::fromStdU16String(longName.substr(0, 29)), false},
        {"a length past the message", liveFileMessage(255, longName), true,
         QString::fromStdU16String(longName.substr(0, 29)), false},
        {"a zero unit ends the name", liveFileMessage(24, u"QM05\0\0001.CSV"), true, u"QM05"_s,
         true},
        {"an odd length keeps the low byte of the last unit", liveFileMessage(13, u"\u4142\u4344C"),
         true, u"\u4142\u4344\u0043"_s, true},
    };
    for (const Case& c : cases) {
        const auto file = Responses::liveFile(c.bytes);
        ASSERT_TRUE(file) << c.what;
        EXPECT_EQ(file->hasFile(), c.hasFile) << c.what;
        EXPECT_EQ(file->name, c.name) << c.what;
        EXPECT_EQ(file->nameFits, c.fits) << c.what;
    }
}

TEST(Responses, NameSegmentsMakeTheDeviceName) {
    MessageBuffer first = message({0x50, 0x06, 0x00});
    MessageBuffer second = message({0x50, 0x06, 0x01});
    // Sets just the low bytes; the high bytes are already zero, which is right for ASCII letters.
    for (size_t i = 0; i < 16; ++i) {
        first[3 + 2 * i] = uint8_t('a' + i);
        second[3 + 2 * i] = uint8_t('A' + i);
    }
    second[3] = 0xB7; // 冷, U+51B7
    second[4] = 0x51;
    const auto s0 = Responses::nameSegment(first);
    const auto s1 = Responses::nameSegment(second);
    ASSERT_TRUE(s0 && s1);
    EXPECT_EQ(s0->segment, NameSegment::First);
    EXPECT_EQ(s1->segment, NameSegment::Second);
    DeviceName name;
    // Each call fills its own half of the name, so the text is complete once both are in.
    name.setSegment(s0->segment, s0->bytes);
    name.setSegment(s1->segment, s1->bytes);
    EXPECT_EQ(name.text(), u"abcdefghijklmnop冷BCDEFGHIJKLMNOP"_s); // 32 characters, no zero

    second[5] = 0; // 'B' becomes the terminating zero
    second[6] = 0;
    // Replaces the second half alone. The first half stays, and the letters after the new zero no
    // longer show.
    name.setSegment(NameSegment::Second, Responses::nameSegment(second)->bytes);
    EXPECT_EQ(name.text(), u"abcdefghijklmnop冷"_s);

    // Just 0 and 1 name a half; other segment numbers are refused.
    for (uint8_t segment : {uint8_t(2), uint8_t(0xFF)})
        EXPECT_FALSE(Responses::nameSegment(message({0x50, 0x06, segment}))) << int(segment);
}

// A kind-1 status with the clock 2024-03-05 14:07:09.
MessageBuffer statusKind1(uint16_t word1, uint16_t word2, uint8_t alarms,
                          uint8_t batteryAndLogging) {
    // The two channel words take bytes 2 to 5, low byte first. E8 07 is the year 2024, and alarms
    // and battery follow the clock as bytes 13 and 14.
    return message({0x50, 0x07, uint8_t(word1), uint8_t(word1 >> 8), uint8_t(word2),
                    uint8_t(word2 >> 8), 0xE8, 0x07, 3, 5, 14, 7, 9, alarms, batteryAndLogging});
}

// A word packs three things: bit 15 is the unit flag, bit 14 means no value, and the lower 14 bits
// are tenths shifted up by 10000 so that negative readings fit. 0x27FB is 10235, less 10000 is
// 235, or 23.5. The smallest word gives -10000, and 0x3FFF, which is 16383, gives 6383. Without a
// value the tenths read 0, but the unit flag is still taken.
TEST(Responses, StatusKind1ChannelWords) {
    struct Case {
        uint16_t word;
        bool hasValue;
        int16_t tenths;
        uint8_t unitFlag;
    };
    const std::vector<Case> cases = {
        {0x27FB, true, 235, 0},         // 10235: 23.5 in the first unit
        {0x2710, true, 0, 0},           // exactly 0.0
        {0x8000 | 9595, true, -405, 1}, // -40.5 in the second unit
        {0x0000, true, -10000, 0},      {0x3FFF, true, 6383, 0},
        {0x4000, false, 0, 0}, // bit 14: no value, whatever the other bits say
        {0x67FB, false, 0, 0},          {0x7FFF, false, 0, 0},
        {0xC000, false, 0, 1},          {0xFFFF, false, 0, 1},
    };
    for (const Case& c : cases) {
        // Both channels get the same word, so one expectation serves the two.
        const auto status = Responses::status(statusKind1(c.word, c.word, 0, 0), 1);
        ASSERT_TRUE(status);
        for (int k : {0, 1}) {
            const ChannelReading& reading = status->channels[size_t(k)];
            EXPECT_EQ(reading.hasValue, c.hasValue) << std::hex << c.word;
            EXPECT_EQ(reading.tenths, c.tenths) << std::hex << c.word;
            EXPECT_EQ(reading.unit, c.unitFlag) << std::hex << c.word;
        }
        // This layout has two channels; the other two entries of the array must stay without a
        // value.
        EXPECT_FALSE(status->channels[2].hasValue);
        EXPECT_FALSE(status->channels[3].hasValue);
    }
}

TEST(Responses, StatusKind1ClockAlarmsBatteryAndLogging) {
    // In the last byte the low four bits are the battery level in tens of percent and the high
    // four the logging state: 0x08 is level 8, not logging.
    const auto status = Responses::status(statusKind1(0x27FB, 0x4000, 0x00, 0x08), 1);
    ASSERT_TRUE(status);
    EXPECT_TRUE(status->layoutKnown);
    EXPECT_EQ(status->protocolKind, 1);
    EXPECT_EQ(status->channelsInLayout, 2);
    EXPECT_EQ(status->clock, (DeviceDateTime{2024, 3, 5, 14, 7, 9}));
    EXPECT_FALSE(status->hasError());
    EXPECT_EQ(status->batteryTens, 8);
    EXPECT_FALSE(status->logging);

    // Alarm bit 4 reports full memory and counts as an error without raising a channel alarm. 0x1A
    // is level 10 while logging.
    const auto memoryFull = Responses::status(statusKind1(0x27FB, 0x4000, 0x10, 0x1A), 1);
    EXPECT_TRUE(memoryFull->hasError());
    EXPECT_TRUE(memoryFull->memoryFull());
    EXPECT_FALSE(memoryFull->upperAlarm(0));
    EXPECT_EQ(memoryFull->batteryTens, 10);
    EXPECT_TRUE(memoryFull->logging);

    // 0x09 sets bits 0 and 3, the upper alarm of the first channel and the lower alarm of the
    // second. In 0xF0 the logging half is 15, so any value but 0 there has to count as logging.
    const auto alarms = Responses::status(statusKind1(0x27FB, 0x27FB, 0x09, 0xF0), 1);
    EXPECT_TRUE(alarms->upperAlarm(0));
    EXPECT_FALSE(alarms->lowerAlarm(0));
    EXPECT_FALSE(alarms->upperAlarm(1));
    EXPECT_TRUE(alarms->lowerAlarm(1));
    EXPECT_FALSE(alarms->memoryFull());
    EXPECT_FALSE(alarms->upperAlarm(2)); // kind 1 has no third channel
    EXPECT_TRUE(alarms->logging);
    EXPECT_EQ(alarms->batteryTens, 0);
}

// Kind 2: 23.5 ℃, -40.5 °F, 65.5 %, 1.2 klx; clock 2025-06-01 08:30:00.
MessageBuffer statusKind2(uint8_t alarmLow, uint8_t alarmHigh, uint8_t batteryAndLogging,
                          uint8_t present) {
    // Each channel is a signed 16-bit number of tenths, low byte first, and a unit byte: 6B FE is
    // 0xFE6B, which is -405, with unit 1. E9 07 is the year 2025. The caller sets the last four
    // bytes, 21 to 24.
    return message({0x50,   0x07, 0xEB, 0x00, 0x00, 0x6B,     0xFE,      0x01,
                    0x8F,   0x02, 0x02, 0x0C, 0x00, 0x03,     0xE9,      0x07,
                    6,      1,    8,    30,   0,    alarmLow, alarmHigh, batteryAndLogging,
                    present});
}

// Unlike kind 1, the value carries no shift and no flag bits; whether a channel has a reading is
// told by the last byte, bit 0 for the first channel to bit 3 for the fourth.
TEST(Responses, StatusKind2Channels) {
    const auto status = Responses::status(statusKind2(0, 0, 0x0A, 0x0F), 2);
    ASSERT_TRUE(status);
    EXPECT_TRUE(status->layoutKnown);
    EXPECT_EQ(status->channelsInLayout, 4);
    const std::vector<ChannelReading> expected = {
        {true, 235, 0}, {true, -405, 1}, {true, 655, 2}, {true, 12, 3}};
    for (size_t k = 0; k < 4; ++k) {
        EXPECT_TRUE(status->channels[k].hasValue) << k;
        EXPECT_EQ(status->channels[k].tenths, expected[k].tenths) << k;
        EXPECT_EQ(status->channels[k].unit, expected[k].unit) << k;
    }
    EXPECT_EQ(status->clock, (DeviceDateTime{2025, 6, 1, 8, 30, 0}));
    EXPECT_EQ(status->batteryTens, 10);
    EXPECT_FALSE(status->logging);
    EXPECT_FALSE(status->hasError());

    struct Presence {
        uint8_t bits;
        std::array<bool, 4> has;
    };
    // 0x08 leaves the fourth channel alone with a value. 0xF1 shows that the high four bits are
    // ignored.
    for (const Presence& p : std::vector<Presence>{{0x08, {false, false, false, true}},
                                                   {0x07, {true, true, true, false}},
                                                   {0x00, {false, false, false, false}},
                                                   {0xF1, {true, false, false, false}}}) {
        const auto s = Responses::status(statusKind2(0, 0, 0x0A, p.bits), 2);
        for (size_t k = 0; k < 4; ++k) {
            EXPECT_EQ(s->channels[k].hasValue, p.has[k]) << int(p.bits) << " channel " << k;
            EXPECT_EQ(s->channels[k].unit, expected[k].unit); // the unit index comes regardless
        }
    }
}

TEST(Responses, StatusKind2AlarmWord) {
    // The alarms form a 16-bit word here, and full memory is bit 8, the lowest bit of the high
    // byte. 0x35 is battery level 5 with a logging half of 3.
    const auto memoryFull = Responses::status(statusKind2(0x00, 0x01, 0x35, 0x0F), 2);
    EXPECT_TRUE(memoryFull->hasError());
    EXPECT_TRUE(memoryFull->memoryFull());
    EXPECT_TRUE(memoryFull->logging);
    EXPECT_EQ(memoryFull->batteryTens, 5);

    const auto alarms = Responses::status(statusKind2(0x66, 0x00, 0x00, 0x0F), 2);
    // 0x66: channel 1 lower, channel 2 upper, channel 3 lower, channel 4 upper.
    const std::array<std::pair<bool, bool>, 4> expected = {
        {{false, true}, {true, false}, {false, true}, {true, false}}};
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(alarms->upperAlarm(k), expected[size_t(k)].first) << k;
        EXPECT_EQ(alarms->lowerAlarm(k), expected[size_t(k)].second) << k;
    }
    EXPECT_FALSE(alarms->memoryFull());
    EXPECT_TRUE(alarms->hasError());
}

// Alarm and battery bytes are all ones, so an error, full memory or logging would show if any of
// them were read without a known layout. The kind is still reported as it was given.
TEST(Responses, StatusOfAnUnknownKindIsStillAStatus) {
    for (int kind : {-1, 512}) {
        const auto status = Responses::status(statusKind2(0xFF, 0xFF, 0xFF, 0x0F), kind);
        ASSERT_TRUE(status) << kind;
        EXPECT_FALSE(status->layoutKnown);
        EXPECT_EQ(status->protocolKind, kind);
        EXPECT_FALSE(status->hasError());
        EXPECT_FALSE(status->memoryFull());
        EXPECT_FALSE(status->logging);
        EXPECT_FALSE(status->channels[0].hasValue);
    }
}

// An offset of four bytes at byte 2 and a count at byte 6 stand before the data at byte 7. That
// leaves 93 bytes in a message of 100, the largest block possible.
TEST(Responses, DataBlocks) {
    struct Case {
        std::string what;
        MessageBuffer bytes;
        uint32_t offset;
        std::vector<uint8_t> data;
    };
    MessageBuffer full = message({0x50, 0x09, 0x00, 0x00, 0x01, 0x00, 93});
    MessageBuffer tooLong = message({0x50, 0x09, 0x00, 0x00, 0x00, 0x80, 200});
    std::vector<uint8_t> all;
    for (size_t i = 7; i < full.size(); ++i) {
        // Filling both messages the same way leaves the count of 200 as the reason why tooLong is
        // refused.
        full[i] = tooLong[i] = uint8_t(i);
        all.push_back(uint8_t(i));
    }
    // In the first case a sixth byte follows the five counted ones and must not appear in the
    // data.
    const std::vector<Case> cases = {
        {"five bytes",
         message({0x50, 0x09, 0x80, 0x0C, 0x00, 0x00, 5, 'a', ',', 'b', '\r', '\n', 'x'}),
         3200,
         {'a', ',', 'b', '\r', '\n'}},
        {"93 bytes fill the message", full, 0x10000, all},
    };
    for (const Case& c : cases) {
        const auto block = Responses::dataBlock(c.bytes);
        ASSERT_TRUE(block) << c.what;
        EXPECT_EQ(block->offset, c.offset) << c.what;
        EXPECT_EQ(std::vector<uint8_t>(block->bytes().begin(), block->bytes().end()), c.data)
            << c.what;
    }
    // No logger sends an empty block or one larger than its message: the count was damaged, and
    // the block is not taken at all (neither stored nor confirmed).
    EXPECT_FALSE(Responses::dataBlock(message({0x50, 0x09, 0x10, 0x00, 0x00, 0x00, 0, 'x'})));
    EXPECT_FALSE(Responses::dataBlock(tooLong));
}

// Carriage return, line feed, printable ASCII and bytes from 0x80 up pass, since names and unit
// signs come in a multi-byte code page. Other control characters, tab and delete included, mark
// the block as damaged. The flipped bit is 0x20: it turns the digit 1, 0x31, into 0x11.
TEST(Responses, DataBlockBytesThatNoLoggerCsvHolds) {
    struct Case {
        std::string what;
        std::string bytes;
        bool csvText;
    };
    const std::vector<Case> cases = {
        {"a row", "2026-12-25 10:00:00,24.1,45.8\r\n", true},
        {"a name in the code page", "Name,\xC0\xE4\xB2\xD8\xBF\xE2\r\n", true},
        {"a unit sign", "Temp(\xA1\xE6)\r\n", true},
        {"the zeros of a message cut short", std::string("24.1,4", 6) + std::string(30, '\0'),
         false},
        {"an escape", "24.1\x1B[2J", false},
        {"a tab", "24.1\t45.8", false},
        {"a delete", "24.1\x7F", false},
        {"a flipped bit in a digit", "24.\x11", false},
    };
    for (const Case& c : cases) {
        // The block is filled by hand, without the decoder, so just the check of its bytes is
        // under test.
        DataBlock block;
        block.count = uint8_t(c.bytes.size());
        std::copy(c.bytes.begin(), c.bytes.end(), block.data.begin());
        EXPECT_EQ(block.holdsOnlyCsvText(), c.csvText) << c.what;
    }
}

TEST(Responses, SerialNumberAndLoggingEnded) {
    // The text runs from byte 3 to byte 18.
    EXPECT_EQ(Responses::serialNumber(withText(message({0x50, 0x0C, 0x00}), 3, "ZK2024031500017AB"))
                  ->text,
              u"ZK2024031500017A"_s); // 16 characters, byte 19 is not part of it
    EXPECT_EQ(Responses::serialNumber(withText(message({0x50, 0x0C, 0x7F}), 3, "SN-1"))->text,
              u"SN-1"_s); // byte 2 is not used
    // 0xC4 is one character of the 8-bit set, and the zero after it ends the text before the Z.
    EXPECT_EQ(Responses::serialNumber(message({0x50, 0x0C, 0x00, 0xC4, 0x00, 'Z'}))->text, u"Ä"_s);

    EXPECT_TRUE(Responses::loggingEnded(message({0x50, 0x0A, 0x01})));
    // Logging has ended when byte 2 is exactly 1, not just any value other than 0.
    for (uint8_t other : {uint8_t(0), uint8_t(2), uint8_t(0xFF)})
        EXPECT_FALSE(Responses::loggingEnded(message({0x50, 0x0A, other}))) << int(other);
}

// E9 87 is 0x87E9: bit 15 says armed, and the remaining 0x07E9 is the year 2025. A start counts as
// set when it is armed and also has a usable date, so the armed flag over an all-zero date is not
// enough. A message that ends after its code decodes as zeros and is not set.
TEST(Responses, TimedStartArmedFlagIsBit15OfTheYear) {
    struct Case {
        MessageBuffer bytes;
        bool armed;
        DeviceDateTime at;
        bool set;
    };
    const std::vector<Case> cases = {
        {message({0x50, 0x0D, 0xE9, 0x87, 6, 1, 8, 0, 0}), true, {2025, 6, 1, 8, 0, 0}, true},
        {message({0x50, 0x0D, 0xE9, 0x07, 6, 1, 8, 0, 0}), false, {2025, 6, 1, 8, 0, 0}, false},
        {message({0x50, 0x0D, 0x00, 0x80, 0, 0, 0, 0, 0}), true, {0, 0, 0, 0, 0, 0}, false},
        {message({0x50, 0x0D}), false, {}, false},
    };
    for (const Case& c : cases) {
        const auto start = Responses::timedStart(c.bytes);
        ASSERT_TRUE(start);
        EXPECT_EQ(start->armed, c.armed) << c.at.year;
        EXPECT_EQ(start->at, c.at) << c.at.year;
        EXPECT_EQ(start->isSet(), c.set) << c.at.year;
    }
}

// The two slots begin at bytes 3 and 19, and 15 characters of each are looked at. A character
// other than a digit before the first zero empties that number and leaves the other one alone.
TEST(Responses, PhoneNumbersOfEachSegment) {
    struct Case {
        std::string what;
        MessageBuffer bytes;
        PhoneSegment segment;
        QString first, second;
    };
    MessageBuffer fifteenDigits = withText(message({0x50, 0x0F, 0x00}), 3, "123456789012345");
    fifteenDigits = withText(fifteenDigits, 19, "8613800138000");
    MessageBuffer notDigits = withText(message({0x50, 0x0F, 0x01}), 3, "12345A");
    notDigits = withText(notDigits, 19, "86");
    // One text below is split into two literals because "\0" directly followed by 34 would be read
    // as the single octal escape \034. In the last case the 999 in the second slot is dropped,
    // since segment 2 has no second number.
    const std::vector<Case> cases = {
        {"two numbers", fifteenDigits, PhoneSegment::Numbers1And2, u"123456789012345"_s,
         u"8613800138000"_s},
        {"a letter empties its number only", notDigits, PhoneSegment::Numbers3And4, QString(),
         u"86"_s},
        {"digits after a zero are allowed but not part of the number",
         withText(message({0x50, 0x0F, 0x00}), 3,
                  "12\0"
                  "34"),
         PhoneSegment::Numbers1And2, u"12"_s, QString()},
        {"a blank is not a digit", withText(message({0x50, 0x0F, 0x00}), 3, "86 138"),
         PhoneSegment::Numbers1And2, QString(), QString()},
        {"the 16th byte is not looked at",
         withText(message({0x50, 0x0F, 0x00}), 3, "123456789012345X"), PhoneSegment::Numbers1And2,
         u"123456789012345"_s, QString()},
        {"segment 2 carries number 5 only",
         withText(withText(message({0x50, 0x0F, 0x02}), 3, "4930123456"), 19, "999"),
         PhoneSegment::Number5, u"4930123456"_s, QString()},
    };
    for (const Case& c : cases) {
        const auto numbers = Responses::phoneNumbers(c.bytes);
        ASSERT_TRUE(numbers) << c.what;
        EXPECT_EQ(numbers->segment, c.segment) << c.what;
        EXPECT_EQ(numbers->first, c.first) << c.what;
        EXPECT_EQ(numbers->second, c.second) << c.what;
    }
    // Segments run from 0 to 2.
    EXPECT_FALSE(Responses::phoneNumbers(message({0x50, 0x0F, 0x03})));
}

// Byte 1 repeats the class of the confirmed request, byte 2 its code and byte 3 the segment.
// confirmsWrite needs both the write class 0x10 and the matching code.
TEST(Responses, ConfirmationsNameTheConfirmedRequest) {
    const auto name = Responses::confirmation(message({0x40, 0x10, 0x06, 0x01}));
    ASSERT_TRUE(name);
    EXPECT_EQ(name->confirmedClass, 0x10);
    EXPECT_EQ(name->code, 0x06);
    EXPECT_EQ(name->segment, 1);
    EXPECT_TRUE(name->confirmsWrite(WriteCode::kNameSegment));
    EXPECT_FALSE(name->confirmsWrite(WriteCode::kPassword));
    const auto interval = Responses::confirmation(message({0x40, 0x10, 0x02}));
    EXPECT_TRUE(interval->confirmsWrite(WriteCode::kLogInterval));
    // The clock dialog looks at byte 2 only: it must come through whatever byte 1 says.
    const auto clock = Responses::confirmation(message({0x40, 0x00, 0x01}));
    EXPECT_EQ(clock->code, 1);
    // The code matches, but the class is 0x00 and not 0x10, so this does not count as a confirmed
    // write.
    EXPECT_FALSE(clock->confirmsWrite(1));
    // A first byte of 0x50 makes it a response, not a confirmation.
    EXPECT_FALSE(Responses::confirmation(message({0x50, 0x10, 0x02})));
}

// Tries each decoder with its own message, with four wrong classes and with the codes of all the
// other rows. Its own message is empty behind the code, so a decoder added here has to accept
// zeros as content, or be wrapped as the one for data blocks is.
TEST(Responses, DecodersTakeOnlyTheirOwnClassAndCode) {
    using Decoder = bool (*)(const MessageBuffer&);
    struct Case {
        uint8_t code;
        Decoder decoder;
    };
    const std::vector<Case> cases = {
        {0x00, [](const MessageBuffer& m) { return bool(Responses::identification(m)); }},
        {0x02, [](const MessageBuffer& m) { return bool(Responses::logInterval(m)); }},
        {0x03, [](const MessageBuffer& m) { return bool(Responses::alarmLimits(m, 1)); }},
        {0x04, [](const MessageBuffer& m) { return bool(Responses::password(m)); }},
        {0x05, [](const MessageBuffer& m) { return bool(Responses::liveFile(m)); }},
        {0x06, [](const MessageBuffer& m) { return bool(Responses::nameSegment(m)); }},
        {0x07, [](const MessageBuffer& m) { return bool(Responses::status(m, 2)); }},
        {0x08, [](const MessageBuffer& m) { return bool(Responses::freeCapacity(m)); }},
        {0x09,
         [](const MessageBuffer& m) {
             MessageBuffer oneByte = m;
             // A count of 0 would be refused even with the right class and code, so one byte is
             // announced.
             oneByte[6] = 1;
             return bool(Responses::dataBlock(oneByte));
         }},
        {0x0C, [](const MessageBuffer& m) { return bool(Responses::serialNumber(m)); }},
        {0x0D, [](const MessageBuffer& m) { return bool(Responses::timedStart(m)); }},
        {0x0F, [](const MessageBuffer& m) { return bool(Responses::phoneNumbers(m)); }},
        {0xFE, [](const MessageBuffer& m) { return bool(Responses::protocolKind(m)); }},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(c.decoder(message({0x50, c.code}))) << int(c.code);
        for (uint8_t otherClass : {uint8_t(0x30), uint8_t(0x10), uint8_t(0x40), uint8_t(0x00)})
            EXPECT_FALSE(c.decoder(message({otherClass, c.code}))) << int(c.code);
        for (const Case& other : cases) {
            if (other.code != c.code) {
                EXPECT_FALSE(c.decoder(message({0x50, other.code}))) << int(c.code);
            }
        }
    }
}

// Besides one message per type, this covers those that a decoder refuses, such as name segment 2
// or a data block of no bytes: they have to come out as an unknown message, not as a failure.
// Requests seen in the receiving direction are unknown too, and the class must match exactly, so
// 0x70 is not taken for 0x50.
TEST(Responses, DispatcherByClassAndCode) {
    struct Case {
        std::string what;
        MessageBuffer bytes;
        int protocolKind;
        size_t alternative; // index in DecodedMessage
    };
    // Takes the index from a default value of the wanted type, so the table stays right if the
    // order of the variant's types changes.
    auto index = [](const DecodedMessage& m) { return m.index(); };
    const std::vector<Case> cases = {
        {"identification", message({0x50, 0x00, 'Q'}), -1, index(Identification{})},
        {"interval", message({0x50, 0x02}), 1, index(LogInterval{})},
        {"alarm limits", message({0x50, 0x03}), 2, index(AlarmLimits{})},
        {"password", message({0x50, 0x04}), 1, index(Password{})},
        {"live file", message({0x50, 0x05, 24}), 1, index(LiveFile{})},
        {"name segment", message({0x50, 0x06, 1}), 1, index(NameSegmentResponse{})},
        {"status before the kind is known", message({0x50, 0x07}), -1, index(DeviceStatus{})},
        {"status of kind 512", message({0x50, 0x07}), 512, index(DeviceStatus{})},
        {"free capacity", message({0x50, 0x08}), 1, index(FreeCapacity{})},
        {"data block", message({0x50, 0x09, 0, 0, 0, 0, 1, 'x'}), 2, index(DataBlock{})},
        {"data block of no bytes", message({0x50, 0x09}), 2, index(UnknownMessage{})},
        {"logging ended", message({0x50, 0x0A, 0x01}), 2, index(LoggingEnded{})},
        {"serial number", message({0x50, 0x0C}), 2, index(SerialNumber{})},
        {"timed start", message({0x50, 0x0D}), 1, index(TimedStart{})},
        {"phone numbers", message({0x50, 0x0F, 2}), 1, index(PhoneNumbers{})},
        {"protocol kind", message({0x50, 0xFE, 0, 2}), -1, index(ProtocolKind{})},
        {"confirmation", message({0x40, 0x10, 0x04}), 1, index(Confirmation{})},
        {"logging ended with another value", message({0x50, 0x0A, 0x02}), 1,
         index(UnknownMessage{})},
        {"name segment 2", message({0x50, 0x06, 2}), 1, index(UnknownMessage{})},
        {"phone segment 3", message({0x50, 0x0F, 3}), 1, index(UnknownMessage{})},
        {"response code 0x01", message({0x50, 0x01}), 1, index(UnknownMessage{})},
        {"response code 0x0B", message({0x50, 0x0B}), 1, index(UnknownMessage{})},
        {"response code 0x10", message({0x50, 0x10}), 1, index(UnknownMessage{})},
        {"response code 0xFF", message({0x50, 0xFF}), 1, index(UnknownMessage{})},
        {"a read request", message({0x30, 0x07}), 1, index(UnknownMessage{})},
        {"a write request", message({0x10, 0x02, 1}), 1, index(UnknownMessage{})},
        {"an action request", message({0x20, 0x01}), 1, index(UnknownMessage{})},
        {"all zeros", message({}), 1, index(UnknownMessage{})},
        {"lower-case p", message({0x70, 0x07}), 1, index(UnknownMessage{})},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Responses::decode(c.bytes, c.protocolKind).index(), c.alternative) << c.what;

    // The loop compares types alone; this shows that the protocol kind and the content reach the
    // decoder. 0x18 is battery level 8 while logging.
    const DecodedMessage status = Responses::decode(statusKind1(0x27FB, 0x4000, 0, 0x18), 1);
    ASSERT_TRUE(std::holds_alternative<DeviceStatus>(status));
    EXPECT_EQ(std::get<DeviceStatus>(status).channels[0].tenths, 235);
    EXPECT_TRUE(std::get<DeviceStatus>(status).logging);
}

// A short message is filled up with zeros and no bytes at all give an empty buffer. Of 150 bytes
// the first 100 are kept, so index 99 is the last one.
TEST(Responses, ShortAndLongMessagesGoIntoAZeroedBuffer) {
    const std::vector<uint8_t> shortMessage = {0x50, 0xFE, 0x00, 0x02};
    const MessageBuffer buffer = Responses::toBuffer(shortMessage);
    EXPECT_EQ(buffer, message({0x50, 0xFE, 0x00, 0x02}));
    const std::vector<uint8_t> longMessage(150, 0xEE);
    EXPECT_EQ(Responses::toBuffer(longMessage)[99], 0xEE);
    EXPECT_EQ(Responses::toBuffer({}), MessageBuffer{});
}

} // namespace
