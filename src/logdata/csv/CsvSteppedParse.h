#pragma once

#include "logdata/csv/CsvParser.h"
#include "logdata/record/LoggerIdentity.h"

#include <memory>
#include <optional>

class CsvTextParse;
class Log;

// The parse of a whole file's text, from its header on, in steps: each step parses whole rows
// until it has gone at least a given number of bytes further, so that a window stays answering
// (and can take a cancel) between steps. The steps together give the log exactly what
// CsvParser::parse(log, true, BufferEnd::Complete, identity) gives it in one go. The log and
// its raw text must stay as they are until the last step or the parse's end.
class CsvSteppedParse {
public:
    // Starts over at the header (titles, rows and samples emptied). identity is copied.
    CsvSteppedParse(Log& log, const LoggerIdentity* identity);
    ~CsvSteppedParse();
    CsvSteppedParse(const CsvSteppedParse&) = delete;
    CsvSteppedParse& operator=(const CsvSteppedParse&) = delete;

    // Parses on for at least bytes more (the rest of the row it stops in included); true once
    // the whole text is parsed or turned out invalid.
    bool step(int bytes);
    bool isOver() const { return over_; }
    const CsvParseResult& result() const;
    // How far the parse has got, of the whole text's bytes.
    int parsedBytes() const;
    int totalBytes() const;

private:
    Log& log_;
    std::optional<LoggerIdentity> identity_;
    std::unique_ptr<CsvTextParse> parse_;
    bool over_ = false;
};
