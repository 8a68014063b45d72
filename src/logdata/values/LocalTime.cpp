#include "logdata/values/LocalTime.h"

#include <algorithm>
#include <climits>
#include <ctime>
#include <optional>

namespace {

bool isLeapYear(int y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

int daysInMonth(int year, int month) {
    static const int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && isLeapYear(year) ? 29 : kDays[month - 1];
}

bool isPlainTime(int year, int month, int day, int hour, int minute, int second) {
    return year >= 1900 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 &&
           day <= daysInMonth(year, month) && hour >= 0 && hour <= 23 && minute >= 0 &&
           minute <= 59 && second >= 0 && second <= 59;
}

// The instant of the fields read with summer time on or off as asked; none when that reading
// names another wall time (mktime moves a time the zone does not have at that offset).
std::optional<int64_t> readingWithDst(const std::tm& wall, int isDst) {
    std::tm fields = wall;
    fields.tm_isdst = isDst;
    const std::time_t t = std::mktime(&fields);
    std::tm back{};
    if (localtime_r(&t, &back) == nullptr || back.tm_isdst != isDst ||
        back.tm_year != wall.tm_year || back.tm_mon != wall.tm_mon ||
        back.tm_mday != wall.tm_mday || back.tm_hour != wall.tm_hour ||
        back.tm_min != wall.tm_min || back.tm_sec != wall.tm_sec)
        return std::nullopt;
    return int64_t(t);
}

} // namespace

int64_t LocalTime::viaMktime(int year, int month, int day, int hour, int minute, int second) {
    std::tm fields{};
    // The fields come from outside; keep the offsets from overflowing at the int bounds.
    fields.tm_year = int(std::max<int64_t>(int64_t(year) - 1900, INT_MIN));
    fields.tm_mon = int(std::max<int64_t>(int64_t(month) - 1, INT_MIN));
    fields.tm_mday = day;
    fields.tm_hour = hour;
    fields.tm_min = minute;
    fields.tm_sec = second;
    fields.tm_isdst = -1;
    return int64_t(std::mktime(&fields));
}

int64_t LocalTime::toSeconds(int year, int month, int day, int hour, int minute, int second) {
    if (!isPlainTime(year, month, day, hour, minute, second))
        return viaMktime(year, month, day, hour, minute, second);
    if (year != cachedYear_ || month != cachedMonth_ || day != cachedDay_) {
        cachedYear_ = year;
        cachedMonth_ = month;
        cachedDay_ = day;
        cachedMidnight_ = viaMktime(year, month, day, 0, 0, 0);
        // A day on which the zone changes its offset is not 24 hours long; its times go
        // through mktime one by one.
        cachedDayIsRegular_ = viaMktime(year, month, day + 1, 0, 0, 0) - cachedMidnight_ == 86400;
    }
    if (!cachedDayIsRegular_)
        return viaMktime(year, month, day, hour, minute, second);
    return cachedMidnight_ + int64_t(hour) * 3600 + int64_t(minute) * 60 + second;
}

int64_t LocalTime::toSecondsAfter(int64_t previous, int year, int month, int day, int hour,
                                  int minute, int second) {
    const int64_t seconds = toSeconds(year, month, day, hour, minute, second);
    // Only a day with an offset change has a repeated hour; the regular days take none of
    // the extra readings.
    if (!isPlainTime(year, month, day, hour, minute, second) || cachedDayIsRegular_)
        return seconds;
    std::tm wall{};
    wall.tm_year = year - 1900;
    wall.tm_mon = month - 1;
    wall.tm_mday = day;
    wall.tm_hour = hour;
    wall.tm_min = minute;
    wall.tm_sec = second;
    const std::optional<int64_t> summer = readingWithDst(wall, 1);
    const std::optional<int64_t> winter = readingWithDst(wall, 0);
    if (!summer || !winter || *summer == *winter)
        return seconds;
    const int64_t earlier = std::min(*summer, *winter);
    return earlier >= previous ? earlier : std::max(*summer, *winter);
}
