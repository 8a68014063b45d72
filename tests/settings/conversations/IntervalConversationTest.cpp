/*
 * Checks the path of the logging interval from the logger into three lists for hours, minutes and
 * seconds, and back as one number of seconds. Some tests let the simulated logger answer through
 * the loop, others hand over a response built by intervalResponse and read the lists at once.
 * Throughout, the interval stays between 1 second and 24:59:59, which is 89999 seconds, and a list
 * may have nothing selected.
 */
#include "settings/conversations/IntervalConversation.h"

#include "../SettingsHarness.h"
#include "protocol/messages/LittleEndian.h"
#include "protocol/messages/MessageCodes.h"

#include <gtest/gtest.h>

namespace {

using namespace Qt::StringLiterals;
using List = IntervalConversation::List;
using Harness = SettingsHarness<IntervalConversation>;

SimLoggerConfig loggerWith(uint32_t interval, bool logging = false) {
    SimLoggerConfig config;
    config.intervalSeconds = interval;
    config.logging = logging;
    return config;
}

// The seconds follow the two head bytes as four bytes, lowest first: 3661 is 0x0E4D and goes as 4D
// 0E 00 00.
MessageBuffer intervalResponse(uint32_t seconds) {
    MessageBuffer message = messageOf({MessageClass::kResponse, ResponseCode::kLogInterval});
    LittleEndian::writeU32(&message[2], seconds);
    return message;
}

// An empty optional means that nothing is selected in that list. The defaulted comparison keeps
// this apart from a selected 0.
struct Selection {
    std::optional<int> hours, minutes, seconds;
    bool operator==(const Selection&) const = default;
};

Selection selectionOf(const IntervalConversation& interval) {
    return {interval.selected(List::Hours), interval.selected(List::Minutes),
            interval.selected(List::Seconds)};
}

// Gives failures a readable form, with a dash for a list without selection: 90061 seconds shows as
// "-:1:1".
std::string describe(const Selection& s) {
    auto one = [](std::optional<int> v) { return v ? std::to_string(*v) : std::string("-"); };
    return one(s.hours) + ":" + one(s.minutes) + ":" + one(s.seconds);
}

TEST(IntervalConversation, ReadsTheIntervalOnOpeningAndShowsItInTheThreeLists) {
    Harness harness(loggerWith(1));
    IntervalConversation& interval = harness.open();
    ASSERT_EQ(harness.requests.size(), 1u);
    EXPECT_EQ(headOf(harness.requests[0]),
              (RequestHead{MessageClass::kReadRequest, ReadCode::kLogInterval, 2, 100}));
    EXPECT_EQ(interval.statusText(Language::kEnglish), u"Loading from device..."_s);
    EXPECT_EQ(interval.statusText(Language::kChinese), u"正在读取参数……"_s);
    // The answer needs the loop to run, so right after opening no list has a selection yet.
    EXPECT_EQ(describe(selectionOf(interval)), "-:-:-");

    ASSERT_TRUE(harness.runUntil([&] { return interval.phase().isLoaded(); }, 5000));
    // One second reads back as 0 : 0 : 1.
    EXPECT_EQ(selectionOf(interval), (Selection{0, 0, 1}));
    EXPECT_EQ(interval.statusText(Language::kEnglish), u"Loaded successfully."_s);
    EXPECT_EQ(interval.statusText(Language::kChinese), u"读取参数成功。"_s);
    EXPECT_TRUE(interval.canSet());
}

TEST(IntervalConversation, SplitsTheLoggersIntervalIntoHoursMinutesAndSeconds) {
    struct Case {
        uint32_t seconds;
        Selection shown;
    };
    // 89999 is 24 * 3600 + 59 * 60 + 59, the largest interval the lists can show. 90061 is 25
    // hours, 1 minute and 1 second, one hour too many for the hour list. 256 hours would turn into
    // 0 if the hours were cut to one byte before the range is checked.
    const Case cases[] = {
        {1, {0, 0, 1}},
        {3661, {1, 1, 1}},
        {86400, {24, 0, 0}},
        {89999, {24, 59, 59}},
        // More than the hour list holds: no hour is selected, minutes and seconds still are.
        {90061, {std::nullopt, 1, 1}},
        // 256 hours is not 0 hours.
        {256 * 3600, {std::nullopt, 0, 0}},
    };
    // One conversation serves all cases, so each response must also replace what the one before it
    // selected, including taking an hour away again.
    Harness harness;
    IntervalConversation& interval = harness.open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds);
        interval.handleMessage(intervalResponse(c.seconds));
        EXPECT_EQ(describe(selectionOf(interval)), describe(c.shown));
        // The number from the logger is kept whole even where the lists cannot show it, as with
        // 90061.
        EXPECT_EQ(interval.loggerInterval(), c.seconds);
    }
}

TEST(IntervalConversation, TheListsNeverOfferZeroAndTwentyFourHoursClearsTheRest) {
    struct Step {
        List list;
        int value;
    };
    // read is the interval handed over before the steps, with 0 standing for no response at all;
    // shown is the selection after the last step.
    struct Case {
        const char* what;
        uint32_t read;
        std::vector<Step> steps;
        Selection shown;
    };
    // Whenever a choice would leave 0:0:0, the seconds become 1. From 0:0:7, choosing 24 hours
    // gives 24:0:0, and going back to 0 hours would leave nothing, so the result is 0:0:1 and the
    // former 7 is gone. In the last case the minutes count as 0 in that sum but stay unselected,
    // because nobody chose them.
    const std::vector<Case> cases = {
        {"seconds to 0 at 0:0:1", 1, {{List::Seconds, 0}}, {0, 0, 1}},
        {"minutes to 0 at 0:1:0", 60, {{List::Minutes, 0}}, {0, 0, 1}},
        {"hours to 0 at 1:0:0", 3600, {{List::Hours, 0}}, {0, 0, 1}},
        {"a change that leaves a value", 60, {{List::Seconds, 0}}, {0, 1, 0}},
        {"24 hours", 5 * 60 + 7, {{List::Hours, 24}}, {24, 0, 0}},
        // Later changes of minutes or seconds are left as chosen.
        {"minutes after 24 hours", 7, {{List::Hours, 24}, {List::Minutes, 30}}, {24, 30, 0}},
        {"back from 24 hours to 0", 7, {{List::Hours, 24}, {List::Hours, 0}}, {0, 0, 1}},
        // Before the interval came the lists read 0.
        {"hours 0 with nothing read", 0, {{List::Hours, 0}}, {0, std::nullopt, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh conversation for each case, since the one with nothing read needs lists that
        // never had a selection.
        Harness harness;
        IntervalConversation& interval = harness.open();
        if (c.read != 0)
            interval.handleMessage(intervalResponse(c.read));
        for (const Step& step : c.steps)
            interval.choose(step.list, step.value);
        EXPECT_EQ(describe(selectionOf(interval)), describe(c.shown));
    }
}

TEST(IntervalConversation, SetWritesTheChosenIntervalAndTheLoggerTakesIt) {
    Harness harness(loggerWith(60));
    IntervalConversation& interval = harness.open();
    // The lists show the logger's 0:1:0 before the choices are made, so all three are real
    // changes.
    ASSERT_TRUE(harness.runUntil([&] { return interval.phase().isLoaded(); }, 5000));
    interval.choose(List::Hours, 1);
    interval.choose(List::Minutes, 30);
    interval.choose(List::Seconds, 5);
    harness.requests.clear();
    interval.set();

    ASSERT_EQ(harness.requests.size(), 1u);
    const Request& request = harness.requests[0];
    EXPECT_EQ(headOf(request),
              (RequestHead{MessageClass::kWriteRequest, WriteCode::kLogInterval, 6, 100}));
    // 1:30:05 is 3600 + 1800 + 5 = 5405 seconds, written behind the two head bytes.
    EXPECT_EQ(LittleEndian::readU32(&request.bytes[2]), 5405u);
    EXPECT_EQ(interval.statusText(Language::kEnglish), u"Setting device..."_s);
    EXPECT_EQ(interval.statusText(Language::kChinese), u"正在设置参数……"_s);

    ASSERT_TRUE(harness.runUntil([&] { return interval.phase().isSet(); }, 5000));
    EXPECT_EQ(harness.loop.logger.intervalSeconds(), 5405u);
    EXPECT_EQ(interval.statusText(Language::kEnglish), u"Set device successfully."_s);
    EXPECT_EQ(interval.statusText(Language::kChinese), u"设置参数成功！"_s);

    // Each press sends again.
    interval.set();
    // Two writes since the list was emptied, although the second carries the value the logger
    // already holds.
    EXPECT_EQ(harness.sent(MessageClass::kWriteRequest, WriteCode::kLogInterval).size(), 2u);
}

TEST(IntervalConversation, NeverWritesZero) {
    Harness harness(loggerWith(60));
    IntervalConversation& interval = harness.open();
    // Set before anything was read or chosen: the lists read 0:0:0, which goes as 1 second.
    interval.set();
    // A set() without a value is not refused like set(0); the lower limit of 1 second is applied
    // to what it sends.
    const auto sent = harness.sent(MessageClass::kWriteRequest, WriteCode::kLogInterval);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(LittleEndian::readU32(&sent[0].bytes[2]), 1u);
    ASSERT_TRUE(harness.runUntil([&] { return interval.phase().isSet(); }, 5000));
    EXPECT_EQ(harness.loop.logger.intervalSeconds(), 1u);
}

TEST(IntervalConversation, AnIntervalGivenInSecondsIsCheckedBeforeAnythingIsSent) {
    Harness harness(loggerWith(60));
    IntervalConversation& interval = harness.open();
    harness.requests.clear();
    // The accepted range is 1 to 89999. 90000 would be 25:0:0, just past the last value the lists
    // can show, and a refused number must not reach the logger.
    EXPECT_FALSE(interval.set(0));
    EXPECT_FALSE(interval.set(90000));
    EXPECT_TRUE(harness.requests.empty());

    ASSERT_TRUE(interval.set(89999));
    // An accepted number moves the lists at once, before the logger has confirmed anything.
    EXPECT_EQ(selectionOf(interval), (Selection{24, 59, 59}));
    ASSERT_TRUE(harness.runUntil([&] { return interval.phase().isSet(); }, 5000));
    EXPECT_EQ(harness.loop.logger.intervalSeconds(), 89999u);
}

TEST(IntervalConversation, ParsesOnlyWholeSecondsTheListsCanShow) {
    struct Case {
        QString text;
        std::optional<uint32_t> seconds;
    };
    // Leading zeros are allowed, signs, blanks, units and exponents are not. 4294967296 is 2 to
    // the power of 32 and would wrap to 0 in 32 bits, so it has to be refused as too large, not
    // cut.
    const Case cases[] =
        {
            {u"1"_s, 1},           {u"300"_s, 300},  {u"89999"_s, 89999}, {u"000060"_s, 60},
            {u"0"_s, {}},          {u"90000"_s, {}}, {u""_s, {}},         {u"-5"_s, {}},
            {u"+5"_s, {}},         {u"5s"_s, {}},    {u" 5"_s, {}},       {u"1e3"_s, {}},
            {u"4294967296"_s, {}}, {u"٣"_s, {}}, // an Arabic-Indic digit is not ours
        };
    for (const Case& c : cases)
        EXPECT_EQ(IntervalConversation::parseInterval(c.text), c.seconds) << c.text.toStdString();
}

TEST(IntervalConversation, WhileTheLoggerLogsTheListsStayLocked) {
    Harness harness(loggerWith(60, true));
    IntervalConversation& interval = harness.open();
    // Collected over every check of the loop, because a look at the end alone would miss lists
    // that were unlocked for a moment, for example between the interval and the first word that
    // the logger logs.
    bool everUnlocked = false;
    ASSERT_TRUE(harness.runUntil(
        [&] {
            everUnlocked |= interval.canSet();
            return interval.phase().isLoaded();
        },
        5000));
    // The condition never becomes true, so the loop runs its full time and the result is of no
    // interest; it gives later messages a chance to unlock the lists.
    harness.runUntil(
        [&] {
            everUnlocked |= interval.canSet();
            return false;
        },
        2000);
    EXPECT_FALSE(everUnlocked);
    // Locked lists still show the interval that was read, 60 seconds as 0:1:0.
    EXPECT_EQ(selectionOf(interval), (Selection{0, 1, 0}));
}

TEST(IntervalConversation, EveryMessageGoesOnToTheMainWindow) {
    Harness harness;
    IntervalConversation& interval = harness.open();
    EXPECT_TRUE(interval.handleMessage(intervalResponse(5)));
    EXPECT_TRUE(interval.handleMessage(messageOf({0x40, 0x10, 0x02})));
    EXPECT_TRUE(interval.handleMessage(messageOf({0x50, 0x07})));
}

} // namespace
