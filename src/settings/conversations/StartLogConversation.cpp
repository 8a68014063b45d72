#include "settings/conversations/StartLogConversation.h"

#include "logdata/model/ModelTable.h"
#include "logdata/values/TimeTexts.h"
#include "protocol/DeviceConnection.h"
#include "protocol/messages/AlarmRange.h"
#include "protocol/messages/Requests.h"
#include "protocol/messages/Responses.h"
#include "settings/CapacityText.h"
#include "settings/DeviceTimeText.h"

namespace {

// A limit beyond its channel's range is switched off: the logger never alarms on it.
QString limitText(int tenths, bool on, const QString& unit, int lang) {
    if (!on)
        return text(Text::Off, lang);
    return QString::number(tenths / 10.0, 'f', 1) + u' ' + unit;
}

} // namespace

void StartLogConversation::open() {
    alarmLimits_.reset();
    freeCapacity_.reset();
    interval_.reset();
    timedStart_.reset();
    send(Requests::readStatus());
    changed();
}

bool StartLogConversation::handleMessage(const MessageBuffer& message) {
    if (message[0] != MessageClass::kResponse)
        return true;
    switch (message[1]) {
    case ResponseCode::kStatus:
        onStatus(message);
        break;
    case ResponseCode::kAlarmLimits:
        onAlarmLimits(message);
        break;
    case ResponseCode::kFreeCapacity:
        onFreeCapacity(message);
        break;
    case ResponseCode::kLogInterval:
        onInterval(message);
        break;
    case ResponseCode::kTimedStart:
        onTimedStart(message);
        break;
    default:
        return true;
    }
    changed();
    return true;
}

void StartLogConversation::startNow() {
    send(Requests::startLoggingNow());
}

// Messages ------------------------------------------------------------------------------------

void StartLogConversation::onStatus(const MessageBuffer& message) {
    const auto status = Responses::status(message, connection().protocolKind());
    if (!status)
        return;
    if (status->layoutKnown && status->protocolKind == 1)
        unitFlags_ = {uint8_t(status->channels[0].unit != 0),
                      uint8_t(status->channels[1].unit != 0)};
    hasStatus_ = true;
    sendNextRequest();
}

void StartLogConversation::sendNextRequest() {
    if (!alarmLimits_)
        send(Requests::readAlarmLimits());
    else if (!freeCapacity_)
        send(Requests::readFreeCapacity());
    else if (!interval_)
        send(Requests::readLogInterval());
}

void StartLogConversation::onAlarmLimits(const MessageBuffer& message) {
    if (alarmLimits_)
        return;
    const auto limits = Responses::alarmLimits(message, connection().protocolKind());
    // Without a layout of its kind the values cannot be read; the next status asks again.
    if (!limits || std::holds_alternative<std::monostate>(limits->layout))
        return;
    alarmLimits_ = limits;
    send(Requests::readFreeCapacity());
}

void StartLogConversation::onFreeCapacity(const MessageBuffer& message) {
    if (freeCapacity_)
        return;
    if (const auto capacity = Responses::freeCapacity(message)) {
        freeCapacity_ = capacity->hundredsOfRecords;
        send(Requests::readLogInterval());
    }
}

void StartLogConversation::onInterval(const MessageBuffer& message) {
    if (interval_)
        return;
    if (const auto interval = Responses::logInterval(message)) {
        interval_ = interval->seconds;
        send(Requests::readTimedStart());
    }
}

void StartLogConversation::onTimedStart(const MessageBuffer& message) {
    if (timedStart_)
        return;
    if (const auto timedStart = Responses::timedStart(message))
        timedStart_ = timedStart;
}

// Texts -----------------------------------------------------------------------------------------

QString StartLogConversation::modelLabel(int lang) const {
    QString label = kModel.get(lang);
    const int model = connection().modelIndex();
    if (connection().isIdentified() && model >= 0)
        label += ModelTable::instance().row(model).modelName();
    return label;
}

// Each channel of the model on a line of its own, lower limit first as the line begins with
// the lower limit's label: "Temp   Min: -10.0 ℃   Max: 40.0 ℃" in the channel's current unit.
// A limit that is switched off (beyond the channel's range) reads "OFF" / "未设置".
QString StartLogConversation::alarmSummary(int lang) const {
    if (!alarmLimits_)
        return {};
    const int model = connection().modelIndex();
    if (model < 0)
        return {};
    const int channels = ModelTable::instance().row(model).channelCount();
    QStringList lines;
    for (int k = 0; k < channels; ++k) {
        const QString line = channelSummary(k, lang);
        if (!line.isEmpty())
            lines.append(line);
    }
    return lines.join(u'\n');
}

QString StartLogConversation::channelSummary(int k, int lang) const {
    const ModelRow& row = ModelTable::instance().row(connection().modelIndex());
    int lower = 0;
    int upper = 0;
    int unit = 0;
    QString unitName;
    if (const auto* kind1 = std::get_if<AlarmLimitsKind1>(&alarmLimits_->layout)) {
        if (k > 1)
            return {};
        unit = row.unitCount(k) > 1 ? unitFlags_[size_t(k)] : 0;
        lower = kind1->lower(k, unit);
        upper = kind1->upper(k, unit);
        unitName = row.unitName(k, unit);
    } else if (const auto* kind2 = std::get_if<AlarmLimitsKind2>(&alarmLimits_->layout)) {
        if (k > 3)
            return {};
        const ChannelAlarmLimits& channel = kind2->channels[size_t(k)];
        unit = channel.unitIndex;
        lower = channel.lower;
        upper = channel.upper;
        unitName = ModelTable::instance().kind2UnitName(channel.unitIndex);
    }
    const AlarmRange range = AlarmRange::of(row, k, unit);
    const QString gap = QStringLiteral("   ");
    return row.channelName(k, lang) + gap + text(Text::Min, lang) + QStringLiteral(": ") +
           limitText(lower, range.lowerIsOn(lower), unitName, lang) + gap + text(Text::Max, lang) +
           QStringLiteral(": ") + limitText(upper, range.upperIsOn(upper), unitName, lang);
}

QString StartLogConversation::freeCapacityLabel(int lang) const {
    QString label = kFreeCapacity.get(lang);
    if (freeCapacity_)
        label += CapacityText::ofHundreds(*freeCapacity_);
    return label;
}

QString StartLogConversation::intervalLabel(int lang) const {
    QString label = kLogIntervalTime.get(lang);
    if (interval_)
        label += intervalText(*interval_);
    return label;
}

// The time needs both the free capacity and the interval; the chain reads them in that order,
// but a late answer of either is taken whenever it comes.
QString StartLogConversation::canLogTimeLabel(int lang) const {
    QString label = kCanLogTime.get(lang);
    if (freeCapacity_ && interval_)
        label += canLogText(canLogSeconds(*freeCapacity_, *interval_), lang);
    return label;
}

QString StartLogConversation::timerLabel(int lang) const {
    QString label = kStartTimer.get(lang);
    if (timedStart_)
        label += timedStartText(*timedStart_, lang);
    return label;
}

uint64_t StartLogConversation::canLogSeconds(uint16_t hundredsOfRecords, uint32_t intervalSeconds) {
    return uint64_t(hundredsOfRecords) * 100 * intervalSeconds;
}

QString StartLogConversation::canLogText(uint64_t seconds, int lang) {
    // At most 65535 × 100 × (2^32 - 1) seconds, well inside a signed 64-bit span.
    const TimeTexts::SpanParts parts = TimeTexts::splitSpan(int64_t(seconds));
    QString text;
    if (parts.days >= 1)
        text += u' ' + QString::number(parts.days) + u' ' +
                ::text(parts.days > 1 ? Text::Days : Text::Day, lang);
    return text +
           QStringLiteral(" %1 : %2 : %3").arg(parts.hours).arg(parts.minutes).arg(parts.seconds);
}

QString StartLogConversation::intervalText(uint32_t seconds) {
    return QStringLiteral(" %1 : %2 : %3")
        .arg(seconds / 3600)
        .arg(seconds / 60 % 60)
        .arg(seconds % 60);
}

QString StartLogConversation::timedStartText(const TimedStart& timedStart, int lang) {
    if (!timedStart.isSet())
        return text(Text::Off, lang);
    return DeviceTimeText::of(timedStart.at);
}
