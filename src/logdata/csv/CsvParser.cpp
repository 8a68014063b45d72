/*
 * Parses a log's text in one call, through a CsvTextParse made for that call alone.
 */
#include "logdata/csv/CsvParser.h"

#include "logdata/csv/CsvTextParse.h"
#include "logdata/record/Log.h"

#include <climits>

void CsvParser::startOver(Log& log) {
    log.setParsePosition(0);
    log.setChannelCount(0);
    log.columnTitles().clear();
    log.clearRowsAndSamples();
}

CsvParseResult CsvParser::parse(Log& log, bool full, BufferEnd end,
                                const LoggerIdentity* identity) {
    // A header still incomplete leaves the position at 0, so the next call starts over.
    const bool fromHeader = full || log.parsePosition() == 0;
    if (fromHeader)
        startOver(log);
    CsvTextParse parse(log, end, identity, fromHeader);
    parse.runUntil(INT_MAX);
    return parse.result();
}
