#include "sim/SimDeviceClock.h"

#include <gtest/gtest.h>

namespace {

TEST(SimDeviceClock, CivilDatesAndBack) {
    struct DateCase {
        DeviceDateTime at;
        int64_t seconds;
    };
    const std::vector<DateCase> cases = {
        {{1970, 1, 1, 0, 0, 0}, 0},
        {{2024, 2, 29, 23, 59, 59}, 1709251199},
        {{2024, 3, 1, 0, 0, 0}, 1709251200},
        {{2000, 2, 29, 12, 0, 0}, 951825600},
        {{2099, 12, 31, 23, 59, 59}, 4102444799},
    };
    for (const DateCase& c : cases) {
        EXPECT_EQ(SimDeviceClock::toSeconds(c.at), c.seconds);
        EXPECT_EQ(SimDeviceClock::fromSeconds(c.seconds), c.at);
    }
}

TEST(SimDeviceClock, RefusesDatesThatDoNotExist) {
    for (const DeviceDateTime& at :
         {DeviceDateTime{2023, 2, 29, 0, 0, 0}, DeviceDateTime{2100, 2, 29, 0, 0, 0},
          DeviceDateTime{2024, 13, 1, 0, 0, 0}, DeviceDateTime{2024, 4, 31, 0, 0, 0},
          DeviceDateTime{2024, 1, 1, 24, 0, 0}, DeviceDateTime{2024, 1, 1, 0, 60, 0},
          DeviceDateTime{1969, 12, 31, 0, 0, 0}, DeviceDateTime{2024, 0, 1, 0, 0, 0}}) {
        SimDeviceClock clock({2024, 1, 1, 0, 0, 0});
        EXPECT_FALSE(clock.set(at));
        EXPECT_EQ(clock.now(), (DeviceDateTime{2024, 1, 1, 0, 0, 0}));
    }
}

TEST(SimDeviceClock, RunsAtItsSpeedWithoutLosingFractions) {
    struct SpeedCase {
        double speed;
        int steps; // of 1 ms
        int64_t seconds;
    };
    for (const SpeedCase& c : {SpeedCase{1, 1999, 1}, SpeedCase{0.5, 4000, 2},
                               SpeedCase{0.001, 1000000, 1}, SpeedCase{3600, 1000, 3600}}) {
        SimDeviceClock clock({2024, 1, 1, 0, 0, 0}, c.speed);
        for (int i = 0; i < c.steps; ++i)
            clock.advance(1);
        EXPECT_EQ(clock.seconds() - SimDeviceClock::toSeconds({2024, 1, 1, 0, 0, 0}), c.seconds)
            << c.speed;
    }
}

} // namespace
