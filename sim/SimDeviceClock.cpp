#include "SimDeviceClock.h"

#include <cmath>

namespace {

constexpr int64_t kSecondsPerDay = 86400;

bool isLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int daysInMonth(int year, int month) {
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && isLeapYear(year) ? 29 : kDays[month - 1];
}

// Days since 1970-01-01 of a civil date (proleptic Gregorian calendar).
int64_t daysFromCivil(int64_t year, int month, int day) {
    year -= month <= 2;
    const int64_t era = (year >= 0 ? year : year - 399) / 400;
    const int64_t yearOfEra = year - era * 400;
    const int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

void civilFromDays(int64_t days, int64_t& year, int& month, int& day) {
    days += 719468;
    const int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const int64_t dayOfEra = days - era * 146097;
    const int64_t yearOfEra =
        (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const int64_t monthIndex = (5 * dayOfYear + 2) / 153;
    day = int(dayOfYear - (153 * monthIndex + 2) / 5 + 1);
    month = int(monthIndex < 10 ? monthIndex + 3 : monthIndex - 9);
    year = yearOfEra + era * 400 + (month <= 2);
}

} // namespace

SimDeviceClock::SimDeviceClock(const DeviceDateTime& start, double speed)
    : speed_(speed > 0 && std::isfinite(speed) ? speed : 1) {
    if (!set(start))
        set({2024, 1, 1, 0, 0, 0});
}

void SimDeviceClock::advance(uint32_t realMilliseconds) {
    const double moved = double(realMilliseconds) * speed_ + fraction_;
    const double whole = std::floor(moved);
    fraction_ = moved - whole;
    milliseconds_ += int64_t(whole);
}

int64_t SimDeviceClock::realMillisecondsUntil(int64_t deviceSeconds) const {
    const double deviceMilliseconds =
        double(deviceSeconds) * 1000 - double(milliseconds_) - fraction_;
    if (deviceMilliseconds <= 0)
        return 0;
    const double real = std::ceil(deviceMilliseconds / speed_);
    return real >= double(INT64_MAX) ? INT64_MAX : int64_t(real);
}

bool SimDeviceClock::set(const DeviceDateTime& now) {
    if (!isValid(now))
        return false;
    milliseconds_ = toSeconds(now) * 1000;
    fraction_ = 0;
    return true;
}

bool SimDeviceClock::isValid(const DeviceDateTime& at) {
    return at.year >= kFirstYear && at.year <= kLastYear && at.month >= 1 && at.month <= 12 &&
           at.day >= 1 && at.day <= daysInMonth(at.year, at.month) && at.hour < 24 &&
           at.minute < 60 && at.second < 60;
}

int64_t SimDeviceClock::toSeconds(const DeviceDateTime& at) {
    return daysFromCivil(at.year, at.month, at.day) * kSecondsPerDay + int64_t(at.hour) * 3600 +
           int64_t(at.minute) * 60 + at.second;
}

DeviceDateTime SimDeviceClock::fromSeconds(int64_t seconds) {
    int64_t days = seconds / kSecondsPerDay;
    int64_t rest = seconds % kSecondsPerDay;
    if (rest < 0) {
        rest += kSecondsPerDay;
        --days;
    }
    int64_t year = 0;
    int month = 0;
    int day = 0;
    civilFromDays(days, year, month, day);
    return {uint16_t(year),       uint8_t(month),          uint8_t(day),
            uint8_t(rest / 3600), uint8_t(rest / 60 % 60), uint8_t(rest % 60)};
}
