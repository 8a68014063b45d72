#include "settings/conversations/StartTimerConversation.h"

#include "../SettingsHarness.h"
#include "protocol/messages/MessageCodes.h"

#include <gtest/gtest.h>

namespace {

TEST(StartTimerConversation, ReadsStatusThenPasswordOnce) {
    SettingsHarness<StartTimerConversation> harness;
    StartTimerConversation& timer = harness.open();
    ASSERT_EQ(harness.requests.size(), 1u);
    EXPECT_EQ(harness.requests[0].bytes[1], ReadCode::kStatus);
    EXPECT_EQ(harness.requests[0].retries, 1);
    ASSERT_TRUE(harness.runUntil([&] { return timer.hasPasswordAnswer(); }, 5000));
    const auto passwordReads = harness.sent(MessageClass::kReadRequest, ReadCode::kPassword);
    ASSERT_FALSE(passwordReads.empty());
    EXPECT_EQ(passwordReads[0].length, 2);
    EXPECT_EQ(passwordReads[0].retries, 1);
    // Once the password has answered, statuses ask for nothing more.
    harness.requests.clear();
    timer.handleMessage(Responses::toBuffer(SimResponses::status(harness.loop.logger.status())));
    EXPECT_TRUE(harness.sent(MessageClass::kReadRequest, ReadCode::kPassword).empty());
}

TEST(StartTimerConversation, ArmsTheLoggerAndReadsItBack) {
    SettingsHarness<StartTimerConversation> harness;
    StartTimerConversation& timer = harness.open();
    ASSERT_TRUE(harness.runUntil([&] { return timer.hasPasswordAnswer(); }, 5000));
    harness.requests.clear();
    timer.arm(QDate(2031, 7, 9), QTime(6, 5, 4));
    ASSERT_EQ(harness.requests.size(), 1u);
    const Request& set = harness.requests[0];
    EXPECT_EQ(set.length, 9);
    EXPECT_EQ(set.retries, 1);
    const std::vector<uint8_t> bytes(set.bytes.begin(), set.bytes.begin() + set.length);
    EXPECT_EQ(bytes, (std::vector<uint8_t>{0x10, 0x0D, 0xEF, 0x07, 7, 9, 6, 5, 4}));
    timer.readBack();
    ASSERT_TRUE(harness.runUntil([&] { return timer.readBackValue().has_value(); }, 5000));
    EXPECT_TRUE(harness.loop.logger.isTimedStartArmed());
    const DeviceDateTime expected{2031, 7, 9, 6, 5, 4};
    EXPECT_EQ(harness.loop.logger.timedStart(), expected);
    EXPECT_TRUE(timer.readBackValue()->isSet());
    EXPECT_EQ(timer.readBackValue()->at, expected);
}

TEST(StartTimerConversation, YearsFrom2100AreSentAs2099WithTheArmedBitClear) {
    SettingsHarness<StartTimerConversation> harness;
    StartTimerConversation& timer = harness.open();
    harness.requests.clear();
    timer.arm(QDate(2150, 1, 2), QTime(3, 4, 5));
    ASSERT_EQ(harness.requests.size(), 1u);
    EXPECT_EQ(harness.requests[0].bytes[2], 0x33); // 2099 = 0x0833
    EXPECT_EQ(harness.requests[0].bytes[3], 0x08);
}

} // namespace
