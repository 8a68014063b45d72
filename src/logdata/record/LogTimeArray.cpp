#include "logdata/record/LogTimeArray.h"

#include <climits>
#include <cstdint>
#include <cstring>

namespace {

bool isBlank(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// One "%d" conversion: blanks, an optional sign, at least one digit. Values beyond the int
// range stop at its bounds.
bool scanInteger(std::string_view text, size_t& at, int& value) {
    while (at < text.size() && isBlank(text[at]))
        ++at;
    bool negative = false;
    if (at < text.size() && (text[at] == '-' || text[at] == '+'))
        negative = text[at++] == '-';
    const size_t digitsStart = at;
    int64_t magnitude = 0;
    while (at < text.size() && text[at] >= '0' && text[at] <= '9') {
        if (magnitude <= INT_MAX)
            magnitude = magnitude * 10 + (text[at] - '0');
        ++at;
    }
    if (at == digitsStart)
        return false;
    if (negative)
        magnitude = -magnitude;
    value = int(magnitude > INT_MAX ? INT_MAX : magnitude < INT_MIN ? INT_MIN : magnitude);
    return true;
}

// The 8-bit form of a date or time text; times and dates are ASCII, anything else is no digit.
std::string_view narrow(QStringView text, char* buffer, size_t size) {
    size_t n = 0;
    for (; n < size && n < size_t(text.size()); ++n) {
        const char16_t c = text[qsizetype(n)].unicode();
        buffer[n] = c < 0x80 ? char(c) : '?';
    }
    return std::string_view(buffer, n);
}

int twoDigits(const char* at) {
    return (at[0] - '0') * 10 + (at[1] - '0');
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// "hh:mm:ss", the form the logger writes.
bool readPlainTime(std::string_view text, int fields[3]) {
    if (text.size() != 8 || text[2] != ':' || text[5] != ':')
        return false;
    for (size_t at : {0u, 1u, 3u, 4u, 6u, 7u})
        if (!isDigit(text[at]))
            return false;
    fields[0] = twoDigits(text.data());
    fields[1] = twoDigits(text.data() + 3);
    fields[2] = twoDigits(text.data() + 6);
    return true;
}

} // namespace

void LogTimeArray::scanFields(std::string_view text, char separator, int fields[3]) {
    fields[0] = fields[1] = fields[2] = 0;
    size_t at = 0;
    for (int k = 0; k < 3; ++k) {
        if (k > 0) {
            if (at >= text.size() || text[at] != separator)
                return;
            ++at;
        }
        if (!scanInteger(text, at, fields[k]))
            return;
    }
}

bool LogTimeArray::appendLatin1(std::string_view date, std::string_view time) {
    // Rows of one day repeat their date text: read it once.
    if (lastDateLength_ < 0 || date != std::string_view(lastDate_, size_t(lastDateLength_))) {
        scanFields(date, date.find('-') != std::string_view::npos ? '-' : '/', lastDateFields_);
        lastDateLength_ = date.size() <= sizeof lastDate_ ? int(date.size()) : -1;
        if (lastDateLength_ > 0)
            std::memcpy(lastDate_, date.data(), date.size());
    }
    int t[3];
    if (!readPlainTime(time, t))
        scanFields(time, ':', t);
    const int* d = lastDateFields_;
    const int64_t previous = count() > 0 ? last() : INT64_MIN;
    return times_.append(localTime_.toSecondsAfter(previous, d[0], d[1], d[2], t[0], t[1], t[2]));
}

bool LogTimeArray::append(QStringView date, QStringView time) {
    // Fields of a log row hold at most a few dozen characters; longer texts cannot be dates.
    char dateBuffer[64], timeBuffer[64];
    return appendLatin1(narrow(date, dateBuffer, sizeof dateBuffer),
                        narrow(time, timeBuffer, sizeof timeBuffer));
}
