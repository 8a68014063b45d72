/*
 * Formats seconds as text along two paths. The wide texts read each row's date and time texts into
 * a DateTimeRecord, reduce it to seconds and subtract; the 8-bit report texts start from seconds
 * and write into the caller's buffer. Spans on both paths are broken up by splitSpan, while times
 * of day and dates go through localFields, so they follow the machine's time zone. Nothing is kept
 * between calls.
 */
#include "logdata/values/TimeTexts.h"

#include "logdata/values/DateTimeRecord.h"

#include <QDateTime>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <optional>

namespace TimeTexts {

namespace {

constexpr int64_t kSecondsPerDay = 86400;

DateTimeRecord recordOf(QStringView date, QStringView time) {
    DateTimeRecord record;
    record.read(date, time);
    return record;
}

// readSlashDate is given no time, so the time fields have to come from the first read.
DateTimeRecord recordWithSlashDateOf(QStringView date, QStringView time) {
    DateTimeRecord record = recordOf(date, time);
    record.readSlashDate(date);
    return record;
}

// Counts from the day of the month alone, so the result is no calendar time and serves only for
// differences: day 5 at 01:00:00 gives 432000 + 3600 = 435600.
int64_t fieldSeconds(const DateTimeRecord& r) {
    return int64_t(r.day) * kSecondsPerDay + int64_t(r.hour) * 3600 + int64_t(r.minute) * 60 +
           int64_t(r.second);
}

std::optional<std::tm> localFields(int64_t time) {
    const std::time_t t = static_cast<std::time_t>(time);
    std::tm fields{};
    if (localtime_r(&t, &fields) == nullptr)
        return std::nullopt;
    return fields;
}

// Wide enough for the year of any time that localtime_r accepts.
long long yearOf(const std::tm& fields) {
    // Widened before 1900 is added, since a tm_year near the top of int would overflow.
    return static_cast<long long>(fields.tm_year) + 1900;
}

void replaceInText(char* buffer, std::size_t size, char from, char to) {
    for (std::size_t i = 0; i < size && buffer[i] != '\0'; ++i) {
        if (buffer[i] == from)
            buffer[i] = to;
    }
}

void clearText(char* buffer, std::size_t size) {
    if (size > 0)
        buffer[0] = '\0';
}

// Writes "%2d" with its blank made '0' for a field of 0 to 99 (a month, a day, an hour, a
// minute, a second): the report texts of every row of a long log without printf's cost.
char* putTwoDigits(char* out, int field) {
    // Puts no terminator: the returned pointer is where the next character goes, and putText ends
    // the text. 7 becomes "07".
    out[0] = char('0' + field / 10 % 10);
    out[1] = char('0' + field % 10);
    return out + 2;
}

// Copies text into buffer as snprintf would: cut to size - 1 characters and terminated.
void putText(const char* text, std::size_t length, char* buffer, std::size_t size) {
    // size must be at least 1, or size - 1 wraps round to a huge count; callers return early on 0.
    const std::size_t kept = std::min(length, size - 1);
    std::memcpy(buffer, text, kept);
    buffer[kept] = '\0';
}

const char* signText(const SpanParts& parts) {
    return parts.negative ? "-" : "";
}

} // namespace

SpanParts splitSpan(int64_t span) {
    SpanParts parts;
    parts.negative = span < 0;
    // The size as unsigned, so that the most negative span has one too.
    const uint64_t size = parts.negative ? 0 - static_cast<uint64_t>(span) : uint64_t(span);
    parts.days = size / kSecondsPerDay;
    // For -183845 the size is 183845: 2 days leave 11045, which gives 3 hours, 184 % 60 = 4
    // minutes and 5 seconds, with negative set.
    const uint64_t ofDay = size % kSecondsPerDay;
    parts.hours = int(ofDay / 3600);
    parts.minutes = int(ofDay / 60 % 60);
    parts.seconds = int(ofDay % 60);
    return parts;
}

QString wideSpanText(int64_t span, int lang) {
    const SpanParts parts = splitSpan(span);
    const QString count = QString::number(parts.days) + u' ';
    const bool single = count == u"0 " || count == u"1 ";
    return QString::fromLatin1(signText(parts)) + count +
           text(single ? Text::Day : Text::Days, lang) +
           QString::asprintf(" %02d: %02d: %02d", parts.hours, parts.minutes, parts.seconds);
}

QString rangeDurationText(QStringView startDate, QStringView startTime, QStringView endDate,
                          QStringView endTime, int lang) {
    // Both ends become full times before the subtraction, so months and years count here, unlike
    // in intervalText.
    const int64_t start = recordOf(startDate, startTime).toLocalTime();
    const int64_t end = recordOf(endDate, endTime).toLocalTime();
    return wideSpanText(end - start, lang);
}

QString logDurationText(QStringView firstDate, QStringView firstTime, QStringView lastDate,
                        QStringView lastTime, int lang) {
    const int64_t first = recordWithSlashDateOf(firstDate, firstTime).toLocalTime();
    const int64_t last = recordWithSlashDateOf(lastDate, lastTime).toLocalTime();
    return wideSpanText(last - first, lang);
}

QString intervalText(QStringView row0Date, QStringView row0Time, QStringView row1Date,
                     QStringView row1Time) {
    const int64_t difference =
        fieldSeconds(recordOf(row1Date, row1Time)) - fieldSeconds(recordOf(row0Date, row0Time));
    // The remainder keeps the sign of the difference, so a day is added and the remainder taken
    // again. From day 31 23:58:00 to day 1 00:03:00 the difference is -2678100, its remainder
    // -86100, and the result 300: "00: 05: 00".
    const int64_t ofDay = (difference % kSecondsPerDay + kSecondsPerDay) % kSecondsPerDay;
    return QString::asprintf("%02d: %02d: %02d", int(ofDay / 3600), int(ofDay / 60 % 60),
                             int(ofDay % 60));
}

void timeOfDayText(int64_t time, char* buffer, std::size_t size) {
    // Cleared first, so that the early return for a time without local fields leaves an empty text
    // and not the buffer's old bytes.
    clearText(buffer, size);
    const std::optional<std::tm> fields = localFields(time);
    if (!fields || size == 0)
        return;
    // Exactly the eight characters of "09:05:00"; no terminator is needed because putText is given
    // the length.
    char text[8];
    char* end = putTwoDigits(text, fields->tm_hour);
    *end++ = ':';
    end = putTwoDigits(end, fields->tm_min);
    *end++ = ':';
    end = putTwoDigits(end, fields->tm_sec);
    putText(text, std::size_t(end - text), buffer, size);
}

void shortSpanText(int64_t span, char* buffer, std::size_t size) {
    if (size == 0)
        return;
    const SpanParts parts = splitSpan(span);
    // Whole days are not written: a span of 90000 shows as "01H00M00S".
    std::snprintf(buffer, size, "%s%2dH%2dM%2dS", signText(parts), parts.hours, parts.minutes,
                  parts.seconds);
    replaceInText(buffer, size, ' ', '0');
}

void longSpanText(int64_t span, char* buffer, std::size_t size) {
    if (size == 0)
        return;
    const SpanParts parts = splitSpan(span);
    // The width is a minimum, so 100 days or more keep all their digits.
    std::snprintf(buffer, size, "%s%2lluD%2dH%2dM%2dS", signText(parts),
                  static_cast<unsigned long long>(parts.days), parts.hours, parts.minutes,
                  parts.seconds);
    replaceInText(buffer, size, ' ', '0');
}

void dateAndTimeText(int64_t time, char* buffer, std::size_t size) {
    clearText(buffer, size);
    const std::optional<std::tm> fields = localFields(time);
    if (!fields || size == 0)
        return;
    std::snprintf(buffer, size, "%lld-%2d-%2dW%2d:%2d:%2d", yearOf(*fields), fields->tm_mon + 1,
                  fields->tm_mday, fields->tm_hour, fields->tm_min, fields->tm_sec);
    // 'W' holds the place of the blank between date and time, which this pass would otherwise turn
    // into '0'; it becomes a blank only afterwards. "2014- 3- 5W 9: 7: 2" ends as "2014-03-05
    // 09:07:02".
    replaceInText(buffer, size, ' ', '0');
    replaceInText(buffer, size, 'W', ' ');
}

void dateText(int64_t time, char* buffer, std::size_t size) {
    clearText(buffer, size);
    const std::optional<std::tm> fields = localFields(time);
    if (!fields || size == 0)
        return;
    char text[32];
    char* end = text;
    const long long year = yearOf(*fields);
    // Four-digit years, the rule, take the quick way; others printf's.
    if (year >= 1000 && year <= 9999) {
        end = putTwoDigits(end, int(year / 100));
        end = putTwoDigits(end, int(year % 100));
    } else {
        // The 8 bytes held back leave room for the six characters of month and day; the first '-'
        // overwrites snprintf's terminator.
        end += std::snprintf(text, sizeof text - 8, "%lld", year);
    }
    *end++ = '-';
    end = putTwoDigits(end, fields->tm_mon + 1);
    *end++ = '-';
    end = putTwoDigits(end, fields->tm_mday);
    putText(text, std::size_t(end - text), buffer, size);
}

} // namespace TimeTexts
