#include "SimTestSupport.h"

#include <gtest/gtest.h>

// The logger's answer to every request of the command set, byte for byte. Each case runs on a
// logger just switched on: a request and its answer, or several when a write is read back.

namespace {

struct Step {
    Bytes request;
    Bytes answer; // empty: none other than status responses may come
};

struct AnswerCase {
    const char* name;
    std::vector<Step> steps;
};

constexpr uint32_t kAnswerWaitMs = 5000; // the host's first message leaves after 3 s

// A logger of the model with its readings held, then each step's request and the first message
// after it that is not an unsolicited status response (a read status answer is one, though).
void runCase(const QString& model, const std::vector<std::optional<int>>& readings,
             const AnswerCase& answerCase) {
    SCOPED_TRACE(answerCase.name);
    SimLoopback loop(steadyConfig(model));
    holdReadings(loop.logger, readings);
    for (const Step& step : answerCase.steps) {
        loop.takeReceived();
        loop.send(step.request, 10);
        const bool askedStatus = step.request == hex("30 07");
        const auto answer = loop.runUntil(
            [&](const Bytes& m) { return askedStatus || !isStatus(m); }, kAnswerWaitMs);
        if (step.answer.empty()) {
            EXPECT_FALSE(answer) << "unexpected answer of " << answer->bytes.size() << " bytes";
        } else {
            ASSERT_TRUE(answer);
            EXPECT_EQ(answer->bytes, step.answer);
        }
    }
}

const Bytes kNameSegment0 = utf16(u"Cold Room 2") + zeros(10);
const Bytes kNameAbc = utf16(u"ABCDEFGHIJKLMNOP");  // 32 bytes
const Bytes kNameTail = utf16(u"QRSTUVWXYZ012345"); // 32 bytes, no terminating zero

TEST(SimLoggerAnswers, EveryRequestOfProtocolKind1) {
    const std::vector<AnswerCase> cases = {
        {"identification", {{hex("30 00"), hex("50 00") + ascii("QM-05") + zeros(10)}}},
        {"log interval", {{hex("30 02"), hex("50 02 2C 01 00 00")}}},
        // Channel 1 30.0 / 0.0 ℃ and 86.0 / 32.0 °F, channel 2 80 / 20 % in both places.
        {"alarm limits",
         {{hex("30 03"), hex("50 03 2C 01 00 00 5C 03 40 01 20 03 C8 00 20 03 C8 00")}}},
        {"password", {{hex("30 04"), hex("50 04 D2 04")}}},
        {"no live file while not logging", {{hex("30 05"), hex("50 05 00")}}},
        {"name segment 0", {{hex("30 06 00"), hex("50 06 00") + kNameSegment0}}},
        {"name segment 1", {{hex("30 06 01"), hex("50 06 01") + zeros(32)}}},
        // 23.5 and 45.6 as 10000 + tenths, 2024-03-05 08:00:00, no error, battery 90 %.
        {"status", {{hex("30 07"), hex("50 07 FB 27 D8 28 E8 07 03 05 08 00 00 00 09")}}},
        {"free capacity, three-byte form too",
         {{hex("30 08"), hex("50 08 89 02")}, {hex("30 08 00"), hex("50 08 89 02")}}},
        {"serial number",
         {{hex("30 0C 00"), hex("50 0C 00") + ascii("QM05-2403-0117") + zeros(2)}}},
        {"timed start never set", {{hex("30 0D"), hex("50 0D 00 00 00 00 00 00 00")}}},
        {"protocol kind, big-endian", {{hex("30 FE"), hex("50 FE 00 01")}}},
        {"set log interval",
         {{hex("10 02 3C 00 00 00"), hex("40 10 02")}, {hex("30 02"), hex("50 02 3C 00 00 00")}}},
        {"set password",
         {{hex("10 04 0F 27"), hex("40 10 04")}, {hex("30 04"), hex("50 04 0F 27")}}},
        {"write name, both segments",
         {{hex("10 06 00") + kNameAbc, hex("40 10 06 00")},
          {hex("10 06 01") + kNameTail, hex("40 10 06 01")},
          {hex("30 06 00"), hex("50 06 00") + kNameAbc},
          {hex("30 06 01"), hex("50 06 01") + kNameTail}}},
        // The clock dialog takes 1 in byte 2 as success.
        {"set clock",
         {{hex("10 09 E9 07 06 01 0C 1E 2D"), hex("40 10 01")},
          {hex("30 07"), hex("50 07 FB 27 D8 28 E9 07 06 01 0C 1E 2D 00 09")}}},
        {"set alarm limits as the eight values",
         {{hex("10 03 5E 01 9C FF 5F 03 F6 00 84 03 64 00 84 03 64 00"), hex("40 10 03")},
          {hex("30 03"), hex("50 03 5E 01 9C FF 5F 03 F6 00 84 03 64 00 84 03 64 00")}}},
        {"set timed start, then read it armed",
         {{hex("10 0D E8 07 03 06 09 00 00"), {}},
          {hex("30 0D"), hex("50 0D E8 87 03 06 09 00 00")}}},
        {"set units to °F: no answer, the status carries the flag",
         {{hex("10 10 01 01 00 00"), {}},
          // 23.5 ℃ is 74.3 °F: 10743 with bit 15.
          {hex("30 07"), hex("50 07 F7 A9 D8 28 E8 07 03 05 08 00 00 00 09")}}},
        {"start logging now, then the live file",
         {{hex("20 05"), {}},
          {hex("30 05"), hex("50 05 16") + utf16(u"LOG0001.CSV")},
          {hex("30 07"), hex("50 07 FB 27 D8 28 E8 07 03 05 08 00 00 00 19")}}},
        {"stop logging: logging ended",
         {{hex("20 05"), {}}, {hex("20 06"), hex("50 0A 01")}, {hex("30 05"), hex("50 05 00")}}},
        {"no answer to the other actions, refusal or unknown codes",
         {{hex("20 01"), {}},
          {hex("20 02"), {}},
          {hex("20 03"), {}},
          {hex("10 0B 00"), {}},
          {hex("30 01"), {}},
          {hex("10 01 00"), {}},
          {hex("20 07"), {}},
          {hex("77 00"), {}}}},
        {"requests with values the logger cannot take",
         {{hex("10 04 10 27"), {}},                // password 10000
          {hex("10 02 00 00 00 00"), {}},          // interval 0
          {hex("10 09 E8 07 0D 01 00 00 00"), {}}, // month 13
          {hex("10 0D E8 87 03 06 09 00 00"), {}}, // armed bit in the request
          {hex("30 06 02"), {}},                   // no third name segment
          {hex("10 02 3C"), {}},                   // too short
          {hex("30 0F 00"), {}}}},                 // no phone numbers on this model
        {"stop logging while not logging: logging ended at once",
         {{hex("20 06"), hex("50 0A 01")}, {hex("30 05"), hex("50 05 00")}}},
        // Neither confirmed nor taken: the readings back show the values of before.
        {"write requests of another length than their own",
         {{hex("10 03 5E 01 F6 FF 00 84 03 64 00 02 00 x11"), {}}, // the kind-2 layout
          {hex("10 03 5E 01 9C FF 5F 03 F6 00 84 03 64 00 84 03 64 00 00"), {}},
          {hex("30 03"), hex("50 03 2C 01 00 00 5C 03 40 01 20 03 C8 00 20 03 C8 00")},
          {hex("10 02 3C 00 00 00 00"), {}},
          {hex("30 02"), hex("50 02 2C 01 00 00")},
          {hex("10 04 0F 27 00"), {}},
          {hex("30 04"), hex("50 04 D2 04")},
          {hex("10 09 E9 07 06 01 0C 1E 2D 00"), {}},
          {hex("30 07"), hex("50 07 FB 27 D8 28 E8 07 03 05 08 00 00 00 09")}}},
    };
    for (const AnswerCase& answerCase : cases)
        runCase(QStringLiteral("QM-05"), {235, 456}, answerCase);
}

const Bytes kPhone1 = ascii("8613800138000") + zeros(3);
const Bytes kPhone5 = ascii("155512345678901") + zeros(1);

TEST(SimLoggerAnswers, EveryRequestOfProtocolKind2) {
    const std::vector<AnswerCase> cases = {
        {"protocol kind", {{hex("30 FE"), hex("50 FE 00 02")}}},
        {"identification", {{hex("30 00"), hex("50 00") + ascii("QM-26") + zeros(10)}}},
        // -18.5 ℃ (unit 0) and 65.2 % (unit 2); channels 3 and 4 absent; byte 24 = 0b11.
        {"status",
         {{hex("30 07"), hex("50 07 47 FF 00 8C 02 02 00 00 00 00 00 00 E8 07 03 05 08 00 00 "
                             "00 00 09 03")}}},
        {"alarm limits: four records",
         {{hex("30 03"), hex("50 03 2C 01 00 00 00 20 03 C8 00 02 00 x10")}}},
        {"set alarm limits, read back",
         {{hex("10 03 5E 01 F6 FF 00 84 03 64 00 02 00 x11"), hex("40 10 03")},
          {hex("30 03"), hex("50 03 5E 01 F6 FF 00 84 03 64 00 02 00 x10")}}},
        // 35.0 / -1.0 ℃ read in °F: 95.0 / 30.2.
        {"limits follow a unit change",
         {{hex("10 03 5E 01 F6 FF 00 84 03 64 00 02 00 x11"), hex("40 10 03")},
          {hex("10 10 01 01 01 01"), {}},
          {hex("30 03"), hex("50 03 B6 03 2E 01 01 84 03 64 00 02 00 x10")}}},
        {"phone numbers empty", {{hex("30 0F 00"), hex("50 0F 00") + zeros(32)}}},
        {"write and read phone numbers",
         {{hex("10 0F 00") + kPhone1 + zeros(16), hex("40 10 0F 00")},
          {hex("10 0F 02") + kPhone5, hex("40 10 0F 02")},
          {hex("30 0F 00"), hex("50 0F 00") + kPhone1 + zeros(16)},
          {hex("30 0F 01"), hex("50 0F 01") + zeros(32)},
          {hex("30 0F 02"), hex("50 0F 02") + kPhone5}}},
        {"a number that is not digits is kept as none",
         {{hex("10 0F 01") + ascii("12AB") + zeros(28), hex("40 10 0F 01")},
          {hex("30 0F 01"), hex("50 0F 01") + zeros(32)}}},
        {"no fourth phone segment", {{hex("30 0F 03"), {}}}},
        {"write requests of another length than their own",
         {{hex("10 03 5E 01 9C FF 5F 03 F6 00 84 03 64 00 84 03 64 00"), {}}, // the kind-1 layout
          {hex("10 03 5E 01 F6 FF 00 84 03 64 00 02 00 x10"), {}},            // one byte short
          {hex("30 03"), hex("50 03 2C 01 00 00 00 20 03 C8 00 02 00 x10")},
          {hex("10 0F 02") + kPhone5 + zeros(16), {}}, // the fifth number alone takes 19 bytes
          {hex("10 0F 00") + kPhone1, {}},
          {hex("30 0F 00"), hex("50 0F 00") + zeros(32)},
          {hex("30 0F 02"), hex("50 0F 02") + zeros(16)}}},
    };
    for (const AnswerCase& answerCase : cases)
        runCase(QStringLiteral("QM-26"), {-185, 652}, answerCase);
}

// Kind 1 words: 10000 + tenths in bits 0 to 13, bit 14 for no value, bit 15 for °F.
TEST(SimLoggerAnswers, Kind1ChannelWords) {
    struct WordCase {
        std::optional<int> tenths;
        bool fahrenheit;
        Bytes word;
    };
    const std::vector<WordCase> cases = {
        {0, false, hex("10 27")},
        {-400, false, hex("80 25")}, // -40.0 ℃: 9600
        {std::nullopt, false, hex("00 40")},
        {std::nullopt, true, hex("00 C0")},
        {-400, true, hex("80 A5")},  // -40.0 °F as well
        {1500, false, hex("EC 2C")}, // 150.0: 11500
    };
    for (const WordCase& c : cases) {
        SimLoggerConfig config = steadyConfig(QStringLiteral("QM-02"));
        config.fahrenheit = c.fahrenheit;
        SimLoopback loop(config);
        holdReadings(loop.logger, {c.tenths});
        loop.send(hex("30 07"), 10);
        const auto status = loop.runUntilMessage(0x50, 0x07, kAnswerWaitMs);
        ASSERT_TRUE(status);
        EXPECT_EQ(Bytes(status->bytes.begin() + 2, status->bytes.begin() + 4), c.word);
        // A one-channel logger's second word: no value.
        EXPECT_EQ(Bytes(status->bytes.begin() + 4, status->bytes.begin() + 6), hex("00 40"));
    }
}

} // namespace
