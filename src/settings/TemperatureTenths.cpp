#include "settings/TemperatureTenths.h"

namespace {

constexpr int kFreezingFahrenheitTenths = 320;

// numerator / denominator to the nearest integer, halves away from zero (denominator > 0).
int roundedQuotient(int numerator, int denominator) {
    const int twice = 2 * numerator;
    return twice >= 0 ? (twice + denominator) / (2 * denominator)
                      : -((-twice + denominator) / (2 * denominator));
}

} // namespace

int TemperatureTenths::toFahrenheit(int celsiusTenths) {
    return roundedQuotient(celsiusTenths * 9, 5) + kFreezingFahrenheitTenths;
}

int TemperatureTenths::toCelsius(int fahrenheitTenths) {
    return roundedQuotient((fahrenheitTenths - kFreezingFahrenheitTenths) * 5, 9);
}

int TemperatureTenths::convert(int tenths, int from, int to) {
    if (from == to)
        return tenths;
    return to == 1 ? toFahrenheit(tenths) : toCelsius(tenths);
}
