#pragma once

#include "logdata/values/TextTables.h"

#include <QString>
#include <QStringView>
#include <cstddef>
#include <cstdint>

// The texts of times, durations and intervals: wide texts for the pages, built from the date
// and time texts of log rows, and 8-bit texts for the reports, built from local times (seconds
// since 1970) and spans (seconds).
//
// A negative span (rows whose times run backwards, or dates that could not be read and so
// stay on the record's default date) is written as "-" followed by the text of its size, so
// every field keeps its two digits and the day word follows the size.
namespace TimeTexts {

// The parts of a span of seconds: whole days and the hours, minutes and seconds of the day,
// all of its size, with the sign apart.
struct SpanParts {
    bool negative = false;
    uint64_t days = 0;
    int hours = 0;
    int minutes = 0;
    int seconds = 0;
};
SpanParts splitSpan(int64_t span);

// "2 days 03: 04: 05": the day count and a blank, "day" for the counts 0 and 1 and "days"
// otherwise ("天" either way in Chinese), then a blank and the hours of the day, minutes and
// seconds, two digits each, separated by ": ".
QString wideSpanText(int64_t span, int lang = Language::index());

// The span from the start row to the end row, both read with "-" dates and ":" times.
QString rangeDurationText(QStringView startDate, QStringView startTime, QStringView endDate,
                          QStringView endTime, int lang = Language::index());
// The span from the first row to the last row; their dates may also be "yyyy/m/d".
QString logDurationText(QStringView firstDate, QStringView firstTime, QStringView lastDate,
                        QStringView lastTime, int lang = Language::index());
// "00: 05: 00": the difference of the day, hour, minute and second fields of row 1 and row 0
// ("-" dates, ":" times), shown as hours of the day, minutes and seconds; month and year do not
// take part. A difference that comes out negative (rows on either side of a midnight or of a
// month's end) is shown modulo one day, which is the time of day of the true interval there;
// a non-negative one is shown as it is, its whole days dropped.
QString intervalText(QStringView row0Date, QStringView row0Time, QStringView row1Date,
                     QStringView row1Time);

// The 8-bit report texts. Each is written into buffer (size bytes, always terminated when
// size > 0, cut short when it does not fit) with the blanks that the field widths produce
// turned into "0". A time that has no calendar date on this machine gives an empty text.
void timeOfDayText(int64_t time, char* buffer, std::size_t size);   // "09:05:00"
void shortSpanText(int64_t span, char* buffer, std::size_t size);   // "01H05M00S"
void longSpanText(int64_t span, char* buffer, std::size_t size);    // "02D03H04M05S"
void dateAndTimeText(int64_t time, char* buffer, std::size_t size); // "2014-03-05 09:07:02"
void dateText(int64_t time, char* buffer, std::size_t size);        // "2014-03-05"

} // namespace TimeTexts
