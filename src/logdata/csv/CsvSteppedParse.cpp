/*
 * Spreads one CsvTextParse over many calls, which carry on from the parse position kept in the
 * log.
 */
#include "logdata/csv/CsvSteppedParse.h"

#include "logdata/csv/CsvTextParse.h"
#include "logdata/record/Log.h"

#include <algorithm>
#include <climits>

CsvSteppedParse::CsvSteppedParse(Log& log, const LoggerIdentity* identity) : log_(log) {
    if (identity)
        identity_ = *identity;
    CsvParser::startOver(log);
    // The parse keeps the pointer, hence the member copy.
    parse_ = std::make_unique<CsvTextParse>(log, BufferEnd::Complete,
                                            identity_ ? &*identity_ : nullptr, true);
}

CsvSteppedParse::~CsvSteppedParse() = default;

bool CsvSteppedParse::step(int bytes) {
    if (over_)
        return true;
    const int position = log_.parsePosition();
    // The sum cannot overflow; at position 100, 50 bytes give 150 and 0 gives 101.
    const int stopAt = bytes >= INT_MAX - position ? INT_MAX : position + std::max(bytes, 1);
    over_ = parse_->runUntil(stopAt);
    return over_;
}

const CsvParseResult& CsvSteppedParse::result() const {
    return parse_->result();
}

int CsvSteppedParse::parsedBytes() const {
    // An invalid text ends the parse early, yet counts as fully parsed.
    return over_ ? parse_->size() : log_.parsePosition();
}

int CsvSteppedParse::totalBytes() const {
    return parse_->size();
}
