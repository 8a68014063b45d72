#include "settings/conversations/StartLogConversation.h"

#include "../SettingsHarness.h"
#include "protocol/messages/MessageCodes.h"

#include <gtest/gtest.h>

namespace {

using namespace Qt::StringLiterals;

struct Sent {
    uint8_t messageClass;
    uint8_t code;
    uint8_t length;
    uint8_t retries;
};

// The page's own requests (read status and the chain), in the order they were sent.
std::vector<Sent> chainRequests(const std::vector<Request>& requests) {
    std::vector<Sent> chain;
    for (const Request& r : requests) {
        const uint8_t code = r.bytes[1];
        const bool chainCode = code == ReadCode::kStatus || code == ReadCode::kAlarmLimits ||
                               code == ReadCode::kFreeCapacity || code == ReadCode::kLogInterval ||
                               code == ReadCode::kTimedStart;
        if (r.bytes[0] == MessageClass::kReadRequest && chainCode)
            chain.push_back({r.bytes[0], code, r.length, r.retries});
    }
    return chain;
}

TEST(StartLogConversation, ReadsTheChainInOrderAndShowsTheValues) {
    SettingsHarness<StartLogConversation> harness(loggerOf("QM-05"));
    StartLogConversation& page = harness.open();
    EXPECT_FALSE(page.hasStatus());
    EXPECT_EQ(page.freeCapacityLabel(Language::kEnglish), u"Free Capacity: "_s);
    ASSERT_TRUE(harness.runUntil([&] { return page.hasTimedStart(); }, 10000));

    // A status that comes before an answer asks for the same value again: repeats are one step.
    std::vector<Sent> chain;
    for (const Sent& sent : chainRequests(harness.requests)) {
        if (chain.empty() || chain.back().code != sent.code)
            chain.push_back(sent);
    }
    const std::vector<std::pair<uint8_t, uint8_t>> expected = {
        {ReadCode::kStatus, 1},      {ReadCode::kAlarmLimits, 1}, {ReadCode::kFreeCapacity, 1},
        {ReadCode::kLogInterval, 1}, {ReadCode::kTimedStart, 3},
    };
    ASSERT_EQ(chain.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(chain[i].code, expected[i].first);
        EXPECT_EQ(chain[i].retries, expected[i].second);
        EXPECT_EQ(chain[i].length, 2);
    }

    // The simulator's empty memory of 64,900 records at its interval of 60 s.
    EXPECT_TRUE(page.hasStatus());
    EXPECT_EQ(page.modelLabel(Language::kEnglish), u"Model: QM-05"_s);
    EXPECT_EQ(page.freeCapacityLabel(Language::kEnglish), u"Free Capacity: 64.9 K"_s);
    EXPECT_EQ(page.intervalLabel(Language::kEnglish), u"Log Interval Time:  0 : 1 : 0"_s);
    EXPECT_EQ(page.canLogTimeLabel(Language::kEnglish), u"Can Log Time:  45 days 1 : 40 : 0"_s);
    EXPECT_EQ(page.canLogTimeLabel(Language::kChinese), u"预计可记录时间： 45 天 1 : 40 : 0"_s);
    EXPECT_EQ(page.timerLabel(Language::kEnglish), u"Start Timer: OFF"_s);
    EXPECT_EQ(page.timerLabel(Language::kChinese), u"定时启动：未设置"_s);
    const QStringList lines = page.alarmSummary(Language::kEnglish).split(u'\n');
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines[0].startsWith(u"Temp   Min: "_s)) << lines[0].toStdString();
    EXPECT_TRUE(lines[1].startsWith(u"Humid   Min: "_s)) << lines[1].toStdString();
    EXPECT_TRUE(page.alarmSummary(Language::kChinese).startsWith(u"温度   最小值: "_s));

    // Everything is read: a further status asks for nothing.
    harness.requests.clear();
    EXPECT_TRUE(page.handleMessage(
        Responses::toBuffer(SimResponses::status(harness.loop.logger.status()))));
    EXPECT_TRUE(chainRequests(harness.requests).empty());
}

TEST(StartLogConversation, TakesEachValueOnceUntilThePageIsReadAgain) {
    SettingsHarness<StartLogConversation> harness(loggerOf("QM-05"));
    StartLogConversation& page = harness.open();
    ASSERT_TRUE(harness.runUntil([&] { return page.hasTimedStart(); }, 10000));
    const QString summary = page.alarmSummary(Language::kEnglish);
    harness.requests.clear();

    const MessageBuffer capacity = messageOf({0x50, 0x08, 160, 0});
    const MessageBuffer interval = messageOf({0x50, 0x02, 0, 0, 0, 0});
    const MessageBuffer timer = messageOf({0x50, 0x0D, 0xDE, 0x87, 3, 5, 8, 0, 0});
    const MessageBuffer limits =
        messageOf({0x50, 0x03, 200, 0, 100, 0, 0, 0, 0, 0, 200, 0, 100, 0, 0, 0, 0, 0});
    for (const MessageBuffer& m : {capacity, interval, timer, limits})
        EXPECT_TRUE(page.handleMessage(m));
    EXPECT_TRUE(harness.requests.empty());
    EXPECT_EQ(page.freeCapacityLabel(Language::kEnglish), u"Free Capacity: 64.9 K"_s);
    EXPECT_EQ(page.intervalLabel(Language::kEnglish), u"Log Interval Time:  0 : 1 : 0"_s);
    EXPECT_EQ(page.timerLabel(Language::kEnglish), u"Start Timer: OFF"_s);
    EXPECT_EQ(page.alarmSummary(Language::kEnglish), summary);

    // Read again: the bare prefixes, then the next answers of each kind are taken.
    page.open();
    EXPECT_EQ(page.freeCapacityLabel(Language::kEnglish), u"Free Capacity: "_s);
    EXPECT_TRUE(page.alarmSummary(Language::kEnglish).isEmpty());
    for (const MessageBuffer& m : {capacity, interval, timer})
        page.handleMessage(m);
    EXPECT_EQ(page.freeCapacityLabel(Language::kEnglish), u"Free Capacity: 16.0 K"_s);
    // An interval of 0: no day part, and no time to log.
    EXPECT_EQ(page.intervalLabel(Language::kEnglish), u"Log Interval Time:  0 : 0 : 0"_s);
    EXPECT_EQ(page.canLogTimeLabel(Language::kEnglish), u"Can Log Time:  0 : 0 : 0"_s);
    // The armed bit is bit 15 of the year, not part of it.
    EXPECT_EQ(page.timerLabel(Language::kEnglish), u"Start Timer: 2014-3-5 8:0:0"_s);
}

TEST(StartLogConversation, CanLogTimeInDaysDayOrNone) {
    struct Case {
        uint16_t hundreds;
        uint32_t interval;
        QString english;
        QString chinese;
    };
    const Case cases[] = {
        {160, 60, u" 11 days 2 : 40 : 0"_s, u" 11 天 2 : 40 : 0"_s},
        {864, 1, u" 1 day 0 : 0 : 0"_s, u" 1 天 0 : 0 : 0"_s},
        {10, 60, u" 16 : 40 : 0"_s, u" 16 : 40 : 0"_s},
        {649, 0, u" 0 : 0 : 0"_s, u" 0 : 0 : 0"_s},
        // 6,553,500 records at one a day: far beyond 32 bits of seconds.
        {65535, 86400, u" 6553500 days 0 : 0 : 0"_s, u" 6553500 天 0 : 0 : 0"_s},
        {65535, 0xFFFFFFFF, u" 325776251941 days 22 : 15 : 0"_s, u" 325776251941 天 22 : 15 : 0"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.english.toStdString());
        const uint64_t seconds = StartLogConversation::canLogSeconds(c.hundreds, c.interval);
        EXPECT_EQ(seconds, uint64_t(c.hundreds) * 100 * c.interval);
        EXPECT_EQ(StartLogConversation::canLogText(seconds, Language::kEnglish), c.english);
        EXPECT_EQ(StartLogConversation::canLogText(seconds, Language::kChinese), c.chinese);
    }
}

TEST(StartLogConversation, TimedStartTextShowsOnlyAnArmedYear) {
    struct Case {
        TimedStart timedStart;
        QString english;
    };
    const Case cases[] = {
        {{true, {2014, 3, 5, 8, 7, 9}}, u"2014-3-5 8:7:9"_s},
        {{false, {2014, 3, 5, 8, 7, 9}}, u"OFF"_s},
        {{true, {0, 3, 5, 8, 7, 9}}, u"OFF"_s},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StartLogConversation::timedStartText(c.timedStart, Language::kEnglish),
                  c.english);
}

// Each channel's lower and upper limit in its current unit; a limit beyond the channel's range
// reads as switched off.
TEST(StartLogConversation, AlarmSummaryShowsBothLimitsOfEveryChannel) {
    {
        SettingsHarness<StartLogConversation> harness(loggerOf("QM-05"));
        StartLogConversation& page = harness.open();
        ASSERT_TRUE(harness.runUntil([&] { return page.hasStatus(); }, 10000));
        page.open();
        // Kind 1: channel 1 in ℃ -10.0 .. 40.0 (°F values unused), channel 2 0.0 .. off.
        page.handleMessage(messageOf(
            {0x50, 0x03, 0x90, 0x01, 0x9C, 0xFF, 0, 0, 0, 0, 0xE9, 0x03, 0x00, 0x00, 0, 0, 0, 0}));
        EXPECT_EQ(page.alarmSummary(Language::kEnglish),
                  u"Temp   Min: -10.0 ℃   Max: 40.0 ℃\nHumid   Min: 0.0 ％   Max: OFF"_s);
        EXPECT_EQ(
            page.alarmSummary(Language::kChinese),
            u"温度   最小值: -10.0 ℃   最大值: 40.0 ℃\n湿度   最小值: 0.0 ％   最大值: 未设置"_s);
    }
    {
        SettingsHarness<StartLogConversation> harness(loggerOf("QM-15"));
        StartLogConversation& page = harness.open();
        ASSERT_TRUE(harness.runUntil([&] { return page.hasStatus(); }, 10000));
        page.open();
        // Kind 2: three channels, °F on the second, the third's lower limit below -40.0 ℃.
        page.handleMessage(messageOf({0x50, 0x03, 0xF4, 0x01, 0x00, 0x00, 0, //
                                      0x20, 0x03, 0x20, 0x00, 1,             //
                                      0x64, 0x00, 0x6F, 0xFE, 0,             //
                                      0,    0,    0,    0,    0}));
        EXPECT_EQ(page.alarmSummary(Language::kEnglish), u"Temp1   Min: 0.0 ℃   Max: 50.0 ℃\n"
                                                         u"Temp2   Min: 3.2 °F   Max: 80.0 °F\n"
                                                         u"Temp3   Min: OFF   Max: 10.0 ℃"_s);
    }
}

TEST(StartLogConversation, StartNowStartsTheLogger) {
    SettingsHarness<StartLogConversation> harness(loggerOf("QM-05"));
    StartLogConversation& page = harness.open();
    harness.requests.clear();
    page.startNow();
    ASSERT_EQ(harness.requests.size(), 1u);
    EXPECT_EQ(harness.requests[0].length, 2);
    EXPECT_EQ(harness.requests[0].bytes[0], MessageClass::kActionRequest);
    EXPECT_EQ(harness.requests[0].bytes[1], ActionCode::kStartLoggingNow);
    EXPECT_EQ(harness.requests[0].retries, 1);
    ASSERT_TRUE(harness.runUntil([&] { return harness.loop.logger.isLogging(); }, 5000));
    EXPECT_TRUE(harness.runUntil([&] { return harness.connection.isLogging(); }, 5000));
}

TEST(StartLogConversation, EveryMessageGoesOnToTheMainWindow) {
    SettingsHarness<StartLogConversation> harness(loggerOf("QM-05"));
    StartLogConversation& page = harness.open();
    for (const MessageBuffer& m :
         {messageOf({0x50, 0x02, 1, 0, 0, 0}), messageOf({0x40, 0x10, 0x02}),
          messageOf({0x50, 0x99}), messageOf({0x33, 0x07})})
        EXPECT_TRUE(page.handleMessage(m));
}

} // namespace
