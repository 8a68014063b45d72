#include "settings/conversations/AlarmConversation.h"

#include "logdata/model/ModelTable.h"
#include "logdata/values/DecimalValue.h"
#include "protocol/DeviceConnection.h"
#include "protocol/messages/Requests.h"
#include "protocol/messages/Responses.h"
#include "settings/TemperatureTenths.h"

#include <algorithm>
#include <limits>
#include <optional>

namespace {

size_t indexOf(AlarmConversation::Limit limit) {
    return limit == AlarmConversation::Limit::Upper ? 0 : 1;
}

// "%0.1f" of the tenths.
QString tenthsText(int tenths) {
    return QString::asprintf("%0.1f", tenths / 10.0);
}

// A decimal text times ten, truncated toward zero (25.55 gives 255, -0.05 gives 0); none for a
// text that is no decimal number. Saturates at the int32 bounds, far beyond any limit.
std::optional<int> typedTenths(const QString& typed) {
    const QString text = typed.trimmed();
    const bool hasDigit =
        std::any_of(text.begin(), text.end(), [](QChar c) { return c.isDigit(); });
    if (!hasDigit || !DecimalValue::isNumber(text))
        return std::nullopt;
    const DecimalValue tenths = DecimalValue::parse(text) * DecimalValue(10);
    // toInt32() rounds to the nearest integer: step back toward zero where it went past.
    int result = tenths.toInt32();
    if (!tenths.isNegative() && DecimalValue(result) > tenths)
        --result;
    else if (tenths.isNegative() && DecimalValue(result) < tenths)
        ++result;
    return result;
}

bool fitsWire(int tenths) {
    return tenths >= std::numeric_limits<int16_t>::min() &&
           tenths <= std::numeric_limits<int16_t>::max();
}

int16_t clampedToWire(int tenths) {
    return int16_t(std::clamp<int>(tenths, std::numeric_limits<int16_t>::min(),
                                   std::numeric_limits<int16_t>::max()));
}

const ModelRow& modelOf(const DeviceConnection& connection) {
    return ModelTable::instance().row(connection.modelIndex());
}

} // namespace

void AlarmConversation::open() {
    loaded_ = false;
    send(Requests::readAlarmLimits(kOpeningRetries));
    send(Requests::readStatus(kRetries));
}

bool AlarmConversation::handleMessage(const MessageBuffer& message) {
    if (message[0] == MessageClass::kConfirmation) {
        const auto confirmation = Responses::confirmation(message);
        if (confirmation && confirmation->confirmsWrite(WriteCode::kAlarmLimits)) {
            // The main window's live log is to show the limits the logger holds now.
            connection().readLimitsAgain();
            status_ = Status::Set;
            setConfirmed_ = setConfirmed_ || awaitingAck_;
            awaitingAck_ = false;
            changed();
        }
        return false;
    }
    if (message[0] != MessageClass::kResponse)
        return false;
    const int kind = connection().protocolKind();
    if (message[1] == ResponseCode::kAlarmLimits && !loaded_ && connection().modelIndex() >= 0) {
        if (const auto limits = Responses::alarmLimits(message, kind);
            limits && limits->layout.index() != 0) {
            takeLimits(*limits);
            return false;
        }
    }
    const auto status = Responses::status(message, kind);
    if (status && loaded_ && kind == 2 && unitsChanged(*status))
        loaded_ = false;
    if (status && !loaded_) {
        send(Requests::readAlarmLimits(kRetries));
        return false;
    }
    if (status && kind == 1)
        takeStatus(*status);
    return true;
}

// Kind 2: a channel whose unit is no longer the one its limits were read in (after Unit, an
// answer to an earlier read may come back in the old unit) has its limits read again, so that
// the limits shown and sent are always in the unit they go with.
bool AlarmConversation::unitsChanged(const DeviceStatus& status) const {
    for (int k = 0; k < rowCount(); ++k) {
        if (status.channels[size_t(k)].unit != kind2_.channels[size_t(k)].unitIndex)
            return true;
    }
    return false;
}

void AlarmConversation::takeLimits(const AlarmLimits& limits) {
    if (const auto* kind1 = std::get_if<AlarmLimitsKind1>(&limits.layout)) {
        kind1_ = *kind1;
        // The units the main window last heard of, as a kind-1 status gives them.
        DeviceStatus heard;
        heard.channels[0].unit = connection().unitFlags()[0];
        heard.channels[1].unit = connection().unitFlags()[1];
        unitFlags_ = statusUnitFlags(heard);
    } else if (const auto* kind2 = std::get_if<AlarmLimitsKind2>(&limits.layout)) {
        kind2_ = *kind2;
        for (int k = 0; k < kMaxRows; ++k)
            connection().setUnitIndex(k, kind2_.channels[size_t(k)].unitIndex);
    }
    display();
    loaded_ = true;
    status_ = Status::Loaded;
    changed();
}

// Kind 1: channel 2's flag counts only for a model of exactly two channels whose second has
// two units.
std::array<bool, 2> AlarmConversation::statusUnitFlags(const DeviceStatus& status) const {
    const ModelRow& model = modelOf(connection());
    const bool secondHasUnits = model.channelCount() == 2 && model.unitCount(1) == 2;
    return {status.channels[0].unit != 0, secondHasUnits && status.channels[1].unit != 0};
}

void AlarmConversation::takeStatus(const DeviceStatus& status) {
    const std::array<bool, 2> flags = statusUnitFlags(status);
    connection().setUnitFlags(flags);
    if (flags == unitFlags_)
        return;
    unitFlags_ = flags;
    display();
    changed();
}

void AlarmConversation::display() {
    for (int row = 0; row < rowCount(); ++row) {
        const Range range = rangeOf(row);
        for (const Limit limit : {Limit::Upper, Limit::Lower}) {
            const int tenths = storedLimit(row, limit);
            const bool on = isOn(tenths, limit, range);
            entryOf(row, limit) = {on, on ? tenthsText(tenths) : QString()};
        }
    }
}

int AlarmConversation::rowCount() const {
    if (connection().modelIndex() < 0)
        return 0;
    const int channels = modelOf(connection()).channelCount();
    if (connection().protocolKind() == 1)
        return channels == 2 ? 2 : 1;
    return std::min(channels, kMaxRows);
}

QString AlarmConversation::channelName(int row, int lang) const {
    return modelOf(connection()).channelName(row, lang);
}

QString AlarmConversation::unitName(int row) const {
    if (connection().protocolKind() == 1)
        return modelOf(connection()).unitName(row, unitOf(row));
    return ModelTable::instance().kind2UnitName(unitOf(row));
}

int AlarmConversation::unitOf(int row) const {
    if (connection().protocolKind() == 1)
        return row < 2 && unitFlags_[size_t(row)] ? 1 : 0;
    return connection().unitIndexes()[size_t(row & 3)];
}

// The measuring range of the row's channel in a unit. Humidity (%) and illuminance (klx) have
// one unit each: their unit indexes 2 and 3, like any unit the sensor does not have, take the
// range of the sensor's first unit.
AlarmConversation::Range AlarmConversation::rangeOf(int row, int unit) const {
    return AlarmRange::of(modelOf(connection()), row, unit);
}

bool AlarmConversation::isOn(int tenths, Limit limit, const Range& range) {
    return limit == Limit::Upper ? range.upperIsOn(tenths) : range.lowerIsOn(tenths);
}

int AlarmConversation::storedLimit(int row, Limit limit) const {
    if (connection().protocolKind() == 1) {
        const int unit = unitOf(row);
        return limit == Limit::Upper ? kind1_.upper(row, unit) : kind1_.lower(row, unit);
    }
    const ChannelAlarmLimits& channel = kind2_.channels[size_t(row & 3)];
    return limit == Limit::Upper ? channel.upper : channel.lower;
}

QString AlarmConversation::statusText(int lang) const {
    switch (status_) {
    case Status::GettingParameters:
        return kGettingParameters.get(lang);
    case Status::Loaded:
        return kLoadingSuccessfully.get(lang);
    case Status::Setting:
        return text(Text::SettingDevice, lang);
    case Status::Set:
        return kSetSuccessfully.get(lang);
    }
    return {};
}

bool AlarmConversation::canChange() const {
    return rowCount() > 0 && !connection().isLogging();
}

AlarmConversation::Entry& AlarmConversation::entryOf(int row, Limit limit) {
    return entries_[size_t(row & 3)][indexOf(limit)];
}

const AlarmConversation::Entry& AlarmConversation::entry(int row, Limit limit) const {
    return entries_[size_t(row & 3)][indexOf(limit)];
}

QString AlarmConversation::editText(int row, Limit limit, int lang) const {
    const Entry& shown = entry(row, limit);
    return shown.on ? shown.text : kOff.get(lang);
}

void AlarmConversation::setOn(int row, Limit limit, bool on) {
    if (row < 0 || row >= rowCount())
        return;
    entryOf(row, limit) = {on, on ? tenthsText(storedLimit(row, limit)) : QString()};
    changed();
}

void AlarmConversation::setText(int row, Limit limit, const QString& text) {
    if (row >= 0 && row < rowCount())
        entryOf(row, limit).text = text;
}

// Row 1 keeps a limit that is on inside the range; row 2 lets an upper limit go one tenth
// beyond the range at most, which switches it off; rows 3 and 4 take what is typed.
int AlarmConversation::buildUpper(int row, const Entry& entry, int typedTenths,
                                  const Range& range) {
    const int off = range.upperTenths + 1;
    if (row == 0)
        return entry.on ? std::min(typedTenths, range.upperTenths) : off;
    if (row == 1)
        return std::min(entry.on ? typedTenths : off, off);
    return entry.on ? typedTenths : off;
}

int AlarmConversation::buildLower(int row, const Entry& entry, int typedTenths,
                                  const Range& range) {
    const int off = range.lowerTenths - 1;
    if (row == 0)
        return entry.on ? std::max(typedTenths, range.lowerTenths) : off;
    return entry.on ? typedTenths : off;
}

bool AlarmConversation::isLimitText(const QString& text) {
    return typedTenths(text).has_value();
}

AlarmConversation::ApplyResult AlarmConversation::apply() {
    if (connection().isLogging())
        return {Outcome::Logging};
    if (!canApply())
        return {Outcome::NotLoaded};
    std::array<BuiltRow, kMaxRows> built{};
    for (int row = 0; row < rowCount(); ++row) {
        const Range range = rangeOf(row);
        for (const Limit limit : {Limit::Upper, Limit::Lower}) {
            const Entry& typed = entry(row, limit);
            const std::optional<int> tenths = typed.on ? typedTenths(typed.text) : 0;
            if (!tenths)
                return {Outcome::NotANumber, row, limit, typed.text};
            const int value = limit == Limit::Upper ? buildUpper(row, typed, *tenths, range)
                                                    : buildLower(row, typed, *tenths, range);
            if (!fitsWire(value))
                return {Outcome::BeyondWire, row, limit};
            (limit == Limit::Upper ? built[size_t(row)].upper : built[size_t(row)].lower) = value;
        }
        if (built[size_t(row)].upper < built[size_t(row)].lower)
            return {Outcome::UpperBelowLower, row};
    }
    if (connection().protocolKind() == 1)
        sendKind1(built);
    else
        sendKind2(built);
    status_ = Status::Setting;
    awaitingAck_ = true;
    setConfirmed_ = false;
    changed();
    return {Outcome::Sent};
}

void AlarmConversation::sendKind2(const std::array<BuiltRow, kMaxRows>& rows) {
    AlarmLimitsKind2 limits = kind2_; // channels the model does not have keep their values
    for (int k = 0; k < kMaxRows; ++k) {
        ChannelAlarmLimits& channel = limits.channels[size_t(k)];
        if (k < rowCount())
            channel = {int16_t(rows[size_t(k)].upper), int16_t(rows[size_t(k)].lower), 0};
        channel.unitIndex = connection().unitIndexes()[size_t(k)];
    }
    send(Requests::setAlarmLimits(limits));
}

// The limits typed are those of the channel's current unit; the other unit's follow them.
void AlarmConversation::sendKind1(const std::array<BuiltRow, kMaxRows>& rows) {
    AlarmLimitsKind1 limits = kind1_;
    for (int row = 0; row < rowCount(); ++row) {
        const int unit = unitOf(row);
        const BuiltRow& built = rows[size_t(row)];
        const auto put = [&](int slot, int upper, int lower) {
            limits.values[size_t(4 * row + 2 * slot)] = clampedToWire(upper);
            limits.values[size_t(4 * row + 2 * slot + 1)] = clampedToWire(lower);
        };
        put(1 - unit, otherUnitLimit(row, Limit::Upper, built.upper),
            otherUnitLimit(row, Limit::Lower, built.lower));
        put(unit, built.upper, built.lower);
    }
    send(Requests::setAlarmLimits(limits));
}

// A limit of the current unit in the channel's other unit: converted while it is on (and kept
// inside the other unit's range, so that it stays on), one tenth beyond the other unit's range
// while it is off. A channel of one unit keeps the same value in both places.
int AlarmConversation::otherUnitLimit(int row, Limit limit, int tenths) const {
    if (modelOf(connection()).unitCount(row) < 2)
        return tenths;
    const int unit = unitOf(row);
    const int other = 1 - unit;
    const Range to = rangeOf(row, other);
    if (!isOn(tenths, limit, rangeOf(row, unit)))
        return limit == Limit::Upper ? to.upperTenths + 1 : to.lowerTenths - 1;
    const int converted = TemperatureTenths::convert(tenths, unit, other);
    return limit == Limit::Upper ? std::min(converted, to.upperTenths)
                                 : std::max(converted, to.lowerTenths);
}

QString AlarmConversation::problemText(const ApplyResult& result, int lang) const {
    const QString limitName =
        result.row < 0 ? QString()
                       : channelName(result.row, lang) + u' ' +
                             text(result.limit == Limit::Upper ? Text::Max : Text::Min, lang);
    switch (result.outcome) {
    case Outcome::Sent:
        return {};
    case Outcome::NotLoaded:
        return kNotRead.get(lang);
    case Outcome::Logging:
        return kWhileLogging.get(lang);
    case Outcome::NotANumber:
        return kNotANumber.get(lang).arg(result.text, limitName);
    case Outcome::BeyondWire:
        return kBeyondWire.get(lang).arg(limitName);
    case Outcome::UpperBelowLower:
        return kValuesError.get(lang);
    }
    return {};
}

// Kind 2 switches every channel to °F when channel 1 is in ℃, else to ℃. Kind 1 switches to
// the other unit than channel 1's unit flag.
void AlarmConversation::switchUnit() {
    const bool toSecondUnit = unitOf(0) == 0;
    const uint8_t unit = toSecondUnit ? 1 : 0;
    send(Requests::setUnits({unit, unit, unit, unit}));
    connection().readLimitsAgain();
    loaded_ = false;
    changed();
}

void AlarmConversation::readAgain() {
    loaded_ = false;
    changed();
}
