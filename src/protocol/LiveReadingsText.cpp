#include "protocol/LiveReadingsText.h"

#include "logdata/model/ModelTable.h"
#include "protocol/ConnectionTexts.h"

#include <algorithm>

QString LiveReadingsText::build(const DeviceStatus& status, const ModelRow& model, int lang) {
    if (!status.layoutKnown || (status.protocolKind != 1 && status.protocolKind != 2))
        return {};
    const int channels = channelCount(status, model);
    QString text;
    for (int k = 0; k < channels; ++k) {
        if (k > 0)
            text += QStringLiteral("   ");
        text += channelText(status, model, k, lang);
    }
    text += clockText(status.clock) + QStringLiteral("   ");
    text += errorText(status);
    text += ConnectionTexts::kBattery.get(lang);
    text += QString::asprintf(" %d ", int(status.batteryTens) * 10) + QStringLiteral("%");
    return text;
}

int LiveReadingsText::channelCount(const DeviceStatus& status, const ModelRow& model) {
    // A kind-1 status carries two channels whatever the model has.
    return std::min(model.channelCount(), status.channelsInLayout);
}

QString LiveReadingsText::channelText(const DeviceStatus& status, const ModelRow& model,
                                      int channel, int lang) {
    const ChannelReading& reading = status.channels[size_t(channel)];
    QString text = model.channelName(channel, lang);
    if (!reading.hasValue)
        return text + QStringLiteral(" ") + ConnectionTexts::kNotAvailable.get(lang);
    return text + QString::asprintf("  %.1f", reading.tenths / 10.0) +
           unitText(status, model, channel);
}

QString LiveReadingsText::unitText(const DeviceStatus& status, const ModelRow& model, int channel) {
    const uint8_t unit = status.channels[size_t(channel)].unit;
    if (status.protocolKind == 2)
        return ModelTable::instance().kind2UnitName(unit);
    // Kind 1: the unit flag picks the first or second unit of the channel's sensor kind; a
    // humidity or light channel has one unit only.
    return model.unitName(channel, std::min(int(unit), model.unitCount(channel) - 1));
}

QString LiveReadingsText::clockText(const DeviceDateTime& clock) {
    return QString::asprintf("   %d-%d-%d  %d:%d:%d", int(clock.year), int(clock.month),
                             int(clock.day), int(clock.hour), int(clock.minute), int(clock.second));
}

QString LiveReadingsText::errorText(const DeviceStatus& status) {
    if (!status.hasError())
        return {};
    return status.protocolKind == 1 ? QStringLiteral("   Error  ") : QStringLiteral(" Error ");
}
