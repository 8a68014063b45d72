/*
 * Plays a user's work with the alarm limits of a simulated logger: opening, typing, applying,
 * switching the unit and reading back. The harness identifies the logger before it opens the
 * conversation, and waiting means running its clock until a condition holds. The tests compare
 * three views of a limit: the text shown, the words in the request and the value the logger holds.
 * On the wire a limit is a signed 16-bit count of tenths, so 25.5 is 255, and a limit that is off
 * lies one tenth beyond its range. Kind 1 sends channels in both units, kind 2 sends one unit per
 * channel.
 */
#include "settings/conversations/AlarmConversation.h"

#include "../SettingsHarness.h"
#include "protocol/messages/LittleEndian.h"
#include "protocol/messages/MessageCodes.h"
#include "protocol/messages/Requests.h"
#include "sim/SimResponses.h"

#include <gtest/gtest.h>
#include <optional>

namespace {

using namespace Qt::StringLiterals;
using Limit = AlarmConversation::Limit;
using Harness = SettingsHarness<AlarmConversation>;
using Pair = SimAlarmLimits::Pair;

// Hides the function of the same name in the harness header, since lookup stops in this inner
// namespace, so a call with one argument is not ambiguous. With protocolKind left at 0, QM-05 uses
// the layout of kind 1 and QM-21 that of kind 2.
SimLoggerConfig loggerOf(const char* model, bool fahrenheit = false, int protocolKind = 0) {
    SimLoggerConfig config;
    config.model = QString::fromLatin1(model);
    config.fahrenheit = fahrenheit;
    config.protocolKind = protocolKind;
    return config;
}

// Uses EXPECT because ASSERT cannot be used in a function that returns a value; after a timeout
// the test goes on with limits that are not loaded. The harness owns the conversation, so the
// reference is valid as long as it does.
AlarmConversation& openLoaded(Harness& harness) {
    AlarmConversation& alarms = harness.open();
    EXPECT_TRUE(harness.runUntil([&] { return alarms.isLoaded(); }, 5000));
    return alarms;
}

// What the user does with a limit: a text switches it on and types the text, nullopt switches
// it off.
void enter(AlarmConversation& alarms, int row, Limit limit, std::optional<QString> text) {
    // Switching on comes before the text, because it puts the value last read into the field and
    // would replace a text typed earlier.
    alarms.setOn(row, limit, text.has_value());
    if (text)
        alarms.setText(row, limit, *text);
}

// Applies, waits for the logger's acknowledgement and reads the limits back.
void applyAndReadBack(Harness& harness, AlarmConversation& alarms) {
    // An ASSERT that fails leaves this helper but not the test that called it.
    ASSERT_EQ(alarms.apply().outcome, AlarmConversation::Outcome::Sent);
    ASSERT_TRUE(harness.runUntil([&] { return alarms.isSetConfirmed(); }, 5000));
    // Without reading again, the checks that follow could see the typed text instead of what the
    // logger kept.
    alarms.readAgain();
    ASSERT_TRUE(harness.runUntil([&] { return alarms.isLoaded(); }, 5000));
}

// Counts from the last time the requests were cleared, which is why tests clear them before
// applying. The result is a copy, independent of later requests.
std::vector<Request> limitsSent(const Harness& harness) {
    return harness.sent(MessageClass::kWriteRequest, WriteCode::kAlarmLimits);
}

// Position counts from the start of the request, whose first two bytes are class and code, so the
// first word is at 2.
int16_t wordAt(const Request& request, size_t position) {
    return LittleEndian::readI16(&request.bytes[position]);
}

TEST(AlarmConversation, ReadsTheLimitsWithTheRetriesOfOpeningAndThenOfTheStatus) {
    Harness harness(loggerOf("QM-21"));
    // The logger does not hear the first request: the statuses then ask again.
    harness.lose = [](const Request& request) { return request.retries == 100; };
    // Opening sends the read of the limits with 100 retries, followed at once by a status request
    // with 10. The lose rule above matches on the 100, so it drops the first read and lets the
    // later ones through.
    AlarmConversation& alarms = harness.open();
    ASSERT_GE(harness.requests.size(), 2u);
    // This reference is used just until the clock runs again, because more requests are appended
    // then.
    const Request& first = harness.requests[0];
    EXPECT_EQ(first.length, 2);
    EXPECT_EQ(first.bytes[0], MessageClass::kReadRequest);
    EXPECT_EQ(first.bytes[1], ReadCode::kAlarmLimits);
    EXPECT_EQ(first.retries, 100);
    EXPECT_EQ(harness.requests[1].bytes[1], ReadCode::kStatus);
    EXPECT_EQ(harness.requests[1].retries, 10);
    EXPECT_EQ(alarms.statusText(Language::kEnglish), u"正在获取设备参数……"_s);

    ASSERT_TRUE(harness.runUntil([&] { return alarms.isLoaded(); }, 5000));
    const auto reads = harness.sent(MessageClass::kReadRequest, ReadCode::kAlarmLimits);
    ASSERT_GE(reads.size(), 2u);
    // Starts at 1 because read 0 is the lost one with 100 retries; the others were triggered by
    // statuses and have 10.
    for (size_t i = 1; i < reads.size(); ++i)
        EXPECT_EQ(reads[i].retries, 10);
    EXPECT_EQ(alarms.statusText(Language::kEnglish), u"Loading successfully!"_s);
    EXPECT_EQ(alarms.statusText(Language::kChinese), u"读取参数成功！"_s);
    EXPECT_EQ(alarms.rowCount(), 4);
    EXPECT_EQ(alarms.channelName(1, Language::kChinese), u"湿度1"_s);
    // Loaded, the statuses no longer ask.
    const size_t readsLoaded = reads.size();
    harness.run(1200);
    EXPECT_EQ(harness.sent(MessageClass::kReadRequest, ReadCode::kAlarmLimits).size(), readsLoaded);
}

// Limits read exactly at a range end are on; one tenth beyond it they are off. Humidity has
// unit index 2 and takes the range of its sensor's first unit.
TEST(AlarmConversation, ShowsALimitOnUpToTheRangeEndAndOffOneTenthBeyond) {
    Harness harness(loggerOf("QM-21"));
    // Each channel is given as upper limit, lower limit and unit index, the limits in tenths. The
    // values differ by one tenth around the range ends: 1000 is 100.0 % and on, 1001 is off.
    AlarmLimitsKind2 read;
    read.channels[0] = {1500, -400, 0}; // Temp1 in ℃: 150 and -40 are the range ends
    read.channels[1] = {1001, -1, 2};   // Humid1
    read.channels[2] = {3020, -401, 1}; // Temp2 in °F: 302 and -40
    read.channels[3] = {1000, 0, 2};    // Humid2
    // Replaces the logger's answer on its way, so the exact values arrive whatever the simulated
    // logger holds.
    harness.rewrite = [&](MessageBuffer& message) {
        if (message[0] == MessageClass::kResponse && message[1] == ResponseCode::kAlarmLimits)
            message = Responses::toBuffer(SimResponses::alarmLimits(read));
    };
    AlarmConversation& alarms = openLoaded(harness);
    struct Shown {
        const char16_t* unit;
        const char16_t* upper;
        const char16_t* lower;
    };
    // The range follows the unit: 302.0 °F is the same end as 150.0 ℃, and -40 is the lower end in
    // both, so -401 in row 3 is off.
    const Shown shown[] = {{u"℃", u"150.0", u"-40.0"},
                           {u"%", u"OFF", u"OFF"},
                           {u"°F", u"302.0", u"OFF"},
                           {u"%", u"100.0", u"0.0"}};
    for (int row = 0; row < 4; ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(alarms.unitName(row), QString::fromUtf16(shown[row].unit));
        EXPECT_EQ(alarms.editText(row, Limit::Upper, Language::kEnglish),
                  QString::fromUtf16(shown[row].upper));
        EXPECT_EQ(alarms.editText(row, Limit::Lower, Language::kEnglish),
                  QString::fromUtf16(shown[row].lower));
    }
    EXPECT_FALSE(alarms.entry(1, Limit::Upper).on);
    EXPECT_EQ(alarms.editText(1, Limit::Upper, Language::kChinese), u"未设置"_s);
    // The connection must end up with the units of the replaced answer too, not just the
    // conversation.
    EXPECT_EQ(harness.connection.unitIndexes(), (std::array<uint8_t, 4>{0, 2, 1, 2}));
}

// Covers the whole way of a limit: typed text, words in the request, values in the logger and text
// after reading back.
TEST(AlarmConversation, BuildsEachRowByItsRulesAndTheLoggerKeepsWhatWasSent) {
    Harness harness(loggerOf("QM-21"));
    AlarmConversation& alarms = openLoaded(harness);
    // Row 1 keeps a limit inside the range, row 2 lets its upper limit go one tenth beyond
    // (off), rows 2 to 4 take other values as typed, truncated toward zero.
    enter(alarms, 0, Limit::Upper, u"200"_s);
    enter(alarms, 0, Limit::Lower, u"-50"_s);
    enter(alarms, 1, Limit::Upper, u"200"_s);
    enter(alarms, 1, Limit::Lower, u"-50"_s);
    enter(alarms, 2, Limit::Upper, u"25.55"_s);
    enter(alarms, 2, Limit::Lower, u"-0.05"_s);
    enter(alarms, 3, Limit::Upper, u"20"_s);
    enter(alarms, 3, Limit::Lower, u"20"_s); // equal limits are accepted
    // Leaves the request of this apply as the one that the size check below counts.
    harness.requests.clear();
    applyAndReadBack(harness, alarms);

    ASSERT_EQ(limitsSent(harness).size(), 1u);
    // Copied, because limitsSent returns a temporary vector that is gone after this statement.
    const Request sent = limitsSent(harness).front();
    // Two bytes of class and code, four rows of five bytes and a final zero make 23.
    EXPECT_EQ(sent.length, 23);
    EXPECT_EQ(sent.retries, 10);
    EXPECT_EQ(sent.bytes[22], 0);
    // In row 1, 200 is held at 1500 and -50 at -400. In row 2 the upper limit 200 becomes 1001,
    // which is off, while -50 goes out as -500. In row 3, 25.55 becomes 255, and -0.05, half a
    // tenth below zero, becomes 0.
    const int16_t expected[4][2] = {{1500, -400}, {1001, -500}, {255, 0}, {200, 200}};
    const uint8_t units[4] = {0, 2, 0, 2};
    const SimAlarmLimits& held = harness.loop.logger.alarmLimits();
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        // Row k starts at 2 + 5k with the upper limit, then the lower limit two bytes on and the
        // unit four bytes on. For the last row these are 17, 19 and 21.
        EXPECT_EQ(wordAt(sent, 2 + 5 * size_t(k)), expected[k][0]);
        EXPECT_EQ(wordAt(sent, 4 + 5 * size_t(k)), expected[k][1]);
        EXPECT_EQ(sent.bytes[6 + 5 * size_t(k)], units[k]);
        EXPECT_EQ(held.limits(k, 0).upper, expected[k][0]);
        EXPECT_EQ(held.limits(k, 0).lower, expected[k][1]);
    }
    EXPECT_EQ(alarms.statusText(Language::kEnglish), u"Loading successfully!"_s);
    EXPECT_EQ(alarms.editText(0, Limit::Upper, Language::kEnglish), u"150.0"_s);
    EXPECT_EQ(alarms.editText(0, Limit::Lower, Language::kEnglish), u"-40.0"_s);
    // The upper limit came back as 1001, one tenth above 100.0 %, and so reads as off although the
    // user typed a number.
    EXPECT_FALSE(alarms.entry(1, Limit::Upper).on);
    EXPECT_EQ(alarms.editText(2, Limit::Upper, Language::kEnglish), u"25.5"_s);
    // The truncated value is plain zero, so no minus sign is left in the text.
    EXPECT_EQ(alarms.editText(2, Limit::Lower, Language::kEnglish), u"0.0"_s);
    EXPECT_EQ(alarms.editText(3, Limit::Lower, Language::kEnglish), u"20.0"_s);
}

TEST(AlarmConversation, WritesALimitThatIsOffOneTenthBeyondTheRange) {
    Harness harness(loggerOf("QM-21"));
    AlarmConversation& alarms = openLoaded(harness);
    for (int row = 0; row < 4; ++row) {
        enter(alarms, row, Limit::Upper, std::nullopt);
        enter(alarms, row, Limit::Lower, std::nullopt);
    }
    harness.requests.clear();
    applyAndReadBack(harness, alarms);
    const SimAlarmLimits& held = harness.loop.logger.alarmLimits();
    // Temperatures in ℃ range from -40.0 to 150.0 and humidity from 0.0 to 100.0, so off is 1501
    // and -401, or 1001 and -1.
    const Pair expected[4] = {{1501, -401}, {1001, -1}, {1501, -401}, {1001, -1}};
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(held.limits(k, 0).upper, expected[k].upper);
        EXPECT_EQ(held.limits(k, 0).lower, expected[k].lower);
        EXPECT_FALSE(held.isUpperOn(k, 0));
        EXPECT_FALSE(alarms.entry(k, Limit::Upper).on);
        EXPECT_FALSE(alarms.entry(k, Limit::Lower).on);
    }
}

// Each refusal must name its cause, send nothing and keep what the user typed, so that it can be
// corrected.
TEST(AlarmConversation, RefusesWhatCannotBeSentAndSendsNothing) {
    struct Case {
        int row;
        Limit limit;
        QString text;
        AlarmConversation::Outcome outcome;
        QString english;
    };
    using Outcome = AlarmConversation::Outcome;
    // The limit that is not typed keeps the logger's value: Temp1 Max is 30.0, so a Min of 35 lies
    // above it. 5000 would be 50000 tenths, more than the 32767 a signed 16-bit word can hold.
    const Case cases[] = {
        {0, Limit::Lower, u"35"_s, Outcome::UpperBelowLower, u"Alarm values set ERROR!!!"_s},
        {3, Limit::Upper, u"-1"_s, Outcome::UpperBelowLower, u"Alarm values set ERROR!!!"_s},
        {1, Limit::Upper, u"abc"_s, Outcome::NotANumber,
         u"The alarm value \"abc\" of Humid1 Max is not a decimal number."_s},
        {0, Limit::Lower, u""_s, Outcome::NotANumber,
         u"The alarm value \"\" of Temp1 Min is not a decimal number."_s},
        {2, Limit::Upper, u"1.2.3"_s, Outcome::NotANumber,
         u"The alarm value \"1.2.3\" of Temp2 Max is not a decimal number."_s},
        // Rows 3 and 4 take any value, but the logger keeps 16 bits.
        {2, Limit::Upper, u"5000"_s, Outcome::BeyondWire,
         u"The alarm value of Temp2 Max is beyond what the logger can keep (-3276.8 to 3276.7)."_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        // A new logger and conversation for each case, so that a refused text cannot influence the
        // next one.
        Harness harness(loggerOf("QM-21"));
        AlarmConversation& alarms = openLoaded(harness);
        enter(alarms, c.row, c.limit, c.text);
        const AlarmConversation::ApplyResult result = alarms.apply();
        EXPECT_EQ(result.outcome, c.outcome);
        EXPECT_EQ(alarms.problemText(result, Language::kEnglish), c.english);
        // Lets the clock run on, so that a request sent with a delay would be noticed as well.
        harness.run(1000);
        EXPECT_TRUE(limitsSent(harness).empty());
        // The values stay as typed.
        EXPECT_EQ(alarms.editText(c.row, c.limit, Language::kEnglish), c.text);
        // 300 tenths are the 30.0 that the simulated logger started with, so nothing reached it.
        EXPECT_EQ(harness.loop.logger.alarmLimits().limits(0, 0).upper, 300);
    }
    Harness harness(loggerOf("QM-21"));
    AlarmConversation& alarms = openLoaded(harness);
    enter(alarms, 0, Limit::Lower, u"35"_s);
    EXPECT_EQ(alarms.problemText(alarms.apply(), Language::kChinese), u"报警值设置错误！！"_s);
}

TEST(AlarmConversation, SwitchingALimitOffAndOnShowsTheValueLastRead) {
    Harness harness(loggerOf("QM-21"));
    AlarmConversation& alarms = openLoaded(harness);
    // The typed 44.4 is dropped by switching off; switching on again brings back 30.0, the value
    // read from the logger.
    alarms.setText(0, Limit::Upper, u"44.4"_s);
    alarms.setOn(0, Limit::Upper, false);
    EXPECT_EQ(alarms.editText(0, Limit::Upper, Language::kEnglish), u"OFF"_s);
    alarms.setOn(0, Limit::Upper, true);
    EXPECT_EQ(alarms.editText(0, Limit::Upper, Language::kEnglish), u"30.0"_s);
}

// Which messages the dialog keeps for itself and which go on to the main window.
TEST(AlarmConversation, KeepsItsOwnAnswersAndForwardsTheOtherResponses) {
    // The messages are handed to the conversation directly, without running the clock. A result of
    // true means the message goes on to the main window and false means it ends here.
    Harness harness(loggerOf("QM-21"));
    AlarmConversation& alarms = harness.open();
    const MessageBuffer status =
        Responses::toBuffer(SimResponses::status(harness.loop.logger.status()));
    // Drops the requests made by opening, so the single request counted below was caused by the
    // status.
    harness.requests.clear();
    // Not loaded: a status asks for the limits again and stays here.
    EXPECT_FALSE(alarms.handleMessage(status));
    ASSERT_EQ(harness.requests.size(), 1u);
    EXPECT_EQ(harness.requests[0].bytes[1], ReadCode::kAlarmLimits);
    EXPECT_EQ(harness.requests[0].retries, 10);

    AlarmLimitsKind2 first;
    first.channels = {{{250, 50, 0}, {800, 200, 2}, {300, 0, 0}, {800, 200, 2}}};
    EXPECT_FALSE(alarms.handleMessage(Responses::toBuffer(SimResponses::alarmLimits(first))));
    ASSERT_TRUE(alarms.isLoaded());
    EXPECT_EQ(alarms.editText(0, Limit::Upper, Language::kEnglish), u"25.0"_s);
    // A second alarm response is not taken; like any other response it goes on.
    AlarmLimitsKind2 second = first;
    // Differs from the first answer in both limits, so taking it by mistake would show 10.0
    // instead of 25.0.
    second.channels[0] = {100, 10, 0};
    EXPECT_TRUE(alarms.handleMessage(Responses::toBuffer(SimResponses::alarmLimits(second))));
    EXPECT_EQ(alarms.editText(0, Limit::Upper, Language::kEnglish), u"25.0"_s);
    EXPECT_TRUE(alarms.handleMessage(status));
    EXPECT_TRUE(alarms.handleMessage(messageOf({0x50, 0x02, 60, 0, 0, 0})));
    // Confirmations and requests do not reach the main window; the one of the limits, three
    // bytes or four, sets the status.
    EXPECT_FALSE(alarms.handleMessage(messageOf({0x40, 0x10, 0x02})));
    // This confirmation differs from the one of the limits in its third byte, 0x02 instead of
    // 0x03, so the status must not change.
    EXPECT_EQ(alarms.status(), AlarmConversation::Status::Loaded);
    EXPECT_FALSE(alarms.handleMessage(messageOf({0x10, 0x03})));
    ASSERT_EQ(alarms.apply().outcome, AlarmConversation::Outcome::Sent);
    EXPECT_EQ(alarms.statusText(Language::kChinese), u"正在设置参数……"_s);
    // Sending is not yet success: the confirmation has to arrive before the limits count as set.
    EXPECT_FALSE(alarms.isSetConfirmed());
    EXPECT_FALSE(alarms.handleMessage(messageOf({0x40, 0x10, 0x03})));
    EXPECT_TRUE(alarms.isSetConfirmed());
    EXPECT_EQ(alarms.statusText(Language::kEnglish), u"Set device successfully!"_s);
    // Applies again so that the four-byte confirmation has a request of its own to confirm.
    ASSERT_EQ(alarms.apply().outcome, AlarmConversation::Outcome::Sent);
    EXPECT_FALSE(alarms.handleMessage(messageOf({0x40, 0x10, 0x03, 0x00})));
    EXPECT_TRUE(alarms.isSetConfirmed());

    // A status with channel 1 in another unit than its limits were read in: they are read again.
    DeviceStatus inFahrenheit = harness.loop.logger.status();
    // The limits above were read with unit index 0 for this channel. A status with 1 means the
    // numbers shown no longer fit the unit, so they are discarded and requested again.
    inFahrenheit.channels[0].unit = 1;
    harness.requests.clear();
    EXPECT_FALSE(alarms.handleMessage(Responses::toBuffer(SimResponses::status(inFahrenheit))));
    EXPECT_FALSE(alarms.isLoaded());
    ASSERT_EQ(harness.requests.size(), 1u);
    EXPECT_EQ(harness.requests[0].bytes[1], ReadCode::kAlarmLimits);
}

TEST(AlarmConversation, IgnoresAnAlarmResponseBeforeTheModelIsKnown) {
    Harness harness(loggerOf("QM-21"));
    // Built directly instead of through harness.open(), which would first run until the logger is
    // identified. That keeps the model index at -1.
    AlarmConversation alarms(harness, harness.connection);
    ASSERT_EQ(harness.connection.modelIndex(), -1);
    AlarmLimitsKind2 read;
    read.channels[0] = {250, 50, 0};
    // Without a model the limits cannot be assigned to rows, so the answer is passed on instead of
    // being taken.
    EXPECT_TRUE(alarms.handleMessage(Responses::toBuffer(SimResponses::alarmLimits(read))));
    EXPECT_FALSE(alarms.isLoaded());
    EXPECT_EQ(alarms.rowCount(), 0);
    // Applying before anything was read is refused with an outcome of its own.
    EXPECT_EQ(alarms.apply().outcome, AlarmConversation::Outcome::NotLoaded);
    // The next status asks for them again.
    EXPECT_FALSE(alarms.handleMessage(
        Responses::toBuffer(SimResponses::status(harness.loop.logger.status()))));
    ASSERT_EQ(harness.requests.size(), 1u);
    EXPECT_EQ(harness.requests[0].bytes[1], ReadCode::kAlarmLimits);
}

TEST(AlarmConversation, OnlyShowsTheLimitsWhileTheLoggerLogs) {
    SimLoggerConfig config = loggerOf("QM-21");
    // Set before the harness is built, because the simulated logger gets its configuration at
    // construction.
    config.logging = true;
    Harness harness(config);
    AlarmConversation& alarms = openLoaded(harness);
    EXPECT_FALSE(alarms.canChange());
    EXPECT_FALSE(alarms.canApply());
    // Calls apply although canApply is false: the refusal must come from apply itself and not
    // depend on a disabled button.
    const AlarmConversation::ApplyResult result = alarms.apply();
    EXPECT_EQ(result.outcome, AlarmConversation::Outcome::Logging);
    EXPECT_EQ(alarms.problemText(result, Language::kEnglish),
              u"The logger is logging: its alarm limits can be shown but not changed."_s);
    EXPECT_TRUE(limitsSent(harness).empty());
}

// Protocol kind 1 keeps channels 1 and 2 in both units. The limits typed are those of the
// channel's current unit; the other unit's are written converted (rounded half away from zero),
// and a limit that is off stays off there.
TEST(AlarmConversation, Kind1SetsTheCurrentUnitAndConvertsTheOther) {
    // The texts are typed in the unit chosen by fahrenheit; the two pairs are the tenths expected
    // in the logger for each unit.
    struct Case {
        bool fahrenheit;
        const char16_t* upper;
        const char16_t* lower;
        Pair celsius;
        Pair fahrenheitPair;
    };
    // 25.5 ℃ is 255 × 9 / 5 + 320 = 779, and 77.9 °F gives 255 back. 70.1 is held at the range
    // end, 700, which is 1580. -12.34 is cut to -123, whose 98.6 rounds to 99. -45 °F is held at
    // -400, the point where both scales meet, and equal limits are accepted.
    const Case cases[] = {
        {false, u"25.5", u"-5", {255, -50}, {779, 230}},
        {true, u"77.9", u"23", {255, -50}, {779, 230}},
        {false, u"70.1", u"-12.34", {700, -123}, {1580, 99}},
        {true, u"-40", u"-45", {-400, -400}, {-400, -400}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.upper).toStdString());
        Harness harness(loggerOf("QM-05", c.fahrenheit));
        AlarmConversation& alarms = openLoaded(harness);
        EXPECT_EQ(alarms.rowCount(), 2);
        EXPECT_EQ(alarms.unitName(0), c.fahrenheit ? u"°F"_s : u"℃"_s);
        // Kind 1 shows the full-width percent sign, unlike the ordinary one of kind 2.
        EXPECT_EQ(alarms.unitName(1), u"％"_s);
        enter(alarms, 0, Limit::Upper, QString::fromUtf16(c.upper));
        enter(alarms, 0, Limit::Lower, QString::fromUtf16(c.lower));
        enter(alarms, 1, Limit::Upper, u"90"_s);
        // Gives channel 2 a limit that is off, so its lower words must be -1, one tenth below 0.0
        // %.
        enter(alarms, 1, Limit::Lower, std::nullopt);
        harness.requests.clear();
        applyAndReadBack(harness, alarms);

        const Request sent = limitsSent(harness).front();
        // Two bytes of class and code and eight words of two bytes make 18. This kind sends with
        // 100 retries, where kind 2 sends with 10.
        EXPECT_EQ(sent.length, 18);
        EXPECT_EQ(sent.retries, 100);
        // The logger's own layout: channel 1 ℃ upper, lower, °F upper, lower, then channel 2.
        const std::array<int16_t, 8> layout{c.celsius.upper,
                                            c.celsius.lower,
                                            c.fahrenheitPair.upper,
                                            c.fahrenheitPair.lower,
                                            900,
                                            -1,
                                            900,
                                            -1};
        const SimAlarmLimits& held = harness.loop.logger.alarmLimits();
        EXPECT_EQ(held.kind1Values(), layout);
        for (size_t i = 0; i < layout.size(); ++i)
            EXPECT_EQ(wordAt(sent, 2 + 2 * i), layout[i]) << i;
        const QString shownUpper = alarms.editText(0, Limit::Upper, Language::kEnglish);
        // The field shows the unit the logger is in: in the first case 255 gives 25.5, and in the
        // second 779 gives 77.9.
        const Pair current = c.fahrenheit ? c.fahrenheitPair : c.celsius;
        EXPECT_EQ(shownUpper, QString::asprintf("%0.1f", current.upper / 10.0));
        EXPECT_EQ(alarms.editText(1, Limit::Lower, Language::kEnglish), u"OFF"_s);
    }
}

TEST(AlarmConversation, Kind1KeepsAnOffLimitOffInTheOtherUnit) {
    Harness harness(loggerOf("QM-05"));
    AlarmConversation& alarms = openLoaded(harness);
    enter(alarms, 0, Limit::Upper, std::nullopt);
    enter(alarms, 0, Limit::Lower, std::nullopt);
    applyAndReadBack(harness, alarms);
    const SimAlarmLimits& held = harness.loop.logger.alarmLimits();
    // Off is one tenth beyond the range of each unit and is not converted: 701 would convert to
    // 1582, but 158.0 °F plus a tenth is 1581. Likewise the lower limit is -401 in both units,
    // where converting would give -402.
    EXPECT_EQ(held.limits(0, 0).upper, 701);
    EXPECT_EQ(held.limits(0, 0).lower, -401);
    EXPECT_EQ(held.limits(0, 1).upper, 1581);
    EXPECT_EQ(held.limits(0, 1).lower, -401);
    for (int unit : {0, 1}) {
        EXPECT_FALSE(held.isUpperOn(0, unit));
        EXPECT_FALSE(held.isLowerOn(0, unit));
    }
}

// The same limits set through a logger of either kind: each ends up holding them in both units.
TEST(AlarmConversation, BothKindsHoldTheLimitsInBothUnits) {
    for (const int kind : {1, 2}) {
        for (const bool fahrenheit : {false, true}) {
            // Puts both loop values into one number: 21 stands for kind 2 in Fahrenheit.
            SCOPED_TRACE(kind * 10 + fahrenheit);
            // Forces the kind on the same model, so the two runs differ in the layout of the
            // messages and not in the ranges.
            Harness harness(loggerOf("QM-05", fahrenheit, kind));
            AlarmConversation& alarms = openLoaded(harness);
            enter(alarms, 0, Limit::Upper, fahrenheit ? u"77.9"_s : u"25.5"_s);
            enter(alarms, 0, Limit::Lower, fahrenheit ? u"23"_s : u"-5"_s);
            applyAndReadBack(harness, alarms);
            const SimAlarmLimits& held = harness.loop.logger.alarmLimits();
            // Kind 2 sends one unit per channel, so the logger has to work out the other one; kind
            // 1 receives both. The held values must be equal either way.
            EXPECT_EQ(held.limits(0, 0).upper, 255);
            EXPECT_EQ(held.limits(0, 0).lower, -50);
            EXPECT_EQ(held.limits(0, 1).upper, 779);
            EXPECT_EQ(held.limits(0, 1).lower, 230);
        }
    }
}

// Unit switches channel 1 to the unit it is not in now, on either kind, and the limits are
// read again in it.
TEST(AlarmConversation, UnitSwitchesToTheOtherUnitAndReadsTheLimitsInIt) {
    for (const char* model : {"QM-05", "QM-21"}) {
        SCOPED_TRACE(model);
        Harness harness(loggerOf(model));
        AlarmConversation& alarms = openLoaded(harness);
        // Goes to Fahrenheit and back to Celsius, so both directions are tested on the same
        // conversation.
        for (const int unit : {1, 0}) {
            harness.requests.clear();
            alarms.switchUnit();
            // The old limits stop counting as loaded at once; otherwise the wait below could end
            // on the values of the unit just left.
            EXPECT_FALSE(alarms.isLoaded());
            const auto units = harness.sent(MessageClass::kWriteRequest, WriteCode::kUnits);
            ASSERT_EQ(units.size(), 1u);
            // Two bytes of class and code are followed by one unit byte for each of four channels,
            // all with the new unit, even on the model that has two rows.
            EXPECT_EQ(units[0].length, 6);
            EXPECT_EQ(units[0].retries, 10);
            for (size_t k = 2; k < 6; ++k)
                EXPECT_EQ(units[0].bytes[k], unit);
            const QString unitName = unit == 1 ? u"°F"_s : u"℃"_s;
            // Kind 1 takes the new unit from the status that follows the new limits.
            ASSERT_TRUE(harness.runUntil(
                [&] { return alarms.isLoaded() && alarms.unitName(0) == unitName; }, 5000));
            EXPECT_EQ(harness.loop.logger.unitSlot(0), unit);
            // The same limit in the other unit: 30.0 ℃ × 9 / 5 + 32 = 86.0 °F.
            EXPECT_EQ(alarms.editText(0, Limit::Upper, Language::kEnglish),
                      unit == 1 ? u"86.0"_s : u"30.0"_s);
        }
    }
}

// Channel 1's upper limit in the unit as the connection last read it; none while it has not read
// it (again), or holds it in another unit.
std::optional<int> connectionUpper(const DeviceConnection& connection, int unit) {
    // Empty until the connection has read the limits, and the first reason for returning none.
    const std::optional<AlarmLimits>& held = connection.loggerLimits();
    if (!held)
        return std::nullopt;
    // Kind 1 carries both units, so it can answer for either one. Kind 2 has one unit per channel,
    // and the check below keeps a Celsius number from being taken for Fahrenheit.
    if (const auto* kind1 = std::get_if<AlarmLimitsKind1>(&held->layout))
        return kind1->upper(0, unit);
    const auto* kind2 = std::get_if<AlarmLimitsKind2>(&held->layout);
    if (kind2 && kind2->channels[0].unitIndex == unit)
        return kind2->channels[0].upper;
    return std::nullopt;
}

// The main window's live log takes the limits the logger holds: once the logger has confirmed
// new ones, or has switched its unit, the connection reads them again.
TEST(AlarmConversation, TheConnectionReadsTheLimitsAgainAfterApplyAndUnit) {
    for (const char* model : {"QM-05", "QM-24"}) {
        SCOPED_TRACE(model);
        Harness harness(loggerOf(model));
        AlarmConversation& alarms = openLoaded(harness);
        const DeviceConnection& connection = harness.connection;
        // Waits for the connection's own first reading, 300. Starting from a known value makes the
        // later 205 proof of a new reading.
        ASSERT_TRUE(harness.runUntil([&] { return connectionUpper(connection, 0) == 300; }, 20000));
        enter(alarms, 0, Limit::Upper, u"20.5"_s);
        ASSERT_EQ(alarms.apply().outcome, AlarmConversation::Outcome::Sent);
        ASSERT_TRUE(harness.runUntil([&] { return alarms.isSetConfirmed(); }, 5000));
        // The confirmation reaches the conversation first, so the connection's reading is awaited
        // separately: 20.5 must arrive as 205.
        EXPECT_TRUE(harness.runUntil([&] { return connectionUpper(connection, 0) == 205; }, 20000));
        alarms.switchUnit();
        ASSERT_TRUE(harness.runUntil(
            [&] { return alarms.isLoaded() && alarms.unitName(0) == u"°F"_s; }, 5000));
        // Takes the text as reference after the switch; 20.5 ℃ corresponds to 68.9 °F.
        const QString shown = alarms.editText(0, Limit::Upper, Language::kEnglish);
        EXPECT_TRUE(harness.runUntil(
            [&] {
                // Stays empty for kind 2 until the connection has read the limits in Fahrenheit,
                // so the wait goes on until then. Formatting with one decimal makes the tenths
                // comparable with the text shown.
                const std::optional<int> upper = connectionUpper(connection, 1);
                return upper && QString::number(*upper / 10.0, 'f', 1) == shown;
            },
            20000))
            << shown.toStdString();
    }
}

} // namespace
