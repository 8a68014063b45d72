#pragma once

// Temperatures in tenths of a degree from one unit into the other, as the logger's limits are
// kept for both units: °F = °C × 9 / 5 + 32 and °C = (°F − 32) × 5 / 9, rounded to the nearest
// tenth, halves away from zero.
class TemperatureTenths {
public:
    static int toFahrenheit(int celsiusTenths);
    static int toCelsius(int fahrenheitTenths);
    // From unit slot `from` into unit slot `to` (0 ℃, 1 °F); unchanged when they are the same.
    static int convert(int tenths, int from, int to);
};
