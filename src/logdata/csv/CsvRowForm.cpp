#include "logdata/csv/CsvRowForm.h"

#include "logdata/csv/CsvTextParse.h"
#include "logdata/record/Log.h"
#include "logdata/record/LogTimeArray.h"
#include "logdata/values/LogSample.h"

#include <QDate>
#include <QTime>
#include <array>
#include <climits>
#include <string>

namespace {

// What the logger writes where a channel has no reading.
constexpr std::array<std::string_view, 2> kMarkers = {"N/A", "Error"};

// Three groups of digits with the separator between them, nothing else: a blank or a sign that
// the reading of the numbers would pass over is no byte the logger writes there.
bool isThreeDigitGroups(std::string_view text, char separator) {
    int groups = 1;
    bool digitsInGroup = false;
    for (const char c : text) {
        if (c >= '0' && c <= '9') {
            digitsInGroup = true;
        } else if (c == separator && digitsInGroup && groups < 3) {
            ++groups;
            digitsInGroup = false;
        } else {
            return false;
        }
    }
    return groups == 3 && digitsInGroup;
}

} // namespace

bool CsvRowForm::isDate(std::string_view text) {
    const char separator = text.find('-') != std::string_view::npos ? '-' : '/';
    if (!isThreeDigitGroups(text, separator))
        return false;
    int fields[3];
    LogTimeArray::scanFields(text, separator, fields);
    return QDate::isValid(fields[0], fields[1], fields[2]);
}

bool CsvRowForm::isTime(std::string_view text) {
    if (!isThreeDigitGroups(text, ':'))
        return false;
    int fields[3];
    LogTimeArray::scanFields(text, ':', fields);
    return QTime::isValid(fields[0], fields[1], fields[2]);
}

bool CsvRowForm::isValue(std::string_view text) {
    if (text.empty() || LogSample::fromLatin1(text).valid)
        return true;
    for (const std::string_view marker : kMarkers)
        if (text == marker)
            return true;
    return false;
}

// The parser itself judges the rows, on a copy of the header, the unfinished row held and the
// added bytes: the rows held before were judged when they came.
bool CsvRowForm::completesOnlyRowsOfItsForm(const Log& log, std::string_view added) {
    const std::string_view held(log.rawData(), size_t(log.rawSize()));
    std::string text;
    const size_t headerEnd = held.find('\r');
    if (headerEnd == std::string_view::npos) {
        text = held;
    } else {
        text = held.substr(0, headerEnd + 1);
        text += held.substr(held.rfind('\r') + 1);
    }
    text += added;
    Log copy;
    if (!copy.putBytes(0, int64_t(text.size()), text.data()))
        return false;
    CsvTextParse parse(copy, BufferEnd::Growing, nullptr, true);
    parse.checkForm();
    parse.runUntil(INT_MAX);
    return !parse.result().invalid && parse.result().rowsOutOfForm == 0;
}
