/*
 * Holds the fixed catalogue of logger models: which channels each has, what they are called, and
 * the units and range ends of their sensors. The constant tables are turned once, in the
 * constructor, into shared sensor kinds and channel names, and each row then keeps pointers to
 * them. A lookup goes from a model's name to its index or row, then to a channel k, then to a unit
 * of that channel's sensor. Bad indexes into rows, channels and sensor units give empty, zero,
 * false or null results rather than errors.
 */
#include "logdata/model/ModelTable.h"

#include "logdata/values/TextTables.h"

#include <array>
#include <initializer_list>

namespace {

// The sensor kinds in the order the table creates them; the values index sensorKinds_.
enum class Sensor {
    // The order has to match kSensors: ExternalLowTemperature has the value 2 and so picks the
    // third entry, -86 to 70 ℃.
    InternalTemperature,
    ExternalTemperature,
    ExternalLowTemperature,
    ExternalSuperLowTemperature,
    InternalHumidity,
    ExternalHumidity,
    ExternalLuminosity,
    ExternalTemperatureHigh,
};

// The channel-name arrays; the values index channelNames_.
enum class Channel { Temp, Temp1, Temp2, Temp3, Temp4, Humid, Humid1, Humid2, Luminosity };

// One unit of a sensor with its range ends, kept as text and handed out unchanged. Where a sensor
// has two units, both describe the same range: -86 ℃ is -86 × 1.8 + 32 = -122.8 °F.
struct UnitRange {
    const char16_t* unit;
    // The upper end comes before the lower one. All three fields have the same type, so swapped
    // values would compile without a warning.
    const char16_t* upper;
    const char16_t* lower;
};

struct SensorSpec {
    const char16_t* english;
    const char16_t* chinese;
    // The list only refers to its array. That array lives as long as kSensors because the table is
    // initialised directly with nested braces; a SensorSpec filled in a function and returned
    // would refer to an array that is gone.
    std::initializer_list<UnitRange> units;
};

// Temperature units are the single sign U+2103 and "°F"; humidity is the full-width U+FF05.
const std::array<SensorSpec, 8> kSensors = {{
    {u"Internal temperature sensor",
     u"内置温度探头",
     {{u"℃", u"70", u"-40"}, {u"°F", u"158", u"-40"}}},
    {u"External temperature sensor",
     u"外置温度探头",
     {{u"℃", u"150", u"-40"}, {u"°F", u"302", u"-40"}}},
    {u"External low temperature sensor",
     u"外置低温温度探头",
     {{u"℃", u"70", u"-86"}, {u"°F", u"158", u"-122.8"}}},
    {u"External super low temperature sensor",
     u"外置超低温温度探头",
     {{u"℃", u"70", u"-158"}, {u"°F", u"158", u"-252.4"}}},
    {u"Internal humidity sensor", u"内置湿度探头", {{u"％", u"100", u"0"}}},
    {u"External humidity sensor", u"外置湿度探头", {{u"％", u"100", u"0"}}},
    {u"External Luminosity sensor", u"外置照度探头", {{u"klx", u"200", u"0"}}},
    {u"External temperature sensor high",
     u"外置超高温度探头",
     {{u"℃", u"300", u"0"}, {u"°F", u"572", u"32"}}},
}};

// The order has to match Channel: Humid has the value 5 and picks the sixth entry. A new
// enumerator needs its pair at the same place and a larger array size.
constexpr std::array<TextPair, 9> kChannelNames = {{
    {u"Temp", u"温度"},
    {u"Temp1", u"温度1"},
    {u"Temp2", u"温度2"},
    {u"Temp3", u"温度3"},
    {u"Temp4", u"温度4"},
    {u"Humid", u"湿度"},
    {u"Humid1", u"湿度1"},
    {u"Humid2", u"湿度2"},
    {u"Luminosity", u"照度"},
}};

// Unit names by the unit index that loggers of protocol kind 2 report; "%" is ASCII here.
constexpr std::array<const char16_t*, 4> kKind2Units = {u"℃", u"°F", u"%", u"klx"};

// Sensor and name are chosen independently, so a name says nothing about the kind of probe: in
// QM-04, Temp1 is external and Temp2 internal.
struct ChannelSpec {
    Sensor sensor;
    Channel name;
};

// A row's place in kRows is its model index, so QM-01 is 0 and QM-18 is 17; inserting a row shifts
// the index of every later model. The order of the channels is the k of the ModelRow methods: in
// QM-21, k = 1 is Humid1 and k = 2 is Temp2.
struct RowSpec {
    const char16_t* model;
    bool phoneAlarm; // the model sends alarm text messages to stored phone numbers
    std::initializer_list<ChannelSpec> channels;
};

// clang-format off
const std::array<RowSpec, ModelTable::kRowCount> kRows = {{
    {u"QM-01", false, {{Sensor::InternalTemperature, Channel::Temp}}},
    {u"QM-02", false, {{Sensor::ExternalTemperature, Channel::Temp}}},
    {u"QM-03", false, {{Sensor::ExternalTemperature, Channel::Temp1}, {Sensor::ExternalTemperature, Channel::Temp2}}},
    {u"QM-04", false, {{Sensor::ExternalTemperature, Channel::Temp1}, {Sensor::InternalTemperature, Channel::Temp2}}},
    {u"QM-05", false, {{Sensor::InternalTemperature, Channel::Temp}, {Sensor::InternalHumidity, Channel::Humid}}},
    {u"QM-06", false, {{Sensor::ExternalTemperature, Channel::Temp}, {Sensor::ExternalHumidity, Channel::Humid}}},
    {u"QM-07", false, {{Sensor::InternalTemperature, Channel::Temp}}},
    {u"QM-08", false, {{Sensor::ExternalTemperature, Channel::Temp}}},
    {u"QM-09", false, {{Sensor::ExternalTemperature, Channel::Temp1}, {Sensor::ExternalTemperature, Channel::Temp2}}},
    {u"QM-10", false, {{Sensor::ExternalTemperature, Channel::Temp1}, {Sensor::InternalTemperature, Channel::Temp2}}},
    {u"QM-11", false, {{Sensor::InternalTemperature, Channel::Temp}, {Sensor::InternalHumidity, Channel::Humid}}},
    {u"QM-12", false, {{Sensor::ExternalTemperature, Channel::Temp}, {Sensor::ExternalHumidity, Channel::Humid}}},
    {u"QM-13", false, {{Sensor::ExternalTemperature, Channel::Temp}, {Sensor::ExternalLuminosity, Channel::Luminosity}}},
    {u"QM-14", false, {{Sensor::ExternalLowTemperature, Channel::Temp}}},
    {u"QM-15", false, {{Sensor::ExternalTemperature, Channel::Temp1}, {Sensor::ExternalTemperature, Channel::Temp2}, {Sensor::ExternalTemperature, Channel::Temp3}}},
    {u"QM-16", false, {{Sensor::ExternalTemperature, Channel::Temp1}, {Sensor::ExternalTemperature, Channel::Temp2}, {Sensor::ExternalTemperature, Channel::Temp3}, {Sensor::ExternalTemperature, Channel::Temp4}}},
    {u"QM-17", false, {{Sensor::ExternalSuperLowTemperature, Channel::Temp}}},
    {u"QM-18", true, {{Sensor::InternalTemperature, Channel::Temp}}},
    {u"QM-19", true, {{Sensor::ExternalTemperature, Channel::Temp}}},
    {u"QM-20", false, {{Sensor::ExternalTemperatureHigh, Channel::Temp}}},
    {u"QM-21", false, {{Sensor::ExternalTemperature, Channel::Temp1}, {Sensor::ExternalHumidity, Channel::Humid1}, {Sensor::ExternalTemperature, Channel::Temp2}, {Sensor::ExternalHumidity, Channel::Humid2}}},
    {u"QM-22", false, {{Sensor::ExternalTemperature, Channel::Temp1}, {Sensor::ExternalTemperature, Channel::Temp2}}},
    {u"QM-23", false, {{Sensor::ExternalTemperatureHigh, Channel::Temp1}, {Sensor::ExternalTemperatureHigh, Channel::Temp2}}},
    {u"QM-24", false, {{Sensor::ExternalTemperature, Channel::Temp}, {Sensor::ExternalHumidity, Channel::Humid}}},
    {u"QM-25", false, {{Sensor::ExternalTemperature, Channel::Temp}}},
    {u"QM-26", true, {{Sensor::InternalTemperature, Channel::Temp}, {Sensor::InternalHumidity, Channel::Humid}}},
    {u"QM-27", true, {{Sensor::ExternalTemperature, Channel::Temp1}, {Sensor::ExternalTemperature, Channel::Temp2}}},
    {u"QM-28", false, {{Sensor::ExternalTemperature, Channel::Temp1}, {Sensor::ExternalTemperature, Channel::Temp2}, {Sensor::ExternalTemperature, Channel::Temp3}, {Sensor::ExternalTemperature, Channel::Temp4}}},
    {u"QM-29", false, {{Sensor::ExternalTemperature, Channel::Temp1}, {Sensor::ExternalTemperature, Channel::Temp2}, {Sensor::ExternalTemperature, Channel::Temp3}, {Sensor::ExternalTemperature, Channel::Temp4}}},
    {u"QM-30", false, {{Sensor::ExternalTemperature, Channel::Temp}}},
    {u"QM-31", true, {{Sensor::ExternalTemperature, Channel::Temp}, {Sensor::ExternalHumidity, Channel::Humid}}},
    {u"QM-32", false, {{Sensor::InternalTemperature, Channel::Temp}}},
    {u"QM-33", false, {{Sensor::ExternalTemperatureHigh, Channel::Temp1}, {Sensor::ExternalTemperatureHigh, Channel::Temp2}, {Sensor::ExternalTemperatureHigh, Channel::Temp3}, {Sensor::ExternalTemperatureHigh, Channel::Temp4}}},
    {u"QM-34", false, {{Sensor::ExternalSuperLowTemperature, Channel::Temp}}},
    // Unlike the other one-channel models, this one names its channel Temp1.
    {u"QM-35", false, {{Sensor::ExternalTemperature, Channel::Temp1}}},
}};
// clang-format on

QString fromLiteral(const char16_t* text) {
    // No length is given, so the text is read up to its terminating zero, which a string literal
    // has.
    return QString::fromUtf16(text);
}

// The three unit lists are filled in step, so one unit index picks the name, upper end and lower
// end that belong together. English is added before Chinese, the same order as in the channel
// names.
SensorKind makeSensorKind(const SensorSpec& spec) {
    SensorKind kind;
    kind.name.add(fromLiteral(spec.english));
    kind.name.add(fromLiteral(spec.chinese));
    kind.unitCount = int(spec.units.size());
    for (const UnitRange& unit : spec.units) {
        kind.unitNames.add(fromLiteral(unit.unit));
        kind.upperEnds.add(fromLiteral(unit.upper));
        kind.lowerEnds.add(fromLiteral(unit.lower));
    }
    return kind;
}

} // namespace

// The range check for k that the unit methods rely on: they treat null as a channel that does not
// exist. The kind is shared by all channels with that sensor, not owned by the row.
const SensorKind* ModelRow::sensorKind(int k) const {
    if (k < 0 || k >= channelCount_)
        return nullptr;
    return sensors_[size_t(k)];
}

int ModelRow::unitCount(int k) const {
    const SensorKind* kind = sensorKind(k);
    return kind ? kind->unitCount : 0;
}

QString ModelRow::channelName(int k, int lang) const {
    if (k < 0 || k >= channelCount_)
        return QString();
    // Any language other than Chinese is turned into English here, so an unknown language number
    // still yields a name.
    return channelNames_[size_t(k)]->get(lang == Language::kChinese ? Language::kChinese
                                                                    : Language::kEnglish);
}

QString ModelRow::channelName(int k) const {
    return channelName(k, Language::index());
}

QString ModelRow::unitName(int k, int unit) const {
    const SensorKind* kind = sensorKind(k);
    // The limit depends on the channel: for QM-05, unit 1 is °F on channel 0, but gives an empty
    // text on channel 1, whose humidity sensor has one unit.
    if (!kind || unit < 0 || unit >= kind->unitCount)
        return QString();
    return kind->unitNames.get(unit);
}

// Returns the table's text, not a number: for QM-14, channel 0 and unit 1 give "158", and
// lowerEnd() gives "-122.8".
QString ModelRow::upperEnd(int k, int unit) const {
    const SensorKind* kind = sensorKind(k);
    if (!kind || unit < 0 || unit >= kind->unitCount)
        return QString();
    return kind->upperEnds.get(unit);
}

QString ModelRow::lowerEnd(int k, int unit) const {
    const SensorKind* kind = sensorKind(k);
    if (!kind || unit < 0 || unit >= kind->unitCount)
        return QString();
    return kind->lowerEnds.get(unit);
}

// Keeps the pointers as they are, so both targets must outlive the row. The two lists and the
// count grow together, since the count is the bound checked before either list is indexed.
void ModelRow::addChannel(const SensorKind* sensor, const TextPairList* channelName) {
    sensors_.push_back(sensor);
    channelNames_.push_back(channelName);
    ++channelCount_;
}

const ModelTable& ModelTable::instance() {
    // Built at the first call; the language guarantees a single construction even when several
    // threads call at once.
    static const ModelTable kTable;
    return kTable;
}

ModelTable::ModelTable() {
    // Both vectors are complete before any row points into them and never change afterwards.
    sensorKinds_.reserve(kSensors.size());
    for (const SensorSpec& spec : kSensors)
        sensorKinds_.push_back(makeSensorKind(spec));

    channelNames_.reserve(kChannelNames.size());
    for (const TextPair& names : kChannelNames)
        channelNames_.emplace_back(names.english.toString(), names.chinese.toString());

    // rows_ and phoneAlarm_ run parallel to kRows: the same index means the same model in all
    // three.
    rows_.resize(kRows.size());
    phoneAlarm_.reserve(kRows.size());
    for (size_t r = 0; r < kRows.size(); ++r) {
        ModelRow& row = rows_[r];
        row.name_.add(fromLiteral(kRows[r].model));
        // The enum values become indexes here: QM-14 gets the address of sensorKinds_[2] and of
        // channelNames_[0].
        for (const ChannelSpec& channel : kRows[r].channels)
            row.addChannel(&sensorKinds_[size_t(channel.sensor)],
                           &channelNames_[size_t(channel.name)]);
        // Every model gets the same capacity; kRows has no column for it.
        row.totalCapacity_ = ModelRow::kTotalCapacity;
        phoneAlarm_.push_back(kRows[r].phoneAlarm);
    }

    // Kept apart from the sensor units because the humidity signs differ: ASCII "%" here,
    // full-width "％" there, so the two do not compare equal.
    for (const char16_t* unit : kKind2Units)
        kind2Units_.add(fromLiteral(unit));
}

// The match is exact, including case and spaces: "QM-05" gives 4, while "qm-05" gives -1.
int ModelTable::findModel(QStringView text) const {
    for (int i = 0; i < kRowCount; ++i) {
        if (rows_[size_t(i)].name_.get(0) == text)
            return i;
    }
    return -1;
}

const ModelRow& ModelTable::row(int modelIndex) const {
    // One default-made row serves every index out of range, so the result of findModel() can be
    // passed on even when it is -1. Use find() where an unknown model has to be told from a known
    // one.
    static const ModelRow kNone;
    if (modelIndex < 0 || modelIndex >= kRowCount)
        return kNone;
    return rows_[size_t(modelIndex)];
}

const ModelRow* ModelTable::find(QStringView text) const {
    const int i = findModel(text);
    return i < 0 ? nullptr : &rows_[size_t(i)];
}

// This index is not the unit index of unitName(): here 2 is "%", whereas a humidity channel counts
// its only unit as 0.
QString ModelTable::kind2UnitName(int unitIndex) const {
    return kind2Units_.get(unitIndex);
}

bool ModelTable::isPhoneAlarmModel(int modelIndex) const {
    // An unknown model, such as the -1 of findModel(), counts as one without phone alarms.
    if (modelIndex < 0 || modelIndex >= kRowCount)
        return false;
    return phoneAlarm_[size_t(modelIndex)];
}
