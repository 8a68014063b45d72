#include "protocol/LiveLogLimits.h"

#include "logdata/analysis/ChannelTemperature.h"
#include "logdata/model/ModelTable.h"
#include "logdata/record/Log.h"
#include "logdata/values/TextTables.h"
#include "protocol/messages/AlarmRange.h"

#include <algorithm>
#include <cstdlib>

LiveLogLimits::Texts LiveLogLimits::of(const Log& log, const AlarmLimits& limits,
                                       const ModelRow& model) {
    Texts texts;
    const int channels = std::min({log.channelCount(), model.channelCount(), int(texts.size())});
    for (int k = 0; k < channels; ++k) {
        const int slot = columnUnitSlot(log, k, model);
        if (slot < 0)
            continue;
        if (const auto* kind1 = std::get_if<AlarmLimitsKind1>(&limits.layout)) {
            // The kind-1 layout holds channels 1 and 2, each in both units.
            if (k < 2)
                texts[size_t(k)] =
                    channelTexts(k, kind1->upper(k, slot), kind1->lower(k, slot), slot, model);
        } else if (const auto* kind2 = std::get_if<AlarmLimitsKind2>(&limits.layout)) {
            // Kind 2 holds each channel in its current unit only: limits in another unit than
            // the column's say nothing about the log's values.
            const ChannelAlarmLimits& channel = kind2->channels[size_t(k)];
            if (model.unitCount(k) < 2 || channel.unitIndex == slot)
                texts[size_t(k)] = channelTexts(k, channel.upper, channel.lower, slot, model);
        }
    }
    return texts;
}

bool LiveLogLimits::putOn(Log& log, const AlarmLimits& limits, const ModelRow& model) {
    const Texts texts = of(log, limits, model);
    bool changed = false;
    for (int k = 0; k < int(texts.size()); ++k) {
        const ChannelTexts& channel = texts[size_t(k)];
        if (!channel.known)
            continue;
        if (log.highLimitText(k).isEmpty() && !channel.high.isEmpty()) {
            log.setHighLimitText(k, channel.high);
            changed = true;
        }
        if (log.lowLimitText(k).isEmpty() && !channel.low.isEmpty()) {
            log.setLowLimitText(k, channel.low);
            changed = true;
        }
    }
    return changed;
}

bool LiveLogLimits::differ(const Log& log, const AlarmLimits& limits, const ModelRow& model) {
    const Texts texts = of(log, limits, model);
    for (int k = 0; k < int(texts.size()); ++k) {
        const ChannelTexts& channel = texts[size_t(k)];
        if (channel.known && (!sameLimit(log.highLimitText(k), channel.high) ||
                              !sameLimit(log.lowLimitText(k), channel.low)))
            return true;
    }
    return false;
}

// A text the log does not hold yet differs from nothing; "20" and "20.0" are the same limit.
bool LiveLogLimits::sameLimit(const QString& held, const QString& logger) {
    if (held.isEmpty())
        return true;
    const LogSample heldLimit = Log::limitOfText(held);
    const LogSample loggerLimit = Log::limitOfText(logger);
    return heldLimit.valid == loggerLimit.valid &&
           (!heldLimit.valid || heldLimit.value == loggerLimit.value);
}

QString LiveLogLimits::limitText(int tenths) {
    const int magnitude = std::abs(tenths);
    QString text = tenths < 0 ? QStringLiteral("-") : QString();
    text += QString::number(magnitude / 10);
    if (magnitude % 10 != 0)
        text += u'.' + QString::number(magnitude % 10);
    return text;
}

LiveLogLimits::ChannelTexts LiveLogLimits::channelTexts(int k, int upper, int lower, int unit,
                                                        const ModelRow& model) {
    const AlarmRange range = AlarmRange::of(model, k, unit);
    const QString off = text(Text::Off, Language::kEnglish);
    return {true, range.upperIsOn(upper) ? limitText(upper) : off,
            range.lowerIsOn(lower) ? limitText(lower) : off};
}

int LiveLogLimits::columnUnitSlot(const Log& log, int k, const ModelRow& model) {
    if (model.unitCount(k) < 2)
        return 0;
    switch (ChannelTemperature::scaleOf(log, k)) {
    case ChannelTemperature::Scale::Celsius:
        return 0;
    case ChannelTemperature::Scale::Fahrenheit:
        return 1;
    case ChannelTemperature::Scale::None:
        break;
    }
    return -1;
}
