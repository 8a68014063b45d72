#include "protocol/LiveReadingsText.h"

#include "logdata/model/ModelTable.h"
#include "logdata/values/TextTables.h"

#include <gtest/gtest.h>
#include <optional>
#include <vector>

// The connection-state label built from one status response.

namespace {

struct Reading {
    std::optional<int> tenths; // none: the channel has no value
    uint8_t unit = 0;
};

DeviceStatus statusOf(int kind, std::vector<Reading> readings, uint16_t alarmBits,
                      uint8_t batteryTens) {
    DeviceStatus status;
    status.protocolKind = kind;
    status.layoutKnown = true;
    status.channelsInLayout = kind == 1 ? 2 : 4;
    for (size_t k = 0; k < readings.size(); ++k) {
        status.channels[k].hasValue = readings[k].tenths.has_value();
        status.channels[k].tenths = int16_t(readings[k].tenths.value_or(0));
        status.channels[k].unit = readings[k].unit;
    }
    status.clock = {2024, 3, 5, 8, 7, 9};
    status.alarmBits = alarmBits;
    status.batteryTens = batteryTens;
    return status;
}

TEST(LiveReadingsText, BothProtocolKindsAsTheLoggerReportsThem) {
    const QString clock = QStringLiteral("   2024-3-5  8:7:9   ");
    struct Case {
        const char* name;
        const char* model;
        DeviceStatus status;
        int lang;
        QString expected;
    };
    const std::vector<Case> cases = {
        {"kind 1, one channel, 23.5 and battery 80", "QM-01", statusOf(1, {{235}}, 0, 8),
         Language::kEnglish, u"Temp  23.5℃"_qs + clock + u"Battery: 80 %"_qs},
        {"kind 1, second unit of the temperature", "QM-01", statusOf(1, {{743, 1}}, 0, 10),
         Language::kEnglish, u"Temp  74.3°F"_qs + clock + u"Battery: 100 %"_qs},
        {"kind 1, two channels, the second without value", "QM-05", statusOf(1, {{-52}, {}}, 0, 5),
         Language::kEnglish, u"Temp  -5.2℃   Humid N/A"_qs + clock + u"Battery: 50 %"_qs},
        {"kind 1, memory full", "QM-01", statusOf(1, {{235}}, 0x10, 8), Language::kEnglish,
         u"Temp  23.5℃"_qs + clock + u"   Error  Battery: 80 %"_qs},
        {"kind 1 in Chinese", "QM-05", statusOf(1, {{235}, {}}, 0, 8), Language::kChinese,
         u"温度  23.5℃   湿度 不可用"_qs + clock + u"电量: 80 %"_qs},
        {"kind 2, four channels with values", "QM-16",
         statusOf(2, {{10}, {-20, 1}, {305}, {0}}, 0, 9), Language::kEnglish,
         u"Temp1  1.0℃   Temp2  -2.0°F   Temp3  30.5℃   Temp4  0.0℃"_qs + clock +
             u"Battery: 90 %"_qs},
        {"kind 2, the fourth without value", "QM-16", statusOf(2, {{10}, {20}, {30}, {}}, 0, 9),
         Language::kEnglish,
         u"Temp1  1.0℃   Temp2  2.0℃   Temp3  3.0℃   Temp4 N/A"_qs + clock + u"Battery: 90 %"_qs},
        {"kind 2, an alarm bit", "QM-24", statusOf(2, {{250}, {455, 2}}, 0x0100, 3),
         Language::kEnglish, u"Temp  25.0℃   Humid  45.5%"_qs + clock + u" Error Battery: 30 %"_qs},
        {"kind 2 on a one-channel model shows one channel", "QM-30",
         statusOf(2, {{1}, {2}, {3}, {4}}, 0, 1), Language::kEnglish,
         u"Temp  0.1℃"_qs + clock + u"Battery: 10 %"_qs},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ModelRow* row = ModelTable::instance().find(QString::fromLatin1(c.model));
        ASSERT_TRUE(row);
        EXPECT_EQ(LiveReadingsText::build(c.status, *row, c.lang), c.expected);
    }
}

TEST(LiveReadingsText, NothingWithoutAKnownLayout) {
    DeviceStatus status;
    EXPECT_TRUE(
        LiveReadingsText::build(status, *ModelTable::instance().find(u"QM-01"), Language::kEnglish)
            .isEmpty());
}

} // namespace
