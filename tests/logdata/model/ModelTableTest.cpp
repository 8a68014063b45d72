/*
 * Pins the contents of the shared model table to values written out here, so a changed entry shows
 * up as a failed case. The tests go from lookup by name or index to a row, from the row to its
 * channels, and from a channel to its sensor kind, names, units and range. Beside the right values
 * they ask for indexes just outside the valid ones, where the answers are null, empty, zero, false
 * or -1. Apart from the language index, which one test changes and puts back, the tests only read.
 */
#include "logdata/model/ModelTable.h"

#include "logdata/values/TextTables.h"

#include <gtest/gtest.h>
#include <set>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

const ModelTable& table() {
    return ModelTable::instance();
}

// Builds the name expected at a zero-based index: the number is one higher and padded to two
// digits, so 0 gives QM-01 and 34 gives QM-35.
QString modelName(int index) {
    return u"QM-%1"_s.arg(index + 1, 2, 10, QChar(u'0'));
}

TEST(ModelTable, FindsEveryModelAtItsIndex) {
    for (int i = 0; i < ModelTable::kRowCount; ++i) {
        EXPECT_EQ(table().findModel(modelName(i)), i) << i;
        EXPECT_EQ(table().row(i).modelName(), modelName(i)) << i;
        // The addresses are compared, so find must point at the table's own row and not at an
        // equal copy.
        EXPECT_EQ(table().find(modelName(i)), &table().row(i)) << i;
    }
}

TEST(ModelTable, UnknownModelNamesAreNotFound) {
    // The lookup is exact: other case, a missing zero or a space at either end is enough to miss.
    // QM-00 and QM-36 lie just outside the 35 names in the table.
    for (const QString& name : {u"qm-01"_s, u"Qm-01"_s, u"QM-1"_s, u"QM-00"_s, u"QM-36"_s,
                                u"QM-01 "_s, u" QM-01"_s, QString()}) {
        EXPECT_EQ(table().findModel(name), -1) << name.toStdString();
        EXPECT_EQ(table().find(name), nullptr) << name.toStdString();
    }
}

TEST(ModelTable, ChannelCountsAndCapacityOfEveryRow) {
    // The entry at position i belongs to the model numbered i + 1; the 3 in the fifteenth place,
    // for example, is QM-15 with its three channels.
    const std::vector<int> channels = {1, 1, 2, 2, 2, 2, 1, 1, 2, 2, 2, 2, 2, 1, 3, 4, 1, 1,
                                       1, 1, 4, 2, 2, 2, 1, 2, 2, 4, 4, 1, 2, 1, 4, 1, 1};
    // Must stop the test on a mismatch, because the loop below indexes the list up to kRowCount.
    ASSERT_EQ(int(channels.size()), ModelTable::kRowCount);
    for (int i = 0; i < ModelTable::kRowCount; ++i) {
        EXPECT_EQ(table().row(i).channelCount(), channels[size_t(i)]) << modelName(i).toStdString();
        EXPECT_EQ(table().row(i).totalCapacity(), 64900) << i;
    }
}

// The three lists run in parallel, one entry per channel, and must have the same length. The
// length of sensors is also the channel count expected of the model.
struct ChannelCase {
    QString model;
    std::vector<QString> sensors; // English sensor kind names, channel order
    std::vector<QString> english; // channel names
    std::vector<QString> chinese;
};

TEST(ModelTable, ChannelsOfRepresentativeModels) {
    const QString internalT = u"Internal temperature sensor"_s;
    const QString externalT = u"External temperature sensor"_s;
    const QString externalH = u"External humidity sensor"_s;
    const std::vector<ChannelCase> cases = {
        {u"QM-01"_s, {internalT}, {u"Temp"_s}, {u"温度"_s}},
        {u"QM-04"_s, {externalT, internalT}, {u"Temp1"_s, u"Temp2"_s}, {u"温度1"_s, u"温度2"_s}},
        {u"QM-05"_s,
         {internalT, u"Internal humidity sensor"_s},
         {u"Temp"_s, u"Humid"_s},
         {u"温度"_s, u"湿度"_s}},
        {u"QM-13"_s,
         {externalT, u"External Luminosity sensor"_s},
         {u"Temp"_s, u"Luminosity"_s},
         {u"温度"_s, u"照度"_s}},
        {u"QM-15"_s,
         {externalT, externalT, externalT},
         {u"Temp1"_s, u"Temp2"_s, u"Temp3"_s},
         {u"温度1"_s, u"温度2"_s, u"温度3"_s}},
        {u"QM-21"_s,
         {externalT, externalH, externalT, externalH},
         {u"Temp1"_s, u"Humid1"_s, u"Temp2"_s, u"Humid2"_s},
         {u"温度1"_s, u"湿度1"_s, u"温度2"_s, u"湿度2"_s}},
        {u"QM-33"_s,
         std::vector<QString>(4, u"External temperature sensor high"_s),
         {u"Temp1"_s, u"Temp2"_s, u"Temp3"_s, u"Temp4"_s},
         {u"温度1"_s, u"温度2"_s, u"温度3"_s, u"温度4"_s}},
        // The one-channel QM-35 calls its channel Temp1, not Temp.
        {u"QM-35"_s, {externalT}, {u"Temp1"_s}, {u"温度1"_s}},
    };
    for (const ChannelCase& c : cases) {
        const ModelRow* row = table().find(c.model);
        ASSERT_NE(row, nullptr) << c.model.toStdString();
        // Stops here on a different count, as the loop runs to the row's own count and would
        // otherwise index past the expected lists.
        ASSERT_EQ(row->channelCount(), int(c.sensors.size())) << c.model.toStdString();
        for (int k = 0; k < row->channelCount(); ++k) {
            const std::string where = c.model.toStdString() + " channel " + std::to_string(k);
            ASSERT_NE(row->sensorKind(k), nullptr) << where;
            // Index 0 of a sensor kind's name is the English text and index 1 the Chinese one.
            EXPECT_EQ(row->sensorKind(k)->name.get(0), c.sensors[size_t(k)]) << where;
            EXPECT_EQ(row->channelName(k, Language::kEnglish), c.english[size_t(k)]) << where;
            EXPECT_EQ(row->channelName(k, Language::kChinese), c.chinese[size_t(k)]) << where;
        }
        // The channel count is itself the first index past the end: it gives no sensor kind and an
        // empty name.
        EXPECT_EQ(row->sensorKind(row->channelCount()), nullptr) << c.model.toStdString();
        EXPECT_TRUE(row->channelName(row->channelCount(), Language::kEnglish).isEmpty());
    }
}

TEST(ModelTable, SensorKindNamesInBothLanguages) {
    struct Case {
        QString model;
        int channel;
        QString english;
        QString chinese;
    };
    // Each case reaches its sensor kind through a model that has it. The humidity and luminosity
    // kinds are on channel 1, the second one, because channel 0 of those models measures
    // temperature.
    const std::vector<Case> cases = {
        {u"QM-01"_s, 0, u"Internal temperature sensor"_s, u"内置温度探头"_s},
        {u"QM-02"_s, 0, u"External temperature sensor"_s, u"外置温度探头"_s},
        {u"QM-14"_s, 0, u"External low temperature sensor"_s, u"外置低温温度探头"_s},
        {u"QM-17"_s, 0, u"External super low temperature sensor"_s, u"外置超低温温度探头"_s},
        {u"QM-05"_s, 1, u"Internal humidity sensor"_s, u"内置湿度探头"_s},
        {u"QM-06"_s, 1, u"External humidity sensor"_s, u"外置湿度探头"_s},
        {u"QM-13"_s, 1, u"External Luminosity sensor"_s, u"外置照度探头"_s},
        {u"QM-20"_s, 0, u"External temperature sensor high"_s, u"外置超高温度探头"_s},
    };
    for (const Case& c : cases) {
        const SensorKind* kind = table().find(c.model)->sensorKind(c.channel);
        ASSERT_NE(kind, nullptr) << c.model.toStdString();
        EXPECT_EQ(kind->name.get(0), c.english) << c.model.toStdString();
        EXPECT_EQ(kind->name.get(1), c.chinese) << c.model.toStdString();
        EXPECT_EQ(kind->second.count(), 0) << c.model.toStdString();
    }
}

// Pointers are compared, not names: models with the same kind of sensor refer to one SensorKind
// object, so equal addresses mean the same kind. Rows and channels count from 0, so row 3 with
// channel 1 is the second channel of QM-04.
TEST(ModelTable, RowsShareTheSensorKinds) {
    EXPECT_EQ(table().row(0).sensorKind(0), table().row(6).sensorKind(0)); // QM-01, QM-07
    EXPECT_EQ(table().row(3).sensorKind(1), table().row(0).sensorKind(0)); // QM-04 channel 2
    EXPECT_NE(table().row(4).sensorKind(1), table().row(5).sensorKind(1)); // internal vs external
}

// Unit 0 is the channel's first unit and unit 1 its second, as with ℃ and °F. The ends of the
// range are compared as text, so their spelling counts too: "70" would not match "70.0".
struct UnitCase {
    QString model;
    int channel;
    int unit;
    QString name;
    QString upper;
    QString lower;
};

TEST(ModelTable, UnitsAndMeasuringRanges) {
    // The °F ends are the ℃ ends converted by 1.8 × t + 32: -86 gives -154.8 + 32 = -122.8, and 70
    // gives 158. At -40 both scales agree, which is why that lower end is the same in both units.
    const std::vector<UnitCase> cases = {
        {u"QM-01"_s, 0, 0, u"℃"_s, u"70"_s, u"-40"_s},
        {u"QM-01"_s, 0, 1, u"°F"_s, u"158"_s, u"-40"_s},
        {u"QM-02"_s, 0, 0, u"℃"_s, u"150"_s, u"-40"_s},
        {u"QM-02"_s, 0, 1, u"°F"_s, u"302"_s, u"-40"_s},
        {u"QM-14"_s, 0, 0, u"℃"_s, u"70"_s, u"-86"_s},
        {u"QM-14"_s, 0, 1, u"°F"_s, u"158"_s, u"-122.8"_s},
        {u"QM-34"_s, 0, 0, u"℃"_s, u"70"_s, u"-158"_s},
        {u"QM-34"_s, 0, 1, u"°F"_s, u"158"_s, u"-252.4"_s},
        {u"QM-23"_s, 1, 0, u"℃"_s, u"300"_s, u"0"_s},
        {u"QM-23"_s, 1, 1, u"°F"_s, u"572"_s, u"32"_s},
        {u"QM-26"_s, 1, 0, u"％"_s, u"100"_s, u"0"_s},
        {u"QM-21"_s, 3, 0, u"％"_s, u"100"_s, u"0"_s},
        {u"QM-13"_s, 1, 0, u"klx"_s, u"200"_s, u"0"_s},
    };
    for (const UnitCase& c : cases) {
        const ModelRow* row = table().find(c.model);
        const std::string where = c.model.toStdString() + " channel " + std::to_string(c.channel) +
                                  " unit " + std::to_string(c.unit);
        EXPECT_EQ(row->unitName(c.channel, c.unit), c.name) << where;
        EXPECT_EQ(row->upperEnd(c.channel, c.unit), c.upper) << where;
        EXPECT_EQ(row->lowerEnd(c.channel, c.unit), c.lower) << where;
    }
    // The temperature sign is the one character U+2103; humidity uses the full-width U+FF05.
    EXPECT_EQ(table().row(0).unitName(0, 0), QString(QChar(0x2103)));
    // Row 4 is QM-05, whose channel 1 is the humidity sensor.
    EXPECT_EQ(table().row(4).unitName(1, 0), QString(QChar(0xFF05)));
}

TEST(ModelTable, OnlyTemperatureChannelsHaveASecondUnit) {
    // QM-21 alternates temperature and humidity, so one row shows both counts: two units for
    // channels 0 and 2, one for channels 1 and 3.
    const ModelRow& qm21 = *table().find(u"QM-21");
    const std::vector<int> unitCounts = {2, 1, 2, 1};
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(qm21.unitCount(k), unitCounts[size_t(k)]) << k;
    // Channel 4 is one past the last and has no units at all.
    EXPECT_EQ(qm21.unitCount(4), 0);

    // A unit flag of 1 on a humidity or luminosity channel names no unit and no range.
    for (const auto& [model, channel] : {std::pair{u"QM-21"_s, 1}, std::pair{u"QM-13"_s, 1}}) {
        const ModelRow& row = *table().find(model);
        EXPECT_TRUE(row.unitName(channel, 1).isEmpty()) << model.toStdString();
        EXPECT_TRUE(row.upperEnd(channel, 1).isEmpty()) << model.toStdString();
        EXPECT_TRUE(row.lowerEnd(channel, 1).isEmpty()) << model.toStdString();
    }
}

TEST(ModelTable, AccessorsOutsideTheChannelsOrUnitsGiveNothing) {
    // QM-01 has one channel with two units, so 1/0 is just past the channels and 0/2 just past the
    // units; the other two pairs go below zero.
    const ModelRow& qm01 = table().row(0);
    for (const auto& [channel, unit] :
         {std::pair{1, 0}, std::pair{-1, 0}, std::pair{0, 2}, std::pair{0, -1}}) {
        EXPECT_TRUE(qm01.unitName(channel, unit).isEmpty()) << channel << "/" << unit;
        EXPECT_TRUE(qm01.upperEnd(channel, unit).isEmpty()) << channel << "/" << unit;
        EXPECT_TRUE(qm01.lowerEnd(channel, unit).isEmpty()) << channel << "/" << unit;
    }
    // A row asked for with an unchecked index is an empty row, not a crash.
    for (int index : {-1, ModelTable::kRowCount}) {
        // row gives a reference, so there is no null to test for: a caller can tell an empty row
        // by its channel count of 0 or its empty name.
        EXPECT_EQ(table().row(index).channelCount(), 0) << index;
        EXPECT_EQ(table().row(index).sensorKind(0), nullptr) << index;
        EXPECT_TRUE(table().row(index).modelName().isEmpty()) << index;
    }
}

TEST(ModelTable, ChannelNameFollowsTheLanguageIndex) {
    // The language index is shared by the whole process, so it is saved here and put back at the
    // end for the tests that run later. The checks in between must stay EXPECT: a failing ASSERT
    // would return before the index is restored.
    const int saved = Language::index();
    const ModelRow& qm05 = table().row(4);
    Language::setIndex(Language::kChinese);
    EXPECT_EQ(qm05.channelName(1), u"湿度"_s);
    Language::setIndex(Language::kEnglish);
    EXPECT_EQ(qm05.channelName(1), u"Humid"_s);
    Language::setIndex(saved);
}

TEST(ModelTable, KindTwoUnitNames) {
    // The position in this list is the index handed to kind2UnitName, 0 to 3; the indexes on
    // either side, -1 and 4, give an empty name.
    const std::vector<QString> expected = {u"℃"_s, u"°F"_s, u"%"_s, u"klx"_s};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(table().kind2UnitName(i), expected[size_t(i)]) << i;
    // Here the percent sign is the ASCII one, unlike the humidity sensors' unit.
    EXPECT_EQ(table().kind2UnitName(2).at(0).unicode(), u'%');
    EXPECT_TRUE(table().kind2UnitName(-1).isEmpty());
    EXPECT_TRUE(table().kind2UnitName(4).isEmpty());
}

TEST(ModelTable, PhoneAlarmModels) {
    // The loop checks both directions: the five models listed must be phone alarm models, and the
    // other rows must not be.
    const std::set<QString> phoneModels = {u"QM-18"_s, u"QM-19"_s, u"QM-26"_s, u"QM-27"_s,
                                           u"QM-31"_s};
    for (int i = 0; i < ModelTable::kRowCount; ++i)
        EXPECT_EQ(table().isPhoneAlarmModel(i), phoneModels.count(modelName(i)) == 1) << i;
    // An index outside the table, such as the -1 findModel gives for an unknown name, counts as no
    // phone alarm model.
    EXPECT_FALSE(table().isPhoneAlarmModel(-1));
    EXPECT_FALSE(table().isPhoneAlarmModel(ModelTable::kRowCount));
}

} // namespace
