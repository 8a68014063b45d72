#pragma once

#include <cstdint>

class Log;
struct LoggerIdentity;

// Whether more bytes may still arrive after the end of a log's raw text.
enum class BufferEnd {
    Growing,  // the live download: a row is parsed once its carriage return has arrived
    Complete, // a whole file: its header must be complete, and a last row without its carriage
              // return was cut short: only its fields that ended are taken, and it is no row
};

struct CsvParseResult {
    int rowsBegun = 0; // rows (data and property rows) begun by this call
    // A header title outside the table, a field longer than 45 characters, or a whole text
    // without a complete header row.
    bool invalid = false;
    // Rows that are not of the log's form (CsvRowForm), counted only when the parse checks the
    // form.
    int rowsOutOfForm = 0;
};

// Turns the logger's CSV text in a log's raw buffer into column titles, rows, times, samples
// and log properties. Parsing consumes whole rows only: the parse position always stands at the
// start of a row, so a growing buffer can be parsed again whenever a block has arrived.
class CsvParser {
public:
    static constexpr int kMaxFieldLength = 45;

    // full (or a parse position of 0) starts over from the header: titles, rows, times and
    // samples are emptied first. Otherwise parsing continues with the rows after the parse
    // position. identity fills an empty model name, serial number and logger name of a device
    // log when its header is read.
    static CsvParseResult parse(Log& log, bool full, BufferEnd end,
                                const LoggerIdentity* identity = nullptr);
    static CsvParseResult parse(Log& log, bool full) {
        return parse(log, full, full ? BufferEnd::Complete : BufferEnd::Growing);
    }
    // Empties titles, rows, times and samples and rewinds the parse position: a parse from the
    // header on.
    static void startOver(Log& log);
};
