/*
 * Formats an instant, or local calendar fields, as an ISO 8601 text with its zone offset. Calendar
 * fields are checked first, turned into seconds by LocalTime::viaMktime and handed to of(), so
 * both entries share one formatting path.
 */
#include "logdata/values/IsoTimeText.h"

#include "logdata/values/LocalTime.h"

#include <QDate>
#include <QTime>
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

// "+08:00", "-03:30", "+00:00": the sign always, hours and minutes of the offset.
void appendOffset(char* end, std::size_t room, long offsetSeconds) {
    const char sign = offsetSeconds < 0 ? '-' : '+';
    // The sign is taken off before dividing, so hours and minutes both come out positive: -12600
    // seconds gives 210 minutes, written as -03:30.
    const long minutes = std::labs(offsetSeconds) / 60;
    std::snprintf(end, room, "%c%02ld:%02ld", sign, minutes / 60, minutes % 60);
}

} // namespace

QString IsoTimeText::of(int64_t seconds) {
    const std::time_t t = static_cast<std::time_t>(seconds);
    std::tm fields{};
    if (localtime_r(&t, &fields) == nullptr)
        return {};
    const long long year = static_cast<long long>(fields.tm_year) + 1900;
    // ISO 8601 without an expanded year form: four digits only.
    if (year < 0 || year > 9999)
        return {};
    char text[40];
    const int length =
        std::snprintf(text, sizeof text, "%04lld-%02d-%02dT%02d:%02d:%02d", year, fields.tm_mon + 1,
                      fields.tm_mday, fields.tm_hour, fields.tm_min, fields.tm_sec);
    // Starts on the terminator that the first snprintf left at text + length, so the two parts
    // join into one string.
    appendOffset(text + length, sizeof text - std::size_t(length), fields.tm_gmtoff);
    return QString::fromLatin1(text);
}

QString IsoTimeText::ofLocalFields(int year, int month, int day, int hour, int minute, int second) {
    if (!QDate::isValid(year, month, day) || !QTime::isValid(hour, minute, second))
        return {};
    return of(LocalTime::viaMktime(year, month, day, hour, minute, second));
}
