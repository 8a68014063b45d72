#include "settings/conversations/StopLogConversation.h"

#include "../SettingsHarness.h"
#include "protocol/messages/MessageCodes.h"

#include <gtest/gtest.h>

namespace {

using namespace Qt::StringLiterals;
using Harness = SettingsHarness<StopLogConversation>;

SimLoggerConfig loggerWith(uint16_t password, bool logging = true) {
    SimLoggerConfig config;
    config.password = password;
    config.logging = logging;
    return config;
}

size_t stops(const Harness& harness) {
    return harness.sent(MessageClass::kActionRequest, ActionCode::kStopLogging).size();
}

TEST(StopLogConversation, AsksForTheStatusThenForThePasswordUntilItCame) {
    Harness harness(loggerWith(1234));
    StopLogConversation& stop = harness.open();
    ASSERT_EQ(harness.requests.size(), 1u);
    EXPECT_EQ(headOf(harness.requests[0]),
              (RequestHead{MessageClass::kReadRequest, ReadCode::kStatus, 2, 1}));
    EXPECT_FALSE(stop.isPasswordRead());

    ASSERT_TRUE(harness.runUntil([&] { return stop.isPasswordRead(); }, 5000));
    // The next request, on the first status, is for the password.
    ASSERT_GE(harness.requests.size(), 2u);
    EXPECT_EQ(headOf(harness.requests[1]),
              (RequestHead{MessageClass::kReadRequest, ReadCode::kPassword, 2, 1}));
    const auto asked = harness.sent(MessageClass::kReadRequest, ReadCode::kPassword);
    // Asked no more once it came.
    harness.run(3000);
    EXPECT_EQ(harness.sent(MessageClass::kReadRequest, ReadCode::kPassword).size(), asked.size());
}

TEST(StopLogConversation, ThePasswordIsTakenAsANumber) {
    struct Case {
        uint16_t password;
        QString typed;
        bool matches;
    };
    const Case cases[] = {
        // An empty box counts as 0, and leading zeros are ignored.
        {0, u""_s, true},
        {0, u"0"_s, true},
        {0, u"0000"_s, true},
        {0, u"1"_s, false},
        {12, u"12"_s, true},
        {12, u"0012"_s, true},
        {12, u"012"_s, true},
        {12, u"120"_s, false},
        {12, u"1200"_s, false},
        {12, u""_s, false},
        {9999, u"9999"_s, true},
        // What no four-digit box holds never matches.
        {12, u"00012"_s, false},
        {12, u"12 "_s, false},
        {12, u"+12"_s, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString() + " for " + std::to_string(c.password));
        Harness harness(loggerWith(c.password));
        StopLogConversation& stop = harness.open();
        ASSERT_TRUE(harness.runUntil([&] { return stop.isPasswordRead(); }, 5000));
        EXPECT_EQ(stop.stop(c.typed), c.matches);
        EXPECT_EQ(stops(harness), c.matches ? 1u : 0u);
    }
}

TEST(StopLogConversation, TheRightPasswordStopsTheLogger) {
    Harness harness(loggerWith(1234));
    StopLogConversation& stop = harness.open();
    ASSERT_TRUE(harness.runUntil([&] { return stop.isPasswordRead(); }, 5000));
    ASSERT_TRUE(harness.loop.logger.isLogging());
    ASSERT_TRUE(stop.stop(u"1234"));
    const auto sent = harness.sent(MessageClass::kActionRequest, ActionCode::kStopLogging);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(headOf(sent[0]),
              (RequestHead{MessageClass::kActionRequest, ActionCode::kStopLogging, 2, 1}));
    EXPECT_FALSE(stop.isStopConfirmed());

    ASSERT_TRUE(harness.runUntil([&] { return stop.isStopConfirmed(); }, 5000));
    EXPECT_FALSE(harness.loop.logger.isLogging());
    // The password is not kept for another try once used.
    EXPECT_FALSE(stop.stop(u"1234"));
}

TEST(StopLogConversation, AStopThatNeverArrivedIsNeverConfirmed) {
    Harness harness(loggerWith(1234));
    harness.lose = [](const Request& request) {
        return request.bytes[0] == MessageClass::kActionRequest;
    };
    StopLogConversation& stop = harness.open();
    ASSERT_TRUE(harness.runUntil([&] { return stop.isPasswordRead(); }, 5000));
    ASSERT_TRUE(stop.stop(u"1234"));
    harness.run(5000); // ten statuses, all of a logger that logs
    EXPECT_TRUE(harness.loop.logger.isLogging());
    EXPECT_FALSE(stop.isStopConfirmed());
}

TEST(StopLogConversation, AWrongPasswordSendsNothingAndTheLoggerGoesOn) {
    Harness harness(loggerWith(1234));
    StopLogConversation& stop = harness.open();
    ASSERT_TRUE(harness.runUntil([&] { return stop.isPasswordRead(); }, 5000));
    EXPECT_FALSE(stop.stop(u"1243"));
    harness.run(3000);
    EXPECT_EQ(stops(harness), 0u);
    EXPECT_TRUE(harness.loop.logger.isLogging());
    EXPECT_FALSE(stop.isStopConfirmed());
}

TEST(StopLogConversation, StopBeforeThePasswordCameSendsNothing) {
    Harness harness(loggerWith(0));
    StopLogConversation& stop = harness.open();
    // Password 0 is what an empty box reads, yet it has not come.
    EXPECT_FALSE(stop.stop(u""));
    EXPECT_FALSE(stop.stop(u"0000"));
    EXPECT_EQ(stops(harness), 0u);
}

// A logger that does not log answers a stop with "logging ended", which would end the main
// window's download of its last log: nothing is sent, whatever was typed.
TEST(StopLogConversation, NothingIsSentToALoggerThatDoesNotLog) {
    Harness harness(loggerWith(12, false));
    StopLogConversation& stop = harness.open();
    ASSERT_TRUE(harness.runUntil([&] { return stop.isPasswordRead(); }, 5000));
    EXPECT_FALSE(stop.canStop());
    EXPECT_FALSE(stop.stop(u"12"));
    EXPECT_FALSE(stop.isStopSent());
    harness.run(1000);
    EXPECT_EQ(stops(harness), 0u);
    EXPECT_EQ(StopLogConversation::kNotLogging.get(Language::kEnglish),
              u"The logger is not logging: there is nothing to stop."_s);
    EXPECT_EQ(StopLogConversation::kNotLogging.get(Language::kChinese),
              u"记录仪没有在记录：无需停止。"_s);
}

TEST(StopLogConversation, ASecondPasswordResponseDoesNotOverwriteTheFirst) {
    Harness harness(loggerWith(12));
    StopLogConversation& stop = harness.open();
    ASSERT_TRUE(harness.runUntil([&] { return stop.isPasswordRead(); }, 5000));
    stop.handleMessage(messageOf({0x50, 0x04, 34, 0}));
    EXPECT_FALSE(stop.stop(u"34"));
    EXPECT_TRUE(stop.stop(u"12"));
}

TEST(StopLogConversation, EveryMessageGoesOnToTheMainWindow) {
    Harness harness;
    StopLogConversation& stop = harness.open();
    EXPECT_TRUE(stop.handleMessage(messageOf({0x50, 0x04, 12, 0})));
    EXPECT_TRUE(stop.handleMessage(messageOf({0x50, 0x07})));
    EXPECT_TRUE(stop.handleMessage(messageOf({0x40, 0x10, 0x04})));
}

TEST(StopLogConversation, TheRefusalIsTheDialogsOwnText) {
    EXPECT_EQ(StopLogConversation::kWrongPassword.get(Language::kEnglish),
              u"The password is not correct, please tray again. "_s);
    EXPECT_EQ(StopLogConversation::kWrongPassword.get(Language::kChinese), u"密码不正确，请重试"_s);
}

} // namespace
