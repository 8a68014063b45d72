#pragma once

#include <string_view>

class Log;

// The form of the rows a logger writes, stricter than what reading a log takes: the parser
// reads whatever text it is given (a value that is no number becomes an invalid sample, month 52
// rolls over into the next years), while bytes that came over a link without a checksum are
// taken only as rows the logger could have written.
class CsvRowForm {
public:
    // "Y-M-D" (or "Y/M/D") of digits only: a day of the calendar.
    static bool isDate(std::string_view text);
    // "h:m:s" of digits only: a time of the day.
    static bool isTime(std::string_view text);
    // A number, no text at all (no reading), or a marker the logger writes instead of a reading.
    static bool isValue(std::string_view text);

    // Whether the rows that `added`, put after the log's raw text, completes are all rows of the
    // log's form: a header of known titles; data rows of the header's field count, with a date, a
    // time and a value (as above) for each channel; property rows the parser takes. The row that
    // `added` leaves unfinished is judged once the rest of it has come.
    static bool completesOnlyRowsOfItsForm(const Log& log, std::string_view added);
};
