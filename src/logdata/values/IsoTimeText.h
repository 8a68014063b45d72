#pragma once

#include <QString>
#include <cstdint>

// ISO 8601 texts of local times for machine-readable output (JSON, the CSV export):
// "2026-12-25T09:30:00+08:00", the date and time of day in this computer's time zone followed
// by the zone's offset from UTC at that moment, so that a reader gets the exact instant back
// also across a daylight-saving change.
class IsoTimeText {
public:
    // A time in seconds since 1970; empty when it has no calendar date on this machine.
    static QString of(int64_t seconds);
    // Calendar fields read in this computer's zone (a logger's clock); empty when they are no
    // date and time of day (a month 13, a day 0), which mktime would quietly move elsewhere.
    static QString ofLocalFields(int year, int month, int day, int hour, int minute, int second);
};
