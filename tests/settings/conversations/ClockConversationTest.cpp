/*
 * Drives the clock conversation against a simulated logger and pins how it shows the logger's
 * clock, sets it and checks the result. A test opens the conversation through the harness, then
 * either runs the simulated loop until a state is reached or hands messages and ticks in directly.
 * A sync goes from pending, through a confirmation and a read-back of the logger's clock, to done
 * or still off. The harness hooks for losing, rewriting and intercepting traffic create the
 * failures, and the list of recorded requests shows what was sent. The last part checks the offset
 * arithmetic and its wording on its own.
 */
#include "settings/conversations/ClockConversation.h"

#include "../SettingsHarness.h"
#include "protocol/messages/LittleEndian.h"
#include "protocol/messages/MessageCodes.h"
#include "settings/DeviceClockOffset.h"

#include <QDateTime>
#include <gtest/gtest.h>

namespace {

using namespace Qt::StringLiterals;

// The computer's clock as the test sets it.
struct FakeLocalClock {
    // One digit in the seconds shows that texts are not padded, and a date in 2031 cannot be
    // mistaken for the 2024 clock the simulated logger starts with.
    DeviceDateTime now{2031, 12, 30, 23, 58, 7};
    // The lambda holds a pointer to this object and reads `now` on each call, so a test can change
    // the time between two sends. The object must stay in place while the conversation can still
    // ask for the time.
    ClockConversation::LocalClock source() {
        return [this] { return now; };
    }
};

// The conversation exists only after start() or open(), so ticks() must come after one of them.
// start() uses the standing clock in `local`; a test that needs a running clock calls open() with
// its own source.
class ClockHarness : public SettingsHarness<ClockConversation> {
public:
    explicit ClockHarness(const SimLoggerConfig& config = {})
        : SettingsHarness<ClockConversation>(config) {}
    ClockConversation& start() { return open(local.source()); }

    // Counts the clock writes the conversation has issued, including those that `lose` then drops,
    // so resends can be counted while none of them arrives.
    size_t clockRequests() const {
        return sent(MessageClass::kWriteRequest, WriteCode::kClock).size();
    }
    // Calls tick() back to back without running the loop, so the tick count can be tested apart
    // from simulated time.
    void ticks(int count) {
        for (int i = 0; i < count; ++i)
            conversation->tick();
    }

    FakeLocalClock local;
};

SimLoggerConfig loggerOf(const char* model, bool logging = false) {
    SimLoggerConfig config;
    config.model = QString::fromLatin1(model);
    config.clock = {2024, 3, 5, 8, 0, 0};
    config.logging = logging;
    return config;
}

// Used as the harness's `lose` hook. It matches the clock write alone, by its first two bytes, so
// status reads still get through.
bool loseClockRequests(const Request& request) {
    return request.bytes[0] == MessageClass::kWriteRequest && request.bytes[1] == WriteCode::kClock;
}

TEST(ClockConversation, ReadsTheStatusOnOpeningAndShowsTheLoggersClockOfEitherKind) {
    for (const char* model : {"QM-05", "QM-15"}) {
        SCOPED_TRACE(model);
        ClockHarness harness(loggerOf(model));
        ClockConversation& clock = harness.start();
        ASSERT_EQ(harness.requests.size(), 1u);
        // The third number is the request's length and the fourth is about the link's own resend.
        // It is on for this read, while the clock write further down has 0 there.
        EXPECT_EQ(headOf(harness.requests[0]),
                  (RequestHead{MessageClass::kReadRequest, ReadCode::kStatus, 2, 100}));
        // The two languages do not say the same thing at this point: English reports loading,
        // while Chinese already invites the user to press Sync. Both wordings are pinned as they
        // are.
        EXPECT_EQ(clock.statusText(Language::kEnglish), u"Loading from device..."_s);
        EXPECT_EQ(clock.statusText(Language::kChinese), u"点击“同步”进行时间同步"_s);
        EXPECT_EQ(clock.deviceTimeText(Language::kChinese), u"正在获取时间……"_s);
        // Sync is available before the first status has come, so it does not depend on the
        // logger's time being known.
        EXPECT_TRUE(clock.canSync());

        ASSERT_TRUE(harness.runUntil([&] { return clock.deviceTime().has_value(); }, 5000));
        // The seconds are left open because the logger's clock runs on while the loop waits for
        // the status.
        EXPECT_TRUE(clock.deviceTimeText(Language::kEnglish).startsWith(u"2024-3-5 8:0:"_s))
            << clock.deviceTimeText(Language::kEnglish).toStdString();
        EXPECT_EQ(clock.statusText(Language::kEnglish), u"Loaded successfully."_s);
        EXPECT_EQ(clock.statusText(Language::kChinese), u"读取参数成功。"_s);
    }
}

TEST(ClockConversation, TakesTheClockFromTheLayoutOfTheProtocolKind) {
    // Year 2027 little-endian, 11-9 14:5:3; kind 1 at bytes 6 to 12, kind 2 at bytes 14 to 20.
    MessageBuffer kind1 =
        messageOf({0x50, 0x07, 0x10, 0x27, 0x10, 0x27, 0xEB, 0x07, 11, 9, 14, 5, 3, 0, 0x09});
    // The year bytes 0xEB 0x07 read as 0x07EB, which is 2027. With the wrong layout the date could
    // not come out right: this message has zeros at bytes 6 to 12, and the kind 1 message ends at
    // byte 14.
    MessageBuffer kind2 = messageOf({0x50, 0x07, 0,    0,  0, 0,  0, 0, 0, 0, 0,    0,   0,
                                     0,    0xEB, 0x07, 11, 9, 14, 5, 3, 0, 0, 0x09, 0x0F});
    struct Case {
        const char* model;
        MessageBuffer status;
    };
    for (const Case& c : {Case{"QM-05", kind1}, Case{"QM-15", kind2}}) {
        SCOPED_TRACE(c.model);
        ClockHarness harness(loggerOf(c.model));
        ClockConversation& clock = harness.start();
        // The message is handed in without running the loop. That works because the protocol kind,
        // which selects the layout, is already known when start() returns.
        clock.handleMessage(c.status);
        EXPECT_EQ(clock.deviceTimeText(Language::kEnglish), u"2027-11-9 14:5:3"_s);
    }
}

TEST(ClockConversation, WithAnUnknownProtocolKindTheLoggersTimeStaysAsItWas) {
    ClockHarness harness(loggerOf("QM-15"));
    // The logger answers kind 512 (bytes 0x02 0x00), which has no layout.
    harness.rewrite = [](MessageBuffer& message) {
        if (message[0] == MessageClass::kResponse && message[1] == ResponseCode::kProtocolKind) {
            // The kind travels high byte first, 0x02 0x00 being 0x0200 = 512, unlike the year in a
            // status, which is low byte first.
            message[2] = 0x02;
            message[3] = 0x00;
        }
    };
    // The rewrite has to be in place before this call, since the kind is asked for during opening.
    ClockConversation& clock = harness.start();
    EXPECT_EQ(harness.connection.protocolKind(), 512);
    int statuses = 0;
    harness.intercept = [&](const MessageBuffer& message) {
        // The comparison adds 1 for a status and 0 for anything else. The message is still passed
        // on, so the conversation handles it as usual.
        statuses += message[0] == MessageClass::kResponse && message[1] == ResponseCode::kStatus;
        return clock.handleMessage(message);
    };
    // Waiting for three statuses shows that the time stays empty although statuses arrive, not
    // because none came.
    ASSERT_TRUE(harness.runUntil([&] { return statuses >= 3; }, 5000));
    EXPECT_FALSE(clock.deviceTime());
    EXPECT_EQ(clock.deviceTimeText(Language::kEnglish), u"Getting time..."_s);
    EXPECT_EQ(clock.statusText(Language::kEnglish), u"Loading from device..."_s);
}

TEST(ClockConversation, SyncSetsTheLoggersClockToTheLocalTime) {
    ClockHarness harness(loggerOf("QM-15"));
    ClockConversation& clock = harness.start();
    ASSERT_TRUE(harness.runUntil([&] { return clock.deviceTime().has_value(); }, 5000));
    // With the earlier reads cleared, the single request found below must be the one sync() sends
    // before it returns.
    harness.requests.clear();
    clock.sync();

    ASSERT_EQ(harness.requests.size(), 1u);
    const Request& request = harness.requests[0];
    // No resend of the link: it would carry this attempt's time.
    EXPECT_EQ(headOf(request), (RequestHead{MessageClass::kWriteRequest, WriteCode::kClock, 9, 0}));
    // The nine bytes are the class, the code, the year in bytes 2 and 3 with the low byte first,
    // then month, day, hour, minute and second in bytes 4 to 8.
    EXPECT_EQ(LittleEndian::readU16(&request.bytes[2]), 2031);
    EXPECT_EQ(std::vector<int>(request.bytes.begin() + 4, request.bytes.begin() + 9),
              (std::vector<int>{12, 30, 23, 58, 7}));
    EXPECT_TRUE(clock.isSyncPending());
    EXPECT_EQ(clock.statusText(Language::kEnglish), u"Setting the device..."_s);
    EXPECT_EQ(clock.statusText(Language::kChinese), u"正在进行同步……"_s);

    ASSERT_TRUE(
        harness.runUntil([&] { return clock.state() == ClockConversation::State::Synced; }, 5000));
    EXPECT_FALSE(clock.isSyncPending());
    EXPECT_EQ(clock.statusText(Language::kEnglish), u"Setting successfully!"_s);
    EXPECT_EQ(clock.statusText(Language::kChinese), u"同步成功"_s);
    const DeviceDateTime logger = harness.loop.logger.deviceTime();
    EXPECT_EQ(logger.year, 2031);
    EXPECT_EQ(logger.month, 12);
    EXPECT_EQ(logger.day, 30);
    EXPECT_EQ(logger.hour, 23);
    EXPECT_EQ(logger.minute, 58);
    // The logger's clock goes on from the time it was set to, so 7 may have become 8 or 9. The
    // minute can be compared exactly because 58:07 leaves 53 s before it changes.
    EXPECT_LE(logger.second - 7, 2);

    // The next status shows the logger's new time.
    ASSERT_TRUE(
        harness.runUntil([&] { return clock.state() == ClockConversation::State::Loaded; }, 5000));
    EXPECT_TRUE(clock.deviceTimeText(Language::kEnglish).startsWith(u"2031-12-30 23:58:"_s));
}

TEST(ClockConversation, ResendsEveryFifthTickWithTheCurrentTimeUntilConfirmed) {
    ClockHarness harness(loggerOf("QM-15"));
    ClockConversation& clock = harness.start();
    harness.lose = loseClockRequests;
    clock.sync();
    EXPECT_EQ(harness.clockRequests(), 1u);
    // Four ticks stay silent and the fifth sends, so the sends here come at sync(), tick 5 and
    // tick 10.
    harness.ticks(4);
    EXPECT_EQ(harness.clockRequests(), 1u);
    // Changed between two sends, so byte 8 of the resend tells whether the time was read again or
    // kept from the first attempt.
    harness.local.now.second = 9;
    harness.ticks(1);
    ASSERT_EQ(harness.clockRequests(), 2u);
    EXPECT_EQ(harness.requests.back().bytes[8], 9) << "the resend carries the time of its tick";
    harness.ticks(4);
    EXPECT_EQ(harness.clockRequests(), 2u);
    harness.ticks(1);
    EXPECT_EQ(harness.clockRequests(), 3u);

    // A confirmation with another code is not the clock's: the resends go on.
    clock.handleMessage(messageOf({0x40, 0x10, 0x02}));
    EXPECT_TRUE(clock.isSyncPending());
    harness.ticks(5);
    EXPECT_EQ(harness.clockRequests(), 4u);

    // Once a resend gets through and is confirmed, the ticks send nothing more.
    harness.lose = nullptr;
    harness.ticks(5);
    EXPECT_EQ(harness.clockRequests(), 5u);
    ASSERT_TRUE(harness.runUntil([&] { return !clock.isSyncPending(); }, 5000));
    // Twenty ticks would make four more sends if the sync were still pending.
    harness.ticks(20);
    EXPECT_EQ(harness.clockRequests(), 5u);
}

// The computer's clock running with the loop's manual clock, from 2031-12-30 23:58:07 on.
DeviceDateTime localTimeAt(uint32_t milliseconds) {
    // Milliseconds are cut off, not rounded: 1999 gives 23:58:08 and 10000 gives 23:58:17. From
    // 113000 on the date moves to 12-31, which QDateTime carries over by itself.
    const QDateTime at = QDateTime(QDate(2031, 12, 30), QTime(23, 58, 7)).addMSecs(milliseconds);
    return {uint16_t(at.date().year()), uint8_t(at.date().month()),  uint8_t(at.date().day()),
            uint8_t(at.time().hour()),  uint8_t(at.time().minute()), uint8_t(at.time().second())};
}

// Positive when the logger is ahead. The result is dereferenced unchecked, so the logger must hold
// a valid date. It means something only if the conversation was opened with localTimeAt as its
// clock.
int64_t loggerSecondsOffLocal(ClockHarness& harness) {
    return *DeviceClockOffset::seconds(harness.loop.logger.deviceTime(),
                                       localTimeAt(harness.loop.clock.milliseconds()));
}

// A wire that loses every frame toward the logger until the manual clock reaches `until`.
void cutTowardTheLoggerUntil(ClockHarness& harness, uint32_t until) {
    harness.loop.setHostPump([&harness, until] {
        Frame frame;
        // The frame is taken from the host before the time is checked, so during the cut it is
        // gone for good. With the two conditions swapped, frames would wait in the host and arrive
        // late instead of being lost.
        if (harness.loop.host.takeOutgoingFrame(frame) &&
            harness.loop.clock.milliseconds() >= until)
            harness.loop.wire.putFromHost(frame);
        // The direction from the logger stays open during the cut, so only what the conversation
        // sends is affected.
        if (harness.loop.wire.takeForHost(frame))
            harness.loop.host.putIncomingFrame(frame);
    });
}

// The first attempts go nowhere; whichever set lands, the clock it leaves is the time of its own
// sending, and it is not called set before the logger's clock is read back close to the local
// time. A resend of the link would set the time of the first attempt, 10 s late.
TEST(ClockConversation, ASetThatLandsLateCarriesTheTimeOfItsOwnSending) {
    for (const char* model : {"QM-05", "QM-15"}) {
        SCOPED_TRACE(model);
        ClockHarness harness(loggerOf(model));
        // The local clock runs with the loop here instead of standing still, so an old time that
        // lands late shows up as an offset.
        ClockConversation& clock =
            harness.open([&harness] { return localTimeAt(harness.loop.clock.milliseconds()); });
        ASSERT_TRUE(harness.runUntil([&] { return clock.deviceTime().has_value(); }, 5000));
        const uint32_t syncAt = harness.loop.clock.milliseconds();
        cutTowardTheLoggerUntil(harness, syncAt + 10000);
        clock.sync();
        uint32_t nextTick = syncAt + ClockConversation::kTickMs;
        ASSERT_TRUE(harness.runUntil(
            [&] {
                // Ticks are made by hand from the manual clock. The next one is due a fixed step
                // after the last due time, not after the moment it was noticed, so delays do not
                // add up.
                if (harness.loop.clock.milliseconds() >= nextTick) {
                    nextTick += ClockConversation::kTickMs;
                    clock.tick();
                }
                return clock.state() == ClockConversation::State::Synced;
            },
            30000));
        // The first check looks at the simulated logger's real clock, the second at the offset the
        // conversation worked out from a status. Both have to be close.
        EXPECT_LE(std::abs(loggerSecondsOffLocal(harness)), ClockConversation::kToleranceSeconds);
        EXPECT_LE(std::abs(*clock.deviceOffsetSeconds()), ClockConversation::kToleranceSeconds);
    }
}

// A logger whose clock reads back far off whatever it is set to: set again a few times, then the
// conversation says how far off it stays, rather than claiming success.
TEST(ClockConversation, AClockReadBackFarOffIsSetAgainThenReportedStillOff) {
    ClockHarness harness(loggerOf("QM-15"));
    // Kind 2: the clock at bytes 14 to 20, here 2031-12-30 23:57:47, 20 s behind.
    harness.rewrite = [](MessageBuffer& message) {
        if (message[0] == MessageClass::kResponse && message[1] == ResponseCode::kStatus) {
            LittleEndian::writeU16(&message[14], 2031);
            const uint8_t clockFields[] = {12, 30, 23, 57, 47};
            std::copy(std::begin(clockFields), std::end(clockFields), message.begin() + 16);
        }
    };
    ClockConversation& clock = harness.start();
    ASSERT_TRUE(harness.runUntil([&] { return clock.deviceTime().has_value(); }, 5000));
    clock.sync();
    ASSERT_TRUE(harness.runUntil(
        [&] { return clock.state() == ClockConversation::State::StillOff; }, 20000));
    // One set comes from sync() and the rest from statuses that read back too far off. No tick()
    // has been called up to here, so the five-tick resend plays no part.
    EXPECT_EQ(harness.clockRequests(), size_t(1 + ClockConversation::kMaxSetsAfterReadBack));
    // The local clock stands at 23:58:07 and the rewritten status says 23:57:47, so the offset is
    // exactly -20. The text gives the amount without its sign and says "behind" instead.
    EXPECT_EQ(clock.deviceOffsetSeconds(), -20);
    EXPECT_EQ(clock.statusText(Language::kEnglish),
              u"The device's clock is still 20 s behind this computer's clock: press Sync to try "
              u"again."_s);
    EXPECT_EQ(clock.statusText(Language::kChinese),
              u"设备时间仍比本机时钟慢 20 秒：请点击“同步”重试。"_s);

    // It stays said while the statuses come, and nothing more is sent until Sync is pressed.
    harness.ticks(20);
    harness.run(2000);
    EXPECT_EQ(clock.state(), ClockConversation::State::StillOff);
    EXPECT_EQ(harness.clockRequests(), size_t(1 + ClockConversation::kMaxSetsAfterReadBack));
}

// Read back, the clock stays set: a status after the confirmation within 2 s says so.
TEST(ClockConversation, ASetIsCalledDoneOnlyOnceItsClockIsReadBack) {
    ClockHarness harness(loggerOf("QM-05"));
    ClockConversation& clock = harness.start();
    ASSERT_TRUE(harness.runUntil([&] { return clock.deviceTime().has_value(); }, 5000));
    clock.sync();
    // This is the reply that confirms a clock write; the earlier one ending in 0x02 did not count.
    // Nothing runs the loop after sync(), so each state can be examined between two messages.
    clock.handleMessage(messageOf({0x40, 0x10, 0x01}));
    EXPECT_EQ(clock.state(), ClockConversation::State::ReadingBack);
    // The confirmation alone ends the pending state, and with it the resends on ticks, although
    // the set does not yet count as done.
    EXPECT_FALSE(clock.isSyncPending());
    EXPECT_EQ(clock.statusText(Language::kEnglish), u"Reading the device's clock back..."_s);
    EXPECT_EQ(clock.statusText(Language::kChinese), u"正在读回设备时间……"_s);
    // Kind 1: the clock at bytes 6 to 12, 2031-12-30 23:58:09, 2 s ahead.
    clock.handleMessage(
        messageOf({0x50, 0x07, 0x10, 0x27, 0x10, 0x27, 0xEF, 0x07, 12, 30, 23, 58, 9, 0, 0x09}));
    EXPECT_EQ(clock.state(), ClockConversation::State::Synced);
    // The logger's second 9 less the local 7 gives 2, which is still accepted as set.
    EXPECT_EQ(clock.deviceOffsetSeconds(), 2);
}

TEST(DeviceClockOffset, CountsAcrossDaysAndYearsAndSaysWhichWay) {
    struct Case {
        DeviceDateTime device;
        DeviceDateTime local;
        // The device's time less the local time, or empty when the device's date is not valid.
        // Empty has its own text, so it is not confused with 0.
        std::optional<int64_t> seconds;
        QString english;
        QString chinese;
    };
    // The first pair is 2 s apart across New Year. The second spans a leap day: 60 s to the end of
    // 2028-2-28 plus 86400 s for 2-29 make 86460.
    const Case cases[] = {
        {{2031, 12, 31, 23, 59, 59},
         {2032, 1, 1, 0, 0, 1},
         -2,
         u"2 s behind this computer's clock"_s,
         u"比本机时钟慢 2 秒"_s},
        {{2028, 3, 1, 0, 0, 0},
         {2028, 2, 28, 23, 59, 0},
         86460,
         u"86460 s ahead of this computer's clock"_s,
         u"比本机时钟快 86460 秒"_s},
        {{2024, 3, 5, 8, 0, 0},
         {2024, 3, 5, 8, 0, 0},
         0,
         u"the same as this computer's clock"_s,
         u"与本机时钟一致"_s},
        // A logger may send any bytes: month 13, or a clock never set.
        {{2024, 13, 5, 8, 0, 0},
         {2024, 3, 5, 8, 0, 0},
         std::nullopt,
         u"no valid date and time, so how far off is not known"_s,
         u"不是有效的日期时间，相差多少未知"_s},
        {{0, 0, 0, 0, 0, 0},
         {2024, 3, 5, 8, 0, 0},
         std::nullopt,
         u"no valid date and time, so how far off is not known"_s,
         u"不是有效的日期时间，相差多少未知"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.english.toStdString());
        const std::optional<int64_t> seconds = DeviceClockOffset::seconds(c.device, c.local);
        EXPECT_EQ(seconds, c.seconds);
        EXPECT_EQ(DeviceClockOffset::text(seconds, Language::kEnglish), c.english);
        EXPECT_EQ(DeviceClockOffset::text(seconds, Language::kChinese), c.chinese);
    }
}

TEST(ClockConversation, EachSyncSendsAndStartsTheTickCountAgain) {
    ClockHarness harness(loggerOf("QM-05"));
    ClockConversation& clock = harness.start();
    harness.lose = loseClockRequests;
    clock.sync();
    harness.ticks(3);
    // Had the count gone on from 3, the second of the next four ticks would have sent. Starting
    // again from 0, the fifth tick does.
    clock.sync();
    EXPECT_EQ(harness.clockRequests(), 2u);
    EXPECT_EQ(clock.ticksSinceSend(), 0);
    harness.ticks(4);
    EXPECT_EQ(harness.clockRequests(), 2u);
    harness.ticks(1);
    EXPECT_EQ(harness.clockRequests(), 3u);
}

TEST(ClockConversation, TicksWithoutAPendingSyncSendNothing) {
    ClockHarness harness(loggerOf("QM-05"));
    ClockConversation& clock = harness.start();
    // With a sync pending, forty ticks would have meant eight resends.
    harness.ticks(40);
    EXPECT_EQ(harness.clockRequests(), 0u);
    EXPECT_EQ(clock.localTimeText(), u"2031-12-30 23:58:7"_s) << "no leading zeros";
}

TEST(ClockConversation, WhileTheLoggerLogsSyncCannotBeUsed) {
    ClockHarness harness(loggerOf("QM-05", true));
    ClockConversation& clock = harness.start();
    // Already refused right after opening, before the loop has been run to bring in a clock
    // reading; the check after the status shows that its arrival does not lift the block.
    EXPECT_FALSE(clock.canSync());
    ASSERT_TRUE(harness.runUntil([&] { return clock.deviceTime().has_value(); }, 5000));
    EXPECT_FALSE(clock.canSync());
}

} // namespace
