#pragma once

#include "logdata/csv/CsvParser.h"
#include "logdata/record/Log.h"

#include <memory>
#include <string_view>

// A log holding CSV text, parsed as a whole file.
inline std::unique_ptr<Log> parsedLog(std::string_view csv, CsvParseResult* result = nullptr) {
    auto log = std::make_unique<Log>();
    log->setTitle("T.CSV");
    log->setFileKind("CSV");
    log->putBytes(0, int64_t(csv.size()), csv.data());
    const CsvParseResult parsed = CsvParser::parse(*log, true, BufferEnd::Complete);
    if (result)
        *result = parsed;
    return log;
}
