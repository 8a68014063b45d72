#include "cli/CliJson.h"

#include "logdata/model/ModelTable.h"
#include "logdata/record/Log.h"
#include "logdata/values/IsoTimeText.h"
#include "protocol/DeviceConnection.h"
#include "protocol/LiveReadingsText.h"
#include "protocol/LoggerHelpTexts.h"

#include <QJsonArray>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

QJsonValue timeOrNull(const QString& isoText) {
    return isoText.isEmpty() ? QJsonValue() : QJsonValue(isoText);
}

QJsonValue limitOrNull(const LogSample& limit) {
    return limit.valid ? QJsonValue(limit.value.toDouble()) : QJsonValue();
}

// A statistic as the statistics page shows it (its text, rounded as there), null without a
// valid sample in the range.
QJsonValue figureOrNull(const QString& pageText, int validCount) {
    bool ok = false;
    const double value = pageText.toDouble(&ok);
    return validCount > 0 && ok ? QJsonValue(value) : QJsonValue();
}

} // namespace

QJsonObject CliJson::info(const Log& log, int lang) {
    const int rows = log.rowCount();
    const LogTimeArray& times = log.times();
    QJsonArray channels;
    for (int k = 0; k < log.channelCount() && k < Log::kMaxChannels; ++k)
        channels.append(logChannel(log, k, lang));
    return QJsonObject{
        {u"file"_s, log.path()},
        {u"model"_s, log.modelName()},
        {u"serial_number"_s, log.serialNumber()},
        {u"name"_s, log.loggerName()},
        {u"note"_s, log.note()},
        {u"log_start"_s, rows > 0 ? timeOrNull(IsoTimeText::of(times.first())) : QJsonValue()},
        {u"log_stop"_s, rows > 0 ? timeOrNull(IsoTimeText::of(times.last())) : QJsonValue()},
        {u"log_interval_seconds"_s, rows > 1 ? QJsonValue(qint64(times.interval())) : QJsonValue()},
        {u"log_duration_seconds"_s, rows > 0 ? QJsonValue(qint64(times.duration())) : QJsonValue()},
        {u"log_count"_s, rows},
        {u"statistics_range"_s, statisticsRange(log)},
        {u"channels"_s, channels},
    };
}

QJsonObject CliJson::logChannel(const Log& log, int k, int lang) {
    const ColumnHeading heading = log.columnHeading(k + 2, lang);
    const LogChannel& channel = log.channel(k);
    const int valid = channel.validCount();
    return QJsonObject{
        {u"channel"_s, k + 1},
        {u"name"_s, heading.name},
        {u"unit"_s, heading.unit},
        {u"shown"_s, log.isShown(k)},
        {u"alarm_max"_s, limitOrNull(log.highLimit(k))},
        {u"alarm_min"_s, limitOrNull(log.lowLimit(k))},
        {u"valid_count"_s, valid},
        {u"invalid_count"_s, channel.invalidCount()},
        {u"mean"_s, figureOrNull(log.meanText(k), valid)},
        {u"maximum"_s, figureOrNull(log.maximumText(k), valid)},
        {u"minimum"_s, figureOrNull(log.minimumText(k), valid)},
        {u"std_dev"_s, figureOrNull(log.deviationText(k), valid)},
    };
}

// The rows the statistics cover; a range read from a file may lie outside the rows, and then
// the nearest row counts, as on the statistics page.
QJsonObject CliJson::statisticsRange(const Log& log) {
    if (log.rowCount() == 0) {
        return QJsonObject{{u"first_row"_s, QJsonValue()},
                           {u"last_row"_s, QJsonValue()},
                           {u"start"_s, QJsonValue()},
                           {u"stop"_s, QJsonValue()},
                           {u"duration_seconds"_s, QJsonValue()},
                           {u"count"_s, 0}};
    }
    const int last = log.rowCount() - 1;
    const int first = std::clamp(log.rangeStart(), 0, last);
    const int end = std::clamp(log.effectiveRangeEnd(), 0, last);
    const LogTimeArray& times = log.times();
    return QJsonObject{
        {u"first_row"_s, first},
        {u"last_row"_s, end},
        {u"start"_s, timeOrNull(IsoTimeText::of(times.at(first)))},
        {u"stop"_s, timeOrNull(IsoTimeText::of(times.at(end)))},
        {u"duration_seconds"_s, qint64(times.at(end) - times.at(first))},
        {u"count"_s, log.rowsInRange()},
    };
}

QJsonObject CliJson::loggerList(const std::vector<HidDevice::FoundInterface>& loggers, int lang) {
    QJsonArray list;
    for (const HidDevice::FoundInterface& logger : loggers) {
        const QJsonValue error = logger.access == HidAccess::Denied
                                     ? QJsonValue(LoggerHelpTexts::accessDenied(logger.path, lang))
                                     : QJsonValue();
        list.append(QJsonObject{
            {u"path"_s, logger.path},
            {u"vendor_id"_s, int(logger.attributes.vendorId)},
            {u"product_id"_s, int(logger.attributes.productId)},
            {u"error"_s, error},
        });
    }
    return QJsonObject{{u"loggers"_s, list}};
}

QJsonObject CliJson::identity(const DeviceConnection& connection) {
    return QJsonObject{
        {u"protocol_kind"_s, connection.protocolKind()},
        {u"model"_s, connection.modelName()},
        {u"model_known"_s, connection.isIdentified()},
        {u"device_name"_s, connection.deviceName().text()},
        {u"serial_number"_s, connection.serialNumber()},
    };
}

QJsonObject CliJson::status(const DeviceStatus& status, const ModelRow& model, int64_t receivedAt,
                            int lang) {
    const bool known = status.layoutKnown && (status.protocolKind == 1 || status.protocolKind == 2);
    QJsonArray channels;
    for (int k = 0; known && k < LiveReadingsText::channelCount(status, model); ++k)
        channels.append(statusChannel(status, model, k, lang));
    const DeviceDateTime& clock = status.clock;
    const QString clockText = IsoTimeText::ofLocalFields(clock.year, clock.month, clock.day,
                                                         clock.hour, clock.minute, clock.second);
    return QJsonObject{
        {u"received"_s, timeOrNull(IsoTimeText::of(receivedAt))},
        {u"clock"_s, known ? timeOrNull(clockText) : QJsonValue()},
        {u"channels"_s, channels},
        {u"has_error"_s, known && status.hasError()},
        {u"memory_full"_s, status.memoryFull()},
        {u"battery_percent"_s, known ? QJsonValue(int(status.batteryTens) * 10) : QJsonValue()},
        {u"logging"_s, known ? QJsonValue(status.logging) : QJsonValue()},
    };
}

QJsonObject CliJson::statusChannel(const DeviceStatus& status, const ModelRow& model, int k,
                                   int lang) {
    const ChannelReading& reading = status.channels[size_t(k)];
    return QJsonObject{
        {u"channel"_s, k + 1},
        {u"name"_s, model.channelName(k, lang)},
        {u"value"_s, reading.hasValue ? QJsonValue(reading.tenths / 10.0) : QJsonValue()},
        {u"unit"_s, LiveReadingsText::unitText(status, model, k)},
        {u"upper_alarm"_s, status.upperAlarm(k)},
        {u"lower_alarm"_s, status.lowerAlarm(k)},
    };
}
