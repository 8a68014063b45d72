#include "logdata/analysis/MeanKineticTemperature.h"

#include "../ExcursionTestLog.h"
#include "../ScopedTimeZone.h"
#include "logdata/analysis/LogExcursions.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

struct Held {
    double celsius;
    double hours;
};

// The formula summed straight in long double, term by term: a computation of its own to hold
// the accumulator's against.
long double directKineticCelsius(const std::vector<Held>& series, long double energy = 83.144L) {
    const long double energyOverR = energy * 1000.0L / 8.3144621L;
    long double weighted = 0, total = 0;
    for (const Held& held : series) {
        weighted += held.hours * std::exp(-energyOverR / (held.celsius + 273.15L));
        total += held.hours;
    }
    return energyOverR / -std::log(weighted / total) - 273.15L;
}

// A log whose rows hold each temperature for its hours, then a last row without a reading.
std::unique_ptr<Log> heldLog(const std::vector<Held>& series, bool fahrenheit) {
    std::vector<MinuteRow> rows;
    int minute = 0;
    for (const Held& held : series) {
        const double value = fahrenheit ? held.celsius * 9 / 5 + 32 : held.celsius;
        rows.push_back({minute, QString::number(value).toStdString()});
        minute += int(held.hours * 60);
    }
    rows.push_back({minute, "N/A"}); // weighs nothing: leaves the figure as it is
    return oneChannelLog(rows, "OFF", "OFF", fahrenheit ? "F" : "C");
}

struct KineticCase {
    const char* what;
    std::vector<Held> series;
    const char* shown; // to 0.01 degrees C
};

TEST(MeanKineticTemperature, LogsGiveTheFiguresOfTheFormula) {
    const ScopedTimeZone zone("UTC0");
    const std::vector<KineticCase> cases = {
        {"constant 25 C", {{25, 1}, {25, 1}, {25, 1}}, "25.00"},
        {"equal shares of 20 and 30 C", {{20, 1}, {30, 1}, {20, 1}, {30, 1}}, "26.26"},
        {"equal shares of 2 and 8 C", {{2, 1}, {8, 1}}, "5.54"},
        // A published worked example: 2 h at 20 C, 4 h at 2 C and 1 h at 25 C are thermally
        // equivalent to 15.7 C for the 7 h (83.144 kJ/mol).
        {"2 h at 20 C, 4 h at 2 C, 1 h at 25 C", {{20, 2}, {2, 4}, {25, 1}}, "15.68"},
        {"a gap of 23 h at -20 C after 1 h at 40 C", {{40, 1}, {-20, 23}}, "11.75"},
    };
    for (const KineticCase& c : cases) {
        SCOPED_TRACE(c.what);
        const long double direct = directKineticCelsius(c.series);
        for (bool fahrenheit : {false, true}) {
            SCOPED_TRACE(fahrenheit ? "in F" : "in C");
            const ExcursionResults results =
                LogExcursions(*heldLog(c.series, fahrenheit)).results();
            ASSERT_TRUE(results.channels[0].meanKineticTemperature);
            double celsius = *results.channels[0].meanKineticTemperature;
            if (fahrenheit)
                celsius = (celsius - 32) * 5 / 9;
            EXPECT_NEAR(celsius, double(direct), 1e-9);
            EXPECT_EQ(QString::number(celsius, 'f', 2).toStdString(), c.shown);
        }
    }
}

TEST(MeanKineticTemperature, TheActivationEnergyWeighsTheWarmHours) {
    const ScopedTimeZone zone("UTC0");
    const std::vector<Held> series = {{20, 1}, {30, 1}};
    const auto log = heldLog(series, false);
    for (double energy : {60.0, 83.144, 120.0}) {
        SCOPED_TRACE(energy);
        LogExcursions::Options options;
        options.activationEnergy = energy;
        const ExcursionResults results = LogExcursions(*log, options).results();
        EXPECT_EQ(results.activationEnergy, energy);
        EXPECT_NEAR(*results.channels[0].meanKineticTemperature,
                    double(directKineticCelsius(series, energy)), 1e-9);
    }
}

// Terms of very cold samples underflow a plain sum of exponentials; the accumulator keeps them.
TEST(MeanKineticTemperature, ColdAndLongSeriesKeepTheirPrecision) {
    MeanKineticTemperature cold;
    cold.add(4.2, 3600);
    cold.add(4.2, 3600);
    ASSERT_TRUE(cold.kelvin());
    EXPECT_NEAR(*cold.kelvin(), 4.2, 1e-9);

    MeanKineticTemperature mixed;
    mixed.add(77.0, 1);
    mixed.add(300.0, 1);
    // The cold term is nothing beside the warm one: the figure is that of half the time at 300 K.
    const double energyOverR = 83144.0 / 8.3144621;
    EXPECT_NEAR(*mixed.kelvin(), energyOverR / (energyOverR / 300.0 + std::log(2.0)), 1e-9);

    MeanKineticTemperature many;
    for (int i = 0; i < 1000000; ++i)
        many.add(i % 2 ? 303.15 : 293.15, 60);
    EXPECT_NEAR(*many.kelvin() - 273.15, double(directKineticCelsius({{20, 1}, {30, 1}})), 1e-7);
}

TEST(MeanKineticTemperature, NoTimeOrATemperatureBelowAbsoluteZeroGivesNone) {
    MeanKineticTemperature none;
    EXPECT_FALSE(none.kelvin());
    none.add(300, 0);
    EXPECT_FALSE(none.kelvin());
    MeanKineticTemperature impossible;
    impossible.add(300, 60);
    impossible.add(-1, 60);
    EXPECT_FALSE(impossible.kelvin());
}

} // namespace
