#include "SimChannels.h"

#include "logdata/model/ModelTable.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

int tenthsOf(const QString& decimalText) {
    return int(std::lround(decimalText.toDouble() * 10));
}

SimSensorType typeOf(const ModelRow& row, int k) {
    if (row.unitCount(k) == 2)
        return SimSensorType::Temperature;
    return row.unitName(k, 0) == u"klx"_s ? SimSensorType::Luminosity : SimSensorType::Humidity;
}

} // namespace

SimChannels::SimChannels(const ModelRow& row) : count_(std::min(row.channelCount(), kMaxChannels)) {
    for (int k = 0; k < count_; ++k) {
        SimChannel& channel = channels_[size_t(k)];
        channel.type = typeOf(row, k);
        channel.unitCount = std::max(1, row.unitCount(k));
        channel.name = row.channelName(k, 0);
        for (int unit = 0; unit < 2; ++unit) {
            const int source = unit < channel.unitCount ? unit : 0;
            channel.upperTenths[size_t(unit)] = tenthsOf(row.upperEnd(k, source));
            channel.lowerTenths[size_t(unit)] = tenthsOf(row.lowerEnd(k, source));
        }
    }
}

int SimChannels::unitIndex(int k, int unitSlot) const {
    switch (channels_[size_t(k)].type) {
    case SimSensorType::Temperature:
        return unitSlot == 1 ? 1 : 0;
    case SimSensorType::Humidity:
        return 2;
    case SimSensorType::Luminosity:
        return 3;
    }
    return 0;
}

int SimChannels::unitSlotOf(int k, int unitIndexOrFlag, int protocolKind) const {
    if (k < 0 || k >= count_)
        return -1;
    const SimChannel& channel = channels_[size_t(k)];
    if (channel.type == SimSensorType::Temperature)
        return unitIndexOrFlag == 0 || unitIndexOrFlag == 1 ? unitIndexOrFlag : -1;
    if (protocolKind == 1)
        return unitIndexOrFlag == 0 ? 0 : -1;
    return unitIndexOrFlag == unitIndex(k, 0) ? 0 : -1;
}

int SimChannels::toUnit(int tenthsFirstUnit, int unitSlot) {
    if (unitSlot != 1)
        return tenthsFirstUnit;
    const int scaled = tenthsFirstUnit * 18;
    return (scaled >= 0 ? scaled + 5 : scaled - 5) / 10 + 320;
}
