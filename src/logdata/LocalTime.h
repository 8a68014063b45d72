#pragma once

#include <cstdint>

// Local time (seconds since 1970 in the machine's time zone) of calendar fields, with the
// meaning of mktime with tm_isdst = -1, including its normalisation of out-of-range fields.
// mktime is slow (it re-reads the zone on every call), so the midnight of the last date is
// kept and times of that day are added to it, as long as the day has no offset change.
class LocalTime {
public:
    int64_t toSeconds(int year, int month, int day, int hour, int minute, int second);

    static int64_t viaMktime(int year, int month, int day, int hour, int minute, int second);

private:
    int cachedYear_ = -1, cachedMonth_ = -1, cachedDay_ = -1;
    bool cachedDayIsRegular_ = false;
    int64_t cachedMidnight_ = 0;
};
