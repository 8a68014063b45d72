/*
 * Looks up a channel's range ends in its model row and scales them to tenths: an end of 70 becomes
 * 700.
 */
#include "protocol/messages/AlarmRange.h"

#include "logdata/model/ModelTable.h"
#include "logdata/values/DecimalValue.h"

AlarmRange AlarmRange::of(const ModelRow& row, int channel, int unit) {
    const int slot = unit >= 0 && unit < row.unitCount(channel) ? unit : 0;
    const auto endTenths = [](const QString& end) { return DecimalValue(end).toInt32() * 10; };
    return {endTenths(row.upperEnd(channel, slot)), endTenths(row.lowerEnd(channel, slot))};
}
