#pragma once

#include <cstdint>

// Local time (seconds since 1970 in the machine's time zone) of calendar fields, with the
// meaning of mktime with tm_isdst = -1, including its normalisation of out-of-range fields.
// mktime is slow (it re-reads the zone on every call), so the midnight of the last date is
// kept and times of that day are added to it, as long as the day has no offset change.
class LocalTime {
public:
    int64_t toSeconds(int year, int month, int day, int hour, int minute, int second);
    // The same for a row that follows a row of the time previous. Where the zone's offset
    // steps back, the wall times of the repeated hour name two instants: the earlier one
    // unless it lies before previous (a log that passes through the hour a second time).
    int64_t toSecondsAfter(int64_t previous, int year, int month, int day, int hour, int minute,
                           int second);

    static int64_t viaMktime(int year, int month, int day, int hour, int minute, int second);

private:
    int cachedYear_ = -1, cachedMonth_ = -1, cachedDay_ = -1;
    bool cachedDayIsRegular_ = false;
    int64_t cachedMidnight_ = 0;
};
