#include "settings/conversations/PropertiesConversation.h"

#include "../SettingsHarness.h"
#include "protocol/messages/MessageCodes.h"

#include <gtest/gtest.h>

namespace {

using namespace Qt::StringLiterals;

SimLoggerConfig namedLogger(const char* model, const QString& name, const QString& serial = {}) {
    SimLoggerConfig config = loggerOf(model);
    config.name = name;
    config.serialNumber = serial;
    return config;
}

std::vector<uint8_t> bytesOf(const Request& request) {
    return {request.bytes.begin(), request.bytes.begin() + request.length};
}

TEST(PropertiesConversation, ReadsOnlyTheFreeSpaceWhenTheWindowKnowsTheRest) {
    SettingsHarness<PropertiesConversation> harness(
        namedLogger("QM-05", u"Cellar"_s, u"ABCDEFGHIJKLMNOP"_s));
    PropertiesConversation& properties = harness.open();
    ASSERT_EQ(harness.requests.size(), 1u);
    EXPECT_EQ(bytesOf(harness.requests[0]), (std::vector<uint8_t>{0x30, 0x08, 0x00}));
    EXPECT_EQ(harness.requests[0].retries, 100);
    EXPECT_EQ(properties.statusText(Language::kEnglish), u"Getting information..."_s);
    ASSERT_TRUE(harness.runUntil([&] { return properties.isFreeSpaceRead(); }, 5000));
    harness.run(3000);
    EXPECT_TRUE(harness.sent(MessageClass::kReadRequest, ReadCode::kNameSegment).empty());
    EXPECT_TRUE(harness.sent(MessageClass::kReadRequest, ReadCode::kSerialNumber).empty());
    EXPECT_EQ(properties.statusText(Language::kEnglish), u"Loading Finished!"_s);
    EXPECT_EQ(properties.statusText(Language::kChinese), u"读取参数成功！"_s);
    EXPECT_EQ(properties.freeSpaceLabel(Language::kEnglish), u"Free space: 64.9 K"_s);
    EXPECT_EQ(properties.capacityLabel(Language::kChinese), u"容量：64.9 K"_s);
    EXPECT_EQ(properties.modelLabel(Language::kEnglish), u"Model: QM-05"_s);
    // A serial number of 16 characters is whole.
    EXPECT_EQ(properties.serialLabel(Language::kEnglish), u"Serial No: ABCDEFGHIJKLMNOP"_s);
}

TEST(PropertiesConversation, ReadsTheNameTheWindowLacksInTwoSegments) {
    const QString name = u"0123456789abcdefghijklmnopqrstuv"_s; // 32 characters, no zero
    SettingsHarness<PropertiesConversation> harness(namedLogger("QM-05", name));
    ASSERT_TRUE(harness.runUntilIdentified());
    harness.connection.forgetName();
    PropertiesConversation& properties = harness.open();
    ASSERT_TRUE(harness.runUntil([&] { return harness.connection.isNameRead(); }, 5000));
    const auto reads = harness.sent(MessageClass::kReadRequest, ReadCode::kNameSegment);
    ASSERT_GE(reads.size(), 2u);
    EXPECT_EQ(bytesOf(reads[0]), (std::vector<uint8_t>{0x30, 0x06, 0x00}));
    EXPECT_EQ(reads[0].retries, 1);
    EXPECT_EQ(bytesOf(reads[1]), (std::vector<uint8_t>{0x30, 0x06, 0x01}));
    EXPECT_EQ(reads[1].retries, 2);
    EXPECT_EQ(harness.connection.deviceName().text(), name);
    EXPECT_TRUE(properties.isFreeSpaceRead());
}

TEST(PropertiesConversation, RenamesInTwoSegmentsAndTheWindowReadsTheNameAgain) {
    struct Case {
        QString given;
        QString stored;
    };
    const Case cases[] = {
        // At most 16 characters fill segment 0 alone; segment 1 goes all zero all the same.
        {u"Cold Room"_s, u"Cold Room"_s},
        {u"0123456789abcdefghijklmnopqrstuv"_s, u"0123456789abcdefghijklmnopqrstuv"_s},
        {u"0123456789abcdefghijklmnopqrstuvWXYZ"_s, u"0123456789abcdefghijklmnopqrstuv"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.given.toStdString());
        SettingsHarness<PropertiesConversation> harness(namedLogger("QM-05", u"Old"_s));
        PropertiesConversation& properties = harness.open();
        ASSERT_TRUE(harness.runUntil([&] { return properties.isFreeSpaceRead(); }, 5000));
        harness.requests.clear();
        ASSERT_TRUE(properties.rename(c.given));
        EXPECT_TRUE(harness.connection.isNameBeingWritten());
        ASSERT_TRUE(harness.runUntil([&] { return properties.isRenamed(); }, 5000));
        const auto writes = harness.sent(MessageClass::kWriteRequest, WriteCode::kNameSegment);
        ASSERT_EQ(writes.size(), 2u);
        const DeviceName expected = DeviceName::fromText(c.stored);
        for (uint8_t s = 0; s < 2; ++s) {
            EXPECT_EQ(writes[s].length, 35);
            EXPECT_EQ(writes[s].retries, 1);
            EXPECT_EQ(writes[s].bytes[2], s);
            const auto segment = expected.segment(NameSegment(s));
            EXPECT_TRUE(std::equal(segment.begin(), segment.end(), writes[s].bytes.begin() + 3));
        }
        if (c.stored.size() <= 16) {
            EXPECT_TRUE(std::all_of(writes[1].bytes.begin() + 3, writes[1].bytes.begin() + 35,
                                    [](uint8_t b) { return b == 0; }));
        }
        EXPECT_EQ(harness.loop.logger.name().text(), c.stored);
        EXPECT_FALSE(harness.connection.isNameBeingWritten());
        ASSERT_TRUE(harness.runUntil([&] { return harness.connection.isNameRead(); }, 5000));
        EXPECT_EQ(harness.connection.deviceName().text(), c.stored);
    }
}

TEST(PropertiesConversation, WritesNothingForAnEmptyNameOrAStrayAcknowledgement) {
    SettingsHarness<PropertiesConversation> harness(namedLogger("QM-05", u"Old"_s));
    PropertiesConversation& properties = harness.open();
    harness.requests.clear();
    EXPECT_FALSE(properties.rename(QString()));
    // An acknowledgement of segment 0 while no rename runs must not write segment 1.
    EXPECT_TRUE(properties.handleMessage(messageOf({0x40, 0x10, 0x06, 0x00})));
    EXPECT_TRUE(harness.requests.empty());
    harness.run(2000);
    EXPECT_EQ(harness.loop.logger.name().text(), u"Old"_s);
}

TEST(PropertiesConversation, ListsTheChannelsOfTheModel) {
    struct Case {
        const char* model;
        QString count;
        QString list;
    };
    const Case cases[] = {
        {"QM-01", u"Chanel: 1"_s, u"Temp\n"_s},
        {"QM-05", u"Chanel: 2"_s, u"1. Temp\n2. Humid\n"_s},
        {"QM-15", u"Chanel: 3"_s, u"1. Temp1\n2. Temp2\n3. Temp3\n"_s},
        {"QM-16", u"Chanel: 4"_s, u"1. Temp1\n2. Temp2\n3. Temp3\n4. Temp4\n"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.model);
        SettingsHarness<PropertiesConversation> harness(loggerOf(c.model));
        PropertiesConversation& properties = harness.open();
        EXPECT_EQ(properties.channelCountLabel(Language::kEnglish), c.count);
        EXPECT_EQ(properties.channelList(Language::kEnglish), c.list);
    }
}

} // namespace
