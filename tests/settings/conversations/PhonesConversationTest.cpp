/*
 * Checks the dialog's five phone numbers, which travel in three segments: numbers 1 and 2, numbers
 * 3 and 4, and number 5 alone. openLoaded fills the simulated logger, opens the conversation and
 * waits until all segments are read; the tests then edit, save and compare the bytes sent with
 * what the logger holds. Saving writes the changed segments one at a time, each after the
 * confirmation of the one before, and then reads the numbers again.
 */
#include "settings/conversations/PhonesConversation.h"

#include "../SettingsHarness.h"
#include "protocol/messages/MessageCodes.h"
#include "protocol/messages/Requests.h"
#include "sim/SimResponses.h"

#include <gtest/gtest.h>

namespace {

using namespace Qt::StringLiterals;
using Harness = SettingsHarness<PhonesConversation>;

// Numbers are counted from 1 in the calls but from 0 here, so number n is kStored[n - 1]. Segment
// s starts at index 2 * s.
const std::array<QString, 5> kStored{u"8613800000001"_s, u"8613800000002"_s, u"8613800000003"_s,
                                     u"8613800000004"_s, u"8613800000005"_s};

SimLoggerConfig phoneLogger() {
    SimLoggerConfig config;
    config.model = u"QM-18"_s;
    return config;
}

// The logger holds kStored before the dialog opens: written as the dialog writes them.
void storeNumbers(Harness& harness) {
    for (const PhoneSegment segment :
         {PhoneSegment::Numbers1And2, PhoneSegment::Numbers3And4, PhoneSegment::Number5}) {
        // kStored holds digits only, so there is a request to dereference for each segment.
        const Request request = *Requests::writePhoneNumbers(segment, kStored);
        harness.loop.send(request.message(), request.retries);
        // Waits for the confirmation before the next segment is sent, so the writes reach the
        // logger one by one.
        harness.loop.runUntilMessage(MessageClass::kConfirmation, MessageClass::kWriteRequest,
                                     2000);
    }
    // Number 5 belongs to the last segment, so finding it shows that the loop got through to its
    // end.
    ASSERT_EQ(harness.loop.logger.phoneNumber(5), kStored[4]);
}

PhonesConversation& openLoaded(Harness& harness) {
    // The order matters: the logger has to be identified and filled before open(), because opening
    // starts the reading and would otherwise show the numbers from before.
    EXPECT_TRUE(harness.runUntilIdentified());
    storeNumbers(harness);
    PhonesConversation& phones = harness.open();
    EXPECT_TRUE(harness.runUntil([&] { return phones.isLoaded(); }, 5000));
    return phones;
}

std::vector<Request> writes(const Harness& harness) {
    return harness.sent(MessageClass::kWriteRequest, WriteCode::kPhoneNumbers);
}

// The confirmations of the logger's writes of phone numbers never reach the dialog.
void loseConfirmations(Harness& harness, bool lose) {
    // The logger has already taken the write when its answer is changed here. With the first byte
    // set to 0 the dialog no longer sees a confirmation. The flag is copied into the function, so
    // a second call with false replaces it and lets everything through.
    harness.rewrite = [lose](MessageBuffer& message) {
        if (lose && message[0] == MessageClass::kConfirmation &&
            message[2] == WriteCode::kPhoneNumbers)
            message[0] = 0;
    };
}

TEST(PhonesConversation, ReadsTheThreeSegmentsInTurn) {
    Harness harness(phoneLogger());
    PhonesConversation& phones = openLoaded(harness);
    const auto reads = harness.sent(MessageClass::kReadRequest, ReadCode::kPhoneNumbers);
    ASSERT_EQ(reads.size(), 3u);
    for (size_t s = 0; s < 3; ++s) {
        // Two head bytes and the index of the segment. Only the first read may be repeated 100
        // times, the two after it once.
        EXPECT_EQ(reads[s].length, 3);
        EXPECT_EQ(reads[s].bytes[2], s);
        EXPECT_EQ(reads[s].retries, s == 0 ? 100 : 1);
    }
    for (int n = 1; n <= 5; ++n) {
        EXPECT_EQ(phones.loaded(n), kStored[size_t(n - 1)]);
        EXPECT_EQ(phones.edited(n), kStored[size_t(n - 1)]);
    }
    EXPECT_TRUE(phones.canEdit());
    EXPECT_EQ(phones.statusText(Language::kEnglish), u"Loaded Successfully!"_s);
    EXPECT_EQ(phones.statusText(Language::kChinese), u"读取参数成功！"_s);
    // Loaded, neither statuses nor a second answer change anything.
    harness.run(1200);
    EXPECT_EQ(harness.sent(MessageClass::kReadRequest, ReadCode::kPhoneNumbers).size(), 3u);
    const PhoneNumber::Wire other = *PhoneNumber::toWire(u"49301234"_s);
    EXPECT_TRUE(
        phones.handleMessage(Responses::toBuffer(SimResponses::phoneNumbers(0, other, other))));
    EXPECT_EQ(phones.loaded(1), kStored[0]);
}

TEST(PhonesConversation, ShowsANumberWithOtherBytesThanDigitsEmpty) {
    Harness harness(phoneLogger());
    // Three bytes stand before the numbers, so 3 + 5 is the sixth character of number 1. Installed
    // before the opening, so that the first answer is already changed.
    harness.rewrite = [](MessageBuffer& message) {
        if (message[0] == MessageClass::kResponse && message[1] == ResponseCode::kPhoneNumbers &&
            message[2] == 0)
            message[3 + 5] = 'A'; // within number 1
    };
    PhonesConversation& phones = openLoaded(harness);
    EXPECT_EQ(phones.loaded(1), u""_s);
    // Number 2 came in the same message and is kept: one unreadable number does not spoil its
    // neighbour.
    EXPECT_EQ(phones.loaded(2), kStored[1]);
}

// Which segments are written, in which order, byte for byte, and what the logger then holds.
TEST(PhonesConversation, WritesOnlyTheChangedSegmentsEachAfterTheAcknowledgementOfTheLast) {
    // edits pairs a number with its new digits; segments lists the writes expected, in order.
    // Number n lies in segment (n - 1) / 2, so changing 2 and 3 touches segments 0 and 1. An empty
    // text removes a number, and 15 digits is the longest allowed.
    struct Case {
        std::vector<std::pair<int, QString>> edits;
        std::vector<uint8_t> segments;
    };
    const Case cases[] = {
        {{{5, u"8613911112222"_s}}, {2}},
        {{{2, u"4930123456"_s}, {3, u"33612345678"_s}}, {0, 1}},
        {{{1, u"123456789012345"_s}, {5, u""_s}}, {0, 2}},
        {{{4, u""_s}}, {1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.segments.size() * 10 + c.segments.front());
        Harness harness(phoneLogger());
        PhonesConversation& phones = openLoaded(harness);
        // Starts as the stored numbers, because a segment is written whole: changing number 2 also
        // sends number 1 again, unchanged.
        std::array<QString, 5> expected = kStored;
        for (const auto& [number, digits] : c.edits) {
            phones.setEdited(number, digits);
            expected[size_t(number - 1)] = digits;
        }
        harness.requests.clear();
        ASSERT_EQ(phones.save(), PhonesConversation::SaveResult::Started);
        EXPECT_EQ(phones.statusText(Language::kEnglish), u"Saving..."_s);
        EXPECT_FALSE(phones.canEdit());
        // The second segment waits for the acknowledgement of the first.
        ASSERT_EQ(writes(harness).size(), 1u);
        ASSERT_TRUE(harness.runUntil([&] { return !phones.isWriting(); }, 5000));
        EXPECT_EQ(phones.statusText(Language::kEnglish), u"Saved Successfully! "_s);
        EXPECT_EQ(phones.statusText(Language::kChinese), u"保存成功！"_s);

        const auto sent = writes(harness);
        ASSERT_EQ(sent.size(), c.segments.size());
        for (size_t i = 0; i < sent.size(); ++i) {
            const uint8_t segment = c.segments[i];
            // The last segment carries one number and is 3 + 16 = 19 bytes long, the others carry
            // two and are 35.
            const int count = segment == 2 ? 1 : 2;
            EXPECT_EQ(sent[i].length, 3 + 16 * count);
            EXPECT_EQ(sent[i].retries, 1);
            EXPECT_EQ(sent[i].bytes[2], segment);
            for (int j = 0; j < count; ++j) {
                const QString& digits = expected[size_t(2 * segment + j)];
                for (qsizetype b = 0; b < 16; ++b) {
                    const uint8_t byte = sent[i].bytes[size_t(3 + 16 * j + b)];
                    // Digits go as characters and the rest of the 16 bytes is zero. With 15 digits
                    // one zero is still left at the end.
                    EXPECT_EQ(byte, b < digits.size() ? uint8_t(digits[b].unicode()) : 0)
                        << "segment " << int(segment) << " byte " << b;
                }
            }
        }
        for (int n = 1; n <= 5; ++n)
            EXPECT_EQ(harness.loop.logger.phoneNumber(n), expected[size_t(n - 1)]) << n;
        // Saved, the numbers are read again from the logger.
        ASSERT_TRUE(harness.runUntil([&] { return phones.isLoaded(); }, 5000));
        for (int n = 1; n <= 5; ++n)
            EXPECT_EQ(phones.edited(n), expected[size_t(n - 1)]);
    }
}

TEST(PhonesConversation, ResendsTheLowestSegmentStillChangedOnTheNextStatus) {
    Harness harness(phoneLogger());
    PhonesConversation& phones = openLoaded(harness);
    // One change in segment 0 and one in segment 1, so the test can tell a repeated first segment
    // from a move to the second.
    phones.setEdited(2, u"111"_s);
    phones.setEdited(3, u"333"_s);
    loseConfirmations(harness, true);
    harness.requests.clear();
    ASSERT_EQ(phones.save(), PhonesConversation::SaveResult::Started);
    ASSERT_TRUE(harness.runUntil([&] { return writes(harness).size() == 2; }, 2000));
    // The second write is segment 0 again. Without its confirmation it still counts as changed,
    // and segment 1 must wait.
    EXPECT_EQ(writes(harness)[1].bytes[2], 0);
    EXPECT_TRUE(phones.isChanged(PhoneSegment::Numbers1And2));
    EXPECT_TRUE(phones.isWriting());
    // No reads while segments wait for their acknowledgement.
    EXPECT_TRUE(harness.sent(MessageClass::kReadRequest, ReadCode::kPhoneNumbers).empty());

    loseConfirmations(harness, false);
    ASSERT_TRUE(harness.runUntil([&] { return !phones.isWriting(); }, 5000));
    const auto sent = writes(harness);
    // How often segment 0 was repeated depends on the timing, so only the last write is checked:
    // segment 1 follows once segment 0 is confirmed.
    EXPECT_EQ(sent.back().bytes[2], 1);
    EXPECT_EQ(harness.loop.logger.phoneNumber(2), u"111"_s);
    EXPECT_EQ(harness.loop.logger.phoneNumber(3), u"333"_s);
}

TEST(PhonesConversation, SendsNothingWhenNothingChangedOrANumberIsNotDigits) {
    Harness harness(phoneLogger());
    PhonesConversation& phones = openLoaded(harness);
    harness.requests.clear();
    EXPECT_EQ(phones.save(), PhonesConversation::SaveResult::Unchanged);
    EXPECT_TRUE(phones.canEdit());
    // A letter, a plus sign and 16 digits. Sixteen would fill the whole field and leave no zero at
    // its end.
    for (const QString& wrong : {u"12a4"_s, u"+8613800000001"_s, u"1234567890123456"_s}) {
        phones.setEdited(3, wrong);
        EXPECT_EQ(phones.save(), PhonesConversation::SaveResult::Invalid);
        // Counted from 1, as in the text shown to the user.
        EXPECT_EQ(phones.invalidNumber(), 3);
    }
    EXPECT_EQ(PhonesConversation::invalidNumberText(3, u"12a4"_s, Language::kEnglish),
              u"Phone number 3 may only hold digits, at most 15 of them: 12a4"_s);
    // Lets further messages arrive, to show that the refused edit is not written later either.
    harness.run(1000);
    EXPECT_TRUE(writes(harness).empty());
    EXPECT_EQ(harness.loop.logger.phoneNumber(3), kStored[2]);
}

TEST(PhonesConversation, ForwardsEveryMessage) {
    Harness harness(phoneLogger());
    PhonesConversation& phones = harness.open();
    EXPECT_EQ(phones.statusText(Language::kEnglish), u"Loading..."_s);
    // No save is running, so this message confirms nothing the dialog waits for, and it is passed
    // on all the same.
    EXPECT_TRUE(phones.handleMessage(messageOf({0x40, 0x10, 0x0F, 0x01})));
    EXPECT_TRUE(phones.handleMessage(messageOf({0x50, 0x02, 60, 0, 0, 0})));
    EXPECT_TRUE(phones.handleMessage(messageOf({0x10, 0x0F})));
}

} // namespace
