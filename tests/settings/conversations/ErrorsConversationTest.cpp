/*
 * Checks how the alarm flags in a logger's status become a header and a list of lines, and how a
 * reset clears them. Flags reach the conversation in two ways: through the running loop from the
 * simulated logger, or as a status built by showFlags and handed over directly. Tests that look at
 * requests by index empty the list first, unless they look at the opening itself.
 */
#include "settings/conversations/ErrorsConversation.h"

#include "../SettingsHarness.h"
#include "protocol/messages/MessageCodes.h"

#include <gtest/gtest.h>

namespace {

using namespace Qt::StringLiterals;

// A status response of the kind with the alarm flags given, handed to the conversation.
void showFlags(SettingsHarness<ErrorsConversation>& harness, uint16_t bits) {
    // Starting from the simulator's own status and replacing the flags alone keeps the other
    // fields as the model sends them.
    DeviceStatus status = harness.loop.logger.status();
    status.alarmBits = bits;
    SimMessage bytes = SimResponses::status(status);
    // Handed over without the loop, so header and list can be read right after the call.
    harness.conversation->handleMessage(Responses::toBuffer(bytes));
}

TEST(ErrorsConversation, AsksForTheStatusAndListsWhatItFlags) {
    SettingsHarness<ErrorsConversation> harness(loggerOf("QM-05"));
    ErrorsConversation& errors = harness.open();
    ASSERT_EQ(harness.requests.size(), 1u);
    EXPECT_EQ(harness.requests[0].length, 2);
    EXPECT_EQ(harness.requests[0].bytes[0], MessageClass::kReadRequest);
    EXPECT_EQ(harness.requests[0].bytes[1], ReadCode::kStatus);
    EXPECT_EQ(harness.requests[0].retries, 100);
    // Before the first status the header is empty, which keeps "not known yet" apart from "no
    // error or alarm".
    EXPECT_TRUE(errors.header(Language::kEnglish).isEmpty());
    EXPECT_FALSE(errors.hasFlags());

    // hasFlags() tells that flags have arrived, not that one is set: it turns true here although
    // the header then reports no alarm.
    ASSERT_TRUE(harness.runUntil([&] { return errors.hasFlags(); }, 5000));
    EXPECT_EQ(errors.header(Language::kEnglish), u"Device has no error or alarm"_s);
    EXPECT_EQ(errors.header(Language::kChinese), u"设备当前没有错误或警告"_s);
    EXPECT_TRUE(errors.list(Language::kEnglish).isEmpty());
}

TEST(ErrorsConversation, OneLinePerFlagInTheOrderOfTheBits) {
    // An empty english text marks a case whose lines are checked by count and ending instead of
    // word for word.
    struct Case {
        const char* model;
        uint16_t bits;
        QString english;
    };
    const QString full = u"Device is full\r\n"_s;
    // 0x11 has bits 0 and 4 set and so gives two lines, 0x10 only the one for bit 4. 0x1FF sets
    // bits 0 to 8: four channels with two alarms each, plus the full memory, make nine lines.
    const Case cases[] = {
        // Kind 1: bit 4 is the full memory.
        {"QM-05", 0x11, u"Temp Max Alarm \r\n"_s + full},
        {"QM-05", 0x10, full},
        // Kind 2: channels 1 to 4, upper before lower, the full memory last.
        {"QM-15", 0x1FF, u""_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.model);
        SettingsHarness<ErrorsConversation> harness(loggerOf(c.model));
        ErrorsConversation& errors = harness.open();
        showFlags(harness, c.bits);
        EXPECT_EQ(errors.header(Language::kEnglish), u"Errors and alarms list:"_s);
        const QString list = errors.list(Language::kEnglish);
        if (!c.english.isEmpty()) {
            EXPECT_EQ(list, c.english);
            continue;
        }
        // Every line ends with a line break, so a plain split would add an empty tenth part.
        const QStringList lines = list.split(u"\r\n"_s, Qt::SkipEmptyParts);
        ASSERT_EQ(lines.size(), 9);
        EXPECT_TRUE(lines[0].endsWith(u" Max Alarm "_s));
        EXPECT_TRUE(lines[1].endsWith(u" Min Alarm "_s));
        EXPECT_EQ(lines[8], u"Device is full"_s);
    }
}

TEST(ErrorsConversation, ResetClearsTheLoggerAndReadsItsStatusAgain) {
    SimLoggerConfig config = loggerOf("QM-05");
    SettingsHarness<ErrorsConversation> harness(config);
    ErrorsConversation& errors = harness.open();
    ASSERT_TRUE(harness.runUntil([&] { return errors.hasFlags(); }, 5000));
    harness.requests.clear();
    errors.reset();
    // Both requests leave within reset(), without waiting for an answer in between. The clearing
    // has to go first, or the status read after it would still carry the old flags.
    ASSERT_EQ(harness.requests.size(), 2u);
    EXPECT_EQ(harness.requests[0].bytes[0], MessageClass::kActionRequest);
    EXPECT_EQ(harness.requests[0].bytes[1], ActionCode::kClearErrors);
    EXPECT_EQ(harness.requests[0].retries, 100);
    EXPECT_EQ(harness.requests[1].bytes[1], ReadCode::kStatus);
    EXPECT_EQ(harness.requests[1].retries, 100);
}

// The logger raises its own alarms, and Reset clears them in the logger, not only on screen.
TEST(ErrorsConversation, ResetClearsWhatTheLoggerRaised) {
    SimLoggerConfig config = loggerOf("QM-05");
    // Logging at one-second intervals makes the logger take readings while the loop runs, which is
    // what raises the alarm.
    config.logging = true;
    config.intervalSeconds = 1;
    SettingsHarness<ErrorsConversation> harness(config);
    // 50.0 ℃ is above the logger's upper limit of its temperature channel.
    harness.loop.logger.setReadingSource(
        [](int channel, int64_t) { return std::optional<int>(channel == 0 ? 500 : 400); });
    ErrorsConversation& errors = harness.open();
    // Bit 0 is the upper alarm of the first channel, the one fed with 500.
    ASSERT_TRUE(harness.runUntil([&] { return errors.alarmBits() & 1; }, 10000));
    EXPECT_EQ(errors.list(Language::kEnglish), u"Temp Max Alarm \r\n"_s);
    EXPECT_EQ(errors.list(Language::kChinese), u"温度 最大值 警告 \r\n"_s);

    // The logger keeps logging after the reset, so the reading must drop to 20.0 ℃ first; at 50.0
    // ℃ the alarm could come back before the flags are seen as 0.
    harness.loop.logger.setReadingSource([](int, int64_t) { return std::optional<int>(200); });
    errors.reset();
    ASSERT_TRUE(harness.runUntil([&] { return errors.alarmBits() == 0; }, 5000));
    EXPECT_EQ(harness.loop.logger.status().alarmBits, 0);
    EXPECT_EQ(errors.header(Language::kEnglish), u"Device has no error or alarm"_s);
}

TEST(ErrorsConversation, EveryMessageGoesOnToTheMainWindow) {
    SettingsHarness<ErrorsConversation> harness(loggerOf("QM-05"));
    ErrorsConversation& errors = harness.open();
    // The return value says whether the message goes on to the main window; messages with
    // different heads both do.
    EXPECT_TRUE(errors.handleMessage(messageOf({0x50, 0x02, 1, 0, 0, 0})));
    EXPECT_TRUE(errors.handleMessage(messageOf({0x40, 0x10, 0x02})));
}

} // namespace
