#include "SimCsvWriter.h"

#include "logdata/values/TextTables.h"

#include <cstdio>
#include <cstdlib>

using namespace Qt::StringLiterals;

namespace {

constexpr char kRowEnd[] = "\r\n";

QByteArray unitText(SimSensorType type, int unitSlot) {
    switch (type) {
    case SimSensorType::Temperature:
        return unitSlot == 1 ? "F" : "C";
    case SimSensorType::Humidity:
        return "%";
    case SimSensorType::Luminosity:
        return "klx";
    }
    return {};
}

QByteArray title(const QByteArray& prefix, SimSensorType type, int unitSlot) {
    return prefix + ".(" + unitText(type, unitSlot) + ")";
}

} // namespace

QByteArray SimCsvWriter::titlePrefix(const QString& channelName) {
    // "Temp2" gives "T2", "Humid" "H", "Luminosity" "L".
    QString digits = channelName;
    while (!digits.isEmpty() && !digits.front().isDigit())
        digits.remove(0, 1);
    return channelName.left(1).toLatin1() + digits.toLatin1();
}

std::vector<SimCsvColumn> SimCsvWriter::columns(const SimChannels& channels,
                                                const std::array<int, 4>& unitSlots) {
    std::vector<SimCsvColumn> columns;
    for (int k = 0; k < channels.count(); ++k) {
        const SimChannel& channel = channels[k];
        const QByteArray prefix = titlePrefix(channel.name);
        int slot = channel.unitCount > 1 ? unitSlots[size_t(k)] & 1 : 0;
        if (findColumnTitleLatin1(title(prefix, channel.type, slot).toStdString()) < 0)
            slot = 0;
        columns.push_back({title(prefix, channel.type, slot), slot});
    }
    return columns;
}

QByteArray SimCsvWriter::header(const std::vector<SimCsvColumn>& columns) {
    QByteArray text = "Date,Time";
    for (const SimCsvColumn& column : columns)
        text += ',' + column.title;
    return text + kRowEnd;
}

QByteArray SimCsvWriter::row(const DeviceDateTime& at,
                             const std::vector<std::optional<int>>& tenths) {
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%04d-%02d-%02d,%02d:%02d:%02d", at.year, at.month, at.day,
                  at.hour, at.minute, at.second);
    QByteArray text = stamp;
    for (const std::optional<int>& value : tenths)
        text += ',' + (value ? valueText(*value) : QByteArray("N/A"));
    return text + kRowEnd;
}

QByteArray SimCsvWriter::properties(const QString& model, const QString& serial,
                                    const QString& name, const SimAlarmLimits& limits,
                                    const std::vector<SimCsvColumn>& columns) {
    QByteArray upper = "Alarm Max.,";
    QByteArray lower = "Alarm Min.,";
    for (size_t k = 0; k < columns.size(); ++k) {
        const int channel = int(k);
        const int slot = columns[k].unitSlot;
        const SimAlarmLimits::Pair pair = limits.limits(channel, slot);
        upper += ',' + (limits.isUpperOn(channel, slot) ? limitText(pair.upper) : "OFF");
        lower += ',' + (limits.isLowerOn(channel, slot) ? limitText(pair.lower) : "OFF");
    }
    return "Model," + fieldText(model) + kRowEnd + "Serial No.," + fieldText(serial) + kRowEnd +
           "Name," + fieldText(name) + kRowEnd + upper + kRowEnd + lower + kRowEnd;
}

QByteArray SimCsvWriter::valueText(int tenths) {
    const int magnitude = std::abs(tenths);
    return (tenths < 0 ? "-" : "") + QByteArray::number(magnitude / 10) + '.' +
           QByteArray::number(magnitude % 10);
}

QByteArray SimCsvWriter::limitText(int tenths) {
    return tenths % 10 == 0 ? QByteArray::number(tenths / 10) : valueText(tenths);
}

QByteArray SimCsvWriter::fieldText(const QString& text) {
    QByteArray field;
    for (const QChar c : text) {
        if (c == u',' || c == u'\r' || c == u'\n')
            field += ' ';
        else if (c.unicode() > 0xFF || c.unicode() < 0x20)
            field += '?';
        else
            field += char(c.unicode());
    }
    return field;
}
