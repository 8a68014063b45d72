#include "logdata/values/DateTimeRecord.h"

#include <climits>
#include <ctime>

namespace {

bool isCBlank(char16_t c) {
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\v' || c == u'\f' || c == u'\r';
}

// The pieces of a text "a<sep>b<sep>c" whose first separator is already known to be at
// firstSep: b runs to the second separator or to the end; c is the lastWidth characters after
// the second separator (all of them when lastWidth is negative), and missing without one.
struct ThreeParts {
    QStringView first;
    QStringView middle;
    QStringView last;
    bool hasLast = false;
};

ThreeParts splitThree(QStringView text, qsizetype firstSep, char16_t sep, qsizetype lastWidth) {
    ThreeParts parts;
    parts.first = text.first(firstSep);
    const qsizetype secondSep = text.indexOf(sep, firstSep + 1);
    if (secondSep < 0) {
        parts.middle = text.mid(firstSep + 1);
        return parts;
    }
    parts.middle = text.mid(firstSep + 1, secondSep - firstSep - 1);
    parts.last = text.mid(secondSep + 1, lastWidth);
    parts.hasLast = true;
    return parts;
}

uint8_t narrow8(int n) {
    return static_cast<uint8_t>(n);
}

} // namespace

int DateTimeRecord::leadingInteger(QStringView text) {
    qsizetype i = 0;
    while (i < text.size() && isCBlank(text[i].unicode()))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) {
        negative = text[i] == u'-';
        ++i;
    }
    // Accumulate as a negative number so that INT_MIN itself is representable.
    int value = 0;
    bool saturated = false;
    for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i) {
        const int digit = text[i].unicode() - u'0';
        if (saturated)
            continue;
        if (value < (INT_MIN + digit) / 10) {
            saturated = true;
            continue;
        }
        value = value * 10 - digit;
    }
    if (saturated)
        return negative ? INT_MIN : INT_MAX;
    if (negative)
        return value;
    return value == INT_MIN ? INT_MAX : -value;
}

void DateTimeRecord::read(QStringView date, QStringView time) {
    readDashDate(date);
    readColonTime(time);
}

void DateTimeRecord::readWithDotTime(QStringView date, QStringView time) {
    readDashDate(date);
    readDotTime(time);
}

void DateTimeRecord::readDashDate(QStringView date) {
    const qsizetype firstSep = date.indexOf(u'-');
    if (firstSep != 4)
        return;
    const ThreeParts parts = splitThree(date, firstSep, u'-', 2);
    year = static_cast<uint16_t>(leadingInteger(parts.first));
    month = narrow8(leadingInteger(parts.middle));
    if (parts.hasLast)
        day = narrow8(leadingInteger(parts.last));
}

void DateTimeRecord::readSlashDate(QStringView date) {
    const qsizetype firstSep = date.indexOf(u'/');
    if (firstSep != 4)
        return;
    const ThreeParts parts = splitThree(date, firstSep, u'/', -1);
    year = static_cast<uint16_t>(leadingInteger(parts.first));
    month = narrow8(leadingInteger(parts.middle));
    if (parts.hasLast)
        day = narrow8(leadingInteger(parts.last));
}

void DateTimeRecord::readColonTime(QStringView time) {
    const qsizetype firstSep = time.indexOf(u':');
    if (firstSep != 1 && firstSep != 2)
        return;
    const ThreeParts parts = splitThree(time, firstSep, u':', 2);
    hour = narrow8(leadingInteger(parts.first));
    minute = narrow8(leadingInteger(parts.middle));
    if (parts.hasLast)
        second = narrow8(leadingInteger(parts.last));
}

void DateTimeRecord::readDotTime(QStringView time) {
    const qsizetype firstSep = time.indexOf(u'.');
    if (firstSep != 2)
        return;
    const ThreeParts parts = splitThree(time, firstSep, u'.', 2);
    hour = narrow8(leadingInteger(parts.first));
    minute = narrow8(leadingInteger(parts.middle));
    if (parts.hasLast)
        second = narrow8(leadingInteger(parts.last));
}

int64_t DateTimeRecord::toLocalTime() const {
    std::tm fields{};
    fields.tm_year = int(year) - 1900;
    fields.tm_mon = int(month) - 1;
    fields.tm_mday = day;
    fields.tm_hour = hour;
    fields.tm_min = minute;
    fields.tm_sec = second;
    fields.tm_isdst = -1;
    return static_cast<int64_t>(std::mktime(&fields));
}
