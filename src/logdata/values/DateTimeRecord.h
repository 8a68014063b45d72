#pragma once

#include <QStringView>
#include <cstdint>

// The calendar fields of one log row, filled from the row's date and time texts. A record starts
// at 2007-07-18 12:12:18, and each read overwrites only the fields that its text supplies, so a
// date the reader does not recognise leaves that default date in place.
//
// Numbers are read the way the C library reads a decimal integer: leading blanks, an optional
// sign, then digits; 0 when there are none. A number too large for an int saturates instead of
// overflowing, and is then stored in the field's width (year 16 bits, the others 8 bits), which
// keeps only its low bits.
class DateTimeRecord {
public:
    static constexpr uint16_t kDefaultYear = 2007;
    static constexpr uint8_t kDefaultMonth = 7;
    static constexpr uint8_t kDefaultDay = 18;
    static constexpr uint8_t kDefaultHour = 12;
    static constexpr uint8_t kDefaultMinute = 12;
    static constexpr uint8_t kDefaultSecond = 18;

    uint16_t year = kDefaultYear;
    uint8_t month = kDefaultMonth;
    uint8_t day = kDefaultDay;
    uint8_t hour = kDefaultHour;
    uint8_t minute = kDefaultMinute;
    uint8_t second = kDefaultSecond;

    // A "-" date and a ":" time, each taken only when it has the expected shape (see the two
    // readers below).
    void read(QStringView date, QStringView time);
    // A "-" date and a "." time ("10.05.00").
    void readWithDotTime(QStringView date, QStringView time);

    // "yyyy-m-d": taken only when the first "-" is at index 4. The year is the first four
    // characters, the month what lies between the first and the second "-", the day the two
    // characters after the second "-". Without a second "-" the month runs to the end and the
    // day stays as it was.
    void readDashDate(QStringView date);
    // "yyyy/m/d": taken only when the first "/" is at index 4; the day is all of the text after
    // the second "/".
    void readSlashDate(QStringView date);
    // "h:m:s": taken only when the first ":" is at index 1 or 2. The hour is what lies before it,
    // the minute what lies between the first and the second ":", the second the two characters
    // after the second ":". Without a second ":" the minute runs to the end and the second stays.
    void readColonTime(QStringView time);
    // "hh.mm.ss": taken only when the first "." is at index 2.
    void readDotTime(QStringView time);

    // Seconds since 1970 of these fields in the local time zone, with the normalisation and the
    // daylight-saving choice of mktime (tm_isdst = -1). Out-of-range fields roll over into the
    // next larger one (month 13 is January of the next year).
    int64_t toLocalTime() const;

    bool operator==(const DateTimeRecord&) const = default;

    // The decimal integer at the start of text, read as described above.
    static int leadingInteger(QStringView text);
};
