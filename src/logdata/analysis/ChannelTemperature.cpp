#include "logdata/analysis/ChannelTemperature.h"

#include "logdata/record/Log.h"
#include "logdata/values/ColumnTitle.h"
#include "logdata/values/TextTables.h"

#include <array>

namespace {

constexpr double kZeroCelsius = 273.15;

} // namespace

ChannelTemperature::Scale ChannelTemperature::scaleOf(const Log& log, int k) {
    // The English heading's unit (the model row's), or for a log of no known model the unit
    // its column title carries.
    QString unit = log.columnHeading(k + 2, Language::kEnglish).unit;
    if (unit.isEmpty())
        splitColumnTitle(log.columnTitles().get(k + 2), nullptr, &unit);
    static const std::array<QStringView, 3> kCelsius = {u"C", u"°C", u"℃"};
    static const std::array<QStringView, 4> kFahrenheit = {u"F", u"°F", u"ºF", u"℉"};
    for (QStringView candidate : kCelsius) {
        if (unit == candidate)
            return Scale::Celsius;
    }
    for (QStringView candidate : kFahrenheit) {
        if (unit == candidate)
            return Scale::Fahrenheit;
    }
    return Scale::None;
}

double ChannelTemperature::toKelvin(double value, Scale scale) {
    if (scale == Scale::Fahrenheit)
        return (value - 32.0) * 5.0 / 9.0 + kZeroCelsius;
    return value + kZeroCelsius;
}

double ChannelTemperature::fromKelvin(double kelvin, Scale scale) {
    if (scale == Scale::Fahrenheit)
        return (kelvin - kZeroCelsius) * 9.0 / 5.0 + 32.0;
    return kelvin - kZeroCelsius;
}
