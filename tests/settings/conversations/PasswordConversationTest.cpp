/*
 * Checks the change of the logger's password: the conversation reads the present one on opening,
 * compares the typed old one with it and writes a new one only if every check passes. The typed
 * passwords are texts of four digits, while logger and messages hold a number, so 12 has to be
 * typed as 0012. After a confirmed write the new password takes the place of the read one for the
 * next comparison. Most tests begin with openRead, because without a password read each change is
 * refused.
 */
#include "settings/conversations/PasswordConversation.h"

#include "../SettingsHarness.h"
#include "protocol/messages/LittleEndian.h"
#include "protocol/messages/MessageCodes.h"

#include <gtest/gtest.h>

namespace {

using namespace Qt::StringLiterals;
using Harness = SettingsHarness<PasswordConversation>;
using Outcome = PasswordConversation::Outcome;

SimLoggerConfig loggerWith(uint16_t password) {
    SimLoggerConfig config;
    config.password = password;
    return config;
}

// Counts the password writes, so a test can show that a refused change sent nothing.
size_t sets(const Harness& harness) {
    return harness.sent(MessageClass::kWriteRequest, WriteCode::kPassword).size();
}

PasswordConversation& openRead(Harness& harness) {
    PasswordConversation& password = harness.open();
    // EXPECT instead of ASSERT, because a failing ASSERT returns without a value and the function
    // has to return the conversation.
    EXPECT_TRUE(harness.runUntil([&] { return password.isPasswordRead(); }, 5000));
    return password;
}

TEST(PasswordConversation, ReadsThePasswordOnOpening) {
    Harness harness(loggerWith(12));
    PasswordConversation& password = harness.open();
    ASSERT_EQ(harness.requests.size(), 1u);
    EXPECT_EQ(headOf(harness.requests[0]),
              (RequestHead{MessageClass::kReadRequest, ReadCode::kPassword, 2, 100}));
    EXPECT_FALSE(password.isPasswordRead());
    ASSERT_TRUE(harness.runUntil([&] { return password.isPasswordRead(); }, 5000));
    EXPECT_EQ(password.statusText(Language::kEnglish), u"Loaded successfully."_s);
    EXPECT_EQ(password.statusText(Language::kChinese), u"读取参数成功。"_s);
}

TEST(PasswordConversation, ChecksOldLengthAndSamenessInThatOrder) {
    struct Case {
        QString old, wanted, again;
        Outcome outcome;
    };
    // The checks run in a fixed order and the first that fails gives the outcome: old password,
    // then length and digits of the new one, then whether both entries are the same. "12a4" has
    // the right length and equal entries, but fails for its letter. The accepted case stands last,
    // so all refusals are judged against the password 12.
    const Case cases[] = {
        // The old password needs its four digits, even when the number is the same.
        {u"012"_s, u"1234"_s, u"1234"_s, Outcome::InvalidOld},
        {u"12"_s, u"1234"_s, u"1234"_s, Outcome::InvalidOld},
        {u"0013"_s, u"1234"_s, u"1234"_s, Outcome::InvalidOld},
        {u""_s, u"1234"_s, u"1234"_s, Outcome::InvalidOld},
        // The old one is checked first, even when the new ones are wrong too.
        {u"0013"_s, u"123"_s, u"1243"_s, Outcome::InvalidOld},
        // Lengths before sameness: 0123 and 123 never reach the comparison.
        {u"0012"_s, u"0123"_s, u"123"_s, Outcome::OutOfRange},
        {u"0012"_s, u"123"_s, u"0123"_s, Outcome::OutOfRange},
        {u"0012"_s, u"12345"_s, u"12345"_s, Outcome::OutOfRange},
        {u"0012"_s, u"12a4"_s, u"12a4"_s, Outcome::OutOfRange},
        {u"0012"_s, u"1234"_s, u"1243"_s, Outcome::Mismatch},
        {u"0012"_s, u"0000"_s, u"0000"_s, Outcome::Sent},
    };
    Harness harness(loggerWith(12));
    PasswordConversation& password = openRead(harness);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.old.toStdString() + " " + c.wanted.toStdString() + " " +
                     c.again.toStdString());
        EXPECT_EQ(password.set(c.old, c.wanted, c.again), c.outcome);
    }
    // Only the last one was sent.
    EXPECT_EQ(sets(harness), 1u);
}

TEST(PasswordConversation, TheRefusalsHaveTheirTextsAndTheCaptionOfTheDialog) {
    struct Case {
        Outcome outcome;
        QString english, chinese;
    };
    const Case cases[] = {
        {Outcome::InvalidOld, u"Invalid old password!"_s, u"原密码不符！"_s},
        {Outcome::OutOfRange, u"New password must be in 0000-9999!"_s,
         u"新密码应在0000-9999范围内！"_s},
        {Outcome::Mismatch, u"Two new passwords are not same!"_s, u"两次输入密码不相同！"_s},
    };
    // The texts depend on the outcome and language alone, so no harness is needed.
    for (const Case& c : cases) {
        EXPECT_EQ(PasswordConversation::refusalText(c.outcome, Language::kEnglish), c.english);
        EXPECT_EQ(PasswordConversation::refusalText(c.outcome, Language::kChinese), c.chinese);
    }
    EXPECT_EQ(PasswordConversation::refusalCaption(Language::kEnglish), u"Set Password Errors"_s);
    EXPECT_EQ(PasswordConversation::refusalCaption(Language::kChinese), u"设置口令错误"_s);
}

TEST(PasswordConversation, ANewPasswordIsWrittenAndTheNextChangeChecksAgainstIt) {
    Harness harness(loggerWith(12));
    PasswordConversation& password = openRead(harness);
    // 0000 is an ordinary password: it goes out as the number 0 in two bytes behind the head,
    // which makes the length 4.
    ASSERT_EQ(password.set(u"0012", u"0000", u"0000"), Outcome::Sent);
    ASSERT_EQ(sets(harness), 1u);
    const Request request = harness.sent(MessageClass::kWriteRequest, WriteCode::kPassword)[0];
    EXPECT_EQ(headOf(request),
              (RequestHead{MessageClass::kWriteRequest, WriteCode::kPassword, 4, 100}));
    EXPECT_EQ(LittleEndian::readU16(&request.bytes[2]), 0);
    EXPECT_EQ(password.statusText(Language::kEnglish), u"Setting device..."_s);

    ASSERT_TRUE(harness.runUntil([&] { return password.phase().isSet(); }, 5000));
    EXPECT_EQ(harness.loop.logger.password(), 0);
    // Counts the changes the logger has confirmed, not those sent.
    EXPECT_EQ(password.confirmedChanges(), 1);
    EXPECT_EQ(password.statusText(Language::kEnglish), u"Set device successfully."_s);
    EXPECT_EQ(password.statusText(Language::kChinese), u"设置参数成功！"_s);

    // The old one no longer passes; the new one does, without reading the logger again.
    EXPECT_EQ(password.set(u"0012", u"4321", u"4321"), Outcome::InvalidOld);
    ASSERT_EQ(password.set(u"0000", u"4321", u"4321"), Outcome::Sent);
    // Waiting for a count of 2 tells this confirmation from that of the first change.
    ASSERT_TRUE(harness.runUntil([&] { return password.confirmedChanges() == 2; }, 5000));
    EXPECT_EQ(harness.loop.logger.password(), 4321);
    // The single read is the one from the opening; the confirmed write alone brought the new
    // password into the comparison.
    EXPECT_EQ(harness.sent(MessageClass::kReadRequest, ReadCode::kPassword).size(), 1u);
}

TEST(PasswordConversation, WithoutThePasswordOnlyTheOldPasswordCheckAnswers) {
    // The password is 0 on purpose: a conversation that took "not read" for 0 would let 0000 pass.
    Harness harness(loggerWith(0));
    // Looks at the second byte alone, so the read is dropped however often it is sent.
    harness.lose = [](const Request& request) { return request.bytes[1] == ReadCode::kPassword; };
    PasswordConversation& password = harness.open();
    harness.run(3000);
    EXPECT_FALSE(password.isPasswordRead());
    EXPECT_EQ(password.set(u"0000", u"1111", u"1111"), Outcome::InvalidOld);
    EXPECT_EQ(password.set(u"", u"1111", u"1111"), Outcome::InvalidOld);
    EXPECT_EQ(sets(harness), 0u);
}

TEST(PasswordConversation, EveryPasswordResponseIsTaken) {
    Harness harness(loggerWith(12));
    PasswordConversation& password = openRead(harness);
    // 0x2E and 0x16, lowest byte first, are 0x162E = 5678. Nobody asked for this response, yet
    // from here on 5678 is the old password and 0012 is refused.
    password.handleMessage(messageOf({0x50, 0x04, 0x2E, 0x16})); // 5678
    EXPECT_EQ(password.set(u"0012", u"1111", u"1111"), Outcome::InvalidOld);
    EXPECT_EQ(password.set(u"5678", u"1111", u"1111"), Outcome::Sent);
}

TEST(PasswordConversation, OnlyResponsesGoOnToTheMainWindow) {
    Harness harness;
    PasswordConversation& password = harness.open();
    EXPECT_TRUE(password.handleMessage(messageOf({0x50, 0x04, 12, 0})));
    EXPECT_TRUE(password.handleMessage(messageOf({0x50, 0x07})));
    // A message starting with 0x40 stays here whatever code ends it, while the interval
    // conversation lets such messages through.
    EXPECT_FALSE(password.handleMessage(messageOf({0x40, 0x10, 0x04})));
    EXPECT_FALSE(password.handleMessage(messageOf({0x40, 0x10, 0x02})));
}

} // namespace
