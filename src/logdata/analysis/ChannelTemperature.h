#pragma once

class Log;

// Whether a channel of a log measures temperature, and on which scale, read from the unit of
// its column heading; and the conversions to and from kelvin that the mean kinetic temperature
// works in.
class ChannelTemperature {
public:
    enum class Scale { None, Celsius, Fahrenheit };

    static Scale scaleOf(const Log& log, int k);
    static double toKelvin(double value, Scale scale);
    static double fromKelvin(double kelvin, Scale scale);
};
